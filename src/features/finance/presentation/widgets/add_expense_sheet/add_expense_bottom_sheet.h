#pragma once

#include "features/finance/domain/entities/expense_entity.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvi {

/// The add-expense sheet's fields, filled when it opens.
struct AddExpenseForm {
  std::optional<ExpenseCategory> category;
  QString descriptionText;
  QString amountText;
  QString currency = QStringLiteral("EGP");
  QDateTime date;
  ExpenseRecurrence recurrence = ExpenseRecurrence::once;

  /// The amount text read as a decimal, rounded half away from zero, when
  /// the rounded amount is at least 1; nothing otherwise.
  [[nodiscard]] static std::optional<qint64> wholeAmount(const QString& text);
  /// The expense to add, or nothing (then the sheet shows its validation message).
  [[nodiscard]] std::optional<ExpenseEntity> entity() const;
};

/// The sheet that records one expense of the month.
class AddExpenseBottomSheet final : public QWidget {
  Q_OBJECT
public:
  /// Adds the expense; true when it was stored (its own result).
  using AddHandler = std::function<bool(const ExpenseEntity&)>;
  using Clock = std::function<QDateTime()>;

  explicit AddExpenseBottomSheet(AddHandler add, Clock clock = {}, QWidget* parent = nullptr);
  ~AddExpenseBottomSheet() override;

  /// Opens the sheet as a modal bottom sheet over `context`; `done(true)` after a saved expense.
  static void show(QWidget* context, AddHandler add, std::function<void(bool added)> done = {},
                   Clock clock = {});

  [[nodiscard]] const AddExpenseForm& form() const { return form_; }
  [[nodiscard]] QString errorText() const;
  [[nodiscard]] bool isSubmitting() const { return submitting_; }
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QLineEdit* descriptionField() const { return description_; }
  [[nodiscard]] QComboBox* currencyBox() const { return currency_; }
  [[nodiscard]] QPushButton* submitButton() const { return submit_; }

  void chooseCategory(ExpenseCategory category);
  void setRecurrence(ExpenseRecurrence recurrence);
  void setDate(const QDateTime& date);
  /// The recurrence information line shown now (empty for once).
  [[nodiscard]] QString recurrenceInfo() const;
  /// Presses "Add Expense"; true when the expense was added.
  bool submit();

  /// The currencies offered, in order.
  [[nodiscard]] static QStringList currencies();

Q_SIGNALS:
  void added();

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Parts;
  void refresh();

  AddHandler add_;
  Clock clock_;
  AddExpenseForm form_;
  bool submitting_ = false;
  QString error_;
  QLineEdit* amount_ = nullptr;
  QLineEdit* description_ = nullptr;
  QComboBox* currency_ = nullptr;
  QPushButton* submit_ = nullptr;
  Parts* parts_ = nullptr;
};

}  // namespace quorvi
