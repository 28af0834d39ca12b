#pragma once

// Offered for reuse by other features.

#include "core/startup/delay_scheduler.h"

#include <QFuture>
#include <QWidget>

#include <functional>

class QSettings;

namespace quorvi {

class CircularSpinner;

/// What signing out works with. `defaults()` wires the application's.
struct LogoutServices {
  /// Asks "Are you sure?"; true only for Yes.
  std::function<QFuture<bool>(QWidget* context)> confirm;
  std::function<QFuture<void>()> identitySignOut;
  std::function<void(const QString& location)> navigate;
  /// Null when the container holds none.
  std::function<QFuture<void>()> unregisterRemotePush;
  std::function<QFuture<void>()> disposeUserScope;
  std::function<QFuture<void>()> googleSignOut;
  std::function<QSettings&()> settings;
  std::function<void(const QString& line)> log;
  DelayScheduler delay;

  [[nodiscard]] static LogoutServices defaults();
};

/// Signs the user out: after the confirmation, the identity service's
/// sign-out and the way to "/login" are waited for; closing the account
/// scope, the Google sign-out and clearing the login keys run after, in the
/// background. Compact: an icon button; full: a wide button in the error
/// colour.
class LogoutButton final : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kStepLimit{5000};

  explicit LogoutButton(bool compact, LogoutServices services = LogoutServices::defaults(), QWidget* parent = nullptr);
  ~LogoutButton() override;

  [[nodiscard]] bool isCompact() const { return compact_; }
  [[nodiscard]] bool isLoggingOut() const { return loggingOut_; }
  /// The foreground part, from the confirmation on.
  void press();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void setLoggingOut(bool loggingOut);
  void retranslate();
  [[nodiscard]] QString label() const;

  bool compact_;
  LogoutServices s_;
  bool loggingOut_ = false;
  bool hovered_ = false;
  CircularSpinner* spinner_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
