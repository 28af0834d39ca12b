/*
 * Parses, checks and copies a draft without changing the original.
 */
#include "features/schedule/domain/entities/private_schedule_draft.h"

#include "features/schedule/domain/services/schedule_occurrence_calculator.h"

namespace quorvi {

std::optional<int> PrivateScheduleDraft::startMinutes() const {
  const std::optional<QTime> t = ScheduleOccurrenceCalculator::parseStartTime(startTime);
  if (!t) return std::nullopt;
  // "14:30" gives 870; the result lies in 0..1439.
  return t->hour() * 60 + t->minute();
}

bool PrivateScheduleDraft::isValid() const {
  // An unreadable start time fails through the same parser that startMinutes uses, so a valid
  // draft has minutes to offer.
  return dayOfWeek >= 0 && dayOfWeek <= 6 && startMinutes().has_value() && durationMinutes > 0;
}

PrivateScheduleDraft PrivateScheduleDraft::copyWith(std::optional<int> newDayOfWeek, std::optional<QString> newStartTime,
                                                    std::optional<int> newDurationMinutes) const {
  // Starting from a full copy carries over the id and each field whose argument is absent.
  PrivateScheduleDraft out = *this;
  if (newDayOfWeek) out.dayOfWeek = *newDayOfWeek;
  if (newStartTime) out.startTime = *newStartTime;
  if (newDurationMinutes) out.durationMinutes = *newDurationMinutes;
  return out;
}

}  // namespace quorvi
