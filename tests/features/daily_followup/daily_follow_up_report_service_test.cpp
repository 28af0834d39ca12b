/*
 * Tests the service that turns projections into group and student reports, with Arabic texts and
 * the list of fields to show. The fixture puts finance reads over the same account database behind
 * the service, and its group due step only notes the student's id in dueSteps, so a test can tell
 * whether finance was asked. Failures come back as Result values with a message, including the
 * lesson errors that the projection service throws. The tests change field definitions or rows
 * between calls and compare the resulting texts.
 */
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Group Alpha (from 1 March 2024) with Ali (s1) and Badr (s2) as members;
// Camil (s3) has a private lesson and Alpha as his own group. The real
// finance reads stand behind the service; their due step only counts.
class DailyFollowUpReportServiceTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"gA"_s, at(2024, 3, 1));
    c().execute("UPDATE student_groups SET whatsapp_group_link = 'https://chat/x' WHERE id = 'gA'");
    // Camil's own group is gA, but he is no member, so he counts as an outsider on g1 until a test
    // adds him.
    c().execute("UPDATE students SET group_id = 'gA' WHERE id = 's3'");
    addMember(u"gA"_s, u"s1"_s, at(2024, 2, 1));
    addMember(u"gA"_s, u"s2"_s, at(2024, 2, 1));
    addLesson({.id = u"g1"_s, .when = at(2024, 3, 5, 18), .group = u"gA"_s, .status = u"completed"_s});
    addLesson({.id = u"p1"_s, .when = at(2024, 3, 4, 10), .student = u"s3"_s, .status = u"attended"_s});

    // The objects are built in order of dependence: reads holds a raw pointer to rates, and
    // finance holds raw pointers to reads and billing. The fixture owns them all.
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
    billing = std::make_unique<BillingRepositoryImpl>(c());
    // The private due step records nothing, so an empty dueSteps says something about group dues
    // alone.
    finance = std::make_shared<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads.get(),
        .billing = billing.get(),
        .ensureGroupMonthlyDues = [this](int, int, const QString& id) { dueSteps << id; },
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {}});
  }

  // The DAO's setters take a definition's id, while tests know the seeded key. The key must exist,
  // as the result is dereferenced unchecked.
  QString fieldId(const QString& key) {
    return c().scalar("SELECT id FROM follow_up_field_definitions WHERE key = ?", {key})->toText();
  }
  // The field is enabled in both cases and only its place in the report changes. Passing false
  // thus tests an enabled field left out of the report, not a disabled one.
  void showMonthlyDues(bool shown) {
    auto& fields = c().dao<FollowUpFieldDao>();
    fields.setEnabled(fieldId(u"monthly_dues"_s), true);
    fields.setIncludeInReport(fieldId(u"monthly_dues"_s), shown);
  }
  static QStringList fieldKeys(const DailyStudentReportData& r) {
    QStringList keys;
    for (const auto& f : r.fields) keys << f.key;
    return keys;
  }
  // Returns a marker when the report has no such field, so that an absent field cannot be mistaken
  // for one with empty text.
  static QString fieldText(const DailyStudentReportData& r, const QString& key) {
    for (const auto& f : r.fields)
      if (f.key == key) return f.text;
    return u"<missing>"_s;
  }

  DailyFollowUpReportServiceImpl service(bool withFinance = true) {
    return DailyFollowUpReportServiceImpl(*db, withFinance ? finance : nullptr);
  }

  // Declared before the finance members, so the time zone is set before SetUp runs and is restored
  // after they are gone.
  ScopedTimeZone cairo{"Africa/Cairo"};
  // Members are destroyed in reverse order, so finance goes before the billing, reads and rates
  // objects it points to, directly or through reads. Keep this order when adding members.
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceReadRepositoryImpl> reads;
  std::unique_ptr<BillingRepositoryImpl> billing;
  std::shared_ptr<GetStudentFinance> finance;
  QStringList dueSteps;
};

