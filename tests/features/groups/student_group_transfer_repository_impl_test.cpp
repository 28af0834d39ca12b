/*
 * Runs a student group transfer repository against a real database and checks the rows, events and
 * errors that previews, transfers, first-month charges and history leave behind. Most tests build
 * an account with fixture helpers, call the repository, then read the tables back instead of
 * relying on the returned value alone. Where nothing may be written, transferTables() is taken
 * before and after the call and the two must be equal. Loops whose cases write start each pass
 * with resetAccount(), because the passes share one database, clock and event log. After money has
 * moved, violations() has to be empty.
 */
#include "core/database/identity/deterministic_uuid.h"
#include "core/error/failures.h"
#include "core/utils/calendar_date.h"
#include "features/billing/domain/billing_argument_error.h"

#include "../../support/workspace_test_support.h"
#include "student_group_transfer_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

/// What a call threw: "argument", "state", "failure:<kind>" or "other",
/// with its text; empty when it returned.
struct Thrown {
  QString kind;
  QString message;
};

// Handlers are tried from top to bottom, so the two transfer errors and Failure come before the
// standard types, and std::exception takes what is left. A base type placed higher would catch
// everything derived from it and change the kind that the tests compare.
Thrown thrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const StudentGroupTransferArgumentError& e) {
    return {u"argument"_s, QString::fromUtf8(e.what())};
  } catch (const StudentGroupTransferStateError& e) {
    return {u"state"_s, QString::fromUtf8(e.what())};
  } catch (const Failure& f) {
    return {u"failure:"_s + failureKindName(f.kind()), f.message()};
  } catch (const std::invalid_argument& e) {
    // Gives the kind "invalid" to an invalid argument that none of the handlers above took; the
    // case of a custom first month without its amount relies on it.
    return {u"invalid"_s, QString::fromUtf8(e.what())};
  } catch (const std::exception& e) {
    return {u"other"_s, QString::fromUtf8(e.what())};
  }
  return {};
}

class StudentGroupTransferRepositoryImplTest : public StudentGroupTransferFixture {};

// --- validation -------------------------------------------------------------

struct RefusedCase {
  const char* name;
  // Runs after resetAccount() and before the table snapshot, so its changes count as the starting
  // state. It reaches the fixture through a plain reference, so the members it uses must be
  // public: C++ grants protected access only through the test's own class.
  std::function<void(StudentGroupTransferRepositoryImplTest&)> arrange;
  StudentGroupTransferRequest request;
  const char* kind;
  // Null means that only the kind is compared and the text is left open.
  const char* message;
};

