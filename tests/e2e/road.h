#pragma once

// One process of the main road: the application library loaded through its
// entry point the way the runner loads it, in a folder of its own (home,
// documents, settings), with the wall clock standing still at the road's
// time. Steps act only through the widgets; they read the account database
// (read-only, a connection of their own) to check what the screens wrote.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "core/platform/local_notifications.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <source_location>

namespace quorvi {
class AppRouter;
class DesktopLocalNotifications;
namespace runner {
class EngineHostWindow;
}
namespace testing {
class StallWatchdog;
}
}  // namespace quorvi

namespace quorvi::e2e {

// A sanitized build runs the app several times slower (ASan two to five
// times, TSan more): every wait of a road stretches by this much there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kRoadWaitScale = 4;
#else
inline constexpr int kRoadWaitScale = 1;
#endif

/// What a road process is given by the driver (environment variables).
struct RoadSettings {
  QString dir;          // QUORVI_ROAD_DIR: the folder the app lives in
  bool arabic = true;   // QUORVI_ROAD_LANG: "ar" or "en"
  QUrl backendUrl;      // QUORVI_ROAD_BACKEND_URL: the backend peer, if any
  QString backendAnonKey;  // QUORVI_ROAD_BACKEND_KEY
  QString outputDir;    // QUORVI_ROAD_OUTPUT: screenshots and exported files
  bool screenshots = true;  // QUORVI_ROAD_SHOTS=0 turns them off (benchmark)
  /// QUORVI_ROAD_POOL_THREADS: the application's worker pool and Qt's
  /// global pool get this many threads each, as on a computer with that
  /// many cores; 0 leaves them as the machine has them.
  int poolThreads = 0;
  /// QUORVI_ROAD_STALL_SECS: a UI thread that stops answering for this
  /// long, or a road that makes no progress for three times as long, ends
  /// the process with a description of the screen and the threads' stacks;
  /// 0 does not watch.
  int stallSecs = 0;
  /// What the program is started with (QUORVI_ROAD_ARGS, one a line), as
  /// the runner hands its command line to the entry point.
  QList<QByteArray> entryArguments;

  [[nodiscard]] static RoadSettings fromEnvironment();
};

/// Rows per table and a digest of their content, to see what a step changed.
struct TableState {
  qint64 rows = 0;
  QByteArray digest;
  bool operator==(const TableState&) const = default;
};
using DatabaseSnapshot = QMap<QString, TableState>;

/// How a table may change in a step: by exactly `delta` rows, or anyhow.
struct TableChange {
  static constexpr qint64 kAny = std::numeric_limits<qint64>::min();
  qint64 delta = kAny;
};

class Road {
public:
  explicit Road(RoadSettings settings);
  ~Road();
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  /// Loads the library and calls its entry point; false (with `error()`)
  /// when the runner's steps fail.
  [[nodiscard]] bool start();
  [[nodiscard]] QString error() const { return error_; }
  [[nodiscard]] const RoadSettings& settings() const { return settings_; }
  [[nodiscard]] bool arabic() const { return settings_.arabic; }
  /// The Arabic or English text, by the road's language.
  [[nodiscard]] QString text(const QString& ar, const QString& en) const { return arabic() ? ar : en; }

  /// The host window (the runner's window).
  [[nodiscard]] QWidget* window() const;
  /// The router, once the routed application is up (null before).
  [[nodiscard]] AppRouter* router() const;
  [[nodiscard]] QString location() const;
  [[nodiscard]] QWidget* topPage() const;

  // Waiting and finding.
  /// Runs the event loop until `done` holds; false after `ms`.
  bool waitUntil(const std::function<bool()>& done, int ms = 15000);
  bool waitForLocation(const QString& location, int ms = 15000);
  /// What settle() waits for: everything, or all but what shows as busy (a
  /// busy indicator, the pooled task behind it), which is what a tap, a key
  /// or a photo waits for since their outcome may be a busy state.
  enum class Stillness { everything, exceptBusy };
  /// Runs the event loop until the app is still, on two looks in a row: no
  /// animation that ends is running, no read and no start-up maintenance is
  /// under way and, for everything, no busy indicator shows and no pooled
  /// task runs. Fails the test, saying what still moved, after `limitMs`.
  void settle(Stillness of = Stillness::everything, int limitMs = 15000,
              std::source_location from = std::source_location::current());
  /// Runs the event loop for `ms` whatever happens: for a wait whose length
  /// is the point (a quiet period).
  void pause(int ms);
  /// What keeps the app from being still, empty when it is.
  [[nodiscard]] QString whatMoves(Stillness of = Stillness::everything) const;
  /// The first visible widget of type T (with that object name, when given)
  /// in any top-level window (pages, dialogs, sheets, menus).
  template <class T>
  [[nodiscard]] T* shown(const QString& objectName = {}) const {
    for (QWidget* top : topLevels())
      for (T* w : top->findChildren<T*>(objectName))
        if (w->isVisible()) return w;
    for (QWidget* top : topLevels())
      if (T* w = qobject_cast<T*>(top); w && w->isVisible() && (objectName.isEmpty() || w->objectName() == objectName))
        return w;
    return nullptr;
  }
  template <class T>
  T* waitShown(const QString& objectName = {}, int ms = 15000) {
    T* found = nullptr;
    waitUntil([&] { return (found = shown<T>(objectName)) != nullptr; }, ms);
    return found;
  }
  /// Every visible widget of type T.
  template <class T>
  [[nodiscard]] QList<T*> allShown() const {
    QList<T*> out;
    for (QWidget* top : topLevels())
      for (T* w : top->findChildren<T*>())
        if (w->isVisible()) out.append(w);
    return out;
  }
  /// The visible widget (button, label, tile...) whose text, or accessible
  /// name, is `text`; null when none.
  [[nodiscard]] QWidget* shownWithText(const QString& text) const;
  QWidget* waitShownWithText(const QString& text, int ms = 15000);
  [[nodiscard]] static QList<QWidget*> topLevels();
  /// All visible texts of the windows, joined by new lines (for checks and
  /// failure messages).
  [[nodiscard]] QString visibleTexts() const;