// Ali has an attendance row and no follow-up row, Badr the reverse, so each text can be traced to
// one source. A student with both is not covered here.
TEST_F(DailyFollowUpReportServiceTest, GroupReportCompletesTheRosterAndResolvesEveryReportField) {
  addAttendance(u"g1"_s, u"s1"_s, false, u"late"_s);
  c().execute("UPDATE group_session_attendance SET performance_score = 4, is_homework_done = 0, "
              "recitation_score = 7, recitation_max_score = 10, notes = ' said hi ' WHERE id = 'g1:s1'");
  c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction, note) "
              "VALUES ('f1', 'g1', 's2', 'good', 'partial', 'active', ' kind ')");
  c().execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES "
              "('eB', 'gA', 'g1', 'B quiz', 10), ('eA', 'gA', 'g1', 'A quiz', 20)");
  // x2 has a score of 20 and the absent flag together; the flag must win over the score.
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
              "('x1', 'eB', 's1', 7.5, 0), ('x2', 'eA', 's1', 20, 1)");
  // The roster has to be empty at this point, or the later count of 2 would not show that the read
  // filled it.
  ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id = 'g1'")->toInt64(), 0);

  const auto report = service().buildGroupReport(u"g1"_s);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  EXPECT_EQ(report->groupName, u"Group gA"_s);
  EXPECT_EQ(report->sessionDate, at(2024, 3, 5, 18));
  EXPECT_EQ(report->sessionId, u"g1"_s);
  EXPECT_EQ(report->whatsappGroupLink, u"https://chat/x"_s);
  // Reading brought the current members into the lesson's roster.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id = 'g1'")->toInt64(), 2);
  ASSERT_EQ(report->students.size(), 2u);

  const DailyStudentReportData& ali = report->students[0];
  EXPECT_EQ(ali.studentId, u"s1"_s);
  EXPECT_EQ(ali.attendance, SessionFollowUpAttendance::late);
  EXPECT_EQ(ali.attendanceLabel, u"متأخر"_s);
  // The score 7 and maximum 10 of the attendance row are joined as "7/10". The performance score 4
  // is shown as a word, not as a number.
  EXPECT_EQ(ali.recitationText, u"7/10"_s);
  EXPECT_EQ(ali.homeworkText, u"لم يُنجز"_s);
  EXPECT_EQ(ali.performanceText, u"جيد جدًا"_s);
  // The stored note is ' said hi '; the report trims it, unlike the projection.
  EXPECT_EQ(ali.note, u"said hi"_s);
  // Exams are listed by name, so A comes before B although eB was inserted first. The absent entry
  // loses its score of 20 in the structured list too.
  EXPECT_EQ(ali.examsText, u"A quiz: لم يؤدِ الامتحان، B quiz: 7.5/10"_s);
  const std::vector<DailyFollowUpExamEntry> entries{{u"A quiz"_s, 20, std::nullopt, true},
                                                    {u"B quiz"_s, 10, 7.5, false}};
  EXPECT_EQ(ali.examEntries, entries);
  // Monthly dues are seeded disabled: six report fields, in seeding order.
  EXPECT_EQ(fieldKeys(ali), (QStringList{u"attendance"_s, u"memorization"_s, u"homework"_s, u"interaction"_s,
                                         u"exams"_s, u"teacher_note"_s}));
  // With no follow-up row, the teacher's note is the note on the attendance row. Badr's comes from
  // his follow-up row instead.
  EXPECT_EQ(fieldText(ali, u"teacher_note"_s), u"said hi"_s);

  const DailyStudentReportData& badr = report->students[1];
  // No attendance row gives a "not recorded" text, not an absence.
  EXPECT_EQ(badr.attendance, SessionFollowUpAttendance::notRecorded);
  EXPECT_EQ(badr.memorization, MemorizationLevel::good);
  EXPECT_EQ(fieldText(badr, u"memorization"_s), u"جيد"_s);
  EXPECT_EQ(fieldText(badr, u"homework"_s), u"جزئي"_s);
  EXPECT_EQ(fieldText(badr, u"interaction"_s), u"فعال"_s);
  EXPECT_EQ(fieldText(badr, u"teacher_note"_s), u"kind"_s);
  EXPECT_EQ(fieldText(badr, u"attendance"_s), u"غير مسجل"_s);
  // The dues field is disabled, so building a whole group report must not have reached finance.
  EXPECT_TRUE(dueSteps.isEmpty());
}

