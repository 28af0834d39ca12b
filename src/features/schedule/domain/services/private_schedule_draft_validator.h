#pragma once

#include "core/error/result.h"
#include "features/schedule/domain/entities/private_schedule_draft.h"

#include <vector>

namespace quorvi {

/// Checks one student's weekly lesson times against each other before they
/// are saved.
class PrivateScheduleDraftValidator final {
public:
  /// Nothing when consistent (an empty list is); otherwise a
  /// StudentScheduleSetupFailure: `invalidSchedule` when any draft is not
  /// valid, else, for the first pair on one day in list order,
  /// `duplicateSchedule` (same start text and duration) or
  /// `internalConflict` (overlapping times; touching ones do not).
  [[nodiscard]] static Result<Unit> validate(const std::vector<PrivateScheduleDraft>& drafts);
};

}  // namespace quorvi
