// The road a teacher walks through the real router, screens and account
// scope: sign up, open the groups, create a group with two weekly slots,
// see its card, edit it without touching its days (its slots stay), and
// delete it.

#include "core/database/app_database.h"
#include "core/database/tables/student_tables.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/quorvi_stat_tile.h"
#include "core/widgets/cards/styled_text.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/swipe/swipe_action_pane.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/create_group_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/create_group/create_group_actions.h"
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "local_app_road.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Gives the router's top page as T, or null when a page of another kind is on top. A null top page
// also gives null, because qobject_cast passes null through, so the helper can be polled while a
// route is still changing.
template <class T>
T* groupsRoadPage(AppRouter& router) {
  return qobject_cast<T*>(router.topPage());
}

// Picks a time in the open time picker dialog.
void answerTimePicker(QWidget* window, QTime time) {
  // The assignment inside the wait's condition keeps the dialog that the last poll found, so it
  // can be used right after the wait. The function returns void because the ASSERT macros need
  // that; a failed one leaves this helper only, not the test that called it.
  TimePickerDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (dialog = window->findChild<TimePickerDialog*>()) != nullptr; }));
  dialog->setTime(time);
  QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  // Waits until the answered dialog has left the window's children. The test calls this once for
  // each slot, and the next search by type could otherwise find the old dialog again.
  ASSERT_TRUE(waitUntilRoad([&] { return window->findChild<TimePickerDialog*>() == nullptr; }));
}