TEST_F(DailyFollowUpReportServiceTest, StateErrorsCarryTheirTexts) {
  // p0 has neither a group nor a student, so any student asked for is an outsider.
  addLesson({.id = u"p0"_s, .when = at(2024, 3, 4, 11)});
  addLesson({.id = u"gone"_s, .when = at(2024, 3, 4, 12), .group = u"gA"_s, .deleted = true});
  const struct {
    const char* label;
    // Each result is mapped to Unit so that group and student reports fit one signature; only the
    // error is compared.
    std::function<Result<Unit>(DailyFollowUpReportServiceImpl&)> call;
    QString message;
  } cases[] = {
      {"missing", [](auto& s) { return mapResult(s.buildGroupReport(u"nope"_s), [](auto&) { return Unit{}; }); },
       u"Session not found: nope"_s},
      {"deleted", [](auto& s) { return mapResult(s.buildStudentReport(u"gone"_s, u"s1"_s), [](auto&) { return Unit{}; }); },
       u"Session not found: gone"_s},
      {"private group report", [](auto& s) { return mapResult(s.buildGroupReport(u"p1"_s), [](auto&) { return Unit{}; }); },
       u"A group report requires a group session"_s},
      {"no student", [](auto& s) { return mapResult(s.buildStudentReport(u"p0"_s, u"s3"_s), [](auto&) { return Unit{}; }); },
       u"Student is not part of session p0"_s},
      {"outsider", [](auto& s) { return mapResult(s.buildStudentReport(u"g1"_s, u"s3"_s), [](auto&) { return Unit{}; }); },
       u"Student is not part of session g1"_s},
  };
  auto s = service();
  // Inside this loop c is the table entry and hides the fixture's c().
  for (const auto& c : cases) {
    const auto r = c.call(s);
    ASSERT_FALSE(r.has_value()) << c.label;
    EXPECT_EQ(r.error().message(), c.message) << c.label;
  }
  // Asking for an outsider's projection is no failure: the call succeeds with an empty optional,
  // whereas buildStudentReport on the same pair returns an error.
  const auto none = s.resolveProjection(u"g1"_s, u"s3"_s);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, std::nullopt);
}

// The lesson of 10 February precedes the group's start on 1 March. The report succeeds with no
// students, and no roster rows are left behind.
TEST_F(DailyFollowUpReportServiceTest, ALessonOutsideTheGroupWindowHasNoStudents) {
  addLesson({.id = u"early"_s, .when = at(2024, 2, 10, 18), .group = u"gA"_s});
  const auto report = service().buildGroupReport(u"early"_s);
  ASSERT_TRUE(report.has_value());
  EXPECT_TRUE(report->students.empty());
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id = 'early'")->toInt64(), 0);
}

TEST_F(DailyFollowUpReportServiceTest, PrivateReportUsesTheSessionRowAndTheStudentsOwnGroup) {
  c().execute("UPDATE sessions SET homework = 'not_done' WHERE id = 'p1'");
  const auto r = service().buildStudentReport(u"p1"_s, u"s3"_s);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->attendance, SessionFollowUpAttendance::attended);
  // 'not_done' on the sessions row gives the same label as is_homework_done = 0 on a group
  // attendance row.
  EXPECT_EQ(r->homeworkText, u"لم يُنجز"_s);
  EXPECT_EQ(r->groupName, u"Group gA"_s);
  // The group's name is borrowed from Camil's own group, its chat link is not.
  EXPECT_EQ(r->whatsappGroupLink, std::nullopt);
  EXPECT_FALSE(r->isGroupSession);
  EXPECT_TRUE(r->examEntries.empty());
  EXPECT_EQ(r->examsText, u"لا يوجد"_s);
}

TEST_F(DailyFollowUpReportServiceTest, MonthlyDuesAreReadOnlyWhileAReportFieldShowsThem) {
  showMonthlyDues(false);
  auto s = service();
  ASSERT_TRUE(s.buildGroupReport(u"g1"_s).has_value());
  EXPECT_TRUE(dueSteps.isEmpty()) << "no balance read and no due made";

  // The same service object is used again on purpose: it must notice the changed definition, so
  // definitions cannot be kept from the first build.
  showMonthlyDues(true);
  const auto report = s.buildGroupReport(u"g1"_s);
  ASSERT_TRUE(report.has_value());
  // The due step runs once for each student, in report order.
  EXPECT_EQ(dueSteps, (QStringList{u"s1"_s, u"s2"_s}));
  // Finance was read and found nothing owed. That text differs from "not recorded", which stands
  // for a balance that could not be read.
  EXPECT_EQ(fieldText(report->students[0], u"monthly_dues"_s), u"لا يوجد مستحقات"_s);

  // Without a finance use case the line reads as not recorded.
  const auto bare = service(false).buildStudentReport(u"g1"_s, u"s1"_s);
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(fieldText(*bare, u"monthly_dues"_s), u"غير مسجل"_s);

  // A failing balance read gives the same text and the report goes on.
  c().execute("ALTER TABLE billing_obligations RENAME TO billing_obligations_away");
  // The renamed table makes the balance query fail and is not renamed back, so any check that
  // needs finance has to come before this point.
  const auto failing = s.buildStudentReport(u"g1"_s, u"s2"_s);
  ASSERT_TRUE(failing.has_value());
  EXPECT_EQ(fieldText(*failing, u"monthly_dues"_s), u"غير مسجل"_s);
}

