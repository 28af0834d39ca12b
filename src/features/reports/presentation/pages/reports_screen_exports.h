#pragma once

#include "core/database/tables/ledger_tables.h"
#include "core/services/report_pdf_service.h"
#include "features/reports/domain/daily_attendance_tally.h"
#include "features/reports/domain/daily_payments_tally.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct FinanceLoaded;
struct PerformanceDashboard;

/// The documents of the reports screen's export button, one per main tab,
/// with every text made in the reader's language before the writer runs.
class ReportsScreenExports final {
public:
  ReportsScreenExports() = delete;

  static constexpr const char* kPerformanceFileName = "performance-report.pdf";
  static constexpr const char* kFinancialFileName = "report.pdf";
  /// The financial document lists at most this many payments.
  static constexpr int kMaxPayments = 200;

  /// The performance report of the dashboard's period.
  [[nodiscard]] static ReportPdfRequest performance(const PerformanceDashboard& dashboard,
                                                    const AppLocalizations& texts, const QDateTime& now);
  /// The month's money: figures in the summary's base currency; each payment
  /// with its own amount and currency.
  [[nodiscard]] static ReportPdfRequest financial(const FinanceLoaded& loaded, const std::vector<Payment>& payments,
                                                  const AppLocalizations& texts, const QDateTime& now);
  /// The day's tallies; the attendance part only when that tally is given
  /// and has lessons. Amounts in `currency`, the base currency.
  [[nodiscard]] static ReportPdfRequest daily(const DailyPaymentsTally& payments,
                                              const std::optional<DailyAttendanceTally>& attendance,
                                              const QString& currency, const AppLocalizations& texts,
                                              const QDateTime& now);

  /// "daily-tally-2025-03-07.pdf" for 7 March 2025.
  [[nodiscard]] static QString dailyFileName(const QDateTime& day);
  /// The money text of the financial document: plain digits, a space, the code.
  [[nodiscard]] static QString plainMoney(qint64 amount, const QString& currency);
  /// Net profit over net revenue in percent with one decimal, "0.0%" when
  /// there is no net revenue.
  [[nodiscard]] static QString profitMargin(qint64 netProfit, qint64 netRevenue);
};

}  // namespace quorvi
