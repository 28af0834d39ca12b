#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"

#include "core/database/daos/follow_up_field_dao.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/parent_reports/data/canonical_parent_daily_report_repository_impl.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/repositories/session_cycle_read_repository.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/parent_reports/data/parent_report_finance_facts.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "workspace_gate_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

/// Session cycles as the finance engine would give them.
class BuildCycleHistoryStub final : public SessionCycleReadRepository {
public:
  // Ignores the student asked for and returns the whole list, so picking the right group's cycles
  // is left to the code under test.
  Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString&) override { return cycles; }
  Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString&) override { return cycles; }
  // Gives no current cycle, so a report can find it only through the isCurrent mark in the
  // history.
  Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString&, const QString&) override {
    return std::optional<SessionCycleSummary>();
  }
  std::vector<SessionCycleSummary> cycles;
};

// Makes a cycle for student s1 in EGP. The source id takes the form "group:gA", the same form a
// group report uses for its own context.
SessionCycleSummary buildCycle(const QString& group, qint64 index, bool current, qint64 paid, qint64 outstanding) {
  SessionCycleSummary cycle;
  cycle.id = u"cycle-"_s + group + QString::number(index);
  cycle.studentId = u"s1"_s;
  cycle.sourceId = u"group:"_s + group;
  cycle.groupId = group;
  cycle.cycleIndex = index;
  cycle.currency = u"EGP"_s;
  cycle.paidAmount = paid;
  cycle.outstandingAmount = outstanding;
  cycle.isCurrent = current;
  return cycle;
}

// The finance section is what makes a report ask for money; the other two are always there.
ResolvedParentReportConfig buildConfig(bool finance) {
  ResolvedParentReportConfig config;
  config.sections = {ParentReportSection::attendance, ParentReportSection::homework};
  if (finance) config.sections.push_back(ParentReportSection::finance);
  return config;
}

// An active member of one fixed workspace, so that access tests vary the role and permissions
// alone.
WorkspaceContext buildMember(WorkspaceRole role, WorkspacePermissionSet permissions) {
  return WorkspaceContext{u"w1"_s, u"m1"_s, u"Centre"_s, role, WorkspaceMemberStatus::active, std::move(permissions)};
}

