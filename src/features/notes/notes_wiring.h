#pragma once

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 6: TeacherNotesRepository (over the account's TeacherNotesDao and
/// its cloud backup).
void registerTeacherNotesRepository(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 10: TeacherNotesCubit (a factory: a new one for every notes screen).
void registerTeacherNotesCubit(ServiceLocator& l);

}  // namespace quorvi
