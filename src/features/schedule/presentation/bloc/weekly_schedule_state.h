#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

/// Before the first load.
struct WeeklyScheduleInitial {
  friend bool operator==(const WeeklyScheduleInitial&, const WeeklyScheduleInitial&) = default;
};

/// A load, an add or a remove is running.
struct WeeklyScheduleLoading {
  friend bool operator==(const WeeklyScheduleLoading&, const WeeklyScheduleLoading&) = default;
};

/// The teacher's active weekly slots, in the order the database gave them.
struct WeeklyScheduleLoaded {
  std::vector<RecurringScheduleData> schedules;
  friend bool operator==(const WeeklyScheduleLoaded&, const WeeklyScheduleLoaded&) = default;
};

/// An add or a remove succeeded; the same Arabic text in both languages.
struct WeeklyScheduleOperationSuccess {
  QString message;
  friend bool operator==(const WeeklyScheduleOperationSuccess&, const WeeklyScheduleOperationSuccess&) = default;
};

/// A load, an add or a remove failed or was refused; the same Arabic text
/// in both languages.
struct WeeklyScheduleError {
  QString message;
  friend bool operator==(const WeeklyScheduleError&, const WeeklyScheduleError&) = default;
};

using WeeklyScheduleState = std::variant<WeeklyScheduleInitial, WeeklyScheduleLoading, WeeklyScheduleLoaded,
                                         WeeklyScheduleOperationSuccess, WeeklyScheduleError>;

/// The slots of a loaded state; null for the other states.
[[nodiscard]] inline const std::vector<RecurringScheduleData>* loadedSchedulesOf(const WeeklyScheduleState& state) {
  const auto* loaded = std::get_if<WeeklyScheduleLoaded>(&state);
  return loaded == nullptr ? nullptr : &loaded->schedules;
}

}  // namespace quorvi
