#pragma once

// The steps of the main road. Each one starts on the dashboard of a signed-in
// teacher (step 1 excepted: it starts the app for the first time) and ends
// there again, so a road can also go on from a kept folder in a new process.
// A step acts through the widgets, checks the rows it must have written and
// that nothing else changed, and records gtest failures; the road stops at
// the first fatal one.

#include "road.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class QWidget;

namespace quorvi::e2e {

struct RoadStep {
  int number;
  const char* name;
  void (*run)(Road&);
};

void stepFirstStart(Road& road);
void stepGroupsAndPrivateStudent(Road& road);
void stepStudents(Road& road);
void stepAttendance(Road& road);
void stepNextWeek(Road& road);
void stepMoney(Road& road);
void stepPortalAndBackup(Road& road);
void stepExports(Road& road);

/// The steps in order.
[[nodiscard]] const RoadStep* roadSteps(int* count);

/// Back to the dashboard between steps, as a person would: out of pages
/// pushed over the shell by their back buttons, then through the sidebar.
bool returnToDashboard(Road& road);

// Ways through the screens that the later processes of the road take too.
/// A click on the student's row of the sidebar's students list; false when
/// the row was not there. The list opens the page the student's enrolment
/// calls for.
bool openStudentFromList(Road& road, const QString& name);
/// From the sidebar's students list to the student's page.
bool openStudentDetail(Road& road, const QString& name);
/// A tab of the student page (StudentDetailPrimaryTab's order).
bool openStudentDetailTab(Road& road, int tab);
/// From the sidebar's groups list to the group's page (gtest failures when
/// it does not open).
void openGroupDetail(Road& road, const QString& groupName);
/// Scrolls the page that holds `widget` until it is in view, as the wheel
/// would (for a screenshot of it).
void scrollIntoView(Road& road, QWidget* widget);
/// The settings hub, then its backup row: the data and backup page.
bool openDataAndBackupFromSettings(Road& road);
/// A local backup to the default folder from the settings' backup page,
/// listed there afterwards (its file in `newBackupPath`, when given);
/// screenshots named "<shotPrefix>d_..." to "<shotPrefix>f_...".
bool makeLocalBackupFromSettings(Road& road, const QString& shotPrefix, QString* newBackupPath = nullptr);
/// The tables the app's own timers keep whatever a step does (the lessons'
/// horizon, the reminders, the push of the workspace outbox), with a
/// step's own allowed changes added over them.
[[nodiscard]] QMap<QString, TableChange> keptByTheAppsTimers(const QMap<QString, TableChange>& more = {});
/// The road's clock moves on to `at` (never back: a fatal failure when the
/// road is already past it).
void moveClockTo(Road& road, const QDateTime& at);

}  // namespace quorvi::e2e
