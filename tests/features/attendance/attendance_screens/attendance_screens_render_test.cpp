/*
 * Renders the attendance screens, sheets and panels to PNG files in Arabic and English, light and
 * dark. Each pass sets language and theme first and then builds its widgets, so they start out in
 * that look. The tests assert on the result of renderToPng, which leaves the look itself to
 * whoever opens the pictures. renderLog and sheetInputs supply the sample data, and both test
 * cases draw on sheetInputs.
 */
#include "features/attendance/presentation/pages/attendance_log_screen.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"

#include "attendance_log_test_support.h"
#include "attendance_screens_test_support.h"
#include "quick_attendance_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::attendanceShot;
using testing::logRecord;
using testing::scanSession;

// The sample times are offsets from this moment, and the sheets receive it as their current time,
// so the pictures do not depend on the day of the run.
const QDateTime kRenderNow(QDate(2026, 3, 9), QTime(15, 0));

// Nine rows, newest first: five from today and then four from the day before. The render test cuts
// today's list out by position, so the order and the five matter. Arabic and Latin names are mixed
// to show both in either layout direction.
std::vector<AttendanceRecord> renderLog() {
  std::vector<AttendanceRecord> out;
  const QStringList names = {"Mona Adel", "Omar Khaled", "سارة محمود", "Youssef Ali", "ليلى حسن"};
  const QStringList statuses = {"attended", "absent", "late", "excused", "attended"};
  // Times step back 15 minutes, from 15:00 to 14:00. Row 1 carries a note and "Physics 2", row 3
  // has no group, and rows 0, 2 and 4 are in "Math 1".
  for (int i = 0; i < 5; ++i) {
    auto r = logRecord(QString::number(i), kRenderNow.addSecs(-i * 900), statuses[i], names[i],
                       i == 3 ? std::optional<QString>() : std::optional<QString>(i % 2 ? "Physics 2" : "Math 1"),
                       i == 1 ? std::optional<QString>("Came without the book") : std::nullopt);
    r.studentId = "s" + QString::number(i);
    out.push_back(r);
  }
  for (int i = 0; i < 4; ++i) {
    auto r = logRecord("y" + QString::number(i), kRenderNow.addDays(-1).addSecs(-i * 600), statuses[i], names[i],
                       std::optional<QString>("Math 1"));
    // The same ids as in today's rows, so the first four students have a record on both days while
    // the fifth has one.
    r.studentId = "s" + QString::number(i);
    r.sessionId = "old" + QString::number(i);
    out.push_back(r);
  }
  return out;
}

// Builds the sheet's input for one resolution type. The type is set by hand and not worked out
// from the lessons, so the times below have to be kept in step with it.
AttendanceResolutionSheet::Inputs sheetInputs(AttendanceScanResolutionType type) {
  AttendanceResolutionSheet::Inputs in;
  in.resolution.student = testing::attendanceStudent();
  in.resolution.type = type;
  in.now = kRenderNow;
  const auto previous = scanSession("prev", kRenderNow.addDays(-7), QStringLiteral("Math 1"), QStringLiteral("attended"));
  // Around 15:00 the lessons start at 14:45 (running), 14:55 (other), 16:30 (later) and 12:00
  // (ended), with the previous one a week before and the next one two days ahead.
  const auto running = scanSession("run", kRenderNow.addSecs(-900), QStringLiteral("Math 1"));
  const auto other = scanSession("run2", kRenderNow.addSecs(-300), std::nullopt);
  const auto later = scanSession("later", kRenderNow.addSecs(5400), QStringLiteral("Physics 2"));
  const auto ended = scanSession("ended", kRenderNow.addSecs(-3 * 3600), QStringLiteral("Math 1"));
  const auto next = scanSession("next", kRenderNow.addDays(2), QStringLiteral("Math 1"));
  // Set before the switch, because the disabled case clears it again.
  in.paymentStatus = PaymentStatus::partial;
  using T = AttendanceScanResolutionType;
  switch (type) {
    case T::activeSession: in.resolution.sessions = {previous, running}; in.resolution.primary = running; break;
    // Several lessons run at once, so no primary is named; the sheet gets the chosen one through
    // selectedSession.
    case T::multipleActiveSessions: in.resolution.sessions = {previous, running, other}; in.selectedSession = other; break;
    case T::upcomingToday: in.resolution.sessions = {previous, later}; in.resolution.primary = later; break;
    case T::endedToday: in.resolution.sessions = {previous, ended}; in.resolution.primary = ended; break;
    // A history of three weeks, oldest first: absent on 16 February, excused on the 23rd and
    // attended on 2 March, followed by the coming lesson on 11 March.
    case T::noSessionToday:
      in.resolution.sessions = {scanSession("p3", kRenderNow.addDays(-21), "Math 1", QStringLiteral("absent")),
                                scanSession("p2", kRenderNow.addDays(-14), "Math 1", QStringLiteral("excused")), previous,
                                next};
      in.resolution.next = next;
      break;
    // Leaves the lesson list empty as well, so the sheet is drawn from the student alone.
    case T::disabledStudent: in.paymentStatus.reset(); break;
  }
  return in;
}

