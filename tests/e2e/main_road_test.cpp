// The main road: a teacher's first weeks on a fresh machine, in Arabic and
// in English, each in processes of the application on one folder, one after
// another, against a stand-in of the hosted backend that the driver runs.
#include "road.h"
#include "month_steps.h"
#include "road_backend.h"
#include "road_dialogs.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_steps.h"

#include "backend_peer.h"
#include "guardian_portal_backend.h"
#include "parent_portal_backend_tables.h"
#include "test_support.h"
#include "workspace_backend_peer.h"

#include "app/tavrin_app.h"
#include "core/di/service_locator.h"
#include "core/services/app_rating_dialog.h"
#include "core/services/app_rating_service.h"
#include "core/services/backup_restore_service.h"
#include "features/ai_assistant/presentation/pages/chat_page.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/login_actions_section.h"
#include "features/auth/presentation/login_screen.h"
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"
#include "features/parent_portal/presentation/widgets/portal_content_view.h"
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"
#include "features/schedule/presentation/views/weekly_schedule_view.h"
#include "features/schedule/presentation/views/weekly_slot_rows.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "features/schedule/presentation/widgets/weekly_schedule_print_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/settings/presentation/logout_button.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_card.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "core/widgets/buttons/app_button.h"

#include <QDir>
#include <QLineEdit>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

namespace quorvi::e2e {
namespace {

// ---- The driver (this process) --------------------------------------------

struct RoadFolder {
  QString dir;
  QString output;
  bool arabic = true;
  /// Threads of each worker pool in the app's processes; 0: as the machine has.
  int poolThreads = 0;
};

// One road: its language, and how small a computer it runs on.
struct RoadRun {
  bool arabic = true;
  int poolThreads = 0;
  /// Only the first process (the first weeks up to the restore).
  bool firstWeeksOnly = false;

