// The student page over real state holders with recorded reads: what it
// shows for each students state, the group label, kept tabs, and the
// sessions it loads when it opens, returns and after a lesson editor.
#include "features/student_detail/student_detail_services.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/error_states/app_error_state.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/lessons/lesson_day_list.h"
#include "features/private_students/presentation/widgets/lessons/lesson_row.h"
#include "features/private_students/presentation/widgets/lessons/student_period_lessons_view.h"
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"

#include "student_detail_test_support.h"

#include <QScrollArea>
#include <QTest>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Shown = StudentDetailView::Shown;

class StudentDetailScreenTest : public testing::StudentDetailFixture {};

TEST_F(StudentDetailScreenTest, TheViewFollowsTheStudentsState) {
  // Never loaded: the loading view.
  {
    auto* view = place(new StudentDetailView(u"s1"_s, {students, groups, nullptr}, {}, [] {}));
    EXPECT_EQ(view->shown(), Shown::loading);
    delete view;
  }
  struct Case {
    const char* what;
    QString id;
    std::optional<QString> failure;
    Shown shown;
  };
  const std::vector<Case> cases = {
      {"error", u"s1"_s, u"disk I/O error"_s, Shown::error},
      {"empty id", QString(), std::nullopt, Shown::notFound},
      {"unknown id", u"s9"_s, std::nullopt, Shown::notFound},
      {"found", u"s1"_s, std::nullopt, Shown::student},
  };
  for (const Case& c : cases) {
    studentsFailure = c.failure;
    StudentDetailScreen* screen = open(c.id);
    EXPECT_EQ(screen->view()->shown(), c.shown) << c.what;
    EXPECT_EQ(screen->view()->body() != nullptr, c.shown == Shown::student) << c.what;
    if (c.shown == Shown::notFound) {
      auto* text = screen->findChild<StyledText*>(u"student-detail-not-found"_s);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), u"لم يتم العثور على الطالب"_s);
    }
    if (c.shown == Shown::error) {
      // Retry reads the students again and, now that they read, shows the page.
      studentsFailure.reset();
      const int before = studentLoads;
      auto* error = qobject_cast<AppErrorState*>(screen->view()->errorView());
      ASSERT_NE(error, nullptr);
      ASSERT_NE(error->retryButton(), nullptr);
      error->retryButton()->click();
      testing::processEvents();
      EXPECT_EQ(studentLoads, before + 1);
      EXPECT_EQ(screen->view()->shown(), Shown::student);
    }
    // Every view has a way back.
    auto* back = screen->findChild<QWidget*>(u"student-detail-back"_s);
    ASSERT_NE(back, nullptr) << c.what;
    delete screen;
  }
}

