#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct AppColorScheme;

/// One slot as every weekly view shows it, resolved once from the loaded
/// states: the owner, its colours and the slot's own wall-clock texts.
struct WeeklySlotRow {
  RecurringScheduleData slot;
  QString name;
  bool isGroup = false;
  /// "g:<group id>" or "s:<student id>".
  QString ownerKey;
  /// The grid's and By class's colour (group colour with its alpha, else
  /// primary; tertiary for a private student or while groups load).
  QColor ownerColor;
  /// The slot row's dot: a found group's readable colour, opaque.
  std::optional<QColor> dotColor;
  int startMinutes = 0;
  /// The start minutes in the language's clock ("10:30 AM").
  QString startText;
  /// "hh:mm" and the period marker; the stored text alone when it cannot
  /// be read.
  QString hourMinuteText;
  QString periodText;
  /// The muted line of the slot row.
  QString subtitle;
};

/// Resolves every slot against the groups and students states in the
/// language of `texts`; the order of `slots` is kept.
[[nodiscard]] std::vector<WeeklySlotRow> weeklySlotRows(const std::vector<RecurringScheduleData>& slots,
                                                        const GroupsState& groups, const StudentsState& students,
                                                        const AppLocalizations& texts, const AppColorScheme& scheme);

}  // namespace quorvi
