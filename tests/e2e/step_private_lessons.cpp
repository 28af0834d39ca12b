// Month step 2: the private student's page. Laila's row of the students
// list opens her private page; the teacher looks through its four tabs,
// then records the lesson of Wednesday 9 December that nobody recorded
// (present, with her rating) from the overview's recent lessons. Her plan
// bills four lessons together, after them: the first held lesson starts the
// plan's first cycle, which the billing card and the cycle card now show
// with one lesson of four and its amount not yet due.
#include "road.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"
#include "month_steps.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/widgets/session_cycle/cycle_status_badge.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"
#include "features/private_students/presentation/pages/private_student_workspace.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/private_students/presentation/widgets/overview/private_metrics_strip.h"
#include "features/private_students/presentation/widgets/overview/private_recent_sessions_list.h"
#include "features/private_students/presentation/widgets/performance/private_student_performance_tab.h"
#include "features/private_students/presentation/widgets/private_billing_status_card.h"
#include "features/private_students/presentation/widgets/private_student_billing_card.h"

#include <QScrollArea>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace private_lessons_step {

// A shown text with its digits as ASCII and its blanks as single spaces,
// so "٤٠٠ ج.م" and "400 EGP" both read with "400".
QString plainDigits(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.isDigit()) out += QChar(u'0' + c.digitValue());
    else if (c == u'\u066B') out += u'.';  // the Arabic decimal point
    else out += c.isSpace() ? QChar(u' ') : c;
  }
  return out.simplified();
}

QString plainLines(const QStringList& lines) {
  QStringList out;
  for (const QString& l : lines) out << plainDigits(l);
  return out.join(u'\n');
}

// The id the billing engine gives the n-th cycle of a private plan.
QString privateCycleId(const QString& studentId, int index) {
  static const QUuid url(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
  return QUuid::createUuidV5(url, QStringLiteral("quorvi.finance.session-cycle:private:%1:%1:%2").arg(studentId).arg(index))
      .toString(QUuid::WithoutBraces);
}

bool showTab(Road& road, PrivateStudentWorkspace* workspace, int tab) {
  QuorviSegmentedTabBar* bar = workspace->tabBar();
  if (bar == nullptr || tab >= bar->tabRects().size()) return false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRects().at(tab).center().toPoint());
  road.settle();
  return road.waitUntil([&] { return workspace->currentTab() == tab && workspace->tabView(tab) != nullptr; });
}

// The billing card of the overview's side panel, once its finance loaded.
PrivateBillingStatusCard* billingCard(Road& road) {
  auto* card = road.shown<PrivateBillingStatusCard>(QStringLiteral("private-billing-status"));
  return card != nullptr && card->shows() == PrivateBillingStatusCard::Shows::loaded ? card : nullptr;
}

