/*
 * Wraps the finance reset and release review services in gateway structs of callables, so that a
 * caller holds functions instead of the services. Each callable captures the service's shared
 * pointer, which keeps the service alive as long as the gateway or a copy of one callable exists.
 * The last function also builds the review service from what the service locator has registered.
 */
#include "features/finance/finance_screen_gateways.h"

#include "core/database/app_database.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/finance/data/services/finance_release_review_service.h"
#include "features/finance/data/services/finance_reset_service.h"
#include "features/finance/domain/services/finance_release_review_gateway.h"
#include "features/finance/domain/services/finance_reset_gateway.h"
#include "core/access/workspace_session_service.h"

namespace quorvi {

namespace {

// Gives null for an unregistered type instead of calling get; otherwise the pointer is borrowed
// from the locator.
template <class T>
T* financeGatewayOptional(ServiceLocator& locator) {
  return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

}  // namespace

std::shared_ptr<FinanceResetGateway> financeResetGateway(std::shared_ptr<FinanceResetService> service) {
  auto gateway = std::make_shared<FinanceResetGateway>();
  gateway->preview = [service](const FinanceResetScope& scope, bool includeExpenses) {
    return service->preview(scope, includeExpenses);
  };
  gateway->execute = [service](const FinanceResetScope& scope, bool includeExpenses, FinanceResetMode mode,
                               const FinanceResetTargets& previewed, const std::optional<QString>& reason) {
    return service->execute(scope, includeExpenses, mode, previewed, reason);
  };
  return gateway;
}

std::shared_ptr<FinanceReleaseReviewGateway> financeReleaseReviewGateway(
    std::shared_ptr<FinanceReleaseReviewService> service) {
  auto gateway = std::make_shared<FinanceReleaseReviewGateway>();
  // The callback is moved on to the service's stream, and what listen returns goes back to the
  // caller.
  gateway->watchWaiting = [service](std::function<void(const std::vector<FinanceReleaseReviewItem>&)> onList) {
    return service->watchWaiting().listen(std::move(onList));
  };
  gateway->keep = [service](const QString& id) { return service->keep(id); };
  gateway->release = [service](const QString& id) { return service->release(id); };
  return gateway;
}

std::shared_ptr<FinanceReleaseReviewGateway> registeredFinanceReleaseReviewService() {
  ServiceLocator& locator = sl();
  try {
    // The database is the one dependency that must be there, so it is checked before the get
    // below; the other three may be null.
    if (!locator.isRegistered<AppDatabase>()) return nullptr;
    return financeReleaseReviewGateway(
        std::make_shared<FinanceReleaseReviewService>(FinanceReleaseReviewService::Dependencies{
            .database = &locator.get<AppDatabase>().connection(),
            .revisions = financeGatewayOptional<FinanceRevisionService>(locator),
            .cloudBackup = financeGatewayOptional<MaintenanceCloudBackup>(locator),
            .session = financeGatewayOptional<WorkspaceSessionService>(locator)}));
  } catch (const std::exception& e) {
    // An exception during lookup or construction ends in the same null as a missing database, so
    // callers have one case to handle.
    qWarning("Finance release reviews unavailable: %s", e.what());
    return nullptr;
  }
}

}  // namespace quorvi