// Group gA (from 1 March 2024): Ali (s1) a member since February, Badr (s2)
// until 1 March, Dina (s4) since 5 March 09:00. Camil (s3) is a private
// student with lesson p1 on 4 March; g1 is a group lesson on 5 March.
class BuildParentDailyReportTest : public LessonFixture {
protected:
  void SetUp() override {
    // The base goes first: the statements below change students it has already put into the
    // database.
    LessonFixture::SetUp();
    // Enrolment decides which kind of report is possible: s1 and s2 become group students, while
    // s3 stays private.
    c().execute("UPDATE students SET enrollment_type = 'group' WHERE id IN ('s1', 's2')");
    c().execute("UPDATE students SET code = 'C-1', parent_name = 'Hassan', grade = 'G3', parent_phone = '01011111111' "
                "WHERE id = 's1'");
    c().execute("INSERT INTO students (id, teacher_id, name, enrollment_type) VALUES ('s4', '1', 'Dina', 'group')");
    addGroup(u"gA"_s, at(2024, 3, 1));
    addMember(u"gA"_s, u"s1"_s, at(2024, 2, 1));
    addMember(u"gA"_s, u"s2"_s, at(2024, 2, 1), at(2024, 3, 1));
    addMember(u"gA"_s, u"s4"_s, at(2024, 3, 5, 9));
    addLesson({.id = u"p1"_s, .when = at(2024, 3, 4, 10), .student = u"s3"_s, .status = u"completed"_s});
    addLesson({.id = u"g1"_s, .when = at(2024, 3, 5, 18), .group = u"gA"_s, .status = u"completed"_s});
    local = std::make_unique<ParentDailyReportLocalDataSource>(*db);
    // A gate with no workspace loaded stands for a teacher working alone, who may build reports
    // and see money.
    gate = std::make_unique<WorkspaceSessionService>();
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
    billing = std::make_unique<BillingRepositoryImpl>(c());
    // The services are built from the bottom up, because each one is handed pointers to those made
    // before it.
    studentFinance = std::make_unique<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads.get(),
        .billing = billing.get(),
        .ensureGroupMonthlyDues = [this](int, int, const QString& id) { dueSteps << id; },
        .ensurePrivateMonthlyDues = [this](int, int, const QString& id) { dueSteps << id; },
        .clock = clock.fn()});
    cycleHistory = std::make_unique<GetStudentSessionCycleHistory>(cycles);
    finance = std::make_unique<ParentReportFinanceFacts>(ParentReportFinanceFacts::Dependencies{
        .studentFinance = studentFinance.get(), .cycleHistory = cycleHistory.get()});
    // Last, once the gate and the finance facts exist.
    repository = makeRepository(gate.get(), finance.get());
  }

  // One monthly due for 2024. The target month and the due date are separate arguments, and the
  // original and adjusted amounts are equal, so no discount is involved.
  void addDue(const QString& id, const QString& student, const std::optional<QString>& group, int month, qint64 amount,
              const QDateTime& dueDate, const QString& currency = QStringLiteral("EGP")) {
    c().execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
                " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
                " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
                " 'finance.monthlyTuition', ?, ?, ?, ?, 2024, ?, ?, ?)",
                {id, student, group, amount, amount, currency, month, dueDate, dueDate, dueDate});
  }
  // A payment in gA together with one allocation that puts its full amount on the given due. The
  // allocation's id is the payment's id with "-a" appended.
  void addPayment(const QString& id, const QString& student, const QString& due, qint64 amount, const QDateTime& when) {
    c().execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
                " exchange_rate_used, finance_ledger_version, category, paid_at, method, created_at, updated_at)"
                " VALUES (?, ?, 'gA', ?, 'EGP', ?, 1.0, 1, 'subscription', ?, 'cash', ?, ?)",
                {id, student, amount, amount, when, when, when});
    c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                " VALUES (?, ?, ?, ?, 'EGP', ?)",
                {id + u"-a"_s, id, due, amount, when});
  }

  // Lets a test choose the access gate and the finance source. The result keeps raw pointers to
  // fixture members, so it must not outlive the fixture. New ids count up as uuid-1, uuid-2 and so
  // on, which makes their order checkable.
  std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> makeRepository(WorkspaceSessionService* session,
                                                                            ParentReportFinanceFacts* finance = nullptr) {
    return std::make_unique<CanonicalParentDailyReportRepositoryImpl>(CanonicalParentDailyReportRepositoryImpl::Dependencies{
        .database = db.get(),
        .local = local.get(),
        .finance = finance,
        .followUp = [this] { return std::make_shared<DailyFollowUpReportServiceImpl>(*db); },
        .session = session,
        .clock = clock.fn(),
        .newId = [this] { return u"uuid-"_s + QString::number(++uuids); }});
  }

  Result<ParentDailyReport> build(const ParentDailyReportBuildRequest& request) {
    return BuildParentDailyReport(*repository).call(request);
  }

  // A request for a single day. The report date is the end of the resolved period, not the moment
  // of asking.
  static ParentDailyReportBuildRequest dailyRequest(const QString& student, const QDateTime& dayEnd,
                                                    const std::optional<QString>& group = std::nullopt) {
    ParentDailyReportBuildRequest request;
    request.studentId = student;
    request.period = ParentReportPeriodResolver::resolve(ParentReportPeriodType::today, dayEnd);
    request.reportDate = request.period.periodTo;
    request.groupId = group;
    return request;
  }
  // The same for a week or month: the anchor may be any moment inside it, and the report date
  // becomes the period's end, for example the end of 31 March for an anchor on 20 March.
  static ParentDailyReportBuildRequest periodRequest(const QString& student, ParentReportPeriodType type,
                                                     const QDateTime& anchor,
                                                     const std::optional<QString>& group = std::nullopt) {
    ParentDailyReportBuildRequest request;
    request.studentId = student;
    request.period = ParentReportPeriodResolver::resolve(type, anchor);
    request.reportDate = request.period.periodTo;
    request.groupId = group;
    return request;
  }
  // Takes the request by value, so the caller's copy keeps no lesson.
  static ParentDailyReportBuildRequest withSession(ParentDailyReportBuildRequest request, const QString& session) {
    request.sessionId = session;
    return request;
  }

  // Fixes the local time zone, so that day boundaries do not depend on the machine running the
  // tests.
  ScopedTimeZone cairo{"Africa/Cairo"};
  // Members are destroyed in reverse order. The repository stands after the services it points to,
  // so it goes before them; keep that order when adding a service.
  std::unique_ptr<ParentDailyReportLocalDataSource> local;
  std::unique_ptr<WorkspaceSessionService> gate;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceReadRepositoryImpl> reads;
  std::unique_ptr<BillingRepositoryImpl> billing;
  std::unique_ptr<GetStudentFinance> studentFinance;
  BuildCycleHistoryStub cycles;
  std::unique_ptr<GetStudentSessionCycleHistory> cycleHistory;
  std::unique_ptr<ParentReportFinanceFacts> finance;
  std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> repository;
  // Receives the id from each request to bring monthly dues up to date. Empty means that the
  // finance engine was not asked for them; no dues are created by the recording.
  QStringList dueSteps;
  int uuids = 0;
};

