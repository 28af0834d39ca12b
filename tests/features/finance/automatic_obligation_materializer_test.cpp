/*
 * Seeds groups, students, lessons and payments with plain SQL, runs the automatic materializer for
 * given months, and checks the dues it stores together with its return counts, published changes
 * and backup marks. The fixture hands the materializer a change feed and a counting backup, so a
 * test can tell a run that wrote from one that found nothing to do. Expected dues are looked up by
 * an id computed from student, group, year and month, which is also why a repeated run meets the
 * same row again. Dates are local times in Africa/Cairo, so the fixture's zone has to be in force
 * before a test builds one. The last tests call the transfer rule, the private billing timeline
 * and the start authority directly.
 */
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/private_billing_model_timeline.h"
#include "features/billing/domain/private_billing_start_authority.h"
#include "features/groups/data/groups_repository_impl.h"
#include "features/groups/domain/group_enrollment.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The zone whose spring change skips local midnight (24 April 2026).
class CairoZoneForDues {
public:
  CairoZoneForDues() : had_(std::getenv("TZ") != nullptr) {
    // The value is copied into a string before TZ is overwritten, because the pointer from getenv
    // may no longer hold the old text after the environment changes.
    if (had_) previous_ = std::getenv("TZ");
    qputenv("TZ", "Africa/Cairo");
    // The C library keeps its own parsed copy of TZ; without this call local times could still
    // follow the earlier zone.
    tzset();
  }
  // Puts the process back as it was, so tests that run later in the same binary don't inherit
  // Cairo time.
  ~CairoZoneForDues() {
    if (had_)
      qputenv("TZ", previous_.c_str());
    else
      qunsetenv("TZ");
    tzset();
  }

private:
  // Tells a TZ that was absent from one that was set but empty: the first has to be unset again,
  // the second written back.
  bool had_;
  std::string previous_;
};

// Stands in for the cloud backup. Two of the hooks do nothing; marks counts the markDirty calls,
// which lets a test assert both that a writing run marked the data and that a quiet or rolled back
// run did not.
class CountingDuesBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { ++marks; }
  int marks = 0;
};

// Builds a local time, so the instant depends on the zone in force at the call. The default hour
// is midnight, which does not exist in Cairo on 24 April 2026; a test needing the start of that
// day must use startOfDay instead.
QDateTime duesAt(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

class AutomaticObligationMaterializerTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    // Records a change as "student:group" with "-" for a missing part: a run over everything gives
    // "-:-", one narrowed to group ga gives "-:ga", one narrowed to student p1 gives "p1:-".
    // Listening starts before the materializer exists, so no change of its runs is missed.
    subscription = feed.listen([this](const FinanceChange& change) {
      published << change.studentId.value_or(QStringLiteral("-")) + u':' + change.groupId.value_or(QStringLiteral("-"));
    });
    // The materializer gets plain pointers to fixture members. reconcileSession is left unset
    // here, which the test of the unwired lesson calls relies on.
    materializer =
        std::make_unique<AutomaticObligationMaterializerImpl>(AutomaticObligationMaterializerImpl::Dependencies{
            .database = &c(), .factory = &factory, .cloudBackup = &backup, .revisions = &feed});
  }

  // custom matters for the custom_amount mode, and leaving it null there is a case of its own. A
  // null start means the group sets no lower bound on the billed months.
  void addGroup(const QString& id, qint64 rate, const QString& mode, std::optional<qint64> custom = std::nullopt,
                std::optional<QDateTime> start = std::nullopt) {
    c().execute(
        "INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price, first_month_billing_mode, "
        "custom_first_month_amount, group_start_date, created_at) VALUES (?, '1', ?, 'monthly', ?, ?, ?, ?, ?)",
        {id, QStringLiteral("Group ") + id, rate, mode, custom, start, duesAt(2026, 1, 1)});
  }
  void addStudent(const QString& id) {
    c().execute("INSERT INTO students (id, teacher_id, name, enrollment_type) VALUES (?, '1', ?, 'group')",
                {id, QStringLiteral("Student ") + id});
  }
  // A null start leaves the billing start to be derived from schedules or lessons. effectiveAt is
  // the moment a changed billing plan takes effect; months before it get no monthly due.
  void addPrivateStudent(const QString& id, qint64 rate, std::optional<QDateTime> start,
                         std::optional<QDateTime> effectiveAt = std::nullopt) {
    c().execute(
        "INSERT INTO students (id, teacher_id, name, enrollment_type, payment_type, session_price, start_date, "
        "billing_config_effective_at) VALUES (?, '1', ?, 'individual', 'monthly', ?, ?, ?)",
        {id, QStringLiteral("Student ") + id, rate, start, effectiveAt});
  }
  void addMember(const QString& group, const QString& student, const QDateTime& joined,
                 std::optional<QDateTime> left = std::nullopt) {
    c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {group, student, joined, left});
  }
  // A group lesson passes a group and no student, a private lesson the reverse. price and
  // billingType stay null unless the test is about a lesson setting the month's rate.
  void addLesson(const QString& id, std::optional<QString> group, std::optional<QString> student, const QDateTime& at,
                 const QString& status = QStringLiteral("scheduled"), std::optional<qint64> price = std::nullopt,
                 std::optional<QString> billingType = std::nullopt) {
    c().execute(
        "INSERT INTO sessions (id, teacher_id, group_id, student_id, scheduled_at, status, session_price, "
        "billing_type) VALUES (?, '1', ?, ?, ?, ?, ?, ?)",
        {id, group, student, at, status, price, billingType});
  }
  // Adds a session-cycle due of 400 with nothing paid on it, so it counts as open and blocks
  // monthly dues. A null group makes it a private cycle. The cycle index is fixed at 1.
  void addCycleDue(const QString& id, const QString& student, std::optional<QString> group) {
    c().execute(
        "INSERT INTO billing_obligations (id, student_id, group_id, billing_cycle_index, category, source_type, "
        "description, original_amount, adjusted_amount) VALUES (?, ?, ?, 1, 'tuition', 'session_cycle', 'c', "
        "400, 400)",
        {id, student, group});
  }

  // Runs a month for all groups and members, without re-pricing. The result is the number of dues
  // changed, so 0 means a quiet run.
  int runGroups(int year, int month, bool recalculate = false) {
    return materializer->ensureMonthlyGroupObligations(year, month, std::nullopt, std::nullopt, recalculate, false);
  }

  std::optional<BillingObligationRow> due(const QString& id) { return billing().getObligationById(id); }

  BillingObligationFactory factory;
  FinanceRevisionService feed;
  Subscription subscription;
  QStringList published;
  CountingDuesBackup backup;
  // Declared after the factory, feed and backup it points to, so it is destroyed before them.
  std::unique_ptr<AutomaticObligationMaterializerImpl> materializer;

