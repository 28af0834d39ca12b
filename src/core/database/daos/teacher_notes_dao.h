#pragma once

#include "core/database/database_accessor.h"
#include "core/database/query_stream.h"
#include "core/database/tables/note_tables.h"

#include <QString>

#include <vector>

namespace quorvi {

/// The teacher's own notes: a live list and the writes of the notes screen.
class TeacherNotesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Live notes, pinned first, then newest first.
  [[nodiscard]] QueryStream<std::vector<TeacherNoteData>> watchAllNotes();

  /// A plain insert; gives the new row's rowid.
  qint64 insertNote(const TeacherNotesCompanion& note);

  /// Rewrites the note with the companion's id: checked like an insert,
  /// every present column written, absent columns with a default set back
  /// to it. False when no row has that id.
  bool updateNote(const TeacherNotesCompanion& note);

  /// Writes the given pin flag and stamps `updated_at`.
  qint64 togglePin(const QString& id, bool isPinned);

  /// Soft delete; `updated_at` stays.
  qint64 deleteNote(const QString& id);
};

}  // namespace quorvi
