#pragma once

#include <QDateTime>

#include <utility>

namespace quorvi {

/// Window bounds of the materialisation entry points, in local time. Rows
/// hold whole seconds, so "the last instant" is one millisecond before the
/// next bound.
class MaterializationPolicy final {
public:
  /// The last instant of the day 60 days after now's date.
  [[nodiscard]] static QDateTime horizonEnd(const QDateTime& now);
  /// The last instant of now's month one year later.
  [[nodiscard]] static QDateTime ceiling(const QDateTime& now);
  /// The first and the last instant of the month of `d`.
  [[nodiscard]] static std::pair<QDateTime, QDateTime> monthRange(const QDateTime& d);
};

}  // namespace quorvi
