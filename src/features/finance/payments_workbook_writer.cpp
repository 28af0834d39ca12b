/*
 * Returns a writer that turns export lines into workbook rows and passes them, with the
 * localizations, to a PaymentsExcelService made for each export.
 */
#include "features/finance/payments_workbook_writer.h"

#include "features/finance/data/services/payments_excel_service.h"

namespace quorvi {

PaymentsManagementExporter::WorkbookWriter paymentsWorkbookWriter(std::function<QDateTime()> clock) {
  return [clock = std::move(clock)](const AppLocalizations& localizations,
                                    const std::vector<PaymentsExportLine>& lines) {
    std::vector<PaymentExportRow> rows;
    rows.reserve(lines.size());
    for (const PaymentsExportLine& line : lines) {
      // The values are matched to the row's fields by position, so their order must follow the
      // declaration of PaymentExportRow; `cancelled` is set by name afterwards.
      PaymentExportRow row{line.studentName, line.groupName, line.studentType, line.category,
                           line.amount,      line.currency,  line.method,      line.paidAt};
      row.cancelled = line.isFullyReversed();
      rows.push_back(std::move(row));
    }
    return PaymentsExcelService(clock).exportPaymentsToExcel(rows, localizations);
  };
}

}  // namespace quorvi
