// The road to one student's page through the real router, screens and
// account scope: from the students list and from a group's members, an edit
// through the student form that shows on return, and a delete that goes
// back to the list.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/student_detail/presentation/widgets/profile/student_profile_tab_content.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include "local_app_road.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

// Returns the first match whose own isVisible() holds, or null. A hidden page can stay in the
// widget tree, so finding the type alone would not prove that the page is on show.
template <class T>
T* detailRoadShown(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// The last character of the id ends both the phone and the code: "r1" gives 01010000001 and
// 100231. Ids that end alike would share both values. The group id is fixed, so a test has to
// insert "g-phys" itself.
Student detailRoadMember(const QString& teacherId, const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.teacherId = teacherId;
  s.name = name;
  s.phone = u"0101000000"_s + id.right(1);
  s.code = u"10023"_s + id.right(1);
  s.status = u"active"_s;
  s.paymentType = u"monthly"_s;
  s.enrollmentType = u"group"_s;
  s.groupIds = {u"g-phys"_s};
  return s;
}

QString studentDetailRoadShot(const QString& what) {
  return testing::screenshotPath(u"student_detail_road_%1_en_light.png"_s.arg(what));
}

// Null when the top page is of another type, which callers also use as the sign that the student
// page has closed.
StudentDetailScreen* detailRoadPage(AppRouter& router) {
  return qobject_cast<StudentDetailScreen*>(router.topPage());
}

// The body is checked before the header because the view has none until it shows a student.
// Comparing the name makes a wait on this end when the data has arrived, not just when the route
// has changed.
bool detailRoadShowsStudent(AppRouter& router, const QString& name) {
  StudentDetailScreen* page = detailRoadPage(router);
  return page && page->view()->body() && page->view()->body()->header()->nameText()->text() == name;
}

// The steps share one account and database, so their order matters. Step 3 relies on the tab
// chosen in step 2, and the delete comes last because steps 1 and 4 wait for exactly two students.
TEST(StudentDetailRoadTest, OpenFromTheListAndAGroupEditAndDelete) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // Read after the sign-up, so the group and both students are written under the id of the account
  // just made.
  const QString teacher = storedTeacherId(app.settings());
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacher, u"Physics 3"_s);
  // The same id stands in detailRoadMember and in the /groups/g-phys route of step 4; all three
  // must change together.
  group.id = u"g-phys"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), group);
  auto& repository = sl().get<StudentsRepository>();
  for (const Student& s : {detailRoadMember(teacher, u"r1"_s, u"Sara Ali"_s),
                           detailRoadMember(teacher, u"r2"_s, u"Omar Khaled"_s)})
    ASSERT_TRUE(repository.addStudent(s).has_value());
  // The group went straight into its table, past the cubit, so the cubit has to read again before
  // the header can name the group.
  sl().get<GroupsCubit>().loadGroups();

  // 1. The list's card opens the student page.
  router.go(u"/students"_s);
  StudentsListScreen* list = nullptr;
  // The pointer is looked up afresh on each poll, and the wait ends when the screen is visible and
  // both rows are in its model.
  ASSERT_TRUE(waitUntilRoad([&] {
    list = detailRoadShown<StudentsListScreen>(window);
    return list && list->listView()->studentsModel()->rowCount() == 2;
  }));
  // The list's order is not assumed: the row is searched by id, and -1 survives if it is missing,
  // which stops the test before a rectangle is asked for.
  int sara = -1;
  for (int r = 0; r < 2; ++r)
    if (list->listView()->studentsModel()->studentAt(r)->id == u"r1") sara = r;
  ASSERT_GE(sara, 0);
  QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, {}, list->listView()->cardRectOf(sara).center());
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShowsStudent(router, u"Sara Ali"_s); }));
  EXPECT_EQ(router.location(), u"/students/r1"_s);
  StudentDetailScreen* page = detailRoadPage(router);
  StudentDetailBody* body = page->view()->body();
  // The group's name comes from the groups state, not from the student, so it may arrive after the
  // name. The exact list is compared once that chip is there.
  ASSERT_TRUE(waitUntilRoad([&] { return body->header()->shownChips().contains(u"Physics 3"_s); }));
  EXPECT_EQ(body->header()->shownChips(), (QStringList{u"Physics 3"_s, u"Monthly"_s, u"Code 100231"_s}));
  EXPECT_TRUE(page->grab().save(studentDetailRoadShot(u"student"_s)));

  // 2. The finance tab holds the student's finance section.
  body->setCurrentTab(StudentDetailPrimaryTab::finance);
  testing::processEvents();
  // The cast gives null both for an empty tab and for some other widget, so this one check covers
  // the two cases.
  EXPECT_NE(qobject_cast<StudentFinanceSection*>(body->tabContent(StudentDetailPrimaryTab::finance)), nullptr);
  EXPECT_TRUE(page->grab().save(studentDetailRoadShot(u"finance"_s)));

  // 3. "Edit student details" opens the form; the saved name shows on return.
  body->topBar()->selectMenuEntry(u"edit"_s);
  AddEditStudentScreen* form = nullptr;
  // The single "=" is meant: the lambda stores the cast and returns it as the condition, so `form`
  // is set when the wait succeeds.
  ASSERT_TRUE(waitUntilRoad([&] { return (form = qobject_cast<AddEditStudentScreen*>(router.topPage())); }));
  EXPECT_TRUE(form->isEditing());
  form->nameField()->setText(u"Sara Ali Hassan"_s);
  form->saveStudent();
  // The helper looks at the router's top page, so this needs the form to be gone as well as the
  // new name to be in the header.
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShowsStudent(router, u"Sara Ali Hassan"_s); }));
  // A newly built page starts on the student tab. Finding finance, chosen in step 2, shows that
  // the tab survived the trip to the form.
  EXPECT_EQ(detailRoadPage(router)->view()->body()->currentTab(), StudentDetailPrimaryTab::finance)
      << "the page stays as it was left";

  // 4. A group's member opens the same page.
  router.pop();
  testing::processEvents();
  router.go(u"/groups/g-phys"_s);
  GroupRegisteredStudentsListView* members = nullptr;
  // The loader is the top page first and holds the detail screen later, so each poll walks down
  // from the router again. The tab is switched inside the poll because the tab bar does not exist
  // before then, and the list must be visible to count.
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
    auto* detail = loader ? qobject_cast<GroupDetailScreen*>(loader->page()) : nullptr;
    if (!detail) return false;
    detail->tabBar()->setCurrentIndex(1);
    auto* roster = qobject_cast<GroupDetailRegisteredStudents*>(detail->registeredStudents());
    members = roster ? roster->listView() : nullptr;
    return members && members->isVisible() && members->membersModel()->rowCount() == 2;
  }));
  int omar = -1;
  for (int r = 0; r < 2; ++r)
    if (members->membersModel()->studentAt(r)->id == u"r2") omar = r;
  ASSERT_GE(omar, 0);
  // visualRect() is in viewport coordinates, so the click below has to go to the viewport and not
  // to the list widget.
  const QRect row = members->visualRect(members->membersModel()->index(omar));
  QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.center().y()));
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShowsStudent(router, u"Omar Khaled"_s); }));
  EXPECT_EQ(router.location(), u"/students/r2"_s);

  // 5. Delete asks, removes the student and closes the page.
  router.go(u"/students"_s);
  // The go() puts the list underneath and the push() puts the page on top, so closing the page
  // after the delete has the list to return to.
  router.push(u"/students/r2"_s);
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShowsStudent(router, u"Omar Khaled"_s); }));
  detailRoadPage(router)->view()->body()->topBar()->selectMenuEntry(u"delete"_s);
  ConfirmationDialog* dialog = nullptr;
  // Choosing the menu entry brings up a confirmation first. The wait accepts an overlay only if
  // its content is that dialog, and keeps the pointer for the click.
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay && (dialog = qobject_cast<ConfirmationDialog*>(overlay->content()));
  }));
  dialog->confirmButton()->click();
  // Both halves are needed: the list has to be visible and the student page has to be off the top
  // of the router.
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShown<StudentsListScreen>(window) != nullptr && !detailRoadPage(router); }));
  EXPECT_EQ(router.location(), u"/students"_s);
  // The query counts rows not marked as deleted, so it gives 0 whether the row is flagged or gone.
  EXPECT_EQ(sl().get<AppDatabase>().connection().scalar("SELECT COUNT(*) FROM students WHERE id = 'r2' AND is_deleted = 0")->toInt64(), 0);
  app.finish();
}

