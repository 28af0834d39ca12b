/*
 * Builds the lessons page of a group and connects it to the container and the router. The loader
 * settles the group first; its builder then creates a cubit for this page, gathers the callbacks
 * into the dependencies, constructs the screen and starts the load. The callbacks hold the router
 * through a guarded pointer, so they do nothing after it is destroyed.
 */
#include "features/groups/presentation/pages/group_sessions_route.h"

#include "features/groups/group_quick_attendance_services.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/pages/group_route_arguments.h"
#include "core/router/route_placeholder_page.h"
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_sessions_screen.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/scanner_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

// The group's current members among the account's loaded students.
std::vector<Student> groupSessionsRouteStudents(const std::shared_ptr<StudentsCubit>& students,
                                                const QString& groupId) {
  std::vector<Student> members;
  const StudentsLoaded* loaded = students ? loadedStudentsOf(students->state()) : nullptr;
  // An empty list therefore means either that the group has no members or that the students are
  // not loaded yet.
  if (!loaded) return members;
  for (const Student& student : loaded->students) {
    if (student.groupIds.contains(groupId)) members.push_back(student);
  }
  return members;
}

}  // namespace

QWidget* groupSessionsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  QPointer<AppRouter> guard(&router);
  const auto back = [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/groups"));
  };
  return new GroupRouteLoader(
      state.pathParameter(QStringLiteral("id")), extraGroup(state),
      [guard, back, pattern = state.pattern](const StudentGroup& group, QWidget* host) -> QWidget* {
        ServiceLocator& l = sl();
        // The check runs inside the builder, so the placeholder too appears only after the group
        // has been resolved.
        if (!l.isRegistered<GroupSessionsCubit>()) return new RoutePlaceholderPage(pattern, back, host);
        GroupSessionsScreen::Dependencies deps;
        // The local pointer is kept beside the one in the dependencies, because those are moved
        // into the screen before the load is started.
        std::shared_ptr<GroupSessionsCubit> cubit(l.create<GroupSessionsCubit>());
        deps.cubit = cubit;
        deps.push = [guard](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
          if (guard) guard->push(to, std::move(extra), std::move(onResult));
        };
        deps.back = back;
        // The students cubit is optional: without it the page still opens, and the member list is
        // simply empty.
        std::shared_ptr<StudentsCubit> students = l.isRegistered<StudentsCubit>() ? l.getShared<StudentsCubit>() : nullptr;
        if (students && std::holds_alternative<StudentsInitial>(students->state())) students->loadStudents();
        // The lookup reads the cubit's state when it is called, not now, so students that finish
        // loading after the page opened are still found.
        deps.groupStudents = [students](const QString& groupId) {
          return groupSessionsRouteStudents(students, groupId);
        };
        deps.quickAttendance = [guard] {
          return groupQuickAttendanceServicesFromContainer(
              [guard](std::function<void(std::optional<QString>)> onCode) {
                if (guard) pushScannerScreen(*guard, std::move(onCode));
              });
        };
        auto* screen = new GroupSessionsScreen(group, std::move(deps), host);
        // The load comes after construction because the screen subscribes to the cubit in its
        // constructor and so sees the states the load produces.
        cubit->loadSessions(group.id);
        return screen;
      },
      parent, {}, back);
}

}  // namespace quorvi
