/*
 * Opens the report page on in-memory data that a test sets through plain fields. The lambdas made
 * by deps() and sources() capture the fixture and read those fields when called, so values are set
 * before open() and the fixture must outlive the page. The all-time score is answered immediately,
 * while each month's score stays pending in `monthReads` until a test passes it to answer(). The
 * clock stands at noon on 20 March 2026, the same month as the sample lessons and exams.
 */
#pragma once

// A general student report over fake reads: a student with lessons, exams
// and payments, scores answered at once or held until released.

#include "core/di/async_support.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"
#include "backend_peer_wait.h"
#include "test_support.h"

#include <QPromise>

#include <memory>
#include <vector>

namespace quorvi::testing {

using namespace Qt::StringLiterals;

class ReportStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  std::vector<Student> students;
  Result<std::vector<Student>> call(const NoParams&) override { return students; }
};

// The id joins day and status, so day 3 with "absent" gives "l3absent"; two lessons with the same
// day and status would share an id.
inline SessionData reportLesson(int day, QString status, std::optional<QString> groupId = std::nullopt) {
  SessionData s;
  s.id = u"l"_s + QString::number(day) + status;
  s.scheduledAt = QDateTime(QDate(2026, 3, day), QTime(16, 0));
  // Moved from here, so the id above has to be built first.
  s.status = std::move(status);
  s.groupId = std::move(groupId);
  return s;
}

// Score and absence are set separately: a missing score does not by itself mark the student
// absent.
inline StudentExamResult reportExamResult(QString name, int day, std::optional<double> score, qint64 max,
                                          bool absent = false) {
  StudentExamResult r;
  r.exam.name = std::move(name);
  r.exam.date = QDateTime(QDate(2026, 3, day), QTime(10, 0));
  r.exam.maxScore = max;
  r.score.score = score;
  r.score.isAbsent = absent;
  return r;
}

class StudentReportFixture : public uikit::UiKitTest {
protected:
  std::shared_ptr<ReportStudents> students = std::make_shared<ReportStudents>();
  std::vector<SessionData> lessons;
  std::vector<StudentExamResult> exams;
  std::vector<Payment> payments;
  StudentPerformanceResult overall{.overallScore = 71.6, .attendanceScore = 90, .examScore = 64, .hasEnoughData = true};
  bool overallFails = false;
  // Counts failed reads too, because it goes up before `overallFails` is checked.
  int overallReads = 0;
  // Grows in step with `monthsAsked`: the promise at an index answers the month at the same index.
  std::vector<std::shared_ptr<QPromise<StudentPerformanceResult>>> monthReads;
  std::vector<QDateTime> monthsAsked;

  void SetUp() override {
    uikit::UiKitTest::SetUp();
    Student mona;
    mona.id = u"s1"_s;
    mona.name = u"Mona Ali"_s;
    mona.paymentType = u"monthly"_s;
    students->students = {mona};
    // Days 3 and 6 are absent and the other four attended, which matches the fixed counts of 4 and
    // 2 and the 66.7 rate in sources().
    for (int d = 1; d <= 6; ++d) lessons.push_back(reportLesson(d, d % 3 == 0 ? u"absent"_s : u"attended"_s));
  }

  [[nodiscard]] StudentReportSources sources() {
    return StudentReportSources{
        .attendanceReport = [](const ReportParams&) -> Result<AttendanceReportData> {
          return AttendanceReportData{.attendanceRate = 66.7};
        },
        .sessionsReport = [this](const ReportParams&) -> Result<SessionsReportData> {
          // The total follows `lessons`, but the attended and absent counts are constants, so a
          // test that changes the lessons does not change them.
          return SessionsReportData{.totalSessions = int(lessons.size()), .attendedCount = 4, .absentCount = 2};
        },
        .paymentsByStudent = [this](const QString&) -> Result<std::vector<Payment>> { return payments; },
        .examResults = [this](const QString&) { return exams; },
        .periodSessions = [this](const QDateTime&, const QDateTime&, const QString&) { return lessons; },
    };
  }

  [[nodiscard]] StudentGeneralReportContent::Dependencies deps() {
    StudentGeneralReportContent::Dependencies d;
    d.makeReport = [this] {
      return std::make_shared<StudentDetailedReportCubit>(
          StudentDetailedReportCubit::Dependencies{.getAllStudents = students, .sources = sources()});
    };
    d.performance.overall = [this](const QDateTime&, const QString&, const QDateTime&) {
      ++overallReads;
      if (overallFails) return failedFuture<StudentPerformanceResult>(std::make_exception_ptr(std::runtime_error("x")));
      return readyFuture(overall);
    };
    d.performance.month = [this](const QDateTime& month, const QString&) {
      monthsAsked.push_back(month);
      auto promise = std::make_shared<QPromise<StudentPerformanceResult>>();
      promise->start();
      monthReads.push_back(promise);
      return promise->future();
    };
    d.clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
    return d;
  }

  /// Made, placed and waited for until the report and the all-time score are in.
  StudentGeneralReportContent* open(const QString& id = u"s1"_s, bool embedded = false,
                                    std::optional<StudentGeneralReportContent::Dependencies> given = std::nullopt) {
    // Given dependencies are moved in and used up; without them the fixture's own are built.
    auto* content = new StudentGeneralReportContent(id, embedded, given ? std::move(*given) : deps());
    content->setMinimumSize(700, 900);
    place(content);
    // An expectation rather than an assertion, since gtest assertions that return early need a
    // void function. The page is returned even if loading timed out.
    EXPECT_TRUE(waitForFuture(content->loaded(), std::chrono::seconds(5)));
    settle();
    return content;
  }

  // The result goes in before finish(), because a finished promise accepts no more results. Use it
  // once per promise.
  static void answer(QPromise<StudentPerformanceResult>& promise, StudentPerformanceResult r) {
    promise.addResult(std::move(r));
    promise.finish();
  }
};

}  // namespace quorvi::testing
