// The teacher's dashboard on a large account (200 groups, 3,000 students,
// 150,000 lessons) with 12 lessons today, 30 unrecorded and 300 overdue
// balances: from building the page until its frame shows today's cards, the
// unrecorded badge and the overdue card, offscreen. The first opening of a
// scope includes the first loads of the students and groups lists (the
// scope is opened again before each run, outside the timing); the second
// opening reuses the scope's long-lived state holders.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "median_reporter.h"

namespace {

using namespace quorvi;

// The test run builds 20 groups, enough students for the 300 overdue balances.
const int kDashGroups = quorvi::bench::sized(200, 20);
constexpr int kDashStudentsPerGroup = 15;
const int kDashLessons = quorvi::bench::sized(150'000, 3'000);
constexpr int kDashToday = 12;
constexpr int kDashUnrecorded = 30;
constexpr int kDashOverdue = 300;
const QString kDashUid = QStringLiteral("dashboard-bench");

template <class T>
void dashAwait(QFuture<T> future) {
  while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  future.waitForFinished();
}

QString dashGroup(int g) { return QStringLiteral("g%1").arg(g, 3, 10, QChar(u'0')); }
QString dashStudent(int s) { return QStringLiteral("st%1").arg(s, 4, 10, QChar(u'0')); }

// The account in a temporary documents folder, opened through the app's own
// container so the page runs over what the scope registers.
class DashboardAccount {
public:
  static DashboardAccount& instance() {
    static DashboardAccount account;
    return account;
  }

  // The database file opens lazily, on its first statement; in the app the
  // start-up steps after sign-in (recovery, schedule horizon) always make
  // that statement before the home page shows, so the opening is the
  // scope's, not the dashboard's.
  void reopenScope() {
    dashAwait(disposeUserScope());
    dashAwait(initializeUserScope(kDashUid));
    (void)sl().get<AppDatabase>().connection().scalar("SELECT 1");
  }

private:
  DashboardAccount() {
    PlatformServices services;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    hostedBackend().initialize(QUrl(), {}, [] { return QtFuture::makeReadyFuture(std::optional<QString>()); });
    initDependencies(settings_);
    dashAwait(initializeUserScope(kDashUid));
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    std::fprintf(stderr, "Filling the account...\n");
    QElapsedTimer t;
    t.start();
    c.transaction([&] { fill(c); });
    c.execute("ANALYZE");
    std::fprintf(stderr, "Filled in %lld ms: %lld lessons\n", static_cast<long long>(t.elapsed()),
                 static_cast<long long>(c.scalar("SELECT COUNT(*) FROM sessions")->toInt64()));
  }