// Each refusal is tried on previewTransfer() and on transfer(), so both have to apply the same
// checks with the same texts. Some cases break two rules at once, and the text shows which rule is
// tested first: a move from g1 to g1 on 25 March is also in the future, yet the expected answer is
// the one about equal groups.
TEST_F(StudentGroupTransferRepositoryImplTest, RefusesInTheFixedOrderWithTheFixedTextsAndWritesNothing) {
  using Self = StudentGroupTransferRepositoryImplTest;
  const auto none = [](Self&) {};
  // Only studentId is replaced after request() has filled in the rest. The lambda captures
  // nothing, so request() must be callable without a fixture object.
  auto req = [](Mode mode, const QDateTime& date, const QString& to, const QString& student = u"s1"_s) {
    StudentGroupTransferRequest r = request(mode, date, to);
    r.studentId = student;
    return r;
  };
  // The dates are chosen around a clock standing on 20 March 2026: the 21st is already tomorrow,
  // and the 14th is an ordinary day in the past.
  const RefusedCase cases[] = {
      {"same group, before even a future date", none, req(Mode::startNextPeriod, at(2026, 3, 25), u"g1"_s),
       "argument", "Source and destination groups must differ."},
      {"tomorrow, before a missing student", none, req(Mode::startNextPeriod, at(2026, 3, 21), u"g2"_s, u"nobody"_s),
       "state", "Future-dated transfers are not supported."},
      {"deleted destination", [](Self& t) { t.c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'g2'"); },
       req(Mode::startNextPeriod, at(2026, 3, 14), u"g2"_s), "state", "Student or group no longer exists."},
      {"unknown student", none, req(Mode::startNextPeriod, at(2026, 3, 14), u"g2"_s, u"nobody"_s), "state",
       "Student or group no longer exists."},
      {"not in the source group", none, req(Mode::startNextPeriod, at(2026, 3, 14), u"g2"_s, u"s2"_s), "state",
       "Student is no longer an active member of source group."},
      {"already in the destination", [](Self& t) { t.addMembership(u"m2"_s, u"g2"_s, at(2026, 2, 1)); },
       req(Mode::startNextPeriod, at(2026, 3, 14), u"g2"_s), "state",
       "Student is already an active member of destination group."},
      {"the day before joining", none, req(Mode::startNextPeriod, at(2026, 1, 9, 23), u"g2"_s), "state",
       "Transfer date cannot precede membership start."},
      {"two open March dues",
       [](Self& t) {
         // Both calls describe March in g1, so the group ends up with two open monthly dues for
         // one month, and the transfer could not tell which of them to settle.
         t.addMonthlyDue(u"g1"_s, 3, 300);
         t.addDue(Due{.id = u"second"_s, .amount = 300, .group = u"g1"_s, .billingMode = u"monthly"_s, .month = 3,
                      .year = 2026});
       },
       req(Mode::startNextPeriod, at(2026, 3, 14), u"g2"_s), "state",
       "Duplicate active monthly obligations require repair first."},
      {"allocated EGP moving to a USD group",
       [](Self& t) {
         // 200 is allocated in EGP before g2 turns to USD. Both the allocation and the mode
         // matter: the next test shows the same difference in currency being admitted when nothing
         // is allocated, and when the mode leaves the month's money alone.
         t.pay(u"p1"_s, 200, {{t.addMonthlyDue(u"g1"_s, 3, 300), 200}});
         t.c().execute("UPDATE student_groups SET currency = 'USD' WHERE id = 'g2'");
       },
       req(Mode::moveCurrentPeriod, at(2026, 3, 14), u"g2"_s), "state",
       "Allocated money cannot move between currencies."},
      {"a custom first month without its amount",
       [](Self& t) { t.c().execute("UPDATE student_groups SET first_month_billing_mode = 'custom_amount' WHERE id = 'g2'"); },
       req(Mode::moveCurrentPeriod, at(2026, 3, 14), u"g2"_s), "invalid", nullptr},
  };
  for (const RefusedCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The cases change groups and memberships with raw SQL, so without a fresh account a g2
    // deleted by one case would still be deleted in the next.
    resetAccount();
    tc.arrange(*this);
    // Taken after arrange, so that the setup of the case is not mistaken for a write by the
    // repository.
    const QStringList before = transferTables();
    // One arranged account serves both passes. This works because neither call may change it, so
    // transfer() meets the same rows as the preview before it.
    for (const bool writing : {false, true}) {
      const Thrown thrown = thrownBy([&] {
        if (writing)
          (void)repository->transfer(tc.request);
        else
          (void)repository->previewTransfer(tc.request);
      });
      EXPECT_EQ(thrown.kind, QString::fromUtf8(tc.kind));
      if (tc.message) { EXPECT_EQ(thrown.message, QString::fromUtf8(tc.message)); }
    }
    EXPECT_EQ(transferTables(), before);
    // The log records steps such as backup and publish, so an empty log shows that a refusal
    // reaches none of them.
    EXPECT_EQ(log.events, QStringList{});
  }
}

// The counterpart of the refusals above: dates are compared by calendar day, not by time. 00:00 on
// 10 January is admitted although the membership began later that day, while 23:00 on the 9th is
// refused.
TEST_F(StudentGroupTransferRepositoryImplTest, AdmitsTheEdgesOfTheAllowedDates) {
  // There is no resetAccount() in this test, so g2 stays in USD throughout and the two date cases
  // cross currencies as well.
  c().execute("UPDATE student_groups SET currency = 'USD' WHERE id = 'g2'");
  const struct {
    const char* name;
    StudentGroupTransferRequest request;
  } cases[] = {
      {"today late at night", request(Mode::startNextPeriod, at(2026, 3, 20, 23, 59))},
      {"the joining day, before the joining hour", request(Mode::startNextPeriod, at(2026, 1, 10, 0))},
      {"another currency with nothing allocated", request(Mode::moveCurrentPeriod, at(2026, 3, 14))},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(thrownBy([&] { (void)repository->previewTransfer(tc.request); }).kind, QString());
  }
  // Now 200 is allocated, and the currencies still differ. startNextPeriod is admitted because it
  // leaves the March money on the old due, so nothing has to change currency.
  pay(u"p1"_s, 200, {{addMonthlyDue(u"g1"_s, 3, 300), 200}});
  EXPECT_EQ(thrownBy([&] { (void)repository->previewTransfer(request(Mode::startNextPeriod)); }).kind, QString());
}

// --- preview ----------------------------------------------------------------

struct PreviewCase {
  const char* name;
  // When true, the loop first adds a March due of 300 in g1 with 200 of it paid by p1; arrange
  // then builds on top of that.
  bool sourceDue;
  std::function<void(StudentGroupTransferRepositoryImplTest&)> arrange;
  StudentGroupTransferRequest request;
  // Filled by position, so reordering the fields of the struct would change what the rows mean.
  // 300, 200, 250, 200, 50, 70 reads as an old due of 300 with 200 paid, a new due of 250, 200
  // moved into it, 50 left to pay and 70 of credit.
  TransferFinancialPreview expected;
};

TEST_F(StudentGroupTransferRepositoryImplTest, PreviewsTheMonthsMoney) {
  using Self = StudentGroupTransferRepositoryImplTest;
  const auto none = [](Self&) {};
  const auto freeSeventy = [](Self& t) {
    // A payment without an allocation: its 70 belongs to no due and so shows up as credit in both
    // modes.
    t.c().insert(PaymentsTable::instance(), paymentRow(u"free"_s, u"s1"_s, 70));
  };
  // What moves is limited by the room in the destination due. With 250 due and 100 already paid
  // there, the room is 150, so 150 of the 200 moves and 50 becomes credit. g3 is billed per lesson
  // and has no monthly due, so all 200 turns into credit and billing starts on the transfer day
  // instead of the first of a month. Only the account with no due and no payment needs no
  // financial choice.
  const PreviewCase cases[] = {
      {"next period, 200 of 300 paid, 70 free", true, freeSeventy, request(Mode::startNextPeriod),
       {300, 200, 0, 0, 0, 70, at(2026, 4, 1), true}},
      {"moving into a fresh due of 250", true, freeSeventy, request(Mode::moveCurrentPeriod),
       {300, 200, 250, 200, 50, 70, at(2026, 3, 1), true}},
      {"moving into a due of 250 with 100 paid", true,
       [](Self& t) { t.pay(u"p2"_s, 100, {{t.addMonthlyDue(u"g2"_s, 3, 250), 100}}); },
       request(Mode::moveCurrentPeriod), {300, 200, 250, 150, 0, 50, at(2026, 3, 1), true}},
      {"moving to a group billed per lesson", true, none, request(Mode::moveCurrentPeriod, at(2026, 3, 14, 15), u"g3"_s),
       {300, 200, 0, 0, 0, 200, at(2026, 3, 14), true}},
      {"nothing due, nothing paid, per lesson", false, none,
       request(Mode::startNextPeriod, at(2026, 3, 14, 15), u"g3"_s), {0, 0, 0, 0, 0, 0, at(2026, 3, 14), false}},
  };
  for (const PreviewCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    resetAccount();
    if (tc.sourceDue) pay(u"p1"_s, 200, {{addMonthlyDue(u"g1"_s, 3, 300), 200}});
    tc.arrange(*this);
    const QStringList before = transferTables();
    EXPECT_EQ(repository->previewTransfer(tc.request), tc.expected);
    EXPECT_EQ(transferTables(), before);
  }
}

// --- the transfer -----------------------------------------------------------

TEST_F(StudentGroupTransferRepositoryImplTest, TransfersOnFourteenMarchInBothModes) {
  // Both modes move the membership on 14 March and differ only in the month's money.
  // startNextPeriod leaves the March due open with its 200 and bills from 1 April;
  // moveCurrentPeriod cancels that due, carries the 200 to g2 and bills from 1 March.
  const struct {
    Mode mode;
    const char* sourceLifecycle;
    QDateTime billingStart;
    qint64 reallocated;
  } cases[] = {
      {Mode::startNextPeriod, "due", at(2026, 4, 1), 0},
      {Mode::moveCurrentPeriod, "cancelled", at(2026, 3, 1), 200},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(studentGroupTransferModeToStorage(tc.mode).toStdString());
    resetAccount();
    const QString march = addMonthlyDue(u"g1"_s, 3, 300);
    const QString april = addMonthlyDue(u"g1"_s, 4, 300);
    const QString may = addMonthlyDue(u"g1"_s, 5, 300);
    pay(u"p1"_s, 200, {{march, 200}});
    // The 50 on May is what separates it from April. Both lie after the transfer month, but the
    // transfer deletes the unpaid due and keeps the one that holds money.
    pay(u"p3"_s, 50, {{may, 50}});
    c().insert(PaymentsTable::instance(), paymentRow(u"free"_s, u"s1"_s, 70));
    // The first take() only sets the starting point and its result is dropped; the one after the
    // transfer must report nothing.
    LedgerHistory history;
    (void)history.take(c());

    const StudentGroupTransferResult result = repository->transfer(request(tc.mode));

    EXPECT_EQ(dateAt(u"SELECT left_at FROM group_members WHERE id = 'm1'"_s), at(2026, 3, 14));
    // The new stay opens at the moment the old one closes, so there is neither a gap nor an
    // overlap between the groups.
    EXPECT_EQ(dateAt(u"SELECT joined_at FROM group_members WHERE group_id = 'g2' AND left_at IS NULL"_s),
              at(2026, 3, 14));
    EXPECT_EQ(c().scalar("SELECT group_id FROM students WHERE id = 's1'")->toText(), u"g2"_s);
    // The student row has changed locally with its group_id, so its synced mark has to be cleared.
    EXPECT_EQ(count(u"SELECT is_synced FROM students WHERE id = 's1'"_s), 0);
    EXPECT_TRUE(due(april)->isDeleted);
    EXPECT_FALSE(due(may)->isDeleted);
    EXPECT_EQ(due(march)->lifecycle, QString::fromUtf8(tc.sourceLifecycle));
    // Cancelled is not deleted: the row must survive, because a transfer back to g1 in the same
    // month revives it.
    EXPECT_FALSE(due(march)->isDeleted);
    EXPECT_EQ(paidOn(march), 200 - tc.reallocated);
    // The two sums are 200 and 0 in one mode, and 0 and 200 in the other, so the payment is
    // counted once whichever mode runs.
    EXPECT_EQ(paidOn(dueId(u"g2"_s, 3)), tc.reallocated);

    const auto record = c().selectFirst(StudentGroupTransfersTable::instance(), "SELECT * FROM student_group_transfers");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, result.transferId);
    EXPECT_EQ(record->membershipTransferDate, at(2026, 3, 14));
    EXPECT_EQ(record->financialEffectiveDate, tc.billingStart);
    EXPECT_EQ(record->financialMode, studentGroupTransferModeToStorage(tc.mode));
    EXPECT_EQ(record->reallocatedAmount, tc.reallocated);
    // Only the unallocated 70 is credit. The 50 paid on May stays bound to its due and must not be
    // added.
    EXPECT_EQ(record->resultingCredit, 70);
    EXPECT_EQ(record->currency, u"EGP"_s);
    EXPECT_EQ(std::pair(record->fromGroupNameSnapshot, record->toGroupNameSnapshot),
              std::pair(u"Group one"_s, u"Group two"_s));
    EXPECT_EQ(result.preview.reallocatedAmount, tc.reallocated);
    EXPECT_EQ(result.preview.creditAfterTransfer, 70);
    EXPECT_EQ(violations(), QStringList{});
    EXPECT_EQ(history.take(c()), QStringList{});
  }
}