TEST_F(BuildParentDailyReportTest, RefusesEachBrokenRequestWithItsSentenceAndStoresNothing) {
  c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('gone', '1', 'Gone', 1)");
  c().execute("INSERT INTO student_groups (id, teacher_id, name, is_active) VALUES ('gI', '1', 'Idle', 0)");
  c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('gD', '1', 'Deleted', 1)");
  // Each of these three lessons breaks one rule: the first is deleted, the second lies a day
  // early, and the third is in the right group on the right day but also names a student.
  addLesson({.id = u"gone-lesson"_s, .when = at(2024, 3, 5, 9), .group = u"gA"_s, .deleted = true});
  addLesson({.id = u"other-day"_s, .when = at(2024, 3, 4, 9), .group = u"gA"_s});
  addLesson({.id = u"group-with-student"_s, .when = at(2024, 3, 5, 8), .group = u"gA"_s, .student = u"s1"_s});

  struct Case {
    const char* name;
    ParentDailyReportBuildRequest request;
    QString message;
  };
  const QDateTime day = ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 5));
  // Student s2 left on 1 March, before both the day and the week asked for; s4 joined on 5 March
  // and is refused for the 4th. Lesson g1 falls on the very day of the private request for s3, so
  // its scope alone is the reason for refusing it. Missing and deleted records share one message,
  // so the caller is not told which it was.
  const std::vector<Case> cases = {
      {"unknown student", dailyRequest(u"sX"_s, day), u"Student does not exist or is deleted: sX"_s},
      {"deleted student", dailyRequest(u"gone"_s, day), u"Student does not exist or is deleted: gone"_s},
      {"group student asked privately", dailyRequest(u"s1"_s, day), u"Student has no private report context"_s},
      {"unknown group", dailyRequest(u"s1"_s, day, u"gZ"_s), u"Group does not exist or is inactive: gZ"_s},
      {"inactive group", dailyRequest(u"s1"_s, day, u"gI"_s), u"Group does not exist or is inactive: gI"_s},
      {"deleted group", dailyRequest(u"s1"_s, day, u"gD"_s), u"Group does not exist or is inactive: gD"_s},
      {"left before the day", dailyRequest(u"s2"_s, day, u"gA"_s),
       u"Student is not a member of the requested group scope"_s},
      {"left before the week", periodRequest(u"s2"_s, ParentReportPeriodType::thisWeek, at(2024, 3, 5, 12), u"gA"_s),
       u"Student is not a member of the requested group scope"_s},
      {"joined after the day", dailyRequest(u"s4"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 4)), u"gA"_s),
       u"Student is not a member of the requested group scope"_s},
      {"unknown lesson", withSession(dailyRequest(u"s1"_s, day, u"gA"_s), u"nope"_s),
       u"Session does not exist or is deleted: nope"_s},
      {"deleted lesson", withSession(dailyRequest(u"s1"_s, day, u"gA"_s), u"gone-lesson"_s),
       u"Session does not exist or is deleted: gone-lesson"_s},
      {"lesson of another day", withSession(dailyRequest(u"s1"_s, day, u"gA"_s), u"other-day"_s),
       u"Session does not match the requested report scope/date"_s},
      {"private lesson in a group report", withSession(dailyRequest(u"s1"_s, day, u"gA"_s), u"p1"_s),
       u"Session does not match the requested report scope/date"_s},
      {"group lesson that names a student", withSession(dailyRequest(u"s1"_s, day, u"gA"_s), u"group-with-student"_s),
       u"Session does not match the requested report scope/date"_s},
      {"group lesson in a private report", withSession(dailyRequest(u"s3"_s, day), u"g1"_s),
       u"Session does not match the requested report scope/date"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto report = build(k.request);
    ASSERT_FALSE(report.has_value());
    // The kind matters as well as the text: a lack of rights gives a different failure type.
    EXPECT_TRUE(report.error().is<ValidationFailure>());
    EXPECT_EQ(report.error().message(), k.message);
  }
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM parent_daily_report_snapshots")->toInt64(), 0);

  // Joined on the report day, before its end: a member for that day.
  const auto joinedToday = build(dailyRequest(u"s4"_s, day, u"gA"_s));
  // She joined at 09:00 and the day is judged by its end, so the hours before her joining do not
  // exclude her.
  EXPECT_TRUE(joinedToday.has_value()) << joinedToday.error().message().toStdString();
}

