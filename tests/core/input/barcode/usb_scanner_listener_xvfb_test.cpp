#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quorvi {
namespace {

// A reader's burst typed by xdotool on a virtual X server whose keyboard
// layout is Arabic: the keys at the positions of a, s, d, f, 1, 2, 3 give the
// Arabic letters there, yet the listener reads the code by position.
TEST(UsbScannerListenerTest, XvfbBurstUnderAnArabicLayoutIsReadByKeyPosition) {
  for (const char* tool : {"xvfb-run", "Xvfb", "xdotool", "setxkbmap", "xkbcomp"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      GTEST_SKIP() << tool << " is not installed (scripts/setup installs xvfb, xdotool and x11-xkb-utils); "
                   << "the scanner's X11 run is skipped";
    }
  }
  // Built beside this test program.
  const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/usb_scanner_xcb_probe");
  ASSERT_TRUE(QFileInfo(probe).isExecutable()) << probe.toStdString();
  // Keysyms of the ara layout at those positions; the probe is started only
  // after the layout is set, and the keys are sent 10 ms apart.
  const QString script = QStringLiteral(
                             "set -e\n"
                             "setxkbmap -layout ara -print | xkbcomp -w 0 - \"$DISPLAY\" 2>/dev/null\n"
                             "out=$(mktemp)\n"
                             "QT_QPA_PLATFORM=xcb \"$0\" > \"$out\" 2>/dev/null &\n"
                             "pid=$!\n"
                             "for i in $(seq 100); do grep -q ready \"$out\" && break; sleep 0.05; done\n"
                             "xdotool mousemove 100 100\n"
                             "xdotool key --delay 10 Arabic_sheen Arabic_seen Arabic_yeh Arabic_beh 1 2 3 Return\n"
                             "wait $pid || true\n"
                             "cat \"$out\"; rm -f \"$out\"\n");
  QProcess run;
  run.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                         QStringLiteral("-screen 0 640x480x24"), QStringLiteral("sh"),
                                         QStringLiteral("-c"), script, probe});
  ASSERT_TRUE(run.waitForStarted(5000));
  ASSERT_TRUE(run.waitForFinished(30000)) << "the X11 run did not finish";
  const QString output = QString::fromUtf8(run.readAllStandardOutput());
  EXPECT_TRUE(output.contains(QStringLiteral("ready"))) << output.toStdString()
                                                        << QString::fromUtf8(run.readAllStandardError()).toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("code:asdf123\n"))) << output.toStdString();
}

}  // namespace
}  // namespace quorvi
