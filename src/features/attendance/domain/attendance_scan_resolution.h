#pragma once

#include "features/attendance/domain/homework_status.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One lesson of a student as quick attendance sees it, with what is
/// already recorded for the student in it.
struct AttendanceScanSession {
  Session session;
  /// Null for a private lesson or a missing group row.
  std::optional<QString> groupName;
  /// Group lesson: the student's live attendance row's status. Private
  /// lesson: the lesson's status when it is "attended", "absent" or "excused".
  std::optional<QString> attendanceStatus;
  std::optional<QDateTime> recordedAt;
  std::optional<HomeworkStatus> homeworkStatus;

  friend bool operator==(const AttendanceScanSession&, const AttendanceScanSession&) = default;
};

enum class AttendanceScanResolutionType {
  disabledStudent,
  activeSession,
  multipleActiveSessions,
  upcomingToday,
  endedToday,
  noSessionToday,
};

/// Where a scanned student's mark belongs, classified against today's lessons.
struct AttendanceScanResolution {
  Student student;
  AttendanceScanResolutionType type = AttendanceScanResolutionType::noSessionToday;
  /// Every usable lesson of the student, earliest first; empty when disabled.
  std::vector<AttendanceScanSession> sessions;
  /// The active lesson, the next upcoming one today or the last ended today.
  std::optional<AttendanceScanSession> primary;
  /// Only for noSessionToday: the first lesson after now, on a later day.
  std::optional<AttendanceScanSession> next;

  /// The latest lesson scheduled strictly before `time`, skipping `primary`.
  [[nodiscard]] std::optional<AttendanceScanSession> previousSessionBefore(const QDateTime& time) const {
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
      if (primary && it->session.id == primary->session.id) continue;
      if (it->session.scheduledAt < time) return *it;
    }
    return std::nullopt;
  }

  friend bool operator==(const AttendanceScanResolution&, const AttendanceScanResolution&) = default;
};

}  // namespace quorvi
