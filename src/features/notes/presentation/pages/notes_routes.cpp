/*
 * Builds the page for the notes route, with a placeholder as fallback.
 */
#include "features/notes/presentation/pages/notes_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"
#include "features/notes/presentation/pages/teacher_notes_screen.h"

namespace quorvi {

QWidget* teacherNotesRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto back = popOrGo(router);
  // Without a registered cubit the screen could not get its state holder; the placeholder still
  // offers the way back.
  if (!sl().isRegistered<TeacherNotesCubit>()) return new RoutePlaceholderPage(state.pattern, back, parent);
  return new TeacherNotesScreen(TeacherNotesScreen::Dependencies::defaults(std::move(back)), parent);
}

}  // namespace quorvi
