#pragma once

#include "features/groups/domain/attendance/group_attendance_entry.h"
#include "features/groups/domain/attendance/session_exam.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Student id to entry, in the students' display order.
using GroupAttendanceEntries = std::vector<std::pair<QString, GroupAttendanceEntry>>;

/// The entry of a student, or null when the student has none.
[[nodiscard]] inline const GroupAttendanceEntry* findAttendanceEntry(const GroupAttendanceEntries& entries,
                                                                     const QString& studentId) {
  for (const auto& [id, entry] : entries) {
    if (id == studentId) return &entry;
  }
  return nullptr;
}

/// What loading one lesson gives the editor. Value-equal over its fields.
struct GroupAttendanceWorkspace {
  Session session;
  /// In display order.
  std::vector<Student> students;
  /// One entry per student, in the order of `students`.
  GroupAttendanceEntries entries;
  bool isSaved = false;
  std::optional<QString> subjectName;
  std::optional<SessionExam> sessionExam;

  friend bool operator==(const GroupAttendanceWorkspace&, const GroupAttendanceWorkspace&) = default;
};

}  // namespace quorvi
