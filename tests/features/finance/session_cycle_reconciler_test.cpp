/*
 * Exercises the session cycle reconciler on a ledger database, from single lessons up to
 * activation, renewal and whole-group recounts. Tests put plans, members, lessons and attendance
 * in place with direct SQL, call the reconciler, and read the resulting cycles back as compact
 * text rows. Backup marks and published finance changes land in one shared event list, so both
 * their order and their absence can be checked. The clock is fixed, and the reconciler works on
 * the same connection as the tests. Lesson rows have to exist before they are reconciled, and
 * tests clear the event list before the step whose side effects they compare.
 */
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include "core/database/daos/ledger_errors.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/finance/data/repositories/session_cycle_activation_repository_impl.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

/// Local time on a day of 2026; a day past the month's end runs on.
QDateTime at(int month, int day, int hour = 10) {
  // Adding days to the first of the month lets lesson loops cross a month end: at(3, 35) is 4
  // April and at(3, 49) is 18 April.
  return QDateTime(QDate(2026, month, 1).addDays(day - 1), QTime(hour, 0));
}
// Lessons in March, April and May are in the past for the reconciler, while at(6, 2) is still in
// the future.
const QDateTime kCycleTestNow = at(6, 1, 12);

// Records backup marks in the same list as published changes, so a test can compare the order of
// the two. The list pointer has to be set before the first markDirty, which dereferences it
// without a check.
struct CycleBackupLog final : MaintenanceCloudBackup {
  QStringList* events = nullptr;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { *events << u"backup"_s; }
};

// Holds the reconciler together with the collaborators it points to, and the helpers that write
// its input rows. The plan helpers update rows that must already exist, while the lesson, join and
// mark helpers insert new ones.
class SessionCycleReconcilerTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    // A fixed zone makes local times convert to the same stored seconds on every machine; tzset
    // makes the C library pick up the new value.
    qputenv("TZ", "Africa/Cairo");
    tzset();
    LedgerFixture::SetUp();
    // A third student for tests that need someone beyond s1 and s2, who are expected from the base
    // set-up along with g1 and g2.
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camal')");
    backup.events = &events;
    // Each change becomes one line such as publish:s1:g1, with "-" in place of an id the change
    // does not carry.
    subscription = feed.listen([this](const FinanceChange& change) {
      events << u"publish:"_s + change.studentId.value_or(u"-"_s) + u':' + change.groupId.value_or(u"-"_s);
    });
    // The reconciler gets the connection the tests use, so it sees their SQL at once and can take
    // part in a transaction they open.
    reconciler = std::make_unique<SessionCycleReconcilerImpl>(SessionCycleReconcilerImpl::Dependencies{
        .database = &c(), .revisions = &feed, .cloudBackup = &backup, .now = [] { return kCycleTestNow; }});
  }

  // The amount is the price of the whole package, not of one lesson: 400 for 4 lessons with a 50 %
  // discount is expected to give 200. The plan takes effect on 1 March at 00:00. An unknown group
  // id would match no row and pass silently.
  void groupPlan(const QString& group, const QString& timing, qint64 size, qint64 amount, bool autoRenew = true) {
    c().execute("UPDATE student_groups SET payment_type = 'specific_sessions', sessions_per_billing_cycle = ?,"
                " session_price = ?, session_cycle_collection_timing = ?, billing_config_effective_at = ?,"
                " auto_renew_session_cycle = ? WHERE id = ?",
                {size, amount, timing, at(3, 1, 0), autoRenew, group});
  }
  // Puts the same plan columns on the student row, for lessons held without a group. The effective
  // date of 1 March is what keeps a lesson of 20 February out of the count.
  void privatePlan(const QString& student, const QString& timing, qint64 size, qint64 amount,
                   bool autoRenew = true) {
    c().execute("UPDATE students SET payment_type = 'specific_sessions', sessions_per_billing_cycle = ?,"
                " session_price = ?, session_cycle_collection_timing = ?, billing_config_effective_at = ?,"
                " auto_renew_session_cycle = ? WHERE id = ?",
                {size, amount, timing, at(3, 1, 0), autoRenew, student});
  }
  // The join time matters for prepaid groups, because a later member's package is owed from that
  // moment.
  void join(const QString& group, const QString& student, const QDateTime& joinedAt = at(3, 1)) {
    c().execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)",
                {group, student, joinedAt});
  }
  // Inserts the lesson only. No member uses a unit until mark adds an attendance row and the
  // lesson is reconciled. Passing an origin makes the lesson a make-up of that other lesson.
  void groupLesson(const QString& id, const QDateTime& when, const QString& group = u"g1"_s,
                   const std::optional<QString>& origin = std::nullopt) {
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, billing_type,"
                " origin_session_id) VALUES (?, '1', ?, ?, 'attended', 'specific_sessions', ?)",
                {id, group, when, origin});
  }
  // A private lesson has no attendance row here; its own status decides whether it counts.
  void privateLesson(const QString& id, const QDateTime& when, const QString& student = u"s1"_s,
                     const QString& status = u"attended"_s) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, billing_type)"
                " VALUES (?, '1', ?, ?, ?, 'specific_sessions')",
                {id, student, when, status});
  }
  // The id is built from lesson and student, so a test calls this once per pair and changes the
  // row later with an UPDATE.
  void mark(const QString& session, const QString& student, const QString& status = u"attended"_s) {
    c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, ?, ?, ?)",
                {session + u':' + student, session, student, status});
  }
  SessionCycleReconcileResult reconcile(const QString& session) { return reconciler->reconcileSession(session); }

  /// One line per live cycle of the series: index|lifecycle|completed at|due
  /// at|live lessons; a time is named by the lesson held then ("-" none).
  QStringList series(const QString& student, const QString& source) {
    // The %1 stands for a column name and is filled in twice per column. A time equal to a
    // lesson's start shows that lesson's id, and any other non-null time shows "set". Lessons of a
    // test that reads times should therefore not share a start time.
    const QString when = uR"(COALESCE((SELECT s.id FROM sessions s WHERE s.scheduled_at = o.%1 LIMIT 1),
        CASE WHEN o.%1 IS NULL THEN '-' ELSE 'set' END))"_s;
    // Test ids only, safe to inline.
    return testing::rowsOf(
        c(), u"SELECT o.billing_cycle_index, o.lifecycle, "_s + when.arg(u"completed_at"_s) + u", "_s +
                 when.arg(u"due_date"_s) +
                 u", COALESCE((SELECT group_concat(session_id, ',') FROM (SELECT session_id FROM "
                 u"obligation_consumptions WHERE obligation_id = o.id AND is_deleted = 0 ORDER BY session_id)), '-')"
                 u" FROM billing_obligations o WHERE o.student_id = '"_s +
                 student + u"' AND o.source_id = '"_s + source +
                 u"' AND o.is_deleted = 0 ORDER BY o.billing_cycle_index"_s);
  }
  // Expects a query that returns a row, as COUNT does even on an empty table, since the result is
  // dereferenced unchecked.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }
  // Works the id out without a query, so a test can name a cycle directly. Note that the id
  // function takes the source before the student.
  QString cycleIdOf(const QString& student, const QString& source, qint64 index) {
    return billing_obligation_id::sessionCycle(source, student, index);
  }
  // Puts the whole payment on one cycle. The payment id uses the first eight characters of the
  // cycle id, so paying the same cycle twice in a test would repeat that id.
  void payCycle(const QString& cycleId, qint64 amount) { pay(u"p-"_s + cycleId.left(8), amount, {{cycleId, amount}}); }

  QStringList events;
  CycleBackupLog backup;
  FinanceRevisionService feed;
  // Declared after the feed it listens to, so it is destroyed before the feed.
  Subscription subscription;
  // Declared last and so destroyed first, because it holds plain pointers to the feed and the
  // backup log.
  std::unique_ptr<SessionCycleReconcilerImpl> reconciler;
};

