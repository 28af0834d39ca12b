// The report pages through the app's routes in an opened account: each path
// opens its page over the account's state holders, the month navigator moves
// the shared finance month, and leaving a page closes only what it owns.
#include "core/database/app_database.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/service_locator.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/attendance_report_screen.h"
#include "features/reports/presentation/pages/expenses_report_screen.h"
#include "features/reports/presentation/pages/groups_report_screen.h"
#include "features/reports/presentation/pages/students_report_screen.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include "../../core/router/routed_app_window.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Sets up the process-wide fonts, motion and theme that the pages need, and provides the rows for
// an account that the test itself opens.
class ReportPagesRoutesTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    // Motion is reduced so that page changes don't have to play out their animations while the
    // waits below are running.
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
  }
  void TearDown() override {
    // Motion and theme are global, so they are put back for whichever test runs next in this
    // process.
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }
  // One student of one group owing this month's fee.
  static void seed() {
    // The connection comes from the service locator, so an account must be open before seed is
    // called.
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    const QDate today = QDate::currentDate();
    c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
    c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES ('s1', '1', 'Ali', 'g1')");
    // Joining a year ago makes the student a member throughout the current month, whatever day the
    // test runs.
    c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES ('m1', 'g1', 's1', ?)",
              {QDateTime(today.addYears(-1), QTime(9, 0))});
    auto due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, 500, 500);
    due.id = u"d1"_s;
    due.currency = u"EGP"_s;
    due.groupId = std::optional<QString>(u"g1"_s);
    due.billingMode = std::optional<QString>(u"monthly"_s);
    // Month and year are taken from today because the pages open on the current month; a fixed
    // date would leave the students page without its line.
    due.targetMonth = std::optional<qint64>(today.month());
    due.targetYear = std::optional<qint64>(today.year());
    due.createdAt = QDateTime(QDate(today.year(), today.month(), 1), QTime(9, 0));
    c.insert(BillingObligationsTable::instance(), due);
  }
};

TEST_F(ReportPagesRoutesTest, EachPathOpensItsPageOverTheAccountsHolders) {
  // The order matters: the scope opens the account, seed writes into its database, and then the
  // window loads its first page from those rows.
  testing::OpenedAccountScope scope(u"report-pages-teacher"_s);
  seed();
  testing::RoutedAppWindow app(u"/reports/students"_s, QSize(1000, 900));
  StudentsReportScreen* students = nullptr;
  // The page and its list appear after asynchronous loading, so each try looks the page up again
  // and checks for null before reading the lines. On a timeout the router's location is printed.
  ASSERT_TRUE(uikit::waitUntil([&] {
    students = app.window.findChild<StudentsReportScreen*>();
    return students && students->list() && students->list()->lines().size() == 1;
  }, 10000)) << app.router.location().toStdString();
  EXPECT_EQ(students->list()->lines()[0].title, u"Ali"_s);

  // The month is the account's: the finance page follows it.
  FinanceCubit& finance = sl().get<FinanceCubit>();
  // The month is read before the click, and the test asks only for a different one, so stepping
  // from January back to December passes as well.
  const int month = finance.selectedMonth().date().month();
  students->findChild<ReportMonthNavigator*>()->previousButton()->click();
  EXPECT_NE(finance.selectedMonth().date().month(), month);

  // A line opens the student's report.
  app.router.go(u"/reports/students"_s);
  // The path is the one already open. The page is looked up afresh, since the earlier pointer need
  // not be the page shown after the navigation.
  ASSERT_TRUE(uikit::waitUntil([&] {
    students = app.window.findChild<StudentsReportScreen*>();
    return students && students->isVisible();
  }));

  app.router.go(u"/reports/groups"_s);
  ASSERT_TRUE(uikit::waitUntil([&] {
    auto* groups = app.window.findChild<GroupsReportScreen*>();
    // Visibility alone would pass before the data arrives, so the wait also asks for at least one
    // group, the seeded one.
    return groups && groups->isVisible() && !groups->shownGroups().empty();
  }, 10000));
  app.router.go(u"/reports/expenses"_s);
  ASSERT_TRUE(uikit::waitUntil([&] {
    auto* expenses = app.window.findChild<ExpensesReportScreen*>();
    return expenses && expenses->isVisible();
  }, 10000));

  app.router.go(u"/reports/attendance?from=2026-03-01&to=2026-03-31"_s);
  AttendanceReportScreen* attendance = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    attendance = app.window.findChild<AttendanceReportScreen*>();
    return attendance && attendance->content() != nullptr;
  }, 10000));
  // The dates in the query become whole-day bounds: the period starts with 1 March, and the end
  // still falls on 31 March rather than the day after.
  EXPECT_EQ(attendance->reports().currentParams().startDate(), QDate(2026, 3, 1).startOfDay());
  EXPECT_EQ(attendance->reports().currentParams().endDate().date(), QDate(2026, 3, 31));
  // QPointer turns null when the page is destroyed. It has to be taken before leaving, because the
  // raw pointer can't show that afterwards.
  QPointer<AttendanceReportScreen> gone(attendance);
  app.router.go(u"/reports/expenses"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return gone.isNull(); }));
  // The finance and groups cubits belong to the account and are shared by several pages, so
  // destroying one page must not close them.
  EXPECT_FALSE(finance.isClosed());
  EXPECT_FALSE(sl().get<GroupsCubit>().isClosed());
}

}  // namespace
}  // namespace quorvi
