/*
 * Turns a route state into the form screen, wiring the screen's close callback to the router's
 * pop.
 */
#include "features/students/presentation/pages/add_edit_student_route.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/student_route_arguments.h"

#include <QPointer>

namespace quorvi {

QWidget* addEditStudentRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Both cubits are checked first because fromContainer fetches both from the locator.
  if (!sl().isRegistered<StudentsCubit>() || !sl().isRegistered<GroupsCubit>())
    return placeholderPage()(router, state, parent);
  StudentFormArguments arguments = studentFormArguments(state);
  // The callback can outlive the router, so it holds a guarded pointer and answers false once the
  // router is gone.
  QPointer<AppRouter> guard(&router);
  return new AddEditStudentScreen(
      {std::move(arguments.student), std::move(arguments.groupId)},
      AddEditStudentScreen::Dependencies::fromContainer(
          [guard](std::any result) { return guard && guard->pop(std::move(result)); }),
      parent);
}

}  // namespace quorvi
