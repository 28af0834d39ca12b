#pragma once

// Walks every route of the app's table on an account with one of each kind
// of record: opens each route, presses each of its visible buttons once and
// hands every state it reaches (the page, a sheet or dialog laid over it, a
// modal dialog in a loop of its own, a screen laid over the whole window) to
// a callback, then closes that state the way a person would and goes on.
// The text audit, the layout audit and the keyboard tests share it.
#include "screen_text_audit.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFileDialog;
class QSettings;

namespace quorvi {
struct AppColorScheme;
class AppRouter;
class DatabaseConnection;
}  // namespace quorvi

namespace quorvi::testing {

/// At least one row per pattern of the route table. The location fills in
/// the seeded account's ids ({group}, {student}, {private}, {exam},
/// {lesson}, {certificate}, {cycleGroup}, {cycleStudent}, {incompleteExam},
/// and {studentName});
/// `buttons` false opens the page without pressing its buttons (pages whose
/// buttons sign out or leave the account); `leftOut` says why a route is not
/// opened at all. `select` is what a person clicks once the page is there to
/// show a part a location cannot name: a widget's object name or class
/// (ids filled in as in the location), with ":n" for the n-th tab of a
/// segmented tab bar it is or holds, the n-th row of a list, or else its
/// n-th shown button; "name=text" types the text into the field it is or
/// holds; "~A|B" is the shown button titled A or B; "^name" scrolls it
/// into view. Steps joined by " > "
/// are taken in turn, each once what the one before showed is there. A
/// selection that opens a sheet is visited as that sheet.
struct RouteWalkRow {
  const char* pattern;
  const char* location;
  bool buttons = true;
  const char* leftOut = nullptr;
  const char* select = nullptr;
};

[[nodiscard]] const std::vector<RouteWalkRow>& routeWalkRows();
/// Every pattern of the app's route table, children joined to their parents.
[[nodiscard]] QStringList routeTablePatterns();
/// Buttons the walker never presses: they sign out, end the account or
/// leave the app, which would end the walk.
[[nodiscard]] bool routeWalkSkipsButton(const QString& text);

/// The text audit's exceptions on the walked screens, each with the reason
/// it stands (the names the layout audit reads share them).
[[nodiscard]] std::vector<TextAllowRow> routeTextAllowList(bool english);

/// The seeded account's ids and the texts of its own data.
struct RouteWalkAccount {
  QString group, student, privateStudent, exam, lesson, certificate;
  /// The first student's name, as a person types it to find them.
  QString studentName;
  /// A group billed per cycle of sessions and its one student; an exam of
  /// the first group with a score not yet entered.
  QString cycleGroup, cycleStudent, incompleteExam;
  QStringList data;
};
/// When a lesson of today meant for `wanted` starts: `wanted`, or later in
/// steps of ten minutes while one of its marks (its reminder, start, end or
/// not-recorded notice) falls within minutes of `now`, the time a walk
/// runs. A mark passed between two walks would show the first a lesson to
/// come and the next the same lesson running.
[[nodiscard]] QTime routeWalkLessonStart(QTime wanted, int durationMinutes, const QDateTime& now);

[[nodiscard]] RouteWalkAccount seedRouteWalkAccount(DatabaseConnection& c, const QString& teacher, bool english);
/// The row's location with the seeded account's ids filled in.
[[nodiscard]] QString routeWalkLocation(const RouteWalkRow& row, const RouteWalkAccount& account);
/// The row's state name: its pattern made file-name-safe, and for a second
/// row of a pattern what sets it apart (its location and selection).
[[nodiscard]] QString routeWalkRowName(const RouteWalkRow& row);
/// Clicks the row's `select` in the settled `window` as a person would;
/// nothing for a row without one. A selection that does not show fails the
/// test.
void routeWalkSelect(QWidget& window, const RouteWalkRow& row, const RouteWalkAccount& account);
/// Whether the router now shows another page than `before`, the page a
/// press was made on: `before` deleted (a page built anew may be given its
/// address) or another object.
[[nodiscard]] bool routeWalkShowsAnotherPage(const QPointer<QWidget>& before, const QWidget* now);
/// Whether the route goes on by itself for a teacher already signed in
/// (the sign-in routes move to its loading screen and the dashboard), so
/// no page stays there to switch.
[[nodiscard]] bool routeMovesOnWhenSignedIn(const QString& pattern);

/// The texts the app gives a file dialog: its title, the filters it names
/// and the name a save dialog suggests. The folders, files, places and
/// columns the dialog lists come from the machine and its home, and its
/// own labels and buttons from the toolkit; none of them is the app's.
[[nodiscard]] std::vector<DrawnText> fileDialogTexts(const QFileDialog& dialog);
/// What the walker records of a dialog run in a loop of its own: a file
/// dialog's texts as fileDialogTexts() gives them, any other's as drawn.
[[nodiscard]] std::vector<DrawnText> modalTexts(QWidget& modal);

/// What one visited state is.
enum class WalkedKind {
  Page,    // a route as the router shows it
  Sheet,   // a sheet or dialog on the window's dialog overlay
  Modal,   // a dialog (or popup) run in an event loop of its own
  Screen,  // a widget laid over the whole window outside the router
};

[[nodiscard]] const char* walkedKindName(WalkedKind kind);

struct WalkedState {
  WalkedKind kind = WalkedKind::Page;
  /// A file-name-safe name: the route's pattern, then "__sheet_<b>",
  /// "__modal_<b>" or "__screen_<b>" for what a press of button <b> opened
  /// (its object name or class, and a digest of its text and place).
  QString name;
  /// The route's pattern.
  QString pattern;
  /// The widget to inspect: the window for pages, sheets and screens (the
  /// overlay and the laid-over screen are inside it), the dialog for modals.
  QWidget* widget = nullptr;
  /// For sheets the topmost overlay; for screens the laid-over widget; for
  /// modals the dialog; null for pages.
  QWidget* layer = nullptr;
  /// What the state draws, once two recordings in a row agreed (modals: one
  /// recording, of a file dialog the texts the app gave it).
  std::vector<DrawnText> texts;
};

/// Fails the running test for every live widget that still holds, in its
/// own style sheet or palette, a colour of `before` that `after` lacks
/// (themeColourLeftovers()); the theme walks call it after each switch.
void expectNoThemeColourLeftovers(const AppColorScheme& before, const AppColorScheme& after);

/// Closes the dialogs that are no state of the walk: outside a press's round
/// any that opens (a slow export's save dialog, once its round is over),
/// and while a dialog is visited any that opens over it (what an earlier
/// press's result opens meanwhile). It has a timer of its own: a dialog is
/// visited from inside the press's timer, which the toolkit does not fire
/// again while its slot runs.
class RouteWalkStrayDialogs {
public:
  RouteWalkStrayDialogs();
  ~RouteWalkStrayDialogs();
  RouteWalkStrayDialogs(const RouteWalkStrayDialogs&) = delete;
  RouteWalkStrayDialogs& operator=(const RouteWalkStrayDialogs&) = delete;

