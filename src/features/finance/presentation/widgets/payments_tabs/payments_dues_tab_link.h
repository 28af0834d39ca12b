#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/presentation/bloc/payments_management_state.h"

#include <QDateTime>
#include <QObject>

#include <functional>

namespace quorvi {

class PaymentsDuesTabController;
class PaymentsManagementCubit;

/// Keeps the dues page's selected tab and the workspace's quick filter equal
/// both ways: a finished tab change sets the filter (nothing while its
/// animation runs), and a state whose filter changed moves the tab. Made by
/// the screen when it starts; it also clears a search left from an earlier
/// visit and shows the tab of the current filter at once.
class PaymentsQuickFilterTabLink final : public QObject {
  Q_OBJECT
public:
  using CurrentFilter = std::function<QuickPaymentFilter()>;
  using ChangeFilter = std::function<void(QuickPaymentFilter)>;

  PaymentsQuickFilterTabLink(PaymentsDuesTabController* controller, PaymentsManagementCubit& cubit,
                             QObject* parent = nullptr);
  PaymentsQuickFilterTabLink(PaymentsDuesTabController* controller, CurrentFilter current, ChangeFilter change,
                             QObject* parent = nullptr);

  /// The screen's listener: moves the tab when the quick filter changed.
  void onStateChanged(QuickPaymentFilter previous, QuickPaymentFilter next);

  /// Whether a new finance page state asks the screen to reload its month:
  /// a fetch has just finished, or another month is shown.
  [[nodiscard]] static bool shouldReload(bool oldFetching, const QDateTime& oldMonth, bool newFetching,
                                         const QDateTime& newMonth);

private:
  void onControllerChanged();

  PaymentsDuesTabController* controller_;
  CurrentFilter current_;
  ChangeFilter change_;
  Subscription stateSub_;
  QuickPaymentFilter last_ = QuickPaymentFilter::all;
};

}  // namespace quorvi