TEST_F(SessionCycleReconcilerTest, CyclesAndAnomaliesAreWrittenUnderTheirDeterministicIds) {
  privatePlan(u"s1"_s, u"after"_s, 4, 100);
  privateLesson(u"P"_s, at(4, 1));
  privateLesson(u"M"_s, at(4, 2));
  // The private lesson helper takes no origin, so the link is set here, before either lesson is
  // reconciled. M then counts as a make-up of P and yields the anomaly whose id is checked.
  c().execute("UPDATE sessions SET origin_session_id = 'P' WHERE id = 'M'");
  reconcile(u"P"_s);
  reconcile(u"M"_s);
  // Python: uuid5(NAMESPACE_URL, "quorvi.finance.session-cycle:private:s1:s1:1") and the anomaly name on it.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id FROM billing_obligations"_s),
            QStringList{u"138fc550-95ba-5d3b-8d7e-881ef3cc5cd0"_s});
  // Comparing with a literal, not with the id function's own result, catches a change in how names
  // are built, which would give the same anomaly a different id.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id FROM session_cycle_anomalies"_s), QStringList{u"d04c1b28-7ef2-529d-b9a9-41060116dbf8"_s});
}

// Checks that discounts work in whole units and never push the price below zero, and that they
// come from the student even under a group plan.
TEST_F(SessionCycleReconcilerTest, ThePackageAmountFollowsTheStudentsOwnAdjustment) {
  struct Case {
    const char* name;
    qint64 amount;
    const char* adjustment;
    std::optional<QString> discountType;
    qint64 discountValue;
    qint64 expected;
  };
  // 33 % of 10 is 3.3; the discount is cut to 3, which leaves 7. Cutting the remaining 6.7 instead
  // would give 6. A fixed 120 off 100 stops at 0, and an unknown discount type leaves the full
  // 100.
  const Case cases[] = {
      {"20 % of 75", 75, "standard", u"percentage"_s, 20, 60},
      {"33 % of 10 drops the fraction", 10, "standard", u"percentage"_s, 33, 7},
      {"fixed above the amount", 100, "standard", u"fixed"_s, 120, 0},
      {"exempt", 100, "exempt", std::nullopt, 0, 0},
      {"unknown discount type", 100, "standard", u"other"_s, 40, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this the package of the previous case would still be there, and the amount read
    // below could be the old one.
    c().execute("DELETE FROM billing_obligations");
    privatePlan(u"s1"_s, u"before"_s, 4, k.amount);
    c().execute("UPDATE students SET billing_adjustment = ?, discount_type = ?, discount_value = ? WHERE id = 's1'",
                {k.adjustment, k.discountType, k.discountValue});
    reconciler->activatePrivatePlan(at(3, 2), u"s1"_s);
    EXPECT_EQ(c().scalar("SELECT adjusted_amount FROM billing_obligations")->toInt64(), k.expected);
  }
  // A group member's discount is read from the member, not from the group.
  groupPlan(u"g1"_s, u"before"_s, 4, 400);
  c().execute("UPDATE students SET billing_adjustment = 'standard', discount_type = 'percentage', "
              "discount_value = 50 WHERE id = 's2'");
  join(u"g1"_s, u"s2"_s);
  reconciler->activateGroupPlan(at(3, 2), u"g1"_s);
  // The last private package of s1 is still in the table, so the query has to pick the group's row
  // by its source. Half of 400 is 200.
  EXPECT_EQ(c().scalar("SELECT adjusted_amount FROM billing_obligations WHERE source_id = 'group:g1'")->toInt64(),
            200);
}

// Follows one postpaid cycle of four lessons as the fourth is counted, withdrawn and counted
// again, first without money on the cycle and then with some.
TEST_F(SessionCycleReconcilerTest, APostpaidCycleFillsCompletesAndReopensAsTheLessonsCountAndStopCounting) {
  groupPlan(u"g1"_s, u"after"_s, 4, 400);
  join(u"g1"_s, u"s1"_s);
  const QStringList lessons{u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s};
  // The lessons fall on 2, 9, 16 and 23 March, and each is marked before it is reconciled. The
  // fourth fills the cycle, so both completion and due date take the time of L4.
  for (int i = 0; i < 4; ++i) {
    groupLesson(lessons[i], at(3, 2 + 7 * i));
    mark(lessons[i], u"s1"_s);
    reconcile(lessons[i]);
  }
  const QString source = u"group:g1"_s;
  EXPECT_EQ(series(u"s1"_s, source), QStringList{u"1|due|L4|L4|L1,L2,L3,L4"_s});
  events.clear();
  // Reconciling an unchanged lesson is still reported as handled, with its cycle and the 4 units,
  // but as not changed. No backup mark or publish may follow.
  const auto repeat = reconcile(u"L4"_s);
  EXPECT_EQ(repeat, (SessionCycleReconcileResult{true, false, cycleIdOf(u"s1"_s, source, 1), 4}));
  EXPECT_TRUE(events.isEmpty()) << events.join(u' ').toStdString();

  struct Case {
    const char* name;
    qint64 paid;
    const char* expected;
    qint64 anomalies;
  };
  // The order matters, because the payment of the second case stays on the cycle. Each round ends
  // with the cycle full again, which is the state the next one starts from.
  const Case cases[] = {
      {"no money: back to upcoming without dates", 0, "1|upcoming|-|-|L1,L2,L3", 0},
      {"money allocated: stays due with its date", 150, "1|due|-|L4|L1,L2,L3", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.paid > 0) payCycle(cycleIdOf(u"s1"_s, source, 1), k.paid);
    c().execute("UPDATE group_session_attendance SET is_deleted = 1 WHERE session_id = 'L4'");
    events.clear();
    EXPECT_TRUE(reconcile(u"L4"_s).changed);
    EXPECT_EQ(series(u"s1"_s, source), QStringList{QString::fromUtf8(k.expected)});
    EXPECT_EQ(events, (QStringList{u"backup"_s, u"publish:s1:g1"_s}));
    // A second run over the same correction must not add another anomaly; the count below stays at
    // 1 in the paid case.
    reconcile(u"L4"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM session_cycle_anomalies WHERE reason = "
                    "'historical_due_cycle_corrected_after_payment'"),
              k.anomalies);
    // Counting again restores the same consumption row into the same cycle.
    const QString before = c().scalar("SELECT id FROM obligation_consumptions WHERE session_id = 'L4'")->toText();
    c().execute("UPDATE group_session_attendance SET is_deleted = 0 WHERE session_id = 'L4'");
    reconcile(u"L4"_s);
    // The live row has to carry the id read while it was marked deleted. A newly inserted row
    // would have another id.
    EXPECT_EQ(c().scalar("SELECT id FROM obligation_consumptions WHERE session_id = 'L4' AND is_deleted = 0")->toText(),
              before);
    EXPECT_EQ(series(u"s1"_s, source), QStringList{u"1|due|L4|L4|L1,L2,L3,L4"_s});
  }
  expectLedgerConsistent();
}

