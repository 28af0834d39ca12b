/*
 * Builds a review service from whatever the service locator holds at the moment of the call, and
 * formats amounts for the reviews. The database is required, while the other three dependencies
 * are passed as null when they are not registered. Without a database, or when building throws,
 * the result is null, so callers have to test it.
 */
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_access.h"

#include "core/database/app_database.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/utils/currency_formatter.h"
#include "features/finance/data/services/finance_release_review_service.h"
#include "features/workspace/domain/workspace_session_service.h"

namespace quorvi {

namespace {

template <class T>
T* financeReleaseReviewOptional(ServiceLocator& locator) {
  // Registration is tested first, so an absent service becomes a null pointer; the pointer gives
  // the caller no ownership.
  return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

}  // namespace

std::shared_ptr<FinanceReleaseReviewService> registeredFinanceReleaseReviewService() {
  ServiceLocator& locator = sl();
  try {
    if (!locator.isRegistered<AppDatabase>()) return nullptr;
    // The dependencies go in as raw addresses, so the returned shared_ptr keeps the service alive
    // but not the objects behind it.
    return std::make_shared<FinanceReleaseReviewService>(FinanceReleaseReviewService::Dependencies{
        .database = &locator.get<AppDatabase>().connection(),
        .revisions = financeReleaseReviewOptional<FinanceRevisionService>(locator),
        .cloudBackup = financeReleaseReviewOptional<MaintenanceCloudBackup>(locator),
        .session = financeReleaseReviewOptional<WorkspaceSessionService>(locator)});
  } catch (const std::exception& e) {
    qWarning("Finance release reviews unavailable: %s", e.what());
    return nullptr;
  }
}

QString financeReleaseReviewMoney(qint64 amount, const QString& currency) {
  return CurrencyFormatter::groupThousands(amount) + u' ' + currency;
}

}  // namespace quorvi
