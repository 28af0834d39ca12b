// When the shell first shows, and when a full-window page closes, the
// keyboard goes to the page shown, so the shell's Control+1 ... Control+5
// act without a click first.
#include "local_app_road.h"
#include "route_walker.h"
#include "test_support.h"

#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::RouteWalker;

// The top page's way back, clicked.
void focusTestGoBack(AppRouter& router) {
  QWidget* page = router.topPage();
  ASSERT_NE(page, nullptr);
  QAbstractButton* back = nullptr;
  // The way back is known by a property and not by its text, so this works in either language.
  // Hidden buttons are passed over, and of several visible ones the last found is clicked.
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
    if (b->property(kPageBackProperty).toBool() && b->isVisible()) back = b;
  // A failed assertion returns from this helper alone and its caller goes on, so the callers or
  // their test check the page or the location afterwards.
  ASSERT_NE(back, nullptr) << "no way back on " << router.location().toStdString();
  QTest::mouseClick(back, Qt::LeftButton);
  testing::processEvents();
}

// A key as the keyboard gives it: to the widget that has the focus, or to
// the window when none has.
void focusTestPress(QWidget* window, Qt::Key key) {
  // Since the window is the second choice, a shortcut that acts does not by itself show that a
  // page has the focus; both tests look at focusWidget() before they press.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
  QTest::keyClick(target, key, Qt::ControlModifier);
  testing::processEvents();
}

// Clicks the tile and then the way back, so the focus moves as it does under a person's hand, and
// ends on the dashboard. An assertion that fails here ends only this function; the test asks
// HasFatalFailure() after it.
void openQuickAttendanceAndComeBack(RouteWalker& walker) {
  AppRouter& router = walker.router();
  router.go(u"/dashboard"_s);
  (void)RouteWalker::settled(*walker.window(), u"dashboard"_s);
  QAbstractButton* tile = nullptr;
  // The tile is known by its Arabic text, so the walker must have been started in Arabic.
  for (QuickActionCard* card : walker.window()->findChildren<QuickActionCard*>())
    if (card->text() == u"تسجيل الحضور"_s && card->isVisible()) tile = card;
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton);
  testing::processEvents();
  ASSERT_EQ(router.location(), u"/quick-attendance"_s);
  (void)RouteWalker::settled(*walker.window(), u"quick attendance"_s);
  focusTestGoBack(router);
}

// Goes two pages deep, from the groups to the first group to its first student, then takes both
// ways back, so the walk ends on /groups.
void openAStudentOfTheGroupAndComeBack(RouteWalker& walker) {
  AppRouter& router = walker.router();
  QWidget* window = walker.window();
  router.go(u"/groups"_s);
  (void)RouteWalker::settled(*window, u"groups"_s);
  GroupsList* groups = nullptr;
  for (GroupsList* l : window->findChildren<GroupsList*>())
    if (l->isVisible()) groups = l;
  ASSERT_NE(groups, nullptr);
  // In an empty list index(0, 0) would have no rectangle to click.
  ASSERT_GT(groups->model()->rowCount(), 0);
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(groups->model()->index(0, 0)).center());
  testing::processEvents();
  (void)RouteWalker::settled(*window, u"group"_s);
  // Kept while the student page is open, to compare with the page on top once that one closes.
  QWidget* groupPage = router.topPage();
  auto* group = groupPage ? groupPage->findChild<GroupDetailScreen*>() : nullptr;
  ASSERT_NE(group, nullptr) << router.location().toStdString();
  QTest::mouseClick(group->tabBar(), Qt::LeftButton, {}, group->tabBar()->tabRects().at(1).center().toPoint());
  testing::processEvents();
  auto* roster = qobject_cast<GroupDetailRegisteredStudents*>(group->registeredStudents());
  ASSERT_NE(roster, nullptr);
  GroupRegisteredStudentsListView* list = roster->listView();
  // Waits up to ten seconds, with events running, for a first member; without one the row's
  // rectangle below would be empty and the click would open nobody.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->membersModel()->memberCount() > 0; }, 10000));
  (void)RouteWalker::settled(*window, u"group students"_s);
  const QRect row = list->visualRect(list->membersModel()->index(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.center().y()));
  testing::processEvents();
  ASSERT_TRUE(router.location().startsWith(u"/students/"_s)) << router.location().toStdString();
  (void)RouteWalker::settled(*window, u"student"_s);
  focusTestGoBack(router);
  // The same widget has to come up again, not a second page for the same group. A first way back
  // that did nothing is caught here too, as the student page would still be on top.
  ASSERT_EQ(router.topPage(), groupPage);
  focusTestGoBack(router);
}

