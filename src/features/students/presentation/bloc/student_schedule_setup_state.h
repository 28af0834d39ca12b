#pragma once

#include "core/error/failures.h"
#include "features/schedule/domain/entities/private_schedule_draft.h"

#include <optional>
#include <vector>

namespace quorvi {

/// The weekly lesson times being edited in the student form and the
/// progress of loading and saving them with the student.
struct StudentScheduleSetupState {
  std::vector<PrivateScheduleDraft> schedules;
  bool isLoading = false;
  bool isSaving = false;
  bool isSuccess = false;
  bool isReady = false;
  std::optional<Failure> failure;

  /// Absent arguments keep their field; `clearFailure` drops the failure
  /// whatever else is given.
  [[nodiscard]] StudentScheduleSetupState copyWith(std::optional<std::vector<PrivateScheduleDraft>> schedules = {},
                                                   std::optional<bool> isLoading = {},
                                                   std::optional<bool> isSaving = {},
                                                   std::optional<bool> isSuccess = {},
                                                   std::optional<bool> isReady = {},
                                                   std::optional<Failure> failure = {},
                                                   bool clearFailure = false) const;

  friend bool operator==(const StudentScheduleSetupState&, const StudentScheduleSetupState&) = default;
};

}  // namespace quorvi
