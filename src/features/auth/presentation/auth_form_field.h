#pragma once

// Offered for reuse by other features.

#include "core/widgets/icons/material_icon.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace quorvi {

class AppIconButton;
class StyledText;

/// A labelled text field of the sign-in forms with its message line below
/// (shown only when set) and, for passwords, an eye button that flips a
/// flag shared by the form's password fields.
class AuthFormField final : public QWidget {
  Q_OBJECT
public:
  /// Shared by the password fields of one form.
  struct ObscureFlag {
    bool obscured = true;
    std::vector<AuthFormField*> fields;
  };

  AuthFormField(const QString& objectName, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  /// A password field; `withEye` adds the eye button.
  void makePassword(std::shared_ptr<ObscureFlag> flag, bool withEye);
  /// An icon before the text, at the start edge of the row.
  void setLeadingIcon(const MaterialIcon& icon);
  /// Always written left to right (e-mail addresses, passwords, codes).
  void setLeftToRight();
  void setError(const QString& message);
  [[nodiscard]] QString error() const;
  [[nodiscard]] QLineEdit* edit() const { return edit_; }
  [[nodiscard]] QString text() const;
  void setText(const QString& text);
  [[nodiscard]] AppIconButton* eyeButton() const { return eye_; }
  /// Runs when the field's keyboard action ("done") is pressed.
  void setOnSubmit(std::function<void()> onSubmit);
  void refreshObscured();

private:
  StyledText* label_;
  QLineEdit* edit_;
  QLabel* error_;
  AppIconButton* eye_ = nullptr;
  std::shared_ptr<ObscureFlag> flag_;
};

}  // namespace quorvi
