/*
 * Passes changes between the tab controller and the quick filter, using the filter's integer value
 * as the tab index. Each direction compares both sides before it acts, which stops a change from
 * echoing back and forth.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_link.h"

#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"

namespace quorvi {

PaymentsQuickFilterTabLink::PaymentsQuickFilterTabLink(PaymentsDuesTabController* controller,
                                                       PaymentsManagementCubit& cubit, QObject* parent)
    : PaymentsQuickFilterTabLink(
          controller, [&cubit] { return cubit.state().quickFilter; },
          [&cubit](QuickPaymentFilter f) { cubit.changeQuickFilter(f); }, parent) {
  // The delegated constructor has already moved the tab and connected it by now.
  cubit.search();
  stateSub_ = cubit.listen([this](const PaymentsManagementState& s) {
    onStateChanged(last_, s.quickFilter);
    last_ = s.quickFilter;
  });
}

PaymentsQuickFilterTabLink::PaymentsQuickFilterTabLink(PaymentsDuesTabController* controller, CurrentFilter current,
                                                       ChangeFilter change, QObject* parent)
    : QObject(parent), controller_(controller), current_(std::move(current)), change_(std::move(change)) {
  last_ = current_();
  // The jump comes before the connect, so this first move is not reported back as a filter change.
  controller_->jumpTo(int(last_));
  connect(controller_, &PaymentsDuesTabController::changed, this, &PaymentsQuickFilterTabLink::onControllerChanged);
}

void PaymentsQuickFilterTabLink::onControllerChanged() {
  // Only a finished change counts: the notice sent while the tab slides is ignored.
  if (controller_->indexIsChanging()) return;
  const auto filter = QuickPaymentFilter(controller_->index());
  if (filter != current_()) change_(filter);
}

void PaymentsQuickFilterTabLink::onStateChanged(QuickPaymentFilter previous, QuickPaymentFilter next) {
  if (previous == next) return;
  // A filter change that began with a tab finds the index already equal and starts no second
  // animation.
  if (controller_->index() != int(next)) controller_->animateTo(int(next));
}

bool PaymentsQuickFilterTabLink::shouldReload(bool oldFetching, const QDateTime& oldMonth, bool newFetching,
                                              const QDateTime& newMonth) {
  // Fetching going from true to false reloads; going from false to true with the same month does
  // not.
  return (oldFetching && !newFetching) || oldMonth != newMonth;
}

}  // namespace quorvi
