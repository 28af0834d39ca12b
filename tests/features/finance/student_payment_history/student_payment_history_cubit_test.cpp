/*
 * Drives the payment history cubit directly over a fake finance source, without widgets, then
 * checks the row builder on its own. A snapshot becomes a loaded state, the state's filter picks
 * the visible payments, and the row builder turns the loaded state into month headers followed by
 * payments. The cubit tests rely on order: a load comes first, because retry and the filter chips
 * have no effect before one. The month test also changes the process time zone, so its dates are
 * made only once that zone is in force.
 */
#include "features/finance/domain/usecases/get_student_payment_history.h"
#include "features/finance/presentation/bloc/payment_history/payment_history_rows.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "finance_reads_stub.h"
#include "payment_history_fixtures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace quorvi {
namespace {

using namespace payment_history_testing;

// Returns whatever answer holds at the moment of the call, so a test can swap a failure for a
// snapshot between a load and a retry. The counter and the last id show whether the cubit read
// again, and for whom.
class HistoryReads final : public testing::FinanceReadsStub {
public:
  Result<StudentPaymentHistorySnapshot> answer = StudentPaymentHistorySnapshot{};
  int reads = 0;
  QString lastStudent;
  Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString& studentId) override {
    ++reads;
    lastStudent = studentId;
    return answer;
  }
};

// Monthly, session, additional, a manual charge, a gone due, and a payment
// without allocations; one payment pays a monthly due and an additional fee.
StudentPaymentHistorySnapshot filterSnapshot() {
  const QDateTime at = QDate(2026, 3, 10).startOfDay();
  StudentPaymentHistorySnapshot s;
  auto monthly = historyEntry("monthly", 100, at);
  monthly.allocations = {historyAllocation("a1", historyDue("d1", BillingSourceType::monthlyPeriod), 100, 100)};
  // Each entry is a minute or more older than the one before, so the list is already newest first
  // and the expected ids can follow the order of s.entries.
  auto session = historyEntry("session", 100, at.addSecs(-60));
  session.allocations = {historyAllocation("a2", historyDue("d2", BillingSourceType::cycle), 100, 100)};
  auto both = historyEntry("both", 200, at.addSecs(-120));
  // The 200 is split 100 and 100 over two kinds of due, so this one payment has to appear under
  // both the monthly and the additional filter.
  both.allocations = {historyAllocation("a3", historyDue("d3", BillingSourceType::monthlyPeriod), 100, 100),
                      historyAllocation("a4", historyDue("d4", BillingSourceType::additionalDue), 100, 100)};
  auto charge = historyEntry("charge", 50, at.addSecs(-180));
  charge.allocations = {historyAllocation("a5", historyDue("d5", BillingSourceType::manualCharge), 50, 50)};
  auto gone = historyEntry("gone", 70, at.addSecs(-240));
  // An allocation whose due is nullopt has no billing source to match, so this payment shows under
  // the all filter alone.
  gone.allocations = {historyAllocation("a6", std::nullopt, 70, 0)};
  // With no allocations and marked deleted, this entry still belongs to the all filter: deletion
  // does not hide a payment from the list.
  auto credit = historyEntry("credit", 30, at.addSecs(-300));
  credit.isDeleted = true;
  s.entries = {monthly, session, both, charge, gone, credit};
  return s;
}

// Copies the ids out of the pointers that visiblePayments returns, so the result stays valid after
// the state is gone. The chip test needs this, as it passes the temporary made by copyWith.
QStringList visibleIds(const StudentPaymentHistoryLoaded& state) {
  QStringList ids;
  for (const StudentPaymentHistoryEntry* e : state.visiblePayments()) ids << e->id;
  return ids;
}

