// Month step 1: the follow-up of group A's Monday lesson. After the lesson
// the teacher opens the parent reports, finds the lesson among the day's
// lessons and opens its follow-up page; from three students' rows she goes
// to the lesson's attendance editor and records the homework, the
// participation rating, a recitation score out of the group's maximum of 10
// and a note, and saves. The follow-up page and the
// day's lessons show what she recorded, and so does the group's own daily
// follow-up in its parent reports page.
#include "road.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"
#include "month_steps.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/utils/arabic_numerals.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/widgets/attendance/attendance_draft_text_field.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace follow_up_step {

// What the teacher records for one student: the rating she taps, how often
// she taps the homework toggle (once: done, twice: not done) and her note.
struct FollowUpEntry {
  int student = 0;
  StudentPerformance rating = StudentPerformance::good;
  /// The stored score of the rating and its word in the daily report.
  int score = 3;
  QString ratingText;
  bool homeworkDone = true;
  QString note;
  /// The recitation score typed in, out of the group's maximum.
  int recitation = 0;
};

/// The recitation maximum the teacher sets for the group's lesson.
constexpr int kRecitationMax = 10;

QList<FollowUpEntry> followUpEntries(const Road& road) {
  return {
      {0, StudentPerformance::excellent, 5, QStringLiteral(u"ممتاز"), true,
       road.text(QStringLiteral(u"حفظ الدرس كاملًا"), QStringLiteral("Knew the whole lesson")), 8},
      {1, StudentPerformance::good, 3, QStringLiteral(u"جيد"), true,
       road.text(QStringLiteral(u"تحتاج مراجعة جدول الضرب"), QStringLiteral("Should revise the times table")), 6},
      {2, StudentPerformance::needsImprovement, 1, QStringLiteral(u"يحتاج تحسين"), false,
       road.text(QStringLiteral(u"نسي الكراسة في البيت"), QStringLiteral("Left his notebook at home")), 3},
  };
}

// The report texts of a homework flag (the daily report's, Arabic in both
// languages).
QString homeworkWord(std::optional<bool> done) {
  if (!done) return QStringLiteral(u"غير مسجل");
  return *done ? QStringLiteral(u"منجز") : QStringLiteral(u"لم يُنجز");
}

QString fieldName(const Road& road, const char* key) {
  const auto name = road.scalar(QStringLiteral("SELECT name FROM follow_up_field_definitions WHERE key = ?"),
                                {QString::fromLatin1(key)});
  return name ? name->toString() : QString();
}

// The row of a student in a follow-up list; -1 when not listed.
int followUpRowOf(DailyFollowUpStudentList* list, const QString& studentId) {
  for (int r = 0; list != nullptr && list->shownStudent(r) != nullptr; ++r)
    if (list->shownStudent(r)->studentId == studentId) return r;
  return -1;
}

// The pills of each listed student as the rows paint them, by student id.
QMap<QString, QStringList> shownPills(DailyFollowUpStudentList* list, bool english) {
  QMap<QString, QStringList> out;
  for (int r = 0; list != nullptr && list->shownStudent(r) != nullptr; ++r) {
    const DailyStudentReportData* s = list->shownStudent(r);
    QStringList texts;
    for (const DailyFollowUpStudentRow::Pill& pill : DailyFollowUpStudentRow::pills(*s, english)) texts << pill.text;
    out.insert(s->studentId, texts);
  }
  return out;
}

QString pillsText(const QMap<QString, QStringList>& pills) {
  QStringList out;
  for (auto it = pills.cbegin(); it != pills.cend(); ++it) out << it.key() + QStringLiteral(": ") + it->join(u" | ");
  return out.join(u'\n');
}

// Each listed student's homework, rating and note texts as the report
// data of the list holds them, by student id.
QMap<QString, QString> shownReport(DailyFollowUpStudentList* list) {
  QMap<QString, QString> out;
  for (int r = 0; list != nullptr && list->shownStudent(r) != nullptr; ++r) {
    const DailyStudentReportData* s = list->shownStudent(r);
    out.insert(s->studentId, QStringList{s->attendanceLabel, s->homeworkText, s->performanceText, s->note.value_or(QString())}
                                 .join(u" | "));
  }
  return out;
}

