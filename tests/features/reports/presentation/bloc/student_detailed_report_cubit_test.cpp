/*
 * Drives StudentDetailedReportCubit with sources that answer from the fixture's fields and log
 * their reads in calls. A test sets the fields, builds a cubit, and waits for the future of
 * generateReportForStudent before it looks at the state. Single tests swap in a read worker or a
 * runner of their own to decide where or when the reads happen. The later tests cover what must
 * not happen: publishing after close, reading after the cubit is gone, and an older request
 * overwriting a newer one.
 */
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"

#include "backend_peer_wait.h"

#include <gtest/gtest.h>

#include <QPromise>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Local time, with the hour, minute and second at 0 by default, so march(1) is the first instant
// of the period.
QDateTime march(int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(2026, 3, d), QTime(h, mi, s)); }

class FakeStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  // Looked up on each call, so a test can change the answer between two loads of the same cubit.
  Result<std::vector<Student>> answer = std::vector<Student>{};
  Result<std::vector<Student>> call(const NoParams&) override { return answer; }
};

// Belongs to the fixture's student s1; the tests tell payments apart by id and time alone.
Payment reportPayment(QString id, QDateTime paidAt) {
  Payment p;
  p.id = std::move(id);
  p.studentId = u"s1"_s;
  p.amount = 100;
  p.paidAt = std::move(paidAt);
  return p;
}

StudentExamResult reportExam(QString name, QDateTime date) {
  StudentExamResult r;
  r.exam.name = std::move(name);
  r.exam.date = std::move(date);
  r.exam.maxScore = 10;
  r.score.score = 8;
  return r;
}

// The sources capture this fixture and read its fields when they are called, not when they are
// built. A report may therefore not outlive the test, which is why the tests wait for the futures
// they start.
class StudentDetailedReportCubitTest : public ::testing::Test {
protected:
  // The end is inclusive to the second: a payment at 23:59:59 on the 31st belongs to the period,
  // one a second later does not.
  const ReportParams period{march(1), march(31, 23, 59, 59)};
  Student student{.id = u"s1"_s, .name = u"Mona"_s};
  // Read after the report's future is done, when no source is still appending to it.
  std::vector<QString> calls;
  Result<AttendanceReportData> attendance = AttendanceReportData{.attendanceRate = 80};
  Result<SessionsReportData> sessions = SessionsReportData{.totalSessions = 5};
  Result<std::vector<Payment>> payments = std::vector<Payment>{};
  std::vector<StudentExamResult> exams;
  // The exam source returns a plain vector with no room for a failure, so an exception is its way
  // to report one.
  bool examsThrow = false;
  std::shared_ptr<FakeStudents> students = std::make_shared<FakeStudents>();

  // Each call builds new functions over the same fields, so a set made by a test behaves like the
  // one inside the cubit.
  StudentReportSources sources() {
    return StudentReportSources{
        .attendanceReport =
            [this](const ReportParams& p) {
              // A missing student is logged as "-" and a group adds "+g", so an expected
              // "attendance:s1" also shows that no group was passed.
              calls.push_back(u"attendance:"_s + p.studentId().value_or(u"-"_s) + (p.groupId() ? u"+g"_s : u""_s));
              return attendance;
            },
        .sessionsReport =
            [this](const ReportParams& p) {
              calls.push_back(u"sessions:"_s + p.studentId().value_or(u"-"_s));
              return sessions;
            },
        .paymentsByStudent =
            [this](const QString& id) {
              calls.push_back(u"payments:"_s + id);
              return payments;
            },
        .examResults =
            [this](const QString& id) {
              calls.push_back(u"exams:"_s + id);
              if (examsThrow) throw std::runtime_error("disk I/O error");
              return exams;
            },
        .periodSessions =
            [this](const QDateTime& start, const QDateTime& end, const QString& id) {
              calls.push_back(u"lessons:"_s + id);
              // The lessons must be asked for with exactly the period of the request.
              EXPECT_EQ(start, period.startDate());
              EXPECT_EQ(end, period.endDate());
              return std::vector<SessionData>{};
            },
    };
  }

  // With the default, empty runner the cubit runs its jobs in its own way.
  std::unique_ptr<StudentDetailedReportCubit> make(StudentDetailedReportCubit::Runner runner = {}) {
    return std::make_unique<StudentDetailedReportCubit>(
        StudentDetailedReportCubit::Dependencies{.getAllStudents = students, .sources = sources(), .runner = runner});
  }

  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used here. The
  // state is returned as a copy, so it stays valid whatever the cubit does next.
  StudentDetailedReportState generate(StudentDetailedReportCubit& cubit) {
    EXPECT_TRUE(waitForFuture(cubit.generateReportForStudent(student, period), std::chrono::seconds(5)));
    return cubit.state();
  }
};

