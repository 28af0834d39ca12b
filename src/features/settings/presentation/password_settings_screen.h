#pragma once

#include "features/auth/presentation/auth_form_field.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace quorvi {

class AppButton;
class AppLocalizations;
class EmailAuthService;
class SettingsPageBar;
class StyledText;

/// The heading of the password page and the subtitle of the hub's password
/// row: which address the password signs in with.
[[nodiscard]] QString passwordSettingsHeading(const AppLocalizations& l10n, bool hasPassword, const QString& email);

/// Adds e-mail and password sign-in to an account made with Google or
/// Apple, or changes the password of an account that has one. Shown over
/// the page that opened it; it closes with true after a password was saved
/// or reset, with false when the user leaves.
class PasswordSettingsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<std::unique_ptr<EmailAuthService>()> makeEmailAuth;
    /// The signed-in account's e-mail address, or empty.
    std::function<QString()> currentEmail;
    /// Opens the password reset over `over` with `email` locked, in the mode
    /// that only closes after a reset; told true after a reset.
    std::function<void(QWidget* over, const QString& email, std::function<void(bool reset)> onClosed)>
        openForgotPassword;
    /// Told the result when the page closes.
    std::function<void(bool saved)> onClosed;
    std::function<void(const QString& line)> log;

    [[nodiscard]] static Dependencies defaults();
  };

  static constexpr int kMinLength = 8;
  static constexpr int kMaxWidth = 420;

  PasswordSettingsScreen(Dependencies deps, QWidget* parent = nullptr);
  ~PasswordSettingsScreen() override;

  /// Shows the page over `over`, covering it, and gives it.
  static PasswordSettingsScreen* showOver(QWidget* over, Dependencies deps);

  [[nodiscard]] bool hasPassword() const { return hasPassword_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] bool isObscured() const;
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString heading() const;
  /// Null without a password.
  [[nodiscard]] AuthFormField* currentField() const { return current_; }
  [[nodiscard]] AuthFormField* newField() const { return new_; }
  [[nodiscard]] AuthFormField* confirmField() const { return confirm_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  /// Null without a password.
  [[nodiscard]] AppButton* forgotButton() const { return forgot_; }
  /// Null with a password.
  [[nodiscard]] StyledText* explanation() const { return explanation_; }

  /// Checks the form and, when it passes, sets or changes the password.
  void save();
  /// Opens the password reset for the account's address.
  void forgotCurrent();
  void close(bool result);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  AuthFormField* passwordField(const QString& key, const QString& autofillHint);
  [[nodiscard]] bool validate();
  void setSaving(bool saving);
  void retranslate();

  Dependencies deps_;
  std::unique_ptr<EmailAuthService> service_;
  bool hasPassword_ = false;
  QString email_;
  bool saving_ = false;
  bool closed_ = false;
  std::shared_ptr<AuthFormField::ObscureFlag> obscure_ = std::make_shared<AuthFormField::ObscureFlag>();
  SettingsPageBar* bar_ = nullptr;
  StyledText* heading_ = nullptr;
  StyledText* explanation_ = nullptr;
  AuthFormField* current_ = nullptr;
  AppButton* forgot_ = nullptr;
  AuthFormField* new_ = nullptr;
  AuthFormField* confirm_ = nullptr;
  AppButton* save_ = nullptr;
  QWidget* saveSpinner_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
