#include "usb_scanner_listener_test_fixture.h"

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
TEST_F(UsbScannerListenerTest, XvfbBurstUnderAnArabicLayoutIsReadByKeyPosition) {
  for (const char* tool : {"xvfb-run", "Xvfb", "xdotool", "setxkbmap", "xkbcomp"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      GTEST_SKIP() << tool << " is not installed (scripts/setup installs xvfb, xdotool and x11-xkb-utils); "
                   << "the scanner's X11 run is skipped";
    }
  }
  // Built beside this test program.
  const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/usb_scanner_xcb_probe");
  ASSERT_TRUE(QFileInfo(probe).isExecutable()) << probe.toStdString();
  // Keysyms of the ara layout at those positions, sent 10 ms apart. The
  // server must not reset when setxkbmap, its only client, leaves: a reset
  // brings the default layout back.
  const QString script = QStringLiteral(
                             "set -e\n"
                             "setxkbmap ara\n"
                             "xkbcomp -xkb \"$DISPLAY\" - 2>/dev/null | grep -q Arabic_sheen || { echo layout-not-set; exit 0; }\n"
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
                                         QStringLiteral("-noreset -screen 0 640x480x24"), QStringLiteral("sh"),
                                         QStringLiteral("-c"), script, probe});
  ASSERT_TRUE(run.waitForStarted(5000));
  ASSERT_TRUE(run.waitForFinished(30000)) << "the X11 run did not finish";
  const QString output = QString::fromUtf8(run.readAllStandardOutput());
  ASSERT_FALSE(output.contains(QStringLiteral("layout-not-set"))) << "setxkbmap ara did not take";
  EXPECT_TRUE(output.contains(QStringLiteral("ready"))) << output.toStdString()
                                                        << QString::fromUtf8(run.readAllStandardError()).toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("code:asdf123\n"))) << output.toStdString();
}

}  // namespace
}  // namespace quorvi
