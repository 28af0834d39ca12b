// The account scope's attendance entries, at their places in the table.

#include "features/attendance/attendance_wiring.h"

#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_read_worker.h"
#include "core/di/service_locator.h"
#include "core/services/app_rating_service.h"
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_totals_excel_service.h"
#include "features/attendance/data/daily_follow_up_homework_writer.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/attendance/domain/session_homework_writer.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

// Fills the service locator with the attendance use cases, the homework writer, the totals
// exporter and the two attendance cubits. The builders look their dependencies up through sl()
// when they run, not while registering, so the repository and loader they name must be registered
// by the first request, not before these calls. Use cases and the exporter are lazy singletons,
// while the cubits come from factories that return a new unique_ptr. The log cubit gets either the
// shared repository or two readers that work on a connection handed to them.
void registerAttendanceUseCases(ServiceLocator& l) {
  l.registerLazySingleton<ScanBarcodeUseCase>(
      [] { return std::make_shared<ScanBarcodeUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<SearchStudentByNameUseCase>(
      [] { return std::make_shared<SearchStudentByNameUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<SearchStudentByPhoneUseCase>(
      [] { return std::make_shared<SearchStudentByPhoneUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<RecordAttendanceUseCase>(
      [] { return std::make_shared<RecordAttendanceUseCase>(sl().get<AttendanceRepository>()); });
  l.registerLazySingleton<ResolveAttendanceScanUseCase>(
      [] { return std::make_shared<ResolveAttendanceScanUseCase>(sl().get<AttendanceRepository>()); });
  // Registered under the interface, so RecordSessionHomeworkUseCase below never names the daily
  // follow-up class that does the writing.
  l.registerLazySingleton<SessionHomeworkWriter>([] {
    return std::make_shared<DailyFollowUpHomeworkWriter>(sl().getShared<DailyFollowUpDraftLoader>());
  });
  l.registerLazySingleton<RecordSessionHomeworkUseCase>(
      [] { return std::make_shared<RecordSessionHomeworkUseCase>(sl().get<SessionHomeworkWriter>()); });
}

namespace {
// A few screens of the full log's list.
constexpr int kAttendanceLogFirstViewRecords = 60;
}  // namespace

void registerAttendanceStateHolders(ServiceLocator& l) {
  // CertificatesHomeCubit, CertificateSettingsCubit: here, in the run's order.
  l.registerLazySingleton<AttendanceTotalsExporter>([] { return std::make_shared<AttendanceTotalsExcelExporter>(); });
  l.registerFactory<AttendanceLogCubit>([] {
    ServiceLocator& locator = sl();
    // Without a read worker the cubit gets the shared repository itself, and there is no separate
    // first-view reader.
    if (!locator.isRegistered<DatabaseReadWorker>())
      return std::make_unique<AttendanceLogCubit>(locator.getShared<AttendanceRepository>());
    // The whole log grows with the account: read over the worker's own
    // connection, by a repository made there for the one read.
    return std::make_unique<AttendanceLogCubit>(
        locator.getShared<DatabaseReadWorker>(), [](DatabaseConnection& db) -> Result<AttendanceLogLists> {
          // Only db is set, so loader and recorder stay null. This local repository can serve the
          // log reads, but getStudentScanSessions and recordAttendance would go through a null
          // pointer.
          AttendanceRepositoryImpl repository(AttendanceRepositoryImpl::Dependencies{.db = &db});
          auto all = repository.getAllAttendanceLog();
          // Either read failing fails the pair: the error goes on unchanged and no half-filled
          // lists are returned.
          if (!all) return std::unexpected(all.error());
          auto today = repository.getTodayAttendanceLog();
          if (!today) return std::unexpected(today.error());
          return AttendanceLogLists{std::move(*today), std::move(*all)};
        },
        // The first view: today's list and the newest records of the full
        // log, as much as the page shows before the whole log lands.
        [](DatabaseConnection& db) -> Result<AttendanceLogLists> {
          AttendanceRepositoryImpl repository(AttendanceRepositoryImpl::Dependencies{.db = &db});
          // The limit applies to this list only. With 500 records in the log and 80 marks today,
          // the first view holds 60 latest records and all 80 of today's.
          auto latest = repository.getLatestAttendanceLog(kAttendanceLogFirstViewRecords);
          if (!latest) return std::unexpected(latest.error());
          auto today = repository.getTodayAttendanceLog();
          if (!today) return std::unexpected(today.error());
          // Same type and field order as the full read, today first, but the second list holds
          // just the newest records here.
          return AttendanceLogLists{std::move(*today), std::move(*latest)};
        });
  });
}

void registerAttendanceScanCubit(ServiceLocator& l) {
  l.registerFactory<AttendanceScanCubit>([] {
    ServiceLocator& locator = sl();
    // The use cases are resolved once, when the cubit is built. The rating service is looked up
    // again on each recorded action instead.
    return std::make_unique<AttendanceScanCubit>(AttendanceScanCubit::Dependencies{
        .scanBarcode = locator.getShared<ScanBarcodeUseCase>(),
        .resolveScan = locator.getShared<ResolveAttendanceScanUseCase>(),
        .recordAttendance = locator.getShared<RecordAttendanceUseCase>(),
        .recordHomework = locator.getShared<RecordSessionHomeworkUseCase>(),
        .financeIndicator =
            [indicator = std::shared_ptr<GetCurrentStudentFinanceIndicator>(
                 locator.create<GetCurrentStudentFinanceIndicator>())](const QString& studentId) {
              // One indicator is created per cubit and owned by this closure. Holding it in a
              // shared_ptr keeps the closure copyable, and the copies share that indicator.
              return indicator->call(studentId);
            },
        .recordMeaningfulAction = [] { sl().get<AppRatingService>().recordMeaningfulAction(); }});
  });
  // TeacherNotesCubit: here.
}

}  // namespace quorvi
