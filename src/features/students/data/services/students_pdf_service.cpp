/*
 * Renders the report in memory before touching the disk, so a failed build leaves no file behind.
 * Building, naming and writing run in that order, and the first to fail ends the export with its
 * error text. The path and write helpers know nothing of PDF: the suffix and the bytes come from
 * the caller.
 */
#include "features/students/data/services/students_pdf_service.h"

#include "core/platform/app_directories.h"

#include <QFile>

#include <stdexcept>

namespace quorvi {

std::expected<QString, QString> studentsExportPath(const QDateTime& at, const QString& suffix) {
  try {
    // Only digits come from outside the fixed name, so it stays in the folder.
    return AppDirectories::exportsPath() + QStringLiteral("/students_") + QString::number(at.toMSecsSinceEpoch()) +
           suffix;
  } catch (const std::exception& e) {
    // An exception becomes an error value here, so callers have one kind of failure to check.
    return std::unexpected(QString::fromUtf8(e.what()));
  }
}

std::expected<QString, QString> writeStudentsExport(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return std::unexpected(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
  }
  // A short count and the -1 of a failed write both differ from the size.
  if (file.write(bytes) != bytes.size()) {
    return std::unexpected(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
  }
  return path;
}

std::expected<QString, QString> StudentsPdfService::exportStudentsToPdf(const std::vector<Student>& students,
                                                                       const AppLocalizations& l10n,
                                                                       const QHash<QString, QString>& groupNames) const {
  const auto bytes = builder.build(students, l10n, groupNames);
  if (!bytes) return std::unexpected(bytes.error());
  const auto path = studentsExportPath(clock(), QStringLiteral(".pdf"));
  if (!path) return std::unexpected(path.error());
  return writeStudentsExport(*path, *bytes);
}

}  // namespace quorvi