private:
  // Members are constructed before SetUp and the test body run, so dates built there are already
  // in Cairo time.
  CairoZoneForDues zone_;
};

// What one month's due of a member or a private student must hold; no
// amount: no due at all.
struct ExpectedMonthlyDue {
  const char* name;
  QString student;
  // Null selects the private id and also asserts that the stored row has no group.
  std::optional<QString> group;
  int year;
  int month;
  std::optional<qint64> amount;
  // Null and 0 are different expectations: null demands an empty column, 0 a stored zero. Group
  // dues billed without counting lessons hold 0, while a private due at the full rate holds null.
  std::optional<qint64> studentSessions = std::nullopt;
  std::optional<qint64> totalSessions = std::nullopt;
  // Set for a first month that was billed by the enrolment rules; a null value asserts that the
  // row carries no enrolment snapshot.
  std::optional<QDate> enrollmentDay = std::nullopt;
  std::optional<QString> mode = std::nullopt;
  // Unlike the fields above, null here means "not checked" rather than "must be empty".
  std::optional<QDateTime> dueDate = std::nullopt;
};

void expectMonthlyDue(BillingDao& billing, const ExpectedMonthlyDue& e) {
  SCOPED_TRACE(e.name);
  // The id is computed from the expectation, so the lookup also proves that the materializer used
  // the same id scheme.
  const QString id = e.group ? billing_obligation_id::monthlyGroup(e.student, *e.group, e.year, e.month)
                             : billing_obligation_id::monthlyPrivate(e.student, e.year, e.month);
  const std::optional<BillingObligationRow> row = billing.getObligationById(id);
  // No amount asks for no row at all, which is stricter than a row marked as deleted.
  if (!e.amount) {
    EXPECT_FALSE(row.has_value());
    return;
  }
  // A failed ASSERT returns from this helper before the row is dereferenced; the calling test goes
  // on with its next expectation.
  ASSERT_TRUE(row.has_value());
  EXPECT_FALSE(row->isDeleted);
  EXPECT_EQ(row->originalAmount, *e.amount);
  EXPECT_EQ(row->adjustedAmount, *e.amount);
  EXPECT_EQ(row->groupId, e.group);
  EXPECT_EQ(row->targetMonth, std::optional<qint64>(e.month));
  EXPECT_EQ(row->targetYear, std::optional<qint64>(e.year));
  EXPECT_EQ(row->billingMode, std::optional<QString>(QStringLiteral("monthly")));
  EXPECT_EQ(row->studentEligibleSessionsSnapshot, e.studentSessions);
  EXPECT_EQ(row->totalEligibleSessionsSnapshot, e.totalSessions);
  EXPECT_EQ(row->enrollmentDateSnapshot.has_value(), e.enrollmentDay.has_value());
  // The snapshot must be a valid time and fall on the right day; its hour is left open, since a
  // day need not begin at 00:00 in this zone.
  if (row->enrollmentDateSnapshot && e.enrollmentDay) {
    EXPECT_TRUE(row->enrollmentDateSnapshot->isValid());
    EXPECT_EQ(row->enrollmentDateSnapshot->date(), *e.enrollmentDay);
  }
  EXPECT_EQ(row->prorationModeSnapshot, e.mode);
  if (e.dueDate) { EXPECT_EQ(row->dueDate, e.dueDate); }
}