  static void fill(DatabaseConnection& c) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QDateTime longAgo = today.addDays(-800).startOfDay();
    for (int g = 0; g < kDashGroups; ++g) {
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
                {dashGroup(g), QStringLiteral("مجموعة %1").arg(g), longAgo, longAgo});
    }
    for (int s = 0; s < kDashGroups * kDashStudentsPerGroup; ++s) {
      c.execute("INSERT INTO students (id, teacher_id, name, created_at) VALUES (?, '1', ?, ?)",
                {dashStudent(s), QStringLiteral("طالب %1").arg(s), longAgo});
      c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)",
                {dashGroup(s / kDashStudentsPerGroup), dashStudent(s), longAgo});
    }
    const char* insertLesson =
        "INSERT INTO sessions (id, teacher_id, group_id, student_id, scheduled_at, duration_minutes, status, "
        "created_at, updated_at) VALUES (?, '1', ?, ?, ?, 60, ?, ?, ?)";
    auto lesson = [&](const QString& id, int n, const QDateTime& at, const char* status) {
      const bool privateLesson = n % 10 == 0;
      c.execute(insertLesson,
                {id, privateLesson ? std::nullopt : std::optional(dashGroup(n % kDashGroups)),
                 privateLesson ? std::optional(dashStudent(n % (kDashGroups * kDashStudentsPerGroup))) : std::nullopt,
                 at, QString::fromLatin1(status), longAgo, longAgo});
    };
    // Two years either side of today, today itself left out; the past ones
    // recorded.
    const int bulk = kDashLessons - kDashToday - kDashUnrecorded;
    for (int i = 0; i < bulk; ++i) {
      int offset = -730 + int(qint64(i) * 1460 / bulk);
      if (offset >= 0) ++offset;
      const QDateTime at = today.addDays(offset).startOfDay().addSecs((8 + i % 12) * 3600);
      lesson(QStringLiteral("b%1").arg(i), i, at, at < now ? "attended" : "scheduled");
    }
    // Today's twelve, through the day; those long over are recorded.
    for (int i = 0; i < kDashToday; ++i) {
      const QDateTime at = today.startOfDay().addSecs(i * 7200);
      lesson(QStringLiteral("t%1").arg(i), i, at, at.addSecs(75 * 60) < now ? "attended" : "scheduled");
    }
    // Thirty unrecorded before today, all inside the last 72 hours.
    for (int i = 0; i < kDashUnrecorded; ++i) {
      lesson(QStringLiteral("u%1").arg(i), i + 1, today.startOfDay().addSecs(-3 * 3600 - i * 5400), "scheduled");
    }
    // 300 overdue balances: 250 in EGP and 50 in USD.
    for (int s = 0; s < kDashOverdue; ++s) {
      const QDateTime due = now.addDays(-(3 + s % 40));
      const bool usd = s % 6 == 0;
      c.execute(
          "INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
          " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
          " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period', 'Fee',"
          " ?, ?, ?, ?, ?, ?, ?, ?)",
          {QStringLiteral("od%1").arg(s), dashStudent(s), dashGroup(s / kDashStudentsPerGroup), usd ? 20 : 400,
           usd ? 20 : 400, usd ? QStringLiteral("USD") : QStringLiteral("EGP"), due.date().month(), due.date().year(),
           due, due.addDays(-5), due.addDays(-5)});
    }
  }

  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  QSettings settings_{dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

bool dashboardFrameReady(QWidget& window) {
  auto* today = window.findChild<TodaySessionsWidget*>();
  auto* missed = window.findChild<MissedSessionsAlertWidget*>();
  auto* overdue = window.findChild<OverduePaymentsAlertWidget*>();
  return today && today->list() && today->currentBody() == today->list() &&
         today->list()->cards().size() == size_t(kDashToday) && missed && missed->count() == kDashUnrecorded &&
         overdue && !overdue->isHidden() && overdue->overdue().size() == size_t(kDashOverdue);
}

// Builds the page, lets its loads land and paints the frame.
void openDashboardOnce() {
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(1280, 900);
  DashboardScreen::Dependencies deps = DashboardScreen::fromContainer(DashboardContext{});
  // The start prompts come after the measured frame.
  deps.rating = nullptr;
  deps.promo = nullptr;
  auto* page = new DashboardScreen(std::move(deps), &window);
  page->setGeometry(window.rect());
  window.show();
  QElapsedTimer limit;
  limit.start();
  while (!dashboardFrameReady(window)) {
    if (limit.elapsed() > 20'000) throw std::runtime_error("the dashboard never showed its sections");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  benchmark::DoNotOptimize(window.grab());
}

void BM_DashboardFirstOpeningInScope(benchmark::State& state) {
  DashboardAccount& account = DashboardAccount::instance();
  for (auto _ : state) {
    state.PauseTiming();
    account.reopenScope();
    state.ResumeTiming();
    openDashboardOnce();
  }
}

void BM_DashboardSecondOpeningInScope(benchmark::State& state) {
  DashboardAccount& account = DashboardAccount::instance();
  account.reopenScope();
  openDashboardOnce();
  for (auto _ : state) openDashboardOnce();
}

// Where a first opening spends its time: each load of the page alone, once,
// in a freshly opened scope.
void printDashboardBreakdown() {
  DashboardAccount& account = DashboardAccount::instance();
  account.reopenScope();
  ServiceLocator& l = sl();
  auto timed = [](const char* what, const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    std::printf("  %-40s %8.1f ms\n", what, t.nsecsElapsed() / 1e6);
  };
  std::printf("First loads of one opening, one at a time:\n");
  timed("scope services built", [&] { (void)DashboardScreen::fromContainer(DashboardContext{}); });
  timed("students list", [&] { l.get<StudentsCubit>().loadStudents(true); });
  timed("groups list", [&] { l.get<GroupsCubit>().loadGroups(true); });
  timed("overdue balances", [&] { (void)l.get<FinanceReadRepository>().getOverdueStudents(QDateTime::currentDateTime()); });
  timed("unrecorded check", [&] { l.get<UnrecordedSessionsCubit>().refresh(); });
  timed("today's lessons", [&] {
    l.get<TodaySessionsCubit>().loadToday();
    while (!l.get<TodaySessionsCubit>().state().sessions) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  });
}

void quietDashboardBench(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qInstallMessageHandler(quietDashboardBench);
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  if (qEnvironmentVariableIsSet("QUORVI_DASHBOARD_BREAKDOWN")) printDashboardBreakdown();
  return quorvi::bench::runAgainstTarget(argc, argv, "Dashboard on a large account",
                                         {{"BM_DashboardFirstOpeningInScope", BM_DashboardFirstOpeningInScope},
                                          {"BM_DashboardSecondOpeningInScope", BM_DashboardSecondOpeningInScope}},
                                         100.0);
}
