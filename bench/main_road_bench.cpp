// The main road on a grown account. A first process of this program runs
// the road's steps through the real application (no screenshots); a second
// one starts it again, grows the account to 200 groups, 3,000 students and a
// year of lessons, attendance, dues and payments (besides them a group of
// 30, ten private students with a year of weekly lessons and 1,200 issued
// certificates), and closes it. This process then starts the application
// again on that folder, through its entry point, and opens pages as a person
// would: the dashboard and the students list from the sidebar, a group from
// the groups list, a student's finance from the student's page, a private
// student from the list, the reports of a month and of a year, the parent
// reports centre, the certificate history, the ID cards of the group of 30,
// and the other routed pages that list account data. Each figure runs from
// the click (or, for a page without a one-click way in, the router's push)
// until the page shows its loaded rows and has painted its frame, with the
// event loop running; beside it, the UI thread's longest pause meanwhile
// (the largest gap between ticks of a 5 ms timer). Prints a table against
// the 100 ms and 50 ms targets; then the reports as computed: the first
// opening of a month and of a year after a write (the account's kept
// dashboards no longer hold), the performance dashboard of this month on a
// worker connection, the first one after this month's rosters went missing,
// the process's peak memory and the machine's core count. Both processes
// run against the backend peer the end-to-end road uses.
//
// QUORVI_ROAD_KEEP=<folder>: the grown account is kept (and reused when it is
// there already) in <folder>/bench.
// QUORVI_ROAD_SCALE=N: the account grows N times as large (N x 200 groups).
// QUORVI_ROAD_OPENINGS=N: openings per page (9 by default; CI runs 1).
#include "road.h"
#include "road_backend.h"
#include "road_folders.h"
#include "road_plan.h"
#include "road_steps.h"
#include "test_home.h"

#include "core/database/app_database.h"
#include "features/students/domain/students_repository.h"
#include "core/layout/sidebar_destination.h"
#include "core/router/app_router.h"
#include "core/services/app_rating_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/platform/process_memory.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/pages/finance_page.h"
#include "features/finance/presentation/pages/payments_history_browser.h"
#include "features/finance/presentation/pages/payments_management_screen.h"
#include "features/finance/presentation/widgets/payments_tabs/credit_balances_tab.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/group_schedules_list.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/list/students_list_view.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/pickers/date_range_picker.h"
#include "features/certificates/domain/repositories/certificates_repository.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_app_bar.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/private_students/presentation/pages/private_student_details_screen.h"
#include "features/private_students/presentation/pages/private_student_loader.h"
#include "features/private_students/presentation/pages/private_student_workspace.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_dashboard_slice_cache.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "house_account.h"
#include "median_reporter.h"
#include "road_memory_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include <sys/resource.h>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace quorvi;
using quorvi::e2e::Road;
using quorvi::e2e::RoadSettings;

int roadScale() { return std::max(1, qEnvironmentVariableIntValue("QUORVI_ROAD_SCALE")); }
// QUORVI_ROAD_GROUPS=N sets the number of groups itself (the test run's
// small account).
int roadGroups() {
  const int groups = qEnvironmentVariableIntValue("QUORVI_ROAD_GROUPS");
  return groups > 0 ? groups : 200 * roadScale();
}
const int kRoadGroups = roadGroups();
using bench::RoadGrowth;
// Openings measured per page: each one a repetition of one iteration, so the
// median is the median opening.
int roadOpenings() {
  const int n = qEnvironmentVariableIntValue("QUORVI_ROAD_OPENINGS");
  return n > 0 ? n : 9;
}
constexpr int kRoadWaitMs = 30'000;
const char* const kRoadGrownMarker = "grown-account.txt";

// ---- Growing the account (the first process) -------------------------------

// The road's steps, in a first process the driver starts: the last one
// restores a backup and closes the app from the dialog that asks for it.
TEST(MainRoadBenchPhase, Road) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  int count = 0;
  const e2e::RoadStep* steps = e2e::roadSteps(&count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(steps[i].name);
    steps[i].run(road);
    if (::testing::Test::HasFatalFailure()) return;
  }
  road.saveClock();
}

// The pages of a grown account that the house groups alone leave empty.
constexpr int kRoadBigGroup = 30;
int roadPrivateStudents() { return std::max(2, kRoadGroups / 20); }

// A year's certificates: batches of ten members of one group, spread over
// the twelve months and the types; six per house group in all.
int growRoadCertificates(Road& road, const QDateTime& now) {
  const QList<QVariantList> students = road.rows(
      QStringLiteral("SELECT id, name, group_id FROM students WHERE code GLOB 'B[0-9][0-9][0-9][0-9][0-9]'"
                     " AND is_deleted = 0 ORDER BY code"));
  CertificatesRepository& certificates = sl().get<CertificatesRepository>();
  const int perGroup = bench::kHouseStudentsPerGroup;
  const int batches = std::max(2, kRoadGroups * 6 / 10);
  int issued = 0;
  for (int b = 0; b < batches; ++b) {
    const int group = b % kRoadGroups;
    const int from = (b / kRoadGroups) * 5;
    CertificateDraft draft;
    draft.type = static_cast<CertificateType>(b % 9);
    draft.config.templateId = QStringLiteral("quorvi_modern_v1");
    draft.reason.text = QStringLiteral(u"تقديرًا لتفوقه والتزامه خلال الشهر");
    draft.issueDate = QDateTime(now.date().addMonths(-(b % 12)).addDays(-(b % 20)), QTime(10, 0));
    for (int i = 0; i < 10; ++i) {
      const qsizetype row = qsizetype(group) * perGroup + (from + i) % perGroup;
      if (row >= students.size()) break;
      const QVariantList& st = students.at(row);
      draft.recipients.push_back({st.at(0).toString(), st.at(1).toString(), st.at(2).toString(), {}});
    }
    draft.sourceGroupId = draft.recipients.empty() ? std::nullopt : draft.recipients.front().groupId;
    const QString dateText =
        QLocale(QLocale::Arabic, QLocale::Egypt).toString(draft.issueDate.date(), QStringLiteral("d MMMM yyyy"));
    const auto records = certificates.issue(dateText, draft, true, CertificateSettings{});
    if (!records) {
      ADD_FAILURE() << "the certificates were not issued: " << records.error().message().toStdString();
      return issued;
    }
    issued += int(records->size());
  }
  return issued;
}

// Started again after the restore: the grown account, in a second process.
TEST(MainRoadBenchPhase, GrownAccount) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 60'000)) << e2e::describe(road);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  QElapsedTimer t;
  t.start();
  const QDateTime now = QDateTime::currentDateTime();
  const RoadGrowth grown = c.transaction([&] {
    RoadGrowth g = bench::growHouseAccount(c, kRoadGroups, now);
    // Beside the house groups: one group of 30 (a class's ID cards) and
    // private students with a year of lessons (their page).
    const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
    (void)bench::growHouseGroup(c, teacher, kRoadGroups, kRoadBigGroup, kRoadGroups * bench::kHouseStudentsPerGroup,
                                now, g);
    for (int p = 0; p < roadPrivateStudents(); ++p) (void)bench::growHousePrivateStudent(c, p, now, g);
    return g;
  });
  const int certificates = growRoadCertificates(road, now);
  c.execute("ANALYZE");
  std::printf("Grown in %lld ms: %lld groups, %lld students, %lld lessons, %lld attendance rows, %lld dues, "
              "%lld payments, %d certificates\n",
              static_cast<long long>(t.elapsed()), static_cast<long long>(grown.groups),
              static_cast<long long>(grown.students), static_cast<long long>(grown.lessons),
              static_cast<long long>(grown.attendance), static_cast<long long>(grown.dues),
              static_cast<long long>(grown.payments), certificates);
  road.settle();
  road.saveClock();
  road.closeWindow();
  QFile marker(QDir(road.settings().dir).filePath(QString::fromLatin1(kRoadGrownMarker)));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write(QByteArray::number(grown.students));
}

// ---- The folder and the first process ---------------------------------------

