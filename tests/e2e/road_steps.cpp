/*
 * Holds the road's ordered table of steps and helpers the steps share: the way back to the
 * dashboard, scrolling a widget into view, and the tables allowed to change in the background. The
 * way back reports trouble only through its return value, so the calling step must assert on it.
 */
#include "road_steps.h"

#include "road.h"

#include "core/layout/sidebar_destination.h"

#include <QScrollArea>

#include <iterator>

namespace quorvi::e2e {

bool returnToDashboard(Road& road) {
  if (road.location() == u"/dashboard") return true;
  // Pages pushed over the shell hide the sidebar: they are left by their
  // back buttons, a dialog by Escape.
  const QString back = road.text(QStringLiteral(u"رجوع"), QStringLiteral("Back"));
  // A visible sidebar entry means the shell is reached. Six rounds at most, so a page that will
  // not close cannot hold the loop forever.
  for (int i = 0; i < 6 && road.allShown<SidebarDestination>().isEmpty(); ++i) {
    QWidget* button = road.waitShownWithText(back, 3000);
    if (button == nullptr) button = road.shown<QWidget>(QStringLiteral("attendance-back"));
    if (button == nullptr) button = road.shown<QWidget>(QStringLiteral("group-detail-back"));
    // Escape is pressed only when all three lookups found no button; a button that cannot be
    // clicked ends the walk with false.
    if (button == nullptr) road.key(nullptr, Qt::Key_Escape);
    else if (!road.click(button)) return false;
    road.settle();
  }
  if (!road.openFromSidebar(road.text(QStringLiteral(u"لوحة التحكم"), QStringLiteral("Dashboard")))) return false;
  return road.waitForLocation(QStringLiteral("/dashboard"));
}

void scrollIntoView(Road& road, QWidget* widget) {
  // Only the nearest scroll area around the widget is moved; a null widget does nothing.
  for (QWidget* up = widget ? widget->parentWidget() : nullptr; up != nullptr; up = up->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(up)) {
      area->ensureWidgetVisible(widget, 0, 60);
      road.settle();
      return;
    }
}

QMap<QString, TableChange> keptByTheAppsTimers(const QMap<QString, TableChange>& more) {
  QMap<QString, TableChange> kept{{QStringLiteral("app_preferences"), {}},
                                  {QStringLiteral("sync_queue"), {}},
                                  {QStringLiteral("sessions"), {}},
                                  {QStringLiteral("notification_queue"), {}},
                                  {QStringLiteral("notification_device_state"), {}}};
  // For a table in both maps the step's entry replaces the default one: passing "sessions" with
  // {1} leaves {1}.
  kept.insert(more);
  return kept;
}

const RoadStep* roadSteps(int* count) {
  // Static, so the returned pointer stays valid after the call.
  static const RoadStep steps[] = {
      {1, "first_start", &stepFirstStart},
      {2, "groups", &stepGroupsAndPrivateStudent},
      {3, "students", &stepStudents},
      {4, "attendance", &stepAttendance},
      {5, "money", &stepMoney},
      {6, "next_week", &stepNextWeek},
      {7, "exports", &stepExports},
      {8, "portal_and_backup", &stepPortalAndBackup},
  };
  *count = static_cast<int>(std::size(steps));
  return steps;
}

}  // namespace quorvi::e2e
