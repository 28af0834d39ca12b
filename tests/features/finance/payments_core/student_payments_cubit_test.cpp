/*
 * Exercises one student's payment list, the list of credit balances and the credit audit, in their
 * success, failure and reload paths. Reloads start from the revision service and pass through a
 * manual scheduler, so a test publishes first and then advances the delays. Credit balances are
 * read in two ways: directly from the repository on the calling thread, or on a database read
 * worker whose result arrives through the event loop. The worker test therefore holds and releases
 * reads with atomics and waits by processing events.
 */
#include "features/finance/presentation/bloc/credit_audit_data.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "manual_delays.h"
#include "payments_core_fakes.h"
#include "read_worker_lanes.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace quorvi {
namespace {

using testing::ManualDelays;

// The cubit is declared last because it takes pointers to members above it. Members are destroyed
// in reverse order, so it goes before the service and the scheduler it uses.
class StudentPaymentsCubitTest : public ::testing::Test {
protected:
  std::shared_ptr<testing::PaymentsCoreReads> reads = std::make_shared<testing::PaymentsCoreReads>();
  std::shared_ptr<testing::PaymentsCorePayments> payments = std::make_shared<testing::PaymentsCorePayments>();
  FinanceRevisionService revisions;
  ManualDelays delays;
  StudentPaymentsCubit cubit{reads, payments, &revisions, delays.scheduler()};
};

TEST_F(StudentPaymentsCubitTest, ReloadsForItsStudentOrNoStudentAfterTheWrite) {
  // Published before any load, when there is no student whose payments could be read again.
  revisions.publish();
  delays.advance(0);
  EXPECT_TRUE(payments->studentReads.isEmpty());  // nobody remembered yet

  cubit.loadPayments(QStringLiteral("s1"));
  ASSERT_EQ(payments->studentReads.size(), 1);
  struct Case {
    std::optional<QString> student;
    bool reloads;
  };
  // The student loaded above is s1. A change for s2 does not concern it, while a change without a
  // student may concern anyone and so reloads.
  const Case cases[] = {{QStringLiteral("s2"), false}, {std::nullopt, true}, {QStringLiteral("s1"), true}};
  for (const auto& c : cases) {
    // Taken afresh for each case, since the cases share one cubit and earlier reloads stay in the
    // list.
    const auto before = payments->studentReads.size();
    revisions.publish(c.student);
    EXPECT_EQ(payments->studentReads.size(), before) << "never inside the announcing write";
    delays.advance(0);
    EXPECT_EQ(payments->studentReads.size(), before + (c.reloads ? 1 : 0)) << c.student.value_or("none").toStdString();
  }
}

TEST_F(StudentPaymentsCubitTest, LoadedWithReversedAmountsOrTheError) {
  // All 100 of the payment is reported as reversed below, which is what makes isCancelled true.
  Payment p;
  p.id = QStringLiteral("p1");
  p.amount = 100;
  payments->byStudent = [&](const QString&) -> Result<std::vector<Payment>> { return std::vector<Payment>{p}; };
  reads->reversed = [](const QStringList&) -> Result<QHash<QString, qint64>> {
    return QHash<QString, qint64>{{QStringLiteral("p1"), 100}};
  };
  cubit.loadPayments(QStringLiteral("s1"));
  // The pointer leads into the cubit's current state, so it must not be used after a call that
  // changes the state, such as the restore below.
  const auto* loaded = std::get_if<StudentPaymentsLoaded>(&cubit.state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->isCancelled(p));

  payments->restore = [](const QString&) -> Result<Unit> {
    return std::unexpected(testing::paymentsCoreFailure("payment has ledger activity"));
  };
  // A failed restore is told twice: by the false result, and by an error state that replaces the
  // loaded list and carries the failure's own text.
  EXPECT_FALSE(cubit.restorePayment(QStringLiteral("p1")));
  ASSERT_TRUE(std::holds_alternative<StudentPaymentsError>(cubit.state()));
  EXPECT_EQ(std::get<StudentPaymentsError>(cubit.state()).message, u"payment has ledger activity");
}

// The name doubles as the id, and entries share 1 March as their date unless a day is given.
StudentCreditSummary creditEntry(const QString& name, qint64 credit, const QString& currency = QStringLiteral("EGP"),
                                 int day = 1) {
  StudentCreditSummary e;
  e.studentId = name;
  e.studentName = name;
  e.availableCredit = credit;
  e.currency = currency;
  e.latestPaymentAt = QDate(2025, 3, day).startOfDay();
  return e;
}

TEST(CreditBalancesStateTest, VisibleEntriesSearchSortAndTies) {
  CreditBalancesState state;
  // Two entries tie at 50 with "zaid" placed first, and "Amal" and "amal" differ only in case,
  // credit and currency.
  state.entries = {creditEntry(QStringLiteral("zaid"), 50), creditEntry(QStringLiteral("Amal"), 50),
                   creditEntry(QStringLiteral("Badr"), 90, QStringLiteral("USD"), 9),
                   creditEntry(QStringLiteral("amal"), 10, QStringLiteral("USD"))};
  const auto names = [](const std::vector<StudentCreditSummary>& list) {
    QStringList out;
    for (const auto& e : list) out.push_back(e.studentName);
    return out;
  };
  // The default order is highest credit first: 90, 50, 50, 10. At the tie "Amal" comes before
  // "zaid", so ties do not follow the input order.
  EXPECT_EQ(names(state.visibleEntries()), (QStringList{u"Badr"_qs, u"Amal"_qs, u"zaid"_qs, u"amal"_qs}));
  state.sort = CreditBalancesSort::newest;
  // Looks at the front entry alone: Badr's date is 9 March and the other three share 1 March.
  EXPECT_EQ(names(state.visibleEntries()).front(), u"Badr");
  // The query is trimmed and compared without case, so it finds both spellings. Lowest first then
  // puts the entry of 10 before the one of 50.
  state.searchQuery = QStringLiteral("  AMAL ");
  state.sort = CreditBalancesSort::lowest;
  EXPECT_EQ(names(state.visibleEntries()), (QStringList{u"amal"_qs, u"Amal"_qs}));
  // The currency narrows the search result further, leaving the USD entry. The currencies offered
  // still come from all entries; otherwise choosing USD would remove EGP from the choices.
  state.currency = QStringLiteral("USD");
  EXPECT_EQ(names(state.visibleEntries()), (QStringList{u"amal"_qs}));
  EXPECT_EQ(state.currencies(), (QStringList{u"EGP"_qs, u"USD"_qs}));
}

// On the read worker: the loading state until the entries land; a failed
// read is the error, never an empty list; a silent reload keeps the old
// entries until it lands; the close drops a read in flight.
TEST(CreditBalancesCubitTest, OnTheReadWorkerEntriesLandThroughTheEventLoop) {
  auto reads = std::make_shared<testing::PaymentsCoreReads>();
  FinanceRevisionService revisions;
  ManualDelays delays;
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  // Both values are atomic because the test thread writes them while the worker thread reads them.
  std::atomic<int> answer = 1;  // entries; 0: the read fails
  std::atomic<bool> release = true;
  // hold(true) makes a read block at its wait, and hold(false) lets it go on. The value is stored
  // before the notify because a woken waiter checks it again and would sleep on if it were
  // unchanged.
  const auto hold = [&](bool held) {
    release = !held;
    release.notify_all();
  };
  // The held read goes on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard([&] { hold(false); });
  CreditBalancesCubit cubit(reads, &revisions, delays.scheduler(), worker,
                            [&](DatabaseConnection&) -> Result<std::vector<StudentCreditSummary>> {
                              // The wait comes before the answer is looked at, so a held read uses
                              // the value that stands when it is released.
                              release.wait(false);
                              if (answer.load() == 0)
                                return std::unexpected(testing::paymentsCoreFailure("database is locked"));
                              std::vector<StudentCreditSummary> out;
                              for (int i = 0; i < answer.load(); ++i) out.push_back(creditEntry(QStringLiteral("Amal"), 5));
                              return out;
                            });
  cubit.load();
  EXPECT_TRUE(cubit.state().isLoading);
  // qWaitFor processes events while it waits, and the worker's result arrives through them.
  // Blocking this thread instead would keep the state loading until the timeout.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cubit.state().isLoading; }));
  EXPECT_EQ(cubit.state().entries.size(), 1u);
  EXPECT_EQ(reads->creditReads, 0);  // never on this thread

  // Held before the load starts, so the state can be looked at while the read is certainly
  // unfinished. Without the hold, the two new entries might already have landed.
  hold(true);
  answer = 2;
  cubit.load(true);
  EXPECT_EQ(cubit.state().entries.size(), 1u);
  hold(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().entries.size() == 2u; }));

  answer = 0;
  // Shares the worker with the first cubit but has a read that fails at once, without waiting for
  // a release.
  CreditBalancesCubit failing(reads, &revisions, delays.scheduler(), worker,
                              [](DatabaseConnection&) -> Result<std::vector<StudentCreditSummary>> {
                                return std::unexpected(testing::paymentsCoreFailure("database is locked"));
                              });
  failing.load();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !failing.state().isLoading; }));
  EXPECT_EQ(failing.state().errorMessage, QStringLiteral("database is locked"));

  // Close comes while the read is still held, so its result can only turn up after the cubit is
  // closed.
  hold(true);
  cubit.load();
  cubit.close();
  hold(false);
  EXPECT_TRUE(lanes.settle()) << "the read in flight landed or was dropped";
  // load() switched the flag on and a closed cubit takes no result, so it stays on. A false value
  // would mean that the late read had still changed the state.
  EXPECT_TRUE(cubit.state().isLoading);
}