// Gives each group its own billing rule and its own member, so that the same three runs exercise
// all rules side by side without one case influencing another.
TEST_F(AutomaticObligationMaterializerTest, GroupMembersGetTheirMonthByPlan) {
  // ga: remaining lessons, 8 lessons in March, 3 of them from the 20th on.
  addGroup(u"ga"_s, 300, u"remaining_sessions"_s);
  addStudent(u"sa"_s);
  // Joining at 10:00 comes before that day's 18:00 lesson, so the 20th counts along with the 24th
  // and 27th: 3 of 8. The due date expected below is that first counted lesson.
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 3, 20, 10));
  int n = 0;
  for (int day : {3, 6, 10, 13, 17, 20, 24, 27})
    addLesson(QStringLiteral("la%1").arg(++n), u"ga"_s, std::nullopt, duesAt(2026, 3, day, 18));
  // Lies after the join, so counting it would show: 4 of 9 lessons would give (1200 + 4) / 9 = 133
  // instead of 113.
  addLesson(u"la-cancelled"_s, u"ga"_s, std::nullopt, duesAt(2026, 3, 21, 18), u"cancelled"_s);
  // gb: remaining lessons without any lesson.
  addGroup(u"gb"_s, 300, u"remaining_sessions"_s);
  addStudent(u"sb"_s);
  addMember(u"gb"_s, u"sb"_s, duesAt(2026, 3, 10));
  // gc: by days, joining on the 11th of a 30-day month.
  addGroup(u"gc"_s, 300, u"prorated_days"_s);
  addStudent(u"sc"_s);
  // The joining day is billed too: 30 - 11 + 1 = 20 days, and (300 x 20 + 15) / 30 is 200 in whole
  // numbers.
  addMember(u"gc"_s, u"sc"_s, duesAt(2026, 4, 11, 9));
  // gd: a custom amount; ge: the custom mode without an amount.
  addGroup(u"gd"_s, 300, u"custom_amount"_s, 50);
  addStudent(u"sd"_s);
  addMember(u"gd"_s, u"sd"_s, duesAt(2026, 3, 5));
  addGroup(u"ge"_s, 300, u"custom_amount"_s);
  addStudent(u"se"_s);
  addMember(u"ge"_s, u"se"_s, duesAt(2026, 3, 5));
  // gf: a member since January who leaves mid-March.
  addGroup(u"gf"_s, 300, u"full_month"_s);
  addStudent(u"sf"_s);
  addMember(u"gf"_s, u"sf"_s, duesAt(2026, 1, 10), duesAt(2026, 3, 15));
  // gg: moved in by a transfer on 10 March that counts from April.
  addGroup(u"gg"_s, 300, u"full_month"_s);
  addStudent(u"sg"_s);
  addMember(u"gg"_s, u"sg"_s, duesAt(2026, 3, 10, 12));
  // The transfer is stamped 09:00 and the membership 12:00, so the two belong together by day and
  // not by exact time. Without that match March would be billed as an ordinary joining month.
  c().execute(
      "INSERT INTO student_group_transfers (id, operation_id, student_id, from_group_id, to_group_id, "
      "from_group_name_snapshot, to_group_name_snapshot, membership_transfer_date, financial_effective_date, "
      "financial_mode) VALUES ('t1', 'op1', 'sg', 'gf', 'gg', 'F', 'G', ?, ?, 'next_month')",
      {duesAt(2026, 3, 10, 9), duesAt(2026, 4, 1)});
  // gh: a group that starts in April.
  addGroup(u"gh"_s, 300, u"full_month"_s, std::nullopt, duesAt(2026, 4, 5));
  addStudent(u"sh"_s);
  // The member joined in February, before the group's start, so it is the group's date that holds
  // back March. April is then billed in full, without an enrolment snapshot.
  addMember(u"gh"_s, u"sh"_s, duesAt(2026, 2, 1));
  // gi: a full ledger reset of the group up to the end of March.
  addGroup(u"gi"_s, 300, u"full_month"_s);
  addStudent(u"si"_s);
  addMember(u"gi"_s, u"si"_s, duesAt(2026, 1, 1));
  // The cutoff lies late on 31 March: it suppresses March, while April, which begins after it, is
  // billed again.
  c().execute(
      "INSERT INTO finance_reset_markers (id, scope_type, group_id, cutoff_at, reset_mode) "
      "VALUES ('r1', 'group', 'gi', ?, 'fullLedger')",
      {duesAt(2026, 3, 31, 23)});
  // gj: a member whose cycle billing is still open.
  addGroup(u"gj"_s, 300, u"full_month"_s);
  addStudent(u"sj"_s);
  addMember(u"gj"_s, u"sj"_s, duesAt(2026, 1, 1));
  addCycleDue(u"cycle-j"_s, u"sj"_s, u"gj"_s);

  // The months run in order and each must write something, because the published and marked totals
  // at the end count on three writing runs.
  for (int month : {2, 3, 4}) EXPECT_GT(runGroups(2026, month), 0) << month;
  // A leaver stays without a due also when recalculating.
  runGroups(2026, 3, true);

  // 30 April 00:00 plus 86,399 seconds is 23:59:59, the due date of a month that has no lesson to
  // take it from.
  const QDateTime endOfApril = duesAt(2026, 4, 30).addSecs(86'399);
  // The amounts are rounded to the nearest whole by adding half the divisor before the integer
  // division: 300 x 3 / 8 is 112.5, and (900 + 4) / 8 gives 113.
  const ExpectedMonthlyDue table[] = {
      {"remaining lessons: (300 x 3 + 4) / 8", u"sa"_s, u"ga"_s, 2026, 3, 113, 3, 8, QDate(2026, 3, 20),
       u"remaining_sessions"_s, duesAt(2026, 3, 20, 18)},
      {"the next month is the full rate", u"sa"_s, u"ga"_s, 2026, 4, 300, 0, 0, std::nullopt, std::nullopt, endOfApril},
      {"no month before the join", u"sa"_s, u"ga"_s, 2026, 2, std::nullopt},
      {"remaining lessons without a lesson: no due", u"sb"_s, u"gb"_s, 2026, 3, std::nullopt},
      {"by days from the 11th of 30", u"sc"_s, u"gc"_s, 2026, 4, 200, 0, 0, QDate(2026, 4, 11), u"prorated_days"_s},
      {"custom amount", u"sd"_s, u"gd"_s, 2026, 3, 50, 0, 0, QDate(2026, 3, 5), u"custom_amount"_s},
      {"custom mode without an amount is skipped", u"se"_s, u"ge"_s, 2026, 3, std::nullopt},
      {"after the custom first month, the full rate", u"se"_s, u"ge"_s, 2026, 4, 300, 0, 0},
      {"before leaving", u"sf"_s, u"gf"_s, 2026, 2, 300, 0, 0},
      {"leaving mid-month", u"sf"_s, u"gf"_s, 2026, 3, std::nullopt},
      {"transfer month before its financial date", u"sg"_s, u"gg"_s, 2026, 3, std::nullopt},
      {"the transfer's financial month", u"sg"_s, u"gg"_s, 2026, 4, 300, 0, 0},
      {"before the group starts", u"sh"_s, u"gh"_s, 2026, 3, std::nullopt},
      {"the group's start month", u"sh"_s, u"gh"_s, 2026, 4, 300, 0, 0},
      {"suppressed by the reset", u"si"_s, u"gi"_s, 2026, 3, std::nullopt},
      {"after the reset", u"si"_s, u"gi"_s, 2026, 4, 300, 0, 0},
      {"open cycle", u"sj"_s, u"gj"_s, 2026, 3, std::nullopt},
  };
  for (const ExpectedMonthlyDue& e : table) expectMonthlyDue(billing(), e);
  // One entry per writing run, not per due. Three entries for four runs also show that
  // recalculating March changed nothing.
  EXPECT_EQ(published, QStringList({u"-:-"_s, u"-:-"_s, u"-:-"_s}));
  EXPECT_EQ(backup.marks, 3);
}

