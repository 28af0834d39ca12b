#pragma once

#include "core/database/database_accessor.h"

namespace quorvi {

/// The data-access object of `monthly_summaries`. Nothing in the app stores
/// month totals (the finance reads work from the ledger), so it has no
/// operations; the table's rows are only removed by the wipe of account
/// data and the teacher row's cascade.
class MonthlySummariesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;
};

}  // namespace quorvi
