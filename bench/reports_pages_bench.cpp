// The month report pages over the house account of the report benchmarks:
// 200 groups of 15 students with a year of lessons, and this month's dues
// for all 3,000 students (a third paid, a third in part).
//
// Measured, each against 100 ms: from the finance state holder's loaded
// month (FinanceLoaded, after a reload of the shown month) until the page
// has been rebuilt and painted, for the students report (3,000 lines) and
// the groups report (200 groups). The reads themselves are not counted: the
// state holder has them done before it emits.
#include "core/database/app_database.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/database_connection.h"
#include "core/database/services/finance_revision_service.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/finance_tables.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/finance_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/pages/groups_report_screen.h"
#include "features/reports/presentation/pages/students_report_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "fixed_groups_repository.h"
#include "screen_bench_main.h"
#include "year_of_lessons_account.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;

// Shared by both pages. The comparison in main is strict, so a median of exactly 100 ms counts as
// missed.
constexpr double kPaintTargetMs = 100.0;

// Answers with the list it was built with, so the finance state holder gets its students without a
// database read. Each call hands out a copy.
class FixedStudents final : public UseCase<std::vector<Student>, NoParams> {
public:
  explicit FixedStudents(std::vector<Student> s) : students_(std::move(s)) {}
  Result<std::vector<Student>> call(const NoParams&) override { return students_; }

private:
  std::vector<Student> students_;
};

// One filled account shared by both cases. The constructor writes the data, builds the finance
// services over the same connection and loads the month once; the cases then only reload it.
class PagesBenchAccount {
public:
  // The first call fills the account, which is slow. main makes that call before any benchmark
  // runs, so the filling stays out of the figures.
  static PagesBenchAccount& instance() {
    static PagesBenchAccount account;
    return account;
  }