// A due that was invalidated after a payment must come back as the same row with its allocation,
// not as a fresh unpaid one.
TEST_F(AutomaticObligationMaterializerTest, DeletedDueComesBackWithItsMoney) {
  addGroup(u"ga"_s, 300, u"full_month"_s);
  addStudent(u"sa"_s);
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 1, 10));
  ASSERT_EQ(runGroups(2026, 2), 1);
  const QString id = billing_obligation_id::monthlyGroup(u"sa"_s, u"ga"_s, 2026, 2);
  pay(u"p1"_s, 120, {{id, 120}}, std::nullopt, u"sa"_s);
  ASSERT_TRUE(billing().invalidateObligation(id));
  // Confirms the starting point: invalidating took the 120 off the due, so the 120 seen later was
  // put back by the run.
  ASSERT_EQ(billing().allocatedAmount(id), 0);

  EXPECT_EQ(materializer->ensureMonthlyGroupObligations(2026, 2, u"ga"_s, std::nullopt, false, false), 1);
  ASSERT_TRUE(due(id).has_value());
  EXPECT_FALSE(due(id)->isDeleted);
  EXPECT_EQ(billing().allocatedAmount(id), 120);
  // The count has no filter on deleted rows, so 1 proves the old row was revived and no second one
  // inserted.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 1);
  EXPECT_EQ(published.last(), u"-:ga"_s);
  expectLedgerConsistent();
}

