#pragma once

#include "features/notes/domain/teacher_notes_repository.h"

namespace quorvi {

class MaintenanceCloudBackup;
class TeacherNotesDao;
struct TeacherNoteData;
struct TeacherNotesCompanion;

/// The notes over `teacher_notes`. A write that throws comes back as a
/// DatabaseFailure with the exception's text and marks nothing.
class TeacherNotesRepositoryImpl final : public TeacherNotesRepository {
public:
  /// `cloudBackup` is told after every successful write; may be null.
  TeacherNotesRepositoryImpl(TeacherNotesDao& dao, MaintenanceCloudBackup* cloudBackup);

  QueryStream<std::vector<TeacherNote>> watchAllNotes() override;
  Result<TeacherNote> addNote(const TeacherNote& note) override;
  Result<TeacherNote> updateNote(const TeacherNote& note) override;
  Result<Unit> deleteNote(const QString& id) override;
  Result<Unit> togglePin(const QString& id, bool isPinned) override;

  [[nodiscard]] static TeacherNote fromRow(const TeacherNoteData& row);
  /// Every one of the eleven columns present.
  [[nodiscard]] static TeacherNotesCompanion toCompanion(const TeacherNote& note);

private:
  template <class T, class Write>
  Result<T> write(Write&& body);

  TeacherNotesDao& dao_;
  MaintenanceCloudBackup* cloudBackup_;
};

}  // namespace quorvi
