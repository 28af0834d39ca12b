/*
 * Fills a database with one month of lessons, marks, students and expenses and checks the numbers
 * the report repository draws from it. Lesson, student, exam and expense rows go through the real
 * local data source, finance totals come from a stub keyed by window, and performance results
 * arrive through callbacks over the real services. All of them share the fixture's settable clock,
 * so the results do not depend on the day of the run. SetUp builds these parts from the database
 * upwards, and each test adds the extra rows or stub reports it needs before it asks for a report.
 * Errors are expected as failed results, not as exceptions.
 */
#include "features/reports/data/reports_repository_impl.h"

#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/data/services/top_performers_service.h"
#include "features/performance/domain/performance_dashboard_calculator.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/domain/report_use_cases.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "finance_reads_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Period reports handed out per window, and the windows asked for.
class PeriodReports final : public FinanceReadsStub {
public:
  Result<FinancePeriodReport> getPeriodReport(const QDateTime& from, const QDateTime& to,
                                              std::optional<QDateTime>) override {
    // Recorded before the lookup, so a window without a report still shows up in the list of
    // requests.
    asked.emplace_back(from, to);
    // The key is the exact pair of times: a window that is off by a millisecond finds nothing and
    // gets the failure below.
    const auto it = reports.find({from, to});
    if (it == reports.end()) return failed<FinancePeriodReport>(DatabaseFailure(u"no report for the window"_s));
    return it->second;
  }
  // The values are Results, so a test can plan a failure for a window as well as a report.
  std::map<std::pair<QDateTime, QDateTime>, Result<FinancePeriodReport>> reports;
  // Kept in call order with duplicates, which lets a test check both which windows were requested
  // and how often.
  std::vector<std::pair<QDateTime, QDateTime>> asked;
};

// March 2025, now the 20th at noon. Group Alpha (gA) holds Ali (s1), Badr
// (s2) and the deleted Dalia (s4); Camil (s3) has private lessons, Ali too.
// Saving a group lesson's attendance marks the lesson itself "attended",
// whatever its students' marks.
class ReportsRepositoryImplTest : public LessonFixture {
protected:
  void SetUp() override {
    // Has to run first: the updates and memberships below use s1, s2 and s3, which this method
    // does not insert itself.
    LessonFixture::SetUp();
    clock.set(at(2025, 3, 20, 12));
    // The DAO gets the same clock as the services and the repository, so all of them agree on what
    // "now" is.
    c().dao<ReportsDao>().setClock(clock.fn());
    c().execute("INSERT INTO students (id, teacher_id, name, is_deleted, deleted_at) VALUES ('s4', '1', 'Dalia', 1, 1)");
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math')");
    c().execute("UPDATE students SET status = 'paused', grade = '10' WHERE id = 's2'");
    c().execute("UPDATE students SET subject_id = 'math' WHERE id = 's3'");
    addGroup(u"gA"_s, at(2025, 1, 1));
    c().execute("UPDATE student_groups SET name = 'Alpha' WHERE id = 'gA'");
    for (const QString& s : {u"s1"_s, u"s2"_s, u"s4"_s}) addMember(u"gA"_s, s, at(2025, 1, 1));

    // Ali attended, Badr and Dalia were absent. Dalia's mark is there to show that a deleted
    // student's marks stay out of the reports.
    addLesson({.id = u"g1"_s, .when = at(2025, 3, 10, 18), .group = u"gA"_s, .status = u"attended"_s});
    addAttendance(u"g1"_s, u"s1"_s);
    addAttendance(u"g1"_s, u"s2"_s, false, u"absent"_s);
    addAttendance(u"g1"_s, u"s4"_s, false, u"absent"_s);
    addLesson({.id = u"g2"_s, .when = at(2025, 3, 12, 18), .group = u"gA"_s, .status = u"attended"_s});
    // Late counts as attendance in the reports, so Ali's marks in g1 and g2 make 2 of 2.
    addAttendance(u"g2"_s, u"s1"_s, false, u"late"_s);
    addAttendance(u"g2"_s, u"s2"_s, false, u"excused"_s);
    addLesson({.id = u"p1"_s, .when = at(2025, 3, 11, 10), .student = u"s3"_s, .status = u"attended"_s});
    addLesson({.id = u"p2"_s, .when = at(2025, 3, 13, 10), .student = u"s3"_s, .status = u"absent"_s});
    addLesson({.id = u"p3"_s, .when = at(2025, 3, 14, 16), .student = u"s1"_s, .status = u"completed"_s});
    // Lies after the clock's "now" but inside March, and keeps the default status. It counts as a
    // lesson and towards total minutes, but not towards any rate.
    addLesson({.id = u"p4"_s, .when = at(2025, 3, 25, 10), .student = u"s1"_s});
    addLesson({.id = u"p5"_s, .when = at(2025, 3, 15, 10), .student = u"s3"_s, .status = u"cancelled"_s});
    c().execute("UPDATE sessions SET duration_minutes = 60, subject_id = 'math' WHERE id = 'p1'");
    c().execute("UPDATE sessions SET duration_minutes = 30, performance_score = 4 WHERE id = 'p3'");
    c().execute("UPDATE sessions SET duration_minutes = 45 WHERE id = 'p4'");

    local = std::make_unique<ReportsLocalDataSourceImpl>(c().dao<ReportsDao>());
    // Comes before the two services below, which are both built on it.
    periods = std::make_unique<PerformancePeriodDataSource>(c(), std::make_shared<FollowUpProjectionReaderImpl>(), clock.fn());
    top = std::make_unique<TopPerformersService>(*periods);
    dashboards = std::make_unique<PerformanceDashboardDataSource>(*periods);
    // The repository receives plain pointers and lambdas that capture the fixture, so the fixture
    // keeps ownership of everything passed in here.
    repository = std::make_unique<ReportsRepositoryImpl>(ReportsRepositoryImpl::Dependencies{
        .reports = local.get(),
        .finance = &finance,
        .topPerformers =
            [this](const QDateTime& from, const QStringList& ids, const QDateTime& to) {
              // Reduces each entry to the pair of student id and result that the repository's
              // callback returns.
              std::vector<std::pair<QString, StudentPerformanceResult>> out;
              for (const TopPerformerEntry& e : top->compute(from, ids, to)) out.emplace_back(e.studentId, e.result);
              return out;
            },
        .dashboardInput = [this](const PerformanceReportPeriod& p,
                                 const QDateTime& now) { return dashboards->load(p, now); },
        .clock = clock.fn(),
    });
  }

