// The private student's page through the real app: a private student opened
// from the students list shows the workspace; the attendance tool opens the
// lesson's editor and the page comes back to the lessons read again; the
// Sessions tab's lesson opens its follow-up sheet, whose "Send to parent"
// reaches the choice of the report's preset; the student page's lessons
// tab; the tabs in the wide and the narrow layout.
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_preset_selector.h"
#include "features/private_students/presentation/pages/private_student_details_screen.h"
#include "features/private_students/presentation/pages/private_student_loader.h"
#include "features/private_students/presentation/widgets/overview/private_student_header.h"
#include "features/private_students/presentation/widgets/overview/private_student_overview.h"
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"
#include "features/private_students/presentation/widgets/lessons/private_student_sessions_tab.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include "local_app_road.h"
#include "running_animations.h"
#include "private_screens_test_support.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

QString privatePageRoadShot(const QString& what, const QString& look = u"en_light"_s) {
  return testing::screenshotPath(u"private_page_road_%1_%2.png"_s.arg(what, look));
}

Session privatePageRoadLesson(const QString& id, const QDateTime& at, const QString& status) {
  Session s;
  s.id = id;
  s.studentId = u"p1"_s;
  s.scheduledAt = at;
  s.durationMinutes = 60;
  s.status = status;
  s.sessionPrice = 200;
  s.currency = u"EGP"_s;
  return s;
}