// Drives the screens as a user would, then checks the result one level down, in the schedules DAO,
// the sessions table and the cubit's state. Two values link the stages: the group's id, which the
// edit route and the later schedule query need, and the list of slots read after creation, which
// the edit must leave unchanged.
TEST(GroupsRoadTest, CreateWithTwoSlotsSeeTheCardEditKeepingTheSlotsAndDelete) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  // The groups route is opened only after a successful sign-up; on failure the message prints the
  // route where the road stopped.
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")))
      << app.router().location().toStdString();
  AppRouter& router = app.router();
  QWidget* window = app.window();

  router.go(QStringLiteral("/groups"));
  GroupsScreen* groupsPage = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (groupsPage = window->findChild<GroupsScreen*>()) != nullptr; }));
  // The empty view shows that the new account starts without groups, so the single row awaited
  // after saving can only be the group made here.
  ASSERT_TRUE(waitUntilRoad([&] { return groupsPage->emptyView() != nullptr; }));

  // Create: the round button opens the form.
  QTest::mouseClick(groupsPage->addButton(), Qt::LeftButton);
  CreateGroupScreen* create = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (create = groupsRoadPage<CreateGroupScreen>(router)) != nullptr; }));
  EXPECT_EQ(router.location(), QStringLiteral("/groups/add"));
  CreateGroupForm* form = create->view()->form();
  form->nameController()->setText(QStringLiteral("Physics Grade 10"));
  form->priceController()->setText(QStringLiteral("300"));
  // Each pass switches a day on and then gives it a time. Sunday at 17:00 and Wednesday at 18:30
  // are the slots read back later as 0@17:00 and 3@18:30, so days are stored as numbers with
  // Sunday as 0.
  for (const auto& [day, time] : {std::pair{QStringLiteral("Sunday"), QTime(17, 0)},
                                  std::pair{QStringLiteral("Wednesday"), QTime(18, 30)}}) {
    form->schedule()->dayChip(day)->click();
    // Lets the form react to the day chip before the time pill of that day is looked up by its
    // object name.
    testing::processEvents();
    auto* pill = form->findChild<QAbstractButton*>(QStringLiteral("group-schedule-time-") + day);
    ASSERT_NE(pill, nullptr);
    pill->click();
    answerTimePicker(window, time);
  }
  testing::processEvents(5);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("groups_road_1_create.png"))));
  QTest::mouseClick(form->actions()->saveButton(), Qt::LeftButton);
  // The route and the list are awaited separately: being back on the groups route does not yet
  // tell that the list's model holds the new group.
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/groups"; })) << router.location().toStdString();
  ASSERT_TRUE(waitUntilRoad([&] { return groupsPage->list()->groupsModel()->rowCount() == 1; }));
  testing::processEvents(5);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("groups_road_2_card.png"))));

  // From here the test reads through the service locator, so it sees the same cubit and database
  // that the running app uses, and not only what the page draws.
  auto& schedules = sl().get<RecurringSchedulesDao>();
  auto& groups = sl().get<GroupsCubit>();
  const GroupsLoaded* loaded = loadedGroupsOf(groups.state());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->groups.size(), 1u);
  // Kept as a copy because the cubit's state changes several times below, while the id is needed
  // until the check after the edit.
  const StudentGroup group = loaded->groups[0];
  EXPECT_EQ(group.name, QStringLiteral("Physics Grade 10"));
  QStringList slots;
  for (const RecurringScheduleData& row : schedules.getSchedulesByGroup(group.id)) {
    // Only active rows count as slots. A row for day 3 that starts at 18:30 becomes 3@18:30, which
    // puts day and time into one comparable string.
    if (row.isActive) slots << QStringLiteral("%1@%2").arg(row.dayOfWeek).arg(row.startTime);
  }
  // Sorting makes the comparison independent of the order in which the DAO returns the rows.
  slots.sort();
  EXPECT_EQ(slots, (QStringList{"0@17:00", "3@18:30"}));
  // A COUNT without grouping yields one row even when nothing matches, so the scalar has a value
  // to read and a group without lessons gives 0.
  const int lessons = int(sl().get<AppDatabase>().connection().scalar(
                              "SELECT COUNT(*) FROM sessions WHERE group_id = ? AND is_deleted = 0", {group.id})
                              ->toInt64());
  // The exact number is left open; the check asks only that saving a group with slots also wrote
  // lessons for it.
  EXPECT_GT(lessons, 0);

  // Found by search and by a filter.
  groups.search(QStringLiteral("physics"));
  // The lower-case search finds "Physics Grade 10", so letter case does not matter. The model is
  // read without a wait, which requires the list to follow the cubit within the call.
  EXPECT_EQ(groupsPage->list()->groupsModel()->rowCount(), 1);
  // The payment type was never touched in the form, and the two filters show what was stored:
  // per_session hides the group and monthly brings it back. Each call replaces the previous
  // payment filter instead of adding to it.
  groups.filterByPaymentType(QStringLiteral("per_session"));
  EXPECT_EQ(groupsPage->list()->groupsModel()->rowCount(), 0);
  groups.filterByPaymentType(QStringLiteral("monthly"));
  EXPECT_EQ(groupsPage->list()->groupsModel()->rowCount(), 1);
  // Only the search is cleared. The monthly filter stays on, and since the group passes it, row 0
  // is still its card in the steps below.
  groups.search(QString());

  // Edit from the card's pane, without touching the days.
  SwipeActionPane* pane = groupsPage->list()->openActions(0);
  ASSERT_NE(pane, nullptr);
  // The pane's actions are picked by position: 0 opens the edit form and 1, used further down,
  // asks about deleting. Reordering them breaks this test.
  pane->actions().at(0)->click();
  // The edit route builds the form inside its group loader.
  ASSERT_TRUE(waitUntilRoad([&] {
    // The loader is the top page here, so groupsRoadPage would give null; the form has to be
    // searched for among the loader's children. The top page is checked first because it can be
    // null during a poll.
    create = router.topPage() ? router.topPage()->findChild<CreateGroupScreen*>() : nullptr;
    return create != nullptr;
  }));
  EXPECT_EQ(router.location(), QStringLiteral("/groups/") + group.id + QStringLiteral("/edit"));
  EXPECT_TRUE(create->isEditing());
  form = create->view()->form();
  // The name is changed and saved only after both stored days are in the form. Saving earlier
  // could send a schedule that is not filled in yet, and the comparison of slots would then test
  // something else.
  ASSERT_TRUE(waitUntilRoad([&] { return form->schedule()->rowDays().size() == 2; }));
  form->nameController()->setText(QStringLiteral("Physics Grade 10 (A)"));
  testing::processEvents(5);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("groups_road_3_edit.png"))));
  QTest::mouseClick(form->actions()->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/groups"; })) << router.location().toStdString();
  // The wait includes the new name because the list held one group before the save as well; the
  // count alone would be met by the old state.
  ASSERT_TRUE(waitUntilRoad([&] {
    const GroupsLoaded* l = loadedGroupsOf(groups.state());
    return l && l->groups.size() == 1 && l->groups[0].name == u"Physics Grade 10 (A)";
  }));
  QStringList after;
  for (const RecurringScheduleData& row : schedules.getSchedulesByGroup(group.id)) {
    if (row.isActive) after << QStringLiteral("%1@%2").arg(row.dayOfWeek).arg(row.startTime);
  }
  after.sort();
  // Compares with the slots read before the edit: 0@17:00 and 3@18:30 must still be the active
  // ones, with none lost and none doubled.
  EXPECT_EQ(after, slots);

  // Delete, after the question.
  pane = groupsPage->list()->openActions(0);
  ASSERT_NE(pane, nullptr);
  pane->actions().at(1)->click();
  ConfirmationDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (dialog = window->findChild<ConfirmationDialog*>()) != nullptr; }));
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  // The state must be loaded and empty. A state without loaded groups gives null here and only
  // keeps the wait going.
  ASSERT_TRUE(waitUntilRoad([&] {
    const GroupsLoaded* l = loadedGroupsOf(groups.state());
    return l && l->groups.empty();
  }));

  app.finish();
  // The setting is shared by the whole process, so it is switched off for the tests that run
  // afterwards.
  ReduceMotion::setEnabled(false);
}

