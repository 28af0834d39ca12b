/*
 * Defines the daily follow-up table and an insert form that sets just the two keys.
 */
#include "core/database/tables/daily_followup_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

// The key leaves out is_deleted, so a soft-deleted row still holds its pair and a plain second
// insert conflicts.
QUORVI_DEFINE_TABLE(DailyFollowUpsTable, "daily_follow_ups", QUORVI_DAILY_FOLLOW_UPS_COLUMNS,
                    TableOptions().uniqueKey({u"session_id"_s, u"student_id"_s}))

DailyFollowUpsCompanion DailyFollowUpsCompanion::insert(QString sessionId, QString studentId) {
  DailyFollowUpsCompanion c;
  c.sessionId = std::move(sessionId);
  c.studentId = std::move(studentId);
  return c;
}

}  // namespace quorvi
