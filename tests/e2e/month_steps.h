#pragma once

// The road's month: what the teacher of the first weeks does in the weeks
// after, in one process of the app that goes on from the folder the first
// weeks left (the driver runs it after the weekly schedule). Each step
// starts and ends on the dashboard, as the first weeks' steps do, and needs
// only what the first weeks made, so any one of them can run alone on a
// kept folder (QUORVI_ROAD_MONTH_ONLY, see main_road_test.cpp).

#include "road_steps.h"

namespace quorvi::e2e {

void stepMonthBackup(Road& road);

/// The month's steps in order; `count` gets their number.
[[nodiscard]] const RoadStep* monthSteps(int* count);

}  // namespace quorvi::e2e
