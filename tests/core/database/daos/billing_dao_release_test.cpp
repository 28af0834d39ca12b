// Monthly dues of a group released after a student left it: later months
// that never received money are soft-deleted, paid ones kept and listed.
#include "core/database/daos/departure_release.h"
#include "core/database/tables/student_tables.h"

#include "ledger_adjustment_fixture.h"

#include <QTime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Each test seeds memberships and dues through member() and monthly(), runs a release, then
// compares the returned id lists with the rows now flagged deleted. Seeding has to be complete
// before the release call, because the release judges what is stored at that moment. The release
// is driven either for one group and student with an explicit leave time, or for every departure
// found in the stored memberships. The last test needs no database and covers how two results add
// up.
class BillingDaoDepartureReleaseTest : public testing::LedgerAdjustmentFixture {
protected:
  BillingDaoDepartureRelease& release() { return c().dao<BillingDaoDepartureRelease>(); }
  // Passing std::nullopt as leftAt stores a membership that is still open. The default join date
  // lies before every due used here, so tests name it just for a second membership.
  void member(const QString& student, const QString& group, const std::optional<QDateTime>& leftAt,
              const QDateTime& joinedAt = QDateTime(QDate(2023, 1, 1), QTime(9, 0))) {
    c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {group, student, joinedAt, leftAt});
  }
  void monthly(const QString& id, int year, int month, const QString& group = u"g1"_s,
               const QString& student = u"s1"_s) {
    addDue(Due{.id = id, .student = student, .amount = 100, .group = group, .billingMode = u"monthly"_s,
               .month = month, .year = year});
  }
  // Reads the whole table without a group or student filter, so a due released by mistake
  // elsewhere would show up too.
  QStringList deletedDues() {
    return rowsOf(c(), u"SELECT id FROM billing_obligations WHERE is_deleted = 1 ORDER BY id"_s);
  }
  // The order of ids in a result is not part of what these tests require, so both lists are sorted
  // before comparison.
  static QStringList sorted(QStringList ids) {
    ids.sort();
    return ids;
  }
};

TEST_F(BillingDaoDepartureReleaseTest, ReleasesUnpaidLaterMonthsAndKeepsPaidOnes) {
  const QDateTime left(QDate(2024, 3, 15), QTime(10, 0));
  member(u"s1"_s, u"g1"_s, left);
  // The leave month itself stays owed: with a departure on 15 March, feb and mar remain and April
  // is the first month released.
  monthly(u"feb"_s, 2024, 2);
  monthly(u"mar"_s, 2024, 3);
  monthly(u"apr"_s, 2024, 4);
  monthly(u"may"_s, 2024, 5);
  // Month 1 is smaller than the leave month 3, so this due is released only if year and month are
  // compared together.
  monthly(u"jan25"_s, 2025, 1);
  monthly(u"junPartlyPaid"_s, 2024, 6);
  monthly(u"julAllocationDeleted"_s, 2024, 7);
  monthly(u"otherGroup"_s, 2024, 5, u"g2"_s);
  monthly(u"otherStudent"_s, 2024, 5, u"g1"_s, u"s2"_s);
  // No month or year is set here, so nothing places this due after the departure and it must
  // survive.
  addDue(Due{.id = u"noTarget"_s, .group = u"g1"_s, .billingMode = u"monthly"_s});
  addDue(Due{.id = u"perLesson"_s, .group = u"g1"_s, .billingMode = u"per_session"_s, .month = 5, .year = 2024});
  c().execute("UPDATE billing_obligations SET source_type = 'session' WHERE id = 'perLesson'");
  // One payment of 60 puts 30 on each of two dues of 100. A partial payment is enough to keep a
  // due, and so is an allocation that is soft-deleted afterwards.
  pay(u"p1"_s, 60, {{u"junPartlyPaid"_s, 30}, {u"julAllocationDeleted"_s, 30}});
  c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE obligation_id = 'julAllocationDeleted'");
  expectSound();

  const auto result = release().releaseMonthlyDuesAfterDeparture(u"g1"_s, left, u"s1"_s);
  EXPECT_EQ(sorted(result.cancelledObligationIds), (QStringList{u"apr"_s, u"jan25"_s, u"may"_s}));
  // Kept means a later month held back by money. feb and mar also survive, but they are not
  // reported here.
  EXPECT_EQ(sorted(result.keptPaidObligationIds), (QStringList{u"julAllocationDeleted"_s, u"junPartlyPaid"_s}));
  EXPECT_TRUE(result.hasCancelled());
  EXPECT_EQ(deletedDues(), (QStringList{u"apr"_s, u"jan25"_s, u"may"_s}));
  expectSound();

  // Again: nothing new is released; the kept dues are listed again.
  const auto again = release().releaseMonthlyDuesAfterDeparture(u"g1"_s, left, u"s1"_s);
  EXPECT_FALSE(again.hasCancelled());
  EXPECT_EQ(again.keptPaidObligationIds.size(), 2);
}

