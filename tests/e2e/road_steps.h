#pragma once

// The steps of the main road. Each one starts on the dashboard of a signed-in
// teacher (step 1 excepted: it starts the app for the first time) and ends
// there again, so a road can also go on from a kept folder in a new process.
// A step acts through the widgets, checks the rows it must have written and
// that nothing else changed, and records gtest failures; the road stops at
// the first fatal one.

#include <QString>

namespace quorvi::e2e {

class Road;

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

/// The steps in order.
[[nodiscard]] const RoadStep* roadSteps(int* count);

/// Goes to `location` through the sidebar or the app's own links (never by
/// poking the router), back to the dashboard between steps.
bool returnToDashboard(Road& road);

}  // namespace quorvi::e2e