  // Acting as a person would.
  /// A left click in the middle of the widget; false when it is hidden or
  /// disabled.
  bool click(QWidget* widget);
  bool clickText(const QString& text);
  /// Clicks the sidebar's row (a destination, a tool or a section entry)
  /// with this label.
  bool openFromSidebar(const QString& label);
  /// Focuses the field, selects what it holds and types `text` key by key.
  void type(QWidget* field, const QString& text);
  void key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  /// A USB scanner's burst: the code's characters a few milliseconds apart,
  /// then Enter, into the widget with keyboard focus (or `target`).
  void scan(const QString& code, QWidget* target = nullptr);

  // Looking.
  /// Saves the window (and any dialog above it) as PNG under the output
  /// folder, named "<lang>_<name>.png"; does nothing when screenshots are off.
  void shot(const QString& name);
  /// The output folder of this road (exports are saved there).
  [[nodiscard]] QString outputPath(const QString& name) const;

  // Reading the account database (read-only).
  /// The account database file of the signed-in teacher; empty before one.
  [[nodiscard]] QString databasePath() const;
  [[nodiscard]] std::optional<QVariant> scalar(const QString& sql, const QVariantList& args = {}) const;
  [[nodiscard]] qint64 count(const QString& sql, const QVariantList& args = {}) const;
  [[nodiscard]] QList<QVariantList> rows(const QString& sql, const QVariantList& args = {}) const;
  [[nodiscard]] DatabaseSnapshot snapshot() const;
  /// The tables that differ from `before` in ways `allowed` does not name,
  /// as readable lines; empty when only the allowed changes happened.
  [[nodiscard]] QStringList unexpectedChanges(const DatabaseSnapshot& before,
                                              const QMap<QString, TableChange>& allowed) const;
  /// Each row of a query as one line of text (for "these rows are still
  /// there" checks across processes).
  [[nodiscard]] QStringList rowTexts(const QString& sql) const;
  void saveLines(const QString& name, const QStringList& lines) const;
  [[nodiscard]] QStringList loadLines(const QString& name) const;
  /// A snapshot kept in the road's folder for a later process of the road.
  void saveSnapshot(const QString& name, const DatabaseSnapshot& snapshot) const;
  [[nodiscard]] DatabaseSnapshot loadSnapshot(const QString& name) const;

  /// A file in the road's folder that tells the driver (and later
  /// processes) how far this process got, with a line of text.
  void leaveMarker(const QString& name, const QString& text = {}) const;
  [[nodiscard]] QString marker(const QString& name) const;

  // Notifications. The app's own scheduler runs; the desktop's notification
  // service it hands due notices to is a stand-in that records them.
  /// The notices handed to the desktop, in order.
  [[nodiscard]] QList<LocalNotification> shownNotifications() const { return *shownNotices_; }
  /// What the app's scheduler holds for later.
  [[nodiscard]] QList<PendingNotification> pendingNotifications() const;

  // The wall clock.
  [[nodiscard]] QDateTime now() const;
  /// Moves the wall clock on and runs what the app's minute watches would
  /// run on seeing it.
  void advanceClock(qint64 secs);
  /// The clock is kept in the folder, so a later process of the road goes
  /// on from it.
  void saveClock() const;

  /// Closes the window as a person would (the app ends its own way).
  void closeWindow();
  /// Runs the application's event loop as the runner's main does, with
  /// `act` done once it runs; the loop's exit code, or none when the app
  /// did not leave it within `ms`.
  std::optional<int> runEventLoop(const std::function<void()>& act, int ms = 20000);
  /// Whether the app left its event loop (the process is then done).
  [[nodiscard]] bool hasExited() const { return exitCode_.has_value(); }

private:
  void runClockWatches();

  RoadSettings settings_;
  QString error_;
  std::unique_ptr<runner::EngineHostWindow> window_;
  std::optional<int> exitCode_;
  std::shared_ptr<QList<LocalNotification>> shownNotices_ = std::make_shared<QList<LocalNotification>>();
  std::shared_ptr<DesktopLocalNotifications> notices_;
  std::unique_ptr<testing::StallWatchdog> watchdog_;
};

/// Records a failure with the screen's texts, for gtest messages.
[[nodiscard]] std::string describe(const Road& road);

}  // namespace quorvi::e2e
