/*
 * Loads the student list and gathers one student's report from five reads. The list is read
 * through a database channel when a worker and a read are given, and otherwise directly on the
 * calling thread. A report runs as one job that fills a shared Outcome, and a callback on the app
 * thread turns it into a loaded or an error state. A weak copy of alive_ keeps late callbacks off
 * a destroyed object, and a request number drops reports overtaken by a newer request.
 */
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/database_read_worker.h"
#include "core/database/daos/reports_dao.h"
#include "core/di/async_support.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QPromise>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace quorvi {

namespace student_detailed_report_cubit_detail {

// Put before errors that were thrown and before the text for a report that was not built. Failures
// returned by the attendance and sessions reads are shown without it.
const QString kUnexpectedPrefix = QStringLiteral("حدث خطأ غير متوقع: ");

// Each posted job holds its own copy of the sources, and what it throws is stored in the future
// instead of reaching the event loop.
StudentDetailedReportCubit::Runner deferredRunner(StudentReportSources sources) {
  return [sources = std::move(sources)](StudentDetailedReportCubit::Job job) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    postToAppThread([promise, sources, job = std::move(job)] {
      try {
        job(sources);
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
    return done;
  };
}

// What the five reads gave; an error thrown by one of them ends the reads.
struct Outcome {
  // Empty only until readAll() assigns them. An Outcome is handed on only when readAll() returns,
  // so the callback dereferences both without a check.
  std::optional<Result<AttendanceReportData>> attendance;
  std::optional<Result<SessionsReportData>> sessions;
  std::vector<Payment> payments;
  std::vector<StudentExamResult> exams;
  std::vector<SessionData> lessons;
};

// A failed attendance or sessions Result is stored and the reads go on; a failed payments read
// throws, which discards the whole Outcome.
Outcome readAll(const StudentReportSources& sources, const QString& studentId, const ReportParams& period) {
  // The dates come from the period, but the student is the one passed in, whatever student the
  // period itself may carry.
  const ReportParams params(period.startDate(), period.endDate(), studentId);
  Outcome out;
  out.attendance = sources.attendanceReport(params);
  out.sessions = sources.sessionsReport(params);
  Result<std::vector<Payment>> payments = sources.paymentsByStudent(studentId);
  if (!payments) throw std::runtime_error(payments.error().message().toStdString());
  for (Payment& payment : *payments) {
    // The payments read takes no dates, so the period is applied here with both ends included: a
    // payment at exactly endDate() is kept, one a millisecond later is skipped.
    if (payment.paidAt < period.startDate() || payment.paidAt > period.endDate()) continue;
    out.payments.push_back(std::move(payment));
  }
  // Exam results are asked for by student alone and passed on without a date filter.
  out.exams = sources.examResults(studentId);
  out.lessons = sources.periodSessions(period.startDate(), period.endDate(), studentId);
  return out;
}

}  // namespace student_detailed_report_cubit_detail


StudentReportSources StudentReportSources::over(UseCase<AttendanceReportData, ReportParams>& attendance,
                                                UseCase<SessionsReportData, ReportParams>& sessions,
                                                PaymentRepository& payments, ExamsDao& exams, ReportsDao& reports) {
  using namespace student_detailed_report_cubit_detail;
  // The lambdas hold references to the services, so copying the sources into a job doesn't extend
  // the life of what they read from.
  return StudentReportSources{
      .attendanceReport = [&attendance](const ReportParams& p) { return attendance.call(p); },
      .sessionsReport = [&sessions](const ReportParams& p) { return sessions.call(p); },
      .paymentsByStudent = [&payments](const QString& id) { return payments.getPaymentsByStudent(id); },
      .examResults = [&exams](const QString& id) { return exams.getStudentScoresWithExams(id); },
      .periodSessions = [&reports](const QDateTime& start, const QDateTime& end,
                                   const QString& id) { return reports.getSessionsInPeriod(start, end, id, true); },
  };
}

StudentDetailedReportCubit::StudentDetailedReportCubit(Dependencies deps)
    : SafeEmitMixin<Cubit<StudentDetailedReportState>>(StudentDetailedReportInitial{}), deps_(std::move(deps)) {
  using namespace student_detailed_report_cubit_detail;
  if (!deps_.runner) deps_.runner = deferredRunner(deps_.sources);
  // Without both parts there is no channel, and loadStudents() reads on the calling thread.
  if (deps_.worker && deps_.studentsRead) studentsChannel_ = std::make_unique<DatabaseReadChannel>(deps_.worker);
}

StudentDetailedReportCubit::~StudentDetailedReportCubit() { alive_.reset(); }

QFuture<void> StudentDetailedReportCubit::loadStudents() {
  using namespace student_detailed_report_cubit_detail;
  // An empty function from studentsRead() also leads to the direct read below.
  auto read = studentsChannel_ ? deps_.studentsRead() : nullptr;
  if (!read) {
    // The direct read finishes before the method returns, so its state is out by the time the
    // caller gets the finished future. A thrown std::exception becomes a failure like a returned
    // one.
    showStudents([&]() -> Result<std::vector<Student>> {
      try {
        return deps_.getAllStudents->call(NoParams{});
      } catch (const std::exception& error) {
        return std::unexpected(DatabaseFailure(QString::fromUtf8(error.what())));
      }
    }());
    return readyFuture();
  }
  // Finishes when the list lands; a read dropped by a newer one or the
  // channel's end leaves it cancelled.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> landed = promise->future();
  std::weak_ptr<bool> alive = alive_;
  studentsChannel_->read<std::vector<Student>>(std::move(read),
                                               [this, alive, promise](Result<std::vector<Student>> students) {
                                                 // The list is dropped once the cubit is gone, but
                                                 // the promise is finished either way to release
                                                 // whoever waits.
                                                 if (!alive.expired()) showStudents(std::move(students));
                                                 promise->finish();
                                               });
  return landed;
}

// On failure the previous list stays in studentList_.
void StudentDetailedReportCubit::showStudents(Result<std::vector<Student>> students) {
  if (!students) {
    emit(StudentDetailedReportError{students.error().message()});
    return;
  }
  // Stored before the state goes out, so a listener that reads studentList() on that state sees
  // the new list.
  studentList_ = std::move(*students);
  emit(StudentDetailedReportInitial{});
}

QFuture<void> StudentDetailedReportCubit::generateReportForStudent(const Student& student, const ReportParams& period) {
  using namespace student_detailed_report_cubit_detail;
  // If request 2 starts while request 1 runs, the callback of 1 finds 1 != 2 and emits neither its
  // report nor its error.
  const int request = ++lastRequest_;
  emit(StudentDetailedReportLoading{});
  auto out = std::make_shared<std::optional<Outcome>>();
  std::weak_ptr<bool> alive = alive_;
  QFuture<void> ran;
  try {
    // The sources outlive the cubit only while its screen is open: a job
    // that runs after the cubit is gone (the application ending) reads nothing.
    ran = deps_.runner([out, alive, id = student.id, period](const StudentReportSources& sources) {
      if (alive.expired()) return;
      out->emplace(readAll(sources, id, period));
    });
  } catch (...) {
    // A runner that throws at once is reported through the same callback as a job that failed.
    ran = failedFuture(std::current_exception());
  }
  return thenOnAppThread(ran, [this, alive, request, out, student](const QFuture<void>& finished) {
    // alive is tested first because lastRequest_ is a member of an object that may be gone.
    if (alive.expired() || request != lastRequest_) return;
    if (const std::exception_ptr error = futureError(finished)) {
      emit(StudentDetailedReportError{kUnexpectedPrefix + errorText(error)});
      return;
    }
    // Reached when the runner's future finished without an error although the job left no Outcome.
    if (!out->has_value()) {
      emit(StudentDetailedReportError{kUnexpectedPrefix + QStringLiteral("the report was not built")});
      return;
    }
    Outcome& outcome = **out;
    // The first dereference opens the optional, and the test is then on the Result inside. If both
    // reads failed, the attendance message is the one shown.
    if (!*outcome.attendance) {
      emit(StudentDetailedReportError{outcome.attendance->error().message()});
      return;
    }
    if (!*outcome.sessions) {
      emit(StudentDetailedReportError{outcome.sessions->error().message()});
      return;
    }
    // Both Results hold values by now, so the double dereference is valid, and the data is moved
    // out of the shared Outcome instead of copied.
    emit(StudentDetailedReportLoaded{
        .student = student,
        .attendanceReport = std::move(**outcome.attendance),
        .sessionsReport = std::move(**outcome.sessions),
        .periodPayments = std::move(outcome.payments),
        .examResults = std::move(outcome.exams),
        .periodSessions = std::move(outcome.lessons),
    });
  });
}

}  // namespace quorvi
