// The account scope's parent report delivery entries.
#include "core/di/service_locator.h"
#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"
#include "features/parent_reports/domain/portal/parent_report_portal_publisher.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"

#include "../../core/di/di_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace delivery_registration_test {

using namespace Qt::Literals::StringLiterals;

using ParentReportDeliveryRegistrationTest = testing::DiFixture;

// Taking the address of each get() result tests identity, not equality: a registration that built
// a new object per call would fail even if the two were alike. The entries looked up with get()
// are shared for as long as the scope is open, while create() hands ownership to the caller.
TEST_F(ParentReportDeliveryRegistrationTest, TheScopeRegistersTheDeliveryAndItsStateHolders) {
  open(u"u1"_s);
  ServiceLocator& locator = sl();
  EXPECT_EQ(&locator.get<ReportShareService>(), &locator.get<ReportShareService>());
  EXPECT_EQ(&locator.get<ParentReportPortalPublisher>(), &locator.get<ParentReportPortalPublisher>());
  EXPECT_EQ(&locator.get<ParentReportGroupPeriodSummaryService>(), &locator.get<ParentReportGroupPeriodSummaryService>());
  EXPECT_EQ(&locator.get<ParentReportGroupSummaryCache>(), &locator.get<ParentReportGroupSummaryCache>());
  // One centre per scope; a new report and batch holder for each use.
  EXPECT_EQ(&locator.get<ParentReportCenterCubit>(), &locator.get<ParentReportCenterCubit>());
  std::unique_ptr<ParentDailyReportCubit> first = locator.create<ParentDailyReportCubit>();
  std::unique_ptr<ParentDailyReportCubit> second = locator.create<ParentDailyReportCubit>();
  // Stops the test before the pointers are used below. Both objects are alive at once, so
  // different addresses really mean two holders, not reused memory.
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(locator.create<ParentReportGroupBatchCubit>());
  // The state is read straight after load() with no event loop turn between, so this holds only
  // while load() reaches ready before it returns. Both lines rely on get() answering with the same
  // centre.
  locator.get<ParentReportCenterCubit>().load();
  EXPECT_EQ(locator.get<ParentReportCenterCubit>().state().status, ParentReportCenterStatus::ready);
  first->close();
  second->close();
}

}  // namespace delivery_registration_test
}  // namespace quorvi
