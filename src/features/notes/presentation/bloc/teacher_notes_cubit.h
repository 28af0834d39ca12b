#pragma once

#include "core/bloc/cubit.h"
#include "features/notes/domain/teacher_notes_repository.h"
#include "features/notes/presentation/bloc/teacher_notes_state.h"

#include <memory>

namespace quorvi {

/// The notes screen's state: follows the live list of notes; writes emit
/// nothing on success (the live list brings the change) and an error on
/// failure, after which the next change of the table brings the list back.
class TeacherNotesCubit final : public SafeEmitMixin<Cubit<TeacherNotesState>> {
public:
  explicit TeacherNotesCubit(std::shared_ptr<TeacherNotesRepository> repository);
  ~TeacherNotesCubit() override;

  /// Starts over: loading, then a fresh subscription to the notes.
  void loadNotes();
  void addNote(const TeacherNote& note);
  void updateNote(const TeacherNote& note);
  void deleteNote(const QString& id);
  void togglePin(const QString& id, bool isPinned);
  void close() override;

private:
  template <class T>
  void reportFailure(const Result<T>& result);

  std::shared_ptr<TeacherNotesRepository> repository_;
  Subscription subscription_;
};

}  // namespace quorvi
