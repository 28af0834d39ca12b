/*
 * Turns the live list of notes into screen states. Writes go straight to the repository and report
 * only failures; their effect arrives through the subscription that loadNotes opens.
 */
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"

#include "core/error/current_exception_text.h"

namespace quorvi {

TeacherNotesCubit::TeacherNotesCubit(std::shared_ptr<TeacherNotesRepository> repository)
    : SafeEmitMixin(TeacherNotesInitial{}), repository_(std::move(repository)) {}

// The listeners capture `this`, so they must not outlive it.
TeacherNotesCubit::~TeacherNotesCubit() { subscription_.cancel(); }

void TeacherNotesCubit::loadNotes() {
  // Sent before subscribing, so that Loading cannot replace a list that has already arrived.
  emit(TeacherNotesLoading{});
  subscription_.cancel();
  subscription_ = repository_->watchAllNotes().listen(
      [this](const std::vector<TeacherNote>& notes) { emit(TeacherNotesLoaded{notes}); },
      [this](const std::exception_ptr& error) {
        QString message;
        try {
          // Rethrown because currentExceptionText reads the exception being handled.
          std::rethrow_exception(error);
        } catch (...) {
          message = currentExceptionText();
        }
        emit(TeacherNotesError{message});
      });
}

template <class T>
void TeacherNotesCubit::reportFailure(const Result<T>& result) {
  if (!result) emit(TeacherNotesError{result.error().message()});
}

void TeacherNotesCubit::addNote(const TeacherNote& note) { reportFailure(repository_->addNote(note)); }

void TeacherNotesCubit::updateNote(const TeacherNote& note) { reportFailure(repository_->updateNote(note)); }

void TeacherNotesCubit::deleteNote(const QString& id) { reportFailure(repository_->deleteNote(id)); }

void TeacherNotesCubit::togglePin(const QString& id, bool isPinned) {
  reportFailure(repository_->togglePin(id, isPinned));
}

void TeacherNotesCubit::close() {
  // Stops the stream first, so no list arrives once the base has closed.
  subscription_.cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