TEST_F(BuildParentDailyReportTest, FindsTheLatestHeldLessonOfTheDayInTheReportsScope) {
  // Noon on the report day splits its lessons into begun and not yet begun.
  clock.set(at(2024, 3, 10, 12, 0));
  // Of the day's four lessons this one is chosen although it is the earliest: the 11:00 one is
  // cancelled, the 11:30 one names a student, and the 15:00 one has not begun by noon.
  addLesson({.id = u"early"_s, .when = at(2024, 3, 10, 9), .group = u"gA"_s, .status = u"completed"_s});
  addLesson({.id = u"cancelled"_s, .when = at(2024, 3, 10, 11), .group = u"gA"_s, .status = u"cancelled"_s});
  addLesson({.id = u"with-student"_s, .when = at(2024, 3, 10, 11, 30), .group = u"gA"_s, .student = u"s1"_s});
  addLesson({.id = u"not-begun"_s, .when = at(2024, 3, 10, 15), .group = u"gA"_s});
  addLesson({.id = u"next"_s, .when = at(2024, 3, 12, 18), .group = u"gA"_s});
  addLesson({.id = u"next-cancelled"_s, .when = at(2024, 3, 11, 18), .group = u"gA"_s, .status = u"cancelled"_s});
  // The attendance row's id is the lesson and student joined by a colon, early:s1, which the
  // update below relies on.
  addAttendance(u"early"_s, u"s1"_s, false, u"late"_s);
  c().execute("UPDATE group_session_attendance SET performance_score = 4, is_homework_done = 1, "
              "recitation_score = 7, recitation_max_score = 10, notes = ' came late ' WHERE id = 'early:s1'");
  c().execute("UPDATE sessions SET duration_minutes = 90 WHERE id = 'early'");
  // The exam belongs to the chosen lesson, so its score enters the report with that lesson's id
  // and time.
  c().execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES ('e1', 'gA', 'early', 'Quiz', 20)");
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES ('x1', 'e1', 's1', 17, 0)");

  const auto report = build(dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 10)), u"gA"_s));
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  const CanonicalFacts& facts = report->facts;
  ASSERT_TRUE(facts.session);
  EXPECT_EQ(*facts.session, (ParentReportSessionSnapshot{u"early"_s, at(2024, 3, 10, 9), u"completed"_s, 90}));
  EXPECT_EQ(facts.attendance, ReportAttendance::late);
  EXPECT_EQ(facts.performanceScore, 4);
  EXPECT_EQ(facts.homeworkCompleted, true);
  EXPECT_EQ(facts.recitationScore, 7);
  EXPECT_EQ(facts.recitationMaxScore, 10);
  // Stored with spaces around it; the report carries the trimmed note.
  EXPECT_EQ(facts.sessionNote, u"came late"_s);
  ASSERT_EQ(facts.examEntries.size(), 1u);
  EXPECT_EQ(facts.examEntries[0], (PeriodExamEntry{u"early"_s, at(2024, 3, 10, 9), u"Quiz"_s, 20, 17.0, false}));
  ASSERT_TRUE(facts.dailyPerformance);
  EXPECT_TRUE(facts.dailyPerformance->hasAttendance);
  // A daily report leaves the period figures empty, as a period report does with the daily ones.
  EXPECT_FALSE(facts.periodAggregate);
  EXPECT_FALSE(facts.periodPerformance);
  ASSERT_TRUE(facts.nextSession);
  // The 11 March lesson is cancelled and skipped. The one at 15:00 is still to come, but lies
  // inside the report day, so it is not the next lesson either.
  EXPECT_EQ(*facts.nextSession, (ParentReportNextSessionSnapshot{u"next"_s, at(2024, 3, 12, 18)}));
  EXPECT_EQ(facts.student, (ParentReportStudentSnapshot{u"s1"_s, u"Ali"_s, u"C-1"_s, u"Hassan"_s, u"G3"_s,
                                                        u"01011111111"_s}));
  EXPECT_EQ(facts.context, (ParentReportContextSnapshot{ParentReportContextType::group, u"group:gA"_s, u"gA"_s,
                                                        u"Group gA"_s}));
  // The request has no configuration, so no money is looked up.
  EXPECT_FALSE(facts.finance);

  // A day without a held lesson is a report without one, not a failure.
  const auto empty = build(dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 9)), u"gA"_s));
  ASSERT_TRUE(empty.has_value()) << empty.error().message().toStdString();
  EXPECT_FALSE(empty->facts.session);
  // With no lesson, attendance says "not recorded", and the score and performance are absent;
  // nothing is reported as an absence or a zero.
  EXPECT_EQ(empty->facts.attendance, ReportAttendance::notRecorded);
  EXPECT_TRUE(empty->facts.examEntries.empty());
  EXPECT_TRUE(empty->facts.customFieldEntries.empty());
  EXPECT_FALSE(empty->facts.dailyPerformance);
  EXPECT_FALSE(empty->facts.performanceScore);

  // A private report takes the student's own lesson, never a group's.
  const auto privateReport = build(dailyRequest(u"s3"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 4))));
  ASSERT_TRUE(privateReport.has_value()) << privateReport.error().message().toStdString();
  ASSERT_TRUE(privateReport->facts.session);
  EXPECT_EQ(privateReport->facts.session->id, u"p1"_s);
  // A private report's source id is built from the student, where a group report's is built from
  // the group.
  EXPECT_EQ(privateReport->facts.context.sourceId, u"private:s3"_s);
  EXPECT_EQ(privateReport->facts.context.type, ParentReportContextType::privateLesson);
  EXPECT_FALSE(privateReport->facts.context.groupId);
}