TEST_F(StudentDetailedReportCubitTest, ReadsInOrderKeepsPaymentsOfThePeriodAndEveryExam) {
  // The source gives the student's payments of all time, and the cubit must cut them to the
  // period. "after" is 1 April 00:00:00 and "before" 28 February 23:59:59, both one second
  // outside; the rest keep the order of the source.
  payments = std::vector<Payment>{reportPayment(u"after"_s, march(31, 23, 59, 59).addSecs(1)), reportPayment(u"end"_s, march(31, 23, 59, 59)),
                                  reportPayment(u"mid"_s, march(15, 12)), reportPayment(u"start"_s, march(1)),
                                  reportPayment(u"before"_s, march(1).addSecs(-1))};
  exams = {reportExam(u"old"_s, QDateTime(QDate(2025, 1, 5), QTime(10, 0))), reportExam(u"in"_s, march(10))};
  auto cubit = make();
  const auto state = generate(*cubit);

  EXPECT_EQ(calls, (std::vector<QString>{u"attendance:s1"_s, u"sessions:s1"_s, u"payments:s1"_s, u"exams:s1"_s,
                                         u"lessons:s1"_s}));
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&state);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->student, student);
  EXPECT_EQ(loaded->attendanceReport.attendanceRate, 80);
  EXPECT_EQ(loaded->sessionsReport.totalSessions, 5);
  std::vector<QString> ids;
  for (const Payment& p : loaded->periodPayments) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<QString>{u"end"_s, u"mid"_s, u"start"_s}));
  // Exams are not cut to the period: the one of January 2025 stays.
  EXPECT_EQ(loaded->examResults.size(), 2u);
}

// Attendance and sessions failures show their bare message, while a payments failure or an
// exception gets a general prefix.
TEST_F(StudentDetailedReportCubitTest, ErrorsInTheirOrderOfPrecedence) {
  struct Case {
    const char* name;
    bool attendanceFails;
    bool sessionsFails;
    bool paymentsFail;
    bool examsThrow;
    QString message;
  };
  const std::vector<Case> cases = {
      {"attendance before sessions", true, true, false, false, u"attendance broke"_s},
      {"sessions alone", false, true, false, false, u"sessions broke"_s},
      {"payments", true, false, true, false, u"حدث خطأ غير متوقع: payments broke"_s},
      {"a throwing read", false, false, false, true, u"حدث خطأ غير متوقع: disk I/O error"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    attendance = c.attendanceFails ? Result<AttendanceReportData>(std::unexpected(DatabaseFailure(u"attendance broke"_s)))
                                   : Result<AttendanceReportData>(AttendanceReportData{});
    sessions = c.sessionsFails ? Result<SessionsReportData>(std::unexpected(DatabaseFailure(u"sessions broke"_s)))
                               : Result<SessionsReportData>(SessionsReportData{});
    payments = c.paymentsFail ? Result<std::vector<Payment>>(std::unexpected(DatabaseFailure(u"payments broke"_s)))
                              : Result<std::vector<Payment>>(std::vector<Payment>{});
    examsThrow = c.examsThrow;
    // A new cubit for each case, so an error left by the case before cannot pass for this one.
    auto cubit = make();
    EXPECT_EQ(generate(*cubit), StudentDetailedReportState(StudentDetailedReportError{c.message}));
  }
}

TEST_F(StudentDetailedReportCubitTest, StudentListFillsOrFails) {
  students->answer = std::vector<Student>{student};
  auto cubit = make();
  // Without a worker the list is there as soon as the call returns, so nothing is waited for.
  cubit->loadStudents();
  EXPECT_EQ(cubit->studentList().size(), 1u);
  EXPECT_EQ(cubit->state(), StudentDetailedReportState(StudentDetailedReportInitial{}));

  students->answer = std::unexpected(DatabaseFailure(u"no students"_s));
  cubit->loadStudents();
  EXPECT_EQ(cubit->state(), StudentDetailedReportState(StudentDetailedReportError{u"no students"_s}));
  // A failed load reports the error but keeps the list loaded before.
  EXPECT_EQ(cubit->studentList().size(), 1u);
}

// Given the worker, the list is read there: nothing lands before the read
// does, and a failed read is the error state, never an empty list.
TEST_F(StudentDetailedReportCubitTest, OnTheReadWorkerTheListLandsOrFails) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  Result<std::vector<Student>> answer = std::vector<Student>{student};
  // getAllStudents is set as well, but its answer is an empty list, so the one student that
  // arrives can only come from studentsRead.
  StudentDetailedReportCubit cubit({.getAllStudents = students,
                                    .sources = sources(),
                                    .worker = worker,
                                    .studentsRead = [&answer] {
                                      // The inner function holds its own copy of the answer, so
                                      // the read does not touch the test's variable. The outer one
                                      // sees it by reference, which lets the second load pick up
                                      // the failure set below.
                                      return [answer](DatabaseConnection&) { return answer; };
                                    }});
  QFuture<void> landed = cubit.loadStudents();
  EXPECT_TRUE(cubit.studentList().empty());
  ASSERT_TRUE(waitForFuture(landed, std::chrono::seconds(5)));
  ASSERT_EQ(cubit.studentList().size(), 1u);
  EXPECT_EQ(cubit.state(), StudentDetailedReportState(StudentDetailedReportInitial{}));

  answer = std::unexpected(DatabaseFailure(u"database is locked"_s));
  ASSERT_TRUE(waitForFuture(cubit.loadStudents(), std::chrono::seconds(5)));
  EXPECT_EQ(cubit.state(), StudentDetailedReportState(StudentDetailedReportError{u"database is locked"_s}));
  worker->shutdown();
}