struct LedgerMoveCase {
  const char* name;
  QString destination;
  // Written to g2 in every pass, so the 100 in the g3 row has no influence on that case.
  qint64 destinationFee;
  // One payment is made for each entry, named p1, p2 and so on, and allocated in full to the March
  // due of 300.
  std::vector<qint64> allocations;
  // Taken back from p1's allocation before the transfer and under another reason, so it is not
  // part of reversedNow.
  qint64 reversedBefore;
  qint64 reversedNow;
  // The allocations expected on the destination due, in order of payment id; empty where the group
  // has no monthly due.
  std::vector<qint64> moved;
  qint64 creditAfter;
};

// The transfer reverses what is still allocated to the old due and allocates it again to the new
// one, up to the new fee. With two payments of 100 and a fee of 150, 200 is reversed, p1 places
// 100, p2 places the remaining 50, and the last 50 stays as credit.
TEST_F(StudentGroupTransferRepositoryImplTest, MovesTheMonthsAllocationsIntoTheDestinationDue) {
  // In the fourth case 40 of the 100 was already reversed, so only 60 is left to reverse and to
  // move, and the earlier 40 is the credit afterwards.
  const LedgerMoveCase cases[] = {
      {"200 into 250", u"g2"_s, 250, {200}, 0, 200, {200}, 0},
      {"200 into 150", u"g2"_s, 150, {200}, 0, 200, {150}, 50},
      {"two of 100 into 150", u"g2"_s, 150, {100, 100}, 0, 200, {100, 50}, 50},
      {"100 of which 40 reversed", u"g2"_s, 250, {100}, 40, 60, {60}, 40},
      {"into a group billed per lesson", u"g3"_s, 100, {200}, 0, 200, {}, 200},
  };
  for (const LedgerMoveCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    resetAccount();
    // session_price also serves as the monthly fee of a group billed by the month, which is why
    // setting it fixes the size of the new due.
    c().execute("UPDATE student_groups SET session_price = ? WHERE id = 'g2'", {tc.destinationFee});
    const QString march = addMonthlyDue(u"g1"_s, 3, 300);
    for (std::size_t i = 0; i < tc.allocations.size(); ++i) {
      const QString payment = u"p"_s + QString::number(i + 1);
      // No two payments are made at the same moment. The expected split of 100 and 50 depends on
      // p1 being placed before p2.
      clock.advanceSecs(1);
      pay(payment, tc.allocations[i], {{march, tc.allocations[i]}});
    }
    if (tc.reversedBefore > 0) reverseAllocation(allocationId(u"p1"_s, march), tc.reversedBefore, u"earlier"_s);
    // An ASSERT, because a ledger already broken by the setup would make the checks after the
    // transfer meaningless.
    ASSERT_EQ(violations(), QStringList{});
    LedgerHistory history;
    (void)history.take(c());

    const StudentGroupTransferResult result =
        repository->transfer(request(Mode::moveCurrentPeriod, at(2026, 3, 14, 15), tc.destination));

    // Filtering by reason leaves out the 40 reversed as "earlier", so the fourth case counts 60
    // and not 100.
    EXPECT_EQ(count(u"SELECT COALESCE(SUM(amount), 0) FROM payment_allocation_reversals "
                    "WHERE reason = 'student_group_transfer'"_s),
              tc.reversedNow);
    EXPECT_EQ(paidOn(march), 0);
    EXPECT_EQ(due(march)->lifecycle, u"cancelled"_s);
    std::vector<qint64> moved;
    // Sorting by payment id lines the rows up with tc.moved, which is compared element by element.
    for (const QString& row : rowsOf(c(), u"SELECT a.amount FROM payment_allocations a WHERE a.obligation_id = '"_s +
                                             dueId(tc.destination, 3) + u"' ORDER BY a.payment_id"_s))
      moved.push_back(row.toLongLong());
    EXPECT_EQ(moved, tc.moved);
    qint64 total = 0;
    for (const qint64 amount : tc.moved) total += amount;
    EXPECT_EQ(result.preview.reallocatedAmount, total);
    EXPECT_EQ(count(u"SELECT reallocated_amount FROM student_group_transfers"_s), total);
    EXPECT_EQ(result.preview.creditAfterTransfer, tc.creditAfter);
    // Has its weight in the g3 case: a group billed per lesson must not be given a monthly due
    // just because money was moved towards it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE group_id = 'g3'"_s), 0);
    EXPECT_EQ(violations(), QStringList{});
    EXPECT_EQ(history.take(c()), QStringList{});
  }
}

