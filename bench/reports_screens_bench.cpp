// The reports screens over the house account as the main road grows it
// (200 groups of 15 students, a year of lessons and attendance, twelve
// months of dues and payments), read on the database read worker as in the
// app. Each case runs from the view's construction until its data has
// landed and it has painted its first frame; medians are printed against
// the targets.
//
// Cases:
// - BM_DailyTallyTabBusiestDay: the daily tally tab of the account's
//   busiest day of payments, both tallies loaded and painted.
// (The report pages' cases go below, under "Report pages".)
#include "app/composition/account_reports.h"
#include "core/database/app_database.h"
#include "core/database/database_read_worker.h"
#include "core/platform/app_directories.h"
#include "features/reports/data/daily_attendance_reader.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "house_account.h"
#include "screen_bench_main.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// QUORVI_HOUSE_GROUPS=N grows N groups instead of 200; the test run grows 3.
int houseGroups() {
  const int groups = qEnvironmentVariableIntValue("QUORVI_HOUSE_GROUPS");
  return groups > 0 ? groups : quorvi::bench::sized(200, 3);
}
constexpr int kWaitMs = 30'000;

// The grown account, made once for every case; its reads run on a worker.
class HouseAccount {
public:
  static HouseAccount& instance() {
    static HouseAccount account;
    return account;
  }
  [[nodiscard]] const std::shared_ptr<DatabaseReadWorker>& worker() const { return worker_; }
  [[nodiscard]] QDate busiestDay() const { return busiestDay_; }
  [[nodiscard]] int busiestDayPayments() const { return busiestDayPayments_; }

private:
  HouseAccount() {
    DatabaseConnection& c = app_->connection();
    std::fprintf(stderr, "Growing the house account...\n");
    const bench::RoadGrowth grown = c.transaction([&] {
      if (!c.scalar("SELECT id FROM teachers LIMIT 1"))
        c.execute("INSERT INTO teachers (id, name, currency) VALUES ('1', 'Bench teacher', 'EGP')");
      return bench::growHouseAccount(c, houseGroups(), QDateTime::currentDateTime());
    });
    c.execute("ANALYZE");
    std::fprintf(stderr, "%lld students, %lld attendance rows, %lld payments\n", static_cast<long long>(grown.students),
                 static_cast<long long>(grown.attendance), static_cast<long long>(grown.payments));
    QHash<QDate, int> perDay;
    for (const Payment& p : c.select(PaymentsTable::instance(), "SELECT * FROM payments WHERE is_deleted = 0", {}))
      ++perDay[p.paidAt.toLocalTime().date()];
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it) {
      if (it.value() > busiestDayPayments_) {
        busiestDayPayments_ = it.value();
        busiestDay_ = it.key();
      }
    }
    std::weak_ptr<AppDatabase> weak = app_;
    worker_ = std::make_shared<DatabaseReadWorker>([weak]() -> std::unique_ptr<DatabaseConnection> {
      return weak.lock()->openWorkerConnection();
    });
  }

  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::shared_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::shared_ptr<DatabaseReadWorker> worker_;
  QDate busiestDay_;
  int busiestDayPayments_ = 0;
};

// Runs the event loop until `done` or the wait ends.
bool spinUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > kWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done()) QThread::usleep(200);
  }
  return true;
}

// The app's two reads of the daily tab, on the account's worker.
DailyTallyReads workerReads(std::shared_ptr<DatabaseReadWorker> worker) {
  return DailyTallyReads{
      .payments =
          [worker](const QDateTime& day, DailyTallyReads::Done<DailyPaymentsRead> done) {
            worker->post<DailyPaymentsRead>([day](DatabaseConnection& c) { return readDailyPayments(c, day); },
                                            std::move(done));
          },
      .attendance =
          [worker](const QDateTime& day, DailyTallyReads::Done<DailyAttendanceTally> done) {
            worker->post<DailyAttendanceTally>(
                [day](DatabaseConnection& c) -> Result<DailyAttendanceTally> { return DailyAttendanceReader(c).load(day); },
                std::move(done));
          },
  };
}

void BM_DailyTallyTabBusiestDay(benchmark::State& state) {
  HouseAccount& account = HouseAccount::instance();
  const DailyTallyReads reads = workerReads(account.worker());
  for (auto _ : state) {
    bool paid = false;
    bool attended = false;
    DailyTallyTab tab(
        account.busiestDay(), QStringLiteral("EGP"), [&](const DailyPaymentsTally* t) { paid = t != nullptr; },
        [&](const DailyAttendanceTally* t) { attended = t != nullptr; }, {reads, nullptr});
    if (!spinUntil([&] { return paid && attended && !tab.isLoading(); })) {
      state.SkipWithError("the day's tallies did not load");
      break;
    }
    bench::firstPaint(tab);
    if (tab.paymentsTally()->paymentCount != account.busiestDayPayments()) {
      state.SkipWithError("the day's payments are missing");
      break;
    }
  }
  state.counters["payments"] = account.busiestDayPayments();
}

// ---- Report pages ------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Reports screens (house account, data landed and painted)",
                                       {{"BM_DailyTallyTabBusiestDay", &BM_DailyTallyTabBusiestDay, 100.0, true}}, 100.0);
}
