#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class AppButton;
class StyledText;

enum class PostLoginViewStatus { loading, unverifiedEmail, networkError, authError, workspaceError };

/// The reason a post-login run stopped, with Retry, Change account and, for
/// an unverified e-mail account, Resend confirmation link.
class PostLoginStatusView final : public QWidget {
  Q_OBJECT
public:
  struct Model {
    PostLoginViewStatus status = PostLoginViewStatus::workspaceError;
    std::function<void()> onRetry;
    std::function<void()> onChangeAccount;
    std::optional<QString> email;
    /// Absent: no resend action.
    std::function<void()> onResendVerification;
  };

  explicit PostLoginStatusView(Model model, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* title() const { return title_; }
  [[nodiscard]] StyledText* message() const { return message_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  [[nodiscard]] AppButton* resendButton() const { return resend_; }
  [[nodiscard]] AppButton* changeAccountButton() const { return change_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  Model model_;
  StyledText* title_;
  StyledText* message_;
  AppButton* retry_;
  AppButton* resend_ = nullptr;
  AppButton* change_;
};

}  // namespace quorvi
