/*
 * Maps each target type to the fixed page used when no entity page applies.
 */
#include "features/notifications/navigation/notification_destination.h"

namespace quorvi {

QString notificationFallbackRoute(NotificationTargetType type) {
  using T = NotificationTargetType;
  // There is no default case, so compilers that check enum switches can point out a type without a
  // route.
  switch (type) {
    case T::home: return QStringLiteral("/dashboard");
    case T::notifications: return QStringLiteral("/notifications");
    case T::reports: return QStringLiteral("/reports");
    case T::parentReportsPending: return QStringLiteral("/reports/parent");
    case T::finance: return QStringLiteral("/finance");
    case T::financeOverdue: return QStringLiteral("/finance?mode=overdue");
    case T::schedule: return QStringLiteral("/sessions");
    case T::todaySchedule: return QStringLiteral("/sessions/today");
    case T::student: return QStringLiteral("/students");
    case T::group: return QStringLiteral("/groups");
    case T::session: return QStringLiteral("/sessions");
    // Unlike a plain session, an unrecorded one falls back to the dashboard.
    case T::unrecordedSession: return QStringLiteral("/dashboard");
    case T::external: return QStringLiteral("/dashboard");
  }
  // Reached only by a value outside the enumerators.
  return QStringLiteral("/dashboard");
}

}  // namespace quorvi