  [[nodiscard]] QString name() const {
    const QString language = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    return poolThreads > 0 ? language + QStringLiteral("_pool") + QString::number(poolThreads) : language;
  }
};

QString lang(bool arabic) { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); }

QProcessEnvironment phaseEnvironment(const RoadFolder& f, const QString& phase, const RoadBackend& backend,
                                     const QStringList& arguments) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString home = QDir(f.dir).filePath(QStringLiteral("home"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
  env.insert(QStringLiteral("TZ"), QString::fromLatin1(plan::kTimeZone));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The driver's runtime folder and its session bus of none (test_home.h)
  // stay: without an address the bus libraries would find the desktop's.
  env.insert(QStringLiteral("QUORVI_ROAD_PHASE"), phase);
  env.insert(QStringLiteral("QUORVI_ROAD_DIR"), f.dir);
  env.insert(QStringLiteral("QUORVI_ROAD_LANG"), lang(f.arabic));
  env.insert(QStringLiteral("QUORVI_ROAD_OUTPUT"), f.output);
  env.insert(QStringLiteral("QUORVI_ROAD_BACKEND_URL"), backend.peer.url().toString());
  env.insert(QStringLiteral("QUORVI_ROAD_BACKEND_KEY"), backend.peer.anonKey());
  // A stuck process ends with a report of its screen and its threads long
  // before the phase's own limit.
  if (!env.contains(QStringLiteral("QUORVI_ROAD_STALL_SECS"))) env.insert(QStringLiteral("QUORVI_ROAD_STALL_SECS"), QStringLiteral("90"));
  env.remove(QStringLiteral("QUORVI_ROAD_POOL_THREADS"));
  if (f.poolThreads > 0) {
    env.insert(QStringLiteral("QUORVI_ROAD_POOL_THREADS"), QString::number(f.poolThreads));
    // The pool roads check what the Arabic road checks; their pictures would
    // be the same, so they take none.
    if (!env.contains(QStringLiteral("QUORVI_ROAD_SHOTS"))) env.insert(QStringLiteral("QUORVI_ROAD_SHOTS"), QStringLiteral("0"));
  }
  env.remove(QStringLiteral("QUORVI_ROAD_ARGS"));
  if (!arguments.isEmpty()) env.insert(QStringLiteral("QUORVI_ROAD_ARGS"), arguments.join(u'\n'));
  return env;
}

// A phase's log for a failure's message: a line said again and again in a
// row (the sync's auth notes) is shown once with its count, so the tail
// printed holds the failures and what came before them.
QString foldRepeats(const QString& text) {
  QStringList out;
  int repeats = 0;
  const auto fold = [&] {
    if (repeats > 0) out.last() += QStringLiteral(" (x%1)").arg(repeats + 1);
    repeats = 0;
  };
  for (const QString& line : text.split(u'\n')) {
    if (!out.isEmpty() && line == out.last()) {
      ++repeats;
      continue;
    }
    fold();
    out << line;
  }
  fold();
  return out.join(u'\n');
}

// Runs one phase to its end; the phase's own output goes to a log file
// beside the screenshots and is printed when it fails.
void runPhase(const RoadFolder& f, const QString& phase, const RoadBackend& backend,
              const QStringList& arguments = {}) {
  QProcess p;
  p.setProcessEnvironment(phaseEnvironment(f, phase, backend, arguments));
  p.setProcessChannelMode(QProcess::MergedChannels);
  const QString log = QDir(f.output).filePath(lang(f.arabic) + QStringLiteral("_") + phase + QStringLiteral(".log"));
  p.setStandardOutputFile(log);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RoadPhase.") + phase});
  ASSERT_TRUE(p.waitForStarted(10000));
  const bool finished = p.waitForFinished(12 * 60 * 1000);
  if (!finished) p.kill();
  QFile out(log);
  QString text;
  if (out.open(QIODevice::ReadOnly)) text = foldRepeats(QString::fromUtf8(out.readAll()));
  ASSERT_TRUE(finished) << phase.toStdString() << " did not finish:\n" << text.right(20000).toStdString();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << text.right(20000).toStdString();
  EXPECT_EQ(p.exitCode(), 0) << phase.toStdString() << ":\n" << text.right(20000).toStdString();
}

QString markerText(const RoadFolder& f, const QString& name) {
  QFile file(QDir(f.dir).filePath(name + QStringLiteral(".marker")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
}

RoadFolder prepareFolder(const QString& dir, const RoadRun& run) {
  const bool arabic = run.arabic;
  RoadFolder f;
  f.dir = dir;
  f.arabic = arabic;
  f.poolThreads = run.poolThreads;
  f.output = testing::screenshotPath(QStringLiteral("main_road_") + run.name());
  QDir(f.output).removeRecursively();
  QDir().mkpath(f.output);
  const QString home = QDir(dir).filePath(QStringLiteral("home"));
  QDir().mkpath(QDir(home).filePath(QStringLiteral("Documents")));
  QDir().mkpath(QDir(home).filePath(QStringLiteral(".config/Quorvi")));
  QSettings settings(QDir(home).filePath(QStringLiteral(".config/Quorvi/Quorvi.ini")), QSettings::IniFormat);
  // This machine speaks English: the language preference is set before the
  // first start.
  if (!arabic) settings.setValue(QStringLiteral("appLocale"), QStringLiteral("en"));
  // QUORVI_ROAD_THEME=dark walks the road in the dark theme, to look at it.
  if (qEnvironmentVariable("QUORVI_ROAD_THEME") == u"dark")
    settings.setValue(QStringLiteral("themeMode"), QStringLiteral("dark"));
  settings.sync();
  QFile clock(QDir(dir).filePath(QStringLiteral("road-clock.txt")));
  if (clock.open(QIODevice::WriteOnly | QIODevice::Truncate))
    clock.write(plan::roadStart().toString(Qt::ISODateWithMs).toUtf8());
  return f;
}

void driveTheRoad(const RoadRun& run) {
  const bool arabic = run.arabic;
  // QUORVI_ROAD_KEEP=<folder> keeps the road's folder there (to look at it,
  // or to go on from a step with QUORVI_ROAD_FROM); otherwise a fresh one.
  const QString keep = qEnvironmentVariable("QUORVI_ROAD_KEEP");
  QTemporaryDir temp;
  QString dir = temp.path();
  if (!keep.isEmpty()) {
    dir = QDir(keep).filePath(run.name());
    QDir().mkpath(dir);
  }
  // QUORVI_ROAD_MONTH_ONLY=1 (with QUORVI_ROAD_KEEP holding a whole road's
  // folder, copied aside first: the month writes to it) runs only the
  // month's processes; QUORVI_ROAD_MONTH_STEP=N only its step N.
  const bool monthOnly = qEnvironmentVariableIntValue("QUORVI_ROAD_MONTH_ONLY") == 1 && !keep.isEmpty();
  const bool resuming = qEnvironmentVariableIntValue("QUORVI_ROAD_FROM") > 1 || monthOnly;
  RoadFolder f = resuming ? RoadFolder{dir, testing::screenshotPath(QStringLiteral("main_road_") + run.name()), arabic,
                                       run.poolThreads}
                          : prepareFolder(dir, run);
  QDir().mkpath(f.output);
  // Markers of an earlier road in a kept folder tell nothing of this one.
  QList<const char*> stale = {"month", "month-started-again", "month-portal-report", "month-guardian-portal"};
  if (!monthOnly)
    stale << "restore-restart" << "after-restore" << "guardian-portal" << "sign-in-again" << "started-again" << "portal-link"
          << "weekly-schedule";
  for (const char* name : stale) QFile::remove(QDir(dir).filePath(QLatin1String(name) + QStringLiteral(".marker")));
  RoadBackend backend(dir);
  const auto saveRequestLog = qScopeGuard([&] {
    QFile log(QDir(f.output).filePath(lang(arabic) + QStringLiteral("_backend_requests.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(backend.requestLog().toUtf8());
  });
  const auto runMonth = [&] {
    runPhase(f, QStringLiteral("Month"), backend);
    ASSERT_EQ(markerText(f, QStringLiteral("month")), QStringLiteral("done"));
    expectMonthOnBackend(backend, qEnvironmentVariableIntValue("QUORVI_ROAD_MONTH_STEP"));
    runPhase(f, QStringLiteral("MonthStartedAgain"), backend);
    ASSERT_EQ(markerText(f, QStringLiteral("month-started-again")), QStringLiteral("all there"));
    // A report the month published to the parent portal: its document sits
    // beside the live portal data, and the guardian's link still opens.
    const QStringList published = markerText(f, QStringLiteral("month-portal-report")).split(u'\n');
    if (published.size() != 2) return;
    const QString portalLink = published[0];
    bool linkUploaded = false;
    for (const testing::PeerJson& row : backend.peer.rows(QString::fromLatin1(testing::kPortalLinksTable)))
      linkUploaded |= QStringLiteral("/p/") + QString::fromStdString(row.value("token", std::string())) == portalLink;
    // A month run on a kept folder has a fresh hosted side that never got the link.
    if (monthOnly && !linkUploaded) {
      std::printf("[ROAD] this month run's hosted side never got the portal link: its page is not opened\n");
      return;
    }
    ASSERT_TRUE(linkUploaded) << portalLink.toStdString();
    int documents = 0;
    for (const testing::PeerJson& row : backend.peer.rows(QString::fromLatin1(testing::kPortalDataTable))) {
      const testing::PeerJson report = row.value("published_report", testing::PeerJson());
      if (!report.is_object() || report.value("reportId", std::string()) != published[1].toStdString()) continue;
      ++documents;
      EXPECT_EQ(report.value("reportLifecycle", std::string()), "published");
      EXPECT_EQ(QString::fromStdString(report.value("studentName", std::string())), plan::studentName(0, f.arabic));
      EXPECT_TRUE(row.value("data", testing::PeerJson()).is_object()) << row.dump();
    }
    EXPECT_EQ(documents, 1);
    runPhase(f, QStringLiteral("MonthGuardianPortal"), backend, {portalLink});
    ASSERT_EQ(markerText(f, QStringLiteral("month-guardian-portal")), QStringLiteral("seen"));
  };
  if (monthOnly) {
    runMonth();
    return;
  }
  runPhase(f, QStringLiteral("FirstWeeks"), backend);
  if (::testing::Test::HasFailure()) return;
  const int until = qEnvironmentVariableIsSet("QUORVI_ROAD_UNTIL") ? qEnvironmentVariableIntValue("QUORVI_ROAD_UNTIL") : 99;
  if (until < 8) return;

  // Step 8 ended in the restore's dialog, whose button closed the app.
  ASSERT_EQ(markerText(f, QStringLiteral("restore-restart")), QString()) << "the first weeks did not reach the restore";
  if (run.firstWeeksOnly) return;
  const QString link = markerText(f, QStringLiteral("portal-link"));
  ASSERT_TRUE(link.startsWith(u"/p/")) << link.toStdString();
  // The link reached the hosted side with the chosen sections.
  bool uploaded = false;
  for (const testing::PeerJson& row : backend.peer.rows(QString::fromLatin1(testing::kPortalLinksTable)))
    if (QStringLiteral("/p/") + QString::fromStdString(row.value("token", std::string())) == link) {
      uploaded = true;
      EXPECT_EQ(row.value("permissions", testing::PeerJson()), testing::PeerJson::parse(R"(["attendance","schedule","payments"])"));
      EXPECT_EQ(row.value("is_active", false), true);
    }
  EXPECT_TRUE(uploaded) << "no uploaded link " << link.toStdString();
  EXPECT_EQ(backend.peer.rows(QString::fromLatin1(testing::kPortalDataTable)).size(), 1u);

  // Started again after the restore; then signed out.
  runPhase(f, QStringLiteral("AfterRestore"), backend);
  ASSERT_EQ(markerText(f, QStringLiteral("after-restore")), QStringLiteral("signed out"));
  // A guardian opens the link on this machine, nobody signed in.
  runPhase(f, QStringLiteral("GuardianPortal"), backend, {link});
  ASSERT_EQ(markerText(f, QStringLiteral("guardian-portal")), QStringLiteral("seen"));
  // The teacher signs in again; then the app is started once more.
  runPhase(f, QStringLiteral("SignInAgain"), backend);
  ASSERT_EQ(markerText(f, QStringLiteral("sign-in-again")), QStringLiteral("signed in"));
  runPhase(f, QStringLiteral("StartedAgain"), backend);
  ASSERT_EQ(markerText(f, QStringLiteral("started-again")), QStringLiteral("all there"));
  // The weekly schedule, opened by its link, printed to a PDF.
  runPhase(f, QStringLiteral("WeeklySchedule"), backend, {QStringLiteral("/sessions/weekly")});
  ASSERT_EQ(markerText(f, QStringLiteral("weekly-schedule")), QStringLiteral("printed"));
  // The month after the first weeks, then the app started once more.
  runMonth();
}

TEST(MainRoadTest, ArabicFirstWeeks) { driveTheRoad({.arabic = true}); }
TEST(MainRoadTest, EnglishFirstWeeks) { driveTheRoad({.arabic = false}); }

// The first weeks as on small computers: each worker pool of the app with
// one thread, then with two. Work that waits for the UI thread, or for
// another task of its pool, would stop the app for good; here it ends the
// process with a report instead.
TEST(MainRoadTest, FirstWeeksWithOneThreadPerPool) {
  driveTheRoad({.arabic = true, .poolThreads = 1, .firstWeeksOnly = true});
}
TEST(MainRoadTest, FirstWeeksWithTwoThreadsPerPool) {
  driveTheRoad({.arabic = true, .poolThreads = 2, .firstWeeksOnly = true});
}

// ---- The phases (each a process of the app) -------------------------------

TEST(RoadPhase, FirstWeeks) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  const int from = std::max(1, qEnvironmentVariableIntValue("QUORVI_ROAD_FROM"));
  const int until = qEnvironmentVariableIsSet("QUORVI_ROAD_UNTIL") ? qEnvironmentVariableIntValue("QUORVI_ROAD_UNTIL") : 99;
  if (from > 1) {
    ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 20000)) << describe(road);
  }
  int count = 0;
  const RoadStep* steps = roadSteps(&count);
  for (int i = 0; i < count; ++i) {
    const RoadStep& step = steps[i];
    if (step.number < from || step.number > until) continue;
    SCOPED_TRACE(QStringLiteral("step %1 (%2)").arg(step.number).arg(QLatin1String(step.name)).toStdString());
    QElapsedTimer stepWall;
    stepWall.start();
    const std::clock_t stepCpu = std::clock();
    step.run(road);
    std::printf("[ROAD] step %d %s: %lld ms, %lld ms of CPU\n", step.number, step.name,
                static_cast<long long>(stepWall.elapsed()),
                static_cast<long long>((std::clock() - stepCpu) * 1000 / CLOCKS_PER_SEC));
    std::fflush(stdout);
    // The restore's dialog closed the app: this process is done.
    if (road.hasExited()) return;
    road.shot(QStringLiteral("%1_%2").arg(step.number, 2, 10, QLatin1Char('0')).arg(QLatin1String(step.name)));
    if (::testing::Test::HasFatalFailure()) return;
  }
  road.saveClock();
  road.closeWindow();
}

// Tables the app writes on a start of a signed-in account, so they may
// differ from the snapshot taken before the change: its preferences (the
// counts of app openings), the queue of changes for the hosted side, the
// notification engine's boot recovery time, and the lessons of the rolling
// horizon, which the deferred start-up work tops up (those from before are
// checked one by one).
QMap<QString, TableChange> writtenOnStart() {
  return {{QStringLiteral("app_preferences"), {}},
          {QStringLiteral("sync_queue"), {}},
          {QStringLiteral("notification_device_state"), {0}},
          {QStringLiteral("sessions"), {}}};
}

// What the teacher had before the change, as the database holds it. The
// deferred start-up work (lessons of the rolling horizon that a restored
// backup may lack) runs a few seconds after the start: it is waited for.
void expectEverythingBeforeTheChange(Road& road, const QString& when) {
  const DatabaseSnapshot before = road.loadSnapshot(QStringLiteral("before-change"));
  const QStringList lessons = road.loadLines(QStringLiteral("before-change-sessions"));
  ASSERT_FALSE(before.isEmpty());
  ASSERT_FALSE(lessons.isEmpty());
  QStringList changed;
  const auto compare = [&] {
    changed = road.unexpectedChanges(before, writtenOnStart());
    const QStringList now = road.rowTexts(QStringLiteral("SELECT * FROM sessions ORDER BY id"));
    for (const QString& lesson : lessons)
      if (!now.contains(lesson)) changed << QStringLiteral("lesson missing or changed: ") + lesson;
    return changed.isEmpty();
  };
  (void)road.waitUntil(compare, 20000);
  EXPECT_TRUE(changed.isEmpty()) << when.toStdString() << ":\n" << changed.join(u'\n').toStdString();
  // For the log: which of the tables written on start did change.
  const DatabaseSnapshot after = road.snapshot();
  for (const QString& table : writtenOnStart().keys())
    if (!(before.value(table) == after.value(table)))
      std::printf("[ROAD] %s: %s %lld -> %lld rows\n", qPrintable(when), qPrintable(table), before.value(table).rows,
                  after.value(table).rows);
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT phone FROM teachers"))->toString(), QString::fromLatin1(plan::kTeacherPhone));
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM parent_portal_links WHERE is_active = 1 AND is_synced = 1")), 1);
}

bool signOutFromTheSidebar(Road& road) {
  auto* logout = road.waitShown<LogoutButton>();
  if (logout == nullptr || !road.click(logout)) return false;
  if (!road.clickText(road.text(QStringLiteral(u"نعم"), QStringLiteral("Yes")))) return false;
  return road.waitForLocation(QStringLiteral("/login"), 20000);
}

TEST(RoadPhase, AfterRestore) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 30000)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("09a_after_restore"));
  // The phone changed after the backup is the one from before again.
  expectEverythingBeforeTheChange(road, QStringLiteral("after the restore"));
  ASSERT_TRUE(signOutFromTheSidebar(road)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("09b_signed_out"));
  road.leaveMarker(QStringLiteral("after-restore"), QStringLiteral("signed out"));
  road.saveClock();
  road.closeWindow();
}

TEST(RoadPhase, GuardianPortal) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_EQ(road.settings().entryArguments.size(), 1);
  const QString link = QString::fromUtf8(road.settings().entryArguments.first());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(link, 30000)) << describe(road);
  auto* screen = road.waitShown<ParentPortalScreen>();
  ASSERT_NE(screen, nullptr) << describe(road);
  ASSERT_NE(road.waitShown<PortalContentView>({}, 20000), nullptr) << describe(road);
  road.settle();
  road.shot(QStringLiteral("10_guardian_portal"));
  const QString texts = road.visibleTexts();
  const bool ar = road.arabic();
  EXPECT_TRUE(texts.contains(QStringLiteral("أهلاً بك، ولي أمر ") + plan::studentName(0, ar))) << texts.toStdString();
  // Granted: attendance and payments; not granted: grades (the performance
  // cards) and notes.
  EXPECT_NE(road.shownWithText(QStringLiteral("الحضور")), nullptr) << texts.toStdString();
  EXPECT_NE(road.shownWithText(QStringLiteral("المالية")), nullptr) << texts.toStdString();
  EXPECT_EQ(road.shownWithText(road.text(QStringLiteral(u"الأداء العام"), QStringLiteral("Overall performance"))), nullptr)
      << texts.toStdString();
  road.leaveMarker(QStringLiteral("guardian-portal"), QStringLiteral("seen"));
  road.saveClock();
  road.closeWindow();
}