// The first visible widget of the kind in the window.
template <typename T>
T* privatePageRoadShown(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// The row of the lesson in a month view that has landed; null until then.
LessonRow* privatePageRoadRow(StudentPeriodLessonsView* view, const QString& lessonId) {
  if (!view || view->isLoadingMonth() || !view->dayList()) return nullptr;
  for (LessonRow* row : view->dayList()->rows())
    if (row->lesson().id == lessonId) return row;
  return nullptr;
}

// The window at rest for its picture: nothing under it fades, slides or
// spins (a spinner shows while a read is still out), and the workspace's
// finance read, when it has one, is in.
bool privatePageRoadSettled(const QWidget* window, const PrivateStudentWorkspace* workspace = nullptr) {
  if (workspace && workspace->finance() && std::holds_alternative<StudentFinanceLoading>(workspace->finance()->state()))
    return false;
  return !testing::hasRunningAnimation(*window);
}

// Resizes the window and the routed application inside it.
void resizePrivatePageRoad(QWidget* window, QSize size) {
  window->resize(size);
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->resize(size);
  testing::processEvents();
}

TEST(PrivateStudentPageRoadTest, FromTheStudentsListToTheAttendanceAndBack) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();

  Student laila;
  laila.id = u"p1"_s;
  laila.teacherId = storedTeacherId(app.settings());
  laila.name = u"Laila Hassan"_s;
  laila.phone = u"010 1234 5678"_s;
  laila.parentName = u"Hassan Ali"_s;
  laila.parentPhone = u"01098765432"_s;
  laila.grade = u"Grade 9"_s;
  laila.code = u"200101"_s;
  laila.status = u"active"_s;
  laila.enrollmentType = u"individual"_s;
  laila.paymentType = u"per_session"_s;
  laila.sessionPrice = 200;
  laila.currency = u"EGP"_s;
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(laila).has_value());
  StudentGroup physics;
  physics.id = u"g/phys"_s;
  physics.teacherId = laila.teacherId;
  physics.name = u"Physics"_s;
  physics.createdAt = QDateTime::currentDateTime().addDays(-30);
  ASSERT_TRUE(sl().get<GroupsRepository>().createGroup(physics, {u"p1"_s}).has_value());
  const QDateTime now = QDateTime::currentDateTime();
  SessionsRepository& lessons = sl().get<SessionsRepository>();
  ASSERT_TRUE(lessons.addSession(privatePageRoadLesson(u"past"_s, now.addDays(-1), u"attended"_s)).has_value());
  ASSERT_TRUE(lessons.addSession(privatePageRoadLesson(u"running"_s, now.addSecs(-10 * 60), u"scheduled"_s)).has_value());
  ASSERT_TRUE(lessons.addSession(privatePageRoadLesson(u"next"_s, now.addDays(2), u"scheduled"_s)).has_value());

  // 1. From the list, a private student opens the private page.
  router.go(u"/students"_s);
  StudentsListScreen* list = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (list = qobject_cast<StudentsListScreen*>(router.topPage())) != nullptr; }));
  StudentsListView* cards = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    cards = list->listView();
    return cards && cards->studentsModel()->rowCount() == 1;
  }));
  QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRectOf(0).center());
  PrivateStudentDetailsScreen* page = nullptr;
  PrivateStudentWorkspace* workspace = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    page = qobject_cast<PrivateStudentDetailsScreen*>(router.topPage());
    workspace = page ? page->loader()->workspace() : nullptr;
    // The body is laid out a turn after the page shows.
    return workspace && workspace->data().lessons.size() == 3 && workspace->overviewTab() != nullptr;
  }));
  EXPECT_EQ(router.location(), u"/students/p1/private"_s);
  EXPECT_TRUE(workspace->isWide());
  ASSERT_NE(workspace->sidebar(), nullptr);
  EXPECT_EQ(workspace->sidebar()->header()->nameText(), u"Laila Hassan"_s);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window, workspace); })) << "the page did not settle";
  EXPECT_TRUE(window->grab().save(privatePageRoadShot(u"overview_wide"_s)));
  // The group the student also attends: its row opens the group's page,
  // the id as one path segment.
  auto* memberships = dynamic_cast<PrivateStudentGroupMemberships*>(workspace->overviewTab()->groupMemberships());
  ASSERT_NE(memberships, nullptr);
  ASSERT_EQ(memberships->rows().size(), 1);
  QTest::mouseClick(memberships->rows().first(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/groups/g%2Fphys"_s; }));
  router.pop();
  ASSERT_TRUE(waitUntilRoad([&] { return router.topPage() == page; }));
  workspace = page->loader()->workspace();

  // 2. The lesson running now: the attendance tool opens its editor.
  PrivateStudentTools* tools = workspace->sidebar()->blocks().toolsBlock();
  ASSERT_NE(tools, nullptr);
  tools->tile(u"private_student_attendance_action"_s)->click();
  GroupAttendanceScreen* editor = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (editor = window->findChild<GroupAttendanceScreen*>()) != nullptr; }));
  EXPECT_EQ(editor->headerTitle(), u"Laila Hassan"_s);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window); })) << "the editor did not settle";
  EXPECT_TRUE(window->grab().save(privatePageRoadShot(u"attendance_editor"_s)));
  // A lesson added meanwhile shows once the editor is closed.
  ASSERT_TRUE(lessons.addSession(privatePageRoadLesson(u"added"_s, now.addDays(3), u"scheduled"_s)).has_value());
  QPointer<GroupAttendanceScreen> open(editor);
  editor->requestBack();
  ASSERT_TRUE(waitUntilRoad([&] { return open.isNull() && router.topPage() == page; }));
  ASSERT_TRUE(waitUntilRoad([&] {
    workspace = page->loader()->workspace();
    return workspace && workspace->data().lessons.size() == 4;
  }));

  // 3. The Sessions tab: yesterday's lesson opens its follow-up sheet, and
  // "Send to parent" there asks which preset the report takes.
  workspace->setCurrentTab(PrivateStudentWorkspace::sessions);
  testing::processEvents();
  auto* sessionsTab = dynamic_cast<PrivateStudentSessionsTab*>(workspace->tabView(PrivateStudentWorkspace::sessions));
  ASSERT_NE(sessionsTab, nullptr);
  LessonRow* row = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (row = privatePageRoadRow(sessionsTab->lessonsView(), u"past"_s)) != nullptr; }));
  QTest::mouseClick(row, Qt::LeftButton);
  LessonFollowUpSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    sheet = privatePageRoadShown<LessonFollowUpSheet>(window);
    return sheet && sheet->shownPart() == u"body"_s && !sheet->isBusy();
  }));
  EXPECT_EQ(sheet->lesson().id, u"past"_s);
  ASSERT_TRUE(sheet->sendButton()->isVisible());
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window); })) << "the sheet did not settle";
  EXPECT_TRUE(window->grab().save(privatePageRoadShot(u"lesson_sheet"_s)));
  QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
  ParentReportPresetSelectorSheet* presets = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (presets = privatePageRoadShown<ParentReportPresetSelectorSheet>(window)); }));
  EXPECT_FALSE(presets->presets().empty());
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window); })) << "the presets did not settle";
  EXPECT_TRUE(window->grab().save(privatePageRoadShot(u"send_presets"_s)));
  QTest::mouseClick(presets->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return privatePageRoadShown<ParentReportPresetSelectorSheet>(window) == nullptr; }));
  if ((sheet = privatePageRoadShown<LessonFollowUpSheet>(window))) AppBottomSheet::enclosing(sheet)->dismiss();
  ASSERT_TRUE(waitUntilRoad([&] { return privatePageRoadShown<LessonFollowUpSheet>(window) == nullptr; }));

  // 4. The student page of the same student: its lessons tab shows the
  // month and a lesson there opens its sheet (or, without one, its editor).
  router.push(u"/students/p1"_s);
  StudentDetailScreen* detail = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    detail = qobject_cast<StudentDetailScreen*>(router.topPage());
    return detail && detail->view()->body();
  }));
  StudentDetailBody* body = detail->view()->body();
  body->setCurrentTab(StudentDetailPrimaryTab::lessons);
  testing::processEvents();
  LessonRow* detailRow = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* view = dynamic_cast<StudentPeriodLessonsView*>(body->tabContent(StudentDetailPrimaryTab::lessons));
    return (detailRow = privatePageRoadRow(view, u"past"_s)) != nullptr;
  }));
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window); })) << "the lessons tab did not settle";
  EXPECT_TRUE(window->grab().save(privatePageRoadShot(u"student_page_lessons"_s)));
  QTest::mouseClick(detailRow, Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] {
    return privatePageRoadShown<LessonFollowUpSheet>(window) || privatePageRoadShown<GroupAttendanceScreen>(window);
  }));
  if (LessonFollowUpSheet* detailSheet = privatePageRoadShown<LessonFollowUpSheet>(window)) {
    EXPECT_EQ(detailSheet->lesson().id, u"past"_s);
    AppBottomSheet::enclosing(detailSheet)->dismiss();
    ASSERT_TRUE(waitUntilRoad([&] { return privatePageRoadShown<LessonFollowUpSheet>(window) == nullptr; }));
  } else {
    QPointer<GroupAttendanceScreen> detailEditor(privatePageRoadShown<GroupAttendanceScreen>(window));
    detailEditor->requestBack();
    ASSERT_TRUE(waitUntilRoad([&] { return detailEditor.isNull(); }));
  }
  ASSERT_TRUE(waitUntilRoad([&] { return router.topPage() == detail; }));
  router.pop();
  ASSERT_TRUE(waitUntilRoad([&] { return router.topPage() == page; }));

  // 5. Each tab, wide and narrow, in both languages and both themes.
  for (const testing::PrivateScreenLook& look : {testing::PrivateScreenLook{true, false}, testing::PrivateScreenLook{false, false},
                                                 testing::PrivateScreenLook{true, true}, testing::PrivateScreenLook{false, true}}) {
    testing::usePrivateScreenLook(look);
    // The page built anew in the look's language.
    router.pop();
    router.push(u"/students/p1/private"_s);
    ASSERT_TRUE(waitUntilRoad([&] {
      page = qobject_cast<PrivateStudentDetailsScreen*>(router.topPage());
      workspace = page ? page->loader()->workspace() : nullptr;
      return workspace && !workspace->data().lessons.isEmpty();
    }));
    for (const bool wide : {true, false}) {
      resizePrivatePageRoad(window, wide ? QSize(1280, 900) : QSize(800, 900));
      workspace = page->loader()->workspace();
      ASSERT_NE(workspace, nullptr);
      EXPECT_EQ(workspace->isWide(), wide);
      for (const auto& [tab, name] : std::vector<std::pair<int, QString>>{
               {PrivateStudentWorkspace::overview, u"overview"_s},
               {PrivateStudentWorkspace::sessions, u"sessions"_s},
               {PrivateStudentWorkspace::payments, u"payments"_s},
               {PrivateStudentWorkspace::performance, u"performance"_s}}) {
        workspace->setCurrentTab(tab);
        testing::processEvents();
        EXPECT_TRUE(waitUntilRoad([&] { return privatePageRoadSettled(window, workspace); }))
            << name.toStdString() << " did not settle";
        EXPECT_TRUE(window->grab().save(privatePageRoadShot(name + (wide ? u"_wide"_s : u"_narrow"_s), look.suffix())));
      }
    }
  }
  testing::useEnglishRoad();
  app.finish();
}

}  // namespace
}  // namespace quorvi
