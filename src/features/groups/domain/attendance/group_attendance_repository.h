#pragma once

#include "core/error/result.h"
#include "features/groups/domain/attendance/group_attendance_entry.h"
#include "features/groups/domain/attendance/group_attendance_workspace.h"
#include "features/groups/domain/attendance/session_exam.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Reads and writes the attendance of one whole lesson with its exam and
/// scores. A group id selects a group lesson, none a private one. Never
/// throws.
class GroupAttendanceRepository {
public:
  virtual ~GroupAttendanceRepository() = default;
  [[nodiscard]] virtual Result<GroupAttendanceWorkspace> load(const std::optional<QString>& groupId,
                                                              const std::optional<QString>& sessionId) = 0;
  [[nodiscard]] virtual Result<Unit> save(const QString& sessionId, const std::optional<QString>& groupId,
                                          const std::vector<GroupAttendanceEntry>& entries,
                                          const std::optional<SessionExam>& sessionExam) = 0;
};

}  // namespace quorvi
