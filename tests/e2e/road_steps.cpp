#include "road_steps.h"

#include "road.h"

#include "core/layout/sidebar_destination.h"

#include <iterator>

namespace quorvi::e2e {

bool returnToDashboard(Road& road) {
  if (road.location() == u"/dashboard") return true;
  // Pages pushed over the shell close with Escape or their back button
  // before the sidebar is reachable.
  for (int i = 0; i < 5 && road.allShown<SidebarDestination>().isEmpty(); ++i) road.key(nullptr, Qt::Key_Escape);
  if (!road.openFromSidebar(road.text(QStringLiteral(u"لوحة التحكم"), QStringLiteral("Dashboard")))) return false;
  return road.waitForLocation(QStringLiteral("/dashboard"));
}

const RoadStep* roadSteps(int* count) {
  static const RoadStep steps[] = {
      {1, "first_start", &stepFirstStart},
      {2, "groups", &stepGroupsAndPrivateStudent},
      {3, "students", &stepStudents},
      {4, "attendance", &stepAttendance},
      {5, "money", &stepMoney},
      {6, "next_week", &stepNextWeek},
  };
  *count = static_cast<int>(std::size(steps));
  return steps;
}

}  // namespace quorvi::e2e
