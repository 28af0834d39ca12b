#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "test_support.h"

namespace {

struct RunResult {
  int exitCode = -1;
  QString stderrText;
};

RunResult runTavrin(const QString& program, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, {QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("ü")});
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

// A copy of the runner in a folder of its own, with `appSo` (if any) as its
// data/app.so.
QString stageRunner(const quorvi::testing::TempDir& dir, const QString& appSo) {
  const QString exe = dir.filePath(QStringLiteral("tavrin"));
  EXPECT_TRUE(QFile::copy(QStringLiteral(TAVRIN_PATH), exe));
  QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
  if (!appSo.isNull()) {
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    EXPECT_TRUE(QFile::copy(appSo, dir.filePath(QStringLiteral("data/app.so"))));
  }
  return exe;
}

QProcessEnvironment offscreen() {
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

TEST(EngineHostWindowTest, FailsWithExitOneWhenTheLibraryCannotBeUsed) {
  quorvi::testing::TempDir garbage;
  QFile junk(garbage.filePath(QStringLiteral("junk.so")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a library");
  junk.close();

  struct Case {
    const char* name;
    QString appSo;
    const char* message;
  };
  const Case cases[] = {
      {"missing", QString(), "application library not found"},
      {"not a library", junk.fileName(), "could not be loaded"},
      {"no entry point", QStringLiteral(SQLITE_LIBRARY_PATH), "has no entry point"},
  };
  for (const auto& c : cases) {
    quorvi::testing::TempDir dir;
    const RunResult r = runTavrin(stageRunner(dir, c.appSo), offscreen());
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_TRUE(r.stderrText.contains(QLatin1String(c.message))) << c.name << ": " << r.stderrText.toStdString();
  }
}

TEST(EngineHostWindowTest, ShowsTheRootViewAndExitsZeroOnClose) {
  quorvi::testing::TempDir dir;
  const QString png = dir.filePath(QStringLiteral("window.png"));
  auto env = offscreen();
  env.insert(QStringLiteral("TAVRIN_SCREENSHOT"), png);
  const RunResult r = runTavrin(QStringLiteral(TAVRIN_PATH), env);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText.toStdString();

  const QImage shot(png);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(1280, 720));
  // The page is not blank: the product name is drawn on it.
  int darkPixels = 0;
  for (int y = 0; y < shot.height(); y += 4)
    for (int x = 0; x < shot.width(); x += 4)
      if (qGray(shot.pixel(x, y)) < 128) ++darkPixels;
  EXPECT_GT(darkPixels, 20);
}

// The library's end (its account, its threads) runs before the window and
// the application object go, once, whether the event loop quit or the
// window was destroyed first.
TEST(EngineHostWindowTest, TheApplicationEndsOnceBeforeTheWindowGoes) {
  quorvi::testing::TempDir dir;
  auto env = offscreen();
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("TAVRIN_SCREENSHOT"), dir.filePath(QStringLiteral("window.png")));
  const RunResult r = runTavrin(QStringLiteral(TAVRIN_PATH), env);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText.toStdString();
  EXPECT_EQ(r.stderrText.count(QStringLiteral("[Shutdown] event=done")), 1) << r.stderrText.toStdString();
}

}  // namespace