// Going back within the same month reopens the cancelled March row with its old amount of 300. The
// 200 that had gone to g2 returns to it, so 300 - 200 = 100 remains to be paid, and now g2's due
// is the cancelled one.
TEST_F(StudentGroupTransferRepositoryImplTest, TransferringBackRevivesTheCancelledDueWithItsAmounts) {
  const QString march = addMonthlyDue(u"g1"_s, 3, 300);
  pay(u"p1"_s, 200, {{march, 200}});
  (void)repository->transfer(request(Mode::moveCurrentPeriod, at(2026, 3, 10)));
  ASSERT_EQ(due(march)->lifecycle, u"cancelled"_s);
  ASSERT_EQ(violations(), QStringList{});

  // The second move needs its own operation id. Under op-1 it would name a different move from the
  // stored one and be refused as a conflict.
  StudentGroupTransferRequest back = request(Mode::moveCurrentPeriod, at(2026, 3, 14), u"g1"_s, u"op-2"_s);
  back.fromGroupId = u"g2"_s;
  const StudentGroupTransferResult result = repository->transfer(back);

  EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE id = '"_s + march + u"'"_s), 1);
  EXPECT_EQ(due(march)->lifecycle, u"due"_s);
  EXPECT_FALSE(due(march)->isDeleted);
  EXPECT_EQ(due(march)->adjustedAmount, 300);
  EXPECT_EQ(paidOn(march), 200);
  EXPECT_EQ(due(dueId(u"g2"_s, 3))->lifecycle, u"cancelled"_s);
  EXPECT_EQ(result.preview.newGroupDue, 300);
  EXPECT_EQ(result.preview.remainingDue, 100);
  EXPECT_EQ(violations(), QStringList{});
}

