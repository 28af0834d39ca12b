#pragma once

#include <QDateTime>
#include <QHashFunctions>

#include <QString>

#include <compare>
#include <optional>
#include <stdexcept>

namespace quorvi {

struct BillingObligation;

/// A calendar month; ordered by year, then month.
struct FinancePeriod {
  int year = 0;
  int month = 1;

  /// The year and month of the date-time in its own time zone.
  [[nodiscard]] static FinancePeriod fromDate(const QDateTime& date);
  /// The target month of the due, else the month of its due date; throws
  /// std::invalid_argument (argument "obligation") when it has neither.
  [[nodiscard]] static FinancePeriod fromObligation(const BillingObligation& obligation);
  /// As fromObligation, none instead of that error.
  [[nodiscard]] static std::optional<FinancePeriod> tryFromObligation(const BillingObligation& obligation);

  [[nodiscard]] int compareTo(const FinancePeriod& other) const;

  friend auto operator<=>(const FinancePeriod&, const FinancePeriod&) = default;
  friend bool operator==(const FinancePeriod&, const FinancePeriod&) = default;
};

[[nodiscard]] inline size_t qHash(const FinancePeriod& period, size_t seed = 0) {
  return qHashMulti(seed, period.year, period.month);
}

/// The argument error of FinancePeriod::fromObligation.
class FinancePeriodArgumentError : public std::invalid_argument {
public:
  FinancePeriodArgumentError(QString argumentName, QString value);
  [[nodiscard]] const QString& argumentName() const { return argumentName_; }
  [[nodiscard]] const QString& value() const { return value_; }

private:
  QString argumentName_;
  QString value_;
};

}  // namespace quorvi
