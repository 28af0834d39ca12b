/*
 * Applies partial edits to a copy of a student and derives the enrollment kind from the stored
 * type and the group list.
 */
#include "features/students/domain/student.h"

namespace quorvi {

Student copyWith(const Student& student, const StudentCopyWith& changes) {
  Student copy = student;
  if (changes.name) copy.name = *changes.name;
  if (changes.phone) copy.phone = *changes.phone;
  if (changes.sessionPrice) copy.sessionPrice = *changes.sessionPrice;
  if (changes.status) copy.status = *changes.status;
  if (changes.notes) {
    copy.notes = changes.notes->isEmpty() ? std::nullopt : std::optional<QString>(*changes.notes);
  }
  if (changes.groupIds) copy.groupIds = *changes.groupIds;
  // One dereference removes only the outer optional, so an inner null is assigned and clears the
  // date.
  if (changes.billingConfigEffectiveAt) copy.billingConfigEffectiveAt = *changes.billingConfigEffectiveAt;
  return copy;
}

bool hasPrivateEnrollment(const Student& student) { return student.enrollmentType == student_values::kIndividual; }

bool hasGroupEnrollment(const Student& student) { return !student.groupIds.isEmpty(); }

// For example, "individual" with one group id is hybrid, while "group" with the same id is not.
bool isHybrid(const Student& student) { return hasPrivateEnrollment(student) && hasGroupEnrollment(student); }

}  // namespace quorvi