TEST(RoadPhase, SignInAgain) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/login"), 30000)) << describe(road);
  auto* login = road.waitShown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(road.click(login->actions()->emailButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/login/email"))) << describe(road);
  auto* email = road.waitShown<EmailAuthScreen>();
  ASSERT_NE(email, nullptr);
  if (email->isSignUp()) {
    ASSERT_TRUE(road.click(email->toggleButton())) << describe(road);
  }
  ASSERT_FALSE(email->isSignUp());
  road.type(email->emailField()->edit(), QString::fromLatin1(plan::kTeacherEmail));
  road.type(email->passwordField()->edit(), QString::fromLatin1(plan::kTeacherPassword));
  road.shot(QStringLiteral("11a_sign_in"));
  ASSERT_TRUE(road.click(email->submitButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 30000)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("11b_signed_in"));
  expectEverythingBeforeTheChange(road, QStringLiteral("signed in again"));
  road.leaveMarker(QStringLiteral("sign-in-again"), QStringLiteral("signed in"));
  road.saveClock();
  road.closeWindow();
}

TEST(RoadPhase, StartedAgain) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 30000)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("12a_started_again"));
  expectEverythingBeforeTheChange(road, QStringLiteral("started again"));
  // Through the screens: the student and the portal link are there.
  ASSERT_TRUE(openStudentDetail(road, plan::studentName(0, road.arabic()))) << describe(road);
  road.settle();
  road.shot(QStringLiteral("12b_student"));
  ASSERT_TRUE(openStudentDetailTab(road, static_cast<int>(StudentDetailPrimaryTab::guardian))) << describe(road);
  auto* card = road.waitShown<ParentPortalCard>(QStringLiteral("ParentPortalCard"));
  ASSERT_NE(card, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !card->isLoading(); }));
  EXPECT_EQ(card->status(), ParentPortalCard::Status::active);
  road.shot(QStringLiteral("12c_portal_link"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  if (road.openFromSidebar(road.text(QStringLiteral(u"المجموعات"), QStringLiteral("Groups")))) {
    road.settle();
    road.shot(QStringLiteral("12d_groups"));
  }
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  // The assistant opens from the sidebar, full screen over the shell, and
  // its back button leads out again.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المساعد الذكي"), QStringLiteral("Smart Assistant"))))
      << describe(road);
  auto* chat = road.waitShown<ChatPage>();
  ASSERT_NE(chat, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !chat->isSpinnerShown(); })) << describe(road);
  road.settle();
  road.shot(QStringLiteral("12e_assistant"));
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("chatBackButton")))) << describe(road);
  road.settle();
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  expectEverythingBeforeTheChange(road, QStringLiteral("after looking around"));
  road.leaveMarker(QStringLiteral("started-again"), QStringLiteral("all there"));
  road.saveClock();
  road.closeWindow();
}

