#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QDate>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <Qt>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// The weekly views show the week from Saturday: day numbers (0 = Sunday).
inline constexpr std::array<int, 7> kWeeklyDisplayOrder{6, 0, 1, 2, 3, 4, 5};

/// Hours times 60 plus minutes of a start time text: an hour that is not a
/// number counts 0, a missing or unreadable minute part adds nothing.
[[nodiscard]] int weeklyStartMinutes(const QString& startTime);

/// The start of a readable "H:mm" text as minutes of the day; none when the
/// first two parts are not numbers or not a time of day.
[[nodiscard]] std::optional<int> weeklyClockMinutes(const QString& startTime);

/// A wall-clock time to format: `minutes` of the day (taken modulo a day) on
/// a clock without daylight saving, so a day on which the local clock skips
/// or repeats an hour still reads the slot's own hour and minute.
[[nodiscard]] QDateTime weeklyClockTime(int minutes);

/// Today's day number, Sunday = 0.
[[nodiscard]] int weeklyDayNumber(const QDate& date);

/// Position of a day number in the display order (Saturday = 0).
[[nodiscard]] int weeklyDisplayIndex(int dayOfWeek);

/// The week strip's window: the hour it starts at and its span in minutes.
struct WeeklyStripWindow {
  int firstHour = 9;
  int spanMinutes = 720;
  friend bool operator==(const WeeklyStripWindow&, const WeeklyStripWindow&) = default;
};
/// Each span is a slot's start minutes and duration.
[[nodiscard]] WeeklyStripWindow weeklyStripWindow(const std::vector<std::pair<int, int>>& spans);

/// Where a slot's block stands among the slots of its day that overlap it
/// (directly or through others): `lanes` side by side, this one in `lane`.
struct WeeklyGridLane {
  int lane = 0;
  int lanes = 1;
  friend bool operator==(const WeeklyGridLane&, const WeeklyGridLane&) = default;
};

/// The lane of every slot, parallel to `slots`. Two slots of a day overlap
/// when each starts before the other ends; a slot takes the first lane that
/// is free at its start, and every slot of a run of overlapping ones shares
/// the run's number of lanes.
[[nodiscard]] std::vector<WeeklyGridLane> weeklyGridLanes(const std::vector<RecurringScheduleData>& slots);

/// The geometry of the week grid, in the widget's coordinates: the header
/// row, the time column at the start side and seven day columns in display
/// order, mirrored for right to left.
struct WeeklyGridGeometry {
  static constexpr qreal kTimeColumn = 52;
  static constexpr qreal kHourHeight = 64;
  static constexpr qreal kHeaderHeight = 40;

  int firstHour = 0;
  int lastHour = 1;
  qreal columnWidth = 96;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  [[nodiscard]] static WeeklyGridGeometry compute(const std::vector<RecurringScheduleData>& slots,
                                                  qreal availableWidth, Qt::LayoutDirection direction);

  [[nodiscard]] qreal gridHeight() const { return (lastHour - firstHour) * kHourHeight; }
  [[nodiscard]] qreal width() const { return kTimeColumn + 7 * columnWidth; }
  [[nodiscard]] qreal height() const { return kHeaderHeight + gridHeight(); }
  /// The day column at display position `index`, below the header.
  [[nodiscard]] QRectF columnRect(int index) const;
  [[nodiscard]] QRectF headerRect(int index) const;
  /// The label box of `hour` in the time column.
  [[nodiscard]] QRectF timeLabelRect(int hour) const;
  /// A slot's block inside its day's column.
  [[nodiscard]] QRectF blockRect(int dayOfWeek, int startMinutes, int durationMinutes,
                                 WeeklyGridLane lane = {}) const;
  /// The gap between two blocks side by side.
  static constexpr qreal kLaneGap = 2;

private:
  [[nodiscard]] QRectF mirrored(const QRectF& logical) const;
};

}  // namespace quorvi