TEST(CreditBalancesCubitTest, SilentReloadsOnChangesKeepTheEntriesOnFailure) {
  auto reads = std::make_shared<testing::PaymentsCoreReads>();
  FinanceRevisionService revisions;
  ManualDelays delays;
  // Built without a worker, so the read goes through the repository on this thread and the state
  // is complete when load() returns.
  CreditBalancesCubit cubit(reads, &revisions, delays.scheduler());
  reads->credits = [] { return std::vector<StudentCreditSummary>{creditEntry(QStringLiteral("Amal"), 5)}; };
  cubit.load();
  ASSERT_EQ(cubit.state().entries.size(), 1u);

  std::vector<CreditBalancesState> seen;
  // Subscribed after the first load, so the list collects the states of the reload and not the
  // loading state before it.
  auto sub = cubit.listen([&](const CreditBalancesState& s) { seen.push_back(s); });
  reads->credits = []() -> Result<std::vector<StudentCreditSummary>> {
    return std::unexpected(testing::paymentsCoreFailure("database is locked"));
  };
  revisions.publish();
  delays.advance(0);
  // One read for the first load and one for the queued reload.
  EXPECT_EQ(reads->creditReads, 2);
  for (const auto& s : seen) EXPECT_FALSE(s.isLoading);  // silent
  // The old entry and the new error stand side by side: a failed silent reload reports its message
  // without emptying the list.
  EXPECT_EQ(cubit.state().entries.size(), 1u);
  EXPECT_EQ(cubit.state().errorMessage, QStringLiteral("database is locked"));

  // Sets all three filters, so clearAll has something to remove from each of the fields checked
  // below.
  cubit.filterByGroup(QStringLiteral("g"));
  cubit.filterByCurrency(QStringLiteral("EGP"));
  cubit.search(QStringLiteral("am"));
  cubit.clearAll();
  EXPECT_TRUE(cubit.state().searchQuery.isEmpty());
  EXPECT_FALSE(cubit.state().groupId);
  EXPECT_FALSE(cubit.state().currency);
}

