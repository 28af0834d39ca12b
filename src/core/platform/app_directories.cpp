/*
 * Resolves the documents, exports and legacy folders anew at each call, where an override wins
 * over Qt's standard location. The overrides sit in one static struct behind one mutex. The
 * getters work on a copy taken under that lock, so no folder is looked up or created while it is
 * held. A changed override affects later calls, not paths already handed out.
 */
#include "core/platform/app_directories.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <stdexcept>

namespace quorvi {

namespace {

struct AppDirectoryOverrides {
  QString documents;
  QString exports;
  QString legacy;
};

QMutex& overrideMutex() {
  static QMutex m;
  return m;
}

AppDirectoryOverrides& overrides() {
  static AppDirectoryOverrides o;
  return o;
}

// Returns by value: the copy is complete before the lock is released, so a setter on another
// thread cannot change strings the caller is still reading.
AppDirectoryOverrides currentOverrides() {
  const QMutexLocker lock(&overrideMutex());
  return overrides();
}

QString madeFolder(const QString& path, const char* what) {
  if (path.isEmpty()) throw std::runtime_error(std::string("The ") + what + " folder is not available on this system.");
  // mkpath() also succeeds when the folder already exists, so repeated calls are fine.
  if (!QDir().mkpath(path)) {
    throw std::runtime_error((QStringLiteral("The ") + QString::fromLatin1(what) +
                              QStringLiteral(" folder cannot be created: ") + path)
                                 .toStdString());
  }
  return QDir(path).absolutePath();
}

}  // namespace

QString AppDirectories::documentsPath() {
  QString path = currentOverrides().documents;
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return madeFolder(path, "documents");
}

QString AppDirectories::exportsPath() {
  const AppDirectoryOverrides o = currentOverrides();
  // With documents overridden to /tmp/a and no exports override, the result is /tmp/a itself; the
  // Quorvi subfolder is added only under the platform's Documents.
  QString path = !o.exports.isEmpty() ? o.exports : o.documents;
  if (path.isEmpty()) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) path = QDir(documents).filePath(QStringLiteral("Quorvi"));
  }
  return madeFolder(path, "exports");
}

QString AppDirectories::legacyDocumentsPath() {
  const AppDirectoryOverrides o = currentOverrides();
  if (!o.legacy.isEmpty()) return QDir(o.legacy).absolutePath();
  // A redirected documents folder must not lead back to the user's real Documents.
  if (!o.documents.isEmpty()) return {};
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QString() : QDir(documents).absolutePath();
}

QString AppDirectories::temporaryPath() { return QDir::tempPath(); }

void AppDirectories::setDocumentsPathOverride(const QString& path) {
  const QMutexLocker lock(&overrideMutex());
  overrides().documents = path;
}

void AppDirectories::setExportsPathOverride(const QString& path) {
  const QMutexLocker lock(&overrideMutex());
  overrides().exports = path;
}

void AppDirectories::setLegacyDocumentsPathOverride(const QString& path) {
  const QMutexLocker lock(&overrideMutex());
  overrides().legacy = path;
}

}  // namespace quorvi
