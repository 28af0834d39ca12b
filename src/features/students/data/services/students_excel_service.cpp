#include "features/students/data/services/students_excel_service.h"

#include "core/utils/xlsx_workbook.h"
#include "features/students/data/services/students_pdf_service.h"
#include "features/students/domain/student.h"
#include "l10n/app_localizations.h"

namespace quorvi {

XlsxWorkbook StudentsExcelService::workbookFor(const std::vector<Student>& students, const AppLocalizations& l10n) {
  const bool en = l10n.isEnglish();
  XlsxWorkbook book;
  // An Arabic sheet opens right to left, column A at the right.
  XlsxSheet& sheet = book.addSheet(en ? QStringLiteral("Students") : QStringLiteral("الطلاب"), !en);
  book.setDefaultSheet(0);
  sheet.appendRow({XlsxCell::text(en ? QStringLiteral("Serial No.") : QStringLiteral("الرقم المسلسل")),
                   XlsxCell::text(en ? QStringLiteral("Student Name") : QStringLiteral("اسم الطالب")),
                   XlsxCell::text(en ? QStringLiteral("Code (Barcode)") : QStringLiteral("الكود (الباركود)")),
                   XlsxCell::text(en ? QStringLiteral("Student Phone") : QStringLiteral("هاتف الطالب"))});
  qint64 position = 0;
  for (const Student& s : students) {
    sheet.appendRow({XlsxCell::integer(++position), XlsxCell::text(s.name), XlsxCell::text(s.code.value_or(QString())),
                     XlsxCell::text(s.phone.value_or(QString()))});
  }
  return book;
}

std::expected<QString, QString> StudentsExcelService::exportStudentsToExcel(const std::vector<Student>& students,
                                                                           const AppLocalizations& l10n) const {
  const auto path = studentsExportPath(clock(), QStringLiteral(".xlsx"));
  if (!path) return std::unexpected(path.error());
  const XlsxWorkbook book = workbookFor(students, l10n);
  if (auto saved = book.save(*path); !saved) return std::unexpected(saved.error());
  return *path;
}

}  // namespace quorvi