  // Adds an expense with a random id, so repeated calls do not collide. The amount is stored as
  // both the original and the base amount. Month and year are fixed to March 2025 whatever paidAt
  // says, so paidAt should lie in that month.
  void addExpense(const QString& category, qint64 amount, const QDateTime& paidAt) {
    c().execute("INSERT INTO expenses (id, teacher_id, category, description, amount, amount_in_base_currency, "
                "paid_at, month, year) VALUES (lower(hex(randomblob(16))), '1', ?, '', ?, ?, ?, 3, 2025)",
                {category, amount, amount, paidAt});
  }

  const ReportParams march{at(2025, 3, 1), at(2025, 3, 31, 23, 59, 59)};
  PeriodReports finance;
  std::unique_ptr<ReportsLocalDataSourceImpl> local;
  std::unique_ptr<PerformancePeriodDataSource> periods;
  std::unique_ptr<TopPerformersService> top;
  std::unique_ptr<PerformanceDashboardDataSource> dashboards;
  // Declared last and therefore destroyed first, before the data source, stub and services it
  // reaches through pointers and callbacks.
  std::unique_ptr<ReportsRepositoryImpl> repository;
};

TEST_F(ReportsRepositoryImplTest, WithoutAStudentTheRatesCountEachStudentsMarkNotTheGroupLessonsOwnStatus) {
  const auto report = repository->getAttendanceReport(march);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  // Marks: attended, absent (g1); late, excused (g2); private: attended,
  // absent, and "completed", "cancelled", "scheduled", which do not count.
  EXPECT_DOUBLE_EQ(report->attendanceRate, 50.0);
  // Six marks count: three attended or late, two absent and one excused, giving 3/6, 2/6 and 1/6.
  // Dalia's absence would make the divisor seven and change all three rates.
  EXPECT_DOUBLE_EQ(report->absenceRate, 100.0 / 3.0);
  EXPECT_DOUBLE_EQ(report->excusedRate, 100.0 / 6.0);
  ASSERT_EQ(report->logs.size(), 4u) << "the deleted student's mark is not in the log";
  EXPECT_EQ(report->logs[0].date, at(2025, 3, 12, 18)) << "newest first";
  EXPECT_EQ(report->logs[0].groupName, u"Alpha"_s);
  // Camil's absence from the private lesson p2 is part of the absence rate above but has no entry
  // here.
  EXPECT_EQ(report->absencesByStudent, (std::map<QString, StudentAbsences>{{u"s2"_s, {u"Badr"_s, 1}}}));

  // Ali's two marks are attended and late, Badr's absent and excused: 2 of 4 is 50 percent again,
  // this time without the private lessons.
  const auto alpha = repository->getAttendanceReport(march.copyWith(u"gA"_s));
  ASSERT_TRUE(alpha.has_value());
  EXPECT_DOUBLE_EQ(alpha->attendanceRate, 50.0) << "the group's four marks only";
  EXPECT_EQ(alpha->logs.size(), 4u);
}

