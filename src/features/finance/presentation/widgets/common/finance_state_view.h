#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quorvi {

/// The empty or error message of a finance list or screen. An error whose
/// message the shared classifier recognises shows the shared compact error
/// view instead, with the action as its retry.
class FinanceStateView : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString message;
    QString actionLabel;
    std::function<void()> onAction;
    bool isError = false;
  };

  FinanceStateView(const QString& title, const Options& options, QWidget* parent = nullptr);

  /// Whether the shared error view stands in for the own layout.
  [[nodiscard]] bool showsSharedError() const { return sharedError_ != nullptr; }
  /// Null when the shared error view is shown.
  [[nodiscard]] QLabel* titleLabel() const { return title_; }
  /// Null without a message.
  [[nodiscard]] QLabel* messageLabel() const { return message_; }
  /// Null unless both the label and the action were given.
  [[nodiscard]] QPushButton* actionButton() const { return action_; }

private:
  QWidget* sharedError_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* action_ = nullptr;
};

}  // namespace quorvi
