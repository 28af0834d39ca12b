#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_state.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

class FinanceReadRepository;
class FinanceRepository;
class FinanceRevisionService;
class PaymentRepository;

/// The payments workspace of one month. A new holder per visit of the
/// finance route; after its first load it reloads the loaded month on
/// every finance change (queued on the event loop, never inside the
/// announcing write). Each load carries a token: the answer of a
/// superseded load is dropped.
class PaymentsManagementCubit final : public SafeEmitMixin<Cubit<PaymentsManagementState>> {
public:
  struct Dependencies {
    MonthlyDuesEnsurer dues;
    std::shared_ptr<PaymentRepository> payments;
    std::shared_ptr<FinanceReadRepository> reads;
    std::shared_ptr<FinanceRepository> finance;
    FinanceRevisionService* revisions = nullptr;
    /// Where change-feed reloads are queued.
    DelayScheduler delays = qtDelayScheduler();
  };

  explicit PaymentsManagementCubit(Dependencies deps);
  ~PaymentsManagementCubit() override;

  /// Loads the month's payments and snapshot, then the selected group's
  /// summary.
  void loadMonth(const QDateTime& month);
  /// workspaceMode and statusFilter overdue (the route's `mode=overdue`).
  void showOverdue();
  void changeGroupTypeFilter(const QString& type);
  /// None clears the group; an id reads its summary for the loaded month.
  void changeGroupFilter(const std::optional<QString>& groupId);
  [[nodiscard]] bool deletePayment(const QString& id);
  /// The store's failure when the undo of a deletion cannot be kept.
  [[nodiscard]] Result<Unit> restorePayment(const QString& id);
  [[nodiscard]] bool deleteExpense(const QString& id);
  [[nodiscard]] Result<Unit> restoreExpense(const QString& id);
  /// Clears the workspace's search text (kept by the screen itself).
  void search();
  void changeQuickFilter(QuickPaymentFilter filter);

  void close() override;

  // Credit operations.
  // Each runs with `isBusy` on, reloads nothing itself (the repository's
  // change notice does) and answers the repository's own result, so a
  // sheet can tell "exceeds the credit" from any other refusal. The
  // operation id is the sheet opening's: a retry writes once.
  [[nodiscard]] Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>& requests,
                                                       const QString& paymentId,
                                                       const std::optional<QString>& operationId = std::nullopt);
  [[nodiscard]] Result<Unit> refundCredit(qint64 amount, const QString& paymentId,
                                          const std::optional<QString>& reason,
                                          const std::optional<QString>& operationId = std::nullopt);
  [[nodiscard]] Result<Unit> correctPayment(qint64 amount, const QString& paymentId, const QString& reason,
                                            const std::optional<QString>& operationId = std::nullopt);
  /// None on any failure.
  [[nodiscard]] std::optional<PaymentCorrectionImpact> getCorrectionImpact(const QString& paymentId);
  /// Emits the state with `isBusy` set (the credit writes' bracket).
  void setCreditBusy(bool busy);

  // Filters and period.
  void changeStatusFilter(PaymentStatusFilter filter);
  /// "all", "group" or "individual"; "individual" also drops the group filter and its finance.
  void changeStudentTypeFilter(const QString& type);
  /// Absent clears the filter (storage forms).
  void changeCategoryFilter(const std::optional<QString>& value);
  void changeBillingModeFilter(const std::optional<QString>& value);
  void changeMethodFilter(const std::optional<QString>& value);
  void changeCurrencyFilter(const std::optional<QString>& value);
  /// An absent month clears month and year.
  void changePeriod(std::optional<int> month, std::optional<int> year);
  /// An absent start clears both dates.
  void changePaymentDateRange(const std::optional<QDate>& from, const std::optional<QDate>& to);
  /// Back to the first tab with no filter; the month's data stays.
  void clearFilters();

private:
  void loadSelectedGroupSummary(const QDateTime& month);
  [[nodiscard]] QHash<QString, qint64> reversedByPaymentOf(const std::vector<Payment>& payments);

  Dependencies deps_;
  Subscription changes_;
  Subscription queuedReload_;
  int loadToken_ = 0;
  int groupToken_ = 0;
};

}  // namespace quorvi
