// Step 4: Monday's first lesson. Today's lessons on the dashboard; at the
// check-in desk three students pass their cards under the USB reader, one
// who forgot his card is found by name, and a card read again changes
// nothing; the student who did not come is marked absent in the lesson's
// attendance editor.
#include "road.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/layout/sidebar_destination.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"
#include "features/attendance/presentation/pages/quick_attendance_screen.h"
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"
#include "features/attendance/presentation/widgets/manual_student_search_sheet.h"
#include "features/attendance/presentation/widgets/recent_scans_list.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"
#include "features/attendance/presentation/widgets/student_search_tab.h"
#include "features/attendance/presentation/widgets/usb_scan_tab.h"
#include "core/input/barcode/usb_scanner_listener.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/group_sessions_screen.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

// One row of the roster query in stepAttendance. The id keys the attendance lookups, the name is
// what the search types and the recent scans list shows, and the code is the text a scan sends.
struct AttendanceRoadStudent {
  QString id;
  QString name;
  QString code;
};

// Collects the cards afresh on each call, so a poll works on the cards present in that pass. It
// answers an empty list while the today widget is not shown, which lets callers wait on the size
// alone.
QList<SessionCardWidget*> todayCards(Road& road) {
  QList<SessionCardWidget*> out;
  if (auto* today = road.shown<TodaySessionsWidget>())
    for (SessionCardWidget* card : today->findChildren<SessionCardWidget*>())
      if (card->isVisible()) out.append(card);
  return out;
}

// A null screen counts as not ready; the test stops before the cubit is read.
bool scanScreenReady(QuickAttendanceScreen* screen) {
  return screen && std::holds_alternative<AttendanceScanReady>(screen->cubit().state());
}

// One card under the reader: the burst goes to the reader, which the
// screen keeps focused; a running, unrecorded lesson is marked at once.
void scanCard(Road& road, QuickAttendanceScreen* screen, const AttendanceRoadStudent& student,
              const QString& sessionId) {
  // The wait comes before the scan because the previous call may have returned while the desk
  // still stood in its success state.
  ASSERT_TRUE(road.waitUntil([&] { return scanScreenReady(screen); })) << describe(road);
  // A missing USB tab becomes a null reader, so the next line fails with a message instead of the
  // step reading through a null pointer.
  UsbScannerListener* reader = screen->usbTab() ? screen->usbTab()->listener() : nullptr;
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(road.waitUntil([&] { return reader->hasFocus(); })) << "the reader does not hold the focus";
  road.scan(student.code);
  // The stored status decides, not the screen: the scan counts only once this student's attendance
  // in this lesson reads "attended".
  ASSERT_TRUE(road.waitUntil([&] { return attendanceStatus(road, sessionId, student.id) == u"attended"; }))
      << student.name.toStdString() << " was not marked present; " << describe(road);
  // Either state will do. The success state may already have given way to ready when the poll
  // looks, so waiting for success alone could miss it.
  ASSERT_TRUE(road.waitUntil([&] {
    return std::holds_alternative<AttendanceScanSuccess>(screen->cubit().state()) || scanScreenReady(screen);
  }));
}

}  // namespace

