#pragma once

// Offered for reuse by other features.

#include "core/startup/delay_scheduler.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi {

class AppButton;
class AppIconButton;
class AuthFormField;
class EmailAuthService;
class PasswordResetService;
class StyledText;

/// The password reset by e-mailed code, in two steps: the e-mail address,
/// then the code with the new password. Shown over the screen that opened
/// it; it has no route.
class ForgotPasswordScreen final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString initialEmail;
    bool emailLocked = false;
    bool signInAfterReset = true;
  };
  struct Dependencies {
    std::function<std::unique_ptr<PasswordResetService>()> makeResetService;
    std::function<std::unique_ptr<EmailAuthService>()> makeEmailAuth;
    std::function<void(const QString& location)> navigate;
    /// Told the result when the screen closes itself (true after a reset).
    std::function<void(bool result)> onClosed;
    DelayScheduler delay;

    [[nodiscard]] static Dependencies defaults(std::function<void(const QString&)> navigate);
  };

  static constexpr int kCooldownSeconds = 60;

  ForgotPasswordScreen(Options options, Dependencies dependencies, QWidget* parent = nullptr);
  ~ForgotPasswordScreen() override;

  /// Shows the screen over `over`, covering it, and gives it.
  static ForgotPasswordScreen* showOver(QWidget* over, Options options, Dependencies dependencies);

  [[nodiscard]] bool isCodeSent() const { return codeSent_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] int cooldownSeconds() const { return cooldown_; }
  [[nodiscard]] AuthFormField* emailField() const { return email_; }
  [[nodiscard]] AuthFormField* codeField() const { return code_; }
  [[nodiscard]] AuthFormField* passwordField() const { return password_; }
  [[nodiscard]] AuthFormField* confirmField() const { return confirm_; }
  [[nodiscard]] AppButton* sendButton() const { return send_; }
  [[nodiscard]] AppButton* resendButton() const { return resend_; }
  [[nodiscard]] AppButton* changeEmailButton() const { return changeEmail_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }

  void sendCode(bool resend = false);
  void confirm();
  void changeEmail();
  /// Closes the screen, telling `onClosed` the result.
  void close(bool result);

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void retranslate();
  void refreshStep();
  void setBusy(bool busy);
  void startCooldown();
  void tick();
  void showResetFailure(const std::exception_ptr& error);
  [[nodiscard]] QString email() const;

  Options options_;
  Dependencies d_;
  bool codeSent_ = false;
  bool busy_ = false;
  int cooldown_ = 0;
  Subscription cooldownTimer_;
  std::unique_ptr<PasswordResetService> reset_;
  std::unique_ptr<EmailAuthService> emailAuth_;
  AppIconButton* back_;
  StyledText* title_;
  QWidget* emailStep_;
  QWidget* codeStep_;
  StyledText* intro_;
  StyledText* sentTo_;
  AuthFormField* email_;
  AuthFormField* code_;
  AuthFormField* password_;
  AuthFormField* confirm_;
  AppButton* send_;
  AppButton* resend_;
  AppButton* changeEmail_;
  AppButton* save_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
