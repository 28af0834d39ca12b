#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/schedule/presentation/bloc/weekly_schedule_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace quorvi {

class DatabaseReadChannel;
class DatabaseReadWorker;
class RecurringSchedulesDao;

/// The account's one recurring weekly timetable: loads the teacher's active
/// slots, adds a slot after a same-owner duplicate check and a teacher-wide
/// overlap check and has the engine lay its lessons, and stops a slot. Every
/// outcome of an add or a remove is followed by a reload, so what is shown
/// always comes from the database. Shared by the weekly page, the planner,
/// the add-slot sheet, the print button and the schedule forms of groups and
/// students; closed with the account scope, after which it changes nothing.
class WeeklyScheduleCubit final : public SafeEmitMixin<Cubit<WeeklyScheduleState>> {
public:
  /// The settings store, the engine, the write service and the DAO. The
  /// engine and the write service live below this layer, so they come in as
  /// functions; each may throw, which the operation reports.
  struct Dependencies {
    /// Where "teacher_id" is read; without one the teacher is "1".
    QSettings* settings = nullptr;
    /// The engine's `generateSessionsForMonth`.
    std::function<void()> generateSessionsForMonth;
    /// The engine's `stopRecurringSchedule`.
    std::function<void(const QString& scheduleId)> stopRecurringSchedule;
    /// The write service's `insertSchedule`: the stored id.
    std::function<QString(const RecurringSchedulesCompanion&)> insertSchedule;
    RecurringSchedulesDao* dao = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Given, the slots are read on it (over its own connection) and the
    /// loading state stays until they land; otherwise through `dao` at once.
    std::shared_ptr<DatabaseReadWorker> worker;
  };

  explicit WeeklyScheduleCubit(Dependencies deps);
  ~WeeklyScheduleCubit() override;

  /// Reads the teacher's active slots; a failure becomes an error state.
  void loadSchedules();
  /// Exactly one of `groupId` and `studentId` is given. `force` skips the
  /// teacher-wide overlap check, never the same-owner duplicate check.
  void addSchedule(bool force, int dayOfWeek, int durationMinutes, const std::optional<QString>& groupId,
                   std::optional<qint64> sessionPrice, const QString& startTime,
                   const std::optional<QString>& studentId);
  /// Retires the slot and drops its later lessons that are still scheduled.
  void removeSchedule(const QString& scheduleId);

  void close() override;

  /// The settings store's "teacher_id", "1" when it is unset.
  [[nodiscard]] QString teacherId() const;

  // The state holder's messages, the same in both languages.
  static const QString kLoadFailedPrefix;
  static const QString kDuplicateMessage;
  static const QString kConflictMessage;
  static const QString kAddFailedPrefix;
  static const QString kAddedMessage;
  static const QString kRemoveFailedPrefix;
  static const QString kRemovedMessage;

private:
  /// Reports the refusal or failure and reloads.
  void failAndReload(const QString& message);

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> channel_;
};

}  // namespace quorvi
