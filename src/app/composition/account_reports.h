#pragma once

#include "features/reports/presentation/bloc/reports_cubit.h"

#include <memory>

namespace quorvi {

class AppDatabase;

/// Runs each report job on a worker thread, with use cases over a
/// connection of its own to the account's file (stored and built-in
/// exchange rates only). A closed account fails the job at once.
[[nodiscard]] ReportsCubit::Runner workerReportsRunner(std::weak_ptr<AppDatabase> account);

}  // namespace quorvi