TEST_F(BuildParentDailyReportTest, OverridesReplaceTheStoredFactsExactlyAsGiven) {
  clock.set(at(2024, 3, 10, 12, 0));
  addLesson({.id = u"early"_s, .when = at(2024, 3, 10, 9), .group = u"gA"_s, .status = u"completed"_s});
  addAttendance(u"early"_s, u"s1"_s, false, u"absent"_s);
  c().execute("UPDATE group_session_attendance SET performance_score = 2, is_homework_done = 0, "
              "notes = 'stored note' WHERE id = 'early:s1'");
  // A select field stores the option's key and reports its label: the stored calm appears as هادئ.
  // The returned id is used below, since values are tied to the field's id.
  const QString behaviour = c().dao<FollowUpFieldDao>().addCustomField(
      u"custom_behave01"_s, u"السلوك"_s, {{u"calm"_s, u"هادئ"_s}, {u"busy"_s, u"نشيط"_s}}, u"select"_s);
  const QString topic = c().dao<FollowUpFieldDao>().addCustomField(u"custom_topic001"_s, u"الموضوع"_s, {}, u"text"_s);
  const QString hiddenField =
      c().dao<FollowUpFieldDao>().addCustomField(u"custom_hidden01"_s, u"مخفي"_s, {}, u"text"_s);
  // The field keeps its stored value, 'secret', but must not appear in the report.
  c().dao<FollowUpFieldDao>().setIncludeInReport(hiddenField, false);
  c().execute("INSERT INTO follow_up_field_values (id, field_id, session_id, student_id, value) VALUES "
              "('v1', ?, 'early', 's1', 'calm'), ('v2', ?, 'early', 's1', ' Fractions '), "
              "('v3', ?, 'early', 's1', 'secret')",
              {behaviour, topic, hiddenField});
  const QDateTime day = ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 10));

  const auto stored = build(dailyRequest(u"s1"_s, day, u"gA"_s));
  ASSERT_TRUE(stored.has_value()) << stored.error().message().toStdString();
  // The select value is translated to its label, the text value is trimmed, and the hidden field
  // is left out.
  EXPECT_EQ(stored->facts.customFieldEntries,
            (std::vector<ResolvedCustomFieldEntry>{{behaviour, u"السلوك"_s, u"هادئ"_s},
                                                   {topic, u"الموضوع"_s, u"Fractions"_s}}));
  EXPECT_EQ(stored->facts.sessionNote, u"stored note"_s);

  ParentDailyReportBuildRequest request = dailyRequest(u"s1"_s, day, u"gA"_s);
  ParentDailyReportFactOverrides overrides;
  overrides.homeworkDone = true;
  // The has flags say that a value was given, so that an override which was left alone can be told
  // apart from one that was set.
  overrides.hasHomeworkDone = true;
  overrides.recitationScore = 3;
  overrides.recitationMaxScore = 5;
  overrides.hasRecitation = true;
  request.factOverrides = overrides;
  // A blank typed value takes the field out; an unknown option shows as typed.
  request.customFieldOverrides = std::map<QString, QString>{{topic, u"  "_s}, {behaviour, u"loud"_s}};
  const auto overridden = build(request);
  ASSERT_TRUE(overridden.has_value()) << overridden.error().message().toStdString();
  const CanonicalFacts& facts = overridden->facts;
  EXPECT_EQ(facts.attendance, ReportAttendance::absent);  // unset: the stored attendance
  EXPECT_FALSE(facts.performanceScore);                   // unset stays unset
  // The stored note is not used as a fallback: once overrides are present, the note and score come
  // from them alone. Attendance is the exception and keeps its stored value while unset.
  EXPECT_FALSE(facts.sessionNote);
  EXPECT_EQ(facts.homeworkCompleted, true);
  EXPECT_EQ(facts.recitationScore, 3);
  EXPECT_EQ(facts.recitationMaxScore, 5);
  // The typed values take the place of the stored ones: the blank topic disappears, and "loud",
  // which is not among the options, is shown unchanged.
  EXPECT_EQ(facts.customFieldEntries,
            (std::vector<ResolvedCustomFieldEntry>{{behaviour, u"السلوك"_s, u"loud"_s}}));

  overrides.attendance = ReportAttendance::excused;
  // The request holds its own copy of the overrides, so the change has to be assigned again.
  request.factOverrides = overrides;
  const auto excused = build(request);
  ASSERT_TRUE(excused.has_value());
  EXPECT_EQ(excused->facts.attendance, ReportAttendance::excused);
}

