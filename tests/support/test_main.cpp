// GoogleTest main for every test executable: an offscreen QApplication so
// widget tests, timers and query streams run as they do in the app.
#include <gtest/gtest.h>

#include "stall_watchdog.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>
#include <optional>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests that read files of the source tree (assets, golden files) find it here.
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", QUORVI_SOURCE_DIR_DEFAULT);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorviTests"));
  ::testing::InitGoogleTest(&argc, argv);
  // The temporary files and folders of this process and of the processes it
  // starts lie in one folder that goes when this process ends: a death test
  // runs this program again and may kill it before it can clean up. The
  // death test's own run keeps its parent's folder, where the two may share
  // files.
  std::optional<QTemporaryDir> tempRoot;
  if (GTEST_FLAG_GET(internal_run_death_test).empty() && tempRoot.emplace().isValid())
    qputenv("TMPDIR", QFile::encodeName(tempRoot->path()));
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
