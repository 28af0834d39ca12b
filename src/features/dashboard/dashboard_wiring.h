#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 8: TodaySessionsCubit, UnrecordedSessionsCubit (long-lived).
void registerDashboardStateHolders(ServiceLocator& l);

}  // namespace quorvi
