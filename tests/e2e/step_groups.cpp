// Step 2: the teacher's groups and her private student. Group A meets on
// Monday and Thursday, billed by the month, and started last month; group B
// meets on Monday, billed by the lesson; the private student has a weekly
// lesson on a plan of a few lessons paid together.
#include "road.h"
#include "road_forms.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "features/groups/presentation/pages/create_group_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/widgets/create_group/create_group_actions.h"
#include "features/groups/presentation/widgets/create_group/create_group_form.h"
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"
#include "features/groups/presentation/widgets/create_group/create_group_start_date_section.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

// Carries one group's form answers from stepGroupsAndPrivateStudent to createGroupThroughForm. The
// defaults (60 minutes, starting today) hold unless the caller overrides them. The remaining
// fields start empty or zero and the form helper does not check them.
struct GroupPlanInput {
  QString name;
  // Each name is appended to "group-day-" and "group-schedule-time-" to find widgets, so a name in
  // the wrong language finds no chip. weekdayName supplies them.
  QList<QString> days;  // the chips' day names, in the road's language
  QTime time;
  int minutes = 60;
  GroupStartDatePreset start = GroupStartDatePreset::today;
  // Read only when start is GroupStartDatePreset::custom; with another preset it may stay a null
  // date, as it does for group B.
  QDate customStart;
  // Used twice over: it completes the object name "group-billing-..." of the tile to click, and
  // the same word is later expected in student_groups.payment_type.
  QString billing;  // "monthly" or "per_session"
  qint64 price = 0;
  QString shotName;
};

// Asks the form itself for the day's name, so the result follows the form's own spelling in the
// current language. Days are numbered with 1 as Monday and 4 as Thursday, the same numbers later
// expected in recurring_schedules.day_of_week.
QString weekdayName(const Road& road, int weekday) {
  return CreateGroupForm::dayName(road.arabic() ? u"ar" : u"en", weekday);
}