// Once cycle 3 has begun, losing a lesson from cycle 2 neither reopens cycle 2 nor pulls P5
// forward to fill the gap. The correction is recorded as an anomaly instead.
TEST_F(SessionCycleReconcilerTest, ACompletedCycleWhoseSuccessorStartedStaysCompleted) {
  privatePlan(u"s1"_s, u"after"_s, 2, 100);
  for (int i = 1; i <= 5; ++i) {
    privateLesson(u"P"_s + QString::number(i), at(3, i * 3));
    reconcile(u"P"_s + QString::number(i));
  }
  const QString source = u"private:s1"_s;
  ASSERT_EQ(series(u"s1"_s, source),
            (QStringList{u"1|due|P2|P2|P1,P2"_s, u"2|due|P4|P4|P3,P4"_s, u"3|upcoming|-|-|P5"_s}));
  // P3 is no longer held, so cycle 2 keeps only P4 but stays due, with its completion and due date
  // still at P4.
  c().execute("UPDATE sessions SET status = 'scheduled' WHERE id = 'P3'");
  reconcile(u"P3"_s);
  EXPECT_EQ(series(u"s1"_s, source),
            (QStringList{u"1|due|P2|P2|P1,P2"_s, u"2|due|P4|P4|P4"_s, u"3|upcoming|-|-|P5"_s}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM session_cycle_anomalies WHERE reason = "
                  "'historical_correction_after_successor_started' AND session_id = 'P3'"),
            1);
}

