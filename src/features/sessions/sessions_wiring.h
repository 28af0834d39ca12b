#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 5: SessionLocalDataSource.
void registerSessionLocalData(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 7: GetSessionsByDate, WatchSessionsByDate, GetUnrecordedPastSessions,
/// WatchUnrecordedSessions, GetStudentSessions, AddSession,
/// UpdateSessionStatus.
void registerSessionUseCases(ServiceLocator& l);

/// Run 7, last: UpdateSessionUseCase.
void registerSessionEditUseCases(ServiceLocator& l);

}  // namespace quorvi
