#pragma once

// Offered for reuse by other features.

#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/widgets/credit_sheets/credit_sheets.h"
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace quorvi {

class PaymentsManagementCubit;
class RecordPaymentCubit;

/// The one way finance screens open the payment and credit sheets. Each
/// opening gets a new operation id (UUID v4) that its sheet sends on every
/// submit, so a retry from the same opening never writes twice. Each
/// completes with true only when the sheet saved something.
class PaymentSheetLaunchers final {
public:
  PaymentSheetLaunchers() = delete;

  /// A new id for one opening of a money sheet.
  [[nodiscard]] static QString newOperationId();
  /// A new RecordPaymentCubit from the account scope.
  [[nodiscard]] static std::unique_ptr<RecordPaymentCubit> newRecordPaymentCubit();

  /// The full payment sheet with the app-wide students and groups (their
  /// loads started) and a new student payments holder for the duplicate
  /// guard, loading the initial student when given.
  static QFuture<bool> showRecordPaymentLauncherSheet(QWidget* context, FullPaymentSheet::Inputs inputs = {});
  static QFuture<bool> showQuickRecordPaymentSheet(QWidget* context, std::vector<QuickPaymentDraft> drafts);
  static QFuture<bool> showRecordPaymentSheet(QWidget* context, RecordPaymentSheet::Inputs inputs);
  /// The credit sheets act through `cubit` (not closed by them).
  static QFuture<bool> showCorrectPaymentSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                               const QString& paymentId, qint64 amount, const QString& currency,
                                               qint64 unallocatedAmount);
  static QFuture<bool> showRefundCreditSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                             qint64 unallocatedAmount, const QString& paymentId);
  static QFuture<bool> showApplyCreditToObligationSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                                        qint64 unallocatedAmount, const QString& currency,
                                                        const QString& paymentId, const QString& studentId);
  static QFuture<std::optional<CreditSettlementAction>> showCreditSettlementSheet(QWidget* context);
};

}  // namespace quorvi
