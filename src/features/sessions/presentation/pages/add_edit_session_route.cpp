/*
 * Builds the add or edit lesson page for the router: it turns the route's extra into form inputs,
 * takes the state holders from the service locator and hands the screen its navigation as
 * callbacks. Unless the sessions, groups and students holders are all registered, it returns a
 * placeholder instead. The callbacks watch the router through a QPointer and do nothing once it is
 * gone.
 */
#include "features/sessions/presentation/pages/add_edit_session_route.h"

#include "core/database/daos/session_dao.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/sessions/presentation/pages/session_route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/app_snack_bar.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/sessions/presentation/pages/add_edit_session_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>

namespace quorvi {

QWidget* addEditSessionPage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  auto leave = [guard](std::any result) {
    // When pop returns false, the router goes to today's lessons, so the page is left either way.
    if (guard && !guard->pop(std::move(result))) guard->go(QStringLiteral("/sessions/today"));
  };
  ServiceLocator& l = sl();
  if (!l.isRegistered<SessionsBloc>() || !l.isRegistered<GroupsCubit>() || !l.isRegistered<StudentsCubit>()) {
    // No account is open: nothing to add a lesson to.
    return new RoutePlaceholderPage(state.pattern, [leave] { leave({}); }, parent);
  }
  const SessionFormArguments args = sessionFormArguments(state);
  AddEditSessionInputs inputs{args.session, args.student, args.initialDate, args.makeupForSessionId};

  std::shared_ptr<GroupsCubit> groups = l.getShared<GroupsCubit>();
  std::shared_ptr<StudentsCubit> students = l.getShared<StudentsCubit>();
  AddEditSessionScreen::Dependencies deps;
  deps.bloc = l.create<SessionsBloc>();
  deps.groups = groups.get();
  deps.students = students.get();
  deps.loadGroups = [groups] { groups->loadGroups(); };
  deps.loadStudents = [students] { students->loadStudents(); };
  deps.sessions = &l.get<SessionsRepository>();
  deps.sessionDao = &l.get<SessionDao>();
  // A save pops with true and leaving without one pops with an empty any, so the opener can tell
  // them apart.
  deps.close = [leave](bool saved) { leave(saved ? std::any(true) : std::any()); };
  deps.openForEdit = [guard](const Session& session) {
    if (!guard) return;
    // Pops first, so the edit page takes the place of this one instead of lying on top of it.
    guard->pop();
    guard->push(QStringLiteral("/sessions/add"), session);
  };
  deps.showSuccess = [guard](const QString& message) {
    if (guard && guard->view() != nullptr) AppSnackBar::showSuccess(guard->view(), message);
  };
  return new AddEditSessionScreen(std::move(inputs), std::move(deps), parent);
}

}  // namespace quorvi