// The road's machine: home, settings and documents in the folder, Cairo's
// time, offscreen. Set before the application object, for both processes.
void useRoadMachine(const QString& dir) {
  const QString home = QDir(dir).filePath(QStringLiteral("home"));
  QDir().mkpath(QDir(home).filePath(QStringLiteral("Documents")));
  QDir().mkpath(QDir(home).filePath(QStringLiteral(".config/Quorvi")));
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral(".config")).toUtf8());
  qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral(".local/share")).toUtf8());
  qputenv("XDG_CACHE_HOME", QDir(home).filePath(QStringLiteral(".cache")).toUtf8());
  qputenv("TZ", e2e::plan::kTimeZone);
  tzset();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // No session bus: the road's guardian token and notices stay off the desktop.
  quorvi::testing::useRuntimeIn(QDir(dir).filePath(QStringLiteral("run")));
  qputenv("QUORVI_ROAD_DIR", dir.toUtf8());
  qputenv("QUORVI_ROAD_LANG", "ar");
  qputenv("QUORVI_ROAD_OUTPUT", QDir(dir).filePath(QStringLiteral("output")).toUtf8());
  qputenv("QUORVI_ROAD_SHOTS", "0");
}

bool growInChildProcess(const QString& dir) {
  QFile clock(QDir(dir).filePath(QStringLiteral("road-clock.txt")));
  if (clock.open(QIODevice::WriteOnly | QIODevice::Truncate))
    clock.write(e2e::plan::roadStart().toString(Qt::ISODateWithMs).toUtf8());
  clock.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUORVI_ROAD_PHASE"), QStringLiteral("grow"));
  std::fprintf(stderr, "The road, then the grown account, in %s...\n", qPrintable(dir));
  for (const char* phase : {"Road", "GrownAccount"}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=MainRoadBenchPhase.") + QLatin1String(phase)});
    if (!p.waitForStarted(10'000) || !p.waitForFinished(30 * 60 * 1000)) return false;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  }
  return QFile::exists(QDir(dir).filePath(QString::fromLatin1(kRoadGrownMarker)));
}

// ---- Opening pages (this process) -------------------------------------------

Road* g_road = nullptr;
qint64 g_students = 0;
qint64 g_groups = 0;
bool g_trace = false;
// The longest pause of each opening, by benchmark.
std::map<std::string, std::vector<double>> g_pauses;
std::string g_currentBench;
// Set while a benchmark makes an untimed opening on its way to the timed one.
bool g_untimedOpening = false;

// The UI thread's longest pause from its start to stop(): the largest gap
// between the ticks of a 5 ms timer, the start and the stop.
class PauseMeter {
public:
  PauseMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    timer_.start();
  }
  double stop() {
    tick();
    timer_.stop();
    return longest_;
  }

private:
  void tick() {
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  double last_ = 0;
  double longest_ = 0;
};

template <class T>
T* topPageAs() {
  QWidget* top = g_road->topPage();
  if (top == nullptr) return nullptr;
  if (auto* page = qobject_cast<T*>(top)) return page->isVisible() ? page : nullptr;
  T* page = top->findChild<T*>();
  return page && page->isVisible() ? page : nullptr;
}

double waitForPage(QElapsedTimer& t, PauseMeter& pauses, const std::function<bool()>& ready, const char* what);

// One opening: the click, then the event loop until `ready`, then the frame.
// Milliseconds; negative when the page never got ready.
double timedOpening(QWidget* target, QPoint at, const std::function<bool()>& ready, const char* what) {
  if (target == nullptr) return -1;
  if (at.isNull()) at = target->rect().center();
  PauseMeter pauses;
  QElapsedTimer t;
  t.start();
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  return waitForPage(t, pauses, ready, what);
}

// The event loop until `ready`, then the frame; the opening's time and its
// longest pause are recorded.
double waitForPage(QElapsedTimer& t, PauseMeter& pauses, const std::function<bool()>& ready, const char* what) {
  while (!ready()) {
    if (t.elapsed() > kRoadWaitMs) {
      std::fprintf(stderr, "%s never got ready; %s\n", what, e2e::describe(*g_road).c_str());
      return -1;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // As the app's event loop does: a page the router let go is deleted
    // (without exec() it would stay, and react to the loads it started).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QCoreApplication::sendPostedEvents();  // the lists' delayed layouts
  g_road->window()->repaint();
  const double ms = double(t.nsecsElapsed()) / 1e6;
  const double pause = pauses.stop();
  if (!g_currentBench.empty() && !g_untimedOpening) g_pauses[g_currentBench].push_back(pause);
  if (g_trace) {
    // The opening's span on the monotonic clock, to cut a profile taken
    // with `perf record -k CLOCK_MONOTONIC` to the openings alone.
    timespec mono{};
    clock_gettime(CLOCK_MONOTONIC, &mono);
    const double end = double(mono.tv_sec) + double(mono.tv_nsec) / 1e9;
    std::printf("  %s: %.1f ms, longest pause %.1f ms [mono %.6f %.6f]\n", what, ms, pause, end - ms / 1000, end);
  }
  return ms;
}

// A page reached by the router (no one-click way in from where the road
// stands): from the push until it is shown with nothing loading.
double timedPush(const QString& location, const std::function<bool()>& ready, const char* what) {
  if (g_road->router() == nullptr) return -1;
  PauseMeter pauses;
  QElapsedTimer t;
  t.start();
  g_road->router()->push(location);
  return waitForPage(t, pauses, ready, what);
}

QWidget* sidebarRow(const QString& label) {
  for (SidebarDestination* d : g_road->allShown<SidebarDestination>())
    if (d->label() == label) return d;
  return nullptr;
}
QString dashboardLabel() { return QStringLiteral(u"لوحة التحكم"); }
QString studentsLabel() { return QStringLiteral(u"الطلاب"); }
QString groupsLabel() { return QStringLiteral(u"المجموعات"); }

// What the dashboard shows once its loads landed: today's lesson cards, the
// overdue card with its balances and the unrecorded badge, none of them
// loading. The counts are those of the first opening after the start.
struct DashboardFigures {
  qsizetype today = -1, overdue = -1;
  int missed = -1;
  friend bool operator==(const DashboardFigures&, const DashboardFigures&) = default;
};
DashboardFigures g_dashboard;

std::optional<DashboardFigures> dashboardShown() {
  auto* page = topPageAs<DashboardScreen>();
  if (page == nullptr) return std::nullopt;
  auto* today = page->findChild<TodaySessionsWidget*>();
  auto* overdue = page->findChild<OverduePaymentsAlertWidget*>();
  auto* missed = page->findChild<MissedSessionsAlertWidget*>();
  if (!today || !overdue || !missed || !today->list() || today->currentBody() != today->list()) return std::nullopt;
  if (today->refreshIndicator() && today->refreshIndicator()->isVisible()) return std::nullopt;
  return DashboardFigures{qsizetype(today->list()->cards().size()), qsizetype(overdue->overdue().size()),
                          missed->count()};
}
bool dashboardReady() {
  const auto f = dashboardShown();
  return f && *f == g_dashboard;
}

// The untimed way back to the dashboard between openings. Its figures may
// have moved since the start (on a big account a page before may have made
// this week's lessons, or a lesson gone unrecorded): what it shows counts as
// loaded once the same figures have stood for half a second, and those
// become the ones the dashboard's own opening waits for.
bool dashboardSettled() {
  static std::optional<DashboardFigures> last;
  static QElapsedTimer since;
  if (dashboardReady()) return true;
  const auto f = dashboardShown();
  if (!f) {
    last.reset();
    return false;
  }
  if (last != f) {
    last = f;
    since.start();
    return false;
  }
  if (since.elapsed() < 500) return false;
  std::fprintf(stderr, "the dashboard now shows %lld lessons today, %lld overdue balances, %d unrecorded lessons\n",
               static_cast<long long>(f->today), static_cast<long long>(f->overdue), f->missed);
  g_dashboard = *f;
  last.reset();
  return true;
}

bool studentsListReady() {
  auto* page = topPageAs<StudentsListScreen>();
  return page && page->bodyState() == u"cards" && page->listView()->studentsModel()->rowCount() == g_students;
}

GroupsList* groupsListShown() {
  auto* page = topPageAs<GroupsScreen>();
  return page && page->list() && page->list()->groupsModel()->rowCount() == g_groups ? page->list() : nullptr;
}

bool groupPageReady(const QString& groupId) {
  auto* page = topPageAs<GroupDetailScreen>();
  return page && page->displayedGroup().id == groupId && page->headerCard() && page->schedulesList() &&
         page->schedulesList()->phase() == GroupSchedulesList::Phase::listed;
}

StudentDetailBody* studentPageShown(const QString& studentId) {
  auto* page = topPageAs<StudentDetailScreen>();
  if (!page || page->studentId() != studentId || !page->view()) return nullptr;
  return page->view()->shown() == StudentDetailView::Shown::student ? page->view()->body() : nullptr;
}

bool studentFinanceReady(const QString& studentId) {
  StudentDetailBody* body = studentPageShown(studentId);
  if (!body || body->currentTab() != StudentDetailPrimaryTab::finance) return false;
  auto* section = qobject_cast<StudentFinanceSection*>(body->tabContent(StudentDetailPrimaryTab::finance));
  if (!section) section = body->findChild<StudentFinanceSection*>();
  return section && section->isVisible() && section->model() != nullptr;
}

// Untimed moves between the openings.
bool goFromSidebar(const QString& label, const std::function<bool()>& ready) {
  for (int i = 0; i < 5 && g_road->allShown<SidebarDestination>().isEmpty(); ++i) g_road->key(nullptr, Qt::Key_Escape);
  // A page that keeps Escape to itself is closed as its back button does.
  for (int i = 0; i < 5 && g_road->allShown<SidebarDestination>().isEmpty() && g_road->router(); ++i) {
    g_road->router()->pop();
    g_road->settle();
  }
  if (g_road->openFromSidebar(label) && g_road->waitUntil(ready, kRoadWaitMs)) return true;
  QWidget* top = g_road->topPage();
  std::fprintf(stderr, "%s did not open: at %s, top page %s\n", qPrintable(label), qPrintable(g_road->location()),
               top ? top->metaObject()->className() : "none");
  return false;
}

void BM_OpenDashboardFromSidebar(benchmark::State& state) {
  for (auto _ : state) {
    if (!goFromSidebar(studentsLabel(), studentsListReady)) return state.SkipWithError("no students list");
    const double ms = timedOpening(sidebarRow(dashboardLabel()), {}, dashboardReady, "dashboard");
    if (ms < 0) return state.SkipWithError("the dashboard never showed");
    state.SetIterationTime(ms / 1000);
  }
}

void BM_OpenStudentsListFromSidebar(benchmark::State& state) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    const double ms = timedOpening(sidebarRow(studentsLabel()), {}, studentsListReady, "students list");
    if (ms < 0) return state.SkipWithError("the students list never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// A different group each time, among the first cards of the list.
void BM_OpenGroupFromList(benchmark::State& state) {
  static int turn = 0;
  for (auto _ : state) {
    if (!goFromSidebar(groupsLabel(), [] { return groupsListShown() != nullptr; }))
      return state.SkipWithError("no groups list");
    GroupsList* list = groupsListShown();
    const int row = turn++ % std::min(4, list->groupsModel()->rowCount());
    const QString id = list->groupsModel()->groupAt(row)->id;
    const double ms = timedOpening(list->viewport(), list->cardRectOf(row).center(), [&] { return groupPageReady(id); },
                                   "group page");
    if (ms < 0) return state.SkipWithError("the group page never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// Opens the student of a card of the first screen of the students list.
QString openStudentFromList(int row, double* ms) {
  if (!goFromSidebar(studentsLabel(), studentsListReady)) return {};
  StudentsListView* list = topPageAs<StudentsListScreen>()->listView();
  const Student* student = list->studentsModel()->studentAt(row);
  if (student == nullptr) return {};
  const QString id = student->id;
  g_untimedOpening = ms == nullptr;
  const double opened = timedOpening(list->viewport(), list->cardRectOf(row).center(),
                                     [&] { return studentPageShown(id) != nullptr; }, "student page");
  g_untimedOpening = false;
  if (ms) *ms = opened;
  return opened < 0 ? QString() : id;
}

void BM_OpenStudentFromList(benchmark::State& state) {
  static int turn = 0;
  for (auto _ : state) {
    double ms = -1;
    if (openStudentFromList(turn++ % 6, &ms).isEmpty()) return state.SkipWithError("the student page never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// The student's page opened from the list (untimed), then its Finance tab.
void BM_OpenStudentFinanceTab(benchmark::State& state) {
  static int turn = 0;
  for (auto _ : state) {
    const QString id = openStudentFromList(turn++ % 6, nullptr);
    if (id.isEmpty()) return state.SkipWithError("the student page never showed");
    QuorviSegmentedTabBar* tabs = studentPageShown(id)->tabBar();
    const QPoint at = tabs->tabRects().value(int(StudentDetailPrimaryTab::finance)).center().toPoint();
    const double ms = timedOpening(tabs, at, [&] { return studentFinanceReady(id); }, "student finance");
    if (ms < 0) return state.SkipWithError("the student's finance never showed");
    state.SetIterationTime(ms / 1000);
  }
}


// A routed page shown at `location` with nothing of it still loading.
bool routedPageReady(const QString& location) {
  if (g_road->location() != location) return false;
  QWidget* top = g_road->topPage();
  if (top == nullptr || !top->isVisible()) return false;
  for (auto* w : top->findChildren<AppLoadingIndicator*>())
    if (w->isVisible()) return false;
  for (auto* w : top->findChildren<CircularSpinner*>())
    if (w->isVisible()) return false;
  return true;
}

void BM_OpenGroupsListFromSidebar(benchmark::State& state) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    const double ms =
        timedOpening(sidebarRow(groupsLabel()), {}, [] { return groupsListShown() != nullptr; }, "groups list");
    if (ms < 0) return state.SkipWithError("the groups list never showed");
    state.SetIterationTime(ms / 1000);
  }
}

QString firstGroupId() {
  const auto id = g_road->scalar(
      QStringLiteral("SELECT id FROM student_groups WHERE is_deleted = 0 ORDER BY created_at DESC, id LIMIT 1"));
  return id ? id->toString() : QString();
}

// From the groups list (untimed), the router to `location`.
void openRoutedFromGroups(benchmark::State& state, const QString& location, const char* what) {
  for (auto _ : state) {
    if (!goFromSidebar(groupsLabel(), [] { return groupsListShown() != nullptr; }))
      return state.SkipWithError("no groups list");
    const double ms = timedPush(location, [&] { return routedPageReady(location); }, what);
    if (ms < 0) return state.SkipWithError("the page never showed");
    state.SetIterationTime(ms / 1000);
  }
}

void BM_OpenGroupLessons(benchmark::State& state) {
  openRoutedFromGroups(state, QStringLiteral("/groups/%1/sessions").arg(firstGroupId()), "group lessons");
}
void BM_OpenGroupPayments(benchmark::State& state) {
  openRoutedFromGroups(state, QStringLiteral("/groups/%1/payments").arg(firstGroupId()), "group payments");
}
void BM_OpenGroupAttendance(benchmark::State& state) {
  openRoutedFromGroups(state, QStringLiteral("/groups/%1/attendance").arg(firstGroupId()), "group attendance");
}
void BM_OpenGroupExams(benchmark::State& state) {
  openRoutedFromGroups(state, QStringLiteral("/groups/%1/exams").arg(firstGroupId()), "group exams");
}

// The group's page (untimed), then its Students tab.
void BM_OpenGroupStudentsTab(benchmark::State& state) {
  for (auto _ : state) {
    if (!goFromSidebar(groupsLabel(), [] { return groupsListShown() != nullptr; }))
      return state.SkipWithError("no groups list");
    const QString id = firstGroupId();
    g_road->router()->push(QStringLiteral("/groups/") + id);
    if (!g_road->waitUntil([&] { return groupPageReady(id); }, kRoadWaitMs))
      return state.SkipWithError("the group page never showed");
    QuorviSegmentedTabBar* tabs = topPageAs<GroupDetailScreen>()->tabBar();
    const QPoint at = tabs->tabRects().value(1).center().toPoint();
    const double ms = timedOpening(tabs, at, [] { return routedPageReady(g_road->location()); }, "group students");
    if (ms < 0) return state.SkipWithError("the group's students never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// The student's page opened from the list (untimed), then one of its tabs.
void openStudentTab(benchmark::State& state, StudentDetailPrimaryTab tab, const char* what) {
  static int turn = 0;
  for (auto _ : state) {
    const QString id = openStudentFromList(turn++ % 6, nullptr);
    if (id.isEmpty()) return state.SkipWithError("the student page never showed");
    QuorviSegmentedTabBar* tabs = studentPageShown(id)->tabBar();
    const QPoint at = tabs->tabRects().value(int(tab)).center().toPoint();
    const double ms = timedOpening(tabs, at, [&] {
      StudentDetailBody* body = studentPageShown(id);
      return body && body->currentTab() == tab && routedPageReady(g_road->location());
    }, what);
    if (ms < 0) return state.SkipWithError("the student's tab never showed");
    state.SetIterationTime(ms / 1000);
  }
}
void BM_OpenStudentLessonsTab(benchmark::State& state) {
  openStudentTab(state, StudentDetailPrimaryTab::lessons, "student lessons");
}
void BM_OpenStudentGuardianTab(benchmark::State& state) {
  openStudentTab(state, StudentDetailPrimaryTab::guardian, "student guardian");
}
void BM_OpenStudentReportTab(benchmark::State& state) {
  openStudentTab(state, StudentDetailPrimaryTab::report, "student report");
}

// The guide's look at a loaded page of the grown account: the widget tree
// walked for a screen of its table and the open tabs (what each page change
// costs). These pages are found by their path, so the walk covers the whole
// tree; the group's and the student's pages show a tab.
void guideDetection(benchmark::State& state, const std::function<bool()>& open, bool withTab, const char* what) {
  for (auto _ : state) {
    if (!open()) return state.SkipWithError("the page never showed");
    QElapsedTimer t;
    t.start();
    const GuideScreenContext found = detectVisibleScreen();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (withTab && found.tabs.isEmpty()) {
      std::fprintf(stderr, "%s: the guide found no open tab\n", what);
      return state.SkipWithError("the guide found no open tab");
    }
    state.SetIterationTime(ms / 1000);
  }
}

void BM_GuideOnDashboard(benchmark::State& state) {
  guideDetection(state, [] { return topPageAs<DashboardScreen>() != nullptr || goFromSidebar(dashboardLabel(), dashboardSettled); },
                 false, "guide on the dashboard");
}

void BM_GuideOnGroupPage(benchmark::State& state) {
  guideDetection(state, [] {
    const QString id = firstGroupId();
    if (groupPageReady(id)) return true;
    if (!goFromSidebar(groupsLabel(), [] { return groupsListShown() != nullptr; })) return false;
    g_road->router()->push(QStringLiteral("/groups/") + id);
    return g_road->waitUntil([&] { return groupPageReady(id); }, kRoadWaitMs);
  }, true, "guide on a group");
}

void BM_GuideOnStudentFile(benchmark::State& state) {
  guideDetection(state, [] { return topPageAs<StudentDetailScreen>() != nullptr || !openStudentFromList(0, nullptr).isEmpty(); },
                 true, "guide on a student");
}

// From the dashboard (untimed), the router to `location`; `shown`, when
// given, is what the page must show besides.
void openRoutedFromDashboard(benchmark::State& state, const QString& location, const char* what,
                             const std::function<bool()>& shown = {}) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    const double ms = timedPush(location, [&] { return routedPageReady(location) && (!shown || shown()); }, what);
    if (ms < 0) return state.SkipWithError("the page never showed");
    state.SetIterationTime(ms / 1000);
  }
}

void BM_OpenTodaysLessons(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/sessions/today"), "today's lessons"); }
void BM_OpenWeeklySchedule(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/sessions/weekly"), "weekly schedule"); }
void BM_OpenLessonsPlanner(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/sessions"), "lessons planner"); }
void BM_OpenQuickAttendance(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/quick-attendance"), "quick attendance"); }
void BM_OpenAttendanceLog(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/attendance/log"), "attendance log"); }
PaymentsManagementScreen* paymentsWorkspaceShown();
// The finance page is the payments workspace: it is open once its first tab
// is on screen.
void BM_OpenFinancePage(benchmark::State& s) {
  openRoutedFromDashboard(s, QStringLiteral("/finance"), "finance page", [] { return paymentsWorkspaceShown() != nullptr; });
}
void BM_OpenIncomeDetails(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/reports/income-details"), "income details"); }
void BM_OpenNotificationHistory(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/notifications"), "notification history"); }
void BM_OpenBackupList(benchmark::State& s) { openRoutedFromDashboard(s, QStringLiteral("/backup-management"), "backup list"); }

// A change made in the page itself (a tab chosen through its controller, a
// sheet opened by its action): from the call until `ready`, then the frame.
double timedAction(const std::function<void()>& act, const std::function<bool()>& ready, const char* what) {
  PauseMeter pauses;
  QElapsedTimer t;
  t.start();
  act();
  return waitForPage(t, pauses, ready, what);
}

PaymentsManagementScreen* paymentsWorkspaceShown() {
  if (!routedPageReady(QStringLiteral("/finance"))) return nullptr;
  auto* page = topPageAs<FinancePage>();
  return page && page->workspace() && page->workspace()->isVisible() ? page->workspace() : nullptr;
}

// The payments workspace (untimed from the dashboard), then its tab `tab`:
// all, payment due, paid, additional dues, expenses.
void openPaymentsTab(benchmark::State& state, int tab, const char* what) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    g_road->router()->push(QStringLiteral("/finance"));
    if (!g_road->waitUntil([] { return paymentsWorkspaceShown() != nullptr; }, kRoadWaitMs))
      return state.SkipWithError("the payments workspace never showed");
    PaymentsManagementScreen* workspace = paymentsWorkspaceShown();
    QPointer<PaymentsDuesTabController> controller(workspace->tabController());
    QPointer<PaymentsDuesPageBody> body(workspace->body());
    const double ms = timedAction([&] { controller->jumpTo(tab); }, [&] {
      return controller && body && controller->index() == tab && body->pages()->currentIndex() == tab &&
             routedPageReady(QStringLiteral("/finance"));
    }, what);
    if (ms < 0) return state.SkipWithError("the tab never showed");
    state.SetIterationTime(ms / 1000);
  }
}
void BM_OpenPaymentsDueTab(benchmark::State& s) { openPaymentsTab(s, 1, "payments: payment due"); }
void BM_OpenPaymentsPaidTab(benchmark::State& s) { openPaymentsTab(s, 2, "payments: paid"); }
void BM_OpenAdditionalDuesTab(benchmark::State& s) { openPaymentsTab(s, 3, "payments: additional dues"); }
void BM_OpenPaymentsExpensesTab(benchmark::State& s) { openPaymentsTab(s, 4, "payments: expenses"); }

PaymentsHistoryBrowser* paymentsHistoryShown() {
  for (auto* browser : g_road->window()->findChildren<PaymentsHistoryBrowser*>())
    if (browser->isVisible()) return browser;
  return nullptr;
}

// Closes the payment history sheet, as its outside tap does.
void closePaymentsHistory() {
  PaymentsHistoryBrowser* browser = paymentsHistoryShown();
  if (browser == nullptr) return;
  for (QWidget* w = browser; w != nullptr; w = w->parentWidget()) {
    if (auto* sheet = qobject_cast<AppBottomSheet*>(w)) {
      sheet->dismiss();
      break;
    }
  }
  g_road->waitUntil([] { return paymentsHistoryShown() == nullptr; }, kRoadWaitMs);
}

// The payments workspace (untimed), then its payment history sheet; with
// `credit`, the sheet opened untimed and its credit balances tab timed.
void openPaymentsHistory(benchmark::State& state, bool credit, const char* what) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    g_road->router()->push(QStringLiteral("/finance"));
    if (!g_road->waitUntil([] { return paymentsWorkspaceShown() != nullptr; }, kRoadWaitMs))
      return state.SkipWithError("the payments workspace never showed");
    QPointer<PaymentsManagementScreen> workspace(paymentsWorkspaceShown());
    double ms = -1;
    if (!credit) {
      ms = timedAction([&] { (void)workspace->showHistory(); },
                       [] { return paymentsHistoryShown() != nullptr && routedPageReady(QStringLiteral("/finance")); },
                       what);
    } else {
      (void)workspace->showHistory();
      if (!g_road->waitUntil([] { return paymentsHistoryShown() != nullptr; }, kRoadWaitMs))
        return state.SkipWithError("the payment history never showed");
      QPointer<PaymentsHistoryBrowser> browser(paymentsHistoryShown());
      QuorviSegmentedTabBar* tabs = browser->tabBar();
      const QPoint at = tabs->tabRects().value(1).center().toPoint();
      ms = timedOpening(tabs, at, [&] {
        return browser && browser->creditTab() && browser->creditTab()->isVisible() &&
               browser->creditTab()->mode() != u"loading" && browser->creditTab()->mode() != u"error";
      }, what);
    }
    closePaymentsHistory();
    if (ms < 0) return state.SkipWithError("the sheet never showed");
    state.SetIterationTime(ms / 1000);
  }
}
void BM_OpenPaymentHistory(benchmark::State& s) { openPaymentsHistory(s, false, "payment history"); }
void BM_OpenCreditBalances(benchmark::State& s) { openPaymentsHistory(s, true, "credit balances"); }

// ---- The pages of the month -------------------------------------------------

QStringList g_privateStudents;  // the grown private students, by code
QString g_bigGroup;             // the group of kRoadBigGroup
qint64 g_certificates = 0;

// The private student's workspace with the lessons of its window, the
// finance of its billing card and nothing loading.
bool privateStudentPageReady(const QString& id) {
  auto* page = topPageAs<PrivateStudentDetailsScreen>();
  if (!page || page->studentId() != id || !page->loader()) return false;
  PrivateStudentWorkspace* workspace = page->loader()->workspace();
  if (page->loader()->shows() != PrivateStudentLoader::Shows::workspace || !workspace || !workspace->isVisible())
    return false;
  if (workspace->data().lessonsLoading || workspace->data().lessons.isEmpty()) return false;
  return workspace->finance() && std::holds_alternative<StudentFinanceLoaded>(workspace->finance()->state()) &&
         routedPageReady(QStringLiteral("/students/%1/private").arg(id));
}

// The students list (untimed), scrolled to one of the first private
// students as a person scrolls to it, then a click on its card.
void BM_OpenPrivateStudentFromList(benchmark::State& state) {
  static int turn = 0;
  for (auto _ : state) {
    if (g_privateStudents.isEmpty()) return state.SkipWithError("the account has no private student");
    const QString id = g_privateStudents.at(turn++ % std::min<qsizetype>(3, g_privateStudents.size()));
    if (!goFromSidebar(studentsLabel(), studentsListReady)) return state.SkipWithError("no students list");
    QPointer<StudentsListView> list(topPageAs<StudentsListScreen>()->listView());
    const std::vector<Student>& students = list->studentsModel()->students();
    const auto it = std::find_if(students.begin(), students.end(), [&](const Student& s) { return s.id == id; });
    if (it == students.end()) return state.SkipWithError("the private student is not listed");
    const int row = int(it - students.begin());
    list->scrollTo(list->studentsModel()->index(row));
    g_road->settle();
    const double ms = timedOpening(list->viewport(), list->cardRectOf(row).center(),
                                   [&] { return privateStudentPageReady(id); }, "private student page");
    // The other openings click the first cards.
    if (list) list->scrollToTop();
    if (ms < 0) return state.SkipWithError("the private student's page never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// The lessons of the last seven days, each with how far it was recorded.
bool followUpHomeShown(DailyFollowUpHomeBody* body) {
  if (body == nullptr || !body->isVisible()) return false;
  const QString part = body->shownPart();
  return part == u"list" || part == u"empty";
}

bool followUpHomeReady() {
  auto* page = topPageAs<DailyFollowUpHomePage>();
  if (!page || !page->view() || page->view()->cubit()->state().status != DailyFollowUpHomeStatus::ready) return false;
  return followUpHomeShown(page->view()->body()) &&
         routedPageReady(QStringLiteral("/reports/parent/daily-followup"));
}

void BM_OpenFollowUpHome(benchmark::State& s) {
  openRoutedFromDashboard(s, QStringLiteral("/reports/parent/daily-followup"), "follow-up home", followUpHomeReady);
}

QString reportsLabel() { return QStringLiteral(u"التقارير"); }

// The reports page on its performance tab, the dashboard of `period` shown
// and not refreshing.
bool reportsDashboardReady(const PerformanceReportPeriod& period) {
  auto* page = topPageAs<ReportsScreen>();
  if (!page || page->activeTab() != ReportsMainTab::general || !page->performanceTab()) return false;
  PerformanceReportTab* tab = page->performanceTab();
  if (tab->shownLayout() != PerformanceReportTab::Layout::dashboard || !(tab->selectedPeriod() == period)) return false;
  PerformanceDashboardView* view = tab->dashboardView();
  return view && view->isVisible() && !view->showsProgress() && routedPageReady(QStringLiteral("/reports"));
}

// The shell keeps the reports page until its branch goes elsewhere: each
// opening gets a new page (the finance page takes the branch, untimed). A
// new page shows the dashboard the account kept while nothing was written,
// so only a run's first opening computes it: that one is printed apart.
std::map<std::string, double> g_computedOpenings;
bool dashboardWithoutReportsPage() {
  if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return false;
  g_road->router()->push(QStringLiteral("/finance"));
  if (!g_road->waitUntil([] { return paymentsWorkspaceShown() != nullptr; }, kRoadWaitMs)) return false;
  return goFromSidebar(dashboardLabel(), dashboardSettled);
}

// A write of the kind recording a lesson makes: one attendance row of this
// month gets another rating, so the dashboards the account kept no longer
// hold and the next opening computes its own.
bool writeAttendanceOfThisMonth() {
  const PerformanceReportPeriod month = PerformanceReportPeriod::currentMonth();
  try {
    return sl().get<AppDatabase>().connection().execute(
               "UPDATE group_session_attendance SET performance_score = CASE WHEN performance_score = 5 THEN 4 "
               "ELSE 5 END WHERE id = (SELECT a.id FROM sessions s JOIN group_session_attendance a ON a.session_id "
               "= s.id WHERE s.scheduled_at BETWEEN ? AND ? AND s.is_deleted = 0 AND a.is_deleted = 0 LIMIT 1)",
               {month.start(), month.end()}) == 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the write failed: %s\n", e.what());
    return false;
  }
}

// From the dashboard (untimed), the sidebar's reports: the performance of
// this month; after a write, when `afterWrite`.
void openReportsMonth(benchmark::State& state, bool afterWrite) {
  for (auto _ : state) {
    if (!dashboardWithoutReportsPage()) return state.SkipWithError("no dashboard");
    if (afterWrite && !writeAttendanceOfThisMonth()) return state.SkipWithError("the write failed");
    const PerformanceReportPeriod month = PerformanceReportPeriod::currentMonth();
    const double ms =
        timedOpening(sidebarRow(reportsLabel()), {}, [&] { return reportsDashboardReady(month); }, "reports: month");
    if (ms < 0) return state.SkipWithError("the month's report never showed");
    if (!afterWrite) g_computedOpenings.try_emplace("ReportsMonth", ms);
    state.SetIterationTime(ms / 1000);
  }
}
void BM_OpenReportsMonth(benchmark::State& state) { openReportsMonth(state, false); }
void BM_OpenReportsMonthAfterWrite(benchmark::State& state) { openReportsMonth(state, true); }

// The reports page on this month (untimed), the custom period chip and the
// last 365 days picked in its range picker; timed from the confirmation
// (after a write, when `afterWrite`).
void openReportsYear(benchmark::State& state, bool afterWrite) {
  for (auto _ : state) {
    if (!dashboardWithoutReportsPage()) return state.SkipWithError("no dashboard");
    const PerformanceReportPeriod month = PerformanceReportPeriod::currentMonth();
    if (!g_road->openFromSidebar(reportsLabel()) ||
        !g_road->waitUntil([&] { return reportsDashboardReady(month); }, kRoadWaitMs))
      return state.SkipWithError("the month's report never showed");
    PerformancePeriodBar* bar = topPageAs<ReportsScreen>()->performanceTab()->dashboardView()->periodBar();
    if (!g_road->click(bar->chip(PerformancePeriodBar::Choice::custom)))
      return state.SkipWithError("no custom period chip");
    const auto picker = [] {
      for (auto* p : g_road->window()->findChildren<DateRangePicker*>())
        if (p->isVisible()) return p;
      return static_cast<DateRangePicker*>(nullptr);
    };
    if (!g_road->waitUntil([&] { return picker() != nullptr; }, kRoadWaitMs))
      return state.SkipWithError("the range picker never opened");
    const QDate today = QDate::currentDate();
    const QDate from = today.addDays(-364);
    QPointer<DateRangePicker> range(picker());
    range->chooseDay(from);
    range->chooseDay(today);
    g_road->settle();
    if (!range || range->range() != std::optional<DateRange>(DateRange{from, today}))
      return state.SkipWithError("the range picker did not take the year");
    if (afterWrite && !writeAttendanceOfThisMonth()) return state.SkipWithError("the write failed");
    const PerformanceReportPeriod year = PerformanceReportPeriod::custom(from.startOfDay(), today.startOfDay());
    const double ms =
        timedAction([&] { range->confirm(); }, [&] { return reportsDashboardReady(year); }, "reports: year");
    if (ms < 0) return state.SkipWithError("the year's report never showed");
    if (!afterWrite) g_computedOpenings.try_emplace("ReportsYear", ms);
    state.SetIterationTime(ms / 1000);
  }
}
void BM_OpenReportsYear(benchmark::State& state) { openReportsYear(state, false); }
void BM_OpenReportsYearAfterWrite(benchmark::State& state) { openReportsYear(state, true); }

// The performance dashboard of this month as the reports page computes it,
// on a worker connection of the account (from this thread, nothing else
// running): the read and the build alone.
double performanceDashboardMs(const PerformanceReportPeriod& period) {
  double ms = -1;
  {
    const std::unique_ptr<DatabaseConnection> worker = sl().get<AppDatabase>().openWorkerConnection();
    const PerformancePeriodDataSource periods(*worker, std::make_shared<FollowUpProjectionReaderImpl>());
    const PerformanceDashboardDataSource source(periods);
    QElapsedTimer t;
    t.start();
    try {
      const PerformanceDashboard dashboard = source.dashboard(period, QDateTime::currentDateTime());
      ms = dashboard.students.empty() ? -1 : double(t.nsecsElapsed()) / 1e6;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the dashboard failed: %s\n", e.what());
    }
  }
  // As the app's report runner does once a report's reads are freed.
  releaseFreedMemory();
  return ms;
}

double performanceDashboardMonthMs() { return performanceDashboardMs(PerformanceReportPeriod::currentMonth()); }

void BM_PerformanceDashboardMonth(benchmark::State& state) {
  for (auto _ : state) {
    const double ms = performanceDashboardMonthMs();
    if (ms < 0) return state.SkipWithError("the month's dashboard has no students");
    state.SetIterationTime(ms / 1000);
  }
}

// The last 365 days, as the year's opening asks for them.
void BM_PerformanceDashboardYear(benchmark::State& state) {
  for (auto _ : state) {
    const QDate today = QDate::currentDate();
    const double ms =
        performanceDashboardMs(PerformanceReportPeriod::custom(today.addDays(-364).startOfDay(), today.startOfDay()));
    if (ms < 0) return state.SkipWithError("the year's dashboard has no students");
    state.SetIterationTime(ms / 1000);
  }
}

// The month's dashboard once the stored rosters of this month's group
// lessons went missing (as after a restore of an account that kept none):
// the read writes them again. Last, as it changes the account.
double dashboardAfterRostersWentMissingMs() {
  const PerformanceReportPeriod month = PerformanceReportPeriod::currentMonth();
  try {
    (void)sl().get<AppDatabase>().connection().execute(
        "DELETE FROM group_session_roster WHERE session_id IN (SELECT id FROM sessions WHERE group_id IS NOT NULL "
        "AND scheduled_at BETWEEN ? AND ?)",
        {month.start(), month.end()});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the rosters could not be removed: %s\n", e.what());
    return -1;
  }
  return performanceDashboardMonthMs();
}

// The process's peak resident memory, in MB.
double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

QString parentReportsLabel() { return QStringLiteral(u"تقارير أولياء الأمور"); }

// The centre with its settings and, for the period it keeps (the day's by
// default), the follow-up home or the period's roster shown.
bool parentReportsCentreReady() {
  auto* page = topPageAs<ParentReportsCenterPage>();
  if (!page || page->shownBody() != u"ready" || !routedPageReady(QStringLiteral("/reports/parent"))) return false;
  if (page->dailyBody() && page->dailyBody()->isVisible())
    return followUpHomeShown(page->dailyBody()->findChild<DailyFollowUpHomeBody*>());
  ParentReportPeriodStudentsView* roster = page->roster();
  if (!roster || !roster->isVisible()) return false;
  const QString body = roster->shownBody();
  return body == u"roster" || body == u"empty" || body == u"noMatch" || body == u"noGroups";
}

// From the dashboard, the sidebar's row with `label`, timed until `ready`.
void openFromDashboardSidebar(benchmark::State& state, const QString& label, bool (*ready)(), const char* what,
                              const char* never) {
  for (auto _ : state) {
    if (!goFromSidebar(dashboardLabel(), dashboardSettled)) return state.SkipWithError("no dashboard");
    const double ms = timedOpening(sidebarRow(label), {}, ready, what);
    if (ms < 0) return state.SkipWithError(never);
    state.SetIterationTime(ms / 1000);
  }
}

void BM_OpenParentReportsCentre(benchmark::State& state) {
  openFromDashboardSidebar(state, parentReportsLabel(), parentReportsCentreReady, "parent reports centre",
                           "the parent reports centre never showed");
}

QString certificatesLabel() { return QStringLiteral(u"الشهادات والتكريم"); }

// The history page declares no meta-object: found by its C++ type.
CertificatesHomePage* certificateHistoryShown() {
  QWidget* top = g_road->topPage();
  if (top == nullptr) return nullptr;
  auto* page = dynamic_cast<CertificatesHomePage*>(top);
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (page != nullptr) break;
    page = dynamic_cast<CertificatesHomePage*>(w);
  }
  return page && page->isVisible() ? page : nullptr;
}

// Every issued certificate of the account in the history's grid.
bool certificateHistoryReady() {
  CertificatesHomePage* page = certificateHistoryShown();
  return page && page->shownBody() == u"grid" && page->grid()->model() &&
         page->grid()->model()->rowCount() == g_certificates && routedPageReady(QStringLiteral("/certificates"));
}

void BM_OpenCertificateHistory(benchmark::State& state) {
  openFromDashboardSidebar(state, certificatesLabel(), certificateHistoryReady, "certificate history",
                           "the certificate history never showed");
}

StudentCardPreviewScreen* cardsPreviewShown() {
  for (auto* preview : g_road->window()->findChildren<StudentCardPreviewScreen*>(QStringLiteral("group-cards-preview")))
    if (preview->isVisible()) return preview;
  return nullptr;
}

// The group's cards in the preview's grid, with the design's context loaded.
bool cardsPreviewReady() {
  StudentCardPreviewScreen* preview = cardsPreviewShown();
  return preview && preview->isLoaded() && preview->grid() && preview->grid()->isVisible() &&
         preview->grid()->model() && preview->grid()->model()->rowCount() == kRoadBigGroup &&
         preview->grid()->tileWidth() > 0;
}

// The page of the group of 30 (untimed), then its ID-card export button.
void BM_OpenGroupCardsPreview(benchmark::State& state) {
  for (auto _ : state) {
    if (g_bigGroup.isEmpty()) return state.SkipWithError("the account has no group of 30");
    if (!goFromSidebar(groupsLabel(), [] { return groupsListShown() != nullptr; }))
      return state.SkipWithError("no groups list");
    g_road->router()->push(QStringLiteral("/groups/") + g_bigGroup);
    // The export takes the members from the loaded students.
    const bool shown = g_road->waitUntil([] {
      return groupPageReady(g_bigGroup) &&
             GroupDetailAppBar::groupStudents(sl().get<StudentsCubit>().state(), g_bigGroup).size() ==
                 std::size_t(kRoadBigGroup);
    }, kRoadWaitMs);
    if (!shown) return state.SkipWithError("the group page never showed");
    auto* button =
        topPageAs<GroupDetailScreen>()->findChild<QAbstractButton*>(QStringLiteral("group-detail-export-cards"));
    const double ms = timedOpening(button, {}, cardsPreviewReady, "ID card preview");
    // Closed by its back button, which the window's other pages lie under.
    if (StudentCardPreviewScreen* preview = cardsPreviewShown()) {
      if (preview->bar() && preview->bar()->backButton()) (void)g_road->click(preview->bar()->backButton());
      g_road->waitUntil([] { return cardsPreviewShown() == nullptr; }, kRoadWaitMs);
    }
    if (ms < 0) return state.SkipWithError("the card preview never showed");
    state.SetIterationTime(ms / 1000);
  }
}

// The start-up's own work (the lessons of the coming weeks, reminders) is
// over once the account stops changing.
void waitForQuietAccount() {
  qint64 last = -1;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 120'000) {
    const qint64 n = g_road->count(QStringLiteral("SELECT (SELECT COUNT(*) FROM sessions) + (SELECT COUNT(*) FROM "
                                                  "billing_obligations) + (SELECT COUNT(*) FROM notification_queue)"));
    if (n == last) return;
    last = n;
    g_road->pause(1500);
  }
}

// Where an opening's time goes: the first loads the pages start, each once
// on its own (QUORVI_BENCH_BREAKDOWN=1).
void printRoadBreakdown() {
  auto timed = [](const char* what, const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    std::printf("  %-44s %9.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
  };
  std::printf("Loads of the pages, one at a time:\n");
  ServiceLocator& l = sl();
  timed("students roster, as the read worker reads it (StudentsCubit::loadStudents)", [&] {
    auto read = l.get<StudentsRepository>().allStudentsReadElsewhere();
    if (read) (void)read(l.get<AppDatabase>().connection());
  });
  timed("month's finance (FinanceCubit::loadCurrentMonth)", [&] { l.get<FinanceCubit>().loadCurrentMonth(); });
  timed("attendance log, on the read worker (AttendanceLogCubit::loadLogs)", [&] {
    auto log = l.create<AttendanceLogCubit>();
    log->loadLogs();
    g_road->waitUntil([&] { return !std::holds_alternative<AttendanceLogLoading>(log->state()); }, kRoadWaitMs);
    log->close();
  });
  timed("attendance log, full, on the read worker", [&] {
    auto log = l.create<AttendanceLogCubit>();
    log->loadLogs();
    g_road->waitUntil(
        [&] {
          const auto* loaded = std::get_if<AttendanceLogLoaded>(&log->state());
          return std::holds_alternative<AttendanceLogError>(log->state()) || (loaded && loaded->complete);
        },
        kRoadWaitMs);
    log->close();
  });
}

double roadMax(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double roadMin(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void quietMainRoadBench(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

int measureOpenings(int argc, char** argv) {
  quorvi::bench::RoadMemoryLog memory;
  Road road(RoadSettings::fromEnvironment());
  g_road = &road;
  if (!road.start()) {
    std::fprintf(stderr, "the app did not start: %s\n", qPrintable(road.error()));
    return 1;
  }
  if (!road.waitForLocation(QStringLiteral("/dashboard"), 60'000)) {
    std::fprintf(stderr, "no dashboard after the start; %s\n", e2e::describe(road).c_str());
    return 1;
  }
  waitForQuietAccount();
  memory.keptBytes = [] { return sl().get<PerformanceDashboardSliceCache>().bytes(); };
  memory.phase("start");
  g_students = road.count(QStringLiteral("SELECT COUNT(*) FROM students WHERE is_deleted = 0"));
  g_groups = road.count(QStringLiteral("SELECT COUNT(*) FROM student_groups WHERE is_deleted = 0"));
  const qint64 lessons = road.count(QStringLiteral("SELECT COUNT(*) FROM sessions WHERE is_deleted = 0"));
  const qint64 payments = road.count(QStringLiteral("SELECT COUNT(*) FROM payments WHERE is_deleted = 0"));
  for (const QVariantList& row : road.rows(QStringLiteral(
           "SELECT id FROM students WHERE code GLOB 'HP[0-9][0-9][0-9][0-9]' AND enrollment_type = 'individual'"
           " AND is_deleted = 0 ORDER BY code")))
    g_privateStudents << row.value(0).toString();
  if (const auto big = road.scalar(QStringLiteral(
          "SELECT group_id FROM group_members WHERE left_at IS NULL GROUP BY group_id HAVING COUNT(*) = ? LIMIT 1"),
          {kRoadBigGroup}))
    g_bigGroup = big->toString();
  g_certificates = road.count(QStringLiteral("SELECT COUNT(*) FROM certificates WHERE is_deleted = 0"));
  // What the dashboard shows when its loads have landed.
  road.waitUntil([] { return dashboardShown().has_value(); }, kRoadWaitMs);
  road.settle();
  if (const auto f = dashboardShown()) g_dashboard = *f;
  if (g_dashboard.today < 0) {
    std::fprintf(stderr, "the dashboard never showed its sections; %s\n", e2e::describe(road).c_str());
    return 1;
  }
  std::printf("Account: %lld groups, %lld students, %lld lessons, %lld payments; the dashboard shows %lld lessons "
              "today, %lld overdue balances, %d unrecorded lessons\n",
              static_cast<long long>(g_groups), static_cast<long long>(g_students), static_cast<long long>(lessons),
              static_cast<long long>(payments), static_cast<long long>(g_dashboard.today),
              static_cast<long long>(g_dashboard.overdue), g_dashboard.missed);
  // A grown account has long passed the rating prompt's thresholds, so the
  // dashboard asks at the start. A person answers it before going on; left
  // open, its overlay would be painted into every frame measured below.
  for (auto* prompt : road.window()->findChildren<AppRatingDialog*>()) {
    if (!prompt->isVisible()) continue;
    QPointer<AppRatingDialog> open(prompt);
    if (!road.click(prompt->laterButton()) || !road.waitUntil([&] { return !open || !open->isVisible(); }, kRoadWaitMs)) {
      std::fprintf(stderr, "the rating prompt did not close; %s\n", e2e::describe(road).c_str());
      return 1;
    }
    road.settle();
    std::printf("The rating prompt was answered \"later\".\n");
  }
  if (qEnvironmentVariableIsSet("QUORVI_BENCH_BREAKDOWN")) printRoadBreakdown();
  // The first opening of each page in this process, once, for the record.
  std::printf("First openings after the start:\n");
  g_trace = true;
  (void)timedOpening(sidebarRow(studentsLabel()), {}, studentsListReady, "students list");
  (void)timedOpening(sidebarRow(groupsLabel()), {}, [] { return groupsListShown() != nullptr; }, "groups list");
  g_trace = qEnvironmentVariableIsSet("QUORVI_BENCH_TRACE");
  memory.phase("first openings");

  const std::vector<quorvi::bench::TargetedBenchmark> runs = {
      {"BM_OpenDashboardFromSidebar", BM_OpenDashboardFromSidebar},
      {"BM_OpenStudentsListFromSidebar", BM_OpenStudentsListFromSidebar},
      {"BM_OpenGroupsListFromSidebar", BM_OpenGroupsListFromSidebar},
      {"BM_OpenGroupFromList", BM_OpenGroupFromList},
      {"BM_OpenGroupStudentsTab", BM_OpenGroupStudentsTab},
      {"BM_OpenGroupLessons", BM_OpenGroupLessons},
      {"BM_OpenGroupPayments", BM_OpenGroupPayments},
      {"BM_OpenGroupAttendance", BM_OpenGroupAttendance},
      {"BM_OpenGroupExams", BM_OpenGroupExams},
      {"BM_OpenStudentFromList", BM_OpenStudentFromList},
      {"BM_OpenStudentLessonsTab", BM_OpenStudentLessonsTab},
      {"BM_OpenStudentGuardianTab", BM_OpenStudentGuardianTab},
      {"BM_OpenStudentFinanceTab", BM_OpenStudentFinanceTab},
      {"BM_OpenStudentReportTab", BM_OpenStudentReportTab},
      {"BM_OpenTodaysLessons", BM_OpenTodaysLessons},
      {"BM_OpenWeeklySchedule", BM_OpenWeeklySchedule},
      {"BM_OpenLessonsPlanner", BM_OpenLessonsPlanner},
      {"BM_OpenQuickAttendance", BM_OpenQuickAttendance},
      {"BM_OpenAttendanceLog", BM_OpenAttendanceLog},
      {"BM_OpenFinancePage", BM_OpenFinancePage},
      {"BM_OpenPaymentsDueTab", BM_OpenPaymentsDueTab},
      {"BM_OpenPaymentsPaidTab", BM_OpenPaymentsPaidTab},
      {"BM_OpenAdditionalDuesTab", BM_OpenAdditionalDuesTab},
      {"BM_OpenPaymentsExpensesTab", BM_OpenPaymentsExpensesTab},
      {"BM_OpenPaymentHistory", BM_OpenPaymentHistory},
      {"BM_OpenCreditBalances", BM_OpenCreditBalances},
      {"BM_OpenIncomeDetails", BM_OpenIncomeDetails},
      {"BM_OpenNotificationHistory", BM_OpenNotificationHistory},
      {"BM_OpenBackupList", BM_OpenBackupList},
      {"BM_OpenPrivateStudentFromList", BM_OpenPrivateStudentFromList},
      {"BM_OpenFollowUpHome", BM_OpenFollowUpHome},
      {"BM_OpenReportsMonth", BM_OpenReportsMonth},
      {"BM_OpenReportsYear", BM_OpenReportsYear},
      {"BM_OpenReportsMonthAfterWrite", BM_OpenReportsMonthAfterWrite},
      {"BM_OpenReportsYearAfterWrite", BM_OpenReportsYearAfterWrite},
      {"BM_OpenParentReportsCentre", BM_OpenParentReportsCentre},
      {"BM_OpenCertificateHistory", BM_OpenCertificateHistory},
      {"BM_OpenGroupCardsPreview", BM_OpenGroupCardsPreview},
  };
  // The guide's screen detection on three of those pages: a figure per call,
  // against its own 2 ms target.
  const std::vector<quorvi::bench::TargetedBenchmark> guideRuns = {
      {"BM_GuideOnDashboard", BM_GuideOnDashboard},
      {"BM_GuideOnGroupPage", BM_GuideOnGroupPage},
      {"BM_GuideOnStudentFile", BM_GuideOnStudentFile},
  };
  // The reports' own computation, apart from any page: a figure per run.
  const std::vector<quorvi::bench::TargetedBenchmark> computeRuns = {
      {"BM_PerformanceDashboardMonth", BM_PerformanceDashboardMonth},
      {"BM_PerformanceDashboardYear", BM_PerformanceDashboardYear},
  };
  const int openings = roadOpenings();
  for (const auto& b : computeRuns) {
    benchmark::RegisterBenchmark(b.name,
                                 [b, &memory](benchmark::State& state) {
                                   b.run(state);
                                   memory.phase(b.name);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(quorvi::bench::repetitions(std::min(openings, 3)))
        ->ReportAggregatesOnly(true);
  }
  for (const auto& b : guideRuns) {
    benchmark::RegisterBenchmark(b.name,
                                 [b, &memory](benchmark::State& state) {
                                   b.run(state);
                                   memory.phase(b.name);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(quorvi::bench::repetitions(std::max(openings, 15)))
        ->ReportAggregatesOnly(true);
  }
  for (const auto& b : runs) {
    benchmark::RegisterBenchmark(b.name,
                                 [b, &memory](benchmark::State& state) {
                                   g_currentBench = b.name;
                                   b.run(state);
                                   g_currentBench.clear();
                                   memory.phase(b.name);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(quorvi::bench::repetitions(openings))
        ->ComputeStatistics("min", roadMin)
        ->ComputeStatistics("max", roadMax)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nMain road on a grown account (%lld groups, %lld students, %lld lessons, %lld payments), "
              "median of %d openings, on %d cores:\n",
              static_cast<long long>(g_groups), static_cast<long long>(g_students), static_cast<long long>(lessons),
              static_cast<long long>(payments), openings, QThread::idealThreadCount());
  std::printf("  %-32s %10s %15s %16s  %s\n", "page", "median", "longest pause", "target", "");
  const bool tenTimes = roadScale() >= 10;
  const double monthAfterWrite = tenTimes ? 1000 : 300;
  const double yearAfterWrite = tenTimes ? 3000 : 1000;
  // The openings after a write recompute the dashboard: their median has the reports' own target.
  const auto medianTarget = [&](std::string_view name) {
    if (name == "BM_OpenReportsMonthAfterWrite") return monthAfterWrite;
    if (name == "BM_OpenReportsYearAfterWrite") return yearAfterWrite;
    return 100.0;
  };
  int notRun = 0;
  for (const auto& b : runs) {
    const double target = medianTarget(b.name);
    const QByteArray targetText = QByteArray::number(target, 'f', 0) + " ms / 50 ms";
    const auto it = reporter.medians.find(b.name);
    const auto pauses = g_pauses.find(b.name);
    if (it == reporter.medians.end() || pauses == g_pauses.end() || pauses->second.empty()) {
      std::printf("  %-32s %10s %15s %16s  %s\n", b.name + 7, "-", "-", targetText.constData(), "NOT RUN");
      ++notRun;
      continue;
    }
    std::vector<double> p = pauses->second;
    std::sort(p.begin(), p.end());
    const double pause = p[p.size() / 2];
    const bool met = it->second < target && pause < 50.0;
    std::printf("  %-32s %7.1f ms %12.1f ms %16s  %s\n", b.name + 7, it->second, pause, targetText.constData(),
                met ? "met" : "MISSED");
  }
  std::printf("  (longest pause: the median over the openings of each one's longest gap of a 5 ms timer)\n");
  for (const auto& [name, ms] : g_computedOpenings)
    std::printf("  %-32s %7.1f ms  (the run's first opening, which computes the dashboard)\n", name.c_str(), ms);
  std::printf("\nThe reports, computed:\n");
  const auto reportLine = [&](const char* name, const char* what, double target) {
    const auto it = reporter.medians.find(name);
    if (it == reporter.medians.end()) {
      std::printf("  %-44s %10s %10.0f ms  %s\n", what, "-", target, "NOT RUN");
      ++notRun;
      return;
    }
    std::printf("  %-44s %7.1f ms %10.0f ms  %s\n", what, it->second, target, it->second < target ? "met" : "MISSED");
  };
  reportLine("BM_OpenReportsMonthAfterWrite", "reports, a month: first opening after a write", monthAfterWrite);
  reportLine("BM_OpenReportsYearAfterWrite", "reports, a year: first opening after a write", yearAfterWrite);
  reportLine("BM_PerformanceDashboardMonth", "performance dashboard, a month (worker)", 100);
  reportLine("BM_PerformanceDashboardYear", "performance dashboard, a year (worker)", yearAfterWrite);
  const double missing = dashboardAfterRostersWentMissingMs();
  memory.phase("rosters went missing");
  if (missing < 0) {
    std::printf("  %-44s %10s %10s  %s\n", "first dashboard after rosters went missing", "-", "1000 ms", "NOT RUN");
    ++notRun;
  } else {
    std::printf("  %-44s %7.1f ms %10s  %s\n", "first dashboard after rosters went missing", missing,
                tenTimes ? "-" : "1000 ms", tenTimes ? "" : (missing < 1000 ? "met" : "MISSED"));
  }
  const double peak = peakMemoryMb();
  const double peakTarget = tenTimes ? 1536 : 500;
  std::printf("  %-44s %7.0f MB %10.0f MB  %s\n", "peak memory of this process", peak, peakTarget,
              peak < peakTarget ? "met" : "MISSED");
  std::printf("  on %d cores\n", QThread::idealThreadCount());
  std::fflush(stdout);
  benchmark::Shutdown();
  road.saveClock();
  road.closeWindow();
  g_road = nullptr;
  // A page that no longer opens is a fault; a missed target is a figure.
  return notRun == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", quorvi::e2e::sourceDirDefault());
  const bool growing = qEnvironmentVariable("QUORVI_ROAD_PHASE") == u"grow";
  std::optional<QTemporaryDir> temp;
  QString dir = qEnvironmentVariable("QUORVI_ROAD_DIR");
  if (!growing) {
    const QString keep = qEnvironmentVariable("QUORVI_ROAD_KEEP");
    if (keep.isEmpty()) temp.emplace();
    dir = keep.isEmpty() ? temp->path() : QDir(keep).filePath(QStringLiteral("bench"));
    QDir().mkpath(dir);
    useRoadMachine(dir);
  }
  QApplication app(argc, argv);
  // As the runner names the application: the settings file and folders
  // follow these names.
  QApplication::setApplicationName(QStringLiteral("Quorvi"));
  QApplication::setOrganizationName(QStringLiteral("Quorvi"));
  qInstallMessageHandler(quietMainRoadBench);
  // The hosted side the road's steps talk to, as the end-to-end test runs it;
  // the growing process is given its address, this one uses it as well.
  std::optional<e2e::RoadBackend> backend;
  if (!growing) {
    backend.emplace(dir);
    qputenv("QUORVI_ROAD_BACKEND_URL", backend->peer.url().toString().toUtf8());
    qputenv("QUORVI_ROAD_BACKEND_KEY", backend->peer.anonKey().toUtf8());
  }
  if (growing) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  if (!QFile::exists(QDir(dir).filePath(QString::fromLatin1(kRoadGrownMarker))) && !growInChildProcess(dir)) {
    std::fprintf(stderr, "the road or the grown account failed\n");
    return 1;
  }
  return measureOpenings(argc, argv);
}