TEST_F(ReportsRepositoryImplTest, WithAStudentTheLessonsCarryThatStudentsOwnStatus) {
  const ReportParams ali(march.startDate(), march.endDate(), u"s1"_s);
  const auto report = repository->getAttendanceReport(ali);
  ASSERT_TRUE(report.has_value());
  EXPECT_DOUBLE_EQ(report->attendanceRate, 100.0);
  EXPECT_DOUBLE_EQ(report->absenceRate, 0.0);
  // The late mark carries the streak on from g1 to g2. The completed lesson on the 14th does not
  // extend it to three.
  EXPECT_EQ(report->longestStreak, 2);
  EXPECT_EQ(report->logs.size(), 2u);
  EXPECT_TRUE(report->absencesByStudent.empty());

  const auto badr = repository->getAttendanceReport(ReportParams(march.startDate(), march.endDate(), u"s2"_s));
  ASSERT_TRUE(badr.has_value());
  // Badr has one absent and one excused mark. The excused one stays in the divisor, so attendance
  // is 0 of 2 and absence 1 of 2.
  EXPECT_DOUBLE_EQ(badr->attendanceRate, 0.0);
  EXPECT_DOUBLE_EQ(badr->absenceRate, 50.0);
  EXPECT_EQ(badr->absencesByStudent, (std::map<QString, StudentAbsences>{{u"s2"_s, {u"Badr"_s, 1}}}));
}

TEST_F(ReportsRepositoryImplTest, AWindowWithoutAttendanceStatusesHasRatesOfZero) {
  // The only lesson on the 14th is p3, whose status "completed" does not count. The divisor is
  // therefore zero, and the rates have to come out as 0 and not as NaN, which would compare
  // unequal.
  const auto report = repository->getAttendanceReport(ReportParams(at(2025, 3, 14), at(2025, 3, 14, 23, 59, 59)));
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->attendanceRate, 0.0);
  EXPECT_EQ(report->absenceRate, 0.0);
  EXPECT_EQ(report->excusedRate, 0.0);
  EXPECT_TRUE(report->logs.empty());
}

