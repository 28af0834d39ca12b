#pragma once

#include <QDateTime>
#include <QStringList>
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;

namespace quorvi::testing {

/// A temporary folder removed with its contents when the object goes.
class TempDir {
public:
  TempDir();
  [[nodiscard]] QString path() const { return dir_.path(); }
  [[nodiscard]] QString filePath(const QString& name) const { return dir_.filePath(name); }
  [[nodiscard]] bool isValid() const { return dir_.isValid(); }

private:
  QTemporaryDir dir_;
};

/// A clock that stands still until told to move.
class FixedClock {
public:
  explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
  [[nodiscard]] QDateTime now() const { return now_; }
  void set(QDateTime now) { now_ = std::move(now); }
  void advanceSecs(qint64 secs) { now_ = now_.addSecs(secs); }
  /// The function form the app's classes take.
  [[nodiscard]] std::function<QDateTime()> fn() const {
    return [this] { return now_; };
  }

private:
  QDateTime now_;
};

/// Lays the widget out at `size` (when valid), renders it offscreen and
/// writes a PNG. Returns false when the file cannot be written.
bool renderToPng(QWidget& widget, const QString& path, QSize size = {});

/// Where screenshots of tests go: $QUORVI_SCREENSHOT_DIR, else a folder
/// "screenshots" in the current working directory.
[[nodiscard]] QString screenshotPath(const QString& name);

/// What a screen reader says as the widget's name.
[[nodiscard]] QString spokenName(QWidget& widget);

/// Collects the log lines written while it lives (any thread).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  [[nodiscard]] static QStringList lines();
  [[nodiscard]] bool contains(const QString& part) const;
};

/// Lets queued events and zero-length timers run.
void processEvents(int rounds = 3);

}  // namespace quorvi::testing
