#include "core/platform/app_directories.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <stdexcept>

namespace quorvi {

namespace {

QMutex& overrideMutex() {
  static QMutex m;
  return m;
}

QString& overridePath() {
  static QString path;
  return path;
}

}  // namespace

QString AppDirectories::documentsPath() {
  QString path;
  {
    const QMutexLocker lock(&overrideMutex());
    path = overridePath();
  }
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (path.isEmpty()) throw std::runtime_error("The documents folder is not available on this system.");
  if (!QDir().mkpath(path)) {
    throw std::runtime_error(("The documents folder cannot be created: " + path).toStdString());
  }
  return QDir(path).absolutePath();
}

QString AppDirectories::temporaryPath() { return QDir::tempPath(); }

void AppDirectories::setDocumentsPathOverride(const QString& path) {
  const QMutexLocker lock(&overrideMutex());
  overridePath() = path;
}

}  // namespace quorvi
