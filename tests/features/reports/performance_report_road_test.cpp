// The performance report through the real app: the sidebar's "Reports"
// opens this month's report; the chips switch periods and a period chosen
// again shows at once; "All students" opens the ranked list, a student row
// the student's page, the best group its group page, and back returns to
// the report each time.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_highlights_section.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"
#include "features/reports/presentation/widgets/performance_report/performance_student_lists.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/common/report_day_navigator.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"

#include "local_app_road.h"
#include "running_animations.h"
#include "report_road_support.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>


namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::click;
using testing::shownIn;
using testing::shownWithAccessibleNameStarting;
using testing::waitUntilRoad;
using Choice = PerformancePeriodBar::Choice;

// The window at rest for its picture: nothing under it fades, slides or
// spins (a spinner shows while a read is still out).
bool performanceRoadSettled(const QWidget* window) {
  return !testing::hasRunningAnimation(*window);
}

// Two groups of this month with four rated lessons each: the first group's
// students score 5 and 4, the second's 3 and 2.
void seedTwoRatedGroups(DatabaseConnection& db, const QString& teacher) {
  testing::seedRoadGroups(db, teacher,
                          {{u"g1"_s, u"Physics A"_s, {u"Ali"_s, u"Badr"_s, u"Camil"_s, u"Dalia"_s}},
                           {u"g2"_s, u"Math B"_s, {u"Eman"_s, u"Fady"_s, u"Gamal"_s}}},
                          4, [](const testing::RoadGroup& g, int, int i) {
                            return std::pair{u"attended"_s, qint64((g.id == u"g1"_s ? 5 : 3) - i % 2)};
                          });
}

PerformanceReportTab* shownReport(AppRouter& router) {
  for (QWidget* page : router.visiblePages())
    if (auto* tab = shownIn<PerformanceReportTab>(page)) return tab;
  return nullptr;
}

bool showsDashboardOf(AppRouter& router, Choice choice) {
  PerformanceReportTab* tab = shownReport(router);
  return tab && tab->shownLayout() == PerformanceReportTab::Layout::dashboard && tab->dashboardView() &&
         tab->dashboardView()->periodBar()->selectedChoice() == choice;
}

TEST(PerformanceReportRoadTest, TheSidebarOpensThisMonthAndEveryRowLeadsOnAndBack) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  seedTwoRatedGroups(sl().get<AppDatabase>().connection(), storedTeacherId(app.settings()));

  // 1. The sidebar's "Reports": this month's report.
  ASSERT_TRUE(testing::clickSidebarEntry(app.window(), u"Reports"_s));
  ASSERT_TRUE(waitUntilRoad([&] { return showsDashboardOf(router, Choice::thisMonth); }));
  EXPECT_EQ(router.location(), u"/reports"_s);
  EXPECT_EQ(shownReport(router)->selectedPeriod(), PerformanceReportPeriod::currentMonth());
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return performanceRoadSettled(app.window()); })) << "the report did not settle";
  EXPECT_TRUE(app.window()->grab().save(testing::screenshotPath(u"performance_report_road_month_en_light.png"_s)));

  // 2. The chips: this week loads; this month, chosen again, shows at once.
  click(shownReport(router)->dashboardView()->periodBar()->chip(Choice::thisWeek));
  ASSERT_TRUE(waitUntilRoad([&] { return showsDashboardOf(router, Choice::thisWeek); }));
  click(shownReport(router)->dashboardView()->periodBar()->chip(Choice::thisMonth));
  testing::processEvents();
  EXPECT_TRUE(showsDashboardOf(router, Choice::thisMonth)) << "a period already read needs no loading";

  // 3. "All students": the ranked list of all seven.
  QWidget* average = shownWithAccessibleNameStarting(shownReport(router), u"Average performance"_s);
  ASSERT_NE(average, nullptr);
  click(average);
  PerformanceStudentListPage* list = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (list = qobject_cast<PerformanceStudentListPage*>(router.topPage())); }));
  EXPECT_EQ(list->title(), u"All students"_s);
  ASSERT_GE(list->model().rowCount(), 7);
  const PerformanceStudentRowData* first = list->model().rowAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rank, 1);

  // 4. A student row opens the student's page; back returns to the list, then to the report.
  list->activateRow(0);
  ASSERT_TRUE(waitUntilRoad([&] { return qobject_cast<StudentDetailScreen*>(router.topPage()) != nullptr; }));
  EXPECT_TRUE(router.location().startsWith(u"/students/s"_s)) << router.location().toStdString();
  ASSERT_TRUE(router.pop());
  ASSERT_TRUE(waitUntilRoad([&] { return router.topPage() == list; }));
  ASSERT_TRUE(router.pop());
  ASSERT_TRUE(waitUntilRoad([&] { return showsDashboardOf(router, Choice::thisMonth); }));

  // 5. The best group's card opens Physics A's page; back returns to the report.
  auto* highlights = shownIn<PerformanceHighlightsSection>(shownReport(router));
  ASSERT_NE(highlights, nullptr);
  ASSERT_NE(highlights->groupCard(), nullptr);
  ASSERT_TRUE(highlights->groupCard()->isTappable());
  click(highlights->groupCard());
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/groups/g1"_s; }));
  ASSERT_TRUE(router.pop());
  ASSERT_TRUE(waitUntilRoad([&] { return showsDashboardOf(router, Choice::thisMonth); }));
  EXPECT_EQ(router.location(), u"/reports"_s);

  // 6. The screen's other tabs over the account's own services: the
  // financial report of this month, then the day's tally, then back.
  ReportsScreen* screen = nullptr;
  for (QWidget* page : router.visiblePages())
    if (!screen) screen = qobject_cast<ReportsScreen*>(page) ? qobject_cast<ReportsScreen*>(page) : shownIn<ReportsScreen>(page);
  ASSERT_NE(screen, nullptr);
  const QList<QAbstractButton*> pills = screen->pillRow()->findChildren<QAbstractButton*>();
  ASSERT_EQ(pills.size(), 3);
  click(pills[0]);
  ASSERT_TRUE(waitUntilRoad([&] {
    return screen->activeTab() == ReportsMainTab::financial && screen->monthNavigator()->isVisible() &&
           qobject_cast<FinancialReportTab*>(screen->shownBody()) != nullptr;
  }));
  click(pills[1]);
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* daily = qobject_cast<DailyTallyTab*>(screen->shownBody());
    return daily && !daily->isLoading() && screen->paymentsTally().has_value();
  }));
  EXPECT_TRUE(screen->dayNavigator()->isVisible());
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return performanceRoadSettled(app.window()); })) << "the daily tab did not settle";
  EXPECT_TRUE(app.window()->grab().save(testing::screenshotPath(u"reports_screen_road_daily_en_light.png"_s)));
  click(pills[2]);
  ASSERT_TRUE(waitUntilRoad([&] { return showsDashboardOf(router, Choice::thisMonth); }));

  app.finish();
}

}  // namespace
}  // namespace quorvi