TEST_F(AutomaticObligationMaterializerTest, WithdrawnPrivateDueComesBackWithItsMoney) {
  addPrivateStudent(u"p1"_s, 300, duesAt(2026, 1, 1));
  addPrivateStudent(u"p2"_s, 300, duesAt(2026, 1, 1));
  ASSERT_EQ(materializer->ensurePrivateMonthlyObligations(2026, 2), 2);
  const QString id = billing_obligation_id::monthlyPrivate(u"p1"_s, 2026, 2);
  pay(u"pay1"_s, 120, {{id, 120}}, std::nullopt, u"p1"_s);
  ASSERT_TRUE(billing().invalidateObligation(id));

  // Only the withdrawn one is written; the other's live due stays as it is.
  EXPECT_EQ(materializer->ensurePrivateMonthlyObligations(2026, 2), 1);
  ASSERT_TRUE(due(id).has_value());
  EXPECT_FALSE(due(id)->isDeleted);
  EXPECT_EQ(billing().allocatedAmount(id), 120);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 2);
  expectLedgerConsistent();
}

// Covers where a private student's billing may start: his own start date, else his schedule, else
// his lessons. The first month is billed by days from there, later ones at the full rate.
TEST_F(AutomaticObligationMaterializerTest, PrivateStudentsFromTheirBillingStart) {
  addPrivateStudent(u"p1"_s, 300, duesAt(2026, 4, 11));
  // From his schedule: 5 March, 27 of 31 days.
  addPrivateStudent(u"p2"_s, 300, std::nullopt);
  c().execute(
      "INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
      "VALUES ('rs1', '1', 'p2', 4, '16:00', ?)",
      {duesAt(2026, 3, 5)});
  // From his lessons: a cancelled one on 20 February counts; March takes
  // the price of the first lesson billed monthly (smaller id on a tie).
  addPrivateStudent(u"p3"_s, 300, std::nullopt);
  // Starts the billing on 20 February, 9 of 28 days: (300 x 9 + 14) / 28 = 96. It has no price, so
  // the student's own rate of 300 applies.
  addLesson(u"p3-x"_s, std::nullopt, u"p3"_s, duesAt(2026, 2, 20, 17), u"cancelled"_s);
  // Inserted ahead of p3-a at the same time, so insertion order would give 400; the expected 350
  // can come only from the tie being settled by id.
  addLesson(u"p3-b"_s, std::nullopt, u"p3"_s, duesAt(2026, 3, 3, 17), u"scheduled"_s, 400, u"monthly"_s);
  addLesson(u"p3-a"_s, std::nullopt, u"p3"_s, duesAt(2026, 3, 3, 17), u"scheduled"_s, 350, u"monthly"_s);
  // A switch to monthly that takes effect in May.
  addPrivateStudent(u"p4"_s, 300, duesAt(2026, 1, 1), duesAt(2026, 5, 1));
  // Nothing to start from; and an open private cycle.
  addPrivateStudent(u"p5"_s, 300, std::nullopt);
  addPrivateStudent(u"p6"_s, 300, duesAt(2026, 1, 1));
  // With no group on it, this cycle belongs to the student's private billing and keeps his monthly
  // due from being made.
  addCycleDue(u"cycle-p6"_s, u"p6"_s, std::nullopt);

  for (int month : {2, 3, 4, 5}) materializer->ensurePrivateMonthlyObligations(2026, month);

  // For p2, 5 to 31 March is 27 days, and (300 x 27 + 15) / 31 is 261. For p4 the start date in
  // January would allow April; the plan's effective date in May is what prevents it.
  const ExpectedMonthlyDue table[] = {
      {"start on the 11th: (300 x 20 + 15) / 30", u"p1"_s, std::nullopt, 2026, 4, 200, 0, 0, QDate(2026, 4, 11),
       u"prorated_days"_s, duesAt(2026, 4, 30).addSecs(86'399)},
      {"the next month is the full rate", u"p1"_s, std::nullopt, 2026, 5, 300},
      {"nothing before the start", u"p1"_s, std::nullopt, 2026, 3, std::nullopt},
      {"from the schedule", u"p2"_s, std::nullopt, 2026, 3, 261, 0, 0, QDate(2026, 3, 5), u"prorated_days"_s},
      {"nothing before the schedule", u"p2"_s, std::nullopt, 2026, 2, std::nullopt},
      {"from the first lesson, cancelled too", u"p3"_s, std::nullopt, 2026, 2, 96, 0, 0, QDate(2026, 2, 20),
       u"prorated_days"_s},
      {"the month's first monthly lesson sets the rate", u"p3"_s, std::nullopt, 2026, 3, 350, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, duesAt(2026, 3, 3, 17)},
      {"pending switch: not the running month", u"p4"_s, std::nullopt, 2026, 4, std::nullopt},
      {"the switch's month", u"p4"_s, std::nullopt, 2026, 5, 300},
      {"no start at all", u"p5"_s, std::nullopt, 2026, 4, std::nullopt},
      {"open private cycle", u"p6"_s, std::nullopt, 2026, 4, std::nullopt},
  };
  for (const ExpectedMonthlyDue& e : table) expectMonthlyDue(billing(), e);
  // The rate is stored with the due, so it shows the lesson's 350 and not the student's 300.
  EXPECT_EQ(due(billing_obligation_id::monthlyPrivate(u"p3"_s, 2026, 3))->billingRateSnapshot, 350);
}

TEST_F(AutomaticObligationMaterializerTest, StartOnTheDayWithoutLocalMidnight) {
  // In Cairo the clocks jump from 00:00 to 01:00 on 24 April 2026.
  addGroup(u"ga"_s, 300, u"prorated_days"_s);
  addStudent(u"sa"_s);
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 4, 24, 10));
  // startOfDay returns the first moment that exists, 01:00 on this day. Day counting that goes
  // through local midnight has to cope with this and still bill from the 24th.
  addPrivateStudent(u"p1"_s, 300, QDate(2026, 4, 24).startOfDay());
  EXPECT_EQ(runGroups(2026, 4), 1);
  EXPECT_EQ(materializer->ensurePrivateMonthlyObligations(2026, 4), 1);
  // 7 of 30 days: (2100 + 15) / 30.
  expectMonthlyDue(billing(),
                   {"group member", u"sa"_s, u"ga"_s, 2026, 4, 70, 0, 0, QDate(2026, 4, 24), u"prorated_days"_s});
  expectMonthlyDue(billing(),
                   {"private", u"p1"_s, std::nullopt, 2026, 4, 70, 0, 0, QDate(2026, 4, 24), u"prorated_days"_s});
}

