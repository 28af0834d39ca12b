/*
 * Turns synchronous repair calls into the futures the maintenance interfaces ask for. The step
 * methods pass their service call as a lambda to one template, which runs it on the calling thread
 * and wraps the value or the exception. The two dues repairs also reduce their runner's report to
 * plain counts. The work is over by the time a caller holds the future, so there is nothing left
 * to wait for or cancel.
 */
#include "features/finance/data/services/finance_maintenance_steps.h"

#include "core/di/async_support.h"
#include "features/finance/data/services/finance_reset_repair_service.h"
#include "features/finance/data/services/monthly_dues_repairs.h"
#include "features/finance/data/services/session_cycle_group_recount_runner.h"
#include "features/finance/data/services/session_cycle_start_date_repair_service.h"
#include "features/finance/data/services/session_cycle_zero_price_repair_service.h"

namespace quorvi {

namespace {

/// Runs `body` now; its result, or its error, as a finished future.
template <class T, class Body>
QFuture<T> financeMaintenanceNow(Body&& body) {
  // The whole call sits inside the try, so an error from the service ends up in the future and a
  // caller sees it there, not as a throw from the step.
  try {
    // A void body has no value to hand to readyFuture, so the two cases must be separate at
    // compile time.
    if constexpr (std::is_void_v<T>) {
      body();
      return readyFuture();
    } else {
      return readyFuture<T>(body());
    }
  } catch (...) {
    if constexpr (std::is_void_v<T>)
      return failedFuture(std::current_exception());
    else
      return failedFuture<T>(std::current_exception());
  }
}

}  // namespace

QFuture<void> SessionCycleStartDateRepairStep::repair() {
  // Capturing `this` is enough because the lambda has finished before the method returns.
  return financeMaintenanceNow<void>([this] { service_->repair(); });
}

QFuture<void> SessionCycleZeroPriceRepairStep::repair() {
  return financeMaintenanceNow<void>([this] { service_->repair(); });
}

QFuture<void> SessionCycleGroupRecountStep::runOnce() {
  // The runner's result is dropped; the chain learns just whether the run threw.
  return financeMaintenanceNow<void>([this] { (void)runner_->runOnce(); });
}

QFuture<void> FinanceResetRepairStep::repairLegacyResets() {
  // The service answers how many markers it found, and that count is dropped here.
  return financeMaintenanceNow<void>([this] { service_->repairLegacyResets(); });
}

QFuture<std::optional<GroupTransferDuesRepairCounts>> GroupTransferDuesRepairStep::runOnce() {
  return financeMaintenanceNow<std::optional<GroupTransferDuesRepairCounts>>(
      [this]() -> std::optional<GroupTransferDuesRepairCounts> {
        // No report gives a successful future holding nullopt, which differs from a failed one.
        // With 12 scanned, 9 preserved, 2 cancelled, 1 flagged and none ambiguous, the counts are
        // {12, 9, 2, 1, 0}.
        const auto report = runner_->runOnce();
        if (!report) return std::nullopt;
        return GroupTransferDuesRepairCounts{
            report->scanned, report->preserved, static_cast<int>(report->cancelled.size()),
            static_cast<int>(report->flagged.size()), static_cast<int>(report->ambiguous.size())};
      });
}

QFuture<std::optional<PrivateEnrollmentDuesLeakRepairCounts>> PrivateEnrollmentDuesLeakRepairStep::runOnce() {
  return financeMaintenanceNow<std::optional<PrivateEnrollmentDuesLeakRepairCounts>>(
      [this]() -> std::optional<PrivateEnrollmentDuesLeakRepairCounts> {
        const auto report = runner_->runOnce();
        if (!report) return std::nullopt;
        // The casts are needed: brace initialisation refuses to narrow a container size to int.
        return PrivateEnrollmentDuesLeakRepairCounts{report->scanned, static_cast<int>(report->cancelled.size()),
                                                     static_cast<int>(report->flagged.size())};
      });
}

}  // namespace quorvi