// Drives the real screens from the sidebar to the saved row. It returns void because ASSERT_*
// leaves the function with a plain return; that return does not stop the caller, which has to test
// HasFatalFailure() afterwards.
void createGroupThroughForm(Road& road, const GroupPlanInput& in) {
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المجموعات"), QStringLiteral("Groups")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups"))) << describe(road);
  auto* groups = road.waitShown<GroupsScreen>();
  ASSERT_NE(groups, nullptr);
  road.settle();
  ASSERT_TRUE(road.click(groups->addButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups/add"))) << describe(road);
  auto* screen = road.waitShown<CreateGroupScreen>();
  ASSERT_NE(screen, nullptr);
  CreateGroupForm* form = screen->view()->form();
  road.settle();

  road.type(form->nameController(), in.name);
  for (const QString& day : in.days) {
    // The day has to be picked before its time: the loop clicks the chip, then waits for the time
    // button bearing the same day's name. All of a group's days get the one in.time, so group A's
    // Monday and Thursday both end up at 17:00.
    auto* chip = road.waitShown<FilterChoiceChip>(QStringLiteral("group-day-") + day, 3000);
    ASSERT_TRUE(road.click(chip)) << day.toStdString() << "\n" << describe(road);
    auto* pill = road.waitShown<QAbstractButton>(QStringLiteral("group-schedule-time-") + day, 3000);
    ASSERT_TRUE(road.click(pill)) << describe(road);
    forms::answerTimePicker(road, in.time);
    // A fatal assertion inside the picker helper returns from that helper alone. Without this
    // check the loop would go on clicking with the time unanswered.
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_TRUE(road.click(form->schedule()->durationTile(in.minutes))) << describe(road);

  ASSERT_TRUE(road.click(form->startDate()->chip(in.start))) << describe(road);
  // The calendar is answered just for the custom preset; for the others the chip click is the
  // whole answer.
  if (in.start == GroupStartDatePreset::custom) {
    forms::answerCalendar(road, in.customStart, road.text(QStringLiteral(u"موافق"), QStringLiteral("OK")));
    if (::testing::Test::HasFatalFailure()) return;
  }

  auto* tile = road.waitShown<QAbstractButton>(QStringLiteral("group-billing-") + in.billing, 3000);
  ASSERT_TRUE(road.click(tile)) << describe(road);
  road.type(form->priceController(), QString::number(in.price));
  // Brings the price field into view so that the screenshot taken next shows it.
  if (auto* scroll = form->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(form->priceController());
  road.shot(in.shotName);

  // Has to be read before the save click. The wait below looks for exactly one row more than this,
  // so it works for the second group as well as the first, and a save that wrote two rows would
  // fail it.
  const int before = int(road.count(QStringLiteral("SELECT COUNT(*) FROM student_groups")));
  ASSERT_TRUE(road.click(form->actions()->saveButton()))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups"), 20000)) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.count(QStringLiteral("SELECT COUNT(*) FROM student_groups")) == before + 1; }))
      << describe(road);
  road.settle();
}

// Fills in the student form for a weekly Wednesday lesson of 60 minutes on a plan of
// kCycleLessons, then saves. Like createGroupThroughForm, it reports failure through gtest's fatal
// state, which the caller must check.
void addPrivateStudent(Road& road) {
  const bool ar = road.arabic();
  AddEditStudentScreen* form = forms::openAddStudentForm(road);
  ASSERT_NE(form, nullptr);

  road.type(form->nameField(), plan::privateStudent(ar));
  // Private lessons are the form's first mode; no group.
  auto* add = road.waitShown<QAbstractButton>(QStringLiteral("add_private_schedule"), 3000);
  ASSERT_TRUE(road.click(add)) << describe(road);
  // The add button has to be clicked first; the suffix _0 on the day, time and duration widgets
  // picks out the first schedule row.
  auto* day = road.waitShown<QComboBox>(QStringLiteral("private_schedule_day_0"), 3000);
  forms::chooseInCombo(road, day, 3);  // Wednesday
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(road.click(road.waitShown<QAbstractButton>(QStringLiteral("private_schedule_time_0"), 3000))) << describe(road);
  forms::answerTimePicker(road, plan::privateTime());
  if (::testing::Test::HasFatalFailure()) return;
  auto* duration = road.waitShown<QComboBox>(QStringLiteral("private_schedule_duration_0"), 3000);
  ASSERT_NE(duration, nullptr);
  // findData turns the value 60 into the index of the entry holding it, so the choice does not
  // depend on the order of the list. It gives -1 if no entry holds 60.
  forms::chooseInCombo(road, duration, duration->findData(60));
  if (::testing::Test::HasFatalFailure()) return;

  ASSERT_TRUE(road.click(road.waitShown<QAbstractButton>(QStringLiteral("private-plan-specific_sessions"), 3000)))
      << describe(road);
  road.type(road.waitShown<QLineEdit>(QStringLiteral("private-session-cycle-target-field"), 3000),
            QString::number(plan::kCycleLessons));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("private-price-field"), 3000), QString::number(plan::kCyclePrice));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("student-phone-field"), 3000), QString::fromLatin1(plan::kPrivatePhone));
  // The margins of 50 and 200 pixels keep some of the form around the price field in view for the
  // screenshot.
  if (auto* scroll = form->findChild<QScrollArea*>())
    scroll->ensureWidgetVisible(road.shown<QLineEdit>(QStringLiteral("private-price-field")), 50, 200);
  road.shot(QStringLiteral("02c_private_student_form"));

  ASSERT_TRUE(road.click(form->saveButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"), 20000)) << describe(road);
  road.settle();
}

}  // namespace