// The Groups page and one group's page stay built on their branch while a
// student joins the group from the Students page's form: the page's header,
// the group's card and the group's own Details tab count the student at
// once, as a fresh start would.
TEST(GroupsRoadTest, AStudentAddedOnTheStudentsPageCountsOnTheGroupsPagesAlreadyOpen) {
  // The texts of the Details tab are compared with English wording below, so the language is
  // chosen before the app builds its pages.
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // The id of the account that has just signed up. The seeded group and student both carry it, so
  // that they belong to this teacher.
  const QString teacher = storedTeacherId(app.settings());
  // A fixed id lets the test write the group's route by hand and find its chip in the student
  // form.
  const QString groupId = QStringLiteral("g-phys");
  StudentGroupsCompanion row = StudentGroupsCompanion::insert(teacher, QStringLiteral("Physics 3"));
  row.id = groupId;
  row.paymentType = QStringLiteral("monthly");
  row.sessionPrice = 300;
  row.groupStartDate = std::optional<QDateTime>(QDate::currentDate().startOfDay());
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), row);
  Student sara;
  sara.id = QStringLiteral("r1");
  sara.teacherId = teacher;
  sara.name = QStringLiteral("Sara Ali");
  sara.status = QStringLiteral("active");
  sara.paymentType = QStringLiteral("monthly");
  sara.enrollmentType = QStringLiteral("group");
  sara.groupIds = {groupId};
  // Sara joins the group through the repository, so the pages start from a count of 1 and the
  // second student has a known number to change.
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(sara).has_value());
  // The seed is written beside the app: its lists start from it.
  sl().get<GroupsCubit>().loadGroups();

  // What the three places read.
  QPointer<GroupsScreen> groupsPage;
  // A QPointer turns null when its page is destroyed. That is how the test can tell later that it
  // still reads the pages opened at the start.
  QPointer<GroupDetailScreen> detail;
  // The panel's statistics are a flat list of values and labels, and the first entry is the number
  // of students. A missing page, panel or entry gives an empty string instead of a crash.
  auto headerStudents = [&] {
    auto* panel = groupsPage ? qobject_cast<QuorviInkPanel*>(groupsPage->hero()) : nullptr;
    return panel ? panel->property("heroStats").toStringList().value(0) : QString();
  };
  // Reads the count from the list's model and not from the painted card. The value -1 means that
  // there is no page or not exactly one row, so it cannot be confused with a group of 0 students.
  auto cardStudents = [&] {
    const StudentGroup* group = groupsPage && groupsPage->list()->groupsModel()->rowCount() == 1
                                    ? groupsPage->list()->groupsModel()->groupAt(0)
                                    : nullptr;
    return group ? group->studentCount : -1;
  };
  // An empty string means that the page or its header card is not there yet; the wait after the
  // push relies on that.
  auto detailsStudents = [&] {
    GroupDetailHeaderCard* header = detail ? detail->headerCard() : nullptr;
    return header ? header->studentsTile()->valueText()->text() : QString();
  };

  router.go(QStringLiteral("/groups"));
  ASSERT_TRUE(waitUntilRoad([&] {
    groupsPage = window->findChild<GroupsScreen*>();
    return cardStudents() == 1;
  }));
  EXPECT_EQ(headerStudents(), QStringLiteral("1"));
  // Pushed on top, so the Groups page stays beneath it and both can be watched while the student
  // is added.
  router.push(QStringLiteral("/groups/g-phys"));
  ASSERT_TRUE(waitUntilRoad([&] {
    // The route's own page is a loader, and the detail screen is what the loader holds. Until that
    // screen exists the cast gives null and the wait goes on.
    auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
    detail = loader ? qobject_cast<GroupDetailScreen*>(loader->page()) : nullptr;
    return !detailsStudents().isEmpty();
  }));
  EXPECT_EQ(detailsStudents(), QStringLiteral("1 Student(s)"));

  // Students → + → a name → the group's chip → "Add student".
  router.go(QStringLiteral("/students"));
  StudentsListScreen* students = nullptr;
  // The window may hold more than one students page, so the visible one is picked; clicking the
  // button of a hidden page would not follow the user's road.
  ASSERT_TRUE(waitUntilRoad([&] {
    for (StudentsListScreen* page : window->findChildren<StudentsListScreen*>())
      if (page->isVisible()) students = page;
    return students != nullptr;
  }));
  QTest::mouseClick(students->addButton(), Qt::LeftButton);
  AddEditStudentScreen* form = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (form = groupsRoadPage<AddEditStudentScreen>(router)) != nullptr; }));
  form->nameField()->setText(QStringLiteral("Omar Khaled"));
  // Both mode buttons are clicked, the individual one last, so the group chip below is looked for
  // after a switch between the modes.
  for (const char* mode : {"student_mode_group", "student_mode_individual"}) {
    auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(mode));
    ASSERT_NE(button, nullptr) << mode;
    button->click();
  }
  QAbstractButton* chip = nullptr;
  // The chip is assigned first and then tested, because it may be missing or exist while its
  // section is still hidden. It is clicked only once a user could see it.
  ASSERT_TRUE(waitUntilRoad([&] { return (chip = form->groupSection()->chip(groupId)) && chip->isVisible(); }));
  chip->click();
  // Checked before saving, so that a chip that did not select the group fails here and not later
  // as a wrong count.
  ASSERT_EQ(form->selectedGroupIds(), QList<QString>{groupId});
  form->saveStudent();
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/students"; })) << router.location().toStdString();

  // Without a reload or a restart.
  ASSERT_TRUE(groupsPage);
  // Both pages are still the ones built before the student was added, so the counts below come
  // from an update and not from a fresh build.
  ASSERT_TRUE(detail);
  // Sara and Omar make 2. EXPECT is used here so that a miss on the card still lets the header and
  // the Details tab report their own values.
  EXPECT_TRUE(waitUntilRoad([&] { return cardStudents() == 2; })) << cardStudents();
  EXPECT_EQ(headerStudents(), QStringLiteral("2"));
  EXPECT_TRUE(waitUntilRoad([&] { return detailsStudents() == u"2 Student(s)"; })) << detailsStudents().toStdString();
  app.finish();
}

}  // namespace
}  // namespace quorvi
