#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace quorvi {

/// What the entry chooser answers.
enum class FinanceEntryAction { payment, expense, additionalDue };

/// The chooser of the finance entry button: three entries, each closing the
/// enclosing sheet with its action.
class FinanceEntryActionSheet final : public QWidget {
  Q_OBJECT
public:
  explicit FinanceEntryActionSheet(QWidget* parent = nullptr);
};

/// The payments workspace's floating button: opens the chooser and runs the
/// handler of the chosen entry, only while the button is still shown;
/// dismissing the chooser runs nothing.
class FinanceEntryActionButton final : public QAbstractButton {
  Q_OBJECT
public:
  FinanceEntryActionButton(std::function<void()> onPayment, std::function<void()> onExpense,
                           std::function<void()> onAdditionalDue, QWidget* parent = nullptr);

  /// Opens the chooser (what a press does).
  void showActions();
  /// Runs the handler of `action` (what a choice does).
  void dispatch(FinanceEntryAction action);

  [[nodiscard]] QSize sizeHint() const override { return {kSize + 12, kSize + 12}; }
  static constexpr int kSize = 56;
  /// The room a list under the button ends with, so that its last item
  /// scrolls clear of it.
  static constexpr int kRoomUnder = 120;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::function<void()> onPayment_;
  std::function<void()> onExpense_;
  std::function<void()> onAdditionalDue_;
};

}  // namespace quorvi
