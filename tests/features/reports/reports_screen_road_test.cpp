// The reports screen through the real app: the sidebar's "Reports" opens it;
// each tab's export saves its PDF; the performance
// report's attendance figure opens the attendance page of its period, where
// the group filter narrows the report; the financial tab's shortcuts open the
// students, groups and expenses pages, whose month navigator moves the
// account's finance month and whose PDFs are written; a payment recorded
// while the daily tab is open shows there.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/platform/app_directories.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/performance/domain/performance_report_period.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/attendance_report_screen.h"
#include "features/reports/presentation/pages/expenses_report_screen.h"
#include "features/reports/presentation/pages/groups_report_screen.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/pages/reports_screen_exports.h"
#include "core/platform/share_service.h"
#include "features/reports/presentation/pages/students_report_screen.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_page_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"

#include "local_app_road.h"
#include "running_animations.h"
#include "report_road_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>


namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::click;
using testing::shownIn;
using testing::shownWithAccessibleNameStarting;
using testing::waitUntilRoad;

// The window at rest for its picture: nothing under it fades, slides or
// spins (a spinner shows while a read is still out).
bool reportsRoadSettled(const QWidget* window) {
  return !testing::hasRunningAnimation(*window);
}

// Two groups of this month with three lessons each, all attended but Ali's
// first, so the month's report has an attendance figure.
void seedTwoGroups(DatabaseConnection& db, const QString& teacher) {
  testing::seedRoadGroups(db, teacher,
                          {{u"g1"_s, u"Physics A"_s, {u"Ali"_s, u"Badr"_s, u"Camil"_s}},
                           {u"g2"_s, u"Math B"_s, {u"Eman"_s, u"Fady"_s, u"Gamal"_s}}},
                          3, [](const testing::RoadGroup& g, int lesson, int i) {
                            const bool absent = g.id == u"g1"_s && lesson == 1 && i == 0;
                            return std::pair{absent ? u"absent"_s : u"attended"_s, qint64(4)};
                          });
}

template <class T>
T* shownPage(AppRouter& router) {
  for (QWidget* page : router.visiblePages())
    if (T* t = shownIn<T>(page)) return t;
  return nullptr;
}

QString documentAt(const QString& fileName) { return QDir(AppDirectories::documentsPath()).filePath(fileName); }

// Clicks `button` and waits until the export is over and its file is saved:
// `fileName` in the documents folder for a page that writes it there, or,
// for one that asks where to save, the dialog's suggestion, which starts
// with `fileName`'s stem.
::testing::AssertionResult exportsTo(QWidget* button, const QString& fileName, const std::function<bool()>& busy) {
  if (!button || !button->isVisible() || !button->isEnabled())
    return ::testing::AssertionFailure() << "no export button for " << fileName.toStdString();
  const QString fixed = documentAt(fileName);
  QFile::remove(fixed);
  QString saved;
  ShareService::setSeams({[&saved](QWidget*, const QString& suggested, const QString&) -> std::optional<QString> {
                            saved = suggested;
                            return suggested;
                          },
                          [](QWidget*, const QString&) { return false; }, {}});
  const auto resetShare = qScopeGuard([] { ShareService::resetSeams(); });
  const auto written = [&] {
    if (QFileInfo::exists(fixed)) return fixed;
    return !saved.isEmpty() && QFileInfo::exists(saved) ? saved : QString();
  };
  // While the month's payments are still being read the button does
  // nothing (an export then would list none); a person clicks again.
  for (int attempt = 0; attempt < 8 && !busy() && written().isEmpty(); ++attempt) {
    click(button);
    // Not started within half a second: the click went unheard.
    static_cast<void>(QTest::qWaitFor([&] { return busy() || !written().isEmpty(); }, 500));
  }
  if (!waitUntilRoad([&] { return !written().isEmpty() && !busy(); }))
    return ::testing::AssertionFailure() << fileName.toStdString() << " was not written";
  const QString path = written();
  if (path != fixed && !QFileInfo(path).fileName().startsWith(QFileInfo(fileName).completeBaseName()))
    return ::testing::AssertionFailure() << path.toStdString() << " does not say it is " << fileName.toStdString();
  if (QFileInfo(path).size() < 1000) return ::testing::AssertionFailure() << path.toStdString() << " is too small";
  return ::testing::AssertionSuccess();
}

// The bar's export slot holds the PDF button and, while busy, a spinner.
QWidget* exportButtonOf(ReportsScreen* screen) {
  for (auto* b : screen->exportButton()->findChildren<QAbstractButton*>())
    if (b->isVisible()) return b;
  return nullptr;
}

