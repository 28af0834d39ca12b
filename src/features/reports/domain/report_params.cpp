#include "features/reports/domain/report_params.h"

#include <QTime>

#include <utility>

namespace quorvi {

namespace {

// Start bounds take the day's first moment: local midnight does not exist
// on some days (clocks moved forward at 00:00).
QDateTime reportFirstMoment(const QDate& day) { return day.startOfDay(); }

// End bounds are 23:59:59 with zero milliseconds; stored times are whole
// seconds, so nothing stored falls after it.
QDateTime reportLastSecond(const QDate& day) { return QDateTime(day, QTime(23, 59, 59), Qt::LocalTime); }

QDate reportToday(const ReportParams::Clock& clock) { return clock().toLocalTime().date(); }

QDate reportLastDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1); }

}  // namespace

ReportParams::ReportParams(QDateTime startDate, QDateTime endDate, std::optional<QString> studentId,
                           std::optional<QString> groupId)
    : startDate_(std::move(startDate)),
      endDate_(std::move(endDate)),
      studentId_(std::move(studentId)),
      groupId_(std::move(groupId)) {}

const ReportParams::Clock& ReportParams::systemClock() {
  static const Clock clock = [] { return QDateTime::currentDateTime(); };
  return clock;
}

ReportParams ReportParams::thisWeek(const Clock& clock) {
  const QDate day = reportToday(clock);
  // Monday is 1 ... Sunday 7, so a Sunday starts its own week.
  return {reportFirstMoment(day.addDays(-(day.dayOfWeek() % 7))), reportLastSecond(day)};
}

ReportParams ReportParams::thisMonth(const Clock& clock) {
  const QDate day = reportToday(clock);
  return {reportFirstMoment(QDate(day.year(), day.month(), 1)), reportLastSecond(reportLastDayOfMonth(day))};
}

ReportParams ReportParams::lastMonths(const Clock& clock) {
  const QDate day = reportToday(clock);
  const QDate first = QDate(day.year(), day.month(), 1).addMonths(-3);
  return {reportFirstMoment(first), reportLastSecond(reportLastDayOfMonth(day))};
}

ReportParams ReportParams::thisYear(const Clock& clock) {
  const QDate day = reportToday(clock);
  return {reportFirstMoment(QDate(day.year(), 1, 1)), reportLastSecond(QDate(day.year(), 12, 31))};
}

ReportParams ReportParams::allTime(const Clock& clock) {
  return {reportFirstMoment(QDate(2000, 1, 1)), reportLastSecond(reportToday(clock))};
}

ReportParams ReportParams::forDays(const QDate& first, const QDate& last) {
  return {reportFirstMoment(first), reportLastSecond(last)};
}

ReportParams ReportParams::copyWith(const std::optional<QString>& groupId, bool clearGroupId) const {
  std::optional<QString> group = clearGroupId ? std::nullopt : (groupId ? groupId : groupId_);
  return {startDate_, endDate_, studentId_, std::move(group)};
}

}  // namespace quorvi
