/*
 * Loads a month's payments and workspace, then the chosen group's summary, into a single state.
 * Calls made along the way may lead to another load, so month loads and group reads each take a
 * number from their own counter and stop once it is outdated. Deletions and restorations only go
 * to the repositories and emit nothing themselves; the screen catches up through the revision
 * listener, which queues a reload of the loaded month.
 */
#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QStringList>

#include <chrono>

namespace quorvi {

PaymentsManagementCubit::PaymentsManagementCubit(Dependencies deps)
    : SafeEmitMixin(PaymentsManagementState{}), deps_(std::move(deps)) {
  // The listener below calls the scheduler unchecked, so an empty one is replaced first.
  if (!deps_.delays) deps_.delays = qtDelayScheduler();
  if (deps_.revisions) {
    changes_ = deps_.revisions->listen([this](const FinanceChange&) {
      // Before the first successful load there is no month to read again.
      if (isClosed() || !state().loadedMonth) return;
      // Queued: never inside the write that announced the change. The month
      // is read when the reload runs, so it is the one on screen then.
      queuedReload_ = deps_.delays(std::chrono::milliseconds(0), [this] {
        if (!isClosed() && state().loadedMonth) loadMonth(*state().loadedMonth);
      });
    });
  }
}

PaymentsManagementCubit::~PaymentsManagementCubit() = default;

void PaymentsManagementCubit::loadMonth(const QDateTime& month) {
  if (isClosed()) return;
  // If this load takes 4 and another starts during one of the calls below, the counter becomes 5
  // and this one stops at its next check.
  const int token = ++loadToken_;
  deps_.dues.ensureQuietly(month, "PaymentsManagement");
  if (isClosed() || token != loadToken_) return;

  const int m = month.date().month();
  const int y = month.date().year();
  auto payments = deps_.finance->getPaymentsForWorkspaceMonth(m, y);
  auto workspace = deps_.reads->getWorkspace(m, y);
  // A load overtaken by a newer one while it read must not replace it.
  if (isClosed() || token != loadToken_) return;
  // Both reads must succeed for either to be published, so the payments and the workspace on
  // screen come from the same load; otherwise the earlier pair stays.
  if (payments && workspace) {
    auto reversed = reversedByPaymentOf(*payments);
    if (isClosed() || token != loadToken_) return;
    emit(state().copyWith({.workspace = std::move(*workspace),
                           .payments = std::move(*payments),
                           .reversedByPayment = std::move(reversed),
                           .loadedMonth = QDate(y, m, 1).startOfDay()}));
  }
  loadSelectedGroupSummary(month);
}

// A failed read or an exception gives an empty map, so the payments are still published when their
// reversed amounts cannot be read.
QHash<QString, qint64> PaymentsManagementCubit::reversedByPaymentOf(const std::vector<Payment>& payments) {
  if (payments.empty()) return {};
  QStringList ids;
  ids.reserve(qsizetype(payments.size()));
  for (const auto& p : payments) ids.push_back(p.id);
  try {
    auto reversed = deps_.reads->getReversedAmountsForPayments(ids);
    if (reversed) return std::move(*reversed);
  } catch (...) {
  }
  return {};
}

void PaymentsManagementCubit::loadSelectedGroupSummary(const QDateTime& month) {
  if (isClosed()) return;
  // Without a group there is nothing to read; an emit is spent only when a loading flag has to be
  // dropped.
  if (!state().groupFilter) {
    if (state().isGroupSummaryLoading) emit(state().copyWith({.isGroupSummaryLoading = false}));
    return;
  }
  const QString groupId = *state().groupFilter;
  const int token = ++groupToken_;
  auto snapshots = deps_.reads->getGroupFinance(groupId, month.date().month(), month.date().year());
  // The group filter changed (or was chosen again) meanwhile: drop it.
  if (isClosed() || token != groupToken_ || state().groupFilter != groupId) return;
  // A failed read gives an empty list and still ends the loading flag, so the summary does not
  // stay in its loading state.
  emit(state().copyWith({.selectedGroupSnapshots = snapshots ? std::move(*snapshots)
                                                             : std::vector<GroupFinanceSnapshot>(),
                         .isGroupSummaryLoading = false}));
}

void PaymentsManagementCubit::showOverdue() {
  emit(state().copyWith(
      {.statusFilter = PaymentStatusFilter::overdue, .workspaceMode = PaymentsWorkspaceMode::overdue}));
}

void PaymentsManagementCubit::changeGroupTypeFilter(const QString& type) {
  emit(state().copyWith({.groupTypeFilter = type}));
}

void PaymentsManagementCubit::changeGroupFilter(const std::optional<QString>& groupId) {
  if (isClosed()) return;
  // Outdates a group read still under way, even when the same group is chosen again, which
  // comparing ids alone would not notice.
  ++groupToken_;
  if (!groupId) {
    // Clearing has its own flags because a field left out of copyWith keeps its present value.
    emit(state().copyWith({.isGroupSummaryLoading = false, .clearGroupFilter = true, .clearGroupSnapshots = true}));
    return;
  }
  emit(state().copyWith({.groupFilter = groupId, .isGroupSummaryLoading = true, .clearGroupSnapshots = true}));
  // With no month loaded yet the flag goes straight off again; the first loadMonth ends by reading
  // the summary for this group.
  if (!state().loadedMonth) {
    emit(state().copyWith({.isGroupSummaryLoading = false}));
    return;
  }
  loadSelectedGroupSummary(*state().loadedMonth);
}

// A missing repository and a refused deletion both answer false; restorePayment keeps the failure
// instead.
bool PaymentsManagementCubit::deletePayment(const QString& id) {
  return deps_.payments && deps_.payments->deletePayment(id).has_value();
}

Result<Unit> PaymentsManagementCubit::restorePayment(const QString& id) {
  if (!deps_.payments) return failed<Unit>(DatabaseFailure(QStringLiteral("The payment repository is not available.")));
  return deps_.payments->restorePayment(id);
}

bool PaymentsManagementCubit::deleteExpense(const QString& id) {
  return deps_.finance && deps_.finance->deleteExpense(id).has_value();
}

Result<Unit> PaymentsManagementCubit::restoreExpense(const QString& id) {
  if (!deps_.finance) return failed<Unit>(DatabaseFailure(QStringLiteral("The finance repository is not available.")));
  return deps_.finance->restoreExpense(id);
}

void PaymentsManagementCubit::search() {
  // The search text of the student list is the screen's own; nothing here
  // depends on it.
}

void PaymentsManagementCubit::changeQuickFilter(QuickPaymentFilter filter) {
  emit(state().copyWith({.quickFilter = filter}));
}

// Both subscriptions are cancelled before the base closes, because their callbacks capture this
// object.
void PaymentsManagementCubit::close() {
  queuedReload_.cancel();
  changes_.cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
