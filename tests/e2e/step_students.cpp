// Step 3: the students. One through the student form into group A from the
// group's start; five through group A's bulk add page; the last of them
// moved to group B from group A's page; the first edited from his page.
#include "road.h"
#include "road_forms.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/groups/presentation/pages/bulk_add_students_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_details_section.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_dialog.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

// Gives an empty string when no group has that name: the missing value becomes a null QVariant,
// whose toString is empty. The caller has to check isEmpty before building an object name from the
// id.
QString groupIdNamed(Road& road, const QString& name) {
  return road.scalar(QStringLiteral("SELECT id FROM student_groups WHERE name = ?"), {name}).value_or(QVariant()).toString();
}

// The click goes to the viewport, since an item view takes its mouse events there, so rect has to
// be in viewport coordinates. The rectangles the views report for cards and menus are passed
// straight in.
void clickInView(Road& road, QAbstractItemView* view, const QRect& rect) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  road.settle();
}

}  // namespace

// Works from any page that shows the sidebar. A failed ASSERT only leaves this function, so a
// caller must test HasFatalFailure before it goes on to use the page.
void openGroupDetail(Road& road, const QString& groupName) {
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المجموعات"), QStringLiteral("Groups")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups"))) << describe(road);
  auto* screen = road.waitShown<GroupsScreen>();
  ASSERT_NE(screen, nullptr);
  GroupsList* list = screen->list();
  int row = -1;
  // The model is scanned again on every poll, because the rows may arrive after the page is shown.
  // row stays -1 until the name turns up, and the list must be visible too, or there would be
  // nothing to click.
  ASSERT_TRUE(road.waitUntil([&] {
    for (int r = 0; r < list->groupsModel()->rowCount(); ++r)
      if (list->groupsModel()->groupAt(r)->name == groupName) row = r;
    return row >= 0 && list->isVisible();
  })) << describe(road);
  road.settle();
  // The card's rectangle is read only after settling, so that it matches the layout the click will
  // land on.
  clickInView(road, list, list->cardRectOf(row));
  // The trailing slash matters: the list page itself is at "/groups", so a test without the slash
  // would already hold before the click had opened anything.
  ASSERT_TRUE(road.waitUntil([&] { return road.location().startsWith(u"/groups/") && road.shown<GroupDetailScreen>(); }))
      << describe(road);
  road.settle();
}

namespace {

// Creates student 0 of the plan and ends on the students page. The order follows the form's
// dependencies: the group chip comes before the start choice, whose object name carries the
// group's id.
void addFormStudent(Road& road) {
  const bool ar = road.arabic();
  AddEditStudentScreen* form = forms::openAddStudentForm(road);
  ASSERT_NE(form, nullptr);

  road.type(form->nameField(), plan::studentName(0, ar));
  // Group lessons only.
  ASSERT_TRUE(road.click(road.waitShown<QAbstractButton>(QStringLiteral("student_mode_group"), 3000))) << describe(road);
  // Two clicks, one on each mode. The saved row is later expected to have the enrollment type
  // "group", so individual lessons must be off once both are done.
  ASSERT_TRUE(road.click(road.waitShown<QAbstractButton>(QStringLiteral("student_mode_individual"), 3000)))
      << describe(road);
  const QString groupA = groupIdNamed(road, plan::groupA(ar));
  ASSERT_FALSE(groupA.isEmpty());
  // The chip is looked up anew on each poll and kept in the outer variable. A null result stops
  // the condition before isVisible is called on it.
  QAbstractButton* chip = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (chip = form->groupSection()->chip(groupA)) && chip->isVisible(); }))
      << describe(road);
  ASSERT_TRUE(road.click(chip)) << describe(road);
  // From the group's start, with the months since then billed.
  auto* start = road.waitShown<QComboBox>(QStringLiteral("enrollment-start-") + groupA, 3000);
  // The preset's enum value is used as the combo's row, so the enum's order and the order of the
  // entries have to stay the same.
  forms::chooseInCombo(road, start, int(EnrollmentStartPreset::groupStart));
  if (::testing::Test::HasFatalFailure()) return;
  // This choice is what gives the first student two dues: he starts on 1 November and the run's
  // day is 7 December, so November and December are both billed. The dues check at the end of the
  // step counts on it.
  auto* fromStart = road.waitShown<QRadioButton>(QStringLiteral("historical-from-enrollment"), 3000);
  ASSERT_TRUE(road.click(fromStart)) << describe(road);

  road.type(road.waitShown<QLineEdit>(QStringLiteral("student-phone-field"), 3000), plan::studentPhone(0));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("parent-phone-field"), 3000), plan::parentPhone(0));
  road.shot(QStringLiteral("03a_student_form"));
  ASSERT_TRUE(road.click(form->saveButton())) << describe(road);
  // The wait is given 20 seconds because the page changes only once the save has gone through.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"), 20000)) << describe(road);
  road.settle();
}

