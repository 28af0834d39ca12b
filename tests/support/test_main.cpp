// GoogleTest main for every test executable: an offscreen QApplication so
// widget tests, timers and query streams run as they do in the app.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests that read files of the source tree (assets, golden files) find it here.
  if (qEnvironmentVariableIsEmpty("QUORVI_SOURCE_DIR")) qputenv("QUORVI_SOURCE_DIR", QUORVI_SOURCE_DIR_DEFAULT);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorviTests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
