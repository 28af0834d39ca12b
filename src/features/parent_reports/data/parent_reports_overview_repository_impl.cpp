/*
 * Fetches the recent reports anew from the local data source on each call, keeping no copy.
 */
#include "features/parent_reports/data/parent_reports_overview_repository_impl.h"

#include "features/parent_reports/data/parent_daily_report_local_data_source.h"

namespace quorvi {

std::vector<ParentDailyReport> ParentReportsOverviewRepositoryImpl::loadRecent() { return local_.getRecent(); }

}  // namespace quorvi
