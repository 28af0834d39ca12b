#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// The data-access object of `recurring_schedules`, the weekly slots of one
/// owner (a private student or a group). Writes check the single owner and
/// the "HH:MM" start time; the overlap checks compare minutes of the day on
/// one weekday and never look at validity dates. Checks no permission and
/// queues nothing for the workspace: the schedule write service does both.
class RecurringSchedulesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // Writes. A refused owner or start time throws LessonArgumentError before
  // anything is written.
  void insertSchedule(const RecurringSchedulesCompanion& schedule);
  /// Replaces the row with the companion's id: present columns are written
  /// (nulls included), absent columns with a default take it again, absent
  /// columns without one keep the stored value. True when a row changed.
  bool updateSchedule(const RecurringSchedulesCompanion& schedule);
  /// Ends the slot as of `endsOn` (kept as given) and deactivates it, deleted or not.
  qint64 retire(const QString& scheduleId, const QDateTime& endsOn);
  /// Soft-deletes the slot; `is_active` stays as it was.
  qint64 deleteSchedule(const QString& scheduleId);
  /// Only `is_active` = 0: neither `updated_at` nor `is_synced` changes.
  qint64 deactivateForStudent(const QString& studentId);
  qint64 deactivate(const QString& scheduleId);
  /// A pulled workspace row: inserted, or its present columns replace the
  /// stored ones. No owner check. Returns the insert's rowid.
  qint64 applyRemoteUpsert(const RecurringSchedulesCompanion& schedule);

  // Reads, in the order the database yields them.
  /// Deleted or not.
  [[nodiscard]] std::optional<RecurringScheduleData> getById(const QString& id);
  [[nodiscard]] std::vector<RecurringScheduleData> getActiveSchedules();
  [[nodiscard]] std::vector<RecurringScheduleData> getActiveSchedulesByTeacher(const QString& teacherId);
  /// Not deleted, active or not.
  [[nodiscard]] std::vector<RecurringScheduleData> getSchedulesByStudent(const QString& studentId);
  [[nodiscard]] std::vector<RecurringScheduleData> getSchedulesByGroup(const QString& groupId);
  /// Active slots valid in the range: starting at or before `rangeEnd` and
  /// ending (if ever) on or after local midnight of `rangeStart`'s day. A
  /// student filter takes only slots without a group.
  [[nodiscard]] std::vector<RecurringScheduleData> getActiveSchedulesOverlapping(
      const QDateTime& rangeStart, const QDateTime& rangeEnd, const std::optional<QString>& groupId = std::nullopt,
      const std::optional<QString>& studentId = std::nullopt);

  /// Whether an active slot of the teacher (any owner) on that day overlaps
  /// the given one. Touching slots do not overlap.
  [[nodiscard]] bool hasConflict(int dayOfWeek, int durationMinutes, const QString& startTime,
                                 const QString& teacherId);
  /// Whether an active slot of the same owner on that day overlaps. Exactly
  /// one of the group and the student must be given (non-empty).
  [[nodiscard]] bool hasDuplicateForOwner(int dayOfWeek, int durationMinutes, const std::optional<QString>& groupId,
                                          const QString& startTime,
                                          const std::optional<QString>& studentId = std::nullopt);

  /// Minutes after midnight of an "H:M" text (the parts before the first two
  /// colons, read as whole numbers). Throws LessonArgumentError otherwise.
  [[nodiscard]] static int startMinutes(const QString& startTime);

private:
  [[nodiscard]] QDateTime now() const { return clock_(); }

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
