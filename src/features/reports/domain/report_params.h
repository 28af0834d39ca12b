#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// The window a report covers (both bounds included, local time) and its
/// optional filters. Immutable; equal when all four fields are equal.
class ReportParams final {
public:
  using Clock = std::function<QDateTime()>;

  ReportParams(QDateTime startDate, QDateTime endDate, std::optional<QString> studentId = std::nullopt,
               std::optional<QString> groupId = std::nullopt);

  /// From Sunday of this week to the end of today.
  [[nodiscard]] static ReportParams thisWeek(const Clock& clock = systemClock());
  /// The current calendar month.
  [[nodiscard]] static ReportParams thisMonth(const Clock& clock = systemClock());
  /// The current month and the three before it.
  [[nodiscard]] static ReportParams lastMonths(const Clock& clock = systemClock());
  /// The current calendar year.
  [[nodiscard]] static ReportParams thisYear(const Clock& clock = systemClock());
  /// From 1 January 2000 to the end of today.
  [[nodiscard]] static ReportParams allTime(const Clock& clock = systemClock());

  /// The first moment of `first` to 23:59:59 of `last`, without filters.
  [[nodiscard]] static ReportParams forDays(const QDate& first, const QDate& last);

  /// The same window and student; the group replaced when one is given,
  /// dropped when `clearGroupId` is set.
  [[nodiscard]] ReportParams copyWith(const std::optional<QString>& groupId = std::nullopt,
                                      bool clearGroupId = false) const;

  [[nodiscard]] const QDateTime& startDate() const { return startDate_; }
  [[nodiscard]] const QDateTime& endDate() const { return endDate_; }
  [[nodiscard]] const std::optional<QString>& studentId() const { return studentId_; }
  [[nodiscard]] const std::optional<QString>& groupId() const { return groupId_; }

  friend bool operator==(const ReportParams&, const ReportParams&) = default;

private:
  static const Clock& systemClock();

  QDateTime startDate_;
  QDateTime endDate_;
  std::optional<QString> studentId_;
  std::optional<QString> groupId_;
};

}  // namespace quorvi
