/*
 * Puts the input checks in front of the repository's save, which is reached only when none of them
 * refuses. The checks run in a fixed order and the first that fails decides the message, so input
 * with several problems reports just one.
 */
#include "features/groups/domain/attendance/group_attendance_use_cases.h"

#include <algorithm>

namespace quorvi {

std::optional<Failure> SaveGroupAttendance::inputRefusal(const std::vector<GroupAttendanceEntry>& entries,
                                                         const std::optional<SessionExam>& sessionExam) {
  if (entries.empty()) return ValidationFailure(QStringLiteral("Attendance roster is empty."));
  if (!std::ranges::all_of(entries, [](const GroupAttendanceEntry& e) { return e.hasValidRecitation(); }))
    return ValidationFailure(QStringLiteral("Invalid recitation score."));
  if (sessionExam && !sessionExam->isValid())
    return ValidationFailure(QStringLiteral("Invalid session exam configuration."));
  // The exam has passed isValid() here, so its maximum is above 0. Without an exam this check is
  // skipped and the entries' exam scores are handed on unchecked.
  if (sessionExam && !std::ranges::all_of(entries, [&](const GroupAttendanceEntry& e) {
        return e.hasValidExamScore(sessionExam->maxScore);
      }))
    return ValidationFailure(QStringLiteral("Invalid session exam score."));
  return std::nullopt;
}

Result<Unit> SaveGroupAttendance::call(const Params& params) {
  if (std::optional<Failure> refusal = inputRefusal(params.entries, params.sessionExam))
    return failed<Unit>(std::move(*refusal));
  return repository_.save(params.sessionId, params.groupId, params.entries, params.sessionExam);
}

}  // namespace quorvi
