#pragma once

// Offered for reuse by other features.

#include "features/groups/presentation/widgets/create_group/create_group_form.h"
#include "features/groups/presentation/widgets/group_add_schedule_bottom_sheet.h"
#include "features/groups/presentation/widgets/group_schedules_list.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvi {

class DatabaseConnection;
class RecurringScheduleWriteService;
class SessionNotificationScheduler;

/// Deletes one weekly schedule of a group: in one transaction the schedule
/// is marked deleted through the write service and its future lessons that
/// were not held are soft-deleted and queued for the workspace sync; then
/// their reminders are cancelled. Returns the lessons removed.
QStringList deleteGroupScheduleWithLessons(DatabaseConnection& db, RecurringScheduleWriteService& writes,
                                           SessionNotificationScheduler* notifications, const QString& scheduleId,
                                           const QDateTime& now);

/// The group form's services from the account scope.
[[nodiscard]] CreateGroupServices createGroupServicesFromContainer();
/// The add-schedule sheet's services from the account scope.
[[nodiscard]] GroupAddScheduleBottomSheet::Dependencies groupAddScheduleServicesFromContainer();
/// The schedule list's services from the account scope.
[[nodiscard]] GroupSchedulesList::Dependencies groupSchedulesListServicesFromContainer();

}  // namespace quorvi
