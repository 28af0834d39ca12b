// Runs the cross-built tavrin.exe under wine with the stand-in engine, which
// logs what it was asked (see runner/windows/stand_in/stand_in_engine.cpp).
// Started by tests/runner/wine_session.sh, which provides the prefix and the
// X server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

#include "test_support.h"
#include "text_printers.h"

namespace {

const QString kRunnerDir = QStringLiteral(WINDOWS_RUNNER_DIR);
const QStringList kProgramFiles = {QStringLiteral("tavrin.exe"), QStringLiteral("quorvi_engine.dll"),
                                   QStringLiteral("quorvi_plugins.dll")};

// The same file as wine's drive Z: names it.
QString windowsPath(const QString& unixPath) {
  // On Unix toNativeSeparators changes nothing, hence the explicit replace: /tmp/a/stub.log
  // becomes Z:\tmp\a\stub.log.
  return QStringLiteral("Z:") + QDir::toNativeSeparators(QDir::cleanPath(unixPath)).replace(u'/', u'\\');
}

struct TavrinRun {
  int exitCode = -1;
  QStringList log;
  QString stderrText;

  // The log lines starting with `word `, without it.
  QStringList lines(const QString& word) const {
    // The word may itself hold spaces: `redraw host` turns `redraw host 12 12 1600 900 visible=0`
    // into `12 12 1600 900 visible=0`. The added space keeps `release` from matching `released`,
    // and a line with nothing after that space yields an empty string.
    QStringList out;
    for (const QString& line : log) {
      if (line.startsWith(word + u' ')) out << line.mid(word.size() + 1);
    }
    return out;
  }
  bool has(const QString& line) const { return log.contains(line); }
};

// An empty workingDir leaves the run in the test's own directory. The env pairs are inserted last,
// so they win over inherited variables of the same name.
struct RunOptions {
  QString program = kRunnerDir + QStringLiteral("/tavrin.exe");
  QStringList arguments;
  QString workingDir;
  QList<QPair<QString, QString>> env;
};

TavrinRun runTavrin(const RunOptions& options) {
  // Each run logs to a new folder that is removed on return, so the log has to be read into the
  // result before then.
  quorvi::testing::TempDir logDir;
  const QString logFile = logDir.filePath(QStringLiteral("stub.log"));
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUORVI_STUB_LOG"), windowsPath(logFile));
  for (const auto& [name, value] : options.env) env.insert(name, value);

  QProcess process;
  process.setProcessEnvironment(env);
  if (!options.workingDir.isEmpty()) process.setWorkingDirectory(options.workingDir);
  process.start(QStringLiteral("wine"), QStringList{options.program} + options.arguments);
  TavrinRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    // The second wait lets the killed process finish before QProcess is destroyed. The early
    // return leaves the exit code at -1 and the log empty.
    process.waitForFinished();
    ADD_FAILURE() << "tavrin.exe did not end within 60 s";
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.stderrText = QString::fromLocal8Bit(process.readAllStandardError());
  QFile file(logFile);
  // A missing log file is not a failure here: the log stays empty, which is what a program that
  // never reached the engine is expected to leave.
  if (file.open(QIODevice::ReadOnly)) {
    run.log = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  return run;
}

// A copy of the program and its DLLs in a folder of its own, without the
// files named in `leaveOut`; with a data folder when `withData`.
void stageProgram(const QString& folder, bool withData, const QStringList& leaveOut = {}) {
  // The function has to return void, because the ASSERT macros leave it with a plain return.
  for (const QString& name : kProgramFiles) {
    if (leaveOut.contains(name)) continue;
    ASSERT_TRUE(QFile::copy(kRunnerDir + u'/' + name, folder + u'/' + name)) << name.toStdString();
  }
  if (withData) {
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("data/app_assets")));
    for (const char* file : {"data/icudtl.dat", "data/app.so"}) {
      QFile f(folder + u'/' + QLatin1String(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
}

// Builds the text expected after `args `: the count, then each argument's bytes in hex. The
// arguments a, `b c` and ü give `3 [61] [622063] [c3bc]`; an empty argument shows as `[]` and no
// arguments as `0`, so spaces and empty values cannot blur the comparison.
QString hexArgs(const QList<QByteArray>& arguments) {
  QString line = QString::number(arguments.size());
  for (const QByteArray& a : arguments) line += QStringLiteral(" [") + QString::fromLatin1(a.toHex()) + u']';
  return line;
}

// Makes one usual run for the whole suite and lets the tests read its result through usual().
// Tests that need other conditions start runs of their own, so the shared result must stay
// unchanged.
class WindowsRunnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without the program usual_ stays null, and SetUp then skips each test instead of failing it.
    if (!QFile::exists(kRunnerDir + QStringLiteral("/tavrin.exe"))) return;
    // Lives until the suite ends, because the snapshot in it is opened by a test long after the
    // run.
    snapshotDir_ = new quorvi::testing::TempDir;
    snapshotFile_ = snapshotDir_->filePath(QStringLiteral("snapshot.bmp"));
    // The usual start: three arguments, 125 %, closed after the first frame.
    RunOptions options;
    options.arguments = {QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("ü")};
    // 120 DPI against the Windows base of 96 gives the 125 %.
    options.env = {{QStringLiteral("QUORVI_STUB_DPI"), QStringLiteral("120")},
                   {QStringLiteral("QUORVI_STUB_CLOSE_AFTER_FRAME"), QStringLiteral("1")},
                   {QStringLiteral("QUORVI_STUB_SNAPSHOT"), windowsPath(snapshotFile_)}};
    usual_ = new TavrinRun(runTavrin(options));
  }
  static void TearDownTestSuite() {
    delete usual_;
    usual_ = nullptr;
    delete snapshotDir_;
    snapshotDir_ = nullptr;
  }
  void SetUp() override {
    if (usual_ == nullptr) GTEST_SKIP() << "no tavrin.exe in " << kRunnerDir.toStdString();
  }

  // May be dereferenced only because SetUp has skipped the test when there was no run.
  static const TavrinRun& usual() { return *usual_; }

  static inline TavrinRun* usual_ = nullptr;
  static inline quorvi::testing::TempDir* snapshotDir_ = nullptr;
  static inline QString snapshotFile_;
};

TEST_F(WindowsRunnerTest, ExitsZeroAfterTheFirstFrameAndTheClose) {
  EXPECT_EQ(usual().exitCode, 0) << usual().stderrText.toStdString();
  EXPECT_TRUE(usual().has(QStringLiteral("engine started")));
  // Lines are matched from their start, so `after-frame host` does not count as a frame.
  EXPECT_EQ(usual().lines(QStringLiteral("frame")).size(), 1);
  // Closing released the engine once; the font change on the way reached
  // the engine's top-level hook first, then the font reload.
  EXPECT_EQ(usual().lines(QStringLiteral("release visible-windows")).size(), 1);
  // Compares whole lines, so `release visible-windows` is not counted here.
  EXPECT_EQ(usual().log.count(QStringLiteral("released")), 1);
  const int hook = usual().log.indexOf(QStringLiteral("top-level WM_FONTCHANGE"));
  const int fonts = usual().log.indexOf(QStringLiteral("fonts reloaded"));
  // indexOf gives -1 for an absent line; without this check a missing hook would let the order
  // comparison below pass.
  ASSERT_GE(hook, 0);
  EXPECT_GT(fonts, hook);
}

TEST_F(WindowsRunnerTest, StaysHiddenUntilTheFrameAtTheScaledRectangle) {
  // At 125 % (10, 10) and 1280 x 720 become (12, 12) and 1600 x 900.
  EXPECT_EQ(usual().lines(QStringLiteral("redraw host")), QStringList{QStringLiteral("12 12 1600 900 visible=0")});
  EXPECT_EQ(usual().lines(QStringLiteral("frame host")), QStringList{QStringLiteral("12 12 1600 900 visible=0")});
  // Visibility turns from 0 to 1 between the frame and this line, so the window first appears with
  // its content drawn.
  EXPECT_EQ(usual().lines(QStringLiteral("after-frame host")),
            QStringList{QStringLiteral("12 12 1600 900 visible=1")});
  // The view was made at the client area's size, inside the frame.
  const QStringList controller = usual().lines(QStringLiteral("controller"));
  ASSERT_EQ(controller.size(), 1);
  const QStringList size = controller.first().split(u' ');
  ASSERT_EQ(size.size(), 2);
  // The bounds leave room for window borders and a title bar, whose sizes are not fixed here: the
  // client area may equal the 1600 x 900 window but not exceed it.
  EXPECT_GT(size[0].toInt(), 1500);
  EXPECT_LE(size[0].toInt(), 1600);
  EXPECT_GT(size[1].toInt(), 800);
  EXPECT_LE(size[1].toInt(), 900);
}

TEST_F(WindowsRunnerTest, RegistersTheFourteenPluginsInOrderEachWithItsRegistrar) {
  const QStringList expected = {
      QStringLiteral("QuorviDeepLinksPlugin"),     QStringLiteral("QuorviAudioPlaybackPlugin"),
      QStringLiteral("QuorviConnectivityPlugin"),  QStringLiteral("QuorviFileDialogsPlugin"),
      QStringLiteral("QuorviIdentityAuthPlugin"),  QStringLiteral("QuorviIdentityCorePlugin"),
      QStringLiteral("QuorviSecureStoragePlugin"), QStringLiteral("QuorviTimeZonePlugin"),
      QStringLiteral("QuorviPermissionsPlugin"),   QStringLiteral("QuorviPrintingPlugin"),
      QStringLiteral("QuorviVectorAnimationPlugin"), QStringLiteral("QuorviShareSheetPlugin"),
      QStringLiteral("QuorviSqliteLibraryPlugin"), QStringLiteral("QuorviUrlLauncherPlugin")};
  const QStringList registrars = usual().lines(QStringLiteral("registrar"));
  const QStringList plugins = usual().lines(QStringLiteral("plugin"));
  // Stops the test on a wrong count, since the loop below indexes registrars by the expected
  // positions.
  ASSERT_EQ(registrars.size(), expected.size());
  // Each entry is given the registrar asked for under its own name, at once.
  EXPECT_EQ(plugins, registrars);
  for (int i = 0; i < expected.size(); ++i) {
    // Only the name before the first space is compared here; the rest of each line was already
    // matched against the plugin's line.
    EXPECT_EQ(registrars[i].section(u' ', 0, 0), expected[i]) << "position " << i + 1;
  }
  // All before the view is parented and the redraw forced.
  const int lastPlugin = usual().log.indexOf(QStringLiteral("plugin ") + plugins.last());
  // The pattern has to match the whole line, hence the `.*`. With no redraw in the log the index
  // is -1, below lastPlugin, and the check fails as it should.
  const int redraw = usual().log.indexOf(QRegularExpression(QStringLiteral("redraw .*")));
  EXPECT_LT(lastPlugin, redraw);
}

TEST_F(WindowsRunnerTest, ArgumentsArriveExactlyAsUtf8) {
  EXPECT_EQ(usual().lines(QStringLiteral("args")),
            QStringList{hexArgs({"a", "b c", QStringLiteral("ü").toUtf8()})});
  // The list holds one empty string: an `entry ` line was logged with no name after it, which
  // differs from no line at all.
  EXPECT_EQ(usual().lines(QStringLiteral("entry")), QStringList{QString()}) << "the default entry point";

  struct Case {
    const char* name;
    QStringList arguments;
    QList<QByteArray> expected;
  };
  // Windows passes a program one command-line string, so an empty argument and embedded quotes are
  // where splitting it back can go wrong.
  const Case cases[] = {
      {"none", {}, {}},
      {"arabic and an empty one",
       {QStringLiteral("قورفي"), QString(), QStringLiteral("--x=\"y\"")},
       {QStringLiteral("قورفي").toUtf8(), QByteArray(), "--x=\"y\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.arguments = c.arguments;
    // Failing at the view ends the run with no window to close, and the arguments have been logged
    // by then.
    options.env = {{QStringLiteral("QUORVI_STUB_FAIL"), QStringLiteral("view")}};
    const TavrinRun run = runTavrin(options);
    EXPECT_EQ(run.lines(QStringLiteral("args")), QStringList{hexArgs(c.expected)});
  }
}

TEST_F(WindowsRunnerTest, NoConsoleWithoutADebugger) {
  EXPECT_EQ(usual().lines(QStringLiteral("console")), QStringList{QStringLiteral("0")});
  EXPECT_FALSE(usual().has(QStringLiteral("resync")));
}

TEST_F(WindowsRunnerTest, ExitsOneWithoutShowingAWindowWhenTheEngineCannotStart) {
  struct Case {
    const char* name;
    const char* fail;
    const char* logged;
  };
  const Case cases[] = {
      {"no engine", "engine", "engine failed"},
      {"no view", "view", "view failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    // No frame is expected. Should one be drawn after all, the window would still close by itself
    // rather than hold the test for 60 s.
    options.env = {{QStringLiteral("QUORVI_STUB_FAIL"), QString::fromLatin1(c.fail)},
                   {QStringLiteral("QUORVI_STUB_CLOSE_AFTER_FRAME"), QStringLiteral("1")}};
    const TavrinRun run = runTavrin(options);
    EXPECT_EQ(run.exitCode, 1) << run.stderrText.toStdString();
    EXPECT_TRUE(run.has(QString::fromLatin1(c.logged)));
    // Plugins are registered only once both engine and view exist, so neither failure gets as far
    // as a registrar.
    EXPECT_TRUE(run.lines(QStringLiteral("registrar")).isEmpty());
    EXPECT_TRUE(run.lines(QStringLiteral("redraw host")).isEmpty());
    EXPECT_TRUE(run.lines(QStringLiteral("frame host")).isEmpty()) << "never shown";
    // The host window still exists when the engine is released on the way
    // out, and it is not visible.
    EXPECT_EQ(run.lines(QStringLiteral("release visible-windows")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(run.has(QStringLiteral("released"))) << "the engine is released on the way out";
  }
}

TEST_F(WindowsRunnerTest, AMissingPluginLibraryStopsItAtLoadTime) {
  quorvi::testing::TempDir folder;
  // The data folder is complete, which leaves the absent DLL as the one reason for the run to
  // fail.
  stageProgram(folder.path(), true, {QStringLiteral("quorvi_plugins.dll")});
  RunOptions options;
  options.program = folder.filePath(QStringLiteral("tavrin.exe"));
  const TavrinRun run = runTavrin(options);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.exitCode, 1) << "the loader's error, not the program's";
  EXPECT_TRUE(run.log.isEmpty()) << "wWinMain never ran: " << run.log.join(u'|').toStdString();
}

TEST_F(WindowsRunnerTest, UsesTheDataBesideTheProgramNeverTheWorkingDirectorys) {
  // The working directory holds a complete data folder of its own.
  quorvi::testing::TempDir elsewhere;
  // A decoy: if the program looked here, the case without data of its own would start and exit
  // with 0 instead of 1.
  ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("data/app_assets")));
  for (const char* file : {"data/icudtl.dat", "data/app.so"}) {
    QFile f(elsewhere.filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  struct Case {
    const char* name;
    bool programHasData;
    int exitCode;
  };
  for (const Case& c : {Case{"program with data", true, 0}, Case{"program without data", false, 1}}) {
    SCOPED_TRACE(c.name);
    quorvi::testing::TempDir programDir;
    stageProgram(programDir.path(), c.programHasData);
    RunOptions options;
    options.program = programDir.filePath(QStringLiteral("tavrin.exe"));
    options.workingDir = elsewhere.path();
    options.env = {{QStringLiteral("QUORVI_STUB_CLOSE_AFTER_FRAME"), QStringLiteral("1")}};
    const TavrinRun run = runTavrin(options);
    EXPECT_EQ(run.exitCode, c.exitCode);
    const QString data = windowsPath(programDir.path()) + QStringLiteral("\\data");
    // The three paths are expected in both cases, as they are logged whether or not the data
    // exists.
    EXPECT_EQ(run.lines(QStringLiteral("assets")), QStringList{data + QStringLiteral("\\app_assets")});
    EXPECT_EQ(run.lines(QStringLiteral("icu")), QStringList{data + QStringLiteral("\\icudtl.dat")});
    EXPECT_EQ(run.lines(QStringLiteral("app")), QStringList{data + QStringLiteral("\\app.so")});
    if (!c.programHasData) {
      // The whole data folder is absent in this case, yet only its app_assets is reported.
      EXPECT_EQ(run.lines(QStringLiteral("missing")), QStringList{data + QStringLiteral("\\app_assets")});
    }
  }
}

TEST_F(WindowsRunnerTest, TheShownWindowHoldsTheEnginesPage) {
  ASSERT_TRUE(usual().has(QStringLiteral("snapshot written")));
  const QImage snapshot(snapshotFile_);
  ASSERT_FALSE(snapshot.isNull());
  // The picture covers the whole window, frame included: 1280 x 720 at 125 %.
  EXPECT_EQ(snapshot.size(), QSize(1600, 900));
  // Saved before the colour checks, so the picture is there to look at when one of them fails.
  snapshot.save(quorvi::testing::screenshotPath(QStringLiteral("windows_runner_first_frame.png")));
  // The stand-in's page fills the client area: white, a teal band on top,
  // a grey card in the middle.
  const QColor teal(0, 128, 128);
  const QColor white(255, 255, 255);
  const QColor grey(224, 224, 224);
  // The window's centre lies on the card; the next two points lie to its left and below it, where
  // the white page must show.
  EXPECT_EQ(snapshot.pixelColor(800, 450).rgb(), grey.rgb());
  EXPECT_EQ(snapshot.pixelColor(100, 450).rgb(), white.rgb());
  EXPECT_EQ(snapshot.pixelColor(800, 850).rgb(), white.rgb());
  // The band lies in the top eighth of the client area, below any frame.
  bool bandFound = false;
  // An eighth of 900 is about 112 rows; scanning 150 leaves room for a title bar above the band.
  // The loop ends at the first teal pixel.
  for (int y = 0; y < 150 && !bandFound; ++y) bandFound = snapshot.pixelColor(800, y).rgb() == teal.rgb();
  EXPECT_TRUE(bandFound);
}

}  // namespace