TEST_F(ReportsRepositoryImplTest, TheStudentsReportCountsOnlyLiveStudents) {
  c().execute("INSERT INTO students (id, teacher_id, name, status) VALUES ('s5', '1', 'Eve', 'stopped')");
  const auto report = repository->getStudentsReport(march);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  EXPECT_EQ(report->totalStudents, 4) << "Dalia is deleted";
  EXPECT_EQ(report->activeStudents, 2);
  EXPECT_EQ(report->pausedStudents, 1);
  EXPECT_EQ(report->stoppedStudents, 1);
  EXPECT_EQ(report->studentsByEducationType, (std::map<QString, int>{{u"online"_s, 4}}));
  // Only Badr has a grade and only Camil a subject. Students without one are left out of these
  // maps and are not gathered under an empty key.
  EXPECT_EQ(report->studentsByGrade, (std::map<QString, int>{{u"10"_s, 1}}));
  EXPECT_EQ(report->studentsBySubject, (std::map<QString, int>{{u"Math"_s, 1}}));

  // Ali: attended and late; Badr: absent and excused; Camil: one of each;
  // Eve: no lesson in the window.
  ASSERT_EQ(report->topAttendance.size(), 4u);
  EXPECT_EQ(report->topAttendance[0].student.id, u"s1"_s);
  EXPECT_EQ(report->topAttendance[0].attended, 2);
  EXPECT_DOUBLE_EQ(report->topAttendance[0].attendanceRate, 100.0);
  EXPECT_EQ(report->topAttendance[1].student.name, u"Camil"_s);
  EXPECT_DOUBLE_EQ(report->topAttendance[1].attendanceRate, 50.0);
  // Badr with 0 of 2 and Eve with 0 of 0 both have a rate of 0; the total of 2 shows that Badr is
  // the one at this place.
  EXPECT_EQ(report->topAttendance[2].total, 2);
  // The expected student carries nothing but an id, although the report fills in names, so this
  // relies on student equality not comparing the name.
  EXPECT_EQ(report->topAttendance[3], (StudentAttendanceStat{.student = Student{.id = u"s5"_s}}));
  EXPECT_EQ(report->topAttendance[3].attendanceRate, 0.0);
  QStringList absent;
  for (const auto& stat : report->mostAbsent) absent << stat.student.id;
  // Badr and Camil have one absence each. Sorting by id keeps the check independent of how the
  // report orders such a tie.
  absent.sort();
  EXPECT_EQ(absent, (QStringList{u"s2"_s, u"s3"_s})) << "only students with an absence";
  for (const auto& stat : report->topPerformers) EXPECT_NE(stat.student.id, u"s4"_s);
}

TEST_F(ReportsRepositoryImplTest, TheSessionsReportSumsMinutesScoresAndDistributions) {
  const auto report = repository->getSessionsReport(march);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  // Unlike the attendance report, this one counts lessons and not marks: g1, g2 and p1 to p5, each
  // once, whatever its status.
  EXPECT_EQ(report->totalSessions, 7);
  EXPECT_EQ(report->attendedCount, 3) << "the lessons' own statuses: g1, g2, p1";
  EXPECT_EQ(report->absentCount, 1);
  EXPECT_EQ(report->cancelledCount, 1);
  // Only attended and absent lessons form the divisor here: 3 / (3 + 1). The cancelled, completed
  // and scheduled ones are left out.
  EXPECT_DOUBLE_EQ(report->attendanceRate, 75.0);
  // 60 attended + 30 completed + 45 scheduled; a lesson without a
  // duration adds to neither.
  EXPECT_EQ(report->totalMinutes, 135);
  EXPECT_EQ(report->completedMinutes, 90);
  // Only p3 has a score. Lessons without one are skipped and do not pull the average down as
  // zeros.
  EXPECT_DOUBLE_EQ(report->averageScore, 4.0);
  // The subject is the lesson's own: p2 and p5 are Camil's too, but his subject is not used for
  // them, so only p1 counts.
  EXPECT_EQ(report->sessionsBySubject, (std::map<QString, int>{{u"Math"_s, 1}}));
  EXPECT_EQ(report->sessionsByWeekday.size(), 7u);
  // The week starts on Sunday. No lesson falls on a Sunday in this data, so weekdays without
  // lessons are listed as well.
  EXPECT_EQ(report->sessionsByWeekday.front().first, u"الأحد"_s);
  EXPECT_EQ(report->sessionsByHour, (std::map<int, int>{{10, 4}, {16, 1}, {18, 2}}));
  // Days work differently from weekdays: only dates that have a lesson appear, each keyed by its
  // midnight. The seven lessons fall on seven dates.
  ASSERT_EQ(report->dailyCounts.size(), 7u);
  EXPECT_EQ(report->dailyCounts.front(), (DailySessionCount{at(2025, 3, 10), 1}));
  EXPECT_EQ(report->range, (ReportDateRange{march.startDate(), march.endDate()}));

  const auto ali = repository->getSessionsReport(ReportParams(march.startDate(), march.endDate(), u"s1"_s));
  ASSERT_TRUE(ali.has_value());
  EXPECT_EQ(ali->totalSessions, 4) << "two private lessons and two group lessons as Ali's";
  // For a single student the mark replaces the group lesson's status: g2 is late for Ali, though
  // the lesson itself is stored as attended.
  EXPECT_EQ(ali->lateCount, 1);
}

