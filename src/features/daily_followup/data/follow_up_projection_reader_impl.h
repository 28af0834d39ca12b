#pragma once

#include "features/daily_followup/domain/follow_up_projection_reader.h"

namespace quorvi {

/// The projections as DailyFollowUpProjectionService builds them, over the
/// connection of each call.
class FollowUpProjectionReaderImpl final : public FollowUpProjectionReader {
public:
  [[nodiscard]] std::optional<StudentSessionFollowUpProjection> resolveProjection(
      DatabaseConnection& db, const QString& sessionId, const QString& studentId) const override;
  [[nodiscard]] std::vector<std::vector<StudentSessionFollowUpProjection>> projectionsForSessions(
      DatabaseConnection& db, const std::vector<SessionData>& sessions) const override;
};

}  // namespace quorvi
