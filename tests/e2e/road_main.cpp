// The main road's program. Run as a test program it holds the drivers,
// which start this same program again once per process of the road, with
// QUORVI_ROAD_PHASE naming the phase; only then are the phase tests run.
#include "road_folders.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", quorvi::e2e::sourceDirDefault());
  const bool phase = !qEnvironmentVariableIsEmpty("QUORVI_ROAD_PHASE");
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
