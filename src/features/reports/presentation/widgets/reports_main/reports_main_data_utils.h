#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/finance_period_report.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

class QWidget;

namespace quorvi {

/// The month labels, day counts, revenue split and chart window of the
/// financial report tab. All pure.
class ReportsMainDataUtils final {
public:
  ReportsMainDataUtils() = delete;

  /// The Arabic month name for "ar", the English three-letter name for any
  /// other code; months below 1 read January and above 12 December.
  [[nodiscard]] static QString monthLabel(int month, QStringView languageCode);
  /// `monthLabel` in the language `widget` shows.
  [[nodiscard]] static QString shortMonthLabel(const QWidget* widget, int month);
  /// The number of days of the date's month.
  [[nodiscard]] static int daysInMonth(const QDateTime& date);
  /// (group total, individual total) of the payments, in the base currency:
  /// payments with a group id count as group payments.
  [[nodiscard]] static std::pair<double, double> splitRevenueByEnrollment(const std::vector<Payment>& payments);
  /// The summaries oldest first by year and month; the six most recent when
  /// there are more.
  [[nodiscard]] static std::vector<FinancePeriodSummary> lastMonthsAscending(
      std::vector<FinancePeriodSummary> summaries);
};

}  // namespace quorvi
