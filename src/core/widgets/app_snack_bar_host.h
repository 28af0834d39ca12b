#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace quorvi {

class AppSnackBarNotice;

/// Shows the notices of one window, one at a time, floating over its bottom
/// edge. A new notice replaces the one showing: the current one leaves with
/// its fade, then the new one comes in. A notice without an action hides
/// itself after the display time; one with an action stays until pressed or
/// swiped away. A queued notice replaces nothing: it waits until no notice
/// is showing, behind the notices queued before it.
class AppSnackBarHost final : public QObject {
  Q_OBJECT
public:
  /// The host of `context`'s window, made on first use.
  [[nodiscard]] static AppSnackBarHost& of(QWidget* context);

  /// Takes the notice (made with the window as its parent, hidden).
  void show(AppSnackBarNotice* notice);
  /// Takes the notice (as `show`) and shows it once the notices showing and
  /// queued before it have gone.
  void enqueue(AppSnackBarNotice* notice);
  /// Starts the current notice's exit, if any.
  void hideCurrent();

  /// The notice showing or about to show; null when none is.
  [[nodiscard]] AppSnackBarNotice* current() const;
  /// How many queued notices wait.
  [[nodiscard]] int queuedCount() const;

  [[nodiscard]] int displayDurationMs() const { return displayDurationMs_; }
  void setDisplayDurationMs(int ms) { displayDurationMs_ = ms; }

  static constexpr int kDefaultDisplayDurationMs = 4000;
  static constexpr int kFadeDurationMs = 250;
  static constexpr int kMargin = 16;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit AppSnackBarHost(QWidget* window);

  void take(AppSnackBarNotice* notice);
  void present(AppSnackBarNotice* notice);
  /// Shows the next queued notice when nothing else is showing or waiting.
  void presentQueued();
  void beginExit(AppSnackBarNotice* notice);
  void exitFinished(AppSnackBarNotice* notice);
  void place(AppSnackBarNotice* notice) const;

  QWidget* window_;
  QPointer<AppSnackBarNotice> current_;
  QPointer<AppSnackBarNotice> pending_;
  QList<QPointer<AppSnackBarNotice>> leaving_;
  QList<QPointer<AppSnackBarNotice>> queue_;
  QTimer hideTimer_;
  int displayDurationMs_ = kDefaultDisplayDurationMs;
};

}  // namespace quorvi
