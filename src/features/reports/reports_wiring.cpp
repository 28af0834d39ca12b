// The account scope's report entries, at their places in the table.

#include "features/reports/reports_wiring.h"

#include "core/database/daos/reports_dao.h"
#include "core/di/service_locator.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/domain/report_use_cases.h"

namespace quorvi {

void registerReportsLocalData(ServiceLocator& l) {
  // The lambda builds the Impl class but registers it under the interface, so lookups must ask for
  // ReportsLocalDataSource. ReportsDao is fetched when the lambda runs, not during this call, so
  // it only has to be registered by then.
  l.registerLazySingleton<ReportsLocalDataSource>(
      [] { return std::make_shared<ReportsLocalDataSourceImpl>(sl().get<ReportsDao>()); });
}

void registerReportsUseCases(ServiceLocator& l) {
  // The lambdas here capture nothing: they find ReportsRepository through sl() and not through l,
  // at the time each one runs. Registering a use case therefore succeeds before the repository
  // exists, and a wrong order shows up only when it is first built.
  l.registerLazySingleton<GetSessionsReport>(
      [] { return std::make_shared<GetSessionsReport>(sl().get<ReportsRepository>()); });
  l.registerLazySingleton<GetStudentsReport>(
      [] { return std::make_shared<GetStudentsReport>(sl().get<ReportsRepository>()); });
  l.registerLazySingleton<GetAttendanceReport>(
      [] { return std::make_shared<GetAttendanceReport>(sl().get<ReportsRepository>()); });
  l.registerLazySingleton<GetExamsReport>(
      [] { return std::make_shared<GetExamsReport>(sl().get<ReportsRepository>()); });
  // GetGeneralDashboardReport: here, when built.
  l.registerLazySingleton<GetFinancialDashboardReport>(
      [] { return std::make_shared<GetFinancialDashboardReport>(sl().get<ReportsRepository>()); });
  l.registerLazySingleton<GetPerformanceDashboard>(
      [] { return std::make_shared<GetPerformanceDashboard>(sl().get<ReportsRepository>()); });
  // ExportReportToPdf, ExportReportToExcel: here, when built.
}

}  // namespace quorvi