// The step needs the road's clock to stand on this Monday, before 17:05, and group A to have its
// five students. It works in order through the dashboard, the desk and the group's editor, ends
// back on the dashboard, and only then checks the rows it left. Most checks are fatal, because
// each stage starts from the screen the one before it reached.
void stepAttendance(Road& road) {
  const bool ar = road.arabic();
  const QDate monday(2026, 12, 7);
  const QString groupA = groupIdNamed(road, plan::groupA(ar));
  const QString groupB = groupIdNamed(road, plan::groupB(ar));
  ASSERT_FALSE(groupA.isEmpty());
  ASSERT_FALSE(groupB.isEmpty());
  const auto lesson = groupLessonAt(road, groupA, QDateTime(monday, plan::groupATime()));
  ASSERT_TRUE(lesson.has_value()) << "no lesson of group A at 17:00 today";
  EXPECT_EQ(lesson->minutes, plan::kGroupADurationMinutes);
  EXPECT_EQ(lesson->status, QStringLiteral("scheduled"));
  const auto lessonB = groupLessonAt(road, groupB, QDateTime(monday, plan::groupBTime()));
  ASSERT_TRUE(lessonB.has_value()) << "no lesson of group B at 19:00 today";

  // Group A's students on the lesson, in the plan's order.
  QList<AttendanceRoadStudent> students;
  // The roster as it stands at the lesson's start. Joining exactly at 17:00 counts, leaving
  // exactly at 17:00 does not, and a null left_at means still a member.
  const QList<QVariantList> members = road.rows(
      QStringLiteral("SELECT s.id, s.name, s.code FROM group_members m JOIN students s ON s.id = m.student_id "
                     "WHERE m.group_id = ? AND s.is_deleted = 0 AND m.joined_at <= ? "
                     "AND (m.left_at IS NULL OR m.left_at > ?) ORDER BY m.rowid"),
      {groupA, lesson->at.toSecsSinceEpoch(), lesson->at.toSecsSinceEpoch()});
  for (const QVariantList& m : members) students.append({m[0].toString(), m[1].toString(), m[2].toString()});
  // A name the plan does not know gets kStudentCount, one past the last valid index, and so sorts
  // behind every planned student.
  const auto planIndex = [ar](const QString& name) {
    for (int i = 0; i < plan::kStudentCount; ++i)
      if (plan::studentName(i, ar) == name) return i;
    return plan::kStudentCount;
  };
  // From here on the positions have fixed roles: 0 to 2 are scanned, 3 is found by name and 4 is
  // marked absent. The stable sort keeps equal indexes in the query's rowid order.
  std::stable_sort(students.begin(), students.end(), [&](const auto& a, const auto& b) {
    return planIndex(a.name) < planIndex(b.name);
  });
  // This guards the fixed indexes up to students[4] used below, so it has to be fatal.
  ASSERT_EQ(students.size(), 5) << "group A should have five students at its Monday lesson";
  for (const AttendanceRoadStudent& s : students) ASSERT_FALSE(s.code.isEmpty()) << s.name.toStdString();

  // Ten minutes before: both of today's group lessons are on the dashboard,
  // the first one counting down.
  road.settle();
  ASSERT_TRUE(road.waitUntil([&] { return todayCards(road).size() == 2; })) << describe(road);
  {
    const QList<SessionCardWidget*> cards = todayCards(road);
    QStringList ids;
    // The ids are compared as a set, so the order in which the dashboard lays out the cards does
    // not matter.
    for (SessionCardWidget* card : cards) ids << card->session().id;
    EXPECT_TRUE(ids.contains(lesson->id));
    EXPECT_TRUE(ids.contains(lessonB->id));
  }
  road.shot(QStringLiteral("04a_today_before"));

  // 17:05: the lesson runs; the teacher opens the check-in desk.
  road.advanceClock(QDateTime(monday, QTime(17, 5)).toSecsSinceEpoch() - road.now().toSecsSinceEpoch());
  ASSERT_EQ(road.now(), QDateTime(monday, QTime(17, 5)));
  road.settle();
  road.shot(QStringLiteral("04b_today_running"));
  // The base for the table check at the end of the step. It is taken after the clock has moved and
  // the app has settled, so what that alone changed is not counted against the check-in.
  const DatabaseSnapshot before = road.snapshot();
  QuickActionCard* deskCard = nullptr;
  for (QuickActionCard* c : road.allShown<QuickActionCard>())
    if (c->config().label == road.text(QStringLiteral(u"تسجيل الحضور"), QStringLiteral("Quick Attendance"))) deskCard = c;
  ASSERT_TRUE(road.click(deskCard)) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/quick-attendance"))) << describe(road);
  auto* desk = road.waitShown<QuickAttendanceScreen>();
  ASSERT_NE(desk, nullptr);
  // scanCard takes its reader from the USB tab, so the desk has to open with that source.
  ASSERT_EQ(desk->scanSource(), BarcodeScanSource::usb);
  road.settle();
  road.shot(QStringLiteral("04c_desk_ready"));

  // Three cards under the reader.
  for (int i = 0; i < 3; ++i) {
    scanCard(road, desk, students[i], lesson->id);
    // A failed ASSERT inside scanCard leaves only that helper. Without this check the loop would
    // go on to the next card after a failure.
    if (::testing::Test::HasFatalFailure()) return;
    if (i == 0) road.shot(QStringLiteral("04d_desk_marked"));
  }
  // The third scanCard may have returned in the success state, so the desk is awaited once more
  // before its list is read.
  ASSERT_TRUE(road.waitUntil([&] { return scanScreenReady(desk); })) << describe(road);
  // The list shows the newest scan first: third, second, first.
  EXPECT_EQ(desk->recentScans()->shownNames(),
            (QStringList{students[2].name, students[1].name, students[0].name}));
  road.shot(QStringLiteral("04e_desk_three"));

  // The same card again at once: the reader's burst is ignored.
  const DatabaseSnapshot afterScans = road.snapshot();
  // The repeat is sent without scanCard: that helper waits for "attended", which already holds for
  // this student and would prove nothing.
  road.scan(students[0].code);
  road.settle();
  EXPECT_TRUE(scanScreenReady(desk)) << describe(road);
  // And a minute later: the student is found, already present; nothing is
  // marked again.
  road.advanceClock(60);
  road.scan(students[0].code);
  auto* sheet = road.waitShown<AttendanceResolutionSheet>();
  ASSERT_NE(sheet, nullptr) << describe(road);
  road.shot(QStringLiteral("04f_desk_again"));
  {
    // A push to the hosted side may update the queued rows of the earlier
    // scans meanwhile (the clock moved a minute; a slow run meets it): the
    // queue takes no new row.
    const QStringList changed = road.unexpectedChanges(afterScans, {{QStringLiteral("sync_queue"), {0}}});
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  }
  ASSERT_TRUE(road.click(sheet->closeButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return scanScreenReady(desk); })) << describe(road);

  // The fourth forgot his card: found by name.
  ASSERT_TRUE(road.click(desk->searchButton())) << describe(road);
  auto* search = road.waitShown<ManualStudentSearchSheet>();
  ASSERT_NE(search, nullptr) << describe(road);
  road.type(search->nameTab()->field(), students[3].name);
  // A single result makes row 0 this student. With more than one, the click below could pick
  // someone else.
  ASSERT_TRUE(road.waitUntil([&] { return search->nameTab()->results().size() == 1; })) << describe(road);
  road.shot(QStringLiteral("04g_search"));
  {
    QListView* list = search->nameTab()->resultsView();
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    road.settle();
  }
  // The sheet from the repeated scan has been closed, so the pointer is fetched anew for the
  // student found by name.
  sheet = road.waitShown<AttendanceResolutionSheet>();
  ASSERT_NE(sheet, nullptr) << describe(road);
  road.shot(QStringLiteral("04h_found"));
  ASSERT_TRUE(road.click(sheet->actionButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return attendanceStatus(road, lesson->id, students[3].id) == u"attended"; }))
      << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return scanScreenReady(desk); })) << describe(road);
  // The reader is ready for the next card.
  EXPECT_TRUE(road.waitUntil([&] { return desk->usbTab() && desk->usbTab()->listener()->hasFocus(); }))
      << "the reader lost the focus";
  road.shot(QStringLiteral("04i_desk_four"));

  // Back on the dashboard, the lesson's card leads to its group and the
  // group's lessons to the attendance editor.
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  SessionCardWidget* card = nullptr;
  // The wait covers the live section and its button as well as the card, because the click below
  // goes straight through both.
  ASSERT_TRUE(road.waitUntil([&] {
    for (SessionCardWidget* c : todayCards(road))
      if (c->session().id == lesson->id) card = c;
    return card != nullptr && card->liveSection() && card->liveSection()->viewButton();
  })) << describe(road);
  ASSERT_TRUE(road.click(card->liveSection()->viewButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups/") + groupA)) << describe(road);
  ASSERT_NE(road.waitShown<GroupDetailScreen>(), nullptr);
  road.settle();
  ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"متابعة يومية"), QStringLiteral("Daily follow-up"))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups/") + groupA + QStringLiteral("/sessions"))) << describe(road);
  QWidget* tile = road.waitShown<QWidget>(QStringLiteral("group-session-card-") + lesson->id);
  ASSERT_NE(tile, nullptr) << describe(road);
  road.shot(QStringLiteral("04j_group_lessons"));
  ASSERT_TRUE(road.click(tile)) << describe(road);
  auto* editor = road.waitShown<GroupAttendanceScreen>();
  ASSERT_NE(editor, nullptr) << describe(road);
  // Content alone is not enough: the editor must also allow writing before a status can be
  // changed.
  ASSERT_TRUE(road.waitUntil([&] { return editor->content() != nullptr && editor->canWrite(); })) << describe(road);
  GroupAttendanceStudentCard* absentCard = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (absentCard = editor->content()->cardOf(students[4].id)) != nullptr; }));
  // The four marked at the desk must already look present here, which shows that the editor reads
  // what the desk recorded.
  for (int i = 0; i < 4; ++i) {
    GroupAttendanceStudentCard* c = editor->content()->cardOf(students[i].id);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->statusControl()->segment(GroupAttendanceStatus::present)->isSelectedLook())
        << students[i].name.toStdString();
  }
  road.shot(QStringLiteral("04k_editor"));
  // The absent student's card is brought into view first, since the segment is clicked with its
  // place on the screen.
  editor->content()->scrollArea()->ensureWidgetVisible(absentCard);
  ASSERT_TRUE(road.click(absentCard->statusControl()->segment(GroupAttendanceStatus::absent))) << describe(road);
  road.shot(QStringLiteral("04l_editor_absent"));
  ASSERT_TRUE(road.click(editor->actionBar()->primaryButton())) << describe(road);
  // The row is awaited after the primary button, so the absence is checked as stored and not
  // merely as selected in the editor.
  ASSERT_TRUE(road.waitUntil([&] { return attendanceStatus(road, lesson->id, students[4].id) == u"absent"; }))
      << describe(road);
  road.settle();
  road.shot(QStringLiteral("04m_editor_saved"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // The lesson's rows: four present, one absent, the lesson attended.
  const QList<QVariantList> rows = road.rows(
      QStringLiteral("SELECT student_id, status FROM group_session_attendance WHERE session_id = ? AND is_deleted = 0"),
      {lesson->id});
  // Five live rows, together with a status for each of the five students below, leave no room for
  // a second row of one student.
  EXPECT_EQ(rows.size(), 5);
  for (int i = 0; i < students.size(); ++i)
    EXPECT_EQ(attendanceStatus(road, lesson->id, students[i].id),
              i == 4 ? QStringLiteral("absent") : QStringLiteral("attended"))
        << students[i].name.toStdString();
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT status FROM sessions WHERE id = ?"), {lesson->id})->toString(),
            QStringLiteral("attended"));
  // Deleted rows count too, as the query has no is_deleted filter: no other lesson, group B's at
  // 19:00 included, may have an attendance row.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM group_session_attendance WHERE session_id <> ?"),
                       {lesson->id}),
            0);
  // A recorded lesson brings the month's dues with it: one December tuition
  // of the group's price for each of its students, no due of the lesson.
  for (const AttendanceRoadStudent& s : students)
    EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM billing_obligations WHERE student_id = ? AND group_id = ? "
                                        "AND category = 'tuition' AND target_year = 2026 AND target_month = 12 "
                                        "AND adjusted_amount = ? AND is_deleted = 0"),
                         {s.id, groupA, plan::kGroupAMonthly}),
              1)
        << s.name.toStdString();
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM billing_obligations WHERE session_id = ?"), {lesson->id}), 0);
  // Covers everything since 17:05. Five attendance rows are expected, and sessions may change but
  // gain no row, as the lesson only takes a new status. A table not listed here must be untouched.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("group_session_attendance"), {5}},
                                                              {QStringLiteral("billing_obligations"), {}},
                                                              {QStringLiteral("sessions"), {0}},
                                                              {QStringLiteral("group_session_roster"), {}},
                                                              {QStringLiteral("notification_queue"), {}},
                                                              {QStringLiteral("workspace_outbox"), {}},
                                                              {QStringLiteral("sync_queue"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
