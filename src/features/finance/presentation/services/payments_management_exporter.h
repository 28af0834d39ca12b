#pragma once

#include "core/services/report_pdf_service.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quorvi {

class AppLocalizations;

/// What the payments exports read of one shown payment row.
struct PaymentsExportLine {
  QString studentName;
  /// Empty when the payment has no group.
  QString groupName;
  /// "individual" for a private student.
  QString studentType;
  /// The payment's stored category text.
  QString category;
  qint64 amount = 0;
  QString currency;
  std::optional<QString> method;
  QDateTime paidAt;
  qint64 netAmountInBaseCurrency = 0;
  /// Refunded and corrected, within 0 … amount.
  qint64 reversedAmount = 0;

  /// Reversed in full: the line stays with its full amount but reads
  /// "Cancelled" and adds nothing to the total.
  [[nodiscard]] bool isFullyReversed() const { return amount > 0 && reversedAmount >= amount; }

  friend bool operator==(const PaymentsExportLine&, const PaymentsExportLine&) = default;
};

struct PaymentRow;

/// What the exports read of the shown payment rows, in order.
[[nodiscard]] std::vector<PaymentsExportLine> paymentsExportLines(const std::vector<PaymentRow>& rows);

/// Exports the payment rows the payments workspace shows: a workbook handed
/// to the share sheet, or a PDF report opened in the system's viewer.
/// Errors are passed on; the caller shows them.
class PaymentsManagementExporter final {
public:
  /// Writes the rows' workbook in the reader's language and answers its path.
  using WorkbookWriter = std::function<std::expected<QString, QString>(const AppLocalizations& localizations,
                                                                       const std::vector<PaymentsExportLine>& rows)>;

  struct Dependencies {
    WorkbookWriter workbook;
    ReportPdfService* pdf = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit PaymentsManagementExporter(Dependencies deps) : deps_(std::move(deps)) {}

  /// Writes the workbook, hands it to the share sheet (over `parent`) and
  /// answers the written file's path.
  [[nodiscard]] std::expected<QString, QString> exportExcel(const AppLocalizations& localizations,
                                                            const std::vector<PaymentsExportLine>& rows,
                                                            QWidget* parent = nullptr) const;

  /// Builds the report of the month and hands it to the print-or-share
  /// step as "payments_report.pdf"; answers the saved path.
  [[nodiscard]] std::expected<QString, QString> exportPdf(const AppLocalizations& localizations,
                                                          const QDate& selectedMonth, const QString& baseCurrency,
                                                          const std::vector<PaymentsExportLine>& rows) const;

  /// exportPdf with the document built on a worker thread; it is saved and
  /// opened on the UI thread when built. Call from the UI thread.
  [[nodiscard]] QFuture<std::expected<QString, QString>> exportPdfInBackground(
      const AppLocalizations& localizations, const QDate& selectedMonth, const QString& baseCurrency,
      const std::vector<PaymentsExportLine>& rows) const;

  /// The report's content (title, period, figures, table) for those rows.
  [[nodiscard]] ReportPdfRequest pdfRequest(const AppLocalizations& localizations, const QDate& selectedMonth,
                                            const QString& baseCurrency,
                                            const std::vector<PaymentsExportLine>& rows) const;

  static constexpr const char* kPdfFileName = "payments_report.pdf";

private:
  Dependencies deps_;
};

}  // namespace quorvi
