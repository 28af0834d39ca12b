#include "features/groups/presentation/pages/group_payments_screen_route.h"

#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"

namespace quorvi {

QWidget* groupPaymentsRoutePage(AppRouter&, const RouteState& state, QWidget* parent) {
  return new RoutePlaceholderPage(state.pattern, {}, parent);
}

}  // namespace quorvi
