// The road at the door through the real router, shell and account scope:
// sign up, open quick attendance from the sidebar, let the reader type a
// card's code fast with Enter, see the running lesson marked without a
// tap, and find the mark in the attendance log.

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/router/app_router.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/input/barcode/usb_scanner_listener.h"
#include "features/attendance/presentation/pages/attendance_log_screen.h"
#include "features/attendance/presentation/pages/quick_attendance_screen.h"
#include "features/attendance/presentation/widgets/attendance_log_list.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"
#include "features/attendance/presentation/widgets/usb_scan_tab.h"
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"
#include "core/widgets/buttons/app_button.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "local_app_road.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// X11 keycodes (evdev + 8) of the card's keys.
struct QuickAttendanceRoadKey {
  // One key in the three forms a key event carries: the native scan code, Qt's key and the text.
  // For "c" the evdev code 46 plus 8 gives 54.
  quint32 keycode;
  int qtKey;
  const char* text;
};
// Spells "c-12" and ends with Enter. It has to stay equal to the code of the student inserted in
// the test, or the scan finds nobody.
constexpr QuickAttendanceRoadKey kCardKeys[] = {
    {54, Qt::Key_C, "c"}, {20, Qt::Key_Minus, "-"}, {10, Qt::Key_1, "1"}, {11, Qt::Key_2, "2"}, {36, Qt::Key_Return, "\r"}};

TEST(QuickAttendanceRoadTest, FromTheSidebarACodeTypedFastWithEnterMarksTheRunningLessonAndTheLogShowsIt) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Omar's teacher"), QStringLiteral("door@example.com")))
      << app.router().location().toStdString();
  AppRouter& router = app.router();
  QWidget* window = app.window();

  // A student with a card and a private lesson that started ten minutes ago
  // (at midnight when that was yesterday: a lesson belongs to its own day).
  const QDateTime now = QDateTime::currentDateTime();
  // At 00:04, for example, ten minutes earlier would be 23:54 yesterday, and the start becomes
  // 00:00 today instead.
  const QDateTime start = std::max(now.addSecs(-600), QDateTime(now.date(), QTime(0, 0)));
  DatabaseConnection& db = sl().get<AppDatabase>().connection();
  // The rows go straight into the app's own database after the sign-up and before the desk is
  // opened, so they are there for the first scan. Both carry the same teacher id, and the lesson
  // names the student directly and no group.
  db.execute("INSERT INTO students (id, teacher_id, name, code) VALUES ('s1', '1', 'Omar Khaled', 'c-12')");
  db.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status) "
             "VALUES ('p1', '1', 's1', ?, 60, 'scheduled')",
             {start});

  SidebarDestination* entry = nullptr;
  // The sidebar may need a few rounds of events before it is there, so the search is repeated
  // until it succeeds. The visibility check keeps a hidden entry with the same label from being
  // clicked.
  ASSERT_TRUE(waitUntilRoad([&] {
    for (SidebarDestination* d : window->findChildren<SidebarDestination*>())
      if (d->label() == u"Quick Attendance" && d->isVisible()) entry = d;
    return entry != nullptr;
  }));
  QTest::mouseClick(entry, Qt::LeftButton);
  QuickAttendanceScreen* desk = nullptr;
  // The assignment inside the condition is meant: each round casts the top page again, and the
  // wait ends with the pointer already set for the lines below.
  ASSERT_TRUE(waitUntilRoad([&] { return (desk = qobject_cast<QuickAttendanceScreen*>(router.topPage())) != nullptr; }))
      << router.location().toStdString();
  EXPECT_EQ(router.location(), QStringLiteral("/quick-attendance"));
  ASSERT_NE(desk->usbTab(), nullptr);
  UsbScannerListener* reader = desk->usbTab()->listener();
  // A widget can hold the keyboard focus only in the active window. The keys below go to whichever
  // widget has the focus, so the test must not start typing before the reader has it.
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(waitUntilRoad([&] { return reader->hasFocus(); }));

  // The reader types the card faster than any hand, then Enter; nobody taps.
  for (const QuickAttendanceRoadKey& key : kCardKeys) {
    // sendEvent delivers at once and the loop does not wait between keys, so the whole card
    // arrives in one burst. The release asks for the focus widget again, because the press may
    // have moved the focus.
    QKeyEvent press(QEvent::KeyPress, key.qtKey, Qt::NoModifier, key.keycode, 0, 0, QString::fromLatin1(key.text));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key.qtKey, Qt::NoModifier, key.keycode, 0, 0, QString::fromLatin1(key.text));
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
  ScannerFeedbackPanel* panel = nullptr;
  // The text after the condition is built only when the wait fails. It tells how far the scan
  // came: the state, the resolution type or -1 when nothing was resolved, the last code and the
  // focus.
  ASSERT_TRUE(waitUntilRoad([&] { return (panel = qobject_cast<ScannerFeedbackPanel*>(desk->overlay())) != nullptr; }))
      << "state " << desk->cubit().state().index() << " type "
      << (std::holds_alternative<AttendanceScanResolved>(desk->cubit().state())
              ? int(std::get<AttendanceScanResolved>(desk->cubit().state()).resolution.type)
              : -1)
      << " last code "
      << desk->usbTab()->lastCode().value_or(QStringLiteral("none")).toStdString() << " focus "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
  EXPECT_TRUE(panel->isSuccess());
  // Reads the stored row itself, so the success panel alone is not taken as proof that the lesson
  // was saved.
  EXPECT_EQ(db.scalar("SELECT status FROM sessions WHERE id = 'p1'")->toText(), QStringLiteral("attended"));
  // Lets the desk finish its own way back to the ready state before another page is put on top of
  // it.
  ASSERT_TRUE(waitUntilRoad([&] { return std::holds_alternative<AttendanceScanReady>(desk->cubit().state()); }));

  router.push(QStringLiteral("/attendance/log"));
  AttendanceLogScreen* log = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (log = qobject_cast<AttendanceLogScreen*>(router.topPage())) != nullptr; }));
  // The page can be on top before its records are loaded; until then there is no list to read.
  ASSERT_TRUE(waitUntilRoad([&] { return log->view()->todayList() != nullptr; }));
  const auto& rows = log->view()->todayList()->logModel()->rows();
  ASSERT_EQ(rows.size(), 3u);  // strip, today, the mark
  // The first two rows are not records, so the record is looked up through the third.
  const AttendanceRecord& mark = log->view()->todayList()->logModel()->recordAt(rows[2]);
  EXPECT_EQ(mark.studentName, QStringLiteral("Omar Khaled"));
  EXPECT_EQ(mark.status, QStringLiteral("attended"));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("attendance_road_log_en_light.png"))));
  app.finish();
}

}  // namespace
}  // namespace quorvi
