#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// One student's mark in a group lesson, as the quick sheet gives it.
struct GroupQuickAttendanceMark {
  QString sessionId;
  QString studentId;
  /// "attended", "absent" or "excused".
  QString status;
  /// 1 to 5; none is stored as null.
  std::optional<int> rating;
  /// None is stored as null.
  std::optional<bool> homeworkDone;
};

}  // namespace quorvi
