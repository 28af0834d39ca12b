#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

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

// On an X server with no window manager nothing hands a new window the
// keyboard: the window takes it itself when it first shows, so the shell's
// shortcuts act before any click.
TEST(EngineHostWindowTest, OnABareXServerTheWindowTakesTheKeyboardWhenItFirstShows) {
  for (const char* tool : {"xvfb-run", "Xvfb", "xdotool"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed (scripts/setup installs xvfb and xdotool)";
  }
  quorvi::testing::TempDir dir;
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    env.insert(QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
  // The window's id, then whichever window has the keyboard once it shows
  // (1: the keyboard follows the pointer, as before any window takes it).
  const QString script = QStringLiteral(
      "QT_QPA_PLATFORM=xcb \"$0\" >/dev/null 2>&1 &\n"
      "pid=$!\n"
      "win=$(timeout 60 xdotool search --sync --onlyvisible --pid $pid | head -n 1)\n"
      "focus=none\n"
      "for i in $(seq 50); do\n"
      "  focus=$(xdotool getwindowfocus 2>/dev/null || echo 1)\n"
      "  [ \"$focus\" = \"$win\" ] && break\n"
      "  sleep 0.1\n"
      "done\n"
      "echo \"window:$win focus:$focus\"\n"
      "kill $pid; wait $pid || true\n");
  QProcess run;
  run.setProcessEnvironment(env);
  run.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                         QStringLiteral("-screen 0 1280x720x24"), QStringLiteral("sh"),
                                         QStringLiteral("-c"), script, QStringLiteral(TAVRIN_PATH)});
  ASSERT_TRUE(run.waitForStarted(5000));
  ASSERT_TRUE(run.waitForFinished(90000)) << "the X run did not finish";
  const QString output = QString::fromUtf8(run.readAllStandardOutput()).trimmed();
  const QStringList parts = output.split(u' ');
  ASSERT_EQ(parts.size(), 2) << output.toStdString() << QString::fromUtf8(run.readAllStandardError()).toStdString();
  ASSERT_NE(parts[0], QStringLiteral("window:")) << "the window never showed";
  EXPECT_EQ(parts[1].mid(6), parts[0].mid(7)) << output.toStdString();
}

}  // namespace
