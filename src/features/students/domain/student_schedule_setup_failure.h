#pragma once

#include "core/error/failures.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"

#include <QString>

#include <optional>

namespace quorvi {

/// What went wrong with a private student's weekly lesson times.
enum class StudentScheduleSetupFailureCode { invalidSchedule, duplicateSchedule, internalConflict, existingConflict };

/// "invalidSchedule", "duplicateSchedule", ...
[[nodiscard]] QString studentScheduleSetupFailureCodeName(StudentScheduleSetupFailureCode code);

/// The fields a schedule set-up failure carries besides its message.
class StudentScheduleSetupFailureDetail final : public FailureDetail {
public:
  StudentScheduleSetupFailureDetail(StudentScheduleSetupFailureCode code, std::optional<QString> conflictingEntityName,
                                    std::optional<RecurringConflictCheckResult> conflictResult)
      : code_(code), conflictingEntityName_(std::move(conflictingEntityName)), conflictResult_(std::move(conflictResult)) {}

  [[nodiscard]] StudentScheduleSetupFailureCode code() const { return code_; }
  /// For an existing conflict: the other party's name.
  [[nodiscard]] const std::optional<QString>& conflictingEntityName() const { return conflictingEntityName_; }
  /// For an existing conflict: the whole check.
  [[nodiscard]] const std::optional<RecurringConflictCheckResult>& conflictResult() const { return conflictResult_; }

  /// Code, name (missing as empty) and result (missing as one placeholder).
  [[nodiscard]] bool equals(const FailureDetail& other) const override;

private:
  StudentScheduleSetupFailureCode code_;
  std::optional<QString> conflictingEntityName_;
  std::optional<RecurringConflictCheckResult> conflictResult_;
};

/// The failure of a private student's schedule set-up; its message is
/// "student_schedule_setup_" followed by the code's name. Slices into
/// `Failure` without loss (the fields live in its detail).
struct StudentScheduleSetupFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::StudentScheduleSetup;
  explicit StudentScheduleSetupFailure(StudentScheduleSetupFailureCode code,
                                       std::optional<QString> conflictingEntityName = std::nullopt,
                                       std::optional<RecurringConflictCheckResult> conflictResult = std::nullopt);

  /// The fields of a failure of this kind; none for any other failure.
  [[nodiscard]] static const StudentScheduleSetupFailureDetail* detailOf(const Failure& failure);
};

}  // namespace quorvi