  std::shared_ptr<FinanceCubit> finance;
  // Filled by fillMonth; the groups case serves it through its fixed repository, so its ids have
  // to match the groupIds of the students.
  std::vector<StudentGroup> groups;

private:
  PagesBenchAccount() {
    auto& c = app_->connection();
    std::fprintf(stderr, "Filling the account...\n");
    // Both fills share one transaction, so the rows are committed together instead of insert by
    // insert.
    c.transaction([&] {
      (void)bench::fillYearOfLessons(c, now_, false);
      fillMonth(c);
    });
    // Runs after the fill so that the planner's statistics describe the full tables, not empty
    // ones.
    c.execute("ANALYZE");
    // The repositories below take this service as a raw pointer, so it has to exist before them.
    rates_ = std::make_unique<ExchangeRateService>(c.dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads_ = std::make_shared<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c, .rates = rates_.get()});
    financeRepo_ = std::make_shared<FinanceRepositoryImpl>(
        FinanceRepositoryImpl::Dependencies{.database = &c, .rates = rates_.get(), .revisions = &revisions_});
    FinanceCubit::Dependencies deps;
    // Copies students_ as it stands now, so this has to follow fillMonth; earlier it would copy an
    // empty list.
    deps.getAllStudents = std::make_shared<FixedStudents>(students_);
    deps.reads = reads_;
    deps.finance = financeRepo_;
    deps.revisions = &revisions_;
    // Only the month: the history's later emissions are not what is measured.
    deps.delays = [](std::chrono::milliseconds, std::function<void()>) { return Subscription(); };
    finance = std::make_shared<FinanceCubit>(std::move(deps));
    finance->loadCurrentMonth();
  }

  // Writes one due per student, and a payment with its allocation for two students in three: with
  // 3,000 students, 3,000 dues, 2,000 payments and 2,000 allocations. It also fills groups and
  // students_ with the same ids, so the lists in memory and the rows agree.
  void fillMonth(DatabaseConnection& c) {
    const QDate today = now_.date();
    for (int g = 0; g < bench::kYearGroups; ++g) {
      StudentGroup group;
      group.id = bench::yearAccountId("g", g);
      group.name = QStringLiteral(u"مجموعة %1").arg(g + 1);
      groups.push_back(group);
    }
    const int total = bench::kYearGroups * bench::kYearMembers;
    for (int n = 0; n < total; ++n) {
      Student s;
      s.id = bench::yearAccountId("s", n);
      s.name = QStringLiteral(u"طالب %1").arg(n + 1);
      // Integer division puts consecutive students together: with 15 members, students 45 to 59
      // fall in group 3.
      s.groupIds = {bench::yearAccountId("g", n / bench::kYearMembers)};
      students_.push_back(s);
      // Fees cycle through 200, 250, 300, 350 and 400. Every one is a multiple of 50, so the
      // halving below loses nothing.
      const qint64 fee = 200 + (n % 5) * 50;
      auto due = BillingObligationsCompanion::insert(s.id, QStringLiteral("tuition"), QStringLiteral("monthly_period"),
                                                     QStringLiteral("Fee"), fee, fee);
      const QString dueId = QStringLiteral("due-") + s.id;
      due.id = dueId;
      due.currency = QStringLiteral("EGP");
      due.groupId = s.groupIds.front();
      due.billingMode = std::optional<QString>(QStringLiteral("monthly"));
      due.targetMonth = std::optional<qint64>(today.month());
      due.targetYear = std::optional<qint64>(today.year());
      due.createdAt = QDateTime(QDate(today.year(), today.month(), 1), QTime(9, 0));
      c.insert(BillingObligationsTable::instance(), due);
      // Every third student leaves the due unpaid: no payment and no allocation is written.
      if (n % 3 == 2) continue;
      // Remainder 0 pays in full, remainder 1 pays half. Student 13 has a fee of 350 (13 % 5 = 3)
      // and pays 175 (13 % 3 = 1).
      const qint64 paid = n % 3 == 0 ? fee : fee / 2;
      auto payment = PaymentsCompanion::insert(s.id, paid, QDateTime(QDate(today.year(), today.month(), 1), QTime(10, 0)));
      const QString paymentId = QStringLiteral("pay-") + s.id;
      payment.id = paymentId;
      payment.amountInBaseCurrency = paid;
      payment.financeLedgerVersion = std::optional<qint64>(1);
      payment.groupId = std::optional<QString>(s.groupIds.front());
      payment.category = QStringLiteral("subscription");
      c.insert(PaymentsTable::instance(), payment);
      // The whole payment goes to the student's one due. The allocation names both ids, so it is
      // inserted after the two rows it links.
      auto allocation = PaymentAllocationsCompanion::insert(paymentId, dueId, paid);
      allocation.id = paymentId + QStringLiteral("-a");
      c.insert(PaymentAllocationsTable::instance(), allocation);
    }
  }

  // Members are initialised in this order, before the constructor's body: the temporary directory,
  // then the documents path set to it, then the database opened under that path. Keep app_ below
  // documents_.
  QDateTime now_ = QDateTime::currentDateTime();
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::shared_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
  std::unique_ptr<ExchangeRateService> rates_;
  // The finance repository and the state holder are given this same object, so both work with one
  // set of revisions.
  FinanceRevisionService revisions_;
  std::shared_ptr<FinanceReadRepositoryImpl> reads_;
  std::shared_ptr<FinanceRepositoryImpl> financeRepo_;
  std::vector<Student> students_;
};

FinanceReportPage::Dependencies pageDeps() {
  FinanceReportPage::Dependencies deps;
  deps.finance = PagesBenchAccount::instance().finance;
  return deps;
}