TEST(CreditAuditDataTest, HighestCreditFirstAndTheIdForADeletedStudent) {
  // Rows are given with the lower credit first, so finding "gone" in front proves that they were
  // sorted. Its id is missing from the students supplied below.
  struct AuditReads final : testing::PaymentsCoreReads {
    Result<std::vector<StudentCreditAuditRow>> getCreditAudit() override {
      std::vector<StudentCreditAuditRow> rows(2);
      rows[0].studentId = QStringLiteral("s1");
      rows[0].credit = 5;
      rows[1].studentId = QStringLiteral("gone");
      rows[1].credit = 50;
      return rows;
    }
  } reads;
  // Students come from a function that returns a result of its own, apart from the audit read.
  // "gone" has no match there, so nameOf gives back the id instead of an empty name.
  const auto data = loadCreditAuditData(reads, [] {
    return Result<std::vector<Student>>(std::vector<Student>{
        testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Mona"))});
  });
  ASSERT_TRUE(data);
  EXPECT_EQ(data->rows.front().studentId, u"gone");
  EXPECT_EQ(data->nameOf(QStringLiteral("gone")), u"gone");
  EXPECT_EQ(data->nameOf(QStringLiteral("s1")), u"Mona");

  testing::PaymentsCoreReads failing;  // the stub's audit read fails
  // No students function is supplied: the audit read fails and its error is what the caller
  // receives.
  const auto failed = loadCreditAuditData(failing, {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), u"not read in this test");
}

}  // namespace
}  // namespace quorvi