// Adds the plan's remaining students and ends on group A's detail page. moveStudentToGroupB starts
// from that page without navigating, so the two have to run back to back.
void bulkAddStudents(Road& road) {
  const bool ar = road.arabic();
  openGroupDetail(road, plan::groupA(ar));
  if (::testing::Test::HasFatalFailure()) return;
  road.shot(QStringLiteral("03b_group_a_detail"));
  ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"إضافة طالب"), QStringLiteral("Add Student")))) << describe(road);
  auto* bulk = road.waitShown<QAbstractButton>(QStringLiteral("groupAddStudentChoice-bulkImport"));
  ASSERT_TRUE(road.click(bulk)) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.location().endsWith(u"/bulk-add-students"); })) << describe(road);
  auto* screen = road.waitShown<BulkAddStudentsScreen>();
  ASSERT_NE(screen, nullptr);
  // The loop below types into cards straight away, so the page must have finished loading and have
  // its first card.
  ASSERT_TRUE(road.waitUntil([&] { return !screen->isLoading() && screen->cardAt(0) != nullptr; })) << describe(road);
  road.settle();

  // The custom chip brings up the calendar, which has to be answered before anything else on the
  // page is used. The date applies to the whole batch, so it is set once, before the rows.
  ASSERT_TRUE(road.click(screen->joinDateCard()->chip(bulk_add::JoinPreset::custom))) << describe(road);
  forms::answerCalendar(road, plan::bulkJoinDate(), road.text(QStringLiteral(u"تم"), QStringLiteral("OK")));
  if (::testing::Test::HasFatalFailure()) return;
  // Checked on the screen's own state, so a wrongly picked day fails here and not later as five
  // wrong membership rows.
  ASSERT_EQ(screen->enrollment().enrollmentDate.date(), plan::bulkJoinDate()) << describe(road);

  // Name, Enter, phone, Enter: the next row comes with the focus in it.
  for (int i = plan::kFirstBulkStudent; i < plan::kStudentCount; ++i) {
    bulk_add::StudentDraftCard* card = nullptr;
    // The plan's index is turned into the card's place on the page: the first bulk student gets
    // card 0, the next one card 1.
    const int position = i - plan::kFirstBulkStudent;
    // Every card after the first exists only once Enter was pressed in the previous card's phone
    // field, hence the wait for each one.
    ASSERT_TRUE(road.waitUntil([&] { return (card = screen->cardAt(position)) != nullptr; })) << describe(road);
    road.type(card->nameField(), plan::studentName(i, ar));
    road.key(card->nameField(), Qt::Key_Return);
    // Enter in the name field has to lead to the phone field of the same card; typing alone would
    // not show that, as the field is addressed directly.
    ASSERT_TRUE(card->phoneField()->hasFocus()) << describe(road);
    road.type(card->phoneField(), plan::studentPhone(i));
    // No Enter after the last phone, since it would ask for one more row that the plan has no
    // student for.
    if (i + 1 < plan::kStudentCount) road.key(card->phoneField(), Qt::Key_Return);
  }
  road.settle();
  road.shot(QStringLiteral("03c_bulk_add"));
  ASSERT_TRUE(road.click(screen->summaryBar()->findChild<QAbstractButton*>(QStringLiteral("bulk-save-button"))))
      << describe(road);
  // Both conditions are needed: the detail page must be back and the bulk page gone, so a moment
  // where both are shown does not count as saved.
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<GroupDetailScreen>() && road.shown<BulkAddStudentsScreen>() == nullptr; },
                             20000))
      << describe(road);
  road.settle();
}

