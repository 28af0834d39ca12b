#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// group_session_attendance: one student's attendance in one group lesson
// ("attended", "late", "absent", "excused") with the per-student rating,
// recitation, homework flag and note. At most one row per lesson and student.
// clang-format off
#define QUORVI_GROUP_SESSION_ATTENDANCE_COLUMNS(X)                                                             \
  X(QString,                  id,                 column().primaryKey().uuidV4Default())                      \
  X(QString,                  sessionId,          column().references("sessions", "id", OnDelete::cascade))   \
  X(QString,                  studentId,          column().references("students", "id", OnDelete::cascade))   \
  X(QString,                  status,             column().defaultValue(u"attended"))                         \
  X(QString,                  paymentStatus,      column().defaultValue(u"pending"))                          \
  X(std::optional<qint64>,    performanceScore,   column())                                                   \
  X(std::optional<qint64>,    recitationScore,    column())                                                   \
  X(std::optional<qint64>,    recitationMaxScore, column())                                                   \
  X(std::optional<QString>,   notes,              column())                                                   \
  X(std::optional<bool>,      isHomeworkDone,     column())                                                   \
  X(QDateTime,                createdAt,          column().defaultNow())                                      \
  X(bool,                     isDeleted,          column().defaultValue(false))                               \
  X(std::optional<QDateTime>, deletedAt,          column())
// clang-format on

QUORVI_DECLARE_TABLE(GroupSessionAttendanceTable, GroupAttendanceData, GroupSessionAttendanceCompanion,
                     QUORVI_GROUP_SESSION_ATTENDANCE_COLUMNS,
                     [[nodiscard]] static GroupSessionAttendanceCompanion insert(QString sessionId,
                                                                                 QString studentId);)

// group_session_roster: the roster snapshot of a group lesson, one row per
// lesson and student; taken once and only ever added to.
// clang-format off
#define QUORVI_GROUP_SESSION_ROSTER_COLUMNS(X)                                                  \
  X(QString,   id,        column().primaryKey().uuidV4Default())                               \
  X(QString,   sessionId, column().references("sessions", "id", OnDelete::cascade))            \
  X(QString,   studentId, column().references("students", "id", OnDelete::cascade))            \
  X(QDateTime, createdAt, column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(GroupSessionRosterTable, GroupSessionRosterData, GroupSessionRosterCompanion,
                     QUORVI_GROUP_SESSION_ROSTER_COLUMNS,
                     [[nodiscard]] static GroupSessionRosterCompanion insert(QString sessionId, QString studentId);)

}  // namespace quorvi
