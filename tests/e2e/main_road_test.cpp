// The main road: a teacher's first weeks on a fresh machine, in Arabic and
// in English, each in three processes of the application on one folder.
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvi::e2e {
namespace {

// ---- The driver (this process) --------------------------------------------

struct RoadFolder {
  QString dir;
  QString output;
  bool arabic = true;
};

QString lang(bool arabic) { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); }

QProcessEnvironment phaseEnvironment(const RoadFolder& f, const QString& phase) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString home = QDir(f.dir).filePath(QStringLiteral("home"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
  env.insert(QStringLiteral("TZ"), QString::fromLatin1(plan::kTimeZone));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  env.insert(QStringLiteral("QUORVI_ROAD_PHASE"), phase);
  env.insert(QStringLiteral("QUORVI_ROAD_DIR"), f.dir);
  env.insert(QStringLiteral("QUORVI_ROAD_LANG"), lang(f.arabic));
  env.insert(QStringLiteral("QUORVI_ROAD_OUTPUT"), f.output);
  return env;
}

// Runs one phase to its end; the phase's own output goes to a log file
// beside the screenshots and is printed when it fails.
void runPhase(const RoadFolder& f, const QString& phase, int expectedExit = 0) {
  QProcess p;
  p.setProcessEnvironment(phaseEnvironment(f, phase));
  p.setProcessChannelMode(QProcess::MergedChannels);
  const QString log = QDir(f.output).filePath(lang(f.arabic) + QStringLiteral("_") + phase + QStringLiteral(".log"));
  p.setStandardOutputFile(log);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RoadPhase.") + phase});
  ASSERT_TRUE(p.waitForStarted(10000));
  const bool finished = p.waitForFinished(12 * 60 * 1000);
  if (!finished) p.kill();
  QFile out(log);
  QString text;
  if (out.open(QIODevice::ReadOnly)) text = QString::fromUtf8(out.readAll());
  ASSERT_TRUE(finished) << phase.toStdString() << " did not finish:\n" << text.right(20000).toStdString();
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << text.right(20000).toStdString();
  EXPECT_EQ(p.exitCode(), expectedExit) << phase.toStdString() << ":\n" << text.right(20000).toStdString();
}

RoadFolder prepareFolder(const QString& dir, bool arabic) {
  RoadFolder f;
  f.dir = dir;
  f.arabic = arabic;
  f.output = testing::screenshotPath(QStringLiteral("main_road_") + lang(arabic));
  QDir(f.output).removeRecursively();
  QDir().mkpath(f.output);
  const QString home = QDir(dir).filePath(QStringLiteral("home"));
  QDir().mkpath(QDir(home).filePath(QStringLiteral("Documents")));
  QDir().mkpath(QDir(home).filePath(QStringLiteral(".config/Quorvi")));
  if (!arabic) {
    // This machine speaks English: the language preference is set before
    // the first start.
    QSettings settings(QDir(home).filePath(QStringLiteral(".config/Quorvi/Quorvi.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("appLocale"), QStringLiteral("en"));
  }
  QFile clock(QDir(dir).filePath(QStringLiteral("road-clock.txt")));
  if (clock.open(QIODevice::WriteOnly | QIODevice::Truncate))
    clock.write(plan::roadStart().toString(Qt::ISODateWithMs).toUtf8());
  return f;
}

void driveTheRoad(bool arabic) {
  // QUORVI_ROAD_KEEP=<folder> keeps the road's folder there (to look at it,
  // or to go on from a step with QUORVI_ROAD_FROM); otherwise a fresh one.
  const QString keep = qEnvironmentVariable("QUORVI_ROAD_KEEP");
  QTemporaryDir temp;
  QString dir = temp.path();
  if (!keep.isEmpty()) {
    dir = QDir(keep).filePath(lang(arabic));
    QDir().mkpath(dir);
  }
  const bool resuming = qEnvironmentVariableIntValue("QUORVI_ROAD_FROM") > 1;
  RoadFolder f = resuming ? RoadFolder{dir, testing::screenshotPath(QStringLiteral("main_road_") + lang(arabic)), arabic}
                          : prepareFolder(dir, arabic);
  QDir().mkpath(f.output);
  runPhase(f, QStringLiteral("FirstWeeks"));
}

TEST(MainRoadTest, ArabicFirstWeeks) { driveTheRoad(true); }
TEST(MainRoadTest, EnglishFirstWeeks) { driveTheRoad(false); }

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
    step.run(road);
    road.shot(QStringLiteral("%1_%2").arg(step.number, 2, 10, QLatin1Char('0')).arg(QLatin1String(step.name)));
    if (::testing::Test::HasFatalFailure()) return;
  }
  road.saveClock();
  road.closeWindow();
}

}  // namespace
}  // namespace quorvi::e2e
