/*
 * Builds the pages for the group list, the group form, attendance and parent reports. The list and
 * the form share the account's single groups cubit. Routes about an existing group go through a
 * loader, which takes the group from the extra or the path's id and then calls a builder for the
 * real page. A missing cubit leads to a placeholder.
 */
#include "features/groups/presentation/pages/groups_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_arguments.h"
#include "core/router/route_navigation.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/create_group_screen.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/pages/group_route_arguments.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/parent_reports/parent_report_screens.h"
#include "features/schedule/group_screen_services.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QPointer>

namespace quorvi {

namespace {

// The create and edit group page over the account's groups state holder; it
// closes with true after a save.
QWidget* createGroupScreenFor(AppRouter& router, const RouteState& state, std::optional<StudentGroup> group,
                              QWidget* parent) {
  if (!sl().isRegistered<GroupsCubit>()) return placeholderPage()(router, state, parent);
  // The form may finish saving after the router is gone; the guard then makes the close callback
  // return false, as it does when there is nothing to pop.
  QPointer<AppRouter> guard(&router);
  return new CreateGroupScreen(sl().getShared<GroupsCubit>(), std::move(group), createGroupServicesFromContainer(),
                               [guard](std::any result) { return guard && guard->pop(std::move(result)); }, parent);
}

}  // namespace

QWidget* groupsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<GroupsCubit>()) return placeholderPage(false)(router, state, parent);
  std::shared_ptr<GroupsCubit> cubit = sl().getShared<GroupsCubit>();
  // The cubit outlives the page, so the list is loaded from the initial state alone; a later visit
  // shows what is already there.
  if (std::holds_alternative<GroupsInitial>(cubit->state())) cubit->loadGroups();
  GroupsScreen::Navigation navigation;
  navigation.push = pushThrough(router);
  return new GroupsScreen(cubit, std::move(navigation), parent);
}

QWidget* createGroupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // No group is passed, which is what sets this form apart from the edit route's.
  return createGroupScreenFor(router, state, std::nullopt, parent);
}

QWidget* editGroupRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [&router, state](const StudentGroup& group, QWidget* host) {
        return createGroupScreenFor(router, state, group, host);
      },
      parent, {}, popOrGo(router));
}

QWidget* groupAttendanceRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [&router, state](const StudentGroup& group, QWidget* host) -> QWidget* {
        if (!sl().isRegistered<GroupAttendanceEditorCubit>()) return placeholderPage()(router, state, host);
        // Students are optional here: the attendance page opens without their cubit, and when it
        // is present and untouched a load is started before the screen is built.
        if (sl().isRegistered<StudentsCubit>()) {
          std::shared_ptr<StudentsCubit> students = sl().getShared<StudentsCubit>();
          if (std::holds_alternative<StudentsInitial>(students->state())) students->loadStudents();
        }
        // The lesson and student to open come from the route, not from the group, and are moved
        // into the screen because the arguments are not used again.
        GroupAttendanceArguments arguments = groupAttendanceArguments(state);
        return new GroupAttendanceScreen(
            group, std::move(arguments.sessionId), std::nullopt, std::move(arguments.studentId),
            GroupAttendanceScreen::Dependencies::fromContainer(pushThrough(router), popOrGo(router)), host);
      },
      parent, {}, popOrGo(router));
}

QWidget* groupParentReportsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [&router](const StudentGroup& group, QWidget* host) { return groupParentReportsPageFor(router, group, host); },
      parent, {}, popOrGo(router));
}

}  // namespace quorvi