// The road's recurring slots as the weekly page's day cards list them:
// "<day> <name> <stored start> <start as shown>", Sunday = 0.
QStringList weeklyRowsShown(const WeeklyScheduleView& view) {
  QStringList out;
  for (const WeeklyScheduleDayCard* card : view.dayCards()) {
    const WeeklySlotRowsModel* model = card->rowsModel();
    for (int i = 0; model != nullptr && i < model->rowCount(); ++i) {
      const WeeklySlotRow& row = model->rowAt(i);
      out << QStringLiteral("%1 %2 %3 %4").arg(card->dayOfWeek()).arg(row.name, row.slot.startTime, row.startText);
    }
  }
  out.sort();
  return out;
}

TEST(RoadPhase, WeeklySchedule) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_EQ(road.settings().entryArguments, QList<QByteArray>{"/sessions/weekly"});
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/sessions/weekly"), 30000)) << describe(road);
  auto* screen = road.waitShown<WeeklyScheduleScreen>();
  ASSERT_NE(screen, nullptr) << describe(road);
  const bool ar = road.arabic();
  const QString language = road.text(QStringLiteral("ar"), QStringLiteral("en"));
  const auto row = [&](int day, const QString& name, QTime time) {
    return QStringLiteral("%1 %2 %3 %4").arg(day).arg(name, time.toString(u"HH:mm"), slotTimeText(language, time));
  };
  QStringList expected = {row(1, plan::groupA(ar), plan::groupATime()), row(4, plan::groupA(ar), plan::groupATime()),
                          row(1, plan::groupB(ar), plan::groupBTime()), row(3, plan::privateStudent(ar), plan::privateTime())};
  expected.sort();
  QStringList shown;
  EXPECT_TRUE(road.waitUntil([&] {
    shown = weeklyRowsShown(*screen->view());
    return shown == expected;
  }, 20000)) << "shown:\n" << shown.join(u'\n').toStdString() << "\nexpected:\n" << expected.join(u'\n').toStdString();
  road.settle();
  road.shot(QStringLiteral("13a_weekly_schedule"));

  // Printed as a person would: the print button, then the system's print
  // dialog to a file.
  auto* print = road.waitShown<WeeklySchedulePrintButton>(QStringLiteral("WeeklySchedulePrintButton"));
  ASSERT_NE(print, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return print->canPrint(); })) << describe(road);
  const QString pdf = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + QStringLiteral("weekly_schedule.pdf"));
  QFile::remove(pdf);
  DialogAnswers answers(road);
  answers.printToFile(pdf);
  answers.start();
  ASSERT_TRUE(road.click(print->button())) << describe(road);
  EXPECT_TRUE(answers.waitDone(30000)) << "unanswered: " << answers.pending().toStdString() << "\n" << describe(road);
  EXPECT_FALSE(answers.gaveUp()) << answers.pending().toStdString();
  ASSERT_TRUE(road.waitUntil([&] { return !print->isBusy(); }, 30000)) << describe(road);
  EXPECT_NE(road.shownWithText(road.text(QStringLiteral(u"تم إرسال الجدول إلى الطباعة"),
                                         QStringLiteral("Weekly schedule sent to the printer"))),
            nullptr)
      << road.visibleTexts().toStdString();
  road.shot(QStringLiteral("13b_weekly_printed"));
  ASSERT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();

  // The file, read back: the owners, their times and days.
  const QString text = roadPdfText(pdf);
  for (const QString& name : {plan::groupA(ar), plan::groupB(ar), plan::privateStudent(ar)})
    EXPECT_TRUE(roadPdfHas(text, name)) << name.toStdString() << " not in:\n" << text.toStdString();
  for (QTime time : {plan::groupATime(), plan::groupBTime(), plan::privateTime()}) {
    // pdftotext may drop the space between the digits and the Arabic
    // period marker that the page shows.
    const QString shownTime = roadPdfNormalized(slotTimeText(language, time));
    EXPECT_TRUE(roadPdfHasNumber(text, shownTime)) << shownTime.toStdString() << " not in:\n" << text.toStdString();
  }
  for (const QString& day : ar ? QStringList{QStringLiteral(u"الاثنين"), QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس")}
                               : QStringList{QStringLiteral("Monday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday")}) {
    const QString normalized = roadPdfNormalized(day);
    EXPECT_TRUE(text.contains(normalized)) << day.toStdString() << " not in:\n" << text.toStdString();
  }
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("weekly_schedule")), 1);

  expectEverythingBeforeTheChange(road, QStringLiteral("weekly schedule printed"));
  road.leaveMarker(QStringLiteral("weekly-schedule"), QStringLiteral("printed"));
  road.saveClock();
  road.closeWindow();
}

