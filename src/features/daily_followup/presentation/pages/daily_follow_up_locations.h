#pragma once

#include <QString>

namespace quorvi {

// Locations the follow-up screens open. Every id is percent-encoded and the
// query is built by QUrlQuery, so an id can never add a segment or a parameter.

[[nodiscard]] QString dailyFollowUpSessionLocation(const QString& sessionId);
[[nodiscard]] QString dailyFollowUpStudentLocation(const QString& studentId);
[[nodiscard]] QString dailyFollowUpGroupAttendanceLocation(const QString& groupId, const QString& sessionId,
                                                          const QString& studentId);

}  // namespace quorvi
