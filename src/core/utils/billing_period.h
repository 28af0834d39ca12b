#pragma once

#include <QDateTime>

namespace quorvi {

/// A calendar month: from the start of its first day (inclusive) to the start
/// of the next month's first day (exclusive).
struct BillingPeriod {
  QDateTime start;
  QDateTime end;

  [[nodiscard]] bool contains(const QDateTime& moment) const { return start <= moment && moment < end; }

  friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
};

/// Resolves the billing period that holds a date.
class BillingPeriodResolver final {
public:
  /// The calendar month of `date`; the time of day is ignored and December
  /// rolls over to January of the next year.
  [[nodiscard]] BillingPeriod containing(const QDateTime& date) const;
};

}  // namespace quorvi
