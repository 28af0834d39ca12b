#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// recurring_schedules: weekly slots (a day 0 = Sunday .. 6 = Saturday, an
// "HH:mm" start and a length), each owned by one student or one group. The
// schema does not enforce the single owner; the writers do.
// clang-format off
#define QUORVI_RECURRING_SCHEDULES_COLUMNS(X)                                                                      \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                        \
  X(QString,                  teacherId,            column().references("teachers", "id"))                        \
  X(std::optional<QString>,   studentId,            column().references("students", "id", OnDelete::setNull))     \
  X(std::optional<QString>,   groupId,              column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   subjectId,            column().references("subjects", "id"))                        \
  X(qint64,                   dayOfWeek,            column())                                                     \
  X(QString,                  startTime,            column())                                                     \
  X(qint64,                   durationMinutes,      column().defaultValue(60))                                    \
  X(qint64,                   sessionPrice,         column().defaultValue(0))                                     \
  X(QString,                  currency,             column().defaultValue(u"EGP"))                                \
  X(QDateTime,                startsOn,             column())                                                     \
  X(std::optional<QDateTime>, endsOn,               column())                                                     \
  X(bool,                     isActive,             column().defaultValue(true))                                  \
  X(QDateTime,                createdAt,            column().defaultNow())                                        \
  X(QDateTime,                updatedAt,            column().defaultNow())                                        \
  X(bool,                     isDeleted,            column().defaultValue(false))                                 \
  X(std::optional<QDateTime>, deletedAt,            column())                                                     \
  X(bool,                     isSynced,             column().defaultValue(false))                                 \
  X(std::optional<QString>,   workspaceId,          column())                                                     \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(RecurringSchedulesTable, RecurringScheduleData, RecurringSchedulesCompanion,
                     QUORVI_RECURRING_SCHEDULES_COLUMNS,
                     [[nodiscard]] static RecurringSchedulesCompanion insert(QString teacherId, qint64 dayOfWeek,
                                                                             QString startTime, QDateTime startsOn);)

/// Every column of the stored row, for a whole-row replace.
[[nodiscard]] RecurringSchedulesCompanion toCompanion(const RecurringScheduleData& row, bool nullToAbsent = false);

// schedule_exceptions: local dates ("yyyy-MM-dd" text) on which a weekly
// slot produces no lesson. Nothing in the app writes these rows; the
// companion exists only because every table of the family has one.
// clang-format off
#define QUORVI_SCHEDULE_EXCEPTIONS_COLUMNS(X)                                                                        \
  X(QString,                  id,                  column().primaryKey().uuidV4Default())                           \
  X(QString,                  recurringScheduleId, column().references("recurring_schedules", "id", OnDelete::cascade)) \
  X(QString,                  exceptionDate,       column())                                                        \
  X(std::optional<QString>,   reason,              column())                                                        \
  X(QDateTime,                createdAt,           column().defaultNow())                                           \
  X(QDateTime,                updatedAt,           column().defaultNow())                                           \
  X(bool,                     isDeleted,           column().defaultValue(false))                                    \
  X(std::optional<QDateTime>, deletedAt,           column())                                                        \
  X(bool,                     isSynced,            column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(ScheduleExceptionsTable, ScheduleExceptionData, ScheduleExceptionsCompanion,
                     QUORVI_SCHEDULE_EXCEPTIONS_COLUMNS)

// sessions: one row per lesson (one-off, schedule occurrence, make-up, or
// the tombstone of a moved occurrence), owned by one student or one group.
// The status of a private lesson is also its attendance.
// clang-format off
#define QUORVI_SESSIONS_COLUMNS(X)                                                                                   \
  X(QString,                  id,                         column().primaryKey().uuidV4Default())                    \
  X(QString,                  teacherId,                  column().references("teachers", "id"))                    \
  X(std::optional<QString>,   studentId,                  column().references("students", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   groupId,                    column().references("student_groups", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   recurringScheduleId,        column().references("recurring_schedules", "id", OnDelete::setNull)) \
  X(std::optional<QString>,   subjectId,                  column().references("subjects", "id"))                    \
  X(QDateTime,                scheduledAt,                column())                                                 \
  X(std::optional<QDateTime>, startedAt,                  column())                                                 \
  X(std::optional<QDateTime>, endedAt,                    column())                                                 \
  X(std::optional<qint64>,    durationMinutes,            column())                                                 \
  X(QString,                  status,                     column().defaultValue(u"scheduled"))                      \
  X(std::optional<qint64>,    sessionPrice,               column())                                                 \
  X(QString,                  currency,                   column().defaultValue(u"EGP"))                            \
  X(std::optional<QString>,   billingType,                column())                                                 \
  X(std::optional<qint64>,    billingCycleTargetSessions, column())                                                 \
  X(std::optional<qint64>,    performanceScore,           column())                                                 \
  X(std::optional<QString>,   homework,                   column())                                                 \
  X(std::optional<QString>,   notes,                      column())                                                 \
  X(std::optional<qint64>,    recitationScore,            column())                                                 \
  X(std::optional<qint64>,    recitationMaxScore,         column())                                                 \
  X(bool,                     isRecurring,                column().defaultValue(false))                             \
  X(bool,                     isMakeup,                   column().defaultValue(false))                             \
  X(QString,                  sessionType,                column().defaultValue(u"regular"))                        \
  X(std::optional<QString>,   originSessionId,            column().references("sessions", "id", OnDelete::setNull)) \
  X(QDateTime,                createdAt,                  column().defaultNow())                                    \
  X(QDateTime,                updatedAt,                  column().defaultNow())                                    \
  X(bool,                     isDeleted,                  column().defaultValue(false))                             \
  X(std::optional<QDateTime>, deletedAt,                  column())                                                 \
  X(bool,                     pausedByCycleRound,         column().defaultValue(false))                             \
  X(bool,                     isSynced,                   column().defaultValue(false))                             \
  X(std::optional<QString>,   workspaceId,                column())                                                 \
  X(std::optional<QString>,   lastModifiedByUserId,       column())
// clang-format on

QUORVI_DECLARE_TABLE(SessionsTable, SessionData, SessionsCompanion, QUORVI_SESSIONS_COLUMNS,
                     [[nodiscard]] static SessionsCompanion insert(QString teacherId, QDateTime scheduledAt);)

}  // namespace quorvi
