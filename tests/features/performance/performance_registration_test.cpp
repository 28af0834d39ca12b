// The account scope's performance entries: one of each, over the account's
// database, reading real rows.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/performance/data/services/performance_dashboard_data_source.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/performance/data/services/top_performers_service.h"
#include "features/performance/domain/performance_period_projections.h"

#include "../../core/di/di_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class PerformanceRegistrationTest : public testing::DiFixture {};

TEST_F(PerformanceRegistrationTest, TheScopeRegistersTheServicesOverItsDatabase) {
  open(u"u1"_s);
  // The rows go in through the connection of the scope's own AppDatabase, so the services below
  // can find them only if they were registered over that same database.
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
  // Gives three attended lessons, L0 to L2, each rated 5 and a minute apart going back from
  // yesterday. Three matters, because a student with fewer rated lessons is not listed by
  // TopPerformersService.
  for (int i = 0; i < 3; ++i)
    c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, performance_score) "
              "VALUES (?, '1', 's1', ?, 'attended', 5)",
              {u"L"_s + QString::number(i), yesterday.addSecs(-60 * i)});
  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<PerformancePeriodDataSource>());
  ASSERT_TRUE(locator.isRegistered<TopPerformersService>());
  ASSERT_TRUE(locator.isRegistered<PerformanceDashboardDataSource>());
  EXPECT_EQ(&locator.get<TopPerformersService>(), &locator.get<TopPerformersService>());
  // The cast turns the data source into its interface before the pointers are compared, since a
  // base subobject may lie at another address. Equal pointers mean that both registrations hand
  // out one object.
  EXPECT_EQ(&locator.get<PerformancePeriodProjections>(),
            static_cast<PerformancePeriodProjections*>(&locator.get<PerformancePeriodDataSource>()));
  // Two days ago, so all three lessons fall between this bound and now.
  const QDateTime from = yesterday.addDays(-1);
  const auto top = locator.get<TopPerformersService>().compute(from, {u"s1"_s}, QDateTime::currentDateTime());
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top.front().result.evaluatedSessionsCount, 3);
  const auto input = locator.get<PerformanceDashboardDataSource>().load(
      PerformanceReportPeriod::custom(from, QDateTime::currentDateTime()), QDateTime::currentDateTime());
  EXPECT_EQ(input.lessons.size(), 3u);
  // Projections are keyed by student id, so the three lessons of s1 sit under a single key.
  EXPECT_EQ(input.projections.at(u"s1"_s).size(), 3u);
}

}  // namespace
}  // namespace quorvi
