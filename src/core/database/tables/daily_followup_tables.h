#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// daily_follow_ups: the teacher's follow-up of one student in one lesson,
// the three levels stored by name ("excellent", "done", "active", ...) and a
// free note. At most one row per lesson and student, live or deleted.
// clang-format off
#define QUORVI_DAILY_FOLLOW_UPS_COLUMNS(X)                                                       \
  X(QString,                  id,           column().primaryKey().uuidV4Default())              \
  X(QString,                  sessionId,    column().references("sessions", "id", OnDelete::cascade)) \
  X(QString,                  studentId,    column().references("students", "id", OnDelete::cascade)) \
  X(std::optional<QString>,   memorization, column())                                           \
  X(std::optional<QString>,   homework,     column())                                           \
  X(std::optional<QString>,   interaction,  column())                                           \
  X(std::optional<QString>,   note,         column())                                           \
  X(QDateTime,                createdAt,    column().defaultNow())                              \
  X(QDateTime,                updatedAt,    column().defaultNow())                              \
  X(bool,                     isDeleted,    column().defaultValue(false))                       \
  X(std::optional<QDateTime>, deletedAt,    column())
// clang-format on

QUORVI_DECLARE_TABLE(DailyFollowUpsTable, DailyFollowUpData, DailyFollowUpsCompanion, QUORVI_DAILY_FOLLOW_UPS_COLUMNS,
                     [[nodiscard]] static DailyFollowUpsCompanion insert(QString sessionId, QString studentId);)

}  // namespace quorvi
