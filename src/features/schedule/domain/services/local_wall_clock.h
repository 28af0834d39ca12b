#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace quorvi {

/// The local date-time of a calendar date and a wall-clock time, defined on
/// both sides of a daylight-saving change: a time the clock skips moves
/// forward by the gap (00:30 in a 00:00-01:00 gap becomes 01:30), and a time
/// the clock shows twice is its earlier instant. Every schedule bound built
/// from parts goes through here.
[[nodiscard]] QDateTime localWallClockAt(const QDate& date, const QTime& time);

}  // namespace quorvi
