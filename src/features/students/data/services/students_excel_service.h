#pragma once

#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <vector>

namespace quorvi {

class AppLocalizations;
class XlsxWorkbook;
struct Student;

/// Writes the roster as a one-sheet spreadsheet to
/// `<documents>/students_<ms>.xlsx`: serial, name, code and phone, every
/// text as a text cell.
class StudentsExcelService final {
public:
  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

  [[nodiscard]] std::expected<QString, QString> exportStudentsToExcel(const std::vector<Student>& students,
                                                                      const AppLocalizations& l10n) const;
  /// The workbook as it is written.
  [[nodiscard]] static XlsxWorkbook workbookFor(const std::vector<Student>& students, const AppLocalizations& l10n);
};

}  // namespace quorvi