// A repeated run must leave the whole database as it was, not just return 0.
TEST_F(AutomaticObligationMaterializerTest, SecondRunWritesAndPublishesNothing) {
  addGroup(u"ga"_s, 300, u"remaining_sessions"_s);
  addStudent(u"sa"_s);
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 3, 20));
  addLesson(u"l1"_s, u"ga"_s, std::nullopt, duesAt(2026, 3, 24, 18));
  addPrivateStudent(u"p1"_s, 300, duesAt(2026, 3, 11));
  ASSERT_EQ(runGroups(2026, 3), 1);
  // Narrowed to p1, so the change names him; the repeat below runs without the filter and still
  // finds nothing to write.
  ASSERT_EQ(materializer->ensurePrivateMonthlyObligations(2026, 3, u"p1"_s), 1);
  EXPECT_EQ(published, QStringList({u"-:-"_s, u"p1:-"_s}));
  // A dump of the database catches writes that the returned count would not reveal.
  const QStringList before = testing::dumpDatabase(c());

  EXPECT_EQ(runGroups(2026, 3), 0);
  EXPECT_EQ(materializer->ensurePrivateMonthlyObligations(2026, 3), 0);
  EXPECT_EQ(testing::dumpDatabase(c()), before);
  EXPECT_EQ(published.size(), 2);
  EXPECT_EQ(backup.marks, 2);
}

TEST_F(AutomaticObligationMaterializerTest, LessonDuesAreNoOpsUntilWired) {
  // The fixture wired no handler for lessons, so the call must pass quietly instead of invoking an
  // empty function.
  EXPECT_NO_THROW(materializer->reconcileSession(u"l1"_s, false));
  // No such lesson: nothing to switch.
  EXPECT_FALSE(materializer->applyPendingSwitchBilling(u"l1"_s));
  QStringList calls;
  // Only the database and the handler are given, which is enough because the call is just
  // forwarded. The "+r" suffix shows that the remote flag arrives along with the id.
  AutomaticObligationMaterializerImpl wired(AutomaticObligationMaterializerImpl::Dependencies{
      .database = &c(),
      .reconcileSession = [&](const QString& id, bool remote) { calls << id + (remote ? u"+r"_s : u""_s); }});
  wired.reconcileSession(u"l1"_s, true);
  EXPECT_EQ(calls, QStringList({u"l1+r"_s}));
}

// Goes through the groups repository instead of calling the materializer, to show that enrolling a
// student in the past creates the missed months by itself.
TEST_F(AutomaticObligationMaterializerTest, GroupEnrolmentThreeMonthsBackMakesItsDues) {
  addGroup(u"ga"_s, 300, u"full_month"_s);
  addStudent(u"sa"_s);
  WorkspaceSessionService session;
  // The fixed clock of 15 June decides how far the dues reach: with an enrolment on 15 March that
  // is March to June, four months, whatever the real date.
  GroupsRepositoryImpl groups(GroupsRepositoryImpl::Dependencies{.database = &c(),
                                                                 .session = &session,
                                                                 .materializer = materializer.get(),
                                                                 .currentUserId = [] { return u"u1"_s; },
                                                                 .now = [] { return duesAt(2026, 6, 15, 12); }});
  const auto added = groups.addStudentsToGroup(
      u"ga"_s, {u"sa"_s},
      GroupEnrollment{u"ga"_s, duesAt(2026, 3, 15, 9), HistoricalBillingChoice::fromEnrollmentDate});
  ASSERT_TRUE(added.has_value());
  ASSERT_EQ(added->added, 1);
  // The full_month mode bills the whole 300 despite the join on the 15th. Being the enrolment
  // month, it still records the day and the mode, which the later months do not.
  expectMonthlyDue(billing(),
                   {"enrolment month", u"sa"_s, u"ga"_s, 2026, 3, 300, 0, 0, QDate(2026, 3, 15), u"full_month"_s});
  for (int month : {4, 5, 6}) expectMonthlyDue(billing(), {"later month", u"sa"_s, u"ga"_s, 2026, month, 300, 0, 0});
  // Four rows in all rule out a due before the enrolment or beyond the current month.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 4);
}