TEST_F(ReportsRepositoryImplTest, TheExamsReportGivesTheLatestExamOrNone) {
  const auto none = repository->getExamsReport(march);
  ASSERT_TRUE(none.has_value());
  // Having no exam is a success with empty data, so callers must look at the optional exam and not
  // only at the result.
  EXPECT_EQ(*none, ExamsReportData{});

  c().execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES ('e1', 'gA', 'Quiz', ?, 10)",
              {at(2025, 3, 12, 18)});
  // Badr was absent and has a NULL score, which has to arrive as no score and not as 0.
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
              "('x1', 'e1', 's1', 9, 0), ('x2', 'e1', 's2', NULL, 1)");
  const auto latest = repository->getExamsReport(march);
  ASSERT_TRUE(latest.has_value());
  ASSERT_TRUE(latest->exam.has_value());
  EXPECT_EQ(latest->exam->id, u"e1"_s);
  ASSERT_EQ(latest->scores.size(), 2u);
  // Sorted in a copy because the result is const; the order in which the report lists scores is
  // not checked here.
  std::vector<ExamScoreItem> scores = latest->scores;
  std::sort(scores.begin(), scores.end(), [](const auto& l, const auto& r) { return l.studentName < r.studentName; });
  EXPECT_EQ(scores[0], (ExamScoreItem{u"Ali"_s, 9.0, false}));
  EXPECT_EQ(scores[1], (ExamScoreItem{u"Badr"_s, std::nullopt, true}));
}

TEST_F(ReportsRepositoryImplTest, TheFinancialDashboardComparesWithTheWindowBefore) {
  const QDateTime s = march.startDate();
  const QDateTime e = march.endDate();
  // The comparison window has the same length as the current one and ends exactly where it starts.
  // March lasts 30 days 23:59:59 here, so without a clock change in between it begins on 29
  // January at 00:00:01.
  const QDateTime previousStart = s.addMSecs(-s.msecsTo(e));
  FinancePeriodReport current;
  current.cash.total = 700;
  current.refundTotal = 150;
  current.correctionTotal = 50;
  // The id "ghost" matches no student, which tests the name lookup: the report falls back to
  // showing the id itself.
  current.cash.byStudent = {{u"s1"_s, 300}, {u"ghost"_s, 400}};
  current.cash.byGroup = {{u"gA"_s, 300}};
  current.expectedTotal = 800;
  current.outstandingTotal = 300;
  current.previousArrears = 50;
  current.rows = {FinancePeriodRow{.studentId = u"s1"_s, .status = PaymentStatus::overdue},
                  FinancePeriodRow{.studentId = u"s2"_s, .status = PaymentStatus::paid}};
  FinancePeriodReport previous;
  previous.cash.total = 1000;
  finance.reports.emplace(std::pair{s, e}, current);
  finance.reports.emplace(std::pair{previousStart, s}, previous);
  addExpense(u"rent"_s, 100, at(2025, 3, 2));
  addExpense(u"books"_s, 250, at(2025, 3, 3));

  const auto report = repository->getFinancialDashboardReport(march);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  EXPECT_EQ(finance.asked, (std::vector<std::pair<QDateTime, QDateTime>>{{s, e}, {previousStart, s}}));
  // Revenue is cash less refunds and corrections: 700 - 150 - 50 = 500. Against 1000 before, that
  // is a change of -50 percent. The three points run from zero through half to the full value.
  EXPECT_EQ(report->revenue, (TrendMetric{500, -50, {0, 250, 500}}));
  // The window before has no expenses, and growth from zero is shown as 100 percent.
  EXPECT_EQ(report->expenses, (TrendMetric{350, 100, {0, 175, 350}}));
  // Profit is 500 - 350 = 150 now and 1000 - 0 before, so the change is (150 - 1000) / 1000, or
  // -85 percent.
  EXPECT_EQ(report->netProfit, (TrendMetric{150, -85, {0, 75, 150}}));
  EXPECT_EQ(report->expectedRevenue, 800);
  // The period's outstanding 300 and the earlier arrears of 50 are added together.
  EXPECT_EQ(report->outstanding, 350);
  EXPECT_EQ(report->overdueCount, 1);
  // Ordered by amount with the largest first, as are the expense categories below, where books
  // overtakes rent although it was added later.
  EXPECT_EQ(report->topStudents, (std::vector<TopGroupMetric>{{u"ghost"_s, 400}, {u"Ali"_s, 300}}));
  EXPECT_EQ(report->topGroups, (std::vector<TopGroupMetric>{{u"Alpha"_s, 300}}));
  EXPECT_EQ(report->expenseCategories, (std::vector<TopGroupMetric>{{u"books"_s, 250}, {u"rent"_s, 100}}));
  EXPECT_EQ(report->revenueSeries, (std::map<QDateTime, double>{{s, 0}, {e, 500}}));

  // A plain emplace would leave the report already stored under this key in place. The current
  // window still succeeds, so this shows that a failure in the earlier window alone fails the
  // whole dashboard.
  finance.reports.insert_or_assign(std::pair{previousStart, s},
                                   failed<FinancePeriodReport>(DatabaseFailure(u"database is locked"_s)));
  const auto failedReport = repository->getFinancialDashboardReport(march);
  ASSERT_FALSE(failedReport.has_value());
  EXPECT_EQ(failedReport.error(), DatabaseFailure(u"Bad state: database is locked"_s));
}

