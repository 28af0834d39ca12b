/*
 * Turns the payment rows on screen into a workbook or a PDF report. The rows are first flattened
 * into export lines, and both exports work from those lines alone. The PDF paths share one request
 * builder, so the direct and the background export carry the same content and differ in the thread
 * that builds the bytes. Each step answers an expected value, and the first error ends the export
 * and goes back to the caller unchanged.
 */
#include "features/finance/presentation/services/payments_management_exporter.h"

#include "core/di/async_support.h"
#include "core/platform/share_service.h"
#include "core/utils/app_date_formatter.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/presentation/bloc/payment_row.h"
#include "l10n/app_localizations.h"

namespace quorvi {

std::vector<PaymentsExportLine> paymentsExportLines(const std::vector<PaymentRow>& rows) {
  std::vector<PaymentsExportLine> lines;
  lines.reserve(rows.size());
  for (const PaymentRow& row : rows) {
    // The values fill PaymentsExportLine by position. Neighbouring fields share a type, such as
    // studentType and category, so reordering them there still compiles but puts the values in the
    // wrong fields.
    lines.push_back({row.studentName, row.groupName.value_or(QString()), row.studentType, row.category, row.amount,
                     row.currency, row.method, row.paidAt, row.netAmountInBaseCurrency, row.reversedAmount});
  }
  return lines;
}

std::expected<QString, QString> PaymentsManagementExporter::exportExcel(const AppLocalizations& localizations,
                                                                        const std::vector<PaymentsExportLine>& rows,
                                                                        QWidget* parent) const {
  // Calling an empty std::function throws, so an exporter built without a writer answers an error
  // instead.
  if (!deps_.workbook) return std::unexpected(QStringLiteral("No workbook writer."));
  const auto file = deps_.workbook(localizations, rows);
  if (!file) return std::unexpected(file.error());
  const auto shared = ShareService::shareFile(parent, *file, localizations.pick(u"المدفوعات", u"Payments"));
  // The workbook is already written here. A failed share returns the error, and this method does
  // not remove the file.
  if (!shared) return std::unexpected(shared.error());
  return *file;
}

ReportPdfRequest PaymentsManagementExporter::pdfRequest(const AppLocalizations& localizations,
                                                        const QDate& selectedMonth, const QString& baseCurrency,
                                                        const std::vector<PaymentsExportLine>& rows) const {
  const QString language = localizations.localeName();
  const bool arabic = !localizations.isEnglish();
  qint64 total = 0;
  // Sums the net base-currency amounts, because the rows' own currencies may differ. Nets of 300,
  // 0 and 150 give 450.
  for (const PaymentsExportLine& row : rows) total += row.netAmountInBaseCurrency;

  PdfTable table;
  table.title = localizations.pick(u"المدفوعات", u"Payments");
  table.headers = {localizations.pick(u"الطالب", u"Student"),    localizations.pick(u"المجموعة", u"Group"),
                   localizations.pick(u"نوع الدفعة", u"Payment Purpose"), localizations.pick(u"المبلغ", u"Amount"),
                   localizations.pick(u"التاريخ", u"Date"),      localizations.pick(u"الحالة", u"Status")};
  table.rows.reserve(rows.size());
  for (const PaymentsExportLine& row : rows) {
    // The cells must keep the order of table.headers. The amount is the original one in the
    // payment's own currency: 500 with 200 reversed still shows 500 and Paid, while 500 with 500
    // reversed shows Cancelled.
    table.rows.push_back({row.studentName, row.groupName,
                          paymentCategoryLabel(fromStorage<PaymentCategory>(row.category), arabic),
                          QString::number(row.amount) + u' ' + row.currency,
                          AppDateFormatter::mediumDate(language, row.paidAt),
                          row.isFullyReversed() ? localizations.pick(u"ملغاة", u"Cancelled")
                                                : localizations.pick(u"مدفوعة", u"Paid")});
  }

  ReportPdfRequest request;
  request.title = localizations.pick(u"تقرير المدفوعات", u"Payments Report");
  request.periodLabel = localizations.pick(u"الفترة", u"Period");
  // Noon keeps the value clear of midnight, which a daylight-saving change can skip on some days.
  request.periodValue = AppDateFormatter::monthYear(language, QDateTime(selectedMonth, QTime(12, 0)));
  request.generatedLabel = localizations.pick(u"تاريخ الإنشاء", u"Generated on");
  request.generatedValue = AppDateFormatter::mediumDate(language, deps_.clock());
  request.isArabic = arabic;
  request.kpis = {{localizations.pick(u"الطالب", u"Student"), QString::number(rows.size())},
                  {localizations.pick(u"الإجمالي", u"Total"), QString::number(total) + u' ' + baseCurrency}};
  request.tables = {std::move(table)};
  return request;
}

std::expected<QString, QString> PaymentsManagementExporter::exportPdf(const AppLocalizations& localizations,
                                                                      const QDate& selectedMonth,
                                                                      const QString& baseCurrency,
                                                                      const std::vector<PaymentsExportLine>& rows) const {
  if (!deps_.pdf) return std::unexpected(QStringLiteral("No report writer."));
  const auto bytes = deps_.pdf->buildReportPdf(pdfRequest(localizations, selectedMonth, baseCurrency, rows));
  if (!bytes) return std::unexpected(bytes.error());
  return deps_.pdf->printOrShare(*bytes, QString::fromLatin1(kPdfFileName));
}

QFuture<std::expected<QString, QString>> PaymentsManagementExporter::exportPdfInBackground(
    const AppLocalizations& localizations, const QDate& selectedMonth, const QString& baseCurrency,
    const std::vector<PaymentsExportLine>& rows) const {
  using Saved = std::expected<QString, QString>;
  // A missing service is answered as a finished future, so the caller handles one kind of result.
  if (!deps_.pdf) return readyFuture<Saved>(std::unexpected(QStringLiteral("No report writer.")));
  // A copy: the service holds no state, and the screen may go meanwhile.
  const ReportPdfService service = *deps_.pdf;
  // The request is built before the worker starts, so the references passed in are not needed
  // afterwards; the callback captures nothing but its copy of the service.
  return thenOnAppThread(
      service.buildReportPdfInBackground(pdfRequest(localizations, selectedMonth, baseCurrency, rows)),
      [service](const QFuture<std::expected<QByteArray, QString>>& built) -> Saved {
        const auto bytes = built.result();
        if (!bytes) return std::unexpected(bytes.error());
        return service.printOrShare(*bytes, QString::fromLatin1(kPdfFileName));
      });
}

}  // namespace quorvi