TEST_F(AutomaticObligationMaterializerTest, RecalculationSparesDuesThatHeldMoney) {
  // Three members of a 300 group; the price then rises to 400.
  addGroup(u"ga"_s, 300, u"full_month"_s);
  for (const QString& s : {u"sa"_s, u"sb"_s, u"sc"_s}) {
    addStudent(s);
    addMember(u"ga"_s, s, duesAt(2026, 1, 10));
  }
  ASSERT_EQ(runGroups(2026, 2), 3);
  const QString paid = billing_obligation_id::monthlyGroup(u"sa"_s, u"ga"_s, 2026, 2);
  // A part payment of 50 out of 300 is enough to keep the due out of any recalculation.
  pay(u"p1"_s, 50, {{paid, 50}}, std::nullopt, u"sa"_s);
  c().execute("UPDATE student_groups SET session_price = 400 WHERE id = 'ga'");

  struct Case {
    const char* name;
    bool reprice;
    int changed;
    qint64 unpaidAmount;
  };
  // The order matters, as both cases work on the same rows: the run without re-pricing must find
  // 300 still stored, and the second one then moves the two unpaid dues to 400.
  const Case cases[] = {
      {"the stored rate stays without re-pricing", false, 0, 300},
      {"re-pricing takes the group's price", true, 2, 400},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(materializer->ensureMonthlyGroupObligations(2026, 2, u"ga"_s, std::nullopt, true, tc.reprice),
              tc.changed);
    EXPECT_EQ(due(paid)->originalAmount, 300);
    for (const QString& s : {u"sb"_s, u"sc"_s}) {
      const auto row = due(billing_obligation_id::monthlyGroup(s, u"ga"_s, 2026, 2));
      EXPECT_EQ(row->originalAmount, tc.unpaidAmount);
      // Rate and amount have to move together; otherwise a later recalculation from the stored
      // rate would undo the new price.
      EXPECT_EQ(row->billingRateSnapshot, tc.unpaidAmount);
    }
  }
  expectLedgerConsistent();
}

// Quiet runs are remembered against the file's content: any write makes the
// next run look again.
TEST_F(AutomaticObligationMaterializerTest, AQuietRunLooksAgainAfterAnyWrite) {
  addGroup(u"ga"_s, 300, u"full_month"_s);
  addStudent(u"sa"_s);
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 1, 10));
  ASSERT_EQ(runGroups(2026, 2), 1);
  // This quiet run is the one that may be remembered; the checks after it show what makes the
  // materializer look again.
  ASSERT_EQ(runGroups(2026, 2), 0);
  EXPECT_EQ(runGroups(2026, 3), 1) << "another month is another run";

  addStudent(u"sb"_s);
  addMember(u"ga"_s, u"sb"_s, duesAt(2026, 1, 12));
  EXPECT_EQ(runGroups(2026, 2), 1) << "a new member after a quiet run";

  // Deletes the row by raw SQL, past the billing code, so noticing it cannot depend on that code
  // reporting its writes.
  c().execute("DELETE FROM billing_obligations WHERE student_id = 'sb'");
  EXPECT_EQ(runGroups(2026, 2), 1) << "a due removed by hand after a quiet run";
  // The narrowed run finds the due that the previous one has just restored.
  EXPECT_EQ(materializer->ensureMonthlyGroupObligations(2026, 2, u"ga"_s, u"sb"_s, false, false), 0);
}

TEST_F(AutomaticObligationMaterializerTest, RolledBackCallerPublishesNothing) {
  addGroup(u"ga"_s, 300, u"full_month"_s);
  addStudent(u"sa"_s);
  addMember(u"ga"_s, u"sa"_s, duesAt(2026, 1, 10));
  try {
    // The run takes place inside the caller's transaction and reports 1, yet its change and backup
    // mark have to wait for the outer commit. The exception rolls everything back, so neither may
    // appear.
    c().transaction([&] {
      EXPECT_EQ(runGroups(2026, 2), 1);
      throw std::runtime_error("caller fails after the run");
    });
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(published.isEmpty());
  EXPECT_EQ(backup.marks, 0);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 0);
}

