// The account scope's entries of the teacher's notes.

#include "features/notes/notes_wiring.h"

#include "core/database/app_database.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "features/notes/data/teacher_notes_repository_impl.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"

namespace quorvi {

void registerTeacherNotesRepository(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  // The backup is looked up when the repository is first built.
  l.registerLazySingleton<TeacherNotesRepository>([db] {
    return std::make_shared<TeacherNotesRepositoryImpl>(db->teacherNotesDao(),
                                                        registeredScopeService<MaintenanceCloudBackup>());
  });
}

void registerTeacherNotesCubit(ServiceLocator& l) {
  l.registerFactory<TeacherNotesCubit>(
      [] { return std::make_unique<TeacherNotesCubit>(sl().getShared<TeacherNotesRepository>()); });
}

}  // namespace quorvi
