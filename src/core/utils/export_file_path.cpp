#include "core/utils/export_file_path.h"

#include "core/platform/app_directories.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace quorvi {

std::expected<QString, QString> newDocumentFilePath(const QString& stem, qint64 milliseconds, const QString& suffix) {
  QString folder;
  try {
    folder = QDir(AppDirectories::exportsPath()).absolutePath();
  } catch (const std::exception& e) {
    return std::unexpected(QString::fromUtf8(e.what()));
  }
  const QDir documents(folder);
  QString name;
  QString path;
  do {
    name = stem + QString::number(milliseconds++) + suffix;
    path = documents.absoluteFilePath(name);
  } while (QFileInfo::exists(path));
  // The name comes partly from stored data: it must stay a plain file name
  // of this folder.
  const QFileInfo target(path);
  if (target.fileName() != name || target.absolutePath() != folder)
    return std::unexpected(QStringLiteral("The export would be written outside the documents folder."));
  return path;
}

}  // namespace quorvi