TEST_F(BuildParentDailyReportTest, FollowUpSettingsHideTheirSections) {
  auto& fields = c().dao<FollowUpFieldDao>();
  // Finds a built-in field's id by its key, since the settings below are changed by id. The key
  // must exist, because the result is used without a check.
  const auto idOf = [&](const char* key) {
    return c().scalar("SELECT id FROM follow_up_field_definitions WHERE key = ?", {QString::fromLatin1(key)})->toText();
  };
  // A field can leave the report in two ways: by being disabled, or by staying enabled but
  // excluded from reports.
  fields.setEnabled(idOf("exams"), false);
  fields.setIncludeInReport(idOf("homework"), false);
  fields.setEnabled(idOf("monthly_dues"), false);
  const auto report = build(dailyRequest(u"s3"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 4))));
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  using S = ParentReportSection;
  // The list's order does not follow the calls: exams was switched off first, but homework comes
  // first.
  EXPECT_EQ(report->facts.hiddenSections, (std::vector<S>{S::homework, S::exams, S::grades}));
}

TEST_F(BuildParentDailyReportTest, APeriodReportCountsTheHeldLessonsOfTheMembership) {
  clock.set(at(2024, 3, 20, 12, 0));
  // Dina joined on 5 March: the lessons before do not count for her.
  addLesson({.id = u"m1"_s, .when = at(2024, 3, 3, 18), .group = u"gA"_s, .status = u"completed"_s});
  // m2 is held and counts. m3 is postponed and does not. m4 has no status given, but its time
  // passed before the clock's 20 March, so it counts. m5 is inside the month but still ahead, and
  // the last lesson lies in April.
  addLesson({.id = u"m2"_s, .when = at(2024, 3, 6, 18), .group = u"gA"_s, .status = u"completed"_s});
  addLesson({.id = u"m3"_s, .when = at(2024, 3, 13, 18), .group = u"gA"_s, .status = u"postponed"_s});
  addLesson({.id = u"m4"_s, .when = at(2024, 3, 17, 18), .group = u"gA"_s});
  addLesson({.id = u"m5"_s, .when = at(2024, 3, 27, 18), .group = u"gA"_s});
  addLesson({.id = u"april"_s, .when = at(2024, 4, 3, 18), .group = u"gA"_s});
  // Attendance is recorded even for m1, before she joined, to show that membership decides what
  // counts and not the presence of a record.
  addAttendance(u"m1"_s, u"s4"_s);
  addAttendance(u"m2"_s, u"s4"_s);
  addAttendance(u"m4"_s, u"s4"_s, false, u"absent"_s);

  // The anchor is in the middle of the month, yet the period covers all of March.
  const auto report = build(periodRequest(u"s4"_s, ParentReportPeriodType::thisMonth, at(2024, 3, 20), u"gA"_s));
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  const CanonicalFacts& facts = report->facts;
  ASSERT_TRUE(facts.periodAggregate);
  EXPECT_EQ(facts.periodAggregate->type, ParentReportPeriodType::thisMonth);
  // g1 (5 March, after the join, nothing recorded for her), m2 and m4.
  EXPECT_EQ(facts.periodAggregate->sessionsCount, 3);
  // Present in m2 and absent from m4. The lesson with nothing recorded is in neither count, so the
  // two need not add up to the number of lessons.
  EXPECT_EQ(facts.periodAggregate->presentCount, 1);
  EXPECT_EQ(facts.periodAggregate->absentCount, 1);
  EXPECT_TRUE(facts.periodPerformance);
  // A period report has no single lesson, so the facts that belong to one stay empty.
  EXPECT_FALSE(facts.session);
  EXPECT_FALSE(facts.dailyPerformance);
  EXPECT_EQ(facts.attendance, ReportAttendance::notRecorded);
  EXPECT_TRUE(facts.examEntries.empty());
  // The period's last day, although the clock stands at 20 March.
  EXPECT_EQ(report->reportDate, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 31)));
  // The next lesson comes after the period's end.
  ASSERT_TRUE(facts.nextSession);
  // m5 on 27 March is also in the future, but it falls inside the period.
  EXPECT_EQ(facts.nextSession->id, u"april"_s);
}

TEST_F(BuildParentDailyReportTest, EachBuildIsANewDraftWithFreshIdsAndTheRequestsPresentation) {
  ParentDailyReportBuildRequest request = dailyRequest(u"s3"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 4)));
  request.presentation.title = u"عنوان"_s;
  request.presentation.visibleSections = {ParentReportSection::attendance};
  const auto first = build(request);
  const auto second = build(request);
  ASSERT_TRUE(first.has_value() && second.has_value());
  // Each build takes two ids, the logical report's first and the revision's own second. Building
  // twice therefore uses four, and the second draft shares nothing with the first.
  EXPECT_EQ(first->logicalReportId, u"uuid-1"_s);
  EXPECT_EQ(first->id, u"uuid-2"_s);
  EXPECT_EQ(second->logicalReportId, u"uuid-3"_s);
  EXPECT_EQ(second->id, u"uuid-4"_s);
  EXPECT_EQ(first->revision, 1);
  EXPECT_EQ(first->lifecycle, ParentDailyReportLifecycle::draft);
  // The clock's local time is stored as UTC, and the line below checks that the value is marked as
  // such.
  EXPECT_EQ(first->createdAt, clock.now().toUTC());
  EXPECT_EQ(first->createdAt.timeSpec(), Qt::UTC);
  EXPECT_EQ(first->updatedAt, first->createdAt);
  EXPECT_FALSE(first->reviewedAt);
  EXPECT_FALSE(first->publishedAt);
  EXPECT_EQ(first->presentation, request.presentation);
  EXPECT_EQ(first->reportDate, request.reportDate);
  // Building alone writes no snapshot, even when it succeeds.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM parent_daily_report_snapshots")->toInt64(), 0);
}

