#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// One line of the attendance log: a group attendance row, or a private
/// lesson (empty `groupId`, no `groupName`) whose own status is its mark.
struct AttendanceRecord {
  QString id;
  QString studentId;
  QString groupId;
  QString sessionId;
  QString status;
  QDateTime recordedAt;
  std::optional<QString> notes;
  std::optional<QString> studentName;
  std::optional<QString> groupName;

  [[nodiscard]] bool isPrivateLesson() const { return groupId.isEmpty(); }

  friend bool operator==(const AttendanceRecord&, const AttendanceRecord&) = default;
};

}  // namespace quorvi
