/*
 * Splits an advance into steps with event processing after each, ending exactly at `ms`: 250 by
 * 100 runs 100, 100, 50.
 */
#include "manual_splash_time.h"

#include "test_support.h"

namespace quorvi::testing {

void ManualSplashTime::advanceWithEvents(qint64 ms, qint64 step) {
  for (qint64 done = 0; done < ms; done += step) {
    advance(std::min(step, ms - done));
    processEvents();
  }
}

}  // namespace quorvi::testing
