// The student reports' entries of the account scope.

#include "features/reports/student_reports_wiring.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/database_read_worker.h"
#include "core/di/service_locator.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/data/services/student_pdf_generator.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_pdf_export.h"
#include "features/students/domain/students_repository.h"
#include "features/students/domain/usecases/get_all_students.h"

namespace quorvi {

void registerStudentReportStateHolders(ServiceLocator& l) {
  // The lookups sit inside the lambda, so they are repeated for each cubit that is built, and
  // nothing registered later than this call is missed.
  l.registerFactory<StudentDetailedReportCubit>([] {
    ServiceLocator& locator = sl();
    // The report's reads are page-sized for one student and run on this
    // thread, in order, each on the account's connection; the student list
    // grows with the account and is read on the worker.
    StudentDetailedReportCubit::Dependencies deps{
        .getAllStudents = std::shared_ptr<GetAllStudents>(locator.create<GetAllStudents>()),
        .sources = StudentReportSources::over(locator.get<GetAttendanceReport>(), locator.get<GetSessionsReport>(),
                                              locator.get<PaymentRepository>(), locator.get<ExamsDao>(),
                                              locator.get<ReportsDao>()),
    };
    // The worker and the read it runs are set as a pair. If either type is not registered, both
    // fields keep their defaults and the cubit is left with getAllStudents alone.
    if (locator.isRegistered<DatabaseReadWorker>() && locator.isRegistered<StudentsRepository>()) {
      deps.worker = locator.getShared<DatabaseReadWorker>();
      // The repository handle is fetched now and kept inside the callback, so running the read
      // later does not go through the locator.
      deps.studentsRead = [repository = locator.getShared<StudentsRepository>()] {
        return repository->allStudentsReadElsewhere();
      };
    }
    // Ownership of the cubit passes to whoever asked for it; deps is moved because it is not used
    // again.
    return std::make_unique<StudentDetailedReportCubit>(std::move(deps));
  });
  // The generator is made once per export object and held by the run callback through a
  // shared_ptr, so copies of the callback use the same generator and it lives as long as the last
  // of them.
  l.registerLazySingleton<StudentDetailedReportPdfExport>([] {
    auto generator = std::make_shared<StudentPdfGenerator>();
    return std::make_shared<StudentDetailedReportPdfExport>(StudentDetailedReportPdfExport{
        .run = [generator](const StudentDetailedReportLoaded& report, const QString& title,
                           const AppLocalizations& localizations) {
          // The loaded report is unpacked field by field, so the generator does not depend on the
          // cubit's state type. Designated initialisers have to follow the declaration order of
          // StudentPdfInput, so a new field must be added at its matching place.
          return generator->generateAndPrintPdf(
              StudentPdfInput{
                  .attendanceReport = report.attendanceReport,
                  .periodSessions = report.periodSessions,
                  .examResults = report.examResults,
                  .periodPayments = report.periodPayments,
                  .title = title,
                  .sessionsReport = report.sessionsReport,
                  .student = report.student,
              },
              localizations);
        }});
  });
}

}  // namespace quorvi