// The lesson cards of the follow-up home as it shows them: day headers
// and "title · status" lines.
QStringList homeLines(DailyFollowUpHomeBody* body) {
  return body != nullptr && body->list() != nullptr ? body->list()->homeModel()->shownTexts() : QStringList();
}

// An entry's rating, homework and note as a line, for a failure's message.
std::string entryLine(const GroupAttendanceEntry* e) {
  if (e == nullptr) return "<none>";
  return QStringLiteral("rating=%1 homework=%2 note=%3 recitation=%4/%5")
      .arg(e->performance ? QString::number(static_cast<int>(*e->performance)) : QStringLiteral("-"))
      .arg(e->isHomeworkDone ? QString::number(*e->isHomeworkDone ? 1 : 0) : QStringLiteral("-"))
      .arg(e->note.value_or(QStringLiteral("-")))
      .arg(e->recitationScore ? QString::number(*e->recitationScore) : QStringLiteral("-"))
      .arg(e->recitationMaxScore ? QString::number(*e->recitationMaxScore) : QStringLiteral("-"))
      .toStdString();
}

// A number as the teacher's keyboard types it: Arabic digits in Arabic.
QString typedNumber(const Road& road, int n) {
  return ArabicNumerals::localize(QString::number(n), road.arabic() ? QStringLiteral("ar") : QStringLiteral("en"));
}