  /// In a press's round a dialog that opens is the press's own.
  void setInRound(bool inRound);
  /// The dialog being visited; null once its visit ends.
  void setVisited(QWidget* modal);

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

class RouteWalker {
public:
  struct Options {
    bool english = false;
    bool dark = false;
    QSize size = QSize(1280, 720);
    /// False opens each route without pressing its buttons.
    bool pressButtons = true;
    /// Which rows the walk opens, by pattern; all when empty.
    std::function<bool(const QString& pattern)> rows;
    /// Builds the window with the routed application at a location (the
    /// app's own root, say); a plain widget holding it when empty.
    std::function<std::unique_ptr<QWidget>(const QString& location, QSize size)> makeWindow;
  };
  struct Tally {
    int routes = 0;
    /// Sheets, dialogs and laid-over screens.
    int sheets = 0;
    QStringList leftOut;
  };
  /// Called for each state. A callback may close the state itself (Escape,
  /// a close button); the walker closes what is still open afterwards.
  using Visit = std::function<void(const WalkedState&)>;

  explicit RouteWalker(Options options);
  ~RouteWalker();
  RouteWalker(const RouteWalker&) = delete;
  RouteWalker& operator=(const RouteWalker&) = delete;

  /// Sets the language, theme and motion, starts the app at the window's
  /// size, signs a teacher up and seeds the account; false when the sign-up
  /// did not land on the dashboard.
  [[nodiscard]] bool start();
  /// Walks every row of routeWalkRows().
  Tally walk(const Visit& visit);
  /// Switches the look as the settings page's dark-mode switch does: the
  /// stored mode changes, and the app takes the theme of that mode in its
  /// language as the app's root applies it. Pages stay as they are. Then
  /// no live widget may hold a colour of the scheme left behind.
  void switchTheme(bool dark);

  [[nodiscard]] QWidget* window() const;
  [[nodiscard]] AppRouter& router() const;
  [[nodiscard]] const RouteWalkAccount& account() const { return account_; }
  /// The teacher's name and e-mail the walker signed up with.
  [[nodiscard]] QString teacherName() const;
  [[nodiscard]] static QString teacherEmail();
  [[nodiscard]] QString language() const { return options_.english ? QStringLiteral("en") : QStringLiteral("ar"); }

  /// Waits until the app is still (no busy indicator, page that says it is
  /// loading, animation, read of the account or pooled task), then records `root` until two recordings
  /// in a row draw the same texts in the same places; a screen that does
  /// not come to rest fails the test.
  /// `state` names it in the failure.
  [[nodiscard]] static std::vector<DrawnText> settled(QWidget& root, const QString& state = {});

private:
  struct Parts;
  Options options_;
  std::unique_ptr<Parts> parts_;
  RouteWalkAccount account_;
};

}  // namespace quorvi::testing