// The tests only draw the sheets and press nothing, so the handlers are set but do nothing.
AttendanceResolutionSheet::Callbacks renderCallbacks() {
  AttendanceResolutionSheet::Callbacks cb;
  cb.markPresent = [](const AttendanceScanSession&) {};
  cb.selectSession = [](const AttendanceScanSession&) {};
  cb.setHomeworkStatus = [](HomeworkStatus) {};
  cb.close = [] {};
  return cb;
}

// Each of the four passes writes 14 pictures: three tabs, the empty today tab, six sheets, the
// recording sheet, the hub and two panels.
TEST(AttendanceScreensRenderTest, LogTabsTotalsSheetsHubAndPanelsInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useAttendanceLanguage(lang, dark);
      auto repo = std::make_shared<testing::FixedAttendanceLogRepository>();
      const auto log = renderLog();
      // Relies on renderLog putting its five rows of today first.
      repo->today = std::vector<AttendanceRecord>(log.begin(), log.begin() + 5);
      repo->all = log;
      AttendanceLogScreen screen(std::make_shared<AttendanceLogCubit>(repo), {});
      for (int tab = 0; tab < 3; ++tab) {
        screen.view()->tabBar()->setCurrentIndex(tab);
        ASSERT_TRUE(testing::renderToPng(screen, attendanceShot(QStringLiteral("log_tab%1").arg(tab + 1), lang, dark),
                                         QSize(900, 900)));
      }
      // The cubit holds this same repository, so changing the answer and loading again updates the
      // screen that is already open.
      repo->today = std::vector<AttendanceRecord>{};
      screen.cubit().loadLogs();
      // The loop above left the last tab open, and the empty text wanted here is on the first.
      screen.view()->tabBar()->setCurrentIndex(0);
      ASSERT_TRUE(testing::renderToPng(screen, attendanceShot(QStringLiteral("log_today_empty"), lang, dark), QSize(900, 700)));

      using T = AttendanceScanResolutionType;
      const std::pair<T, const char*> types[] = {{T::activeSession, "active"},   {T::multipleActiveSessions, "multiple"},
                                                  {T::upcomingToday, "upcoming"}, {T::endedToday, "ended"},
                                                  {T::noSessionToday, "none"},   {T::disabledStudent, "disabled"}};
      for (const auto& [type, name] : types) {
        AttendanceResolutionSheet sheet(sheetInputs(type), renderCallbacks());
        // The width is fixed and the height follows the sheet's own hint, since the content
        // differs from type to type.
        ASSERT_TRUE(testing::renderToPng(sheet, attendanceShot(QStringLiteral("sheet_%1").arg(name), lang, dark),
                                         QSize(640, sheet.sizeHint().height())));
      }
      auto recording = sheetInputs(T::activeSession);
      // Same lesson as the active sheet, drawn while a recording is under way.
      recording.recording = true;
      AttendanceResolutionSheet busy(recording, renderCallbacks());
      ASSERT_TRUE(testing::renderToPng(busy, attendanceShot(QStringLiteral("sheet_recording"), lang, dark),
                                       QSize(640, busy.sizeHint().height())));

      auto hubInputs = sheetInputs(T::noSessionToday);
      hubInputs.resolution.sessions.push_back(scanSession("today", kRenderNow.addSecs(-600), "Math 1"));
      // The added lesson of 14:50 today was appended behind the one of 11 March. Sorting by start
      // puts it between 2 March and 11 March.
      std::sort(hubInputs.resolution.sessions.begin(), hubInputs.resolution.sessions.end(),
                [](const auto& a, const auto& b) { return a.session.scheduledAt < b.session.scheduledAt; });
      StudentSessionHubScreen hub(hubInputs.resolution, {});
      ASSERT_TRUE(testing::renderToPng(hub, attendanceShot(QStringLiteral("session_hub"), lang, dark), QSize(800, 900)));

      const bool en = QString::fromLatin1(lang) == u"en";
      // The panel takes a finished text, so the test picks the language itself. Success leaves
      // both handlers empty, while the panel for an unknown code below passes two.
      ScannerFeedbackPanel success({en ? QStringLiteral("Mona Adel was marked present") : QStringLiteral("تم تسجيل حضور منى عادل"),
                                    true, PaymentStatus::paid, {}, {}});
      ASSERT_TRUE(testing::renderToPng(success, attendanceShot(QStringLiteral("panel_success"), lang, dark), QSize(560, 300)));
      ScannerFeedbackPanel missing({en ? QStringLiteral("No student was found with this code.")
                                       : QStringLiteral("لم يتم العثور على طالب بهذا الكود."),
                                    false, std::nullopt, [] {}, [] {}});
      ASSERT_TRUE(testing::renderToPng(missing, attendanceShot(QStringLiteral("panel_not_found"), lang, dark), QSize(560, 330)));
    }
  }
}