class AppRouterFocusTest : public ::testing::Test {};

// Each case has an application of its own and asks two things on the dashboard: that the focus
// lies in the top page, and that Control with a number opens its section. The test makes no click
// in between, as a click could move the focus by itself.
TEST_F(AppRouterFocusTest, TheShortcutsActRightAfterTheStartWithoutAClick) {
  struct Case {
    const char* name;
    bool english;
    bool startAgain;  // false: right after the sign-up
    Qt::Key key;
    QString opens;
  };
  const Case cases[] = {
      {"Arabic, signed up", false, false, Qt::Key_2, u"/groups"_s},
      {"English, signed up", true, false, Qt::Key_4, u"/sessions"_s},
      {"Arabic, started signed in", false, true, Qt::Key_2, u"/groups"_s},
      {"English, started signed in", true, true, Qt::Key_5, u"/finance"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouteWalker walker({c.english, false, QSize(1280, 720)});
    ASSERT_TRUE(walker.start());
    QWidget* window = walker.window();
    window->activateWindow();
    // Qt reports no focus widget while none of the application's windows is active, so this comes
    // before the focus is read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Started again with the teacher still signed in.
    if (c.startAgain) testing::restartRoutedApplication(*window, u"/dashboard"_s);
    testing::processEvents();
    ASSERT_EQ(walker.router().location(), u"/dashboard"_s);
    (void)RouteWalker::settled(*window, u"dashboard"_s);
    QWidget* focused = QApplication::focusWidget();
    // A missing focus does not end the case, so the key is still tried, then on the window.
    EXPECT_NE(focused, nullptr) << "nothing has the keyboard";
    if (focused) {
      // isAncestorOf() is false for the page itself, so a page that holds the focus itself needs
      // the second comparison.
      EXPECT_TRUE(walker.router().topPage()->isAncestorOf(focused) || walker.router().topPage() == focused)
          << focused->metaObject()->className();
    }
    focusTestPress(window, c.key);
    EXPECT_EQ(walker.router().location().toStdString(), c.opens.toStdString());
  }
}

TEST_F(AppRouterFocusTest, TheShortcutsActAfterAFullWindowPageCloses) {
  struct Case {
    const char* name;
    std::function<void(RouteWalker&)> steps;
    QString cameBackTo;
  };
  const Case cases[] = {
      {"quick attendance and back", openQuickAttendanceAndComeBack, u"/dashboard"_s},
      {"a group's student and back twice", openAStudentOfTheGroupAndComeBack, u"/groups"_s},
  };
  // One walker serves both cases. The second starts on /students, where Control+3 left the first,
  // so the steps go to their own starting page.
  RouteWalker walker({false, false, QSize(1280, 720)});
  ASSERT_TRUE(walker.start());
  // On a display of its own (not offscreen) the window is made the active one.
  walker.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(walker.window()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.steps(walker);
    // After a fatal failure in the steps the shared walker may be on another page than expected,
    // so the next case is not tried on it.
    if (HasFatalFailure()) return;
    ASSERT_EQ(walker.router().location(), c.cameBackTo);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the keyboard";
    EXPECT_TRUE(walker.router().topPage()->isAncestorOf(focused) || walker.router().topPage() == focused)
        << focused->metaObject()->className();
    // Neither case comes back to /students, so arriving there shows that the key acted.
    focusTestPress(walker.window(), Qt::Key_3);
    EXPECT_EQ(walker.router().location(), u"/students"_s);
  }
}

}  // namespace
}  // namespace quorvi
