// The account scope's parent report entries.

#include "features/parent_reports/parent_reports_wiring.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/parent_reports/data/parent_report_configuration_repository_impl.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"

namespace quorvi {

// The DAOs belong to the database and are passed as plain addresses, so the database must outlive
// the repository. The factory's captured shared pointer keeps it alive while the registration
// exists.
void registerParentReportConfiguration(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<ParentReportConfigurationRepository>([db] {
    return std::make_shared<ParentReportConfigurationRepositoryImpl>(ParentReportConfigurationRepositoryImpl::Dependencies{
        .dao = &db->parentReportConfigurationDao(), .teachers = &db->teacherDao(), .clock = {}});
  });
}

// The resolver takes no dependencies, so this entry does not rely on any other being registered
// first.
void registerParentReportConfigResolver(ServiceLocator& l) {
  l.registerLazySingleton<ParentReportConfigResolver>([] { return std::make_shared<ParentReportConfigResolver>(); });
}

}  // namespace quorvi
