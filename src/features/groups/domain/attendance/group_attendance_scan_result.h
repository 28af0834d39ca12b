/*
 * Pairs the outcome of a scan with the student it concerns. The factories keep the two consistent:
 * markedAttended and alreadyAttended carry a student, while notInRoster and notEditable leave it
 * empty. Code that reads a result must therefore check before it uses the student.
 */
#pragma once

#include "features/students/domain/student.h"

#include <optional>

namespace quorvi {

enum class GroupAttendanceScanOutcome { markedAttended, alreadyAttended, notInRoster, notEditable };

/// What scanning a student's code into the attendance editor did.
struct GroupAttendanceScanResult {
  // A default-constructed result equals the one notInRoster() gives.
  GroupAttendanceScanOutcome outcome = GroupAttendanceScanOutcome::notInRoster;
  std::optional<Student> student;

  [[nodiscard]] static GroupAttendanceScanResult markedAttended(Student student) {
    return {GroupAttendanceScanOutcome::markedAttended, std::move(student)};
  }
  [[nodiscard]] static GroupAttendanceScanResult alreadyAttended(Student student) {
    return {GroupAttendanceScanOutcome::alreadyAttended, std::move(student)};
  }
  [[nodiscard]] static GroupAttendanceScanResult notInRoster() { return {GroupAttendanceScanOutcome::notInRoster, {}}; }
  [[nodiscard]] static GroupAttendanceScanResult notEditable() { return {GroupAttendanceScanOutcome::notEditable, {}}; }

  friend bool operator==(const GroupAttendanceScanResult&, const GroupAttendanceScanResult&) = default;
};

}  // namespace quorvi
