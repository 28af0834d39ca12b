// The two exam routes in an opened account open their real pages.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/pages/group_exams_screen.h"

#include "../../../core/router/router_test_env.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"
#include "app/routes/app_route_table.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Opens the exam pages by route in a real opened account and checks which page ends up on top. A
// route puts a GroupRouteLoader on the router, and the page itself sits inside it, so this helper
// looks through the loader. It gives null when the top page is no loader or when the loader holds
// something other than the wanted page. Events are processed after each navigation, before the
// page is looked up.
template <class Page>
Page* examRoutePage(AppRouter& router) {
  auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  return loader ? qobject_cast<Page*>(loader->page()) : nullptr;
}

TEST(GroupExamRoutesTest, EachRouteOpensItsScreen) {
  uikit::useTheme(true, false);
  testing::OpenedAccountScope scope(u"exam-routes-teacher"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDateTime start = QDateTime::currentDateTime().addDays(-30);
  // The group has to exist before the exam that names it, and both before the router is asked to
  // open them.
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES ('g', '1', 'G', ?, ?)",
            {start, start});
  c.execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES ('e1', 'g', 'Quiz', ?, 20)", {start});
  testing::FakeRouterWorld world;
  AppRouter router(appRouteTable(u"/groups"_s), u"/groups"_s, world.environment());
  testing::RouterWindow window(router, QSize(900, 1000));
  testing::processEvents();

  router.push(u"/groups/g/exams"_s);
  testing::processEvents();
  auto* exams = examRoutePage<GroupExamsScreen>(router);
  ASSERT_NE(exams, nullptr) << router.location().toStdString();
  ASSERT_EQ(exams->keptExams().size(), 1u);
  // Goes through the screen's own push, the way a user gets there, so the list page stays beneath
  // the scores page.
  exams->openExam(exams->keptExams()[0]);
  testing::processEvents();
  auto* scores = examRoutePage<ExamScoresScreen>(router);
  ASSERT_NE(scores, nullptr) << router.location().toStdString();
  EXPECT_EQ(router.location(), u"/groups/g/exams/e1"_s);
  // Two pages were pushed, scores over exams, so two pops lead back to /groups.
  router.pop();
  router.pop();
  testing::processEvents();
  // Destroys the popped pages now, so the page found after the next push cannot be one left from
  // the first visit.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Opened by its path alone, the scores page reads the exam.
  router.push(u"/groups/g/exams/e1"_s);
  testing::processEvents();
  EXPECT_NE(examRoutePage<ExamScoresScreen>(router), nullptr);
  router.pop();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
