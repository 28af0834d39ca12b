/*
 * Checks the JSON document that a parent sees, built from real database rows and real finance and
 * performance reads at a fixed time. Small helpers insert memberships, lessons, exams, dues and
 * payments, then build() loads the student and teacher and runs the builder over whatever is
 * stored. The tests inspect the returned document for key order, nulls, list order, money totals
 * and the sections that a link's grants leave out. Rows have to be in place before build() is
 * called, since the document is a snapshot of that moment.
 */
#include "features/students/data/services/parent_portal_document_builder.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/students/data/services/portal_sync_exception.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The clocks passed in below return this instant, so March 2026 is the current month and a lesson
// on docDay(3, 20) is still ahead.
const QDateTime kDocNow(QDate(2026, 3, 15), QTime(12, 0));

// The default hour suits lessons. Exams usually pass 18 so that they share the lesson's day but
// not its time, which shows that the two are matched by day.
QDateTime docDay(int month, int day, int hour = 10) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// Returns the keys in iteration order, so comparing the result checks order as well as presence.
// The expected lists are not alphabetical; an object type that sorts its keys would fail them.
std::vector<std::string> keysOf(const BackendJson& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

/// A migrated account (groups g1 and g2, students s1 and s2, the seeded
/// teacher) at a fixed clock, with the real finance reads behind the builder.
class ParentPortalDocumentBuilderTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("UPDATE teachers SET phone = '01000000000'");
    // The groups run from before every lesson here.
    c().execute("UPDATE student_groups SET created_at = ?", {docDay(1, 1)});
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get(), .clock = [] { return kDocNow; }});
    billingReads = std::make_unique<BillingRepositoryImpl>(c());
    // Both hooks for monthly dues do nothing, so a finance read adds no dues to the rows a test
    // has inserted and the expected totals can be worked out by hand.
    finance = std::make_unique<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads.get(),
        .billing = billingReads.get(),
        .ensureGroupMonthlyDues = [](int, int, const QString&) {},
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {},
        .clock = [] { return kDocNow; }});
    performance = std::make_unique<PerformancePeriodDataSource>(
        *db, std::make_shared<FollowUpProjectionReaderImpl>(), [] { return kDocNow; });
  }

  // Reads both rows anew on each call, so an UPDATE that a test runs beforehand shows up in the
  // document. The builder lives only for this call and borrows the fixture's objects through raw
  // pointers. Grants default to all, so a test that is not about grants sees the full document.
  BackendJson build(const QString& studentId = u"s1"_s, const ParentPortalGrants& grants = ParentPortalGrants::all()) {
    const auto student = c().selectFirst(StudentsTable::instance(), "SELECT * FROM students WHERE id = ?", {studentId});
    const auto teacher = c().selectFirst(TeachersTable::instance(), "SELECT * FROM teachers LIMIT 1");
    EXPECT_TRUE(student && teacher);
    ParentPortalDocumentBuilder builder({.database = db.get(),
                                         .finance = finance.get(),
                                         .performance = performance.get(),
                                         .clock = [] { return kDocNow; }});
    return builder.build(*student, *teacher, grants);
  }

  // Adds a membership that starts on 1 January, before the lessons used here. An empty leftAt
  // means the student is still in the group; a past date makes it a former group. To pass another
  // student, leftAt must be given too.
  void join(const QString& group, const std::optional<QDateTime>& leftAt = std::nullopt,
            const QString& student = u"s1"_s) {
    auto row = GroupMembersCompanion::insert(group, student);
    row.joinedAt = docDay(1, 1);
    row.leftAt = leftAt;
    c().insert(GroupMembersTable::instance(), row);
  }

  struct Lesson {
    QString id;
    QDateTime at;
    // The session's own status, kept apart from the attendance status because the two may
    // disagree; the absence test relies on that.
    QString status = u"scheduled"_s;
    std::optional<QString> group;
    std::optional<QString> attendance;  // the attendance row's status, when there is one
  };
  void lesson(const Lesson& l) {
    auto row = SessionsCompanion::insert(u"1"_s, l.at);
    row.id = l.id;
    row.status = l.status;
    row.groupId = l.group;
    // A private lesson names its student directly. A group lesson leaves studentId unset and
    // carries the student's result in the attendance row instead.
    if (!l.group) row.studentId = std::optional<QString>(u"s1"_s);
    c().insert(SessionsTable::instance(), row);
    // Inserted after the session because the row refers to its id. Without an attendance value no
    // row exists, which differs from a row that says absent.
    if (l.attendance) {
      auto a = GroupSessionAttendanceCompanion::insert(l.id, u"s1"_s);
      a.status = *l.attendance;
      c().insert(GroupSessionAttendanceTable::instance(), a);
    }
  }

  // The name is derived from the id ("e1" becomes "Exam e1") and the maximum score is 20, which
  // the tests expect back in the document.
  void exam(const QString& id, const QString& group, const QDateTime& date, bool deleted = false) {
    auto row = ExamsCompanion::insert(u"Exam "_s + id, 20);
    row.id = id;
    row.groupId = std::optional<QString>(group);
    row.date = date;
    row.isDeleted = deleted;
    c().insert(ExamsTable::instance(), row);
  }
  // The value and the absent flag are independent, so a row can hold both a number and an absence.
  // The row id comes from the exam id, which allows one score per exam.
  void score(const QString& examId, std::optional<double> value, bool absent = false) {
    auto row = ExamScoresCompanion::insert(examId, u"s1"_s);
    row.id = u"score-"_s + examId;
    row.score = value;
    row.isAbsent = absent;
    c().insert(ExamScoresTable::instance(), row);
  }

  // The amount is passed twice, so a due starts with no adjustment; the overpaid test later
  // changes adjusted_amount alone. Month 3 is the current month of the fixed clock, and a lower
  // number in the same year makes the due an arrear.
  void tuition(const QString& id, qint64 amount, qint64 month = 3) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, amount, amount);
    row.id = id;
    row.groupId = std::optional<QString>(u"g1"_s);
    row.billingMode = std::optional<QString>(u"monthly"_s);
    row.targetMonth = std::optional<qint64>(month);
    row.targetYear = std::optional<qint64>(2026);
    c().insert(BillingObligationsTable::instance(), row);
  }
  // Covers three kinds of payment. With allocateTo the whole amount goes to that one due; a ledger
  // payment without it counts as credit; with ledger false the version stays null and the payment
  // is reported as legacy and unallocated.
  void paid(const QString& id, qint64 amount, const QDateTime& at, bool ledger = true,
            const std::optional<QString>& allocateTo = std::nullopt) {
    auto row = PaymentsCompanion::insert(u"s1"_s, amount, at);
    row.id = id;
    row.financeLedgerVersion = ledger ? std::optional<qint64>(1) : std::nullopt;
    row.method = std::optional<QString>(u"cash"_s);
    row.notes = std::optional<QString>(u"ref "_s + id);
    c().insert(PaymentsTable::instance(), row);
    if (allocateTo) {
      auto a = PaymentAllocationsCompanion::insert(id, *allocateTo, amount);
      a.id = u"alloc-"_s + id;
      c().insert(PaymentAllocationsTable::instance(), a);
    }
  }

  // Declaration order matters: members are destroyed in reverse, so finance goes before the
  // billingReads and reads it points to, and reads goes before rates.
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceReadRepositoryImpl> reads;
  std::unique_ptr<BillingRepositoryImpl> billingReads;
  std::unique_ptr<GetStudentFinance> finance;
  std::unique_ptr<PerformancePeriodDataSource> performance;
};

