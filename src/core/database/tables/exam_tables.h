#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// exams: an exam of a group or of one private student, optionally tied to
// the lesson it was held in. The schema does not check which owner is set.
// clang-format off
#define QUORVI_EXAMS_COLUMNS(X)                                                                               \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())                   \
  X(std::optional<QString>,   groupId,              column().references("student_groups", "id", OnDelete::cascade)) \
  X(std::optional<QString>,   studentId,            column().references("students", "id", OnDelete::cascade)) \
  X(std::optional<QString>,   sessionId,            column().references("sessions", "id", OnDelete::setNull)) \
  X(QString,                  name,                 column())                                                \
  X(QDateTime,                date,                 column().defaultNow())                                   \
  X(qint64,                   maxScore,             column())                                                \
  X(QDateTime,                createdAt,            column().defaultNow())                                   \
  X(QDateTime,                updatedAt,            column().defaultNow())                                   \
  X(bool,                     isDeleted,            column().defaultValue(false))                            \
  X(std::optional<QDateTime>, deletedAt,            column())                                                \
  X(bool,                     isSynced,             column().defaultValue(false))                            \
  X(std::optional<QString>,   workspaceId,          column())                                                \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(ExamsTable, ExamData, ExamsCompanion, QUORVI_EXAMS_COLUMNS,
                     [[nodiscard]] static ExamsCompanion insert(QString name, qint64 maxScore);)

// exam_scores: one student's result in one exam, a fractional mark or
// absent. One row per exam and student follows from the deterministic score
// id alone; the schema declares no unique pair.
// clang-format off
#define QUORVI_EXAM_SCORES_COLUMNS(X)                                                                   \
  X(QString,                  id,                   column().primaryKey().uuidV4Default())             \
  X(QString,                  examId,               column().references("exams", "id", OnDelete::cascade)) \
  X(QString,                  studentId,            column().references("students", "id", OnDelete::cascade)) \
  X(std::optional<double>,    score,                column())                                          \
  X(bool,                     isAbsent,             column().defaultValue(false))                      \
  X(std::optional<QString>,   notes,                column())                                          \
  X(QDateTime,                createdAt,            column().defaultNow())                             \
  X(QDateTime,                updatedAt,            column().defaultNow())                             \
  X(bool,                     isDeleted,            column().defaultValue(false))                      \
  X(std::optional<QDateTime>, deletedAt,            column())                                          \
  X(bool,                     isSynced,             column().defaultValue(false))                      \
  X(std::optional<QString>,   workspaceId,          column())                                          \
  X(std::optional<QString>,   lastModifiedByUserId, column())
// clang-format on

QUORVI_DECLARE_TABLE(ExamScoresTable, ExamScoreData, ExamScoresCompanion, QUORVI_EXAM_SCORES_COLUMNS,
                     [[nodiscard]] static ExamScoresCompanion insert(QString examId, QString studentId);)

}  // namespace quorvi
