/*
 * Defines the two note tables from their column lists, plus the factory that sets the teacher note
 * columns having neither a default nor NULL.
 */
#include "core/database/tables/note_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(TeacherNotesTable, "teacher_notes", QUORVI_TEACHER_NOTES_COLUMNS)

TeacherNotesCompanion TeacherNotesCompanion::insert(QString teacherId, QString content) {
  TeacherNotesCompanion c;
  c.teacherId = std::move(teacherId);
  c.content = std::move(content);
  return c;
}

QUORVI_DEFINE_TABLE(StudentNotesTable, "student_notes", QUORVI_STUDENT_NOTES_COLUMNS)

}  // namespace quorvi
