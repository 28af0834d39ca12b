/*
 * Turns dates into spans of whole local days, steps back to the span before, and names a span with
 * a text key. The day, week and month builders work out the first and last day from one date;
 * custom() and previous() go back through them, so a range with one of their shapes keeps that
 * kind.
 */
#include "features/performance/domain/performance_report_period.h"

namespace quorvi {

namespace {

// Saturday gives 0 days back, Sunday 1, ..., Friday 6.
QDate reportWeekStart(const QDate& date) {
  // Qt numbers Monday 1 to Sunday 7, so Saturday is 6. C++ remainders keep the sign, hence the
  // added 7: Monday gives -5, then 2 days back.
  const int back = ((date.dayOfWeek() - 6) % 7 + 7) % 7;
  return date.addDays(-back);
}

QDate reportMonthFirst(const QDate& date) { return QDate(date.year(), date.month(), 1); }

QString reportDayKey(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

PerformanceReportPeriod::PerformanceReportPeriod(PerformanceReportPeriodKind kind, const QDate& first,
                                                 const QDate& last)
    : kind_(kind),
      // startOfDay: local midnight does not exist on some daylight-saving days.
      start_(first.startOfDay()),
      end_(last, QTime(23, 59, 59, 999)) {}

const PerformanceReportPeriod::Clock& PerformanceReportPeriod::systemClock() {
  static const Clock clock = [] { return QDateTime::currentDateTime(); };
  return clock;
}

PerformanceReportPeriod PerformanceReportPeriod::day(const QDateTime& date) {
  return {PerformanceReportPeriodKind::day, date.date(), date.date()};
}

PerformanceReportPeriod PerformanceReportPeriod::week(const QDateTime& date) {
  const QDate first = reportWeekStart(date.date());
  return {PerformanceReportPeriodKind::week, first, first.addDays(6)};
}

PerformanceReportPeriod PerformanceReportPeriod::month(const QDateTime& date) {
  const QDate first = reportMonthFirst(date.date());
  // One day before the next month's first fits any month length: 1 February 2024 gives 1 March,
  // then 29 February.
  return {PerformanceReportPeriodKind::month, first, first.addMonths(1).addDays(-1)};
}

PerformanceReportPeriod PerformanceReportPeriod::custom(const QDateTime& from, const QDateTime& to) {
  QDate first = from.date();
  QDate last = to.date();
  // The shape checks below and dayCount() rely on first <= last.
  if (last < first) std::swap(first, last);
  if (first == last) return day(first.startOfDay());
  if (reportWeekStart(first) == first && first.addDays(6) == last) return week(first.startOfDay());
  // 1 to 29 February 2024 becomes a month, 1 to 28 stays custom. The kind decides whether
  // previous() steps by a month or by a number of days.
  if (first.day() == 1 && last.year() == first.year() && last.month() == first.month() &&
      last.day() == last.daysInMonth())
    return month(first.startOfDay());
  return {PerformanceReportPeriodKind::custom, first, last};
}

PerformanceReportPeriod PerformanceReportPeriod::today(const Clock& clock) { return day(clock()); }
PerformanceReportPeriod PerformanceReportPeriod::currentWeek(const Clock& clock) { return week(clock()); }
PerformanceReportPeriod PerformanceReportPeriod::currentMonth(const Clock& clock) { return month(clock()); }

PerformanceReportPeriod PerformanceReportPeriod::previousMonth(const Clock& clock) {
  return month(reportMonthFirst(clock().date()).addMonths(-1).startOfDay());
}

int PerformanceReportPeriod::dayCount() const {
  // Calendar days, so a daylight-saving change does not shorten or lengthen the count.
  return static_cast<int>(start_.date().daysTo(end_.date())) + 1;
}

PerformanceReportPeriod PerformanceReportPeriod::previous() const {
  const QDate first = start_.date();
  switch (kind_) {
    case PerformanceReportPeriodKind::day: return day(first.addDays(-1).startOfDay());
    case PerformanceReportPeriodKind::week: return week(first.addDays(-7).startOfDay());
    case PerformanceReportPeriodKind::month: return month(first.addMonths(-1).startOfDay());
    case PerformanceReportPeriodKind::custom: break;
  }
  // 10 to 14 March has 5 days, so this gives 5 to 9 March. Built without custom(), it stays custom
  // even where the dates make up a whole month.
  return {PerformanceReportPeriodKind::custom, first.addDays(-dayCount()), first.addDays(-1)};
}

// Each kind has its own key shape, so spans with the same first day stay apart: 2024-03-02,
// week_2024-03-02, 2024-03-02_2024-03-05.
QString PerformanceReportPeriod::key() const {
  const QDate first = start_.date();
  switch (kind_) {
    case PerformanceReportPeriodKind::day: return reportDayKey(first);
    case PerformanceReportPeriodKind::week: return QStringLiteral("week_") + reportDayKey(first);
    case PerformanceReportPeriodKind::month:
      return QStringLiteral("%1-%2").arg(first.year()).arg(first.month(), 2, 10, QLatin1Char('0'));
    case PerformanceReportPeriodKind::custom: break;
  }
  return reportDayKey(first) + QLatin1Char('_') + reportDayKey(end_.date());
}

}  // namespace quorvi
