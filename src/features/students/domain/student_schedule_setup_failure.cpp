/*
 * Builds, compares and unpacks the schedule set-up failure. The constructor puts the code into the
 * message and all fields into a shared detail object, which detailOf later recovers from a plain
 * Failure.
 */
#include "features/students/domain/student_schedule_setup_failure.h"

namespace quorvi {

QString studentScheduleSetupFailureCodeName(StudentScheduleSetupFailureCode code) {
  switch (code) {
    case StudentScheduleSetupFailureCode::invalidSchedule: return QStringLiteral("invalidSchedule");
    case StudentScheduleSetupFailureCode::duplicateSchedule: return QStringLiteral("duplicateSchedule");
    case StudentScheduleSetupFailureCode::internalConflict: return QStringLiteral("internalConflict");
    case StudentScheduleSetupFailureCode::existingConflict: return QStringLiteral("existingConflict");
  }
  // Reached only by a value outside the four enumerators; the result is then a null string.
  return {};
}

bool StudentScheduleSetupFailureDetail::equals(const FailureDetail& other) const {
  const auto* o = dynamic_cast<const StudentScheduleSetupFailureDetail*>(&other);
  if (o == nullptr || o->code_ != code_) return false;
  // A missing name equals an empty one, but either differs from "A".
  if (conflictingEntityName_.value_or(QString()) != o->conflictingEntityName_.value_or(QString())) return false;
  // Two missing results are equal; a missing one never equals a present one.
  return conflictResult_ == o->conflictResult_;
}

// The code goes into both message and detail: duplicateSchedule gives
// "student_schedule_setup_duplicateSchedule".
StudentScheduleSetupFailure::StudentScheduleSetupFailure(StudentScheduleSetupFailureCode code,
                                                         std::optional<QString> conflictingEntityName,
                                                         std::optional<RecurringConflictCheckResult> conflictResult)
    : Failure(kKind, QStringLiteral("student_schedule_setup_") + studentScheduleSetupFailureCodeName(code),
              std::make_shared<StudentScheduleSetupFailureDetail>(code, std::move(conflictingEntityName),
                                                                  std::move(conflictResult))) {}

const StudentScheduleSetupFailureDetail* StudentScheduleSetupFailure::detailOf(const Failure& failure) {
  if (!failure.is<StudentScheduleSetupFailure>()) return nullptr;
  // The cast gives null if the detail is absent or of another type, so callers must check the
  // pointer even for this kind. They do not own it.
  return dynamic_cast<const StudentScheduleSetupFailureDetail*>(failure.detail());
}

}  // namespace quorvi