// Needs group A's detail page to be open already and ends on the groups list. The membership,
// transfer and dues checks in stepStudents all depend on this move.
void moveStudentToGroupB(Road& road) {
  const bool ar = road.arabic();
  // The roster is on the page's second tab.
  auto* detail = road.waitShown<GroupDetailScreen>();
  ASSERT_NE(detail, nullptr) << describe(road);
  QuorviSegmentedTabBar* tabs = detail->tabBar();
  // The tab is found by its label and not by a fixed number. indexOf gives -1 for an unknown
  // label, and the assertion stops that before it is used as an index into tabRects.
  const int studentsTab = int(tabs->labels().indexOf(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students"))));
  ASSERT_GE(studentsTab, 0);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRects().at(studentsTab).center().toPoint());
  road.settle();
  ASSERT_EQ(tabs->currentIndex(), studentsTab);
  auto* roster = road.waitShown<GroupDetailRegisteredStudents>();
  ASSERT_NE(roster, nullptr) << describe(road);
  GroupRegisteredStudentsListView* list = roster->listView();
  const QString moved = plan::studentName(plan::kMovedStudent, ar);
  int row = -1;
  // Same polling scan as for the groups: the roster may fill after the tab is shown, and row stays
  // -1 until the student is there.
  ASSERT_TRUE(road.waitUntil([&] {
    for (int r = 0; r < list->membersModel()->rowCount(); ++r)
      if (list->membersModel()->studentAt(r)->name == moved) row = r;
    return row >= 0;
  })) << describe(road);
  road.shot(QStringLiteral("03d_group_a_roster"));
  // Aims at the row's menu spot and not at the middle of the card, so the menu opens for this
  // student.
  clickInView(road, list, list->menuRectOf(row));
  auto* menu = road.waitShown<QMenu>(QStringLiteral("groupStudentMenu"), 3000);
  ASSERT_NE(menu, nullptr) << describe(road);
  QAction* transfer = menu->findChild<QAction*>(QStringLiteral("transfer"));
  ASSERT_NE(transfer, nullptr);
  // A menu entry is an action and not a widget, so the click goes to the menu at the place where
  // the entry is drawn.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(transfer).center());
  road.settle();

  auto* dialog = road.waitShown<TransferStudentDialog>();
  ASSERT_NE(dialog, nullptr) << describe(road);
  QComboBox* picker = dialog->detailsSection()->groupPicker();
  ASSERT_NE(picker, nullptr);
  // findText matches the whole text, case included, so the picker's entry has to be exactly group
  // B's name; an entry with anything added to it would give -1.
  forms::chooseInCombo(road, picker, picker->findText(plan::groupB(ar)));
  if (::testing::Test::HasFatalFailure()) return;
  // A disabled button ignores clicks, so the confirm button must have become enabled, and the
  // dialog idle, before it is pressed.
  ASSERT_TRUE(road.waitUntil([&] { return dialog->confirmButton()->isEnabled() && !dialog->isConfirmBusy(); }))
      << describe(road);
  road.settle();
  road.shot(QStringLiteral("03e_transfer_dialog"));
  ASSERT_TRUE(road.click(dialog->confirmButton())) << describe(road);
  // The dialog going away is taken as the sign that the transfer is through, so the database is
  // not read while it is still running.
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<TransferStudentDialog>() == nullptr; }, 20000)) << describe(road);
  road.settle();
  road.shot(QStringLiteral("03e_group_a_after_transfer"));
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("group-detail-back"), 3000))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups"))) << describe(road);
}

