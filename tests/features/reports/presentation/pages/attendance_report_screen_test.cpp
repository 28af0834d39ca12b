// The attendance report page: the route's period, the group filter through
// the reports holder's parameters, the states, and ownership of the holders.
#include "features/reports/presentation/pages/attendance_report_screen.h"

#include "core/router/route_arguments.h"
#include "core/router/route_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/tabs/attendance_tab_content.h"

#include "../../../../core/widgets/motion/ui_kit_test_support.h"
#include "groups_cubit_test_support.h"

#include <QMutex>
#include <QUrl>
#include <QUrlQuery>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The clock of both the reports holder and the page, so the current month is May 2026 on whatever
// day the tests run.
const QDateTime kNow(QDate(2026, 5, 14), QTime(10, 0));

// The attendance report of whatever is asked, or a failure; records the
// parameters of every call.
class AttendanceReads final : public UseCase<AttendanceReportData, ReportParams> {
public:
  Result<AttendanceReportData> call(const ReportParams& params) override {
    // Guards the recorded calls, which lastAsked() reads under the same mutex.
    QMutexLocker lock(&mutex);
    asked.push_back(params);
    if (failure) return failed<AttendanceReportData>(DatabaseFailure(*failure));
    AttendanceReportData data;
    data.attendanceRate = 80;
    DetailedAttendanceLog log;
    log.studentName = u"Ali"_s;
    log.status = u"absent"_s;
    // Dated at the start of the period asked for, so the entry lies inside it whichever period a
    // test picks.
    log.date = params.startDate();
    data.logs = {log};
    return data;
  }
  QMutex mutex;
  std::vector<ReportParams> asked;
  std::optional<QString> failure;
};

StudentGroup attendanceGroup(const QString& id, const QString& name) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  return g;
}

// Each test opens the page with a reports holder of its own and a groups holder shared with the
// fixture. The answers come from reads and from the harness's repository.
class AttendanceReportScreenTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
    reads = std::make_shared<AttendanceReads>();
    // This only fills the repository. The groups holder stays unloaded until a test calls
    // loadGroups(), which decides whether the page has a filter.
    harness.repository->groups = {attendanceGroup(u"g1"_s, u"Algebra"_s), attendanceGroup(u"g2"_s, u"Geometry"_s)};
    groups = std::make_shared<GroupsCubit>(harness.dependencies());
  }
  void TearDown() override {
    UiKitTest::TearDown();
    // Closed last, so the holder is still open while the base class tears down.
    groups->close();
  }
  std::unique_ptr<ReportsCubit> reportsCubit() {
    ReportsCubit::Dependencies deps;
    // Only the attendance use case is set, so the tests stay on that report.
    deps.useCases.attendance = reads;
    deps.clock = [] { return kNow; };
    return std::make_unique<ReportsCubit>(std::move(deps));
  }
  // Opens the page as its route does, for the query of `location`.
  AttendanceReportScreen* open(const QString& location) {
    AttendanceReportScreen::Dependencies deps;
    deps.reports = reportsCubit();
    RouteState state;
    state.location = location;
    state.query = QUrlQuery(QUrl(location).query());
    // Both dates have to be present and valid for a period; otherwise changeTab() asks for the
    // default one, the current month. Either way the request goes out before the page is built, so
    // the page receives a holder that is already loading.
    if (const auto period = attendanceReportPeriod(state)) {
      (void)deps.reports->openTab(ReportParams(period->from, period->to));
    } else {
      (void)deps.reports->changeTab();
    }
    deps.groups = groups;
    deps.back = [this] { ++backs; };
    deps.clock = [] { return kNow; };
    screen = place(new AttendanceReportScreen(std::move(deps)));
    loaded();
    return screen;
  }
  // Loading ends in either the content or the error, so both are accepted. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void loaded() {
    ASSERT_TRUE(uikit::waitUntil([&] { return screen->content() != nullptr || screen->findChild<AppErrorState*>(); }));
  }
  // Needs at least one recorded call, which a test has once open() has shown the report.
  ReportParams lastAsked() {
    QMutexLocker lock(&reads->mutex);
    return reads->asked.back();
  }

  std::shared_ptr<AttendanceReads> reads;
  testing::GroupsCubitHarness harness;
  std::shared_ptr<GroupsCubit> groups;
  // The page opened last. A test that deletes it must call open() again before using it.
  AttendanceReportScreen* screen = nullptr;
  int backs = 0;
};

// A period given only in part is ignored as a whole: with from=2026-03-01 and no usable end the
// page shows May, not March onwards. The end of a period is the last second of its last day, so a
// single day runs from 00:00:00 to 23:59:59.
TEST_F(AttendanceReportScreenTest, TheRoutesPeriodOrTheCurrentMonth) {
  struct Case {
    const char* what;
    QString location;
    QDateTime from;
    QDateTime to;
  };
  const QDateTime may1 = QDate(2026, 5, 1).startOfDay();
  const QDateTime may31 = QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59));
  const Case cases[] = {
      {"March", u"/reports/attendance?from=2026-03-01&to=2026-03-31"_s, QDate(2026, 3, 1).startOfDay(),
       QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))},
      {"one day", u"/reports/attendance?from=2026-03-07&to=2026-03-07"_s, QDate(2026, 3, 7).startOfDay(),
       QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59))},
      {"only from", u"/reports/attendance?from=2026-03-01"_s, may1, may31},
      {"a to that is no date", u"/reports/attendance?from=2026-03-01&to=soon"_s, may1, may31},
      {"nothing", u"/reports/attendance"_s, may1, may31},
  };
  for (const Case& c : cases) {
    open(c.location);
    EXPECT_EQ(lastAsked().startDate(), c.from) << c.what;
    // The end is compared by its day and its seconds, not as one value, so a fraction of a second
    // would not matter.
    EXPECT_EQ(lastAsked().endDate().date(), c.to.date()) << c.what;
    EXPECT_EQ(lastAsked().endDate().time().second(), 59) << c.what;
    EXPECT_EQ(screen->periodSelector()->params().startDate, c.from) << c.what;
    // Takes the page's own reports holder with it, so the next case starts with a new one.
    delete screen;
  }
}

