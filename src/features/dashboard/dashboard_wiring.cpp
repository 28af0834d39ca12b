// The account scope's dashboard entries.

#include "features/dashboard/dashboard_wiring.h"

#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"
#include "features/sessions/domain/session_use_cases.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

// Each factory looks up its use cases through sl() when it runs, not when it is registered here.
// They must therefore be available from that locator by the time a cubit is first created, while
// the order of registration doesn't matter to this function.
void registerDashboardStateHolders(ServiceLocator& l) {
  registerLongLivedStateHolder<TodaySessionsCubit>(l, QStringLiteral("TodaySessionsCubit"), [] {
    return std::make_shared<TodaySessionsCubit>(sl().getShared<WatchSessionsByDate>());
  });
  registerLongLivedStateHolder<UnrecordedSessionsCubit>(l, QStringLiteral("UnrecordedSessionsCubit"), [] {
    ServiceLocator& locator = sl();
    // Both use cases come from the same locator; delay is passed value-initialised.
    return std::make_shared<UnrecordedSessionsCubit>(UnrecordedSessionsCubit::Dependencies{
        .watchUnrecordedSessions = locator.getShared<WatchUnrecordedSessions>(),
        .getUnrecordedPastSessions = locator.getShared<GetUnrecordedPastSessions>(),
        .delay = {}});
  });
}

}  // namespace quorvi
