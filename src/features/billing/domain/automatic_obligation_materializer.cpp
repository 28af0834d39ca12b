/*
 * Keeps the smallest start seen in a single pass, so the lessons may come in any order and an
 * empty span gives none.
 */
#include "features/billing/domain/automatic_obligation_materializer.h"

#include "core/database/tables/scheduling_tables.h"

namespace quorvi {

std::optional<QDateTime> AutomaticObligationMaterializer::earliestLessonDate(std::span<const SessionData> sessions) {
  std::optional<QDateTime> earliest;
  for (const auto& session : sessions) {
    if (session.isDeleted || session.status == u"cancelled" || session.status == u"postponed") continue;
    if (!earliest || session.scheduledAt < *earliest) earliest = session.scheduledAt;
  }
  return earliest;
}

}  // namespace quorvi
