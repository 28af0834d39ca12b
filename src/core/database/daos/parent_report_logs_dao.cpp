/*
 * Hands out the table's singleton; no query is run here.
 */
#include "core/database/daos/parent_report_logs_dao.h"

namespace quorvi {

const ParentReportLogsTable& ParentReportLogsDao::parentReportLogs() const { return ParentReportLogsTable::instance(); }

}  // namespace quorvi