// The student page's "more" button opens its menu modally; the entry is
// picked while the menu runs.
void pickFromInstantMenu(Road& road, QToolButton* more, const QString& label) {
  // Set by the timer's callback and read after the click returns; it stays false when the menu
  // never opened or had no entry with this label.
  bool picked = false;
  // The timer has to be armed before the click. The click does not return while the modal menu
  // runs its own event loop, and it is inside that loop that this callback fires.
  QTimer::singleShot(400, [&] {
    for (QWidget* top : Road::topLevels())
      if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
        for (QAction* action : menu->actions())
          if (action->text() == label) {
            picked = true;
            action->trigger();
            menu->close();
            return;
          }
    // Reached only when no entry matched. Closing the menu ends its event loop, so the click
    // returns and the test fails on picked instead of hanging.
    for (QWidget* top : Road::topLevels())
      if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) menu->close();
  });
  road.click(more);
  road.settle();
  ASSERT_TRUE(picked) << describe(road);
}

// Comes in through the sidebar, so it does not depend on the page the move ended on. It leaves the
// app on the students list.
void editFirstStudent(Road& road) {
  const bool ar = road.arabic();
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"))) << describe(road);
  auto* view = road.waitShown<StudentsListView>();
  ASSERT_NE(view, nullptr) << describe(road);
  // The cast is unchecked: it relies on the view holding a StudentsListModel directly. Putting a
  // proxy model in between would require a change here.
  auto* model = static_cast<StudentsListModel*>(view->model());
  const QString name = plan::studentName(0, ar);
  int row = -1;
  ASSERT_TRUE(road.waitUntil([&] {
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->studentAt(r)->name == name) row = r;
    return row >= 0;
  })) << describe(road);
  road.shot(QStringLiteral("03f_students_list"));
  clickInView(road, view, view->cardRectOf(row));
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<StudentDetailScreen>() != nullptr; })) << describe(road);
  road.settle();
  road.shot(QStringLiteral("03g_student_detail"));
  auto* more = road.waitShown<QToolButton>(QStringLiteral("student-detail-menu"), 3000);
  ASSERT_NE(more, nullptr) << describe(road);
  pickFromInstantMenu(road, more, road.text(QStringLiteral(u"تعديل بيانات الطالب"), QStringLiteral("Edit student details")));
  if (::testing::Test::HasFatalFailure()) return;
  // Editing uses the same address as adding, so the location alone proves little; isEditing below
  // tells the two apart.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students/add"))) << describe(road);
  auto* form = road.waitShown<AddEditStudentScreen>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isEditing());
  road.settle();
  auto* phone = road.waitShown<QLineEdit>(QStringLiteral("student-phone-field"), 3000);
  ASSERT_NE(phone, nullptr);
  // Read before typing, to show that the form was filled from the saved student. Being an EXPECT,
  // it lets the edit go on when it fails.
  EXPECT_EQ(phone->text(), plan::studentPhone(0));
  // The final check wants exactly kEditedPhone in the row, so the typed text has to replace the
  // old number and not be added to it.
  road.type(phone, QString::fromLatin1(plan::kEditedPhone));
  road.shot(QStringLiteral("03h_student_edit"));
  ASSERT_TRUE(road.click(form->saveButton())) << describe(road);
  // Saving returns to the student's page and not to the list, so the wait is first for leaving the
  // form and then for the detail page to show.
  ASSERT_TRUE(road.waitUntil([&] { return road.location() != u"/students/add"; }, 20000)) << describe(road);
  road.settle();
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<StudentDetailScreen>() != nullptr; })) << describe(road);
  road.shot(QStringLiteral("03i_student_detail_edited"));
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("student-detail-back"), 3000))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"))) << describe(road);
}

}  // namespace