TEST_F(StudentDetailScreenTest, TheGroupLabelFollowsTheGroupsState) {
  const StudentGroup g1 = testing::sampleGroup(u"g1"_s, u"Physics 3"_s);
  const StudentGroup g2 = testing::sampleGroup(u"g2"_s, u"Chemistry 2"_s);
  const auto student = [](QStringList ids) {
    Student s = testing::listStudent(u"s1"_s, u"Mariam"_s);
    s.groupIds = std::move(ids);
    return s;
  };
  struct Case {
    const char* what;
    Student student;
    GroupsState groups;
    QString label;
    int groupCount;
  };
  const std::vector<Case> cases = {
      {"no groups, loaded", student({}), GroupsLoaded{.groups = {g1}}, u"فردي"_s, 0},
      {"no groups, loading", student({}), GroupsLoading{}, u"فردي"_s, 0},
      {"a deleted group", student({u"gone"_s}), GroupsLoaded{.groups = {g1, g2}}, u"غير معروف"_s, 0},
      {"loading", student({u"g1"_s}), GroupsLoading{}, u"جاري التحميل..."_s, 0},
      {"initial", student({u"g1"_s}), GroupsInitial{}, u"فردي"_s, 0},
      {"error", student({u"g1"_s}), GroupsError{u"boom"_s}, u"فردي"_s, 0},
      // The loaded list's order, not the student's.
      {"two groups", student({u"g2"_s, u"g1"_s}), GroupsLoaded{.groups = {g1, g2}}, u"Physics 3، Chemistry 2"_s, 2},
  };
  for (const Case& c : cases) {
    const StudentDetailData data = StudentDetailData::collect(c.student, c.groups, SessionsLoading{});
    EXPECT_EQ(data.groupLabel, c.label) << c.what;
    EXPECT_EQ(data.groups.size(), c.groupCount) << c.what;
    EXPECT_TRUE(data.sessions.isEmpty()) << c.what;
  }
  EXPECT_EQ(StudentDetailData::groupNamesOf(GroupsLoaded{.groups = {g1, g2}}).value(u"g2"_s), u"Chemistry 2"_s);
  EXPECT_TRUE(StudentDetailData::groupNamesOf(GroupsError{u"boom"_s}).isEmpty());

  // Live: a failed groups read leaves the page up with the plain label.
  groupsEnv.repository->groupsFailure = DatabaseFailure(u"locked"_s);
  StudentDetailScreen* screen = open(u"s1"_s);
  ASSERT_EQ(screen->view()->shown(), Shown::student);
  EXPECT_EQ(screen->view()->body()->data().groupLabel, u"فردي"_s);
  groupsEnv.repository->groupsFailure.reset();
  groups->loadGroups();
  testing::processEvents();
  EXPECT_EQ(screen->view()->body()->data().groupLabel, u"Physics 3"_s);
  EXPECT_TRUE(screen->view()->body()->header()->shownChips().contains(u"Physics 3"_s));
}

TEST_F(StudentDetailScreenTest, TabsAreBuiltOnceAndKeepTheirContentAndScrollOffset) {
  StudentDetailScreen* screen = open(u"s1"_s);
  StudentDetailBody* body = screen->view()->body();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tabBar()->objectName(), u"student-detail-primary-tabs"_s);
  EXPECT_EQ(body->tabBar()->count(), 5);
  EXPECT_TRUE(body->tabBar()->shouldScroll(-1)) << "always the scrolling form";
  EXPECT_EQ(body->currentTab(), StudentDetailPrimaryTab::student);
  // Only the shown tab is built.
  EXPECT_EQ(tabs[0].builds, 1);
  EXPECT_EQ(tabs[3].builds, 0);

  body->setCurrentTab(StudentDetailPrimaryTab::finance);
  testing::processEvents();
  QWidget* finance = body->tabContent(StudentDetailPrimaryTab::finance);
  ASSERT_NE(finance, nullptr);
  QScrollArea* page = body->tabScrollPage(StudentDetailPrimaryTab::finance);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), u"student-detail-tab-finance"_s);
  page->verticalScrollBar()->setValue(300);
  body->setCurrentTab(StudentDetailPrimaryTab::guardian);
  testing::processEvents();
  body->setCurrentTab(StudentDetailPrimaryTab::finance);
  testing::processEvents();
  EXPECT_EQ(body->tabContent(StudentDetailPrimaryTab::finance), finance);
  EXPECT_EQ(page->verticalScrollBar()->value(), 300);
  EXPECT_EQ(tabs[3].builds, 1);
  // The report sits directly in its tab.
  body->setCurrentTab(StudentDetailPrimaryTab::report);
  testing::processEvents();
  EXPECT_NE(body->tabContent(StudentDetailPrimaryTab::report), nullptr);
  EXPECT_EQ(body->tabScrollPage(StudentDetailPrimaryTab::report), nullptr);

  // New data reaches the built tabs and keeps them.
  const int updates = tabs[3].updates;
  roster[0].name = u"Mariam Adel Sayed"_s;
  students->loadStudents();
  testing::processEvents();
  EXPECT_GT(tabs[3].updates, updates);
  EXPECT_EQ(body->tabContent(StudentDetailPrimaryTab::finance), finance);
  EXPECT_EQ(screen->view()->body(), body);
  EXPECT_EQ(body->header()->nameText()->text(), u"Mariam Adel Sayed"_s);

  // A write's loading state keeps the body, its tab and its offset.
  students->editStudent(roster[0]);
  testing::processEvents();
  EXPECT_EQ(screen->view()->body(), body);
  EXPECT_EQ(body->currentTab(), StudentDetailPrimaryTab::report);
  EXPECT_EQ(page->verticalScrollBar()->value(), 300);
}

