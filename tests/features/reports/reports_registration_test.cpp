// The account scope's report entries: one data source, repository and set of
// use cases per account, and a new state holder per request that reads the
// account's rows on a worker thread.
#include "core/database/app_database.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/domain/daily_tally_reads.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"

#include "../../core/di/di_fixture.h"
#include "backend_peer_wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens an account through the fixture, writes rows into its database with plain SQL and checks
// what the service locator's report objects make of them. Reads finish on a worker and report back
// later, so a test waits on a future or spins the event loop before it looks at a result. The
// daily tally tests take their results through callbacks that write into locals, and the last one
// does so through a tab that reloads when a finance change is published. Every test opens the
// account before it asks the locator for anything.
class ReportsRegistrationTest : public testing::DiFixture {};

TEST_F(ReportsRegistrationTest, TheScopeRegistersTheReportsAndItsStateHolderReadsOnAWorker) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  const QDateTime today = QDateTime::currentDateTime();
  // One attended and one absent lesson make the rate expected further down: 1 of 2, or 50 percent.
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status) VALUES "
            "('p1', '1', 's1', ?, 'attended'), ('p2', '1', 's1', ?, 'absent')",
            {today.date().startOfDay().addSecs(60), today.date().startOfDay().addSecs(120)});

  ServiceLocator& locator = sl();
  // The locator hands out references, so equal addresses show that a second request gives the same
  // object and not a new one.
  EXPECT_EQ(&locator.get<ReportsLocalDataSource>(), &locator.get<ReportsLocalDataSource>());
  EXPECT_EQ(&locator.get<ReportsRepository>(), &locator.get<ReportsRepository>());
  EXPECT_EQ(&locator.get<GetAttendanceReport>(), &locator.get<GetAttendanceReport>());
  for (bool registered :
       {locator.isRegistered<GetFinancialDashboardReport>(), locator.isRegistered<GetStudentsReport>(),
        locator.isRegistered<GetSessionsReport>(), locator.isRegistered<GetExamsReport>(),
        locator.isRegistered<GetPerformanceDashboard>()})
    EXPECT_TRUE(registered);

  // The detailed student report's synchronous road.
  const auto sessions = locator.get<GetSessionsReport>().call(
      ReportParams(today.date().startOfDay(), today, u"s1"_s));
  // Stops the test here on a failed read, since the next line dereferences the result.
  ASSERT_TRUE(sessions.has_value());
  EXPECT_EQ(sessions->totalSessions, 2);

  // Both are held at the same time, so different addresses do mean two objects; a freed address
  // could otherwise be reused.
  std::unique_ptr<ReportsCubit> first = locator.create<ReportsCubit>();
  std::unique_ptr<ReportsCubit> second = locator.create<ReportsCubit>();
  EXPECT_NE(first.get(), second.get());
  // The state is read only after the future has finished. Called without an argument, changeTab
  // loads the attendance report.
  ASSERT_TRUE(testing::waitForFuture(first->changeTab(), std::chrono::milliseconds(10000)));
  // This points into the state holder's own variant and is null when another alternative is held,
  // hence the assertion before it is used.
  const auto* loaded = std::get_if<AttendanceReportLoaded>(&first->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_DOUBLE_EQ(loaded->data.attendanceRate, 50.0);

  ASSERT_TRUE(testing::waitForFuture(second->loadPerformanceReport(PerformanceReportPeriod::currentMonth()),
                                     std::chrono::milliseconds(10000)));
  const auto* performance = std::get_if<PerformanceReportState>(&second->state());
  ASSERT_NE(performance, nullptr);
  EXPECT_EQ(performance->status, PerformanceReportStatus::loaded);
  first->close();
  second->close();
}

// Runs the event loop until `done` holds or ten seconds pass.
bool spinUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) testing::processEvents(1);
  // Asks once more, so a result that came in during the last pass counts even if the time has run
  // out.
  return done();
}

class DailyTallyReadsTest : public testing::DiFixture {
protected:
  // Turns the callback read into a return value with two layers: an empty optional means no answer
  // came in time, while the Result inside tells whether the read itself succeeded.
  std::optional<Result<DailyPaymentsRead>> readPayments(const QDateTime& day) {
    std::optional<Result<DailyPaymentsRead>> out;
    sl().get<DailyTallyReads>().payments(day, [&out](Result<DailyPaymentsRead> r) { out = std::move(r); });
    if (!spinUntil([&] { return out.has_value(); })) return std::nullopt;
    return out;
  }
};