// Opens the student's row of the follow-up page in the attendance editor
// (a tap on the row's edit button) and records the entry there; back on the
// follow-up page once saved.
void recordInEditor(Road& road, const QString& groupId, const QString& sessionId, const QString& studentId,
                    const FollowUpEntry& entry, const QString& shotName) {
  auto* page = road.shown<DailyFollowUpPage>();
  ASSERT_NE(page, nullptr) << describe(road);
  DailyFollowUpStudentList* list = page->view()->studentList();
  const int row = followUpRowOf(list, studentId);
  ASSERT_GE(row, 0) << describe(road);
  const DailyFollowUpStudentRow::Geometry parts = list->rowGeometry(row);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, parts.editButton.center());
  road.settle();
  ASSERT_TRUE(road.waitUntil([&] {
    return road.location().startsWith(QStringLiteral("/groups/") + groupId + QStringLiteral("/attendance"));
  })) << describe(road);
  EXPECT_TRUE(road.location().contains(QStringLiteral("studentId=") + studentId)) << road.location().toStdString();
  auto* editor = road.waitShown<GroupAttendanceScreen>();
  ASSERT_NE(editor, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    const auto lifecycle = editor->editor().state().lifecycle;
    return editor->content() != nullptr && editor->canWrite() &&
           (lifecycle == AttendanceEditorLifecycle::newDraft || lifecycle == AttendanceEditorLifecycle::saved);
  })) << describe(road);
  road.settle();
  // Opened on the student: the list shows that student's card alone.
  ASSERT_TRUE(road.waitUntil([&] { return editor->content()->visibleCards().size() == 1; })) << describe(road);
  EXPECT_EQ(editor->content()->visibleCards().front()->student().id, studentId);

  if (editor->editor().state().lifecycle == AttendanceEditorLifecycle::newDraft) {
    // Nothing recorded yet: everyone came.
    ASSERT_TRUE(road.click(editor->content()->markAllPresentButton())) << describe(road);
  } else {
    ASSERT_TRUE(road.click(editor->actionBar()->primaryButton())) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return editor->editor().state().lifecycle == AttendanceEditorLifecycle::editing; }))
        << describe(road);
  }
  // The student's card in its editable layout (looked up again after each
  // change, as the list redraws from the draft).
  const auto card = [&]() -> GroupAttendanceStudentCard* {
    GroupAttendanceStudentCard* c = editor->content() ? editor->content()->cardOf(studentId) : nullptr;
    return c != nullptr && c->ratingControl() != nullptr && c->homeworkControl() != nullptr ? c : nullptr;
  };
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  // Where a rating stands, for a failure's message: the editor's draft, the
  // card's own entry and the editor's lifecycle.
  const auto held = [&] {
    return "draft " + entryLine(findAttendanceEntry(editor->editor().state().draft, studentId)) + ", card " +
           entryLine(&card()->inputs().entry) + ", lifecycle " +
           std::to_string(static_cast<int>(editor->editor().state().lifecycle));
  };
  EXPECT_TRUE(card()->statusControl()->segment(GroupAttendanceStatus::present)->isSelectedLook());
  ASSERT_TRUE(road.click(card()->ratingControl()->segment(entry.rating))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  {
    const GroupAttendanceEntry* drafted = findAttendanceEntry(editor->editor().state().draft, studentId);
    EXPECT_TRUE(drafted != nullptr && drafted->performance == entry.rating) << "the tap on the rating: " << held();
  }
  ASSERT_TRUE(road.click(card()->homeworkControl())) << describe(road);
  if (!entry.homeworkDone) {
    ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
    ASSERT_TRUE(road.click(card()->homeworkControl())) << describe(road);
  }
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  if (!card()->isExpanded()) {
    ASSERT_TRUE(road.click(card()->expandRow())) << describe(road);
  }
  ASSERT_TRUE(road.waitUntil([&] {
    return card() != nullptr && card()->details() != nullptr && card()->details()->noteField() != nullptr;
  })) << describe(road);
  // The recitation: the group's maximum of 10 (set once; later lessons'
  // editors take it from the saved scores), then the score.
  if (QLineEdit* max = editor->content()->recitationCard()->maxField(); max->text().isEmpty()) {
    editor->content()->scrollArea()->ensureWidgetVisible(max);
    ASSERT_TRUE(road.click(max)) << describe(road);
    road.type(max, typedNumber(road, kRecitationMax));
    road.settle();
  }
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr && card()->details() != nullptr; })) << describe(road);
  {
    QLineEdit* recitation = card()->details()->recitationInput();
    editor->content()->scrollArea()->ensureWidgetVisible(recitation);
    ASSERT_TRUE(road.click(recitation)) << describe(road);
    road.type(recitation, typedNumber(road, entry.recitation));
    road.settle();
  }
  ASSERT_TRUE(road.waitUntil([&] {
    return card() != nullptr && card()->details() != nullptr && card()->details()->noteField() != nullptr;
  })) << describe(road);
  {
    const GroupAttendanceEntry* drafted = findAttendanceEntry(editor->editor().state().draft, studentId);
    EXPECT_TRUE(drafted != nullptr && drafted->recitationScore == entry.recitation &&
                drafted->recitationMaxScore == kRecitationMax)
        << "the typed recitation: " << held();
  }
  QPlainTextEdit* note = card()->details()->noteField()->editor();
  editor->content()->scrollArea()->ensureWidgetVisible(note);
  ASSERT_TRUE(road.click(note)) << describe(road);
  road.type(note, entry.note);
  road.settle();
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  EXPECT_TRUE(card()->ratingControl()->segment(entry.rating)->isSelectedLook()) << "before the save: " << held();
  EXPECT_EQ(card()->homeworkControl()->shownText(),
            entry.homeworkDone ? road.text(QStringLiteral(u"تم حل الواجب"), QStringLiteral("Homework done"))
                               : road.text(QStringLiteral(u"لم يتم حل الواجب"), QStringLiteral("Homework not done")));
  road.shot(shotName);

  ASSERT_TRUE(road.click(editor->actionBar()->primaryButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return editor->editor().state().lifecycle == AttendanceEditorLifecycle::saved; }))
      << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return road.scalar(QStringLiteral("SELECT notes FROM group_session_attendance WHERE session_id = ? AND "
                                      "student_id = ? AND is_deleted = 0"),
                       {sessionId, studentId})
               .value_or(QVariant())
               .toString() == entry.note;
  })) << describe(road);
  // The rating went in with the note: a rating missing later was lost after this save.
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT performance_score FROM group_session_attendance WHERE session_id = ? AND "
                                       "student_id = ? AND is_deleted = 0"),
                        {sessionId, studentId})
                .value_or(QVariant())
                .toString(),
            QString::number(entry.score))
      << "saved from the draft " << entryLine(findAttendanceEntry(editor->editor().state().persisted, studentId));
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT recitation_score || '/' || recitation_max_score FROM group_session_attendance "
                                       "WHERE session_id = ? AND student_id = ? AND is_deleted = 0"),
                        {sessionId, studentId})
                .value_or(QVariant())
                .toString(),
            QStringLiteral("%1/%2").arg(entry.recitation).arg(kRecitationMax))
      << "saved from the draft " << entryLine(findAttendanceEntry(editor->editor().state().persisted, studentId));
  // The saved card reads the rating and the score, each as entered.
  {
    GroupAttendanceStudentCard* saved = nullptr;
    ASSERT_TRUE(road.waitUntil([&] {
      saved = editor->content() ? editor->content()->cardOf(studentId) : nullptr;
      return saved != nullptr && saved->readOnlyLines().join(u'\n').contains(
                                     QStringLiteral("%1 / %2").arg(entry.recitation).arg(kRecitationMax));
    })) << (saved ? saved->readOnlyLines().join(u'\n').toStdString() : std::string("<no card>"));
  }
  road.settle();
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("attendance-back")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return road.shown<GroupAttendanceScreen>() == nullptr && road.shown<DailyFollowUpPage>() != nullptr;
  })) << describe(road);
}

