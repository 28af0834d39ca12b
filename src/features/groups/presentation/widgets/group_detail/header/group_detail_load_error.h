#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

class AppButton;

/// The group payments' load-error panel: the message, centred, and a
/// "Retry" button that runs the retry action.
class GroupDetailLoadError final : public QWidget {
  Q_OBJECT
public:
  explicit GroupDetailLoadError(std::function<void()> onRetry, QWidget* parent = nullptr);

  [[nodiscard]] QLabel* message() const { return message_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QLabel* message_ = nullptr;
  AppButton* retry_ = nullptr;
};

}  // namespace quorvi