TEST_F(BuildParentDailyReportTest, FinanceSumsTheOpenDuesUpToTheReportsMonth) {
  // Dated in March: January unpaid and overdue, February partly paid, March
  // paid in full, April not yet; another group's due stays out.
  addDue(u"jan"_s, u"s1"_s, u"gA"_s, 1, 300, at(2024, 1, 5));
  addDue(u"feb"_s, u"s1"_s, u"gA"_s, 2, 300, at(2024, 2, 5));
  addDue(u"mar"_s, u"s1"_s, u"gA"_s, 3, 300, at(2024, 3, 5));
  addDue(u"apr"_s, u"s1"_s, u"gA"_s, 4, 300, at(2024, 4, 5));
  addGroup(u"gB"_s, at(2024, 1, 1));
  addDue(u"other"_s, u"s1"_s, u"gB"_s, 2, 999, at(2024, 2, 5));
  // February keeps 200 open after this payment, and March is settled by the next one.
  addPayment(u"pay-feb"_s, u"s1"_s, u"feb"_s, 100, at(2024, 2, 6, 10));
  addPayment(u"pay-mar"_s, u"s1"_s, u"mar"_s, 300, at(2024, 3, 6, 10));
  // Taken before the first build, to show later that building adds no dues.
  const qint64 duesBefore = c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64();

  ParentDailyReportBuildRequest request = dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 5)),
                                                       u"gA"_s);
  // Without the finance section in the configuration the report would carry no figures at all.
  request.config = buildConfig(true);
  const auto report = build(request);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  ASSERT_TRUE(report->facts.finance);
  // January and February are the dues still open: 600 asked, 100 paid, 500 left. March is settled,
  // so neither its 300 due nor its 300 payment is included, April lies after the report's month,
  // and the 999 belongs to gB.
  EXPECT_EQ(*report->facts.finance,
            (ParentReportFinanceSnapshot{u"EGP"_s, 600, 100, 500, 300, u"group:gA"_s, std::nullopt}));
  EXPECT_EQ(report->resolvedConfig, request.config);

  // A second build is a second report, not a second set of dues.
  const auto again = build(request);
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->id, report->id);
  EXPECT_NE(again->logicalReportId, report->logicalReportId);
  // The money is worked out anew from the same rows, so the figures match while the ids differ.
  EXPECT_EQ(again->facts.finance, report->facts.finance);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), duesBefore);

  // All paid: no finance figures.
  addPayment(u"pay-jan"_s, u"s1"_s, u"jan"_s, 300, at(2024, 3, 7, 10));
  // February now has 100 + 200 = 300 and is settled like January.
  addPayment(u"pay-feb2"_s, u"s1"_s, u"feb"_s, 200, at(2024, 3, 7, 10));
  const auto settled = build(request);
  ASSERT_TRUE(settled.has_value());
  // These payments are dated 7 March and still count in a report for the 5th. With nothing open up
  // to March the figures are left out, not shown as zeros, although April is still unpaid.
  EXPECT_FALSE(settled->facts.finance);
}

TEST_F(BuildParentDailyReportTest, MoneyIsReadOnlyForReportsThatShowIt) {
  // A due in another currency in scope blocks only a report with money.
  addDue(u"usd"_s, u"s1"_s, u"gA"_s, 2, 50, at(2024, 2, 5), u"USD"_s);
  ParentDailyReportBuildRequest request = dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 5)),
                                                       u"gA"_s);
  // Money stays unread both with no configuration at all and with one that lacks the finance
  // section.
  for (const std::optional<ResolvedParentReportConfig>& config :
       {std::optional<ResolvedParentReportConfig>(), std::optional<ResolvedParentReportConfig>(buildConfig(false))}) {
    request.config = config;
    const auto without = build(request);
    ASSERT_TRUE(without.has_value()) << without.error().message().toStdString();
    EXPECT_FALSE(without->facts.finance);
  }
  // Nothing asked the finance engine, so no dues were brought up to date.
  EXPECT_TRUE(dueSteps.isEmpty());

  request.config = buildConfig(true);
  const auto with = build(request);
  ASSERT_FALSE(with.has_value());
  EXPECT_TRUE(with.error().is<ValidationFailure>());
  // The USD due makes the whole build fail; amounts in two currencies are not added up, nor is the
  // due silently left out.
  EXPECT_EQ(with.error().message(), u"Finance obligation projection scope/currency mismatch"_s);
  // The dues were brought up to date before the mismatch was found, so a failed build may already
  // have run those steps.
  EXPECT_FALSE(dueSteps.isEmpty());
}

