#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

class AuthProviderButton;
class QuorviRiveButton;
class StyledText;

/// The sign-in buttons of the login screen: Google, Apple (only with an
/// `onApple`), the "or" divider, e-mail, and the terms note.
class LoginActionsSection final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    /// Empty: Google is not offered (a build without its settings).
    std::function<void()> onGoogle;
    /// Empty: Apple is not offered.
    std::function<void()> onApple;
    std::function<void()> onEmail;
  };

  explicit LoginActionsSection(Actions actions, QWidget* parent = nullptr);

  void setLoading(bool googleLoading, bool appleLoading);
  [[nodiscard]] QuorviRiveButton* googleButton() const { return google_; }
  [[nodiscard]] AuthProviderButton* appleButton() const { return apple_; }
  [[nodiscard]] AuthProviderButton* emailButton() const { return email_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void recolor();

  Actions actions_;
  bool googleLoading_ = false;
  bool appleLoading_ = false;
  QuorviRiveButton* google_;
  QLabel* googleLabel_;
  AuthProviderButton* apple_ = nullptr;
  StyledText* orText_;
  AuthProviderButton* email_;
  StyledText* terms_;
};

}  // namespace quorvi
