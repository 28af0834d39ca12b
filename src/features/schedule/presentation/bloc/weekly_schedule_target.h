#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QString>

namespace quorvi {

class AppLocalizations;

/// The owner of one weekly slot as the screens show it: a group's or a
/// private student's name, or the deleted-owner text while the owner is not
/// in the loaded lists (or they are still loading).
struct WeeklyScheduleTarget {
  QString displayName;
  bool isGroup = false;

  /// A slot without a group belongs to a private student.
  [[nodiscard]] static WeeklyScheduleTarget resolve(const GroupsState& groups, const AppLocalizations& texts,
                                                    const RecurringScheduleData& schedule,
                                                    const StudentsState& students);
  /// "Group" / "المجموعة" or "Student" / "طالب".
  [[nodiscard]] QString typeLabel(const AppLocalizations& texts) const;

  friend bool operator==(const WeeklyScheduleTarget&, const WeeklyScheduleTarget&) = default;
};

}  // namespace quorvi
