/*
 * Refuses the list if any draft fails its own check, then compares each pair on the same weekday
 * and returns at the first duplicate or overlap. Drafts on different weekdays are never compared.
 */
#include "features/schedule/domain/services/private_schedule_draft_validator.h"

#include "features/students/domain/student_schedule_setup_failure.h"

#include <algorithm>

namespace quorvi {

Result<Unit> PrivateScheduleDraftValidator::validate(const std::vector<PrivateScheduleDraft>& drafts) {
  if (!std::ranges::all_of(drafts, [](const PrivateScheduleDraft& d) { return d.isValid(); }))
    return failed<Unit>(StudentScheduleSetupFailure(StudentScheduleSetupFailureCode::invalidSchedule));
  for (size_t i = 0; i < drafts.size(); ++i) {
    for (size_t j = i + 1; j < drafts.size(); ++j) {
      const PrivateScheduleDraft& a = drafts[i];
      const PrivateScheduleDraft& b = drafts[j];
      if (a.dayOfWeek != b.dayOfWeek) continue;
      // The duplicate test compares texts: "9:00" and "09:00" overlap instead.
      if (a.startTime == b.startTime && a.durationMinutes == b.durationMinutes)
        return failed<Unit>(StudentScheduleSetupFailure(StudentScheduleSetupFailureCode::duplicateSchedule));
      // The dereferences rely on the isValid pass above, so a draft without readable start minutes
      // has to be refused there.
      const int startA = *a.startMinutes();
      const int startB = *b.startMinutes();
      // With 60-minute lessons at 540 and 600, 540 < 660 holds but 600 < 600 does not, so
      // back-to-back lessons pass.
      if (startA < startB + b.durationMinutes && startB < startA + a.durationMinutes)
        return failed<Unit>(StudentScheduleSetupFailure(StudentScheduleSetupFailureCode::internalConflict));
    }
  }
  return Unit{};
}

}  // namespace quorvi
