// The account scope's lesson entries, at their places in the table.

#include "features/sessions/sessions_wiring.h"

#include "core/database/app_database.h"
#include "core/database/daos/session_dao.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

// The factory holds its own shared pointer to the database, which keeps it alive as long as the
// factory exists. The connection and the DAO are fetched when the factory runs, not at
// registration.
void registerSessionLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<SessionLocalDataSource>([db] {
    return std::make_shared<SessionLocalDataSourceImpl>(
        db->connection(), sl().get<SessionDao>(),
        [settings = &sl().get<QSettings>()] { return storedTeacherId(*settings); });
  });
}

// Factories resolve SessionsRepository through sl() when they run, so it may be registered after
// this call but must be there before the first use case is requested. Entries go into l while
// lookups use sl(), so both need to reach the same registrations.
void registerSessionUseCases(ServiceLocator& l) {
  l.registerLazySingleton<GetSessionsByDate>(
      [] { return std::make_shared<GetSessionsByDate>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<WatchSessionsByDate>(
      [] { return std::make_shared<WatchSessionsByDate>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<GetUnrecordedPastSessions>(
      [] { return std::make_shared<GetUnrecordedPastSessions>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<WatchUnrecordedSessions>(
      [] { return std::make_shared<WatchUnrecordedSessions>(sl().get<SessionsRepository>()); });
  // GetSessionsByStudent: here.
  l.registerLazySingleton<GetStudentSessions>(
      [] { return std::make_shared<GetStudentSessions>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<AddSession>([] { return std::make_shared<AddSession>(sl().get<SessionsRepository>()); });
  l.registerLazySingleton<UpdateSessionStatus>(
      [] { return std::make_shared<UpdateSessionStatus>(sl().get<SessionsRepository>()); });
}

// Kept apart from the other use cases so the caller can place this entry last in its table.
void registerSessionEditUseCases(ServiceLocator& l) {
  l.registerLazySingleton<UpdateSessionUseCase>(
      [] { return std::make_shared<UpdateSessionUseCase>(sl().get<SessionsRepository>()); });
  // CompleteSession: here.
}

}  // namespace quorvi
