#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>

namespace quorvi {

/// In this index order.
enum class PerformanceReportPeriodKind { day, week, month, custom };

/// The whole local days of a performance report. Weeks run Saturday to Friday.
class PerformanceReportPeriod final {
public:
  using Clock = std::function<QDateTime()>;

  /// Only the calendar date of each argument is used.
  [[nodiscard]] static PerformanceReportPeriod day(const QDateTime& date);
  [[nodiscard]] static PerformanceReportPeriod week(const QDateTime& date);
  [[nodiscard]] static PerformanceReportPeriod month(const QDateTime& date);
  /// Either order; a single day, a Saturday-to-Friday week or a whole month
  /// is classified as such.
  [[nodiscard]] static PerformanceReportPeriod custom(const QDateTime& from, const QDateTime& to);

  [[nodiscard]] static PerformanceReportPeriod today(const Clock& clock = systemClock());
  [[nodiscard]] static PerformanceReportPeriod currentWeek(const Clock& clock = systemClock());
  [[nodiscard]] static PerformanceReportPeriod currentMonth(const Clock& clock = systemClock());
  [[nodiscard]] static PerformanceReportPeriod previousMonth(const Clock& clock = systemClock());

  [[nodiscard]] PerformanceReportPeriodKind kind() const { return kind_; }
  /// The first moment of the first day (midnight, or later where midnight does not exist).
  [[nodiscard]] const QDateTime& start() const { return start_; }
  /// The last day at 23:59:59.999.
  [[nodiscard]] const QDateTime& end() const { return end_; }
  /// Calendar days, both ends included.
  [[nodiscard]] int dayCount() const;
  /// The period of the same length just before this one.
  [[nodiscard]] PerformanceReportPeriod previous() const;
  [[nodiscard]] QString key() const;

  friend bool operator==(const PerformanceReportPeriod&, const PerformanceReportPeriod&) = default;

private:
  PerformanceReportPeriod(PerformanceReportPeriodKind kind, const QDate& first, const QDate& last);
  static const Clock& systemClock();

  PerformanceReportPeriodKind kind_ = PerformanceReportPeriodKind::day;
  QDateTime start_;
  QDateTime end_;
};

}  // namespace quorvi
