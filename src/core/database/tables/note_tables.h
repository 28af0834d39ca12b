#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// teacher_notes: the teacher's own notes (title, text, colour, pin). Not
// synchronised; deleted softly.
// clang-format off
#define QUORVI_TEACHER_NOTES_COLUMNS(X)                                                                  \
  X(QString,                  id,        column().primaryKey().uuidV4Default())                         \
  X(QString,                  teacherId, column().references("teachers", "id", OnDelete::cascade))      \
  X(std::optional<QString>,   title,     column())                                                      \
  X(QString,                  content,   column())                                                      \
  X(std::optional<QString>,   color,     column())                                                      \
  X(bool,                     isPinned,  column().defaultValue(false))                                  \
  X(QDateTime,                createdAt, column().defaultNow())                                         \
  X(QDateTime,                updatedAt, column().defaultNow())                                         \
  X(bool,                     isDeleted, column().defaultValue(false))                                  \
  X(std::optional<QDateTime>, deletedAt, column())                                                      \
  X(bool,                     isSynced,  column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(TeacherNotesTable, TeacherNoteData, TeacherNotesCompanion, QUORVI_TEACHER_NOTES_COLUMNS,
                     [[nodiscard]] static TeacherNotesCompanion insert(QString teacherId, QString content);)

// student_notes: typed notes about a student. Part of the schema only: no
// feature writes or reads it, and its rows go with their student. The
// companion exists only because every table of the family has one.
// clang-format off
#define QUORVI_STUDENT_NOTES_COLUMNS(X)                                                                  \
  X(QString,                  id,        column().primaryKey().uuidV4Default())                         \
  X(QString,                  studentId, column().references("students", "id", OnDelete::cascade))      \
  X(QString,                  type,      column())                                                      \
  X(QString,                  content,   column())                                                      \
  X(QDateTime,                createdAt, column().defaultNow())                                         \
  X(QDateTime,                updatedAt, column().defaultNow())                                         \
  X(bool,                     isDeleted, column().defaultValue(false))                                  \
  X(std::optional<QDateTime>, deletedAt, column())                                                      \
  X(bool,                     isSynced,  column().defaultValue(false))
// clang-format on

QUORVI_DECLARE_TABLE(StudentNotesTable, StudentNoteData, StudentNotesCompanion, QUORVI_STUDENT_NOTES_COLUMNS)

}  // namespace quorvi
