#pragma once

#include "core/database/query_stream.h"
#include "core/error/result.h"
#include "features/notes/domain/teacher_note.h"

#include <vector>

namespace quorvi {

/// The teacher's notes: a live list and its writes. Every successful write
/// marks the cloud backup as changed; nothing is synchronised.
class TeacherNotesRepository {
public:
  virtual ~TeacherNotesRepository() = default;

  /// The notes not deleted, pinned first, then newest created first; a new
  /// list after every change of the table.
  [[nodiscard]] virtual QueryStream<std::vector<TeacherNote>> watchAllNotes() = 0;
  virtual Result<TeacherNote> addNote(const TeacherNote& note) = 0;
  /// Replaces the stored note with the same id; an unknown id is no error.
  virtual Result<TeacherNote> updateNote(const TeacherNote& note) = 0;
  /// Soft delete.
  virtual Result<Unit> deleteNote(const QString& id) = 0;
  /// `isPinned` is the new value of the pin, not a request to invert it.
  virtual Result<Unit> togglePin(const QString& id, bool isPinned) = 0;
};

}  // namespace quorvi
