#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace quorvi {

/// A schedule write refused by the workspace membership.
class RecurringScheduleWritePermissionDenied : public std::logic_error {
public:
  RecurringScheduleWritePermissionDenied() : std::logic_error("Workspace permission denied: manageSessions required") {}
};

/// The writes of `recurring_schedules`, for the areas whose own writes
/// carry weekly slots with them (a student's form, a group's deletion).
/// Gated writes throw RecurringScheduleWritePermissionDenied.
class RecurringScheduleWriter {
public:
  virtual ~RecurringScheduleWriter() = default;

  /// Returns the id (the companion's when given, else a new one).
  virtual QString insertSchedule(RecurringSchedulesCompanion schedule) = 0;
  virtual bool updateSchedule(RecurringSchedulesCompanion schedule) = 0;
  virtual qint64 retire(const QString& scheduleId, const QDateTime& at) = 0;
  virtual qint64 deleteSchedule(const QString& scheduleId) = 0;
  /// Not gated: they follow a student's or group's deletion.
  virtual qint64 deactivateForStudent(const QString& studentId) = 0;
  virtual qint64 deactivateForGroup(const QString& groupId) = 0;
};

}  // namespace quorvi
