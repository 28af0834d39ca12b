#pragma once

#include "features/reports/domain/daily_tally_reads.h"
#include "features/reports/presentation/bloc/reports_cubit.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;
class PerformanceDashboardSliceCache;

/// Runs each report job on a worker thread, with use cases over a
/// connection of its own to the account's file (stored and built-in
/// exchange rates only). A closed account fails the job at once.
/// `slices`: the account's summed dashboard months, shared by its reports.
[[nodiscard]] ReportsCubit::Runner workerReportsRunner(std::weak_ptr<AppDatabase> account,
                                                       std::shared_ptr<PerformanceDashboardSliceCache> slices = nullptr);

/// The payments tally of the local calendar day of `day` over `c`: the
/// day's payments, their students' names and what was reversed of them (an
/// unread reversal leaves the error beside a tally without reversals).
[[nodiscard]] Result<DailyPaymentsRead> readDailyPayments(DatabaseConnection& c, const QDateTime& day);

}  // namespace quorvi