// Creates group A, group B and the private student in that order, then checks the database. The
// order matters, since the group rows are compared sorted by created_at. The literal dates below
// assume the road's clock stands on Monday 7 December 2026, no later than 17:00; moving that clock
// means recalculating them.
void stepGroupsAndPrivateStudent(Road& road) {
  const bool ar = road.arabic();
  // Taken before the first click, so that the comparison at the end covers everything this step
  // wrote.
  const DatabaseSnapshot before = road.snapshot();

  GroupPlanInput a;
  a.name = plan::groupA(ar);
  a.days = {weekdayName(road, 1), weekdayName(road, 4)};
  a.time = plan::groupATime();
  a.minutes = plan::kGroupADurationMinutes;
  a.start = GroupStartDatePreset::custom;
  // Expected below as 1 November 2026, a Sunday. Group A's first lesson therefore falls on the
  // next day, Monday the 2nd.
  a.customStart = plan::groupAStart();
  a.billing = QStringLiteral("monthly");
  a.price = plan::kGroupAMonthly;
  a.shotName = QStringLiteral("02a_group_a_form");
  createGroupThroughForm(road, a);
  // Stops the step here, because the later forms and row checks all build on group A having been
  // saved.
  if (::testing::Test::HasFatalFailure()) return;

  GroupPlanInput b;
  b.name = plan::groupB(ar);
  b.days = {weekdayName(road, 1)};
  b.time = plan::groupBTime();
  b.minutes = plan::kGroupBDurationMinutes;
  b.start = GroupStartDatePreset::today;
  b.billing = QStringLiteral("per_session");
  b.price = plan::kGroupBPerLesson;
  b.shotName = QStringLiteral("02b_group_b_form");
  createGroupThroughForm(road, b);
  if (::testing::Test::HasFatalFailure()) return;
  road.shot(QStringLiteral("02d_groups_list"));

  addPrivateStudent(road);
  if (::testing::Test::HasFatalFailure()) return;
  road.shot(QStringLiteral("02e_students_list"));

  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // What the screens wrote: the two groups,
  const QList<QVariantList> groups = road.rows(QStringLiteral(
      "SELECT name, payment_type, session_price, currency, first_month_billing_mode, "
      "date(group_start_date, 'unixepoch', 'localtime'), is_active, is_deleted FROM student_groups ORDER BY created_at"));
  // first_month_billing_mode and the currency are never chosen in createGroupThroughForm, so these
  // values pin what the app stores when the teacher leaves them alone.
  const QList<QVariantList> expectedGroups = {
      {plan::groupA(ar), QStringLiteral("monthly"), plan::kGroupAMonthly, QStringLiteral("EGP"),
       QStringLiteral("remaining_sessions"), QStringLiteral("2026-11-01"), 1, 0},
      {plan::groupB(ar), QStringLiteral("per_session"), plan::kGroupBPerLesson, QStringLiteral("EGP"),
       QStringLiteral("remaining_sessions"), QStringLiteral("2026-12-07"), 1, 0}};
  EXPECT_EQ(forms::rowsText(groups), forms::rowsText(expectedGroups));

  // their weekly times and the private student's,
  const QList<QVariantList> weekly = road.rows(QStringLiteral(
      "SELECT coalesce(g.name, s.name), r.day_of_week, r.start_time, r.duration_minutes, "
      "date(r.starts_on, 'unixepoch', 'localtime'), r.ends_on IS NULL, r.is_active FROM recurring_schedules r "
      "LEFT JOIN student_groups g ON g.id = r.group_id LEFT JOIN students s ON s.id = r.student_id "
      "ORDER BY r.starts_on, r.day_of_week, r.start_time"));
  // Rows sort by start date, then weekday: group A's two from November, then group B (day 1) and
  // the student (day 3), who both start on 7 December. The two closing ones mean no end date and
  // active.
  const QList<QVariantList> expectedWeekly = {
      {plan::groupA(ar), 1, QStringLiteral("17:00"), plan::kGroupADurationMinutes, QStringLiteral("2026-11-01"), 1, 1},
      {plan::groupA(ar), 4, QStringLiteral("17:00"), plan::kGroupADurationMinutes, QStringLiteral("2026-11-01"), 1, 1},
      {plan::groupB(ar), 1, QStringLiteral("19:00"), plan::kGroupBDurationMinutes, QStringLiteral("2026-12-07"), 1, 1},
      {plan::privateStudent(ar), 3, QStringLiteral("15:00"), 60, QStringLiteral("2026-12-07"), 1, 1}};
  // EXPECT rather than ASSERT, so a mismatch here still lets the checks below run and report.
  EXPECT_EQ(forms::rowsText(weekly), forms::rowsText(expectedWeekly));

  // the private student on a plan of four lessons paid together,
  const QList<QVariantList> student = road.rows(QStringLiteral(
      "SELECT name, phone, enrollment_type, group_id IS NULL, payment_type, sessions_per_billing_cycle, session_price, "
      "currency, session_cycle_collection_timing, status, "
      "strftime('%Y-%m-%d %H:%M', session_cycle_round_starts_at, 'unixepoch', 'localtime') FROM students"));
  // The query has no WHERE, so this also proves that the table holds a single student. The round
  // starts at the first lesson, Wednesday 9 December at 15:00, not on the Monday of enrolment.
  const QList<QVariantList> expectedStudent = {
      {plan::privateStudent(ar), QString::fromLatin1(plan::kPrivatePhone), QStringLiteral("individual"), 1,
       QStringLiteral("specific_sessions"), plan::kCycleLessons, plan::kCyclePrice, QStringLiteral("EGP"),
       QStringLiteral("after"), QStringLiteral("active"), QStringLiteral("2026-12-09 15:00")}};
  EXPECT_EQ(forms::rowsText(student), forms::rowsText(expectedStudent));

  // and the live lessons up to the end of January: group A's since
  // 1 November (ten of them already past, made when the group was saved),
  // group B's from today, the private student's four from Wednesday.
  const QList<QVariantList> lessons = road.rows(QStringLiteral(
      "SELECT coalesce(g.name, s.name), count(*), sum(x.scheduled_at < ?), min(strftime('%Y-%m-%d %H:%M', x.scheduled_at, "
      "'unixepoch', 'localtime')), sum(x.paused_by_cycle_round), sum(x.status <> 'scheduled'), min(x.duration_minutes) "
      "FROM sessions x LEFT JOIN student_groups g ON g.id = x.group_id LEFT JOIN students s ON s.id = x.student_id "
      "WHERE x.is_deleted = 0 AND x.paused_by_cycle_round = 0 AND x.scheduled_at < ? GROUP BY 1 ORDER BY 4"),
      {road.now().toSecsSinceEpoch(), QDateTime(QDate(2027, 2, 1), QTime(0, 0)).toSecsSinceEpoch()});
  // Group A has 13 Mondays and 13 Thursdays from 2 November to 28 January, 26 in all; the ten from
  // 2 November to 3 December are past, while today's at 17:00 is not. Group B has eight Mondays, 7
  // December to 25 January. The student's four are 9, 16, 23 and 30 December.
  const QList<QVariantList> expectedLessons = {
      {plan::groupA(ar), 26, 10, QStringLiteral("2026-11-02 17:00"), 0, 0, plan::kGroupADurationMinutes},
      {plan::groupB(ar), 8, 0, QStringLiteral("2026-12-07 19:00"), 0, 0, plan::kGroupBDurationMinutes},
      {plan::privateStudent(ar), plan::kCycleLessons, 0, QStringLiteral("2026-12-09 15:00"), 0, 0, 60}};
  EXPECT_EQ(forms::rowsText(lessons), forms::rowsText(expectedLessons));
  // Lessons past the plan's four, once made, wait paused for the next round.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM sessions WHERE paused_by_cycle_round = 1 AND "
                                      "(student_id IS NULL OR scheduled_at < ?)"),
                       {QDateTime(QDate(2026, 12, 31), QTime(0, 0)).toSecsSinceEpoch()}),
            0);

  // Nothing is owed yet; the lessons near now have their reminders.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM billing_obligations")), 0);
  // Exactly one reminder is expected for group A, although 16 of its lessons in the range above
  // are still to come. The title is matched by the group's name anywhere within it.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM notification_queue WHERE category = 'lesson' AND "
                                      "notification_key LIKE 'lesson.before_5min' AND title LIKE ?"),
                       {QStringLiteral("%") + plan::groupA(ar) + QStringLiteral("%")}),
            1);
  // The numbers agree with the rows checked above: two groups, one student and four weekly times
  // (two for group A, one each for group B and the student). Tables with an empty list are named
  // without a number. A new table written by these screens would need an entry here.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("student_groups"), {2}},
                                                               {QStringLiteral("students"), {1}},
                                                               {QStringLiteral("recurring_schedules"), {4}},
                                                               {QStringLiteral("sessions"), {}},
                                                               {QStringLiteral("notification_queue"), {}},
                                                               {QStringLiteral("notification_device_state"), {}},
                                                               {QStringLiteral("app_preferences"), {}},
                                                               {QStringLiteral("sync_queue"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