TEST(AttendanceScreensRenderTest, QuickAttendanceStatesInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useAttendanceLanguage(lang, dark);
      const QSize size(900, 820);
      // An ASSERT inside a lambda leaves only the lambda. A failed picture fails the test, but the
      // states after it are still drawn.
      auto shot = [&](QWidget& w, const char* what) {
        ASSERT_TRUE(testing::renderToPng(w, attendanceShot(QStringLiteral("quick_%1").arg(QLatin1String(what)), lang, dark), size));
      };
      {
        // A new fixture per block keeps one state's scans and data out of the next. The three
        // pictures in this block share a screen, so their order counts.
        testing::QuickAttendanceFixture f{kRenderNow};
        auto screen = f.open();
        shot(*screen, "ready");
        screen->onScan(QStringLiteral("unknown"));
        shot(*screen, "not_found");
        screen->setScanSource(BarcodeScanSource::camera);
        screen->resetScanner();
        shot(*screen, "no_camera");
      }
      {
        testing::QuickAttendanceFixture f{kRenderNow};
        // The lessons are in place before the screen opens. The running one began at 14:50, and
        // the absence a week earlier gives the student some history.
        f.repo.sessions = {scanSession("prev", kRenderNow.addDays(-7), QStringLiteral("Math 1"), QStringLiteral("absent")),
                           scanSession("run", kRenderNow.addSecs(-600), QStringLiteral("Math 1"))};
        auto screen = f.open();
        // A scan with one running lesson goes straight through to success, unlike the picks from
        // the search further down, which stop at the sheet.
        screen->onScan(QStringLiteral("C-1"));
        shot(*screen, "success");
      }
      // The disabled type is left out because it depends on the student's status and not on
      // lessons; the last block covers it.
      const std::pair<AttendanceScanResolutionType, const char*> types[] = {
          {AttendanceScanResolutionType::activeSession, "sheet_active"},
          {AttendanceScanResolutionType::multipleActiveSessions, "sheet_multiple"},
          {AttendanceScanResolutionType::upcomingToday, "sheet_upcoming"},
          {AttendanceScanResolutionType::endedToday, "sheet_ended"},
          {AttendanceScanResolutionType::noSessionToday, "sheet_none"}};
      for (const auto& [type, name] : types) {
        testing::QuickAttendanceFixture f{kRenderNow};
        // Only the lessons are handed over, not the type. The screen has to reach the state named
        // in the table from their times against kRenderNow.
        f.repo.sessions = sheetInputs(type).resolution.sessions;
        auto screen = f.open();
        screen->showSearch();  // a pick stops at the sheet
        shot(*screen, name);
      }
      {
        testing::QuickAttendanceFixture f{kRenderNow};
        // Changed before the screen opens, so the pick already meets an inactive student.
        f.repo.students.front().status = QStringLiteral("inactive");
        auto screen = f.open();
        screen->showSearch();
        shot(*screen, "sheet_disabled");
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
