#pragma once

#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/scheduling_tables.h"

#include <QStringList>

#include <optional>

namespace quorvi {

/// The workspace sync of the lesson tables, as their writers use it.
class WorkspaceSessionsSyncService {
public:
  virtual ~WorkspaceSessionsSyncService() = default;
  /// Starts one sync; nobody waits for it, and it reports its own failures.
  virtual void syncNow() = 0;
  // The remote-payload fields that differ between the rows, for the outbox;
  // none (the whole record) when there is no row before.
  [[nodiscard]] virtual std::optional<QStringList> sessionChangedFields(const std::optional<SessionData>& before,
                                                                        const SessionData& after) = 0;
  [[nodiscard]] virtual std::optional<QStringList> attendanceChangedFields(
      const std::optional<GroupAttendanceData>& before, const GroupAttendanceData& after) = 0;
  [[nodiscard]] virtual std::optional<QStringList> recurringScheduleChangedFields(
      const std::optional<RecurringScheduleData>& before, const RecurringScheduleData& after) = 0;
};

}  // namespace quorvi