// Asks for the charge directly, without making a transfer. The original amount is the fee after
// the first-month rule, and the adjusted amount is what the student's discount leaves of it: 10
// percent off 150 is 135, while an exempt student owes 0 with the original still 150.
TEST_F(StudentGroupTransferRepositoryImplTest, ComputesTheDestinationsFirstMonth) {
  // The transfer day itself is charged. Of the eight lessons those on the 21st, 24th and 28th are
  // left, giving 400 * 3 / 8 = 150. By days, 21 to 31 March makes 11, giving 310 * 11 / 31 = 110.
  // A month without lessons offers nothing to divide by, so the full 400 is due.
  const struct {
    const char* name;
    const char* mode;
    qint64 fee;
    std::vector<int> lessonDays;
    const char* adjustment;
    qint64 original;
    qint64 adjusted;
  } cases[] = {
      {"3 of 8 lessons left", "remaining_sessions", 400, {2, 5, 9, 12, 16, 21, 24, 28}, "standard", 150, 150},
      {"no lesson in the month", "remaining_sessions", 400, {}, "standard", 400, 400},
      {"11 of 31 days", "prorated_days", 310, {}, "standard", 310 * 11 / 31, 110},
      {"10 percent off 150", "full_month", 150, {}, "discount", 150, 135},
      {"exempt", "full_month", 150, {}, "exempt", 150, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    resetAccount();
    // The transfer below is dated 21 March, one day after the usual clock, so the clock moves on
    // to keep that date in the past.
    clock.set(at(2026, 3, 25, 12));
    c().execute("UPDATE student_groups SET first_month_billing_mode = ?, session_price = ? WHERE id = 'g2'",
                {tc.mode, tc.fee});
    // The discount type alone decides the discount, as in the monthly run.
    const bool discounted = QByteArrayView(tc.adjustment) == "discount";
    // discount_value is 10 in every pass, while discount_type is null outside the discount case.
    // The standard cases thus show that a value without a type takes nothing off.
    c().execute("UPDATE students SET billing_adjustment = ?, discount_type = ?, discount_value = 10 WHERE id = 's1'",
                {tc.adjustment, discounted ? std::optional(u"percentage"_s) : std::nullopt});
    // Lessons are held at 17:00 and the transfer is at 08:00, so the lesson on the 21st is still
    // ahead.
    for (const int day : tc.lessonDays)
      c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, '1', 'g2', ?, "
                  "'scheduled')",
                  {u"l"_s + QString::number(day), at(2026, 3, day, 17)});
    const StudentGroupTransferRequest moving = request(Mode::moveCurrentPeriod, at(2026, 3, 21, 8));
    const auto context = repository->loadContext(moving);
    const auto charge =
        repository->destinationMonthlyCharge(moving, context, BillingPeriodResolver{}.containing(moving.transferDate));
    EXPECT_EQ(charge.originalAmount, tc.original);
    EXPECT_EQ(charge.adjustedAmount, tc.adjusted);
    // The full fee is kept beside the reduced amount: the rate stays 310 when only 110 is charged.
    // The enrollment date below drops the hour and keeps the day.
    EXPECT_EQ(charge.monthlyRate, tc.fee);
    EXPECT_EQ(charge.enrollmentDate, at(2026, 3, 21));
    EXPECT_EQ(charge.prorationMode, QString::fromUtf8(tc.mode));
  }
}

TEST_F(StudentGroupTransferRepositoryImplTest, WritesTheDestinationDueAsTheMonthlyRunWould) {
  c().execute("UPDATE students SET billing_adjustment = 'discount', discount_type = 'fixed', discount_value = 50 "
              "WHERE id = 's1'");
  (void)repository->transfer(request(Mode::moveCurrentPeriod));
  // The id is derived from the student, the group, the year and the month, so the same month
  // always leads to the same row. Changing the pattern of this name would give new ids to dues
  // that are already stored.
  const auto row = due(uuidV5InUrlNamespace(u"quorvi.finance:monthly:s1:g2:2026:3"_s));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->id, dueId(u"g2"_s, 3));
  EXPECT_EQ(std::tuple(row->category, row->billingMode, row->sourceType, row->description),
            std::tuple(u"tuition"_s, std::optional(u"monthly"_s), u"monthly_period"_s, u"monthly_tuition"_s));
  // g2 charges 250 for a full month, and the fixed discount of 50 leaves 200.
  EXPECT_EQ(std::pair(row->originalAmount, row->adjustedAmount), std::pair(qint64(250), qint64(200)));
  EXPECT_EQ(std::pair(row->targetMonth, row->targetYear), std::pair(std::optional<qint64>(3), std::optional<qint64>(2026)));
  EXPECT_EQ(row->dueDate, at(2026, 3, 31, 23, 59, 59));
  // The discount, the enrollment day and the first-month mode are kept on the due itself, so it
  // still shows how 200 was reached after the student or the group has changed.
  EXPECT_EQ(row->discountTypeSnapshot, u"fixed"_s);
  EXPECT_EQ(row->discountValueSnapshot, 50);
  EXPECT_EQ(row->enrollmentDateSnapshot, at(2026, 3, 14));
  EXPECT_EQ(row->prorationModeSnapshot, u"full_month"_s);
  EXPECT_EQ(row->lifecycle, u"due"_s);
}