bool backOnFinancialTab(AppRouter& router) {
  ReportsScreen* screen = shownPage<ReportsScreen>(router);
  return screen && screen->activeTab() == ReportsMainTab::financial &&
         shownIn<FinancialReportTab>(screen->shownBody()) != nullptr;
}

// A finance page opened from the financial tab: its month navigator moves the
// account's month (and back), its PDF is written, and back returns to the tab.
template <class Page>
void checkFinancePage(AppRouter& router, ReportsScreen* screen, const QString& route, const QString& fileName) {
  SCOPED_TRACE(route.toStdString());
  QWidget* shortcut = screen->findChild<QWidget*>(u"financial-shortcut:"_s + route);
  ASSERT_NE(shortcut, nullptr);
  click(shortcut);
  Page* page = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (page = shownPage<Page>(router)) != nullptr; }));
  EXPECT_EQ(router.location(), route);

  FinanceCubit& finance = sl().get<FinanceCubit>();
  const QDateTime month = finance.selectedMonth();
  ReportMonthNavigator* navigator = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (navigator = shownIn<ReportMonthNavigator>(page)) != nullptr; }));
  click(navigator->previousButton());
  auto monthOf = [](const QDateTime& d) { return QDate(d.date().year(), d.date().month(), 1); };
  EXPECT_EQ(monthOf(finance.selectedMonth()), monthOf(month).addMonths(-1));
  ASSERT_TRUE(waitUntilRoad([&] { return (navigator = shownIn<ReportMonthNavigator>(page)) != nullptr; }));
  EXPECT_EQ(monthOf(navigator->month()), monthOf(month).addMonths(-1));
  click(navigator->nextButton());
  EXPECT_EQ(monthOf(finance.selectedMonth()), monthOf(month));

  ASSERT_TRUE(waitUntilRoad([&] {
    return std::holds_alternative<FinanceLoaded>(finance.state()) && page->header()->exportButton()->isVisible() &&
           page->header()->exportButton()->isEnabled();
  }));
  EXPECT_TRUE(exportsTo(page->header()->exportButton(), fileName, [&] { return page->isExporting(); }));
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return reportsRoadSettled(router.topPage()->window()); }))
      << "the page did not settle";
  EXPECT_TRUE(router.topPage()->window()->grab().save(
      testing::screenshotPath(u"reports_screen_road_"_s + route.section(u'/', -1) + u"_en_light.png"_s)));

  ASSERT_TRUE(router.pop());
  ASSERT_TRUE(waitUntilRoad([&] { return backOnFinancialTab(router); }));
}

