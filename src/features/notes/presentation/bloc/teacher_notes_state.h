/*
 * Gives the notes screen its states as plain values in one variant, which holds exactly one of
 * them at a time and compares by content.
 */
#pragma once

#include "features/notes/domain/teacher_note.h"

#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct TeacherNotesInitial {
  friend bool operator==(const TeacherNotesInitial&, const TeacherNotesInitial&) = default;
};
struct TeacherNotesLoading {
  friend bool operator==(const TeacherNotesLoading&, const TeacherNotesLoading&) = default;
};
/// The notes in the order shown: pinned first, then newest created first.
struct TeacherNotesLoaded {
  std::vector<TeacherNote> notes;
  friend bool operator==(const TeacherNotesLoaded&, const TeacherNotesLoaded&) = default;
};
// Carries only the text: after a failed write the notes are absent until the next Loaded state.
struct TeacherNotesError {
  QString message;
  friend bool operator==(const TeacherNotesError&, const TeacherNotesError&) = default;
};

using TeacherNotesState = std::variant<TeacherNotesInitial, TeacherNotesLoading, TeacherNotesLoaded, TeacherNotesError>;

}  // namespace quorvi