TEST_F(DailyFollowUpReportServiceTest, CustomFieldsResolveToLabelsStoredValuesOrNotRecorded) {
  auto& fields = c().dao<FollowUpFieldDao>();
  // Option a has a label and option b a blank one, which shows what is printed when a chosen
  // option has no text.
  const QString choice = fields.addCustomField(u"custom_aaaaaaaa"_s, u"Tajweed"_s,
                                               {{u"a"_s, u"Clear"_s}, {u"b"_s, u""_s}}, u"select"_s);
  const QString free = fields.addCustomField(u"custom_bbbbbbbb"_s, u"Words"_s, {}, u"text"_s);
  // Camil becomes a member so that the report has a third student, at index 2.
  addMember(u"gA"_s, u"s3"_s, at(2024, 2, 1));
  // Camil gets no row for the free text field, so a value that was never stored is covered next to
  // Badr's blank one.
  fields.upsertValuesBulk({{choice, u"g1"_s, u"s1"_s, u"a"_s},
                           {choice, u"g1"_s, u"s2"_s, u"gone"_s},
                           {choice, u"g1"_s, u"s3"_s, u"b"_s},
                           {free, u"g1"_s, u"s1"_s, u" as typed "_s},
                           {free, u"g1"_s, u"s2"_s, u"   "_s}});
  const auto report = service().buildGroupReport(u"g1"_s);
  ASSERT_TRUE(report.has_value());
  ASSERT_EQ(report->students.size(), 3u);
  // Stored "a" prints its label "Clear"; "gone" matches no option and "b" has a blank label, so
  // both print the stored value. Free text keeps its spaces, while blank or absent text reads as
  // not recorded.
  const struct {
    std::size_t student;
    QString field;
    QString text;
  } cases[] = {{0, choice, u"Clear"_s},      {1, choice, u"gone"_s}, {2, choice, u"b"_s},
               {0, free, u" as typed "_s}, {1, free, u"غير مسجل"_s}, {2, free, u"غير مسجل"_s}};
  for (const auto& c : cases) {
    // A custom field's key in a report is its definition id, which is why the ids are looked up
    // here. The editable list further down gives the "custom_" key instead.
    EXPECT_EQ(fieldText(report->students[c.student], c.field), c.text) << c.student << " " << c.field.toStdString();
  }
  EXPECT_EQ(report->students[0].fields.back().source, FollowUpFieldSource::customField);

  // The two flags act differently on the editable list: a disabled field drops out, while one
  // merely left out of the report stays.
  fields.setEnabled(free, false);
  fields.setIncludeInReport(choice, false);
  const auto editable = service().getEditableFieldDefinitions();
  ASSERT_TRUE(editable.has_value());
  QStringList keys;
  for (const auto& f : *editable) keys << f.key;
  EXPECT_EQ(keys, (QStringList{u"memorization"_s, u"homework"_s, u"interaction"_s, u"teacher_note"_s,
                               u"custom_aaaaaaaa"_s}));
}

// A source name that is not recognised on one field is not skipped. It fails the report and also
// the list of editable fields, which does not offer exams at all.
TEST_F(DailyFollowUpReportServiceTest, AnUnknownFieldSourceFailsTheWholeRead) {
  c().execute("UPDATE follow_up_field_definitions SET source = 'CanonicalExams' WHERE key = 'exams'");
  EXPECT_FALSE(service().buildGroupReport(u"g1"_s).has_value());
  EXPECT_FALSE(service().getEditableFieldDefinitions().has_value());
}

}  // namespace
}  // namespace quorvi::testing
