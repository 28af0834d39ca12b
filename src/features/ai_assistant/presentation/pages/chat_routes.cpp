/*
 * Builds the widget for the chat route: a ChatPage with a newly created cubit if one is
 * registered, otherwise a placeholder with the same back action.
 */
#include "features/ai_assistant/presentation/pages/chat_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_table.h"
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"
#include "features/ai_assistant/presentation/pages/chat_page.h"

#include <QPointer>

namespace quorvi {

QWidget* chatRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto back = [guard] {
    // When pop() returns false, back goes to the dashboard; once the router is destroyed it does
    // nothing.
    if (guard && !guard->pop()) guard->go(QStringLiteral("/dashboard"));
  };
  if (!sl().isRegistered<ChatCubit>()) return new RoutePlaceholderPage(state.pattern, back, parent);
  return new ChatPage(sl().create<ChatCubit>(), back, parent);
}

}  // namespace quorvi
