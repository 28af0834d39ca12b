#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/support_tables.h"

namespace quorvi {

/// Declares `parent_report_logs`, a table that nothing writes any more; its
/// rows leave only by a purge or the wipe of all user data.
class ParentReportLogsDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  [[nodiscard]] const ParentReportLogsTable& parentReportLogs() const;
};

}  // namespace quorvi