// The new stay would normally open at the start of the day, which lies before the earlier stay in
// g2 from 10:00 to 12:00. It opens at 10:00:01 instead, one second after the start of that stay
// and not after its end, so the newer row still sorts later by joined_at.
TEST_F(StudentGroupTransferRepositoryImplTest, RejoiningOnTheDayOfAnEarlierStayStartsOneSecondLater) {
  clock.set(at(2026, 3, 20, 18));
  addMembership(u"m0"_s, u"g2"_s, at(2026, 3, 20, 10), at(2026, 3, 20, 12));
  (void)repository->transfer(request(Mode::startNextPeriod, at(2026, 3, 20, 17)));
  EXPECT_EQ(dateAt(u"SELECT joined_at FROM group_members WHERE group_id = 'g2' AND left_at IS NULL"_s),
            at(2026, 3, 20, 10, 0, 1));
}

// The stored dates have to be the real start of the day, 01:00. Code that takes every day to begin
// at 00:00 would fail here and pass on other days.
TEST_F(StudentGroupTransferRepositoryImplTest, TransfersOnTheDayWithoutAMidnight) {
  // Cairo moves its clocks from 00:00 to 01:00 on 24 April 2026.
  clock.set(at(2026, 4, 24, 15));
  const QDateTime dayStart = CalendarDate::dateOnly(at(2026, 4, 24, 11));
  // Guards the premise: with time zone data that lacks this change the day would begin at 00:00,
  // and the checks below would show nothing.
  ASSERT_EQ(dayStart.time(), QTime(1, 0));
  // A group billed by the month starts on the first of a month, away from the missing hour. g3
  // starts on the transfer day itself, so there the 01:00 also appears as the billing start.
  const struct {
    QString destination;
    Mode mode;
    QDateTime billingStart;
  } cases[] = {
      {u"g2"_s, Mode::startNextPeriod, at(2026, 5, 1)},
      {u"g2"_s, Mode::moveCurrentPeriod, at(2026, 4, 1)},
      {u"g3"_s, Mode::startNextPeriod, dayStart},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.destination.toStdString());
    resetAccount();
    // Set again in each pass, after resetAccount(), so that 24 April cannot lie in the future when
    // the transfer is made.
    clock.set(at(2026, 4, 24, 15));
    pay(u"p1"_s, 100, {{addMonthlyDue(u"g1"_s, 4, 300), 100}});
    const auto result = repository->transfer(request(tc.mode, at(2026, 4, 24, 11), tc.destination));
    EXPECT_EQ(result.preview.billingStartDate, tc.billingStart);
    EXPECT_EQ(dateAt(u"SELECT left_at FROM group_members WHERE id = 'm1'"_s), dayStart);
    EXPECT_EQ(dateAt(u"SELECT membership_transfer_date FROM student_group_transfers"_s), dayStart);
    EXPECT_EQ(dateAt(u"SELECT joined_at FROM group_members WHERE group_id = '"_s + tc.destination +
                     u"' AND left_at IS NULL"_s),
              dayStart);
    if (tc.mode == Mode::moveCurrentPeriod) {
      EXPECT_EQ(due(dueId(u"g2"_s, 4))->enrollmentDateSnapshot, dayStart);
      EXPECT_EQ(paidOn(dueId(u"g2"_s, 4)), 100);
    }
    EXPECT_EQ(violations(), QStringList{});
  }
}

TEST_F(StudentGroupTransferRepositoryImplTest, ARepeatAnswersTheStoredResultWritesNothingAndPublishesOnce) {
  pay(u"p1"_s, 200, {{addMonthlyDue(u"g1"_s, 3, 300), 200}});
  const StudentGroupTransferResult first = repository->transfer(request(Mode::moveCurrentPeriod));
  // The transfer id follows from the operation id alone, so a repeated request leads to the same
  // id.
  EXPECT_EQ(first.transferId, uuidV5InUrlNamespace(u"quorvi.group-transfer:op-1"_s));
  const QStringList stored = transferTables();
  // Leaves only the events of the second call in the log.
  log.events.clear();

  const StudentGroupTransferResult again = repository->transfer(request(Mode::moveCurrentPeriod));

  EXPECT_EQ(transferTables(), stored);
  // Although the repeat writes no row, it still marks the backup and publishes, once each.
  EXPECT_EQ(log.events, (QStringList{u"backup"_s, u"publish:s1:g2"_s}));
  // The repeated answer is built from the stored record and does not equal the first preview. The
  // new due reads 200, the amount moved, although g2 charges 250, and the fields not set here keep
  // their defaults.
  TransferFinancialPreview expected;
  expected.allocatedPayment = expected.newGroupDue = expected.reallocatedAmount = 200;
  expected.billingStartDate = at(2026, 3, 1);
  expected.requiresFinancialChoice = true;
  EXPECT_EQ(again, (StudentGroupTransferResult{first.transferId, expected}));
}

