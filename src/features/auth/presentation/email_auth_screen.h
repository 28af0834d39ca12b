#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace quorvi {

class AppButton;
class AppIconButton;
class AuthFormField;
class EmailAuthService;
class StyledText;

/// The page of "/login/email": sign-in with e-mail and password, or a new
/// account (name, e-mail, password twice) with its verification e-mail.
/// Both lead to "/post-login-loading".
class EmailAuthScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<void(const QString& location)> navigate;
    /// Made at the first submit.
    std::function<std::unique_ptr<EmailAuthService>()> makeService;
    /// Opens the password reset over this screen with the typed e-mail.
    std::function<void(QWidget* over, const QString& initialEmail)> openForgotPassword;

    [[nodiscard]] static Dependencies defaults(std::function<void(const QString&)> navigate);
  };

  EmailAuthScreen(bool startInSignUp, Dependencies dependencies, QWidget* parent = nullptr);
  ~EmailAuthScreen() override;

  /// `^[^\s@]+@[^\s@]+\.[^\s@]+$` on the trimmed text.
  [[nodiscard]] static bool isValidEmail(const QString& text);

  [[nodiscard]] bool isSignUp() const { return signUp_; }
  [[nodiscard]] bool isSubmitting() const { return submitting_; }
  [[nodiscard]] AuthFormField* nameField() const { return name_; }
  [[nodiscard]] AuthFormField* emailField() const { return email_; }
  [[nodiscard]] AuthFormField* passwordField() const { return password_; }
  [[nodiscard]] AuthFormField* confirmField() const { return confirm_; }
  [[nodiscard]] AppButton* submitButton() const { return submit_; }
  [[nodiscard]] AppButton* toggleButton() const { return toggle_; }
  [[nodiscard]] AppButton* forgotButton() const { return forgot_; }

  void submit();
  void toggleMode();

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  [[nodiscard]] bool validate();
  void setSubmitting(bool submitting);
  void clearErrors();

  Dependencies d_;
  bool signUp_;
  bool submitting_ = false;
  std::unique_ptr<EmailAuthService> service_;
  AppIconButton* back_;
  StyledText* title_;
  StyledText* subtitle_;
  AuthFormField* name_;
  AuthFormField* email_;
  AuthFormField* password_;
  AuthFormField* confirm_;
  AppButton* forgot_;
  AppButton* submit_;
  AppButton* toggle_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
