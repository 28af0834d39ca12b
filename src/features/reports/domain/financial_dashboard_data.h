#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace quorvi {

/// A figure of the window, its change against the window before (percent)
/// and a three-point sparkline (0, half the value, the value).
struct TrendMetric {
  double value = 0;
  double changePercent = 0;
  std::vector<double> sparkline;
  friend bool operator==(const TrendMetric&, const TrendMetric&) = default;
};

/// A named amount: a paying student, a group or an expense category.
struct TopGroupMetric {
  QString name;
  qint64 amount = 0;
  friend bool operator==(const TopGroupMetric&, const TopGroupMetric&) = default;
};

/// The money of a window against the window of the same length before it;
/// amounts in whole units of the base currency.
struct FinancialDashboardData {
  TrendMetric revenue;
  TrendMetric expenses;
  TrendMetric netProfit;
  double expectedRevenue = 0;
  /// The window's outstanding amount plus the arrears from before it.
  double outstanding = 0;
  int overdueCount = 0;
  std::vector<TopGroupMetric> topStudents;
  std::vector<TopGroupMetric> topGroups;
  std::vector<TopGroupMetric> expenseCategories;
  std::map<QDateTime, double> revenueSeries;
  std::map<QDateTime, double> expenseSeries;
  friend bool operator==(const FinancialDashboardData&, const FinancialDashboardData&) = default;
};

}  // namespace quorvi
