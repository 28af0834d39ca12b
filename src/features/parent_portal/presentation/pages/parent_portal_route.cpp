/*
 * Builds the page for a portal link, giving each page a newly created cubit. The screen's
 * constructor opens the session, so building the page already starts the backend request.
 */
#include "features/parent_portal/presentation/pages/parent_portal_route.h"

#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"

namespace quorvi {

QWidget* parentPortalRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<PortalCubit>()) return placeholderPage(false)(router, state, parent);
  return new ParentPortalScreen(state.pathParameter(QStringLiteral("token")), sl().create<PortalCubit>(), parent);
}

}  // namespace quorvi