TEST_F(DailyTallyReadsTest, TheDayIsReadOnTheWorkerAndUnreadReversalsAreReported) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDateTime day = QDate::currentDate().startOfDay();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Mona')");
  // The second payment is 20 USD but 1000 in the base currency. The gross total of 2000 therefore
  // shows that base amounts are summed; the raw amounts would give 1020.
  c.execute("INSERT INTO payments (id, student_id, amount, currency, amount_in_base_currency, paid_at, method) VALUES "
            "('p1', 's1', 1000, 'EGP', 1000, ?, 'cash'), ('p2', 's2', 20, 'USD', 1000, ?, 'instapay')",
            {day.addSecs(3600), day.addSecs(7200)});
  c.execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES ('r1', 'p1', 'refund', 400)");

  const auto read = readPayments(day);
  ASSERT_TRUE(read && read->has_value());
  const DailyPaymentsTally& t = (*read)->tally;
  EXPECT_FALSE((*read)->reversalsError);
  EXPECT_EQ(t.paymentCount, 2);
  EXPECT_EQ(t.grossTotal, 2000);
  // The refund is reported beside the gross total, which stays at 2000, and is not taken off it.
  EXPECT_EQ(t.reversedTotal, 400);
  ASSERT_EQ(t.entries.size(), 2u);
  // Mona's payment is an hour later than Ali's and is expected first.
  EXPECT_EQ(t.entries[0].studentName, u"Mona"_s);

  // The reversals cannot be read: the tally says so beside totals without them.
  c.execute("ALTER TABLE payment_reversals RENAME TO payment_reversals_away");
  const auto unread = readPayments(day);
  // The read still counts as a success when only the reversals are missing; the flag beside the
  // tally carries that error.
  ASSERT_TRUE(unread && unread->has_value());
  EXPECT_TRUE((*unread)->reversalsError);
  EXPECT_EQ((*unread)->tally.reversedTotal, 0);
  c.execute("ALTER TABLE payment_reversals_away RENAME TO payment_reversals");

  std::optional<Result<DailyAttendanceTally>> lessons;
  sl().get<DailyTallyReads>().attendance(day, [&lessons](Result<DailyAttendanceTally> r) { lessons = std::move(r); });
  ASSERT_TRUE(spinUntil([&] { return lessons.has_value(); }));
  ASSERT_TRUE(lessons->has_value());
  // No lesson was inserted, and an empty day is a successful tally of zero, not a failure.
  EXPECT_EQ((*lessons)->totalSessions, 0);
}

TEST_F(DailyTallyReadsTest, TheTabFollowsTheScopesFinanceChanges) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDateTime day = QDate::currentDate().startOfDay();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  // Declared outside the block so that it outlives the tab, whose callback appends to it.
  std::vector<qint64> totals;
  {
    // A null tally is recorded as -1, which keeps it apart from a real total of 0.
    DailyTallyTab tab(day.date(), u"EGP"_s, [&totals](const DailyPaymentsTally* t) { totals.push_back(t ? t->netTotal() : -1); },
                      {});
    // The first total comes from the load the tab starts by itself, before anything is published.
    ASSERT_TRUE(spinUntil([&] { return totals.size() == 1; }));
    EXPECT_EQ(totals.back(), 0);
    c.execute("INSERT INTO payments (id, student_id, amount, currency, amount_in_base_currency, paid_at) VALUES "
              "('p1', 's1', 1500, 'EGP', 1500, ?)",
              {day.addSecs(3600)});
    // The payment was written with plain SQL, so the test announces the change itself to make the
    // tab reload.
    sl().get<FinanceRevisionService>().publish(u"s1"_s);
    ASSERT_TRUE(spinUntil([&] { return totals.size() == 2; }));
    EXPECT_EQ(totals.back(), 1500);
    // The attendance tally of the same reload may land after the payments'.
    EXPECT_TRUE(spinUntil([&] { return !tab.isLoading(); })) << "the reload after the change never ended";
  }
  // The tab is gone by now. Handling events after the publish gives a leftover subscription the
  // chance to fire, and the count staying at 2 shows that none did.
  sl().get<FinanceRevisionService>().publish();
  testing::processEvents();
  EXPECT_EQ(totals.size(), 2u);
}

}  // namespace
}  // namespace quorvi
