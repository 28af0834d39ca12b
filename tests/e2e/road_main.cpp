// The main road's program. Run as a test program it holds the drivers,
// which start this same program again once per process of the road, with
// QUORVI_ROAD_PHASE naming the phase; only then are the phase tests run.
#include "road_folders.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", quorvi::e2e::sourceDirDefault());
  const bool phase = !qEnvironmentVariableIsEmpty("QUORVI_ROAD_PHASE");
  // The drivers live in a home of their own, as every test process does,
  // with their temporary files and a runtime folder without a session bus;
  // each phase gets the road's home and that runtime folder from them.
  std::optional<QTemporaryDir> root;
  if (!phase) {
    if (!root.emplace().isValid()) {
      std::fprintf(stderr, "road: no temporary folder for the drivers' files and home: %s\n",
                   qPrintable(root->errorString()));
      return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(root->path()));
    quorvi::testing::useHomeIn(QDir(root->path()).filePath(QStringLiteral("home")));
    quorvi::testing::useRuntimeIn(QDir(root->path()).filePath(QStringLiteral("run")));
  }
  QApplication app(argc, argv);
  // As the runner names the application: the settings file and folders
  // follow these names.
  QApplication::setApplicationName(QStringLiteral("Quorvi"));
  QApplication::setOrganizationName(QStringLiteral("Quorvi"));
  ::testing::InitGoogleTest(&argc, argv);
  std::string filter = GTEST_FLAG_GET(filter);
  if (!phase) {
    filter += filter.find('-') == std::string::npos ? "-RoadPhase.*" : ":RoadPhase.*";
    GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