TEST(ReportsScreenRoadTest, EveryExportWritesItsFileAndEveryFigureLeadsToItsPage) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  seedTwoGroups(sl().get<AppDatabase>().connection(), storedTeacherId(app.settings()));

  // 1. The sidebar's "Reports": the performance report of this month.
  ASSERT_TRUE(testing::clickSidebarEntry(app.window(), u"Reports"_s));
  ReportsScreen* screen = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    screen = shownPage<ReportsScreen>(router);
    PerformanceReportTab* tab = screen ? screen->performanceTab() : nullptr;
    return tab && tab->isVisible() && tab->shownLayout() == PerformanceReportTab::Layout::dashboard;
  }));
  EXPECT_EQ(router.location(), u"/reports"_s);
  auto busy = [&] { return screen->isExporting(); };

  // 2. The performance export.
  EXPECT_TRUE(exportsTo(exportButtonOf(screen), QString::fromLatin1(ReportsScreenExports::kPerformanceFileName), busy));

  // 3. The attendance figure: the attendance page of the report's period,
  // whose group filter narrows the report to one group.
  const PerformanceReportPeriod period = screen->performanceTab()->selectedPeriod();
  QWidget* rate = shownWithAccessibleNameStarting(screen->performanceTab(), u"Attendance rate"_s);
  ASSERT_NE(rate, nullptr);
  click(rate);
  AttendanceReportScreen* attendance = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    attendance = shownPage<AttendanceReportScreen>(router);
    return attendance && attendance->content() && attendance->groupFilter();
  }));
  EXPECT_TRUE(router.location().startsWith(u"/reports/attendance?from="_s)) << router.location().toStdString();
  EXPECT_EQ(attendance->reports().currentParams().startDate().date(), period.start().date());
  EXPECT_EQ(attendance->reports().currentParams().endDate().date(), period.end().date());
  EXPECT_FALSE(attendance->reports().currentParams().groupId().has_value());
  GroupFilterDropdown* filter = attendance->groupFilter();
  ASSERT_GE(filter->count(), 3);
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_Down);
  ASSERT_TRUE(waitUntilRoad([&] {
    return attendance->reports().currentParams().groupId().has_value() && attendance->content() &&
           attendance->groupFilter();
  }));
  const QString chosen = *attendance->reports().currentParams().groupId();
  EXPECT_TRUE(chosen == u"g1"_s || chosen == u"g2"_s) << chosen.toStdString();
  EXPECT_EQ(attendance->reports().currentParams().startDate().date(), period.start().date());
  EXPECT_NE(attendance->groupFilter()->shownText(), u"All"_s);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return reportsRoadSettled(app.window()); })) << "the attendance page did not settle";
  EXPECT_TRUE(app.window()->grab().save(testing::screenshotPath(u"reports_screen_road_attendance_en_light.png"_s)));
  ASSERT_TRUE(router.pop());
  ASSERT_TRUE(waitUntilRoad([&] { return (screen = shownPage<ReportsScreen>(router)) != nullptr; }));

  // 4. The financial tab: its export, then its three shortcuts.
  const QList<QAbstractButton*> pills = screen->pillRow()->findChildren<QAbstractButton*>();
  ASSERT_EQ(pills.size(), 3);
  click(pills[0]);
  // The export is offered once the shown month and its payments are read.
  ASSERT_TRUE(waitUntilRoad([&] {
    QWidget* button = backOnFinancialTab(router) && screen->baseCurrency().has_value() ? exportButtonOf(screen) : nullptr;
    return button != nullptr && button->isEnabled();
  }));
  EXPECT_TRUE(exportsTo(exportButtonOf(screen), QString::fromLatin1(ReportsScreenExports::kFinancialFileName), busy));
  checkFinancePage<StudentsReportScreen>(router, screen, u"/reports/students"_s,
                                         QString::fromLatin1(StudentsReportScreen::kFileName));
  checkFinancePage<GroupsReportScreen>(router, screen, u"/reports/groups"_s,
                                       QString::fromLatin1(GroupsReportScreen::kFileName));
  checkFinancePage<ExpensesReportScreen>(router, screen, u"/reports/expenses"_s,
                                         QString::fromLatin1(ExpensesReportScreen::kFileName));

  // 5. The daily tab: its export, then a payment recorded meanwhile shows.
  click(pills[1]);
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* daily = shownIn<DailyTallyTab>(screen->shownBody());
    return daily && !daily->isLoading() && screen->paymentsTally().has_value();
  }));
  const int before = screen->paymentsTally()->paymentCount;
  const qint64 grossBefore = screen->paymentsTally()->grossTotal;
  EXPECT_TRUE(exportsTo(exportButtonOf(screen), ReportsScreenExports::dailyFileName(screen->selectedDay()), busy));

  // This month's tuition of Ali, then his payment of it.
  const QDate today = QDate::currentDate();
  const QDateTime created = QDateTime::currentDateTime().addDays(-1);
  sl().get<AppDatabase>().connection().execute(
      "INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type, description,"
      " original_amount, adjusted_amount, currency, target_month, target_year, due_date, created_at, updated_at)"
      " VALUES ('d1', 's1', 'g1', 'tuition', 'monthly', 'monthly_period', 'finance.monthlyTuition', 1500, 1500, ?,"
      " ?, ?, ?, ?, ?)",
      {*screen->baseCurrency(), today.month(), today.year(), QDate(today.year(), today.month(), 1).startOfDay(),
       created, created});
  RecordPaymentRequest request;
  request.studentId = u"s1"_s;
  request.groupId = u"g1"_s;
  request.amount = 1500;
  request.currency = *screen->baseCurrency();
  request.paidAt = QDateTime::currentDateTime();
  request.method = u"cash"_s;
  const auto recorded = sl().create<RecordAllocatedPayment>()->call(request);
  ASSERT_TRUE(recorded.has_value()) << toLogString(recorded).toStdString();
  ASSERT_TRUE(waitUntilRoad([&] {
    return screen->paymentsTally() && screen->paymentsTally()->paymentCount == before + 1;
  }));
  EXPECT_EQ(screen->paymentsTally()->grossTotal, grossBefore + 1500);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return reportsRoadSettled(app.window()); })) << "the daily tab did not settle";
  EXPECT_TRUE(app.window()->grab().save(testing::screenshotPath(u"reports_screen_road_daily_paid_en_light.png"_s)));

  app.finish();
}

}  // namespace
}  // namespace quorvi
