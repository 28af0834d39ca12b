/*
 * Carries notes between the domain type and the table's rows. Reads map each list the DAO's stream
 * delivers, while all four writes pass through one helper that turns exceptions into failures and
 * marks the cloud backup after success.
 */
#include "features/notes/data/teacher_notes_repository_impl.h"

#include "core/database/daos/teacher_notes_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"

namespace quorvi {

TeacherNotesRepositoryImpl::TeacherNotesRepositoryImpl(TeacherNotesDao& dao, MaintenanceCloudBackup* cloudBackup)
    : dao_(dao), cloudBackup_(cloudBackup) {}

TeacherNote TeacherNotesRepositoryImpl::fromRow(const TeacherNoteData& row) {
  return TeacherNote{.id = row.id,
                     .teacherId = row.teacherId,
                     .title = row.title,
                     .content = row.content,
                     .color = row.color,
                     .isPinned = row.isPinned,
                     .createdAt = row.createdAt,
                     .updatedAt = row.updatedAt,
                     .isDeleted = row.isDeleted,
                     .deletedAt = row.deletedAt,
                     .isSynced = row.isSynced};
}

// A new field of TeacherNote has to be added both here and in fromRow, or it is lost on the way to
// or from the table.
TeacherNotesCompanion TeacherNotesRepositoryImpl::toCompanion(const TeacherNote& note) {
  TeacherNotesCompanion c;
  c.id = note.id;
  c.teacherId = note.teacherId;
  c.title = note.title;
  c.content = note.content;
  c.color = note.color;
  c.isPinned = note.isPinned;
  c.createdAt = note.createdAt;
  c.updatedAt = note.updatedAt;
  c.isDeleted = note.isDeleted;
  c.deletedAt = note.deletedAt;
  c.isSynced = note.isSynced;
  return c;
}

// Runs `body` at once, which is why the callers' lambdas may capture their arguments by reference.
// The value is kept outside the try, so the backup is marked only after `body` has returned.
template <class T, class Write>
Result<T> TeacherNotesRepositoryImpl::write(Write&& body) {
  std::optional<T> value;
  try {
    value.emplace(std::forward<Write>(body)());
  } catch (...) {
    return failed<T>(DatabaseFailure(currentExceptionText()));
  }
  if (cloudBackup_) cloudBackup_->markDirty();
  return std::move(*value);
}

QueryStream<std::vector<TeacherNote>> TeacherNotesRepositoryImpl::watchAllNotes() {
  // Keeps the order in which the DAO delivers the rows.
  return dao_.watchAllNotes().map([](const std::vector<TeacherNoteData>& rows) {
    std::vector<TeacherNote> notes;
    notes.reserve(rows.size());
    for (const TeacherNoteData& row : rows) notes.push_back(fromRow(row));
    return notes;
  });
}

Result<TeacherNote> TeacherNotesRepositoryImpl::addNote(const TeacherNote& note) {
  return write<TeacherNote>([&] {
    dao_.insertNote(toCompanion(note));
    // The caller's own note comes back, not one read again from the table.
    return note;
  });
}

Result<TeacherNote> TeacherNotesRepositoryImpl::updateNote(const TeacherNote& note) {
  return write<TeacherNote>([&] {
    // A note deleted meanwhile is simply not there to replace.
    (void)dao_.updateNote(toCompanion(note));
    return note;
  });
}

Result<Unit> TeacherNotesRepositoryImpl::deleteNote(const QString& id) {
  return write<Unit>([&] {
    dao_.deleteNote(id);
    return Unit{};
  });
}

Result<Unit> TeacherNotesRepositoryImpl::togglePin(const QString& id, bool isPinned) {
  return write<Unit>([&] {
    dao_.togglePin(id, isPinned);
    return Unit{};
  });
}

}  // namespace quorvi
