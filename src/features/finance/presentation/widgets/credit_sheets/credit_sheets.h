#pragma once

#include "core/database/daos/ledger_credit_values.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/student_finance_snapshot.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class ObligationCheckboxTile;
class PaymentsManagementCubit;

/// The chooser's three ways to settle a payment's credit, in order.
enum class CreditSettlementAction { applyToObligation, refund, correction };

/// The credit writes a sheet makes; each carries the opening's operation
/// id, so a retry writes once. Bound to a PaymentsManagementCubit by
/// `creditSheetActionsOf`.
struct CreditSheetActions {
  std::function<Result<Unit>(const std::vector<ObligationAllocationRequest>&, const QString& paymentId,
                             const QString& operationId)>
      settle;
  std::function<Result<Unit>(qint64 amount, const QString& paymentId, const std::optional<QString>& reason,
                             const QString& operationId)>
      refund;
  std::function<Result<Unit>(qint64 amount, const QString& paymentId, const QString& reason,
                             const QString& operationId)>
      correct;
  std::function<std::optional<PaymentCorrectionImpact>(const QString& paymentId)> impact;
  /// The student's finance over all months (the apply sheet's dues).
  std::function<Result<StudentFinanceSnapshot>(const QString& studentId)> studentFinance;
  /// Asks the teacher; the refund and correction sheets wait for it.
  std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message, bool destructive)>
      confirm;
};

/// The actions of `cubit`; the student finance from the container.
[[nodiscard]] CreditSheetActions creditSheetActionsOf(PaymentsManagementCubit& cubit);

/// Why the ledger refused a credit write and what to do instead, in the
/// sheet's language ("Amount exceeds available credit" for that refusal);
/// a technical failure reads its friendly copy, anything else that the
/// change could not be saved.
[[nodiscard]] QString creditRefusalText(const Failure& failure, bool english);
[[nodiscard]] QString creditExceedsText(bool english);

/// Shows the chooser; none when dismissed.
QFuture<std::optional<CreditSettlementAction>> showCreditSettlementSheet(QWidget* context);

/// Each completes with true only after its write succeeded.
QFuture<bool> showApplyCreditToObligationSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                               const QString& currency, const QString& paymentId,
                                               const QString& studentId, const QString& operationId);
QFuture<bool> showRefundCreditSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                    const QString& paymentId, const QString& operationId);
QFuture<bool> showCorrectPaymentSheet(QWidget* context, CreditSheetActions actions, qint64 availableCredit,
                                      const QString& currency, qint64 paymentAmount, const QString& paymentId,
                                      const QString& operationId);

/// The chooser's rows.
class CreditSettlementActionSheet final : public QWidget {
  Q_OBJECT
public:
  explicit CreditSettlementActionSheet(QWidget* parent = nullptr);
  [[nodiscard]] QWidget* rowFor(CreditSettlementAction action) const;

Q_SIGNALS:
  void chosen(CreditSettlementAction action);

private:
  QWidget* rows_[3] = {};
};

/// What the three follow-up sheets share: the actions, the opening's ids,
/// the error line and the Confirm button, and the write after Confirm.
class CreditWriteSheet : public QWidget {
  Q_OBJECT
public:
  [[nodiscard]] QString errorText() const { return error_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }

Q_SIGNALS:
  /// The write succeeded; the sheet closes with true.
  void succeeded();

protected:
  CreditWriteSheet(CreditSheetActions actions, QString paymentId, QString operationId, QWidget* parent);
  /// Adds the error line and Confirm (which calls `submit`) to `column`.
  void addErrorAndConfirm(QVBoxLayout* column, std::function<void()> submit);
  void showError(const QString& text);
  /// Runs `write` with Confirm busy; on a refusal shows its reason and
  /// lets the teacher try again under the same operation id.
  void runWrite(const std::function<Result<Unit>()>& write);
  [[nodiscard]] bool english() const;

  CreditSheetActions actions_;
  QString paymentId_, operationId_, error_;
  bool submitting_ = false;
  QLabel* errorLabel_ = nullptr;
  AppButton* confirm_ = nullptr;
};

/// Applies a payment's free credit to open dues of its currency.
class ApplyCreditToObligationSheet final : public CreditWriteSheet {
  Q_OBJECT
public:
  ApplyCreditToObligationSheet(CreditSheetActions actions, qint64 availableCredit, QString currency,
                               QString paymentId, QString studentId, QString operationId, QWidget* parent = nullptr);
  ~ApplyCreditToObligationSheet() override;

  /// Loads the dues (once).
  void load();
  void setTicked(const QString& obligationId, bool ticked);
  void setAmountText(const QString& obligationId, const QString& text);
  void submit();

  [[nodiscard]] QStringList rowIds() const;
  [[nodiscard]] QString amountText(const QString& obligationId) const;
  [[nodiscard]] qint64 totalSelected() const;
  [[nodiscard]] qint64 remainingBalance() const { return available_ - totalSelected(); }
  [[nodiscard]] QString loadErrorText() const { return loadError_; }
  [[nodiscard]] QLineEdit* amountField(const QString& obligationId) const;

private:
  void rebuild();
  void refreshSummary();

  struct Row;
  qint64 available_ = 0;
  QString currency_, studentId_;
  std::vector<Row> rows_;
  bool loaded_ = false;
  QString loadError_;
  QVBoxLayout* list_ = nullptr;
  QLabel* remaining_ = nullptr;
};

/// Gives part or all of a payment's free credit back to the student.
class RefundCreditSheet final : public CreditWriteSheet {
  Q_OBJECT
public:
  RefundCreditSheet(CreditSheetActions actions, qint64 availableCredit, QString paymentId, QString operationId,
                    QWidget* parent = nullptr);
  void submit();
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QLineEdit* reasonField() const { return reason_; }

private:
  qint64 available_ = 0;
  QLineEdit* amount_ = nullptr;
  QLineEdit* reason_ = nullptr;
};

/// Takes back part or all of a mistaken payment: its free credit first,
/// then what it paid on dues, oldest allocation first.
class CorrectPaymentSheet final : public CreditWriteSheet {
  Q_OBJECT
public:
  struct AffectedShare {
    QString obligationId;
    QString description;
    qint64 amount = 0;
    friend bool operator==(const AffectedShare&, const AffectedShare&) = default;
  };

  CorrectPaymentSheet(CreditSheetActions actions, qint64 availableCredit, QString currency, qint64 paymentAmount,
                      QString paymentId, QString operationId, QWidget* parent = nullptr);
  /// Loads the impact (once).
  void load();
  void submit();

  /// The dues `entered` reaches beyond the free credit, in the impact's order.
  [[nodiscard]] static std::vector<AffectedShare> affectedShares(const PaymentCorrectionImpact& impact,
                                                                 qint64 entered);
  [[nodiscard]] qint64 correctableMaximum() const;
  [[nodiscard]] qint64 enteredAmount() const;
  /// The four summary values as shown ("700 EGP").
  [[nodiscard]] QStringList summaryValues() const;
  [[nodiscard]] QStringList affectedLines() const;
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QLineEdit* reasonField() const { return reason_; }

private:
  void refresh();
  qint64 available_ = 0;
  QString currency_;
  qint64 paymentAmount_ = 0;
  std::optional<PaymentCorrectionImpact> impact_;
  QLabel* summary_[4] = {};
  QLabel* affectedHeading_ = nullptr;
  QLabel* affected_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLineEdit* reason_ = nullptr;
};

}  // namespace quorvi