TEST_F(BillingDaoDepartureReleaseTest, DecemberDepartureReleasesNextJanuary) {
  // The next month crosses the year: 2025-01 follows 2024-12 although 1 < 12. The time is local,
  // and west of UTC this moment is already January in UTC, so the month must be taken in local
  // time for jan to be released.
  member(u"s1"_s, u"g1"_s, QDateTime(QDate(2024, 12, 31), QTime(23, 0)));
  monthly(u"dec"_s, 2024, 12);
  monthly(u"jan"_s, 2025, 1);
  const auto result = release().releaseMonthlyDuesAfterDeparture(u"g1"_s, QDateTime(QDate(2024, 12, 31), QTime(23, 0)),
                                                                 u"s1"_s);
  EXPECT_EQ(result.cancelledObligationIds, QStringList{u"jan"_s});
  EXPECT_EQ(deletedDues(), QStringList{u"jan"_s});
}

TEST_F(BillingDaoDepartureReleaseTest, AnOpenMembershipReleasesNothing) {
  const QDateTime left(QDate(2024, 3, 15), QTime(10, 0));
  member(u"s1"_s, u"g1"_s, left);
  // One open membership in the group outweighs the closed one, even when the caller passes the old
  // leave time explicitly.
  member(u"s1"_s, u"g1"_s, std::nullopt, QDateTime(QDate(2024, 4, 1), QTime(9, 0)));  // rejoined
  monthly(u"apr"_s, 2024, 4);
  const QStringList before = dumpDatabase(c());
  EXPECT_EQ(release().releaseMonthlyDuesAfterDeparture(u"g1"_s, left, u"s1"_s), DepartureReleaseResult::empty);
  EXPECT_EQ(release().releaseAllDuesAfterDepartures(), DepartureReleaseResult::empty);
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(BillingDaoDepartureReleaseTest, StartUpReleaseUsesTheLatestLeaveTime) {
  // s1 left in February and again in May. Counting from May releases s1jun alone; counting from
  // February would wrongly take s1apr and s1may as well.
  member(u"s1"_s, u"g1"_s, QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
  member(u"s1"_s, u"g1"_s, QDateTime(QDate(2024, 5, 10), QTime(9, 0)), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
  member(u"s2"_s, u"g2"_s, QDateTime(QDate(2024, 1, 20), QTime(9, 0)));
  monthly(u"s1apr"_s, 2024, 4);
  monthly(u"s1may"_s, 2024, 5);
  monthly(u"s1jun"_s, 2024, 6);
  monthly(u"s2feb"_s, 2024, 2, u"g2"_s, u"s2"_s);
  monthly(u"s2marPaid"_s, 2024, 3, u"g2"_s, u"s2"_s);
  pay(u"p1"_s, 100, {{u"s2marPaid"_s, 100}}, std::nullopt, u"s2"_s);

  const auto first = release().releaseAllDuesAfterDepartures();
  EXPECT_EQ(sorted(first.cancelledObligationIds), (QStringList{u"s1jun"_s, u"s2feb"_s}));
  EXPECT_EQ(first.keptPaidObligationIds, QStringList{u"s2marPaid"_s});
  expectSound();

  // A repeated run finds s2feb already deleted and cancels nothing, while the paid due is still
  // live and is reported again.
  const auto second = release().releaseAllDuesAfterDepartures();
  EXPECT_FALSE(second.hasCancelled());
  EXPECT_EQ(second.keptPaidObligationIds, QStringList{u"s2marPaid"_s});
}

// Addition appends the right-hand ids after the left-hand ones in both lists, so a1 comes before
// a2. The empty result changes nothing when added, and kept ids alone never make hasCancelled()
// true.
TEST(DepartureReleaseResultTest, SumKeepsOrderAndOnlyCancelledCounts) {
  const DepartureReleaseResult a{{u"a1"_s}, {u"k1"_s}};
  const DepartureReleaseResult b{{u"a2"_s}, {}};
  const DepartureReleaseResult keptOnly{{}, {u"k2"_s}};
  EXPECT_EQ(a + b, (DepartureReleaseResult{{u"a1"_s, u"a2"_s}, {u"k1"_s}}));
  EXPECT_EQ(DepartureReleaseResult::empty + keptOnly, keptOnly);
  EXPECT_FALSE(keptOnly.hasCancelled());
  EXPECT_FALSE(DepartureReleaseResult::empty.hasCancelled());
  EXPECT_TRUE((keptOnly + b).hasCancelled());
}

}  // namespace
}  // namespace quorvi