TEST_F(ParentPortalDocumentBuilderTest, KeysComeInOrderAndAbsentValuesAreNull) {
  join(u"g1"_s);
  lesson({.id = u"past"_s, .at = docDay(3, 10), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  exam(u"e1"_s, u"g1"_s, docDay(3, 10, 18));
  tuition(u"d1"_s, 100);
  paid(u"p1"_s, 100, docDay(3, 2), true, u"d1"_s);

  const auto doc = build();
  // Parts of the document are compared as ordered lists, so adding, dropping or moving a key in
  // the builder means changing the matching list here.
  const std::vector<std::string> top{
      "studentName", "grade", "groupName", "groupNames", "teacherName", "teacherPhone", "totalAbsences",
      "totalSessions", "totalDue", "totalPaid", "balance", "currentTuitionDue", "outstandingCharges",
      "availableCredit", "legacyUnallocated", "studentCode", "studentPhone", "parentName", "parentPhone",
      "educationType", "platform", "address", "status", "paymentType", "sessionPrice", "sessionsPerBillingCycle",
      "currency", "enrollmentType", "notes", "performanceSummary", "recentSessions", "paymentHistory", "exams"};
  EXPECT_EQ(keysOf(doc), top);
  EXPECT_EQ(keysOf(doc["performanceSummary"]),
            (std::vector<std::string>{"overallScore", "category", "attendanceScore", "dailyPerformanceScore",
                                      "examScore", "homeworkScore", "recitationScore", "evaluatedSessionsCount",
                                      "examsCount", "dataCompleteness", "hasEnoughData", "trend", "periodFrom",
                                      "periodTo"}));
  // The size is asserted before element 0 is read, so an empty list ends the test instead of being
  // indexed out of range.
  ASSERT_EQ(doc["recentSessions"].size(), 1u);
  EXPECT_EQ(keysOf(doc["recentSessions"][0]),
            (std::vector<std::string>{"sessionId", "date", "status", "isGroupSession", "performance", "notes",
                                      "homework", "recitationScore", "recitationMaxScore", "examName", "examScore",
                                      "examMaxScore", "dailyPerformanceScore", "dailyPerformanceCategory"}));
  ASSERT_EQ(doc["paymentHistory"].size(), 1u);
  EXPECT_EQ(keysOf(doc["paymentHistory"][0]), (std::vector<std::string>{"id", "amount", "currency", "paidAt",
                                                                        "method", "category", "reference",
                                                                        "allocationState"}));
  ASSERT_EQ(doc["exams"].size(), 1u);
  EXPECT_EQ(keysOf(doc["exams"][0]), (std::vector<std::string>{"name", "score", "status", "maxScore", "date"}));

  // The student row's unset columns are null, its defaults are text; the teacher is the seeded one.
  for (const char* key : {"grade", "studentCode", "studentPhone", "parentName", "parentPhone", "platform", "address",
                          "sessionsPerBillingCycle", "notes"})
    EXPECT_TRUE(doc[key].is_null()) << key;
  EXPECT_EQ(doc["studentName"], "Ali");
  EXPECT_EQ(doc["teacherName"], "المعلم");
  EXPECT_EQ(doc["teacherPhone"], "01000000000");
  EXPECT_EQ(doc["educationType"], "online");
  EXPECT_EQ(doc["status"], "active");
  EXPECT_EQ(doc["paymentType"], "per_session");
  EXPECT_EQ(doc["sessionPrice"], 0);
  EXPECT_EQ(doc["currency"], "EGP");
  EXPECT_EQ(doc["enrollmentType"], "individual");
  // Local times, always with milliseconds, no zone.
  EXPECT_EQ(doc["recentSessions"][0]["date"], "2026-03-10T10:00:00.000");
  EXPECT_EQ(doc["paymentHistory"][0]["paidAt"], "2026-03-02T10:00:00.000");
  EXPECT_EQ(doc["exams"][0]["date"], "2026-03-10T18:00:00.000");
  EXPECT_EQ(doc["performanceSummary"]["periodFrom"], "2026-03-01T00:00:00.000");
  // The period is the whole calendar month up to its last millisecond, although the clock stands
  // at 15 March.
  EXPECT_EQ(doc["performanceSummary"]["periodTo"], "2026-03-31T23:59:59.999");
}

TEST_F(ParentPortalDocumentBuilderTest, WithoutCurrentGroupNoGroupNamesExamsOrMatches) {
  join(u"g1"_s, docDay(2, 1));  // left before the exam
  // The lesson and the exam both fall on 20 January, inside the membership that ended on 1
  // February. The lesson stays listed as history, while the exam and its score of 15 vanish
  // because exams are taken from current groups only.
  lesson({.id = u"old"_s, .at = docDay(1, 20), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  exam(u"e1"_s, u"g1"_s, docDay(1, 20, 18));
  score(u"e1"_s, 15);

  const auto doc = build();
  EXPECT_TRUE(doc["groupName"].is_null());
  // With no current group the joined name is null but the list is an empty array, so a reader can
  // always iterate over groupNames.
  EXPECT_EQ(doc["groupNames"], BackendJson::array());
  EXPECT_EQ(doc["exams"], BackendJson::array());
  ASSERT_EQ(doc["recentSessions"].size(), 1u);
  EXPECT_TRUE(doc["recentSessions"][0]["examName"].is_null());
  EXPECT_TRUE(doc["recentSessions"][0]["examScore"].is_null());
}

TEST_F(ParentPortalDocumentBuilderTest, GroupNamesAreTheCurrentLiveGroupsInTableOrder) {
  // g3 is joined but deleted and g4 is live but left, so each fails just one of the two conditions
  // for being named.
  c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('g3', '1', 'Gone', 1), "
              "('g4', '1', 'Left', 0)");
  join(u"g2"_s);
  join(u"g3"_s);
  join(u"g4"_s, docDay(2, 1));
  // g1 is joined last and still comes first in the result, so the order is that of the groups
  // table and not of the memberships.
  join(u"g1"_s);

  const auto doc = build();
  EXPECT_EQ(doc["groupName"], "Group one, Group two");
  EXPECT_EQ(doc["groupNames"], (BackendJson{"Group one", "Group two"}));
}

TEST_F(ParentPortalDocumentBuilderTest, SessionsAreCountedListedAndAbsencesFollowTheEffectiveStatus) {
  join(u"g1"_s);
  // Already marked as attended although its date is after the clock; the date wins and the
  // document says upcoming.
  lesson({.id = u"future"_s, .at = docDay(3, 20), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  lesson({.id = u"cancelled"_s, .at = docDay(3, 14), .status = u"cancelled"_s});
  // The session says attended but the attendance row says absent. The row decides, so this lesson
  // counts as an absence.
  lesson({.id = u"rowAbsent"_s, .at = docDay(3, 13), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"absent"_s});
  lesson({.id = u"postponed"_s, .at = docDay(3, 12), .status = u"postponed"_s});
  lesson({.id = u"privateAbsent"_s, .at = docDay(3, 11), .status = u"absent"_s});
  lesson({.id = u"scheduled"_s, .at = docDay(3, 10), .status = u"scheduled"_s});
  lesson({.id = u"late"_s, .at = docDay(3, 9), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"late"_s});
  lesson({.id = u"present"_s, .at = docDay(3, 8), .status = u"attended"_s});

  const auto doc = build();
  // All eight lessons count here, including the cancelled, postponed and future ones. The two
  // absences are rowAbsent, through its attendance row, and privateAbsent, through the session
  // status.
  EXPECT_EQ(doc["totalSessions"], 8);
  EXPECT_EQ(doc["totalAbsences"], 2);

  struct Listed {
    std::string id;
    BackendJson status;
    bool isGroup;
    bool scored;
  };
  // Newest first, with cancelled and postponed left out, so six of the eight remain. A past lesson
  // still marked scheduled has a null status, and a private attended one reads present. The two
  // without an outcome, future and scheduled, carry no daily score.
  const std::vector<Listed> expected{
      {"future", "upcoming", true, false},     {"rowAbsent", "absent", true, true},
      {"privateAbsent", "absent", false, true}, {"scheduled", nullptr, false, false},
      {"late", "late", true, true},            {"present", "present", false, true},
  };
  const auto& listed = doc["recentSessions"];
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(listed[i]["sessionId"], expected[i].id);
    EXPECT_EQ(listed[i]["status"], expected[i].status);
    EXPECT_EQ(listed[i]["isGroupSession"], expected[i].isGroup);
    // Checks in both directions: a scored lesson must have a number and a category, and an
    // unscored one must have neither.
    EXPECT_EQ(listed[i]["dailyPerformanceScore"].is_number(), expected[i].scored);
    EXPECT_EQ(listed[i]["dailyPerformanceCategory"].is_string(), expected[i].scored);
  }
}

TEST_F(ParentPortalDocumentBuilderTest, MoneyComesFromTheFinanceSnapshotAndPaymentsKeepTheirLedgerState) {
  join(u"g1"_s);
  tuition(u"d1"_s, 400);
  tuition(u"feb"_s, 200, 2);  // unpaid arrears of an earlier month count too
  paid(u"p1"_s, 300, docDay(3, 5), true, u"d1"_s);
  paid(u"legacy"_s, 50, docDay(3, 7), false);
  paid(u"old"_s, 20, docDay(2, 1), true);  // unallocated: credit

  const auto doc = build();
  // Due is 400 + 200 = 600. Paid counts only the 300 allocated to d1, which leaves a balance of
  // 300. Tuition still owed is (400 - 300) + 200 = 300. The 50 and the 20 appear only in the
  // legacy and credit figures, so they do not reduce the balance.
  EXPECT_EQ(doc["totalDue"], 600);
  EXPECT_EQ(doc["totalPaid"], 300);
  EXPECT_EQ(doc["balance"], 300);
  EXPECT_EQ(doc["currentTuitionDue"], 300);
  EXPECT_EQ(doc["outstandingCharges"], 0);
  EXPECT_EQ(doc["availableCredit"], 20);
  EXPECT_EQ(doc["legacyUnallocated"], 50);

  const auto& history = doc["paymentHistory"];
  // Payments are listed newest first (7 March, 5 March, 1 February), and the history reaches back
  // past the current month.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0]["id"], "legacy");
  EXPECT_EQ(history[0]["allocationState"], "legacy_unallocated");
  EXPECT_EQ(history[1]["id"], "p1");
  EXPECT_EQ(history[1]["allocationState"], "canonical");
  EXPECT_EQ(history[1]["amount"], 300);
  EXPECT_EQ(history[1]["currency"], "EGP");
  EXPECT_EQ(history[1]["method"], "cash");
  EXPECT_EQ(history[1]["category"], "monthly_fee");
  EXPECT_EQ(history[1]["reference"], "ref p1");
  EXPECT_EQ(history[2]["id"], "old");
}

TEST_F(ParentPortalDocumentBuilderTest, OutstandingChargesCountEveryOpenAdditionalDue) {
  join(u"g1"_s);
  tuition(u"d1"_s, 400);
  // The defaults describe an ordinary open charge, so each row below spells out fields only as far
  // as the one that sets it apart.
  struct Extra {
    const char* id;
    const char* category;
    qint64 amount;
    const char* currency = "EGP";
    const char* lifecycle = "due";
    bool exempt = false;
    bool deleted = false;
  };
  const Extra extras[] = {
      {"book", "book", 150},                                  // 50 of it paid below
      {"exam", "exam", 80},                                   // an earlier month's, still open
      {"waived", "materials", 60, "EGP", "due", true},        // exempt: not owed
      {"gone", "review", 70, "EGP", "due", false, true},      // deleted
      {"settled", "registration", 90, "EGP", "waived"},      // no longer due
      {"dollars", "other", 30, "USD"},                        // another currency
  };
  for (const Extra& e : extras) {
    auto row = BillingObligationsCompanion::insert(u"s1"_s, QString::fromLatin1(e.category), u"manual_charge"_s,
                                                   u"Extra"_s, e.amount, e.amount);
    row.id = QString::fromLatin1(e.id);
    row.currency = QString::fromLatin1(e.currency);
    row.lifecycle = QString::fromLatin1(e.lifecycle);
    row.exemptionSnapshot = e.exempt;
    row.isDeleted = e.deleted;
    // The charges are all dated 10 January, so an open one must be counted without regard to the
    // current month.
    row.dueDate = std::optional<QDateTime>(docDay(1, 10));
    c().insert(BillingObligationsTable::instance(), row);
  }
  paid(u"p-book"_s, 50, docDay(3, 5), true, u"book"_s);

  const auto doc = build();
  // The book leaves 150 - 50 = 100 and the exam its full 80, so 180 is open. The other four rows
  // each miss one condition: not exempt, not deleted, still due, same currency.
  EXPECT_EQ(doc["outstandingCharges"], 100 + 80);
  EXPECT_EQ(doc["currentTuitionDue"], 400) << "the tuition figure is not touched";
}

TEST_F(ParentPortalDocumentBuilderTest, OverpaidStudentHasANegativeBalance) {
  // The due was lowered after it was paid in full: paid stays, due shrinks.
  tuition(u"d1"_s, 100);
  paid(u"p1"_s, 100, docDay(3, 5), true, u"d1"_s);
  // Only the due changes; the allocation stays at 100. The balance is 60 - 100 = -40 and is not
  // cut off at zero. The student has joined no group here, so these totals do not depend on
  // membership.
  c().execute("UPDATE billing_obligations SET adjusted_amount = 60 WHERE id = 'd1'");

  const auto doc = build();
  EXPECT_EQ(doc["totalDue"], 60);
  EXPECT_EQ(doc["totalPaid"], 100);
  EXPECT_EQ(doc["balance"], -40);
}

TEST_F(ParentPortalDocumentBuilderTest, ExamsOfCurrentGroupsCarryScoreAndStatusInTableOrder) {
  join(u"g1"_s);
  // Inserted with the latest date first; the result keeps this order, so exams are not sorted by
  // date.
  exam(u"late"_s, u"g1"_s, docDay(3, 12));
  exam(u"unscored"_s, u"g1"_s, docDay(3, 1));
  exam(u"deleted"_s, u"g1"_s, docDay(3, 2), true);
  exam(u"absent"_s, u"g1"_s, docDay(3, 3));
  exam(u"otherGroup"_s, u"g2"_s, docDay(3, 3));
  score(u"late"_s, 17.5);
  // The absent flag outranks the stored 9: the document shows a null score with the status for
  // absence.
  score(u"absent"_s, 9, true);

  const auto doc = build();
  const auto& exams = doc["exams"];
  struct Row {
    std::string name;
    BackendJson score;
    std::string status;
  };
  // The three statuses mean present, not yet recorded by the teacher, and absent. A missing score
  // row is therefore told apart from an absence, though both give a null score. The deleted exam
  // and the one in g2 are not listed.
  const std::vector<Row> expected{
      {"Exam late", 17.5, "حاضر"},
      {"Exam unscored", nullptr, "لم يتم الرصد من قبل المعلم"},
      {"Exam absent", nullptr, "غائب"},
  };
  ASSERT_EQ(exams.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(exams[i]["name"], expected[i].name);
    EXPECT_EQ(exams[i]["score"], expected[i].score) << expected[i].name;
    EXPECT_EQ(exams[i]["status"], expected[i].status) << expected[i].name;
    EXPECT_EQ(exams[i]["maxScore"], 20);
  }
}

TEST_F(ParentPortalDocumentBuilderTest, ADeletedExamIsNeitherListedNorMatchedToItsLesson) {
  join(u"g1"_s);
  lesson({.id = u"alone"_s, .at = docDay(3, 2), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  lesson({.id = u"both"_s, .at = docDay(3, 4), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  exam(u"gone"_s, u"g1"_s, docDay(3, 2, 18), true);
  // This deleted exam is inserted before the live one and lies closer to the lesson (9:00 against
  // 18:00, with the lesson at 10:00), so a match that checked deletion too late would pick it and
  // its score of 3.
  exam(u"goneFirst"_s, u"g1"_s, docDay(3, 4, 9), true);
  exam(u"live"_s, u"g1"_s, docDay(3, 4, 18));
  score(u"gone"_s, 19);
  score(u"goneFirst"_s, 3);
  score(u"live"_s, 12);

  const auto doc = build();
  ASSERT_EQ(doc["exams"].size(), 1u);
  EXPECT_EQ(doc["exams"][0]["name"], "Exam live");
  struct Matched {
    std::string session;
    BackendJson examName;
    BackendJson examScore;
  };
  // The lesson of 4 March gets the live exam with its 12. The lesson of 2 March has only a deleted
  // exam on its day, so name and score are null instead of falling back to another day.
  const std::vector<Matched> expected{{"both", "Exam live", 12}, {"alone", nullptr, nullptr}};
  const auto& listed = doc["recentSessions"];
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].session);
    EXPECT_EQ(listed[i]["sessionId"], expected[i].session);
    EXPECT_EQ(listed[i]["examName"], expected[i].examName);
    EXPECT_EQ(listed[i]["examScore"], expected[i].examScore);
  }
}

// Each grant alone switched off: its section leaves the document (null or
// empty, the key kept) and every other section keeps its data.
TEST_F(ParentPortalDocumentBuilderTest, ASectionTheLinkDoesNotGrantIsLeftEmpty) {
  join(u"g1"_s);
  c().execute("UPDATE students SET notes = 'Needs a quiet seat' WHERE id = 's1'");
  lesson({.id = u"l1"_s, .at = docDay(3, 10), .status = u"attended"_s, .group = u"g1"_s, .attendance = u"attended"_s});
  // Fills the lesson's notes, performance and recitation fields. Without these values the fields
  // could be null anyway, and a null under a withheld grant would prove nothing.
  c().execute("UPDATE group_session_attendance SET notes = 'Talked a lot', performance_score = 4, "
              "recitation_score = 8, recitation_max_score = 10 WHERE session_id = 'l1'");
  exam(u"e1"_s, u"g1"_s, docDay(3, 10, 18));
  score(u"e1"_s, 15);
  tuition(u"d1"_s, 300);
  paid(u"p1"_s, 100, docDay(3, 5), true, u"d1"_s);

  using Check = std::function<bool(const BackendJson&)>;
  // Accepts null or an empty array, but not zero: a withheld total must not look like a real
  // amount of 0.
  const auto empty = [](const BackendJson& v) { return v.is_null() || (v.is_array() && v.empty()); };
  struct Section {
    const char* grant;
    // A pointer to member lets the loop below switch off one flag and also compare sections by
    // that flag.
    bool ParentPortalGrants::* flag;
    Check withheld;
    Check present;
  };
  const std::vector<Section> sections{
      {"payments", &ParentPortalGrants::payments,
       [&](const BackendJson& d) {
         // contains() comes first because a withheld key must stay in the document; a missing key
         // is a failure, not an empty value.
         for (const char* key : {"totalDue", "totalPaid", "balance", "currentTuitionDue", "outstandingCharges",
                                 "availableCredit", "legacyUnallocated", "paymentHistory"})
           if (!d.contains(key) || !empty(d[key])) return false;
         return true;
       },
       [](const BackendJson& d) { return d["totalDue"] == 300 && d["paymentHistory"].size() == 1; }},
      {"notes", &ParentPortalGrants::notes,
       [](const BackendJson& d) { return d["notes"].is_null() && d["recentSessions"][0]["notes"].is_null(); },
       [](const BackendJson& d) {
         return d["notes"] == "Needs a quiet seat" && d["recentSessions"][0]["notes"] == "Talked a lot";
       }},
      {"grades", &ParentPortalGrants::grades,
       [&](const BackendJson& d) {
         // Withholding grades reaches into the lessons too: the lesson remains listed, but its
         // score and exam fields become null.
         if (!empty(d["exams"]) || !d["performanceSummary"].is_null()) return false;
         for (const char* key : {"performance", "recitationScore", "recitationMaxScore", "examName", "examScore",
                                 "examMaxScore", "dailyPerformanceScore", "dailyPerformanceCategory"})
           if (!d["recentSessions"][0].contains(key) || !d["recentSessions"][0][key].is_null()) return false;
         return true;
       },
       [](const BackendJson& d) {
         return d["exams"].size() == 1 && d["performanceSummary"].is_object() &&
                d["recentSessions"][0]["examScore"] == 15 && d["recentSessions"][0]["recitationScore"] == 8;
       }},
      {"attendance", &ParentPortalGrants::attendance,
       [&](const BackendJson& d) {
         return d["totalSessions"].is_null() && d["totalAbsences"].is_null() && empty(d["recentSessions"]);
       },
       [](const BackendJson& d) { return d["totalSessions"] == 1 && d["recentSessions"].size() == 1; }},
  };
  // Taken with all grants on, as the baseline that each restricted document must match key for
  // key.
  const std::vector<std::string> allKeys = keysOf(build());
  for (const Section& off : sections) {
    SCOPED_TRACE(off.grant);
    ParentPortalGrants grants = ParentPortalGrants::all();
    grants.*off.flag = false;
    const BackendJson doc = build(u"s1"_s, grants);
    EXPECT_EQ(keysOf(doc), allKeys);
    EXPECT_TRUE(off.withheld(doc)) << doc.dump();
    // Checks that the other sections survive. The three grants other than attendance each check
    // three sections, and attendance checks only payments, which makes ten checks in all.
    for (const Section& other : sections) {
      if (other.flag == off.flag) continue;
      // Without attendance there are no lessons left to carry notes or scores.
      if (off.flag == &ParentPortalGrants::attendance && other.flag != &ParentPortalGrants::payments) continue;
      EXPECT_TRUE(other.present(doc)) << other.grant;
    }
    // The student's name and group belong to no grant, so they remain whichever one is off.
    EXPECT_EQ(doc["studentName"], "Ali");
    EXPECT_EQ(doc["groupName"], "Group one");
  }
  // The order of the keys does not matter, and an empty list gives the same result as default
  // grants.
  EXPECT_EQ(ParentPortalGrants::fromKeys({u"notes"_s, u"payments"_s}),
            (ParentPortalGrants{.payments = true, .notes = true}));
  EXPECT_EQ(ParentPortalGrants::fromKeys({}), ParentPortalGrants{});
}

TEST_F(ParentPortalDocumentBuilderTest, MonthWithoutRecordsHasNoScoresAndNoTrend) {
  // auto copies the summary out. A reference would dangle, because the document is a temporary
  // that ends with this statement.
  const auto summary = build()["performanceSummary"];
  for (const char* key : {"overallScore", "category", "attendanceScore", "dailyPerformanceScore", "examScore",
                          "homeworkScore", "recitationScore", "trend"})
    EXPECT_TRUE(summary[key].is_null()) << key;
  // Counts are 0 while the scores above are null, so a month without records is not shown as a
  // month of zero marks.
  EXPECT_EQ(summary["evaluatedSessionsCount"], 0);
  EXPECT_EQ(summary["examsCount"], 0);
  EXPECT_EQ(summary["hasEnoughData"], false);
  EXPECT_TRUE(summary["dataCompleteness"].is_number());
}

TEST_F(ParentPortalDocumentBuilderTest, FinanceFailureStopsTheBuildWithItsMessage) {
  // Renaming the table makes the finance query fail while the student and teacher can still be
  // loaded, so the failure arises inside the builder.
  c().execute("ALTER TABLE billing_obligations RENAME TO billing_obligations_away");
  // The direct call supplies the expected message, so the test does not depend on the wording of a
  // database error. It also confirms that the finance read really fails.
  const auto failure = finance->call(u"s1"_s, GetStudentFinance::Options{.includeUnpaidArrears = true});
  ASSERT_FALSE(failure.has_value());
  try {
    (void)build();
    // Reached only if build() returns normally. An exception of another type passes the catch
    // below, and the test framework reports it as a failure.
    FAIL() << "no exception";
  } catch (const PortalSyncException& e) {
    EXPECT_EQ(e.message(), failure.error().message());
  }
}

}  // namespace
}  // namespace quorvi