TEST_F(StudentDetailedReportCubitTest, NothingIsPublishedAfterClose) {
  auto cubit = make();
  const QFuture<void> done = cubit->generateReportForStudent(student, period);
  // Loading is published before the call returns, and it must remain the last state once the cubit
  // is closed.
  EXPECT_EQ(cubit->state(), StudentDetailedReportState(StudentDetailedReportLoading{}));
  cubit->close();
  // The future has to finish even though its result is dropped, or a caller waiting for it would
  // hang.
  EXPECT_TRUE(waitForFuture(done, std::chrono::seconds(5)));
  EXPECT_EQ(cubit->state(), StudentDetailedReportState(StudentDetailedReportLoading{}));
  // Waited for, so no read is still queued when the program ends.
  EXPECT_TRUE(waitForFuture(cubit->generateReportForStudent(student, period), std::chrono::seconds(5)));
  EXPECT_EQ(cubit->state(), StudentDetailedReportState(StudentDetailedReportLoading{}));
}

// The sources read through the account's services, which close after the
// screens at the end of the application: a report still queued when its
// cubit goes must not read through them.
TEST_F(StudentDetailedReportCubitTest, AReportStillQueuedWhenTheCubitGoesReadsNothing) {
  auto cubit = make();
  const QFuture<void> done = cubit->generateReportForStudent(student, period);
  // Destroyed before the test waits for anything, so the report is still queued.
  cubit.reset();
  EXPECT_TRUE(waitForFuture(done, std::chrono::seconds(5)));
  EXPECT_TRUE(calls.empty()) << calls.size() << " reads ran after the cubit was gone";
}

TEST_F(StudentDetailedReportCubitTest, AnOlderRequestsLateResultIsDropped) {
  // The test decides when each job runs: the second request finishes first.
  std::vector<std::pair<StudentDetailedReportCubit::Job, std::shared_ptr<QPromise<void>>>> jobs;
  // Stores the job instead of running it and hands out the future of a started promise. The list
  // keeps the promise alive, because a QPromise destroyed unfinished cancels its future.
  auto cubit = make([&](StudentDetailedReportCubit::Job job) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    jobs.emplace_back(std::move(job), promise);
    return promise->future();
  });
  const QFuture<void> first = cubit->generateReportForStudent(student, period);
  const Student other{.id = u"s2"_s, .name = u"Omar"_s};
  const QFuture<void> second = cubit->generateReportForStudent(other, period);
  ASSERT_EQ(jobs.size(), 2u);
  const StudentReportSources s = sources();
  // The job runs before finish(), so its result is there when the cubit learns that the future is
  // done.
  jobs[1].first(s);
  jobs[1].second->finish();
  ASSERT_TRUE(waitForFuture(second, std::chrono::seconds(5)));
  // The result for s1 arrives when s2 is already shown. Its future is waited for too, so the check
  // below comes after the late result had its chance to land.
  jobs[0].first(s);
  jobs[0].second->finish();
  ASSERT_TRUE(waitForFuture(first, std::chrono::seconds(5)));
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&cubit->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->student.id, u"s2"_s);
}

}  // namespace
}  // namespace quorvi::testing