// A group student before the month's first lesson is taken: the two group
// lessons left this month are ahead, none has the student's attendance, so
// the student's own lesson list holds none of them. Both tabs read them as
// upcoming, as the page reads them from the account's database.
TEST(StudentDetailRoadTest, BeforeTheMonthsFirstGroupLessonBothTabsShowItsLessonsAhead) {
  // The clock is read once and the later times derive from it, so the seconds left and the lesson
  // times cannot disagree.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate today = now.date();
  // Going to the first before adding a month gives the exclusive end of this month: 31 January
  // becomes 1 January, then 1 February at the start of the day.
  const QDateTime monthEnd = QDate(today.year(), today.month(), 1).addMonths(1).startOfDay();
  const qint64 left = now.secsTo(monthEnd);
  // With 600 seconds left the lessons fall 200 and 400 seconds from now, which leaves 200 seconds
  // on either side for the test to run. Less than that could let a lesson or the month pass
  // midway.
  if (left < 600) GTEST_SKIP() << "this month ends in less than ten minutes";
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  const QString teacher = storedTeacherId(app.settings());
  DatabaseConnection& db = sl().get<AppDatabase>().connection();
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacher, u"Physics 3"_s);
  group.id = u"g-phys"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  group.groupStartDate = std::optional<QDateTime>(today.addMonths(-2).startOfDay());
  db.insert(StudentGroupsTable::instance(), group);
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(detailRoadMember(teacher, u"r1"_s, u"Sara Ali"_s)).has_value());
  // Between now and the month's end, well clear of both.
  for (const auto& [id, at] :
       {std::pair(u"ahead1"_s, now.addSecs(left / 3)), std::pair(u"ahead2"_s, now.addSecs(2 * left / 3))})
    db.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, ?, 'g-phys', ?, "
               "'scheduled')",
               {id, teacher, at});

  router.go(u"/students"_s);
  router.push(u"/students/r1"_s);
  ASSERT_TRUE(waitUntilRoad([&] { return detailRoadShowsStudent(router, u"Sara Ali"_s); }));
  StudentDetailBody* body = detailRoadPage(router)->view()->body();
  StudentProfileTabContent* profile = nullptr;
  // The summary can be missing while the sessions load, so the wait asks for it as well as for the
  // tab's content.
  ASSERT_TRUE(waitUntilRoad([&] {
    profile = body->findChild<StudentProfileTabContent*>();
    return profile && profile->thisMonthSummary();
  }));
  // The fourth count is the upcoming one, matching the tile at index 3 below; the zeros show that
  // neither lesson is counted twice.
  EXPECT_EQ(profile->thisMonthSummary()->counts(), (LessonPeriodCounts{0, 0, 0, 2}));
  EXPECT_EQ(profile->thisMonthSummary()->tileLabels().value(3), u"Upcoming 2"_s);

  body->setCurrentTab(StudentDetailPrimaryTab::lessons);
  StudentPeriodLessonsView* lessons = nullptr;
  // A message ends the wait as well as a summary does. A month wrongly taken as empty then fails
  // at the message check, with its text, instead of as a timeout.
  ASSERT_TRUE(waitUntilRoad([&] {
    lessons = dynamic_cast<StudentPeriodLessonsView*>(body->tabContent(StudentDetailPrimaryTab::lessons));
    return lessons && !lessons->isLoadingMonth() && (lessons->summary() || !lessons->messageText().isEmpty());
  }));
  EXPECT_EQ(lessons->messageText(), QString()) << "the month has lessons ahead";
  ASSERT_NE(lessons->summary(), nullptr);
  // Comparing the two tabs with each other, besides the fixed label, ties them to one reading of
  // the month.
  EXPECT_EQ(lessons->summary()->counts(), profile->thisMonthSummary()->counts());
  EXPECT_EQ(lessons->summary()->tileLabels().value(3), u"Upcoming 2"_s);
  testing::processEvents();
  EXPECT_TRUE(lessons->grab().save(studentDetailRoadShot(u"lessons_ahead"_s)));
  app.finish();
}

}  // namespace
}  // namespace quorvi