// In the step's namespace: its helpers come before same-named ones of
// other steps of the road's one unity unit.
void run(Road& road) {
  const bool ar = road.arabic();
  const QString studentId = studentIdNamed(road, plan::privateStudent(ar));
  ASSERT_FALSE(studentId.isEmpty());
  // The first lesson of the plan, on Wednesday 9 December, went by
  // unrecorded; no clock move is needed to record it.
  const QDateTime lessonAt(QDate(2026, 12, 9), plan::privateTime(), QTimeZone(plan::kTimeZone));
  const auto lesson = privateLessonAt(road, studentId, lessonAt);
  ASSERT_TRUE(lesson.has_value()) << "no private lesson on 9 December";
  ASSERT_EQ(lesson->status, QStringLiteral("scheduled"));
  ASSERT_LT(lessonAt, road.now());
  ASSERT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM billing_obligations WHERE student_id = ?"), {studentId}), 0);
  const DatabaseSnapshot before = road.snapshot();

  // Her row of the students list leads to her private page.
  ASSERT_TRUE(openStudentFromList(road, plan::privateStudent(ar))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students/") + studentId + QStringLiteral("/private"))) << describe(road);
  PrivateStudentWorkspace* workspace = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    workspace = road.shown<PrivateStudentWorkspace>();
    return workspace != nullptr && billingCard(road) != nullptr && road.shown<PrivateRecentSessionsList>() != nullptr;
  })) << describe(road);
  road.settle();
  // The window is wide: the overview's side panel stands beside the tabs.
  EXPECT_TRUE(workspace->isWide());
  EXPECT_NE(workspace->sidebar(), nullptr);
  EXPECT_EQ(workspace->currentTab(), int(PrivateStudentWorkspace::overview));
  EXPECT_EQ(workspace->tabBar()->labels(),
            ar ? QStringList({QStringLiteral(u"الرئيسية"), QStringLiteral(u"الحصص"), QStringLiteral(u"المدفوعات"),
                              QStringLiteral(u"الأداء")})
               : QStringList({QStringLiteral("Overview"), QStringLiteral("Sessions"), QStringLiteral("Payments"),
                              QStringLiteral("Performance")}));
  // No cycle yet: it starts with the first recorded lesson.
  {
    const QString lines = plainLines(billingCard(road)->lines());
    EXPECT_TRUE(lines.contains(road.text(QStringLiteral(u"لم تبدأ دورة الحصص بعد"),
                                         QStringLiteral("The session cycle has not started yet"))))
        << lines.toStdString();
  }
  auto* recent = road.shown<PrivateRecentSessionsList>();
  ASSERT_NE(recent, nullptr);
  ASSERT_TRUE(road.waitUntil([&] { return recent->rowIds() == QStringList{lesson->id}; }))
      << recent->rowIds().join(u' ').toStdString();
  auto* metrics = road.shown<PrivateMetricsStrip>(QStringLiteral("private-metrics-strip"));
  ASSERT_NE(metrics, nullptr);
  road.shot(QStringLiteral("m02a_private_overview"));

  // The lessons of this month: the four Wednesdays of the plan.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::sessions)) << describe(road);
  auto* sessions = dynamic_cast<PrivateStudentSessionsTab*>(workspace->tabView(PrivateStudentWorkspace::sessions));
  ASSERT_NE(sessions, nullptr) << describe(road);
  const auto lessonDays = [&] {
    QList<QDate> days;
    if (LessonDayList* list = sessions->lessonsView()->dayList())
      for (LessonRow* row : list->rows()) days << row->lesson().scheduledAt.date();
    return days;
  };
  const QList<QDate> wednesdays = {QDate(2026, 12, 9), QDate(2026, 12, 16), QDate(2026, 12, 23), QDate(2026, 12, 30)};
  EXPECT_TRUE(road.waitUntil([&] { return lessonDays() == wednesdays; }));
  road.settle();
  road.shot(QStringLiteral("m02b_private_sessions"));

  // Payments: the plan and no cycle yet.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::payments)) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return road.shown<QWidget>(QStringLiteral("private-cycle-message")) != nullptr; }))
      << describe(road);
  road.settle();
  road.shot(QStringLiteral("m02c_private_payments"));

  // Performance: this month, nothing recorded yet.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::performance)) << describe(road);
  auto* performance = qobject_cast<PrivateStudentPerformanceTab*>(workspace->tabView(PrivateStudentWorkspace::performance));
  ASSERT_NE(performance, nullptr) << describe(road);
  EXPECT_EQ(performance->month(), QDate(2026, 12, 1));
  road.settle();
  road.shot(QStringLiteral("m02d_private_performance"));

  // Back on the overview, the lesson of 9 December opens its attendance.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::overview)) << describe(road);
  {
    QWidget* row = road.waitShown<QWidget>(QStringLiteral("private-recent-") + lesson->id);
    ASSERT_NE(row, nullptr) << describe(road);
    ASSERT_TRUE(road.click(row)) << describe(road);
  }
  auto* editor = road.waitShown<GroupAttendanceScreen>();
  ASSERT_NE(editor, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return editor->content() != nullptr && editor->canWrite() &&
           editor->editor().state().lifecycle == AttendanceEditorLifecycle::newDraft;
  })) << describe(road);
  EXPECT_EQ(editor->headerTitle(), plan::privateStudent(ar));
  const auto card = [&]() -> GroupAttendanceStudentCard* {
    GroupAttendanceStudentCard* c = editor->content() ? editor->content()->cardOf(studentId) : nullptr;
    return c != nullptr && c->ratingControl() != nullptr ? c : nullptr;
  };
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  // A private lesson offers present and absent only; it opens as present.
  EXPECT_FALSE(card()->statusControl()->segment(GroupAttendanceStatus::late)->isVisible());
  EXPECT_TRUE(card()->statusControl()->segment(GroupAttendanceStatus::present)->isSelectedLook());
  ASSERT_TRUE(road.click(card()->ratingControl()->segment(StudentPerformance::excellent))) << describe(road);
  road.settle();
  ASSERT_TRUE(road.waitUntil([&] { return card() != nullptr; })) << describe(road);
  EXPECT_TRUE(card()->ratingControl()->segment(StudentPerformance::excellent)->isSelectedLook());
  road.shot(QStringLiteral("m02e_private_attendance"));
  ASSERT_TRUE(road.click(editor->actionBar()->primaryButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return editor->editor().state().lifecycle == AttendanceEditorLifecycle::saved; }))
      << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return road.scalar(QStringLiteral("SELECT status FROM sessions WHERE id = ?"), {lesson->id})->toString() == u"attended";
  })) << describe(road);
  road.settle();
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("attendance-back")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<GroupAttendanceScreen>() == nullptr; })) << describe(road);

  // The overview after the lesson: cycle 1 with one lesson of four, its
  // 400 not due before the fourth; the month's figures count the lesson.
  const QString cycleId = privateCycleId(studentId, 1);
  ASSERT_TRUE(road.waitUntil([&] {
    workspace = road.shown<PrivateStudentWorkspace>();
    return workspace != nullptr && billingCard(road) != nullptr &&
           plainLines(billingCard(road)->lines()).contains(road.text(QStringLiteral(u"1 من 4 حصص"), QStringLiteral("1 of 4 sessions")));
  })) << (billingCard(road) ? plainLines(billingCard(road)->lines()).toStdString() : describe(road));
  {
    // Each line as the card shows it: "caption | value", "label | pill |
    // amount", a status text, the button.
    QStringList lines;
    for (const QString& l : billingCard(road)->lines()) lines << plainDigits(l);
    const QString all = lines.join(u'\n');
    const auto line = [&](const QString& start) {
      for (const QString& l : lines)
        if (l.startsWith(start)) return l;
      return QString();
    };
    EXPECT_EQ(line(road.text(QStringLiteral(u"الدورة #"), QStringLiteral("Cycle #"))),
              road.text(QStringLiteral(u"الدورة #1 | 1 من 4 حصص"), QStringLiteral("Cycle #1 | 1 of 4 sessions")))
        << all.toStdString();
    EXPECT_TRUE(lines.contains(road.text(QStringLiteral(u"يُستحق الدفع بعد الحصة 4"), QStringLiteral("Payment falls due after lesson 4"))))
        << all.toStdString();
    EXPECT_TRUE(line(road.text(QStringLiteral(u"قيمة الدورة | "), QStringLiteral("Cycle value | "))).contains(u"400"))
        << all.toStdString();
    EXPECT_TRUE(line(road.text(QStringLiteral(u"المتبقي | غير مستحقة بعد | "), QStringLiteral("Remaining | Not due yet | ")))
                    .contains(u"400"))
        << all.toStdString();
    EXPECT_TRUE(lines.contains(road.text(QStringLiteral(u"تسجيل دفعة"), QStringLiteral("Record Payment")))) << all.toStdString();
    // Nothing is owed now: no "currently owed" line beside the cycle.
    EXPECT_EQ(road.shown<QWidget>(QStringLiteral("private-billing-owed-now")), nullptr);
  }
  recent = road.shown<PrivateRecentSessionsList>();
  ASSERT_NE(recent, nullptr);
  metrics = road.shown<PrivateMetricsStrip>(QStringLiteral("private-metrics-strip"));
  ASSERT_NE(metrics, nullptr);
  {
    const QString shown = plainLines(metrics->accessibleTexts());
    for (const QString& expected :
         {road.text(QStringLiteral(u"نسبة الحضور 100٪"), QStringLiteral("Attendance Rate 100%")),
          road.text(QStringLiteral(u"حصص تمت 1"), QStringLiteral("Lessons held 1")),
          road.text(QStringLiteral(u"غياب 0"), QStringLiteral("Absences 0")),
          road.text(QStringLiteral(u"متوسط الأداء 5.0/5"), QStringLiteral("Average Performance 5.0/5"))})
      EXPECT_TRUE(shown.contains(expected)) << expected.toStdString() << " not in:\n" << shown.toStdString();
  }
  road.shot(QStringLiteral("m02f_private_overview_after"));

  // The cycle card of the Payments tab: the same cycle, payable early.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::payments)) << describe(road);
  SessionCycleSummaryCard* cycle = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    cycle = road.shown<SessionCycleSummaryCard>(QStringLiteral("private-cycle-card-") + cycleId);
    return cycle != nullptr;
  })) << describe(road);
  EXPECT_EQ(plainDigits(cycle->progressText()), QStringLiteral("1 / 4"));
  EXPECT_EQ(plainDigits(cycle->lessonsLeftText()),
            road.text(QStringLiteral(u"باقي 3 حصص"), QStringLiteral("3 lessons left")));
  EXPECT_EQ(cycle->badge()->text(), road.text(QStringLiteral(u"غير مستحقة بعد"), QStringLiteral("Not due yet")));
  {
    QStringList rows;
    for (const auto& [label, value] : cycle->amountRows()) rows << label + QStringLiteral(" | ") + plainDigits(value);
    const QStringList labels = ar ? QStringList{QStringLiteral(u"قيمة الدورة"), QStringLiteral(u"المدفوع"), QStringLiteral(u"المتبقي")}
                                  : QStringList{QStringLiteral("Cycle value"), QStringLiteral("Paid"), QStringLiteral("Remaining")};
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(rows[i].startsWith(labels[i] + QStringLiteral(" | ")) &&
                  rows[i].contains(i == 1 ? QStringLiteral(" 0") : QStringLiteral("400")))
          << rows.join(u'\n').toStdString();
  }
  ASSERT_NE(cycle->payButton(), nullptr);
  EXPECT_EQ(cycle->payButton()->label(), road.text(QStringLiteral(u"دفع مبكر"), QStringLiteral("Pay early")));
  for (QWidget* around = cycle->parentWidget(); around != nullptr; around = around->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(around)) {
      scroll->ensureWidgetVisible(cycle);
      break;
    }
  road.settle();
  road.shot(QStringLiteral("m02g_private_cycle_card"));

  // The Sessions tab shows the lesson held.
  ASSERT_TRUE(showTab(road, workspace, PrivateStudentWorkspace::sessions)) << describe(road);
  sessions = dynamic_cast<PrivateStudentSessionsTab*>(workspace->tabView(PrivateStudentWorkspace::sessions));
  ASSERT_NE(sessions, nullptr);
  EXPECT_TRUE(road.waitUntil([&] {
    LessonDayList* list = sessions->lessonsView()->dayList();
    if (list == nullptr) return false;
    for (LessonRow* row : list->rows())
      if (row->lesson().id == lesson->id) return row->lesson().status == u"attended";
    return false;
  })) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m02h_private_sessions_after"));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // The rows: the lesson held with its rating; the plan's first cycle,
  // postpaid and filling, its amount the plan's price; the lesson's one
  // unit of it, at the lesson's evidence time (its end, else its start,
  // else its scheduled time). No due of the lesson itself.
  const QList<QVariantList> held = road.rows(
      QStringLiteral("SELECT status, performance_score, COALESCE(ended_at, started_at, scheduled_at) FROM sessions WHERE id = ?"),
      {lesson->id});
  ASSERT_EQ(held.size(), 1);
  EXPECT_EQ(held[0][0].toString(), QStringLiteral("attended"));
  EXPECT_EQ(held[0][1].toLongLong(), 5);
  const QDateTime evidence = storedTime(held[0][2]);
  const QList<QVariantList> cycles = road.rows(QStringLiteral(
      "SELECT id, student_id, group_id, billing_cycle_index, category, billing_mode, source_type, source_id, "
      "unit_count_snapshot, original_amount, adjusted_amount, currency, description, lifecycle, started_at, "
      "became_due_at, due_date, completed_at, session_id, is_deleted FROM billing_obligations WHERE student_id = ?"),
      {studentId});
  ASSERT_EQ(cycles.size(), 1);
  const QVariantList& c = cycles[0];
  EXPECT_EQ(c[0].toString(), cycleId);
  EXPECT_EQ(c[1].toString(), studentId);
  EXPECT_TRUE(c[2].isNull());
  EXPECT_EQ(c[3].toLongLong(), 1);
  EXPECT_EQ(QStringList({c[4].toString(), c[5].toString(), c[6].toString(), c[7].toString()}),
            QStringList({QStringLiteral("tuition"), QStringLiteral("postpaid_session_cycle"), QStringLiteral("cycle"),
                         QStringLiteral("private:") + studentId}));
  EXPECT_EQ(c[8].toLongLong(), plan::kCycleLessons);
  EXPECT_EQ(c[9].toLongLong(), plan::kCyclePrice);
  EXPECT_EQ(c[10].toLongLong(), plan::kCyclePrice);
  EXPECT_EQ(c[11].toString(), QStringLiteral("EGP"));
  EXPECT_EQ(c[12].toString(), QStringLiteral("finance.sessionCycle"));
  EXPECT_EQ(c[13].toString(), QStringLiteral("upcoming"));
  EXPECT_EQ(storedTime(c[14]), evidence);
  EXPECT_TRUE(c[15].isNull() && c[16].isNull() && c[17].isNull() && c[18].isNull());
  EXPECT_EQ(c[19].toLongLong(), 0);
  const QList<QVariantList> used = road.rows(
      QStringLiteral("SELECT obligation_id, session_id, units, consumed_at, is_deleted FROM obligation_consumptions"));
  ASSERT_EQ(used.size(), 1);
  EXPECT_EQ(used[0][0].toString(), cycleId);
  EXPECT_EQ(used[0][1].toString(), lesson->id);
  EXPECT_EQ(used[0][2].toLongLong(), 1);
  EXPECT_EQ(storedTime(used[0][3]), evidence);
  EXPECT_EQ(used[0][4].toLongLong(), 0);
  const QStringList changed = road.unexpectedChanges(
      before, keptByTheAppsTimers({{QStringLiteral("sessions"), {0}},
                                   {QStringLiteral("billing_obligations"), {1}},
                                   {QStringLiteral("obligation_consumptions"), {1}},
                                   {QStringLiteral("notification_history"), {}},
                                   {QStringLiteral("workspace_outbox"), {}}}));
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace private_lessons_step

void stepPrivateLessons(Road& road) { private_lessons_step::run(road); }

}  // namespace quorvi::e2e