TEST_F(ReportsRepositoryImplTest, ChangeAgainstThePreviousWindow) {
  struct Case {
    double current, previous, change;
  };
  // With nothing before, any gain is 100 and zero or a loss is 0. Otherwise the difference is
  // divided by the previous value with its sign kept: (-100 + 200) / -200 gives -50, although the
  // loss has shrunk.
  for (const Case c : {Case{500, 0, 100}, Case{0, 0, 0}, Case{-10, 0, 0}, Case{0, 200, -100}, Case{-100, -200, -50},
                       Case{150, 100, 50}}) {
    EXPECT_DOUBLE_EQ(ReportsRepositoryImpl::calcChange(c.current, c.previous), c.change)
        << c.current << " against " << c.previous;
  }
}

TEST_F(ReportsRepositoryImplTest, TheDashboardIsComputedFromTheDataSourceAtOneNow) {
  const PerformanceReportPeriod period = PerformanceReportPeriod::month(at(2025, 3, 5));
  const auto dashboard = repository->getPerformanceDashboard(period);
  ASSERT_TRUE(dashboard.has_value()) << dashboard.error().message().toStdString();
  // Rebuilds the expected dashboard from the same source and calculator. The two can only match if
  // the repository uses the clock's time both for loading and for building.
  EXPECT_EQ(*dashboard, PerformanceDashboardCalculator::build(dashboards->load(period, clock.now()), clock.now()));
  // Makes sure that the comparison above did not merely match two empty dashboards.
  EXPECT_GT(dashboard->lessonStatistics.total, 0);
}

TEST_F(ReportsRepositoryImplTest, ADatabaseErrorBecomesADatabaseFailureWithItsText) {
  // With foreign keys enforced, SQLite deletes a table's rows before dropping it, which can fail
  // or cascade where other tables refer to them.
  c().execute("PRAGMA foreign_keys = OFF");
  c().execute("DROP TABLE students");
  c().execute("DROP TABLE sessions");
  c().execute("DROP TABLE exams");
  FinancePeriodReport empty;
  // Both finance windows get an empty report, so the dashboard's failure has to come from the
  // missing tables and not from the stub having no answer.
  finance.reports.emplace(std::pair{march.startDate(), march.endDate()}, empty);
  const QDateTime s = march.startDate();
  finance.reports.emplace(std::pair{s.addMSecs(-s.msecsTo(march.endDate())), s}, empty);
  // A failed ASSERT leaves only this lambda, so the remaining use cases are still checked.
  const auto expectFailure = [](const auto& result) {
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().template is<DatabaseFailure>());
    EXPECT_TRUE(result.error().message().contains(u"no such table"_s)) << result.error().message().toStdString();
  };
  // Goes through the use cases and not the repository directly, which also shows that they pass
  // its failures on with the text intact.
  const ReportUseCases useCases = ReportUseCases::over(*repository);
  expectFailure(useCases.attendance->call(march));
  expectFailure(useCases.sessions->call(march));
  expectFailure(useCases.students->call(march));
  expectFailure(useCases.exams->call(march));
  expectFailure(useCases.financial->call(march));
  expectFailure(useCases.performance->call(PerformanceReportPeriod::month(at(2025, 3, 5))));
}

}  // namespace
}  // namespace quorvi::testing