TEST_F(BuildParentDailyReportTest, SessionCycleStudentsShowTheirGroupsCurrentCycle) {
  // This payment type takes the group off the monthly dues and onto session cycles.
  c().execute("UPDATE student_groups SET payment_type = 'specific_sessions' WHERE id = 'gA'");
  // Two cycles of gA, of which the third is current, and a current one of gB that must stay out
  // despite its mark.
  cycles.cycles = {buildCycle(u"gA"_s, 2, false, 0, 150), buildCycle(u"gA"_s, 3, true, 100, 200),
                   buildCycle(u"gB"_s, 7, true, 0, 900)};
  ParentDailyReportBuildRequest request = dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 5)),
                                                       u"gA"_s);
  request.config = buildConfig(true);
  const auto report = build(request);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  ASSERT_TRUE(report->facts.finance);
  // The 200 outstanding and 100 paid are those of current cycle 3. The total of 350 adds the 150
  // left from cycle 2, which is also shown on its own. The last value is the current cycle's
  // index.
  EXPECT_EQ(*report->facts.finance, (ParentReportFinanceSnapshot{u"EGP"_s, 200, 100, 350, 150, u"group:gA"_s, 3}));
  EXPECT_TRUE(dueSteps.isEmpty());  // cycles never go through the monthly dues
}

TEST_F(BuildParentDailyReportTest, AccessDecidesWhetherToBuildAndWhetherMoneyIsShown) {
  // One open due, so that a missing finance block means lack of access and not a lack of debt.
  addDue(u"jan"_s, u"s1"_s, u"gA"_s, 1, 300, at(2024, 1, 5));
  ParentDailyReportBuildRequest request = dailyRequest(u"s1"_s, ParentReportPeriodResolver::dayEnd(QDate(2024, 3, 5)),
                                                       u"gA"_s);
  request.config = buildConfig(true);
  using P = WorkspacePermission;
  struct Case {
    const char* name;
    // May be null, which stands for having no membership service.
    std::unique_ptr<WorkspaceSessionService> gate;
    bool builds;
    bool showsMoney;
  };
  // Filled by push_back because a Case owns its gate and can be moved but not copied, which rules
  // out an initializer list.
  std::vector<Case> cases;
  cases.push_back({"teacher alone", std::make_unique<WorkspaceSessionService>(), true, true});
  cases.push_back({"owner", resolvedWorkspaceGate(buildMember(WorkspaceRole::owner, {})), true, true});
  cases.push_back({"assistant with both rights",
                   resolvedWorkspaceGate(buildMember(WorkspaceRole::assistant,
                                                     {P::viewStudents, P::manageParentReports, P::viewPayments,
                                                      P::viewFinance})),
                   true, true});
  // The report is still built, with the money left out; a missing finance right is not an error.
  cases.push_back({"assistant without finance",
                   resolvedWorkspaceGate(buildMember(WorkspaceRole::assistant, {P::viewStudents, P::manageParentReports})),
                   true, false});
  // The opposite case: the right to see finance does not help without the right to manage parent
  // reports.
  cases.push_back({"assistant without parent reports",
                   resolvedWorkspaceGate(buildMember(WorkspaceRole::assistant, {P::viewStudents, P::viewFinance})),
                   false, false});
  // The needed right is listed, but the membership is not confirmed, so it does not count yet.
  cases.push_back({"assistant not confirmed yet",
                   unresolvedWorkspaceGate(buildMember(WorkspaceRole::assistant, {P::manageParentReports})), false,
                   false});
  // With nobody to ask about rights the answer is no, unlike the teacher alone, whose service
  // exists.
  cases.push_back({"no membership service", nullptr, false, false});
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The list is shared by the rows, so the previous row's entries must go first.
    dueSteps.clear();
    auto guarded = makeRepository(k.gate.get(), finance.get());
    // Calls the guarded repository directly, since the build helper uses the fixture's own
    // repository and gate.
    const auto report = guarded->build(request);
    ASSERT_EQ(report.has_value(), k.builds);
    if (!k.builds) {
      EXPECT_TRUE(report.error().is<WorkspacePermissionFailure>());
      // Access is checked before the finance engine is asked for anything.
      EXPECT_TRUE(dueSteps.isEmpty());
      continue;
    }
    EXPECT_EQ(report->facts.finance.has_value(), k.showsMoney);
    // Where money may not be shown it is not even read, so no dues are brought up to date for it.
    EXPECT_EQ(dueSteps.isEmpty(), !k.showsMoney);
  }
}

}  // namespace
}  // namespace quorvi::testing