// Reloads the shown month once per iteration; each counts from the loaded
// month to the painted page. The clock's listener subscribes before the page
// is made, so it is told first.
void measureFromLoaded(benchmark::State& state, const std::function<std::unique_ptr<FinanceReportPage>()>& make,
                       const std::function<bool(const FinanceReportPage&)>& complete) {
  auto& account = PagesBenchAccount::instance();
  QElapsedTimer clock;
  Subscription start = account.finance->listen([&](const FinanceState& s) {
    const FinanceLoaded* loaded = financeLoadedOf(s);
    // States that are still fetching do not start the clock. If several loaded states arrive, the
    // last one before the paint counts.
    if (loaded && !loaded->isFetching) clock.restart();
  });
  const std::unique_ptr<FinanceReportPage> page = make();
  page->resize(1280, 900);
  page->show();
  // Lets the page's first show and layout happen before the loop, so they are not part of the
  // first iteration.
  QApplication::processEvents();
  for (auto _ : state) {
    // No event loop turn separates this call from the grab, so the loaded state has to be emitted
    // before the call returns; the listener above is what starts the clock.
    account.finance->loadCurrentMonth();
    // grab() renders the widget at once into a pixmap, so there is no paint event to wait for.
    benchmark::DoNotOptimize(page->grab());
    // Manual time is given in seconds: 42,000,000 ns becomes 0.042 and is reported as 42 ms. It is
    // read before the check below, which therefore is not counted.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    // Keeps a page that painted only part of the month from passing as a fast one.
    if (!complete(*page)) {
      state.SkipWithError("the page does not show the whole month");
      break;
    }
    // The replaced views go now, outside the measure: deferred deletions
    // posted outside any event loop wait for one to run.
    QEventLoop turn;
    // Queued before exec(), so the loop ends after a short turn instead of waiting forever.
    QTimer::singleShot(0, &turn, &QEventLoop::quit);
    turn.exec();
  }
}

void BM_StudentsReportPaintedAfterFinanceLoaded(benchmark::State& state) {
  measureFromLoaded(
      state, [] { return std::make_unique<StudentsReportScreen>(pageDeps()); },
      [](const FinanceReportPage& page) {
        // The cast holds because the factory just above makes this very type; keep the two in
        // step. A page without a list counts as incomplete.
        const auto* list = static_cast<const StudentsReportScreen&>(page).list();
        return list && list->lines().size() == std::size_t(bench::kYearGroups * bench::kYearMembers);
      });
}

void BM_GroupsReportPaintedAfterFinanceLoaded(benchmark::State& state) {
  auto& account = PagesBenchAccount::instance();
  QTemporaryDir settingsDir;
  // The settings live in a temporary file, apart from the user's own. The directory is declared
  // first and so outlives them.
  QSettings settings(settingsDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
  GroupsCubit::Dependencies groupsDeps;
  groupsDeps.settings = &settings;
  groupsDeps.repository = std::make_shared<bench::FixedGroupsRepository>(account.groups);
  auto groups = std::make_shared<GroupsCubit>(std::move(groupsDeps));
  // Loaded before the page is made, so the timed reloads concern the finance month alone.
  groups->loadGroups();
  measureFromLoaded(
      state, [&] { return std::make_unique<GroupsReportScreen>(pageDeps(), groups); },
      [](const FinanceReportPage& page) {
        return static_cast<const GroupsReportScreen&>(page).shownGroups().size() == std::size_t(bench::kYearGroups);
      });
  // By now measureFromLoaded has returned and destroyed its page, so no page is left on this state
  // holder.
  groups->close();
}

}  // namespace

int main(int argc, char** argv) {
  pinLocalTimeZoneLookups();
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
  // it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  (void)PagesBenchAccount::instance();
  // One repetition of three runs: with more, the runs slow down from one to
  // the next on this account, which is still to be explained.
  const int repeats = bench::repetitions(1);
  const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
      {"BM_StudentsReportPaintedAfterFinanceLoaded", &BM_StudentsReportPaintedAfterFinanceLoaded},
      {"BM_GroupsReportPaintedAfterFinanceLoaded", &BM_GroupsReportPaintedAfterFinanceLoaded}};
  for (const auto& [name, run] : runs) {
    // The iteration count is fixed, so the library does not search for one, and only the time
    // handed to SetIterationTime is reported.
    benchmark::RegisterBenchmark(name, run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(repeats)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nReport pages, FinanceLoaded to painted (1280 x 900), median of %d runs:\n", repeats);
  for (const auto& [name, run] : runs) {
    // A case without a median, such as one filtered out on the command line, gets no line instead
    // of a zero.
    if (const auto it = reporter.medians.find(name); it != reporter.medians.end())
      std::printf("  %-44s %8.2f ms  (target under %.1f ms)  %s\n", name, it->second, kPaintTargetMs,
                  it->second < kPaintTargetMs ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  // The exit code does not depend on the targets; a missed one shows only in the printed text.
  return 0;
}
