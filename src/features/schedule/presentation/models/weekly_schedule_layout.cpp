/*
 * Works out where weekly slots stand on a grid of seven day columns against an hour axis, as plain
 * arithmetic without drawing. Start times become minutes after midnight, and from these come the
 * hour range and the place of a slot's block. Rectangles are laid out left to right and pass
 * through one mirroring step for right-to-left screens. Overlapping slots of a day are given
 * lanes, and the block rectangle takes such a lane to divide the column's width.
 */
#include "features/schedule/presentation/models/weekly_schedule_layout.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace quorvi {

// A lenient reading: a part that is not a number counts as 0 and no range is checked, so "9:30"
// gives 570 and "x:30" gives 30.
int weeklyStartMinutes(const QString& startTime) {
  const QStringList parts = startTime.split(u':');
  bool ok = false;
  const int hours = parts.value(0).toInt(&ok);
  int minutes = (ok ? hours : 0) * 60;
  if (parts.size() > 1) {
    const int extra = parts.at(1).toInt(&ok);
    if (ok) minutes += extra;
  }
  return minutes;
}

// Gives a value only for a real clock time, so "24:00" and "9" are refused; parts after the
// minutes are ignored.
std::optional<int> weeklyClockMinutes(const QString& startTime) {
  const QStringList parts = startTime.split(u':');
  if (parts.size() < 2) return std::nullopt;
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts.at(0).toInt(&hourOk);
  const int minute = parts.at(1).toInt(&minuteOk);
  if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

QDateTime weeklyClockTime(int minutes) {
  // The second remainder is for negative input, where C++ gives a negative remainder: -30 becomes
  // 1410, or 23:30.
  const int m = ((minutes % 1440) + 1440) % 1440;
  return QDateTime(QDate(2026, 1, 1), QTime(m / 60, m % 60), QTimeZone::utc());
}

// Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others.
int weeklyDayNumber(const QDate& date) { return date.dayOfWeek() % 7; }

// Puts Saturday in the first column: 6 gives 0, Sunday's 0 gives 1 and Friday's 5 gives 6.
int weeklyDisplayIndex(int dayOfWeek) { return (dayOfWeek + 1) % 7; }

WeeklyStripWindow weeklyStripWindow(const std::vector<std::pair<int, int>>& spans) {
  // These are 09:00 and 21:00, the least range covered; a span at 510 of 60 minutes moves the
  // first hour to 8 and makes the length 780.
  int earliest = 540;
  int latest = 1260;
  for (const auto& [start, duration] : spans) {
    earliest = std::min(earliest, start);
    latest = std::max(latest, start + duration);
  }
  WeeklyStripWindow window;
  window.firstHour = int(std::floor(earliest / 60.0));
  const int end = int(std::ceil(latest / 60.0)) * 60;
  window.spanMinutes = std::clamp(end - window.firstHour * 60, 60, 1440);
  return window;
}

WeeklyGridGeometry WeeklyGridGeometry::compute(const std::vector<RecurringScheduleData>& slots, qreal availableWidth,
                                               Qt::LayoutDirection direction) {
  WeeklyGridGeometry g;
  g.direction = direction;
  if (!slots.empty()) {
    int earliest = weeklyStartMinutes(slots.front().startTime);
    int latest = earliest + int(slots.front().durationMinutes);
    for (const RecurringScheduleData& s : slots) {
      const int start = weeklyStartMinutes(s.startTime);
      earliest = std::min(earliest, start);
      latest = std::max(latest, start + int(s.durationMinutes));
    }
    g.firstHour = std::clamp(int(std::floor(earliest / 60.0)), 0, 23);
    g.lastHour = std::clamp(int(std::ceil(latest / 60.0)), g.firstHour + 1, 24);
  }
  g.columnWidth = std::clamp((availableWidth - kTimeColumn) / 7.0, 96.0, 220.0);
  return g;
}

QRectF WeeklyGridGeometry::mirrored(const QRectF& logical) const {
  if (direction == Qt::LeftToRight) return logical;
  return {width() - logical.right(), logical.top(), logical.width(), logical.height()};
}

QRectF WeeklyGridGeometry::columnRect(int index) const {
  return mirrored(QRectF(kTimeColumn + index * columnWidth, kHeaderHeight, columnWidth, gridHeight()));
}

QRectF WeeklyGridGeometry::headerRect(int index) const {
  return mirrored(QRectF(kTimeColumn + index * columnWidth, 0, columnWidth, kHeaderHeight));
}

QRectF WeeklyGridGeometry::timeLabelRect(int hour) const {
  return mirrored(QRectF(4, kHeaderHeight + (hour - firstHour) * kHourHeight, kTimeColumn - 10, 18));
}

QRectF WeeklyGridGeometry::blockRect(int dayOfWeek, int startMinutes, int durationMinutes, WeeklyGridLane lane) const {
  const qreal top = kHeaderHeight + (startMinutes - firstHour * 60) / 60.0 * kHourHeight + 1;
  const qreal height = std::clamp(durationMinutes / 60.0 * kHourHeight, 28.0, std::max(28.0, gridHeight())) - 2;
  const int lanes = std::max(1, lane.lanes);
  const qreal inner = columnWidth - 6;
  const qreal share = (inner - (lanes - 1) * kLaneGap) / lanes;
  // Lane 0 stands at the start side: laid out left to right, then mirrored.
  const qreal left = kTimeColumn + weeklyDisplayIndex(dayOfWeek) * columnWidth + 3 +
                     std::clamp(lane.lane, 0, lanes - 1) * (share + kLaneGap);
  return mirrored(QRectF(left, top, share, height));
}

std::vector<WeeklyGridLane> weeklyGridLanes(const std::vector<RecurringScheduleData>& slots) {
  std::vector<WeeklyGridLane> lanes(slots.size());
  std::vector<size_t> order(slots.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto startOf = [&](size_t i) { return weeklyStartMinutes(slots[i].startTime); };
  const auto endOf = [&](size_t i) { return startOf(i) + std::max(0, int(slots[i].durationMinutes)); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (slots[a].dayOfWeek != slots[b].dayOfWeek) return slots[a].dayOfWeek < slots[b].dayOfWeek;
    return startOf(a) < startOf(b);
  });
  size_t runBegin = 0;
  while (runBegin < order.size()) {
    // One run: the slots of a day chained together by overlaps.
    std::vector<int> laneEnds;
    int runEnd = endOf(order[runBegin]);
    size_t k = runBegin;
    for (; k < order.size(); ++k) {
      const size_t i = order[k];
      // The order is by day, then start, so a slot starting at or after the run's latest end
      // overlaps nothing before it and opens a new run.
      if (k > runBegin && (slots[i].dayOfWeek != slots[order[runBegin]].dayOfWeek || startOf(i) >= runEnd)) break;
      const int start = startOf(i);
      // The first lane free by this start is reused: with 10:00 to 11:00, 10:30 to 11:30 and 11:00
      // to 12:00, the third slot returns to lane 0 and the run has two lanes.
      size_t free = 0;
      while (free < laneEnds.size() && laneEnds[free] > start) ++free;
      if (free == laneEnds.size()) laneEnds.push_back(endOf(i));
      else laneEnds[free] = endOf(i);
      lanes[i].lane = int(free);
      runEnd = std::max(runEnd, endOf(i));
    }
    // The lane count is final only once the run ends, so it is written back to the whole run here,
    // which gives its blocks equal widths.
    for (size_t m = runBegin; m < k; ++m) lanes[order[m]].lanes = int(laneEnds.size());
    runBegin = k;
  }
  return lanes;
}

}  // namespace quorvi