// The transfer rule exists twice, once over rows already loaded and once as a query of its own.
// Both get the same member and months and have to agree.
TEST_F(AutomaticObligationMaterializerTest, TransferRuleByQueryMatchesTheLoadedRule) {
  addGroup(u"gf"_s, 300, u"full_month"_s);
  addGroup(u"gg"_s, 300, u"full_month"_s);
  addStudent(u"sg"_s);
  // Joins at 12:00, between the two transfer times of 09:00 and 23:00, so both transfers match by
  // day and creation time has to choose.
  addMember(u"gg"_s, u"sg"_s, duesAt(2026, 3, 10, 12));
  // Two transfers of that day: the one created last decides (May).
  c().execute(
      "INSERT INTO student_group_transfers (id, operation_id, student_id, from_group_id, to_group_id, "
      "from_group_name_snapshot, to_group_name_snapshot, membership_transfer_date, financial_effective_date, "
      "financial_mode, created_at) VALUES ('t1', 'op1', 'sg', 'gf', 'gg', 'F', 'G', ?, ?, 'm', ?), "
      "('t2', 'op2', 'sg', 'gf', 'gg', 'F', 'G', ?, ?, 'm', ?)",
      {duesAt(2026, 3, 10, 9), duesAt(2026, 4, 1), duesAt(2026, 3, 10, 9), duesAt(2026, 3, 10, 23),
       duesAt(2026, 5, 3), duesAt(2026, 3, 10, 10)});
  const auto member = c().selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members");
  const std::vector<StudentGroupTransferRow> transfers =
      c().select(StudentGroupTransfersTable::instance(), "SELECT * FROM student_group_transfers");
  ASSERT_TRUE(member.has_value());
  // If t1 decided, April would be eligible. May is eligible from the 1st although t2 names 3 May,
  // so the financial date counts by its month and not by its day.
  for (const auto& [month, eligible] : {std::pair{4, false}, std::pair{5, true}}) {
    const QDateTime periodStart = duesAt(2026, month, 1);
    EXPECT_EQ(AutomaticObligationMaterializerImpl::membershipFinanciallyEligible(*member, periodStart, transfers),
              eligible)
        << month;
    EXPECT_EQ(materializer->membershipAllowsFinancialPeriod(*member, periodStart), eligible) << month;
  }
}

using PrivateBillingModelTimelineTest = AutomaticObligationMaterializerTest;

TEST_F(PrivateBillingModelTimelineTest, GoverningModelAroundAPendingSwitch) {
  const QDateTime switchAt = duesAt(2026, 5, 1);
  struct Case {
    const char* name;
    QDateTime lesson;
    QDateTime now;
    QString model;
    std::optional<QString> expected;
  };
  // The answer depends on now as well as on the lesson. For a lesson of 20 April, before the
  // switch on 1 May, the previous model is given while the switch is pending and none once it has
  // passed. A lesson exactly at the switch already follows the current plan.
  const Case cases[] = {
      {"before a pending switch: the previous model", duesAt(2026, 4, 20), duesAt(2026, 4, 21), u"monthly"_s,
       u"per_session"_s},
      {"the same lesson once the switch passed: none", duesAt(2026, 4, 20), duesAt(2026, 5, 2), u"monthly"_s,
       std::nullopt},
      {"on the switch day: the current plan", switchAt, duesAt(2026, 4, 21), u"monthly"_s, u"monthly"_s},
      {"other plans never switch", duesAt(2026, 4, 20), duesAt(2026, 4, 21), u"prepaid_session_package"_s,
       u"prepaid_session_package"_s},
  };
  for (const Case& tc : cases)
    EXPECT_EQ(PrivateBillingModelTimeline::governingModel(tc.lesson, switchAt, tc.now, tc.model), tc.expected)
        << tc.name;
  // Without a switch date the current model governs whatever the lesson's date.
  EXPECT_EQ(
      PrivateBillingModelTimeline::governingModel(duesAt(2026, 4, 20), std::nullopt, duesAt(2026, 4, 21), u"monthly"_s),
      u"monthly"_s);
  // A change takes effect at the start of the next month, even when it is made in the last hour of
  // this one.
  EXPECT_EQ(PrivateBillingModelTimeline::effectiveFrom(duesAt(2026, 3, 31, 23)), duesAt(2026, 4, 1));
  EXPECT_TRUE(PrivateBillingModelTimeline::isModelSwitch(u"monthly"_s, u"per_session"_s));
  // A missing previous model is a first setup and not a switch; a move to a cycle plan is none
  // either.
  EXPECT_FALSE(PrivateBillingModelTimeline::isModelSwitch(std::nullopt, u"per_session"_s));
  EXPECT_FALSE(PrivateBillingModelTimeline::isModelSwitch(u"monthly"_s, u"postpaid_session_cycle"_s));
  const PrivateBillingStartAuthority authority;
  // The second list outranks the third although the third holds an earlier date; within the list
  // the earliest date wins, whatever its position.
  EXPECT_EQ(authority.resolve(std::nullopt, {duesAt(2026, 3, 9), duesAt(2026, 3, 2)}, {duesAt(2026, 1, 1)}),
            duesAt(2026, 3, 2));
  // An unknown start allows nothing, while the start day itself is already allowed.
  EXPECT_FALSE(authority.allows(duesAt(2026, 3, 1), std::nullopt));
  EXPECT_TRUE(authority.allows(duesAt(2026, 3, 2), duesAt(2026, 3, 2)));
}

}  // namespace
}  // namespace quorvi