// One reconcile of a group lesson settles all its members, each by their own attendance row.
// Attended, late, absent and excused use a unit; a cancelled or deleted row does not.
TEST_F(SessionCycleReconcilerTest, EvidenceDecidesWhoUsesAUnit) {
  // With ten lessons to a package, a single lesson cannot complete a cycle, so only the using of
  // units is tested.
  groupPlan(u"g1"_s, u"after"_s, 10, 500);
  struct Case {
    const char* student;
    const char* status;
    bool deletedRow;
    bool counts;
  };
  const Case cases[] = {
      {"s1", "attended", false, true}, {"s2", "late", false, true}, {"s3", "absent", false, true},
  };
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina'), ('s5', '1', 'Emad'),"
              " ('s6', '1', 'Fadi')");
  const Case more[] = {
      {"s4", "excused", false, true}, {"s5", "attended", true, false}, {"s6", "cancelled", false, false}};
  groupLesson(u"G1"_s, at(4, 1));
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(more), std::end(more));
  for (const Case& k : all) {
    join(u"g1"_s, QString::fromUtf8(k.student));
    mark(u"G1"_s, QString::fromUtf8(k.student), QString::fromUtf8(k.status));
    if (k.deletedRow) c().execute("UPDATE group_session_attendance SET is_deleted = 1 WHERE student_id = ?", {k.student});
  }
  EXPECT_TRUE(reconcile(u"G1"_s).handled);
  for (const Case& k : all)
    EXPECT_EQ(series(QString::fromUtf8(k.student), u"group:g1"_s).size(), k.counts ? 1 : 0) << k.student;

  // The lesson stops being held: every member's unit goes; held again: back.
  c().execute("UPDATE sessions SET status = 'cancelled' WHERE id = 'G1'");
  reconcile(u"G1"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM obligation_consumptions WHERE is_deleted = 0"), 0);
  c().execute("UPDATE sessions SET status = 'attended' WHERE id = 'G1'");
  reconcile(u"G1"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM obligation_consumptions WHERE is_deleted = 0"), 4);
  // Still four rows with the deleted ones included: holding the lesson again revived the old units
  // and did not insert new ones.
  EXPECT_EQ(count("SELECT COUNT(*) FROM obligation_consumptions"), 4);
}

// Separates a lesson the reconciler handles but does not count from one it does not handle at all,
// which is shown by the first field of the result.
TEST_F(SessionCycleReconcilerTest, LessonsThatAreNotTheEnginesOrDoNotCount) {
  privatePlan(u"s1"_s, u"after"_s, 4, 100);
  struct Case {
    const char* name;
    QDateTime when;
    const char* status;
    const char* billingType;
    SessionCycleReconcileResult expected;
  };
  // The first three cases are handled without a change. A private lesson marked absent uses no
  // unit, unlike an absent member of a group lesson. Only the other billing model gives handled =
  // false.
  const Case cases[] = {
      {"scheduled after now", at(6, 2), "attended", "specific_sessions", {true, false, std::nullopt, 0}},
      {"before the counting start", at(2, 20), "attended", "specific_sessions", {true, false, std::nullopt, 0}},
      {"not held", at(4, 1), "absent", "specific_sessions", {true, false, std::nullopt, 0}},
      {"another billing model", at(4, 1), "attended", "per_session", {false, false, std::nullopt, 0}},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString id = u"X"_s + QString::number(++n);
    privateLesson(id, k.when, u"s1"_s, QString::fromUtf8(k.status));
    c().execute("UPDATE sessions SET billing_type = ? WHERE id = ?", {k.billingType, id});
    EXPECT_EQ(reconcile(id), k.expected);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM billing_obligations"), 0);
  // An unknown lesson id returns the default result and does not throw.
  EXPECT_EQ(reconcile(u"no-such-lesson"_s), SessionCycleReconcileResult{});
  // A private lesson counts for its own student only.
  privatePlan(u"s2"_s, u"after"_s, 4, 100);
  privateLesson(u"Y"_s, at(4, 2), u"s2"_s);
  reconcile(u"Y"_s);
  EXPECT_EQ(series(u"s2"_s, u"private:s2"_s), QStringList{u"1|upcoming|-|-|Y"_s});
  EXPECT_TRUE(series(u"s1"_s, u"private:s1"_s).isEmpty());
}

// Package 1 is opened by activation and used up by Q1 and Q2, so Q3 shows what happens with and
// without auto-renew.
TEST_F(SessionCycleReconcilerTest, PrepaidPackagesRenewByThemselvesOnlyWithAutoRenew) {
  struct Case {
    const char* name;
    bool autoRenew;
    QStringList expected;
  };
  // The deleted row holds index 3, so the renewed package gets 4, and it is due at Q2, the lesson
  // that used up package 1. Package 1 itself is due at its activation, when no lesson was held,
  // hence "set".
  const Case cases[] = {
      {"auto-renew on: the next index after a deleted one", true,
       {u"1|due|Q2|set|Q1,Q2"_s, u"4|due|-|Q2|Q3"_s}},
      {"auto-renew off: the lesson is handled and consumes nothing", false, {u"1|due|Q2|set|Q1,Q2"_s}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Consumption rows refer to both a cycle and a lesson, so they are removed before either.
    c().execute("DELETE FROM obligation_consumptions");
    c().execute("DELETE FROM billing_obligations");
    c().execute("DELETE FROM sessions");
    privatePlan(u"s1"_s, u"before"_s, 2, 100, k.autoRenew);
    reconciler->activatePrivatePlan(at(3, 1, 9), u"s1"_s);
    // A higher index that was deleted earlier is never given again.
    auto gone = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"package"_s, u"x"_s, 1, 1);
    // The row needs the same source as the live packages, otherwise its index would not belong to
    // this series. Being deleted, it does not show up in the text rows.
    gone.sourceId = std::optional<QString>(u"private:s1"_s);
    gone.billingCycleIndex = std::optional<qint64>(3);
    gone.isDeleted = true;
    c().insert(BillingObligationsTable::instance(), gone);
    for (int i = 1; i <= 3; ++i) {
      privateLesson(u"Q"_s + QString::number(i), at(3, 2 * i));
      EXPECT_TRUE(reconcile(u"Q"_s + QString::number(i)).handled);
    }
    EXPECT_EQ(series(u"s1"_s, u"private:s1"_s), k.expected);
  }
}

TEST_F(SessionCycleReconcilerTest, AMakeUpOfACountedLessonGetsNoUnitAndOneAnomaly) {
  groupPlan(u"g1"_s, u"after"_s, 4, 400);
  join(u"g1"_s, u"s1"_s);
  groupLesson(u"O"_s, at(4, 1));
  groupLesson(u"M"_s, at(4, 3), u"g1"_s, u"O"_s);
  mark(u"O"_s, u"s1"_s);
  mark(u"M"_s, u"s1"_s);
  // O is reconciled first and takes the unit, so M finds its original already counted. The first
  // run on M reports a change although the cycle keeps its single unit, and the second adds no
  // further anomaly.
  reconcile(u"O"_s);
  const auto first = reconcile(u"M"_s);
  reconcile(u"M"_s);
  EXPECT_EQ(first, (SessionCycleReconcileResult{true, true, cycleIdOf(u"s1"_s, u"group:g1"_s, 1), 1}));
  EXPECT_EQ(series(u"s1"_s, u"group:g1"_s), QStringList{u"1|upcoming|-|-|O"_s});
  EXPECT_EQ(count("SELECT COUNT(*) FROM session_cycle_anomalies WHERE reason = "
                  "'original_and_makeup_both_countable' AND session_id = 'M'"),
            1);
}

// Goes through the ways a prepaid package is opened outside lesson reconciliation, and repeats
// each one to show that it opens nothing twice.
TEST_F(SessionCycleReconcilerTest, ActivationJoiningAndRenewalOpenPackagesOnce) {
  groupPlan(u"g1"_s, u"before"_s, 2, 300);
  join(u"g1"_s, u"s1"_s);
  join(u"g1"_s, u"s2"_s);
  const QString source = u"group:g1"_s;
  // Joining a group whose plan was never activated opens nothing.
  EXPECT_FALSE(reconciler->activateJoinedGroupMemberIfPlanActive(u"g1"_s, u"s1"_s));
  reconciler->activateGroupPlan(at(3, 1, 9), u"g1"_s);
  EXPECT_EQ(events, (QStringList{u"backup"_s, u"publish:s1:g1"_s, u"publish:s2:g1"_s}));
  events.clear();
  // A later activation date does not move or duplicate packages that already exist, and it causes
  // no side effects.
  reconciler->activateGroupPlan(at(3, 5), u"g1"_s);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM billing_obligations"), 2);

  // A joining member's package is owed from the join time.
  join(u"g1"_s, u"s3"_s, at(3, 20, 8));
  EXPECT_TRUE(reconciler->activateJoinedGroupMemberIfPlanActive(u"g1"_s, u"s3"_s));
  EXPECT_EQ(c().scalar("SELECT due_date FROM billing_obligations WHERE student_id = 's3'")->toInt64(),
            toUnixSeconds(at(3, 20, 8)));
  // The package opened by the first call makes the repeated one return false.
  EXPECT_FALSE(reconciler->activateJoinedGroupMemberIfPlanActive(u"g1"_s, u"s3"_s));

  // Renewal: s1 used up package 1 (auto-renew off), s2 still has one open,
  // a fourth member never had package 1.
  c().execute("UPDATE student_groups SET auto_renew_session_cycle = 0 WHERE id = 'g1'");
  // Completion is set by hand with no lessons behind it, so package 1 reads as "set" with "-" for
  // its lessons.
  c().execute("UPDATE billing_obligations SET completed_at = ? WHERE student_id = 's1'", {at(3, 10)});
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina')");
  join(u"g1"_s, u"s4"_s);
  events.clear();
  // Only s1 qualifies, so the result is 1. The new package opens although auto-renew is off,
  // because this call is the explicit renewal.
  EXPECT_EQ(reconciler->openNextPrepaidPackages(at(4, 1), u"g1"_s, std::nullopt), 1);
  EXPECT_EQ(events, (QStringList{u"backup"_s, u"publish:s1:g1"_s}));
  EXPECT_EQ(series(u"s1"_s, source), (QStringList{u"1|due|set|set|-"_s, u"2|due|-|set|-"_s}));
  // Package 2 of s1 is now open, so there is nothing to renew. Giving neither a group nor a
  // student is an error, not a request for everyone.
  EXPECT_EQ(reconciler->openNextPrepaidPackages(at(4, 2), u"g1"_s, std::nullopt), 0);
  EXPECT_THROW(reconciler->openNextPrepaidPackages(at(4, 2), std::nullopt, std::nullopt), LedgerStateError);
}

// Activation of a group is all or nothing: one member without a usable plan also keeps s1 from
// getting a package.
TEST_F(SessionCycleReconcilerTest, AFailedActivationWritesAndPublishesNothing) {
  struct Case {
    const char* name;
    std::function<void(SessionCycleReconcilerImpl&)> activate;
    const char* message;
  };
  groupPlan(u"g1"_s, u"before"_s, 2, 300);
  groupPlan(u"g2"_s, u"after"_s, 2, 300);
  join(u"g1"_s, u"s1"_s);
  join(u"g1"_s, u"s2"_s);
  join(u"g2"_s, u"s1"_s);
  // s2 left the students: g1 cannot be activated for every member.
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's2'");
  privatePlan(u"s3"_s, u"after"_s, 2, 100);
  const Case cases[] = {
      {"a member without the plan", [](auto& r) { r.activateGroupPlan(at(3, 1), u"g1"_s); },
       "An active group Before cycle plan is required."},
      {"a postpaid group", [](auto& r) { r.activateGroupPlan(at(3, 1), u"g2"_s); },
       "An active group Before cycle plan is required."},
      {"a postpaid private plan", [](auto& r) { r.activatePrivatePlan(at(3, 1), u"s3"_s); },
       "An active private Before cycle plan is required."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      k.activate(*reconciler);
      // Reached only when the activation did not throw, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const LedgerStateError& e) {
      EXPECT_STREQ(e.what(), k.message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing_obligations"), 0);
    EXPECT_TRUE(events.isEmpty());
  }
}

TEST_F(SessionCycleReconcilerTest, InACallersTransactionTheSideEffectsWaitForItsCommit) {
  groupPlan(u"g1"_s, u"before"_s, 2, 300);
  join(u"g1"_s, u"s1"_s);
  reconciler->activateGroupPlan(at(3, 1), u"g1"_s);
  // Drops the events of the first activation, so what follows belongs to the two joins alone.
  events.clear();
  // A join whose transaction rolls back leaves no package and tells nobody.
  EXPECT_THROW(c().transaction([&] {
    join(u"g1"_s, u"s2"_s);
    // The call reports true inside the transaction, yet its package disappears with the rollback
    // and no event is sent.
    EXPECT_TRUE(reconciler->activateJoinedGroupMemberIfPlanActive(u"g1"_s, u"s2"_s));
    throw std::runtime_error("the join failed");
  }),
               std::runtime_error);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM billing_obligations WHERE student_id = 's2'"), 0);
  // One that commits tells them after its commit.
  c().transaction([&] {
    // The same membership can be inserted again because the first attempt was rolled back.
    join(u"g1"_s, u"s2"_s);
    EXPECT_TRUE(reconciler->activateJoinedGroupMemberIfPlanActive(u"g1"_s, u"s2"_s));
    EXPECT_TRUE(events.isEmpty());
  });
  EXPECT_EQ(events, (QStringList{u"backup"_s, u"publish:s2:g1"_s}));
}

TEST_F(SessionCycleReconcilerTest, ActivationNeedsTheFinancePermission) {
  privatePlan(u"s1"_s, u"before"_s, 2, 100);
  WorkspaceSessionService session;
  struct Case {
    const char* name;
    const WorkspaceSessionService* gate;
    std::optional<WorkspaceContext> context;
    bool allowed;
  };
  // The allowed case has to come last: its package is not removed, and the refused cases expect an
  // empty table. The paused assistant shows that the permission alone is not enough without an
  // active membership.
  const Case cases[] = {
      {"no gate", nullptr, std::nullopt, false},
      {"assistant without the permission", &session,
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                {WorkspacePermission::addPayments}),
       false},
      {"paused assistant with it", &session,
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled,
                                {WorkspacePermission::manageFinance}),
       false},
      {"assistant with it", &session,
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                {WorkspacePermission::manageFinance}),
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    session.setCurrentContext(k.context);
    // The gate is passed in at construction, so each case needs its own repository.
    SessionCycleActivationRepositoryImpl repository({.reconciler = reconciler.get(), .session = k.gate});
    ActivatePrivateSessionCycle activate(repository);
    const auto result = activate.call({.studentId = u"s1"_s, .activatedAt = at(3, 1)});
    EXPECT_EQ(result.has_value(), k.allowed);
    if (!k.allowed) {
      EXPECT_EQ(result.error(), WorkspacePermissionFailure::instance());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM billing_obligations"), k.allowed ? 1 : 0);
  }
  // An activation error reaches the screen as a database failure with its text.
  SessionCycleActivationRepositoryImpl repository({.reconciler = reconciler.get(), .session = &session});
  // The session still holds the context of the last case, the permitted assistant, so this refusal
  // or success does not come from permissions. The same call fails once s2 has joined, because g1
  // has no prepaid plan.
  const auto empty = ActivateGroupSessionCycle(repository).call({.groupId = u"g1"_s, .activatedAt = at(3, 1)});
  join(u"g1"_s, u"s2"_s);
  const auto refused = ActivateGroupSessionCycle(repository).call({.groupId = u"g1"_s, .activatedAt = at(3, 1)});
  EXPECT_TRUE(empty.has_value()) << "a group without members activates nothing and succeeds";
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), DatabaseFailure(u"An active group Before cycle plan is required."_s));
}

// Marks the later lessons first and the three earlier ones afterwards, and expects cycles cut in
// date order, not in the order of marking.
TEST_F(SessionCycleReconcilerTest, LateLessonsRecountTheMembersCycles) {
  groupPlan(u"g1"_s, u"after"_s, 3, 300);
  join(u"g1"_s, u"s1"_s);
  for (int i = 1; i <= 7; ++i) groupLesson(u"L"_s + QString::number(i), at(3, 7 * i));
  const QString source = u"group:g1"_s;
  // L4 to L7 alone give one full cycle of three and one started by L7.
  for (const char* lesson : {"L4", "L5", "L6", "L7"}) {
    mark(QString::fromUtf8(lesson), u"s1"_s);
    reconcile(QString::fromUtf8(lesson));
  }
  ASSERT_EQ(series(u"s1"_s, source), (QStringList{u"1|due|L6|L6|L4,L5,L6"_s, u"2|upcoming|-|-|L7"_s}));
  for (const char* lesson : {"L1", "L2", "L3"}) {
    mark(QString::fromUtf8(lesson), u"s1"_s);
    const auto result = reconcile(QString::fromUtf8(lesson));
    EXPECT_TRUE(result.handled && result.changed) << lesson;
  }
  // With seven lessons the cut is L1 to L3, L4 to L6, then L7. Cycle 3 has to start at L7, which
  // is 18 April.
  EXPECT_EQ(series(u"s1"_s, source),
            (QStringList{u"1|due|L3|L3|L1,L2,L3"_s, u"2|due|L6|L6|L4,L5,L6"_s, u"3|upcoming|-|-|L7"_s}));
  EXPECT_EQ(c().scalar("SELECT started_at FROM billing_obligations WHERE billing_cycle_index = 3")->toInt64(),
            toUnixSeconds(at(3, 49)));
  // Matching now: a recount of the group writes and publishes nothing.
  events.clear();
  EXPECT_EQ(reconciler->recountGroupCycles(u"g1"_s), 0);
  EXPECT_TRUE(events.isEmpty());
}

// Two members with the same lessons differ only in an allocation that was later deleted, which
// shows what makes the recount keep a cycle it no longer needs.
TEST_F(SessionCycleReconcilerTest, RecountKeepsASurplusCycleThatEverHeldMoney) {
  groupPlan(u"g1"_s, u"after"_s, 2, 200);
  join(u"g1"_s, u"s1"_s);
  join(u"g1"_s, u"s2"_s);
  for (int i = 1; i <= 5; ++i) {
    const QString id = u"L"_s + QString::number(i);
    groupLesson(id, at(3, 7 * i));
    mark(id, u"s1"_s);
    mark(id, u"s2"_s);
    reconcile(id);
  }
  const QString source = u"group:g1"_s;
  // Cycle 3 of s1 got money that was later taken back (a deleted allocation).
  payCycle(cycleIdOf(u"s1"_s, source, 3), 50);
  // The allocation is only flagged as deleted; its row remains as evidence that the cycle once
  // held money.
  c().execute("UPDATE payment_allocations SET is_deleted = 1");
  // Two lessons were not held after all; the recount runs over the group.
  c().execute("UPDATE sessions SET status = 'cancelled' WHERE id IN ('L4', 'L5')");
  events.clear();
  // Three lessons are left for cycles of two, so L1 and L2 fill the first and L3 opens the second.
  // Cycle 3 is surplus: it stays empty for s1 and goes for s2. Both members changed, hence 2.
  EXPECT_EQ(reconciler->recountAllGroupCycles(), 2);
  EXPECT_EQ(series(u"s1"_s, source),
            (QStringList{u"1|due|L2|L2|L1,L2"_s, u"2|upcoming|-|-|L3"_s, u"3|upcoming|-|-|-"_s}));
  EXPECT_EQ(series(u"s2"_s, source), (QStringList{u"1|due|L2|L2|L1,L2"_s, u"2|upcoming|-|-|L3"_s}));
  // The kept cycle still starts at the time of L5, which is 35 March in the helper's terms and so
  // 4 April.
  EXPECT_EQ(c().scalar("SELECT started_at FROM billing_obligations WHERE id = ?", {cycleIdOf(u"s1"_s, source, 3)})
                ->toInt64(),
            toUnixSeconds(at(4, 4)));
  EXPECT_EQ(events, (QStringList{u"backup"_s, u"publish:s1:g1"_s, u"publish:s2:g1"_s, u"backup"_s}));
  events.clear();
  // The empty cycle that was kept must not count as a difference again, or each recount would mark
  // the backup and publish anew.
  EXPECT_EQ(reconciler->recountAllGroupCycles(), 0);
  EXPECT_TRUE(events.isEmpty());
  expectLedgerConsistent();
}

// In each case a recount would have work to do, so a result of 0 with an identical database dump
// shows that it was refused.
TEST_F(SessionCycleReconcilerTest, GroupsThatCannotBeRecountedAndMembersThatAreRefused) {
  struct Case {
    const char* name;
    const char* setup;
  };
  const Case cases[] = {
      {"a prepaid group", "UPDATE student_groups SET session_cycle_collection_timing = 'before' WHERE id = 'g1'"},
      {"a workspace group", "UPDATE student_groups SET workspace_id = 'ws' WHERE id = 'g1'"},
      {"a member with a workspace cycle", "UPDATE billing_obligations SET workspace_id = 'ws'"},
      {"a member with a prepaid package", "UPDATE billing_obligations SET billing_mode = 'prepaid_session_package'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Child rows go before the cycles, members and lessons they refer to, and every case starts
    // from the same state.
    c().execute("DELETE FROM obligation_consumptions");
    c().execute("DELETE FROM billing_obligations");
    c().execute("DELETE FROM group_session_attendance");
    c().execute("DELETE FROM group_members");
    c().execute("DELETE FROM sessions");
    groupPlan(u"g1"_s, u"after"_s, 2, 200);
    // The plan helper resets the collection timing but not the workspace, so the workspace case is
    // undone here.
    c().execute("UPDATE student_groups SET workspace_id = NULL WHERE id = 'g1'");
    join(u"g1"_s, u"s1"_s);
    groupLesson(u"B"_s, at(3, 14));
    mark(u"B"_s, u"s1"_s);
    reconcile(u"B"_s);
    // A is earlier than B and marked, but deliberately not reconciled. Its missing unit is the
    // difference a recount would otherwise repair.
    groupLesson(u"A"_s, at(3, 7));
    mark(u"A"_s, u"s1"_s);
    // Runs after B was reconciled, since the last two cases alter a cycle row that has to exist by
    // then.
    c().execute(k.setup);
    const QStringList before = testing::dumpDatabase(c());
    EXPECT_EQ(reconciler->recountGroupCycles(u"g1"_s), 0);
    EXPECT_EQ(testing::dumpDatabase(c()), before);
  }
}

}  // namespace
}  // namespace quorvi