TEST(StudentPaymentHistoryCubitTest, EachChipKeepsThePaymentsOfItsKind) {
  const StudentPaymentHistoryLoaded loaded(filterSnapshot(), StudentPaymentHistoryFilter::all);
  const struct {
    StudentPaymentHistoryFilter filter;
    QStringList ids;
  } cases[] = {
      {StudentPaymentHistoryFilter::all, {"monthly", "session", "both", "charge", "gone", "credit"}},
      {StudentPaymentHistoryFilter::monthly, {"monthly", "both"}},
      {StudentPaymentHistoryFilter::sessions, {"session"}},
      {StudentPaymentHistoryFilter::additional, {"both", "charge"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(visibleIds(loaded.copyWith(c.filter)), c.ids) << int(c.filter);
  }
}

TEST(StudentPaymentHistoryCubitTest, LoadsOnceAndAChipChangeReadsNothingAndTheSameChipEmitsNothing) {
  HistoryReads reads;
  reads.answer = filterSnapshot();
  StudentPaymentHistoryCubit cubit(std::make_shared<GetStudentPaymentHistory>(reads));
  int emitted = 0;
  auto sub = cubit.listen([&](const StudentPaymentHistoryState&) { ++emitted; });
  // No student id is known yet, so retry must neither read nor leave the initial state.
  cubit.retry();
  EXPECT_EQ(reads.reads, 0) << "no retry before a load";
  EXPECT_TRUE(std::holds_alternative<StudentPaymentHistoryInitial>(cubit.state()));

  cubit.load(QStringLiteral("s1"));
  EXPECT_EQ(emitted, 2) << "loading, then loaded";
  ASSERT_TRUE(std::holds_alternative<StudentPaymentHistoryLoaded>(cubit.state()));
  EXPECT_EQ(std::get<StudentPaymentHistoryLoaded>(cubit.state()).filter, StudentPaymentHistoryFilter::all);

  // The filter is already all after a load, so the count stays at 2. The first change to monthly
  // makes it 3, and the repeated one adds nothing.
  cubit.selectFilter(StudentPaymentHistoryFilter::all);
  EXPECT_EQ(emitted, 2);
  cubit.selectFilter(StudentPaymentHistoryFilter::monthly);
  cubit.selectFilter(StudentPaymentHistoryFilter::monthly);
  EXPECT_EQ(emitted, 3);
  // Still the one read from load: filtering works on the snapshot held in the state.
  EXPECT_EQ(reads.reads, 1);
  EXPECT_EQ(visibleIds(std::get<StudentPaymentHistoryLoaded>(cubit.state())), (QStringList{"monthly", "both"}));
}

TEST(StudentPaymentHistoryCubitTest, AFailureShowsItsMessageAndRetryReadsTheSameStudentAgain) {
  HistoryReads reads;
  reads.answer = std::unexpected(DatabaseFailure(QStringLiteral("disk gone")));
  StudentPaymentHistoryCubit cubit(std::make_shared<GetStudentPaymentHistory>(reads));
  cubit.load(QStringLiteral("s7"));
  ASSERT_TRUE(std::holds_alternative<StudentPaymentHistoryError>(cubit.state()));
  EXPECT_EQ(std::get<StudentPaymentHistoryError>(cubit.state()).message, QStringLiteral("disk gone"));
  cubit.selectFilter(StudentPaymentHistoryFilter::sessions);
  EXPECT_TRUE(std::holds_alternative<StudentPaymentHistoryError>(cubit.state())) << "chips act only when loaded";

  reads.answer = filterSnapshot();
  // retry takes no id, so seeing "s7" in lastStudent below proves that the cubit kept the one
  // given to load, even though that load failed.
  cubit.retry();
  EXPECT_EQ(reads.reads, 2);
  EXPECT_EQ(reads.lastStudent, QStringLiteral("s7"));
  EXPECT_TRUE(std::holds_alternative<StudentPaymentHistoryLoaded>(cubit.state()));

  cubit.close();
  cubit.load(QStringLiteral("s7"));
  EXPECT_TRUE(std::holds_alternative<StudentPaymentHistoryLoaded>(cubit.state())) << "closed: nothing changes";
}

// Sets TZ for the test's life.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    // The C library keeps its own copy of the zone rules. tzset makes it read TZ again, here and
    // after the destructor puts the variable back.
    tzset();
  }
  ~ScopedTimeZone() {
    // An empty previous_ is taken to mean that TZ was not set, so the variable is removed instead
    // of being set to an empty string.
    if (previous_.empty()) unsetenv("TZ");
    else setenv("TZ", previous_.c_str(), 1);
    tzset();
  }

private:
  std::string previous_;
};

TEST(StudentPaymentHistoryCubitTest, MonthsFollowLocalTimeAndTheirTotalsKeepOnlyLivePaymentsOfTheScreensCurrency) {
  // Has to come before the first QDateTime below, because the local times are converted with the
  // zone in force at that moment.
  ScopedTimeZone cairo("Africa/Cairo");
  StudentPaymentHistorySnapshot s;
  // 23:59 on 31 January in Cairo, and 00:30 on 1 February (still 31
  // January in UTC), both stored as UTC times.
  const QDateTime lastMinute = QDateTime(QDate(2026, 1, 31), QTime(23, 59)).toUTC();
  const QDateTime firstMinutes = QDateTime(QDate(2026, 2, 1), QTime(0, 30)).toUTC();
  // Guards the premise: 00:30 in Cairo is 22:30 UTC the day before, so grouping by the stored UTC
  // date would put "feb" under January and the test would catch it.
  ASSERT_EQ(firstMinutes.date(), QDate(2026, 1, 31));
  auto deleted = historyEntry("deleted", 50, lastMinute.addSecs(-3600));
  deleted.isDeleted = true;
  // Given out of order on purpose: in Cairo time "jan" is at 23:59, "deleted" at 22:59 and
  // "jan-usd" at 21:59, and the rows must come out newest first.
  s.entries = {historyEntry("jan-usd", 30, lastMinute.addSecs(-7200), "USD"), historyEntry("feb", 200, firstMinutes),
               historyEntry("jan", 100, lastMinute), deleted};
  const StudentPaymentHistoryLoaded loaded(std::move(s), StudentPaymentHistoryFilter::all);

  // January counts 100 only. The deleted 50 and the 30 in USD keep their rows but stay out of the
  // EGP total.
  const std::vector<PaymentHistoryRow> rows = buildPaymentHistoryRows(loaded, QStringLiteral("EGP"));
  QStringList shape;
  for (const PaymentHistoryRow& r : rows) {
    // Flattens both row kinds into one list of strings, a header as "2026-01=100" and a payment as
    // its id, so a single comparison covers order, grouping and totals.
    shape << (r.kind == PaymentHistoryRow::Kind::month
                  ? r.month.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("=") + QString::number(r.monthTotal)
                  : r.entry->id);
  }
  EXPECT_EQ(shape, (QStringList{"2026-02=200", "feb", "2026-01=100", "jan", "deleted", "jan-usd"}));
  // Row 2 is the January header, after the February header and its one payment.
  EXPECT_EQ(rows[2].month, QDateTime(QDate(2026, 1, 1), QTime(0, 0))) << "the month's first day at local midnight";
}

}  // namespace
}  // namespace quorvi