// ---- The month (each step from month_steps.h) ----------------------------

// A month on, the dashboard's start prompts are due: the backup reminder
// two seconds after its first frame, then the rating prompt. Each opens
// only while the dashboard still shows, which on a slow machine is still
// the case when the first step begins: answered first, as a person would.
void answerTheStartPrompts(Road& road) {
  ServiceLocator& l = sl();
  // The prompts start after the first frame; the app opening is counted then.
  road.settle();
  if (l.isRegistered<BackupRestoreService>() && l.get<BackupRestoreService>().shouldShowReminder()) {
    QWidget* later = road.waitShown<QWidget>(QStringLiteral("BackupReminderLater"), 20000);
    ASSERT_NE(later, nullptr) << describe(road);
    ASSERT_TRUE(road.click(later)) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.shown<QWidget>(QStringLiteral("BackupReminderDialog")) == nullptr; }))
        << describe(road);
  }
  if (l.isRegistered<AppRatingService>() && l.get<AppRatingService>().shouldShowPrompt()) {
    auto* rating = road.waitShown<AppRatingDialog>(QStringLiteral("AppRatingDialog"), 20000);
    ASSERT_NE(rating, nullptr) << describe(road);
    ASSERT_TRUE(road.click(rating->laterButton())) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.shown<AppRatingDialog>(QStringLiteral("AppRatingDialog")) == nullptr; }))
        << describe(road);
  }
}

