#pragma once

namespace quorvi {

/// One busy stretch of a day, in minutes after local midnight; the end lies
/// after the start.
struct TimeRange {
  int startMinutes = 0;
  int endMinutes = 0;

  bool operator==(const TimeRange&) const = default;
};

}  // namespace quorvi