// In the step's namespace: its helpers come before same-named ones of
// other steps of the road's one unity unit.
void run(Road& road) {
  const bool ar = road.arabic();
  // The first weeks end on Monday 14 December before group A's lesson.
  const QDate monday(2026, 12, 14);
  const QString groupA = groupIdNamed(road, plan::groupA(ar));
  ASSERT_FALSE(groupA.isEmpty());
  const auto lesson = groupLessonAt(road, groupA, QDateTime(monday, plan::groupATime()));
  ASSERT_TRUE(lesson.has_value()) << "no lesson of group A on Monday 14 December";
  ASSERT_EQ(lesson->status, QStringLiteral("scheduled"));
  QStringList ids;
  for (int i = 0; i < plan::kGroupAStudents; ++i) ids << studentIdNamed(road, plan::studentName(i, ar));
  const QList<FollowUpEntry> entries = followUpEntries(road);
  const QString memorization = fieldName(road, "memorization");
  const QString homework = fieldName(road, "homework");
  ASSERT_FALSE(memorization.isEmpty());
  ASSERT_FALSE(homework.isEmpty());

  // 18:35: the lesson of 17:00 (90 minutes) is over; a lesson's attendance
  // can be written only once it has started.
  moveClockTo(road, QDateTime(monday, QTime(18, 35)));
  if (::testing::Test::HasFatalFailure()) return;
  road.settle();
  const DatabaseSnapshot before = road.snapshot();

  // The parent reports, on the day's follow-up.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"تقارير أولياء الأمور"), QStringLiteral("Parent Reports"))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports/parent"))) << describe(road);
  auto* center = road.waitShown<ParentReportsCenterPage>();
  ASSERT_NE(center, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return center->shownBody() == u"ready" && center->periodSelector() != nullptr; }))
      << describe(road);
  if (center->periodSelector()->selected() != ParentReportPeriodType::today) {
    ASSERT_TRUE(road.click(center->periodSelector()->pill(ParentReportPeriodType::today))) << describe(road);
  }
  DailyFollowUpHomeBody* home = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    home = road.shown<DailyFollowUpHomeBody>();
    return home != nullptr && home->shownPart() == u"list";
  })) << describe(road);
  // The lessons of today and the six days before, newest first: today's two
  // group lessons, then Thursday's of group A and Wednesday's private one,
  // none of them recorded yet.
  const QString notRecorded = road.text(QStringLiteral(u"لم تُسجل"), QStringLiteral("Not recorded"));
  const QString complete = road.text(QStringLiteral(u"مكتملة"), QStringLiteral("Complete"));
  const auto homeExpected = [&](const QString& todayHeader, const QString& groupAStatus) {
    return QStringList{todayHeader,
                       plan::groupB(ar) + QStringLiteral(" · ") + notRecorded,
                       plan::groupA(ar) + QStringLiteral(" · ") + groupAStatus,
                       road.text(QStringLiteral(u"هذا الأسبوع ٠/٢"), QStringLiteral("This Week 0/2")),
                       plan::groupA(ar) + QStringLiteral(" · ") + notRecorded,
                       plan::privateStudent(ar) + QStringLiteral(" · ") + notRecorded};
  };
  const QStringList homeBefore =
      homeExpected(road.text(QStringLiteral(u"اليوم ٠/٢"), QStringLiteral("Today 0/2")), notRecorded);
  EXPECT_TRUE(road.waitUntil([&] { return homeLines(home) == homeBefore; }))
      << homeLines(home).join(u'\n').toStdString();
  EXPECT_EQ(home->summaryCard()->lineText(),
            road.text(QStringLiteral(u"٠ من ٤ حصة مكتملة"), QStringLiteral("0 of 4 sessions complete")));
  road.shot(QStringLiteral("m01a_follow_up_home"));

  // The lesson's card opens its follow-up page.
  {
    DailyFollowUpHomeList* list = home->list();
    int row = -1;
    for (int r = 0; r < list->homeModel()->rowCount(); ++r)
      if (const auto* item = list->homeModel()->rowAt(r); item && !item->header && item->session.sessionId == lesson->id)
        row = r;
    ASSERT_GE(row, 0) << homeLines(home).join(u'\n').toStdString();
    list->scrollTo(list->homeModel()->index(row));
    road.settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->homeModel()->index(row)).center());
    road.settle();
  }
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports/parent/daily-followup/session/") + lesson->id))
      << describe(road);
  auto* page = road.waitShown<DailyFollowUpPage>();
  ASSERT_NE(page, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return page->view()->shownPart() == u"list"; })) << describe(road);
  EXPECT_EQ(page->titleText()->text(), plan::groupA(ar));
  // Nobody recorded: five rows, no pill beyond "Not recorded" and the
  // fields that say so.
  {
    DailyFollowUpStudentList* list = page->view()->studentList();
    EXPECT_EQ(page->view()->summaryCard()->recorded(), 0);
    EXPECT_EQ(page->view()->summaryCard()->total(), plan::kGroupAStudents);
    EXPECT_EQ(list->model()->rowCount(), plan::kGroupAStudents);
    for (const QString& id : ids) EXPECT_GE(followUpRowOf(list, id), 0) << id.toStdString();
    EXPECT_TRUE(page->view()->groupSendBar()->isVisible());
  }
  road.shot(QStringLiteral("m01b_follow_up_page"));

  // Three students recorded, each from the row's edit button.
  for (const FollowUpEntry& entry : entries) {
    recordInEditor(road, groupA, lesson->id, ids[entry.student], entry,
                   QStringLiteral("m01c_editor_%1").arg(entry.student + 1));
    if (::testing::Test::HasFatalFailure()) return;
  }
  page = road.shown<DailyFollowUpPage>();
  ASSERT_NE(page, nullptr) << describe(road);

  // The page came back to each save with the lesson loaded again.
  const QString present = road.text(QStringLiteral(u"حاضر"), QStringLiteral("Present"));
  // The rows name the built-in fields and their levels in the screen's
  // language; the report itself stays Arabic.
  const QString memorizationName = road.text(memorization, QStringLiteral("Memorization"));
  const QString homeworkName = road.text(homework, QStringLiteral("Homework"));
  const auto homeworkPill = [&](std::optional<bool> done) {
    const QString english = !done ? QStringLiteral("Not recorded") : *done ? QStringLiteral("Done") : QStringLiteral("Not done");
    return homeworkName + QStringLiteral(": ") + road.text(homeworkWord(done), english);
  };
  const QString memorizationPill =
      memorizationName + QStringLiteral(": ") + road.text(QStringLiteral(u"غير مسجل"), QStringLiteral("Not recorded"));
  QMap<QString, QStringList> expectedPills;
  QMap<QString, QString> expectedReport;
  for (int i = 0; i < plan::kGroupAStudents; ++i) {
    expectedPills.insert(ids[i], {present, memorizationPill, homeworkPill(std::nullopt)});
    expectedReport.insert(ids[i], QStringList{QStringLiteral(u"حضر"), homeworkWord(std::nullopt), QStringLiteral(u"غير مسجل"),
                                              QString()}
                                      .join(u" | "));
  }
  for (const FollowUpEntry& e : entries) {
    // The recorded recitation stands on the memorisation line, as score/maximum.
    const QString recitationPill = memorizationName + QStringLiteral(": %1/%2").arg(e.recitation).arg(kRecitationMax);
    expectedPills[ids[e.student]] = {present, recitationPill, homeworkPill(e.homeworkDone)};
    expectedReport[ids[e.student]] =
        QStringList{QStringLiteral(u"حضر"), homeworkWord(e.homeworkDone), e.ratingText, e.note}.join(u" | ");
  }
  const bool english = !ar;
  EXPECT_TRUE(road.waitUntil([&] {
    return page->view()->shownPart() == u"list" && shownPills(page->view()->studentList(), english) == expectedPills &&
           shownReport(page->view()->studentList()) == expectedReport;
  })) << pillsText(shownPills(page->view()->studentList(), english)).toStdString() << "\nexpected:\n"
      << pillsText(expectedPills).toStdString();
  EXPECT_EQ(page->view()->summaryCard()->recorded(), plan::kGroupAStudents);
  EXPECT_TRUE(page->view()->summaryCard()->allRecorded());
  road.shot(QStringLiteral("m01d_follow_up_recorded"));

  // Back on the day's lessons, refreshed: the lesson is complete.
  ASSERT_TRUE(road.click(road.waitShownWithText(road.text(QStringLiteral(u"رجوع"), QStringLiteral("Back")))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/reports/parent"))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return (home = road.shown<DailyFollowUpHomeBody>()) != nullptr; })) << describe(road);
  ASSERT_TRUE(road.click(home->refreshButton())) << describe(road);
  const QStringList homeAfter =
      homeExpected(road.text(QStringLiteral(u"اليوم ١/٢"), QStringLiteral("Today 1/2")), complete);
  EXPECT_TRUE(road.waitUntil([&] { return home->shownPart() == u"list" && homeLines(home) == homeAfter; }))
      << homeLines(home).join(u'\n').toStdString();
  EXPECT_EQ(home->summaryCard()->lineText(),
            road.text(QStringLiteral(u"١ من ٤ حصة مكتملة"), QStringLiteral("1 of 4 sessions complete")));
  road.shot(QStringLiteral("m01e_follow_up_home_after"));

  // Group A's own parent reports: its daily follow-up opens on the newest
  // lesson and shows the same values.
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  openGroupDetail(road, plan::groupA(ar));
  if (::testing::Test::HasFatalFailure()) return;
  {
    // The group page's own tile (the sidebar's tool opens the reports of
    // every group).
    const QString label = road.text(QStringLiteral(u"تقارير أولياء الأمور"), QStringLiteral("Parent Reports"));
    QuickActionCard* tile = nullptr;
    ASSERT_TRUE(road.waitUntil([&] {
      if (auto* actions = road.shown<GroupDetailQuickActions>())
        for (QuickActionCard* c : actions->findChildren<QuickActionCard*>())
          if (c->config().label == label) tile = c;
      return tile != nullptr;
    })) << describe(road);
    if (auto* strip = road.shown<QScrollArea>(QStringLiteral("group-quick-actions-scroll"))) strip->ensureWidgetVisible(tile);
    road.settle();
    ASSERT_TRUE(road.click(tile)) << describe(road);
  }
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups/") + groupA + QStringLiteral("/parent-reports"))) << describe(road);
  auto* reports = road.waitShown<GroupParentReportsPage>();
  ASSERT_NE(reports, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !reports->isLoading(); })) << describe(road);
  if (reports->periodType() != ParentReportPeriodType::today) {
    ASSERT_TRUE(road.click(reports->periodSelector()->pill(ParentReportPeriodType::today))) << describe(road);
  }
  DailyFollowUpGroupSessionPanel* panel = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    panel = road.shown<DailyFollowUpGroupSessionPanel>();
    return panel != nullptr && panel->shownPart() == u"session" && panel->sessionView() != nullptr &&
           panel->sessionView()->shownPart() == u"list";
  })) << describe(road);
  EXPECT_EQ(panel->selectedSessionId(), lesson->id);
  // The group's lessons of the last 30 days: from 15 November on, Mondays
  // and Thursdays.
  {
    QStringList listed;
    for (const DailyFollowUpSessionSummary& s : panel->sessions()) listed << s.sessionId;
    QStringList expected;
    for (QDate d = monday; d > monday.addDays(-30); d = d.addDays(-1))
      if (d.dayOfWeek() == Qt::Monday || d.dayOfWeek() == Qt::Thursday)
        if (const auto l = groupLessonAt(road, groupA, QDateTime(d, plan::groupATime()))) expected << l->id;
    EXPECT_EQ(listed, expected);
  }
  EXPECT_TRUE(road.waitUntil([&] {
    return shownPills(panel->sessionView()->studentList(), english) == expectedPills &&
           shownReport(panel->sessionView()->studentList()) == expectedReport;
  })) << pillsText(shownPills(panel->sessionView()->studentList(), english)).toStdString();
  road.settle();
  road.shot(QStringLiteral("m01f_group_daily_follow_up"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // What the editor wrote: the lesson held, everyone present, and the
  // three students' rating, homework, recitation and note on their
  // attendance rows.
  QStringList expectedRows;
  for (int i = 0; i < plan::kGroupAStudents; ++i) {
    QString line = ids[i] + QStringLiteral("|attended|-|-|-|-|-|0");
    for (const FollowUpEntry& e : entries)
      if (e.student == i)
        line = QStringList{ids[i], QStringLiteral("attended"), QString::number(e.score), e.homeworkDone ? QStringLiteral("1") : QStringLiteral("0"),
                           e.note, QString::number(e.recitation), QString::number(kRecitationMax), QStringLiteral("0")}
                   .join(u'|');
    expectedRows << line;
  }
  expectedRows.sort();
  QStringList rows;
  for (const QVariantList& r : road.rows(QStringLiteral(
           "SELECT student_id, status, performance_score, is_homework_done, notes, recitation_score, "
           "recitation_max_score, is_deleted FROM group_session_attendance WHERE session_id = ?"),
           {lesson->id})) {
    QStringList cells;
    for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
    rows << cells.join(u'|');
  }
  rows.sort();
  EXPECT_EQ(rows.join(u'\n').toStdString(), expectedRows.join(u'\n').toStdString());
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT status FROM sessions WHERE id = ?"), {lesson->id})->toString(),
            QStringLiteral("attended"));
  // The lesson's roster holds its five students; no other lesson got rows.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(DISTINCT student_id) FROM group_session_roster WHERE session_id = ?"),
                       {lesson->id}),
            plan::kGroupAStudents);
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM group_session_attendance WHERE session_id = ?"), {lesson->id}),
            plan::kGroupAStudents);
  // The follow-up itself lives on the attendance rows: the editor leaves the
  // lesson's follow-up rows as they were (none).
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM daily_follow_ups")), 0);
  const QStringList changed = road.unexpectedChanges(
      before, keptByTheAppsTimers({{QStringLiteral("group_session_attendance"), {plan::kGroupAStudents}},
                                   {QStringLiteral("group_session_roster"), {}},
                                   {QStringLiteral("sessions"), {0}},
                                   {QStringLiteral("notification_history"), {}},
                                   {QStringLiteral("workspace_outbox"), {}}}));
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace follow_up_step

void stepFollowUp(Road& road) { follow_up_step::run(road); }

}  // namespace quorvi::e2e