TEST(RoadPhase, Month) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 30000)) << describe(road);
  answerTheStartPrompts(road);
  road.settle();
  const int only = qEnvironmentVariableIntValue("QUORVI_ROAD_MONTH_STEP");
  int count = 0;
  const RoadStep* steps = monthSteps(&count);
  for (int i = 0; i < count; ++i) {
    const RoadStep& step = steps[i];
    if (only > 0 && step.number != only) continue;
    SCOPED_TRACE(QStringLiteral("month step %1 (%2)").arg(step.number).arg(QLatin1String(step.name)).toStdString());
    QElapsedTimer stepWall;
    stepWall.start();
    const std::clock_t stepCpu = std::clock();
    step.run(road);
    std::printf("[ROAD] month step %d %s: %lld ms, %lld ms of CPU\n", step.number, step.name,
                static_cast<long long>(stepWall.elapsed()),
                static_cast<long long>((std::clock() - stepCpu) * 1000 / CLOCKS_PER_SEC));
    std::fflush(stdout);
    road.shot(QStringLiteral("m%1_%2").arg(step.number, 2, 10, QLatin1Char('0')).arg(QLatin1String(step.name)));
    if (::testing::Test::HasFatalFailure()) return;
  }
  if (::testing::Test::HasFailure()) return;
  // What the next process must find again, table by table.
  road.saveSnapshot(QStringLiteral("after-month"), road.snapshot());
  road.leaveMarker(QStringLiteral("month"), QStringLiteral("done"));
  road.saveClock();
  road.closeWindow();
}

