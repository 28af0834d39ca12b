#include "features/schedule/domain/entities/private_schedule_draft.h"

#include <QStringList>

namespace quorvi {

std::optional<int> PrivateScheduleDraft::startMinutes() const {
  const QStringList parts = startTime.split(u':');
  if (parts.size() < 2) return std::nullopt;
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts[0].toInt(&hourOk, 10);
  const int minute = parts[1].toInt(&minuteOk, 10);
  if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

bool PrivateScheduleDraft::isValid() const {
  return dayOfWeek >= 0 && dayOfWeek <= 6 && startMinutes().has_value() && durationMinutes > 0;
}

PrivateScheduleDraft PrivateScheduleDraft::copyWith(std::optional<int> newDayOfWeek, std::optional<QString> newStartTime,
                                                    std::optional<int> newDurationMinutes) const {
  PrivateScheduleDraft out = *this;
  if (newDayOfWeek) out.dayOfWeek = *newDayOfWeek;
  if (newStartTime) out.startTime = *newStartTime;
  if (newDurationMinutes) out.durationMinutes = *newDurationMinutes;
  return out;
}

}  // namespace quorvi