// Inserts the second record by hand, past transfer(), so what refuses a second op-1 is the table
// itself and not the repository's handling of a repeat.
TEST_F(StudentGroupTransferRepositoryImplTest, TheOperationIdAdmitsOneRecordOnly) {
  (void)repository->transfer(request(Mode::startNextPeriod));
  auto copy = StudentGroupTransfersCompanion::insert(u"op-1"_s, u"s1"_s, u"g1"_s, u"g2"_s, u"a"_s, u"b"_s,
                                                     at(2026, 3, 14), at(2026, 4, 1), u"start_next_period"_s);
  EXPECT_ANY_THROW(c().insert(StudentGroupTransfersTable::instance(), copy));
}

TEST_F(StudentGroupTransferRepositoryImplTest, AFailureInsideLeavesEveryRowAsItWas) {
  pay(u"p1"_s, 200, {{addMonthlyDue(u"g1"_s, 3, 300), 200}});
  // An unpaid later due, which a successful transfer would delete; it gives the failed one another
  // change that must not remain.
  addMonthlyDue(u"g1"_s, 4, 300);
  // Makes the insert of the transfer record fail. In SQLite, ABORT undoes only the statement that
  // failed, so changes made earlier in the transfer disappear only if a surrounding transaction is
  // rolled back.
  c().executeScript("CREATE TRIGGER refuse_transfer_record BEFORE INSERT ON student_group_transfers "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
  const QStringList before = transferTables();

  // The database error arrives as it is, turned into neither a transfer error nor a Failure.
  EXPECT_EQ(thrownBy([&] { (void)repository->transfer(request(Mode::moveCurrentPeriod)); }).kind, u"other"_s);

  EXPECT_EQ(transferTables(), before);
  EXPECT_EQ(log.events, QStringList{});
  EXPECT_EQ(violations(), QStringList{});
}

TEST_F(StudentGroupTransferRepositoryImplTest, StartsThePrepaidPackageOnlyInAGroupBilledBySessions) {
  // The monthly pass comes second and expects an empty list, so resetAccount() must also clear the
  // activation recorded in the first pass.
  for (const auto& [paymentType, activations] :
       {std::pair{u"specific_sessions"_s, QStringList{u"g2:s1"_s}}, std::pair{u"monthly"_s, QStringList{}}}) {
    SCOPED_TRACE(paymentType.toStdString());
    resetAccount();
    c().execute("UPDATE student_groups SET payment_type = ? WHERE id = 'g2'", {paymentType});
    (void)repository->transfer(request(Mode::startNextPeriod));
    EXPECT_EQ(activation.activations, activations);
  }
}

// --- mends ------------------------------------------------------------------

TEST_F(StudentGroupTransferRepositoryImplTest, RefusesWithoutTheRightsToManageGroupsAndTheMonthsMoney) {
  // The right to manage groups is needed in both modes, the right to manage finance only when the
  // month's money moves. That is why the same member is refused in the second case and admitted in
  // the third.
  const struct {
    const char* name;
    WorkspacePermissionSet permissions;
    Mode mode;
    bool refused;
  } cases[] = {
      {"viewing groups only", {WorkspacePermission::viewGroups}, Mode::startNextPeriod, true},
      {"groups without finance, moving money", {WorkspacePermission::manageGroups}, Mode::moveCurrentPeriod, true},
      {"groups without finance, next period", {WorkspacePermission::manageGroups}, Mode::startNextPeriod, false},
      {"groups and finance, moving money", {WorkspacePermission::manageGroups, WorkspacePermission::manageFinance},
       Mode::moveCurrentPeriod, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    resetAccount();
    gate.setCurrentContext(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, tc.permissions));
    const QStringList before = transferTables();
    const Thrown thrown = thrownBy([&] { (void)repository->transfer(request(tc.mode)); });
    if (tc.refused) {
      EXPECT_EQ(thrown.kind, u"failure:WorkspacePermissionFailure"_s);
      EXPECT_EQ(thrown.message, WorkspacePermissionFailure::constantMessage());
      EXPECT_EQ(transferTables(), before);
      EXPECT_EQ(log.events, QStringList{});
    } else {
      EXPECT_EQ(thrown.kind, QString());
    }
  }
  // Without a gate the transfer is refused, so leaving the gate out denies access and does not
  // open it.
  const auto ungated = makeRepository(nullptr);
  EXPECT_EQ(thrownBy([&] { (void)ungated->transfer(request(Mode::startNextPeriod)); }).kind,
            u"failure:WorkspacePermissionFailure"_s);
}

// Wraps the transfer in an outer transaction, whose end is the real commit. Steps such as the
// backup mark must wait for it, since the outer transaction could still roll the transfer back
// after transfer() has returned.
TEST_F(StudentGroupTransferRepositoryImplTest, QueuesTheChangedRowsAndTellsTheSyncsAndThePortalAfterCommit) {
  c().execute("UPDATE student_groups SET workspace_id = 'ws-1'");
  c().execute("UPDATE students SET workspace_id = 'ws-1' WHERE id = 's1'");
  bool ranInside = false;
  c().transaction([&] {
    (void)repository->transfer(request(Mode::startNextPeriod));
    // Read while the outer transaction is still open; a step that had already run would have left
    // an entry in the log.
    ranInside = !log.events.isEmpty();
  });
  EXPECT_FALSE(ranInside);
  EXPECT_EQ(log.events, (QStringList{u"backup"_s, u"publish:s1:g2"_s, u"groups-sync"_s, u"students-sync"_s,
                                     u"portal:s1"_s}));
  auto& outbox = c().dao<WorkspaceOutboxDao>();
  QStringList memberships;
  for (const auto& entry : outbox.getPending(u"group_members"_s)) memberships << entry.recordId;
  const QString opened =
      c().scalar("SELECT id FROM group_members WHERE group_id = 'g2' AND left_at IS NULL")->toText();
  // Compared as sets, because the order in the queue does not matter. Both membership rows count
  // as changed: m1, which was closed, and the one opened in g2.
  EXPECT_EQ(QSet<QString>(memberships.begin(), memberships.end()), (QSet<QString>{u"m1"_s, opened}));
  ASSERT_EQ(outbox.getPending(u"students"_s).size(), 1u);
  EXPECT_EQ(outbox.getPending(u"students"_s).front().recordId, u"s1"_s);
}

// A repeat is recognised by more than its operation id. Returning the stored result for a
// different move would tell the caller that something was done which was not.
TEST_F(StudentGroupTransferRepositoryImplTest, AStoredOperationIdForAnotherMoveIsAConflict) {
  (void)repository->transfer(request(Mode::startNextPeriod));
  const QStringList stored = transferTables();
  // The first request changes the destination and the second the student; the second is built by a
  // lambda that is called on the spot.
  for (const auto& other : {request(Mode::startNextPeriod, at(2026, 3, 14), u"g3"_s), [] {
         auto r = request(Mode::startNextPeriod);
         r.studentId = u"s2"_s;
         return r;
       }()}) {
    EXPECT_EQ(thrownBy([&] { (void)repository->transfer(other); }).kind, u"failure:IdempotencyConflictFailure"_s);
  }
  EXPECT_EQ(transferTables(), stored);
}

// The transfer is already committed when the backup step fails. Reporting that error would make a
// stored transfer look as if it had failed.
TEST_F(StudentGroupTransferRepositoryImplTest, AFailingStepAfterCommitIsLoggedNotReported) {
  backup.fail = true;
  LogCapture capture;
  const Thrown thrown = thrownBy([&] { (void)repository->transfer(request(Mode::startNextPeriod)); });
  EXPECT_EQ(thrown.kind, QString());
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM student_group_transfers"_s), 1);
  // The publish step follows although the backup before it failed, so one failing step does not
  // stop the next. Entries after these two are left unchecked.
  EXPECT_EQ(log.events.mid(0, 2), (QStringList{u"backup"_s, u"publish:s1:g2"_s}));
  EXPECT_TRUE(capture.contains(u"after_commit_failed step=cloud_backup_mark"_s));
}

// The transfer day starts at 00:00, before this membership began at 10:00. Closing it at the start
// of the day would put left_at before joined_at, so it closes at 10:00 with no length, while the
// transfer record keeps the plain day.
TEST_F(StudentGroupTransferRepositoryImplTest, ASameDayMembershipClosesAtItsOwnStart) {
  clock.set(at(2026, 3, 20, 18));
  c().execute("UPDATE group_members SET joined_at = ? WHERE id = 'm1'", {at(2026, 3, 20, 10)});
  (void)repository->transfer(request(Mode::startNextPeriod, at(2026, 3, 20, 17)));
  EXPECT_EQ(dateAt(u"SELECT left_at FROM group_members WHERE id = 'm1'"_s), at(2026, 3, 20, 10));
  EXPECT_EQ(dateAt(u"SELECT membership_transfer_date FROM student_group_transfers"_s), at(2026, 3, 20));
}

// --- history ----------------------------------------------------------------

TEST_F(StudentGroupTransferRepositoryImplTest, ListsAStudentsTransfersLatestFirst) {
  // Each move needs its own operation id and has to start from the group the student is in by
  // then, so the three calls form the chain g1, g2, g3, g1 and cannot be reordered.
  const auto move = [&](const char* from, const char* to, int day, Mode mode, const char* operation) {
    StudentGroupTransferRequest r = request(mode, at(2026, 3, day, 9), QString::fromUtf8(to), QString::fromUtf8(operation));
    r.fromGroupId = QString::fromUtf8(from);
    return repository->transfer(r).transferId;
  };
  const QString first = move("g1", "g2", 5, Mode::startNextPeriod, "op-a");
  const QString second = move("g2", "g3", 10, Mode::moveCurrentPeriod, "op-b");
  const QString third = move("g3", "g1", 14, Mode::startNextPeriod, "op-c");

  const auto entries = repository->getTransfersForStudent(u"s1"_s);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ((QStringList{entries[0].id, entries[1].id, entries[2].id}), (QStringList{third, second, first}));
  // Both dates are 10 March because g3 is billed per lesson and so starts on the transfer day. The
  // amount is 0 since the account has no dues or payments to move.
  EXPECT_EQ(entries[1], (StudentGroupTransferHistoryEntry{second, u"Group two"_s, u"Group three"_s, at(2026, 3, 10),
                                                          at(2026, 3, 10), Mode::moveCurrentPeriod, 0, u"EGP"_s}));
  EXPECT_TRUE(repository->getTransfersForStudent(u"s2"_s).empty());
}

}  // namespace
}  // namespace quorvi::testing
