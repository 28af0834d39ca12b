#pragma once

#include <QDateTime>

namespace quorvi::e2e {

/// The wall clock of this process, for the whole application: while set, it
/// stands still at the time given and moves only when told. The monotonic
/// clock (timers, debounces, elapsed times) keeps running as usual.
class RoadClock {
public:
  RoadClock() = delete;
  /// Stops the wall clock at `now`.
  static void set(const QDateTime& now);
  static void advanceSecs(qint64 secs);
  /// Back to the system's clock.
  static void release();
  [[nodiscard]] static bool isSet();
  [[nodiscard]] static QDateTime now();
};

}  // namespace quorvi::e2e