// Runs the four parts in order, then checks the database as a whole. Each part's assertions return
// only from that part, so a fatal failure is tested after every call; otherwise the next part
// would work on the wrong page. The order also fixes the row order the checks expect: the form's
// student first, then the bulk ones, then the move.
void stepStudents(Road& road) {
  // Taken before the first click, so that the comparison at the end covers everything the four
  // parts wrote.
  const DatabaseSnapshot before = road.snapshot();

  addFormStudent(road);
  if (::testing::Test::HasFatalFailure()) return;
  bulkAddStudents(road);
  if (::testing::Test::HasFatalFailure()) return;
  moveStudentToGroupB(road);
  if (::testing::Test::HasFatalFailure()) return;
  editFirstStudent(road);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  const bool ar = road.arabic();
  const QString a = plan::groupA(ar);
  const QString b = plan::groupB(ar);
  // The students: the form's with his parent's phone and the edited phone,
  // the bulk five with their phones; the moved one points at group B.
  const QList<QVariantList> students = road.rows(QStringLiteral(
      "SELECT s.name, s.phone, s.parent_phone, s.enrollment_type, g.name, s.status, length(s.code), s.is_deleted "
      "FROM students s LEFT JOIN student_groups g ON g.id = s.group_id WHERE s.enrollment_type = 'group' "
      "ORDER BY s.created_at, s.rowid"));
  // Built in the plan's order, which matches the query's: the form's student was saved first, and
  // rowid settles ties between bulk students created in the same second. The query keeps only
  // group students; the count of codes below covers the whole table and is one higher.
  QList<QVariantList> expected;
  for (int i = 0; i < plan::kStudentCount; ++i) {
    // Student 0 has the edited phone and a parent phone, the others their planned phone and no
    // parent phone. The last two values are the length of the code, 8, and the deleted flag, 0.
    expected.append({plan::studentName(i, ar), i == 0 ? QString::fromLatin1(plan::kEditedPhone) : plan::studentPhone(i),
                     i == 0 ? QVariant(plan::parentPhone(0)) : QVariant(), QStringLiteral("group"),
                     i == plan::kMovedStudent ? b : a, QStringLiteral("active"), 8, 0});
  }
  EXPECT_EQ(forms::rowsText(students), forms::rowsText(expected));
  // The codes are the students' own.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(DISTINCT code) FROM students")), plan::kStudentCount + 1);

  // Memberships: the first from group A's start, the bulk ones from
  // 1 December; the moved one left A today and joined B today.
  const QList<QVariantList> members = road.rows(QStringLiteral(
      "SELECT s.name, g.name, strftime('%Y-%m-%d %H:%M', m.joined_at, 'unixepoch', 'localtime'), "
      "strftime('%Y-%m-%d %H:%M', m.left_at, 'unixepoch', 'localtime') FROM group_members m "
      "JOIN students s ON s.id = m.student_id JOIN student_groups g ON g.id = m.group_id ORDER BY m.rowid"));
  // One row per student in group A, plus one in group B for the moved student. The move closes his
  // old row with a leaving date and adds a new one; it does not rewrite the group in place.
  QList<QVariantList> expectedMembers;
  for (int i = 0; i < plan::kStudentCount; ++i)
    expectedMembers.append({plan::studentName(i, ar), a,
                            i == 0 ? QStringLiteral("2026-11-01 00:00") : QStringLiteral("2026-12-01 00:00"),
                            i == plan::kMovedStudent ? QVariant(QStringLiteral("2026-12-07 00:00")) : QVariant()});
  // Comes last because the query sorts by rowid. He leaves A and joins B at the same midnight,
  // 2026-12-07 00:00, so his memberships have neither a gap nor an overlap. That is also why the
  // roster count below is 6 - 1 = 5: his left_at is no longer later than now.
  expectedMembers.append({plan::studentName(plan::kMovedStudent, ar), b, QStringLiteral("2026-12-07 00:00"), QVariant()});
  EXPECT_EQ(forms::rowsText(members), forms::rowsText(expectedMembers));

  // Group A's roster for today's lesson: five students.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM group_members m JOIN student_groups g ON g.id = m.group_id "
                                      "WHERE g.name = ? AND m.joined_at <= ? AND (m.left_at IS NULL OR m.left_at > ?)"),
                       {a, road.now().toSecsSinceEpoch(), road.now().toSecsSinceEpoch()}),
            plan::kGroupAStudents);

  // The transfer record: today, the current month left where it was.
  const QList<QVariantList> transfer = road.rows(QStringLiteral(
      "SELECT s.name, t.from_group_name_snapshot, t.to_group_name_snapshot, "
      "strftime('%Y-%m-%d %H:%M', t.membership_transfer_date, 'unixepoch', 'localtime'), "
      "strftime('%Y-%m-%d %H:%M', t.financial_effective_date, 'unixepoch', 'localtime'), t.financial_mode, "
      "t.reallocated_amount, t.resulting_credit, t.currency FROM student_group_transfers t "
      "JOIN students s ON s.id = t.student_id"));
  // With start_next_period no money moves with the student, so both the reallocated amount and the
  // resulting credit are 0 although the transfer itself is dated today.
  const QList<QVariantList> expectedTransfer = {{plan::studentName(plan::kMovedStudent, ar), a, b,
                                                 QStringLiteral("2026-12-07 00:00"), QStringLiteral("2026-12-07 00:00"),
                                                 QStringLiteral("start_next_period"), 0, 0, QStringLiteral("EGP")}};
  EXPECT_EQ(forms::rowsText(transfer), forms::rowsText(expectedTransfer));

  // Dues: group A's months, the first student's November from his start
  // and December for all six (the moved one's December stays in group A:
  // the move takes effect for money from the next period).
  const QList<QVariantList> dues = road.rows(QStringLiteral(
      "SELECT s.name, g.name, o.category, o.billing_mode, o.target_year, o.target_month, o.original_amount, "
      "o.adjusted_amount, o.currency, o.lifecycle, o.is_deleted FROM billing_obligations o "
      "JOIN students s ON s.id = o.student_id LEFT JOIN student_groups g ON g.id = o.group_id "
      "ORDER BY o.target_year, o.target_month, o.created_at, o.rowid"));
  QList<QVariantList> expectedDues;
  // Each due is expected in full and in group A, with the adjusted amount equal to the original.
  // The moved student is no exception.
  const auto due = [&](int i, int month) {
    expectedDues.append({plan::studentName(i, ar), a, QStringLiteral("tuition"), QStringLiteral("monthly"), 2026, month,
                         plan::kGroupAMonthly, plan::kGroupAMonthly, QStringLiteral("EGP"), QStringLiteral("due"), 0});
  };
  // November sorts before December, so the first student's extra month leads the list. With six
  // students that makes 1 + 6 = 7 dues, the kStudentCount + 1 allowed for billing_obligations
  // below.
  due(0, 11);
  for (int i = 0; i < plan::kStudentCount; ++i) due(i, 12);
  EXPECT_EQ(forms::rowsText(dues), forms::rowsText(expectedDues));

  // No lesson was touched; no payment yet.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM payments")), 0);

  // Tables with a number are expected to grow by that many rows: memberships and dues by one more
  // than the students, transfers by one. Those with empty braces may change without a number being
  // fixed here. A new write to some other table has to be added to this list.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("students"), {plan::kStudentCount}},
                                                               {QStringLiteral("notification_queue"), {}},
                                                               {QStringLiteral("notification_device_state"), {}},
                                                               {QStringLiteral("group_members"), {plan::kStudentCount + 1}},
                                                               {QStringLiteral("billing_obligations"), {plan::kStudentCount + 1}},
                                                               {QStringLiteral("student_group_transfers"), {1}},
                                                               {QStringLiteral("app_preferences"), {}},
                                                               {QStringLiteral("sync_queue"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
