#pragma once

#include "features/students/data/services/students_pdf_document_builder.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <expected>
#include <functional>
#include <vector>

namespace quorvi {

class AppLocalizations;
struct Student;

/// Writes the students report to `<documents>/students_<ms>.pdf`.
class StudentsPdfService final {
public:
  /// Stamps the file name (milliseconds since the epoch).
  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  StudentsPdfDocumentBuilder builder;

  /// The written file, or the error (fonts, documents folder, writing).
  [[nodiscard]] std::expected<QString, QString> exportStudentsToPdf(const std::vector<Student>& students,
                                                                    const AppLocalizations& l10n,
                                                                    const QHash<QString, QString>& groupNames) const;
};

/// `<documents folder>/students_<ms><suffix>`, or why there is no folder.
[[nodiscard]] std::expected<QString, QString> studentsExportPath(const QDateTime& at, const QString& suffix);

/// Writes `bytes` to `path`, replacing a file of that name.
[[nodiscard]] std::expected<QString, QString> writeStudentsExport(const QString& path, const QByteArray& bytes);

}  // namespace quorvi
