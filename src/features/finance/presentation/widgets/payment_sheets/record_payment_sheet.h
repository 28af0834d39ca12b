#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class ObligationCheckboxTile;
class PaymentMethodPicker;
class PaymentRateRequestBox;
class RecordPaymentCubit;

/// The record payment sheet: ticks the student's payable dues, takes an
/// amount and a method, and records one payment spread over the ticked dues
/// in list order; what they do not take stays as the student's credit.
class RecordPaymentSheet final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QString studentId;
    QString studentName;
    /// Shown and sent while no due is ticked.
    QString currency = QStringLiteral("EGP");
    /// Display order and the order money is spread in.
    std::vector<BillingObligation> obligations;
    std::vector<ObligationBalance> balances;
    QStringList preselectedObligationIds;
    QHash<QString, QString> groupNames;
  };

  /// `operationId` is the opening's idempotency key, sent on every submit.
  RecordPaymentSheet(Inputs inputs, RecordPaymentCubit& cubit, QString operationId, QWidget* parent = nullptr);
  ~RecordPaymentSheet() override;

  /// Shows the sheet over `context`'s window; the sheet owns `cubit` and
  /// closes it with itself. True after a recorded payment, false when
  /// dismissed.
  static QFuture<bool> open(QWidget* context, Inputs inputs, std::unique_ptr<RecordPaymentCubit> cubit,
                            const QString& operationId);

  /// The amounts the ticked dues take of `amount`, in list order.
  [[nodiscard]] static std::vector<AllocationRequest> spread(qint64 amount,
                                                             const std::vector<BillingObligation>& obligations,
                                                             const QHash<QString, ObligationBalance>& balances,
                                                             const QStringList& selected);
  /// The first selection when the sheet opens, kept to one currency.
  [[nodiscard]] static QStringList initialSelection(const Inputs& inputs);

  [[nodiscard]] const QStringList& selectedIds() const { return selected_; }
  [[nodiscard]] QString paymentCurrency() const;
  [[nodiscard]] qint64 selectedRemaining() const;
  [[nodiscard]] const QString& operationId() const { return operationId_; }
  /// The request the next Confirm sends (paid-at is the press time).
  [[nodiscard]] RecordPaymentRequest buildRequest(qint64 amount) const;

  void toggle(const QString& obligationId, bool ticked);
  void fillRemaining();
  void submit();

  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  [[nodiscard]] AppButton* fillRemainingButton() const { return fillRemaining_; }
  /// Why the last Confirm recorded nothing, empty when it went through. A
  /// refused character is said under the field by the field itself, once.
  [[nodiscard]] QString submitProblem() const { return submitProblem_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void refresh();
  [[nodiscard]] std::vector<BillingObligation> payable() const;

  Inputs inputs_;
  QHash<QString, ObligationBalance> balances_;
  RecordPaymentCubit& cubit_;
  QString operationId_;
  QStringList selected_;
  QString method_ = QStringLiteral("cash");
  bool submitting_ = false;
  bool notesShown_ = false;

  QLabel* title_ = nullptr;
  QLabel* studentName_ = nullptr;
  QLabel* remaining_ = nullptr;
  QLabel* paymentFor_ = nullptr;
  std::vector<ObligationCheckboxTile*> tiles_;
  QLabel* amountLabel_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* problem_ = nullptr;
  QString submitProblem_;
  AppButton* fillRemaining_ = nullptr;
  PaymentMethodPicker* methods_ = nullptr;
  AppButton* addNote_ = nullptr;
  QLineEdit* notes_ = nullptr;
  PaymentRateRequestBox* rateBox_ = nullptr;
  AppButton* confirm_ = nullptr;
};

}  // namespace quorvi
