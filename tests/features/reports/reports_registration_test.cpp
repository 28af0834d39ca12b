// The account scope's report entries: one data source, repository and set of
// use cases per account, and a new state holder per request that reads the
// account's rows on a worker thread.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/reports/data/reports_local_data_source.h"
#include "features/reports/domain/report_use_cases.h"
#include "features/reports/presentation/bloc/reports_cubit.h"

#include "../../core/di/di_fixture.h"
#include "backend_peer_wait.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class ReportsRegistrationTest : public testing::DiFixture {};

TEST_F(ReportsRegistrationTest, TheScopeRegistersTheReportsAndItsStateHolderReadsOnAWorker) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  const QDateTime today = QDateTime::currentDateTime();
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status) VALUES "
            "('p1', '1', 's1', ?, 'attended'), ('p2', '1', 's1', ?, 'absent')",
            {today.date().startOfDay().addSecs(60), today.date().startOfDay().addSecs(120)});

  ServiceLocator& locator = sl();
  EXPECT_EQ(&locator.get<ReportsLocalDataSource>(), &locator.get<ReportsLocalDataSource>());
  EXPECT_EQ(&locator.get<ReportsRepository>(), &locator.get<ReportsRepository>());
  EXPECT_EQ(&locator.get<GetAttendanceReport>(), &locator.get<GetAttendanceReport>());
  for (bool registered :
       {locator.isRegistered<GetFinancialDashboardReport>(), locator.isRegistered<GetStudentsReport>(),
        locator.isRegistered<GetSessionsReport>(), locator.isRegistered<GetExamsReport>(),
        locator.isRegistered<GetPerformanceDashboard>()})
    EXPECT_TRUE(registered);

  // The detailed student report's synchronous road.
  const auto sessions = locator.get<GetSessionsReport>().call(
      ReportParams(today.date().startOfDay(), today, u"s1"_s));
  ASSERT_TRUE(sessions.has_value());
  EXPECT_EQ(sessions->totalSessions, 2);

  std::unique_ptr<ReportsCubit> first = locator.create<ReportsCubit>();
  std::unique_ptr<ReportsCubit> second = locator.create<ReportsCubit>();
  EXPECT_NE(first.get(), second.get());
  ASSERT_TRUE(testing::waitForFuture(first->changeTab(), std::chrono::milliseconds(10000)));
  const auto* loaded = std::get_if<AttendanceReportLoaded>(&first->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_DOUBLE_EQ(loaded->data.attendanceRate, 50.0);

  ASSERT_TRUE(testing::waitForFuture(second->loadPerformanceReport(PerformanceReportPeriod::currentMonth()),
                                     std::chrono::milliseconds(10000)));
  const auto* performance = std::get_if<PerformanceReportState>(&second->state());
  ASSERT_NE(performance, nullptr);
  EXPECT_EQ(performance->status, PerformanceReportStatus::loaded);
  first->close();
  second->close();
}

}  // namespace
}  // namespace quorvi