TEST_F(StudentDetailScreenTest, SessionsLoadBothKindsOnOpenOnReturnAndAfterAClosedEditor) {
  lessons.lessons = {testing::detailLesson(u"l1"_s), testing::detailLesson(u"l2"_s, u"g1"_s)};
  StudentDetailScreen::Dependencies deps = pageDependencies();
  std::vector<std::optional<QString>> editorGroups;
  bool editorCloses = true;
  deps.openLessonEditor = [&](QWidget*, const std::optional<StudentGroup>& group, const Session&, const Student&,
                              std::function<void(bool)> closed) {
    editorGroups.push_back(group ? std::optional<QString>(group->id) : std::nullopt);
    closed(editorCloses);
  };
  StudentDetailScreen* screen = open(u"s1"_s, std::move(deps));
  const LoadSessionsByStudent first = PrivateStudentLessonPeriod::loadEvent(u"s1"_s, true);
  ASSERT_TRUE(first.includeIndividualSessions && first.includeGroupSessions);
  const testing::StudentLessonRead both{u"s1"_s, true, true, first.from, first.to};
  ASSERT_EQ(lessons.reads.size(), 1u);
  EXPECT_EQ(lessons.reads[0], both);
  EXPECT_EQ(screen->view()->body()->data().sessions.size(), 2);
  const int studentReads = studentLoads;

  // A repaint or a resize loads nothing; a return to the page reloads all.
  screen->update();
  window->resize(920, 900);
  testing::processEvents();
  EXPECT_EQ(lessons.reads.size(), 1u);
  screen->hide();
  screen->show();
  testing::processEvents();
  EXPECT_EQ(lessons.reads.size(), 2u);
  EXPECT_EQ(studentLoads, studentReads + 1);

  // A group student's reload asks for both kinds again, as the first load.
  StudentDetailBody* body = screen->view()->body();
  body->openLesson(testing::detailLesson(u"l2"_s, u"g1"_s));
  ASSERT_EQ(lessons.reads.size(), 3u);
  EXPECT_EQ(lessons.reads[2], both);
  EXPECT_EQ(StudentDetailScreen::loadEvent(body->data().student), StudentDetailScreen::loadEvent(u"s1"_s));
  // An editor that could not open reloads nothing; a private lesson has no group.
  editorCloses = false;
  body->openLesson(testing::detailLesson(u"l1"_s));
  EXPECT_EQ(lessons.reads.size(), 3u);
  EXPECT_EQ(editorGroups, (std::vector<std::optional<QString>>{u"g1"_s, std::nullopt}));

  // A failed read hands the tabs an empty list; the page stays.
  lessons.failure = u"locked"_s;
  screen->sessions()->add(StudentDetailScreen::loadEvent(u"s1"_s));
  testing::processEvents();
  EXPECT_TRUE(screen->view()->body()->data().sessions.isEmpty());
  EXPECT_EQ(screen->view()->shown(), Shown::student);
}