TEST_F(AttendanceReportScreenTest, TheGroupFilterKeepsThePeriodAndANewPeriodClearsIt) {
  groups->loadGroups();
  open(u"/reports/attendance?from=2026-03-01&to=2026-03-31"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->groupFilter() != nullptr; }));
  GroupFilterDropdown* filter = screen->groupFilter();
  // "All" and the two groups: entry 0 means no group and entry i is the group at i - 1, so entry 2
  // is g2.
  ASSERT_EQ(filter->count(), 3);
  EXPECT_EQ(filter->itemText(0), u"All"_s);
  EXPECT_EQ(filter->itemText(2), u"Geometry"_s);
  EXPECT_EQ(filter->shownText(), u"All"_s);
  EXPECT_EQ(screen->findChild<StyledText*>(u"title"_s)->text(), u"Attendance"_s);
  uikit::acrossLanguageAndThemeSwitches(*window, u"attendance_report"_s, [](const char*) {});
  uikit::useTheme(true, true);
  testing::renderToPng(*window, testing::screenshotPath(u"attendance_report_en_dark.png"_s));
  uikit::useTheme(false, true);
  testing::renderToPng(*window, testing::screenshotPath(u"attendance_report_ar_dark.png"_s));
  uikit::useTheme(true, false);
  testing::renderToPng(*window, testing::screenshotPath(u"attendance_report_en_light.png"_s));
  uikit::useTheme(false, false);
  testing::renderToPng(*window, testing::screenshotPath(u"attendance_report_ar_light.png"_s));
  uikit::useTheme(true, false);
  // Fetched again, as the pointer taken before the switches may belong to a widget the page has
  // since replaced.
  filter = screen->groupFilter();

  Q_EMIT filter->activated(2);
  // The parameters are recorded while the report is still loading, so the test also waits for the
  // filter to be there.
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->groupFilter() != nullptr && lastAsked().groupId(); }));
  EXPECT_EQ(lastAsked().groupId(), std::optional<QString>(u"g2"_s));
  EXPECT_EQ(lastAsked().startDate(), QDate(2026, 3, 1).startOfDay());
  EXPECT_EQ(screen->groupFilter()->shownText(), u"Geometry"_s);

  // Another period: all groups again.
  screen->periodSelector()->choose(PeriodSelectorWidget::Item::month);
  ASSERT_TRUE(uikit::waitUntil([&] { return !lastAsked().groupId() && screen->groupFilter() != nullptr; }));
  // The month comes from the fixed clock, so the page moves from March to May.
  EXPECT_EQ(lastAsked().startDate(), QDate(2026, 5, 1).startOfDay());
  EXPECT_EQ(screen->groupFilter()->shownText(), u"All"_s);

  Q_EMIT screen->groupFilter()->activated(1);
  // Waiting here matters: the last request had no group, so without it the next wait would be met
  // at once, before the choice of "All" had any effect.
  ASSERT_TRUE(uikit::waitUntil([&] { return lastAsked().groupId().has_value(); }));
  Q_EMIT screen->groupFilter()->activated(0);
  ASSERT_TRUE(uikit::waitUntil([&] { return !lastAsked().groupId().has_value(); }));
}

// A loaded but empty list of groups still gives a filter, with "All" as its one entry; groups that
// were never loaded give none.
TEST_F(AttendanceReportScreenTest, WithoutGroupsOnlyAllAndAFailureShowsTheErrorWithoutTheFilter) {
  harness.repository->groups = {};
  groups->loadGroups();
  open(u"/reports/attendance"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->groupFilter() != nullptr; }));
  EXPECT_EQ(screen->groupFilter()->count(), 1);

  // Set after the first report has loaded, so it is the read for the new period that fails and
  // replaces content already shown.
  reads->failure = u"database disk image is malformed"_s;
  screen->periodSelector()->choose(PeriodSelectorWidget::Item::year);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->findChild<AppErrorState*>() != nullptr; }));
  EXPECT_EQ(screen->groupFilter(), nullptr);
  EXPECT_EQ(screen->content(), nullptr);
  // The page owns its reports holder and only borrows the groups.
  ReportsCubit* reports = &screen->reports();
  (void)reports;
  delete screen;
  // Deleting the page must leave the groups holder open, since the fixture still uses it.
  EXPECT_FALSE(groups->isClosed());
}

// loadGroups() is not called, so the repository's two groups are unknown to the page. The report
// itself must not wait for them.
TEST_F(AttendanceReportScreenTest, TheGroupsNotLoadedLeaveNoFilter) {
  open(u"/reports/attendance"_s);
  EXPECT_NE(screen->content(), nullptr);
  EXPECT_EQ(screen->groupFilter(), nullptr);
}

}  // namespace
}  // namespace quorvi
