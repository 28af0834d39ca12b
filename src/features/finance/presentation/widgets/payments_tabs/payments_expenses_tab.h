#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QListView;

namespace quorvi {

struct Expense;
class PaymentsExpenseListModel;

/// The expenses tab of the dues page: an "Add Expense" button and one card
/// per expense of the month (model/view) with a delete button.
class PaymentsExpensesTab final : public QWidget {
  Q_OBJECT
public:
  PaymentsExpensesTab(std::function<void()> onAdd, std::function<void(const Expense&)> onDelete,
                      QWidget* parent = nullptr);
  ~PaymentsExpensesTab() override;

  void setExpenses(const std::vector<Expense>& expenses);

  [[nodiscard]] PaymentsExpenseListModel* model() const { return model_; }
  [[nodiscard]] QListView* listView() const { return list_; }
  [[nodiscard]] bool showsEmptyText() const;
  /// Presses the delete button of the card at `row`.
  void deleteAt(int row);

  /// The card's title: the description, or the category label when blank.
  [[nodiscard]] static QString titleOf(const Expense& expense, bool english);
  [[nodiscard]] static QString categoryLabel(const QString& storedCategory, bool english);

protected:
  void changeEvent(QEvent* event) override;

private:
  std::function<void()> onAdd_;
  std::function<void(const Expense&)> onDelete_;
  PaymentsExpenseListModel* model_ = nullptr;
  QListView* list_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* addButton_ = nullptr;
};

}  // namespace quorvi
