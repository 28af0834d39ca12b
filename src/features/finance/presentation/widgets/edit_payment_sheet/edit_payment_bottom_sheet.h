#pragma once

// Offered for reuse by other features.

#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorvi {

class StudentPaymentsCubit;

/// What the edit sheet holds: filled from the payment when it opens.
struct EditPaymentForm {
  QString amountText;
  QString notesText;
  QString method = QStringLiteral("cash");
  QDateTime paidAt;
  int targetMonth = 1;
  int targetYear = 2000;
  PaymentCategory category = PaymentCategory::other;

  /// The starting values for `payment` (`now` fills a missing target month and year).
  [[nodiscard]] static EditPaymentForm from(const Payment& payment, const QDateTime& now);

  /// Not saving, an amount typed, and notes given for the purpose `other`.
  [[nodiscard]] bool canSubmit(bool saving) const;

  /// The saved copy of `original`, or nothing when the amount is not a whole
  /// number above 0. The stored target period stays unless the purpose or the
  /// period was changed; a locked payment keeps its amount, currency, purpose
  /// and period exactly.
  [[nodiscard]] std::optional<Payment> apply(const Payment& original, const EditPaymentForm& initial,
                                             bool locked) const;

  friend bool operator==(const EditPaymentForm&, const EditPaymentForm&) = default;
};

/// The sheet that edits one recorded payment. With financial activity
/// (locked) only the date, method and notes can change.
class EditPaymentBottomSheet final : public QWidget {
  Q_OBJECT
public:
  /// Writes the edited payment: nothing on success, else why not (a refusal
  /// of the ledger is said as its reason).
  using SaveHandler = std::function<Result<Unit>(const Payment&)>;
  using Clock = std::function<QDateTime()>;

  EditPaymentBottomSheet(Payment payment, bool locked, SaveHandler save, Clock clock = {},
                         QWidget* parent = nullptr);
  ~EditPaymentBottomSheet() override;

  /// Opens the sheet as a modal bottom sheet over `context`, saving through
  /// `cubit.updatePayment`; `done(true)` after a save, `done(false)` when closed without.
  static void show(QWidget* context, const Payment& payment, bool locked, StudentPaymentsCubit& cubit,
                   std::function<void(bool saved)> done = {});
  /// The same over any save handler.
  static void show(QWidget* context, const Payment& payment, bool locked, SaveHandler save,
                   std::function<void(bool saved)> done = {}, Clock clock = {});

  [[nodiscard]] const EditPaymentForm& form() const { return form_; }
  [[nodiscard]] bool isLocked() const { return locked_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QPlainTextEdit* notesField() const { return notes_; }
  [[nodiscard]] QPushButton* submitButton() const { return submit_; }

  void setCategory(PaymentCategory category);
  void setMethod(const QString& method);
  void setPaidAt(const QDateTime& paidAt);
  void setTargetPeriod(int month, int year);
  /// Presses the submit button; true when the payment was saved.
  bool submit();

  /// The lock note in the current language.
  [[nodiscard]] static QString lockNote(bool english);

Q_SIGNALS:
  void saved();

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Parts;
  void refresh();

  Payment payment_;
  bool locked_ = false;
  SaveHandler save_;
  EditPaymentForm initial_;
  EditPaymentForm form_;
  bool saving_ = false;
  QLineEdit* amount_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QPushButton* submit_ = nullptr;
  Parts* parts_ = nullptr;
};

}  // namespace quorvi