// The app torn down and started again on the same folder: everything the
// month wrote is still there.
TEST(RoadPhase, MonthStartedAgain) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 30000)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m99_started_again"));
  const DatabaseSnapshot before = road.loadSnapshot(QStringLiteral("after-month"));
  ASSERT_FALSE(before.isEmpty());
  QStringList changed;
  // The deferred start-up work runs a few seconds after the start.
  (void)road.waitUntil([&] { return (changed = road.unexpectedChanges(before, writtenOnStart())).isEmpty(); }, 20000);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  road.leaveMarker(QStringLiteral("month-started-again"), QStringLiteral("all there"));
  road.saveClock();
  road.closeWindow();
}

// The guardian opens the portal link again after the month, with the
// teacher still signed in on this machine.
TEST(RoadPhase, MonthGuardianPortal) {
  Road road(RoadSettings::fromEnvironment());
  ASSERT_EQ(road.settings().entryArguments.size(), 1);
  const QString link = QString::fromUtf8(road.settings().entryArguments.first());
  ASSERT_TRUE(road.start()) << road.error().toStdString();
  ASSERT_TRUE(road.waitForLocation(link, 30000)) << describe(road);
  ASSERT_NE(road.waitShown<ParentPortalScreen>(), nullptr) << describe(road);
  ASSERT_NE(road.waitShown<PortalContentView>({}, 20000), nullptr) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m03n_guardian_portal"));
  const QString texts = road.visibleTexts();
  EXPECT_TRUE(texts.contains(QStringLiteral("أهلاً بك، ولي أمر ") + plan::studentName(0, road.arabic()))) << texts.toStdString();
  road.leaveMarker(QStringLiteral("month-guardian-portal"), QStringLiteral("seen"));
  road.saveClock();
  road.closeWindow();
}

}  // namespace
}  // namespace quorvi::e2e
