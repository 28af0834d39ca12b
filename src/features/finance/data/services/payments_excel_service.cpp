/*
 * Turns the listed payments into a one-sheet workbook and saves it under a new, time-stamped name.
 * The header and row builders produce the same eight columns, the export function appends the
 * header first and then the rows in the given order. The path is requested after the sheet is
 * filled, and a failure there or while saving is passed on as its text.
 */
#include "features/finance/data/services/payments_excel_service.h"

#include "core/utils/export_file_path.h"
#include "core/utils/xlsx_workbook.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "l10n/app_localizations.h"

namespace quorvi {

namespace {

// The order of these cells must match paymentsExcelRow, as nothing else ties a heading to its
// column.
XlsxRow paymentsExcelHeader(bool arabic) {
  const auto pick = [arabic](const char16_t* ar, const char16_t* en) {
    return XlsxCell::text(QString::fromUtf16(arabic ? ar : en));
  };
  return {pick(u"الطالب", u"Student"),     pick(u"المجموعة", u"Group"),     pick(u"نوع الدفعة", u"Payment Purpose"),
          pick(u"المبلغ", u"Amount"),      pick(u"العملة", u"Currency"),    pick(u"طريقة الدفع", u"Method"),
          pick(u"التاريخ", u"Date"),       pick(u"الحالة", u"Status")};
}

XlsxRow paymentsExcelRow(const PaymentExportRow& row, bool arabic) {
  QString group = row.groupName;
  // The word for a private student fills the group column only when no group name is there. The
  // amount below is written as a number, so the sheet can calculate with it.
  if (group.isEmpty() && row.enrollmentType == u"individual")
    group = arabic ? QStringLiteral("برايفت") : QStringLiteral("Private");
  return {XlsxCell::text(row.studentName),
          XlsxCell::text(group),
          XlsxCell::text(paymentCategoryLabel(fromStorage<PaymentCategory>(row.category), arabic)),
          XlsxCell::integer(row.amount),
          XlsxCell::text(row.currency),
          XlsxCell::text(paymentMethodLabel(row.method, arabic)),
          // Western digits in both languages.
          XlsxCell::text(row.paidAt.toString(QStringLiteral("yyyy-MM-dd"))),
          XlsxCell::text(row.cancelled ? (arabic ? QStringLiteral("ملغاة") : QStringLiteral("Cancelled"))
                                       : (arabic ? QStringLiteral("مدفوعة") : QStringLiteral("Paid")))};
}

}  // namespace

std::expected<QString, QString> PaymentsExcelService::exportPaymentsToExcel(
    const std::vector<PaymentExportRow>& rows, const AppLocalizations& localizations) const {
  const bool arabic = !localizations.isEnglish();
  XlsxWorkbook workbook;
  XlsxSheet& sheet = workbook.addSheet(arabic ? QStringLiteral("المدفوعات") : QStringLiteral("Payments"), arabic);
  // The index refers to the single sheet added above.
  workbook.setDefaultSheet(0);
  sheet.appendRow(paymentsExcelHeader(arabic));
  for (const PaymentExportRow& row : rows) sheet.appendRow(paymentsExcelRow(row, arabic));

  const auto path = newDocumentFilePath(QStringLiteral("payments_"), now_().toMSecsSinceEpoch(), QStringLiteral(".xlsx"));
  if (!path) return std::unexpected(path.error());
  if (auto saved = workbook.save(*path); !saved) return std::unexpected(saved.error());
  return *path;
}

}  // namespace quorvi
