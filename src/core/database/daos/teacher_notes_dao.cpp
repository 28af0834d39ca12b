/*
 * Lists and writes the teacher's notes. Deleting only flags a row, which the watched list then
 * filters out, and updateNote replaces a whole note where togglePin touches just the pin and its
 * stamp.
 */
#include "core/database/daos/teacher_notes_dao.h"

#include "core/database/database_exceptions.h"

#include <QDateTime>

namespace quorvi {

QueryStream<std::vector<TeacherNoteData>> TeacherNotesDao::watchAllNotes() {
  return db().watch([this] {
    return db().select(TeacherNotesTable::instance(),
                       "SELECT * FROM teacher_notes WHERE is_deleted = 0 ORDER BY is_pinned DESC, created_at DESC");
  });
}

qint64 TeacherNotesDao::insertNote(const TeacherNotesCompanion& note) {
  return db().insert(TeacherNotesTable::instance(), note);
}

bool TeacherNotesDao::updateNote(const TeacherNotesCompanion& note) {
  const auto& table = TeacherNotesTable::instance();
  // Checks the companion as the caller gave it, before the defaults below can fill any gap.
  table.validateIntegrity(note, true);
  if (!note.id.present()) {
    throw InvalidDataException(QStringLiteral("A note update needs the note's id."));
  }
  // A replace: columns the companion leaves out go back to their defaults.
  TeacherNotesCompanion written = note;
  const QDateTime now = QDateTime::currentDateTime();
  // A caller who wants to keep the pin, the creation time or a soft delete has to pass them: a
  // companion without these unpins the note, dates it now and makes it live again.
  if (!written.isPinned.present()) written.isPinned = false;
  if (!written.createdAt.present()) written.createdAt = now;
  if (!written.updatedAt.present()) written.updatedAt = now;
  if (!written.isDeleted.present()) written.isDeleted = false;
  if (!written.isSynced.present()) written.isSynced = false;
  const QString id = written.id.value();
  // The id serves only to find the row, so it is taken out of the columns to write.
  written.id = Value<QString>();
  return db().update(table, written, "id = ?", {id}) > 0;
}

qint64 TeacherNotesDao::togglePin(const QString& id, bool isPinned) {
  return db().execute("UPDATE teacher_notes SET is_pinned = ?, updated_at = ? WHERE id = ?",
                      {isPinned ? 1 : 0, QDateTime::currentDateTime(), id});
}

qint64 TeacherNotesDao::deleteNote(const QString& id) {
  return db().execute("UPDATE teacher_notes SET is_deleted = 1, deleted_at = ? WHERE id = ?",
                      {QDateTime::currentDateTime(), id});
}

}  // namespace quorvi
