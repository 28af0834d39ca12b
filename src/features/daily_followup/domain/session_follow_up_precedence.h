#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Which source of a fact wins: the session row (private) or the attendance
/// row (group) over the follow-up row, wherever both can hold it.
class SessionFollowUpPrecedence final {
public:
  SessionFollowUpPrecedence() = delete;

  [[nodiscard]] static std::optional<bool> homeworkDone(const StudentSessionFollowUpProjection& p);
  /// The session notes trimmed, else the follow-up note trimmed; none when both are blank.
  [[nodiscard]] static std::optional<QString> resolvedNote(const StudentSessionFollowUpProjection& p);
  /// "score/max" when a recitation score is recorded, else the memorisation label.
  [[nodiscard]] static QString recitationText(const StudentSessionFollowUpProjection& p);
  /// The rating word when a performance score is recorded, else the interaction label.
  [[nodiscard]] static QString performanceText(const StudentSessionFollowUpProjection& p);
  [[nodiscard]] static QString homeworkText(const StudentSessionFollowUpProjection& p);
};

}  // namespace quorvi
