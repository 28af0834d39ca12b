#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/usecases/usecase.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_state.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class ExamsDao;
class ReportsDao;
class PaymentRepository;

/// The reads of one student's report, in the order they run.
struct StudentReportSources {
  std::function<Result<AttendanceReportData>(const ReportParams&)> attendanceReport;
  std::function<Result<SessionsReportData>(const ReportParams&)> sessionsReport;
  std::function<Result<std::vector<Payment>>(const QString& studentId)> paymentsByStudent;
  std::function<std::vector<StudentExamResult>(const QString& studentId)> examResults;
  std::function<std::vector<SessionData>(const QDateTime& start, const QDateTime& end, const QString& studentId)>
      periodSessions;

  /// The reads over the app's services, which must outlive the sources.
  [[nodiscard]] static StudentReportSources over(UseCase<AttendanceReportData, ReportParams>& attendance,
                                                 UseCase<SessionsReportData, ReportParams>& sessions,
                                                 PaymentRepository& payments, ExamsDao& exams, ReportsDao& reports);
};

/// Loads the student list and builds one student's report of a period for
/// the detailed and the general student report. Each page makes its own and
/// closes it with the page; closed, it publishes nothing.
///
/// Requests are numbered: a report that finishes after a newer one was
/// asked for is dropped, so an older answer never replaces a newer one.
class StudentDetailedReportCubit final : public SafeEmitMixin<Cubit<StudentDetailedReportState>> {
public:
  using Job = std::function<void(const StudentReportSources&)>;
  /// Runs `job`; the future finishes once it has run.
  using Runner = std::function<QFuture<void>(Job job)>;

  struct Dependencies {
    std::shared_ptr<UseCase<std::vector<Student>, NoParams>> getAllStudents;
    StudentReportSources sources;
    /// None: each report is built with `sources` on a later turn of this
    /// thread's event loop.
    Runner runner;
    /// The student list grows with the account: given both, it is read on
    /// the worker, over the read made here for each load.
    std::shared_ptr<DatabaseReadWorker> worker;
    std::function<std::function<Result<std::vector<Student>>(DatabaseConnection&)>()> studentsRead;
  };

  explicit StudentDetailedReportCubit(Dependencies deps);
  ~StudentDetailedReportCubit() override;

  [[nodiscard]] const std::vector<Student>& studentList() const { return studentList_; }

  /// Reads the students; finishes once the list is stored or the failure
  /// published.
  QFuture<void> loadStudents();
  /// Builds the report of `student` over `period`; finishes once the
  /// outcome is published (or dropped for a newer request).
  QFuture<void> generateReportForStudent(const Student& student, const ReportParams& period);

private:
  void showStudents(Result<std::vector<Student>> students);

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> studentsChannel_;
  std::vector<Student> studentList_;
  int lastRequest_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