// The Sessions tab: this month of the page's list with group lessons and
// their names, the list's bounds handed over, no action under an empty
// month; until a sheet is given a tap opens the page's lesson editor, and
// its close reloads the page's sessions.
TEST_F(StudentDetailScreenTest, TheLessonsTabShowsTheMonthAndATapOpensTheLessonEditor) {
  lessons.lessons = {testing::detailLesson(u"l1"_s), testing::detailLesson(u"l2"_s, u"g1"_s)};
  StudentDetailScreen::Dependencies deps = pageDependencies();
  // The sheet between the tap and the editor is the follow-up sheet's own
  // test; here the tap goes straight to the editor.
  deps.tabs[std::size_t(StudentDetailPrimaryTab::lessons)] =
      studentDetailLessonsTab(StudentPeriodLessonsView::Dependencies::editorWithoutSheet());
  QStringList edited;
  deps.openLessonEditor = [&](QWidget*, const std::optional<StudentGroup>&, const Session& session, const Student&,
                              std::function<void(bool)> closed) {
    edited << session.id;
    closed(true);
  };
  StudentDetailScreen* screen = open(u"s1"_s, std::move(deps));
  StudentDetailBody* body = screen->view()->body();
  body->setCurrentTab(StudentDetailPrimaryTab::lessons);
  testing::processEvents();
  auto* view = dynamic_cast<StudentPeriodLessonsView*>(body->tabContent(StudentDetailPrimaryTab::lessons));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->options().includeGroupLessons);
  EXPECT_EQ(view->options().groupNames.value(u"g1"_s), u"Physics 3"_s);
  EXPECT_FALSE(view->options().emptyAction);
  const LoadSessionsByStudent load = StudentDetailScreen::loadEvent(u"s1"_s);
  EXPECT_EQ(body->data().sessionsWindow, (LessonWindow{*load.from, *load.to}));
  ASSERT_NE(view->dayList(), nullptr);
  const QList<LessonRow*> rows = view->dayList()->rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1]->groupText(), u"Physics 3"_s);

  const std::size_t reads = lessons.reads.size();
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_EQ(edited, QStringList{rows[0]->lesson().id});
  EXPECT_EQ(lessons.reads.size(), reads + 1);
  EXPECT_EQ(view->reloadCounter(), 1);

  // An empty month says so, with no button under it.
  view->select(QDate::currentDate().addMonths(1));
  EXPECT_TRUE(view->messageText().startsWith(u"لا توجد حصص في "_s));
  EXPECT_EQ(view->emptyActionWidget(), nullptr);
}

TEST_F(StudentDetailScreenTest, TheLessonPeriodRunsFromLastMonthToTheMonthAfterNext) {
  const LoadSessionsByStudent event =
      PrivateStudentLessonPeriod::loadEvent(u"s1"_s, false, true, QDate(2026, 1, 31));
  EXPECT_EQ(event.studentId, u"s1"_s);
  EXPECT_FALSE(event.includeGroupSessions);
  EXPECT_TRUE(event.includeIndividualSessions);
  EXPECT_EQ(event.from, QDate(2025, 12, 1).startOfDay());
  EXPECT_EQ(event.to, QDate(2026, 3, 1).startOfDay());
  Session lesson = testing::detailLesson(u"l"_s);
  lesson.scheduledAt = QDate(2026, 2, 28).startOfDay().addSecs(23 * 3600);
  EXPECT_TRUE(PrivateStudentLessonPeriod::inMonth(lesson, QDate(2026, 2, 1)));
  EXPECT_FALSE(PrivateStudentLessonPeriod::inMonth(lesson, QDate(2026, 3, 1)));
  EXPECT_FALSE(PrivateStudentLessonPeriod::inMonth(lesson, QDate(2025, 2, 1)));
}

TEST_F(StudentDetailScreenTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->resize(900, 900);
      for (const auto& [id, name] : std::vector<std::pair<QString, QString>>{
               {u"s1"_s, u"group"_s}, {u"s2"_s, u"individual"_s}, {u"s3"_s, u"bare"_s}, {u"s9"_s, u"not_found"_s}}) {
        // The real Student, Sessions and Guardian tabs; the others' areas come later.
        StudentDetailScreen::Dependencies deps = pageDependencies();
        deps.tabs[0] = studentDetailProfileTab(deps.push);
        deps.tabs[1] = studentDetailLessonsTab(studentDetailLessonDetails());
        deps.tabs[2] = studentDetailGuardianTab(deps.push);
        StudentDetailScreen* screen = open(id, std::move(deps));
        EXPECT_TRUE(screen->grab().save(testing::studentDetailShot(name, english, dark)));
        if (id != u"s9" && (!dark || id == u"s1")) {
          for (const StudentDetailPrimaryTab tab : kStudentDetailPrimaryTabs) {
            screen->view()->body()->setCurrentTab(tab);
            testing::processEvents();
            EXPECT_TRUE(screen->grab().save(
                testing::studentDetailShot(u"%1_tab%2"_s.arg(name).arg(int(tab)), english, dark)));
          }
        }
        delete screen;
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
