/*
 * Builds the two attendance pages for the router, each with a newly created cubit from the service
 * locator. If a needed type is not registered, a placeholder page with the same back action is
 * returned.
 */
#include "features/attendance/presentation/pages/attendance_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/attendance/presentation/pages/attendance_log_screen.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/presentation/pages/quick_attendance_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

// When pop() returns false, back leads to the dashboard instead of doing nothing. The guarded
// pointer turns the callback into a no-op once the router is gone.
std::function<void()> attendanceRouteBack(AppRouter& router) {
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/dashboard"));
  };
}

}  // namespace

QWidget* quickAttendanceRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  if (!sl().isRegistered<AttendanceScanCubit>())
    return new RoutePlaceholderPage(state.pattern, attendanceRouteBack(router), parent);
  QPointer<AppRouter> guard(&router);
  QuickAttendanceScreen::Navigation navigation;
  navigation.push = [guard](const QString& location) {
    if (guard) guard->push(location);
  };
  navigation.back = attendanceRouteBack(router);
  // The empty services leave the screen on its defaults: its own search sheet, the real camera
  // check and the system clock.
  return new QuickAttendanceScreen(std::shared_ptr<AttendanceScanCubit>(sl().create<AttendanceScanCubit>()),
                                   std::move(navigation), {}, parent);
}

QWidget* attendanceLogRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  // Both registrations are required, though only the cubit is created here.
  if (!sl().isRegistered<AttendanceLogCubit>() || !sl().isRegistered<AttendanceRepository>())
    return new RoutePlaceholderPage(state.pattern, attendanceRouteBack(router), parent);
  return new AttendanceLogScreen(std::shared_ptr<AttendanceLogCubit>(sl().create<AttendanceLogCubit>()),
                                 attendanceRouteBack(router), parent);
}

}  // namespace quorvi
