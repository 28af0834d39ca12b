// GoogleTest main for every test executable: an offscreen QApplication so
// widget tests, timers and query streams run as they do in the app.
#include <gtest/gtest.h>

#include "stall_watchdog.h"
#include "test_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests that read files of the source tree (assets, golden files) find it here.
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", QUORVI_SOURCE_DIR_DEFAULT);
  ::testing::InitGoogleTest(&argc, argv);
  // The temporary files and folders of this process and of the processes it
  // starts lie in one folder that goes when this process ends: a death test
  // runs this program again and may kill it before it can clean up. The
  // death test's own run keeps its parent's folder, where the two may share
  // files. The process's home is in it too, set before the application
  // object: the settings, Qt's own settings and the documents folder of a
  // test are never the user's, and each run starts from an empty home. So
  // is its runtime folder, with no session bus in it: the desktop's portal,
  // notifications and keyring answer no test, which starts a bus of its own
  // when it needs one.
  std::optional<QTemporaryDir> tempRoot;
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
    if (!tempRoot.emplace().isValid()) {
      std::fprintf(stderr, "test: no temporary folder for the test's files and home: %s\n",
                   qPrintable(tempRoot->errorString()));
      return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(tempRoot->path()));
    quorvi::testing::useHomeIn(QDir(tempRoot->path()).filePath(QStringLiteral("home")));
    quorvi::testing::useRuntimeIn(QDir(tempRoot->path()).filePath(QStringLiteral("run")));
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorviTests"));
  // QUORVI_TEST_POOL_THREADS=N: the worker pools have N threads each, as on
  // a computer with N cores, and a stuck UI thread ends the run with a
  // report instead of hanging.
  std::unique_ptr<quorvi::testing::StallWatchdog> watchdog;
  if (const int threads = qEnvironmentVariableIntValue("QUORVI_TEST_POOL_THREADS"); threads > 0) {
    quorvi::testing::limitThreadPools(threads);
    watchdog = std::make_unique<quorvi::testing::StallWatchdog>(quorvi::testing::StallWatchdog::Options{});
  }
  return RUN_ALL_TESTS();
}
