#pragma once

#include "features/groups/domain/attendance/clearable.h"

#include <QString>

#include <optional>

namespace quorvi {

/// One student's attendance in one lesson, in declaration order.
enum class GroupAttendanceStatus { present, absent, excused, late };

/// The stored text: "attended", "absent", "excused", "late".
[[nodiscard]] QString groupAttendanceStatusText(GroupAttendanceStatus status);
/// "attended", "excused" and "late" read as themselves; any other text is absent.
[[nodiscard]] GroupAttendanceStatus groupAttendanceStatusFromText(const QString& text);

/// The teacher's rating of a student in a lesson, stored as position + 1.
enum class StudentPerformance { needsImprovement, acceptable, good, veryGood, excellent };

[[nodiscard]] int studentPerformanceScore(StudentPerformance performance);
/// 1 to 5 give a rating; none and any other number give none.
[[nodiscard]] std::optional<StudentPerformance> studentPerformanceFromScore(const std::optional<qint64>& score);

/// The changes of GroupAttendanceEntry::copyWith. `status` and
/// `examNotTaken` cannot be cleared; the others can (see Clearable).
struct GroupAttendanceEntryChanges {
  std::optional<GroupAttendanceStatus> status;
  Clearable<int> recitationScore;
  Clearable<int> recitationMaxScore;
  Clearable<StudentPerformance> performance;
  Clearable<QString> note;
  Clearable<bool> isHomeworkDone;
  Clearable<double> examScore;
  std::optional<bool> examNotTaken;
};

/// One student's attendance in one lesson as the editor holds it.
/// Value-equal over all nine fields.
struct GroupAttendanceEntry {
  QString studentId;
  GroupAttendanceStatus status = GroupAttendanceStatus::absent;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  std::optional<StudentPerformance> performance;
  std::optional<QString> note;
  std::optional<bool> isHomeworkDone;
  std::optional<double> examScore;
  bool examNotTaken = false;

  /// A copy with the changes; the student stays.
  [[nodiscard]] GroupAttendanceEntry copyWith(const GroupAttendanceEntryChanges& changes) const;
  /// Both parts none, or both given with 0 <= score <= max and max > 0.
  [[nodiscard]] bool hasValidRecitation() const;
  /// None, or from 0 to `maxScore`, both ends included.
  [[nodiscard]] bool hasValidExamScore(int maxScore) const;

  friend bool operator==(const GroupAttendanceEntry&, const GroupAttendanceEntry&) = default;
};

}  // namespace quorvi
