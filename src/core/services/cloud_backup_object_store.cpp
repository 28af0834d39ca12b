#include "core/services/cloud_backup_object_store.h"

#include "core/di/async_support.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/hosted_backend_errors.h"

#include <QFile>

#include <stdexcept>

namespace quorvi {

QString SupabaseCloudBackupObjectStore::mediaTypeFor(const QString& path) {
  const QString lower = path.toLower();
  if (lower.endsWith(QStringLiteral(".zip"))) return QStringLiteral("application/zip");
  if (lower.endsWith(QStringLiteral(".json"))) return QStringLiteral("application/json");
  return QStringLiteral("application/octet-stream");
}

QFuture<void> SupabaseCloudBackupObjectStore::upload(const QString& path, const QString& file) {
  // Checked here too, so an unreadable file fails the same way whichever
  // backend is configured.
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    return failedFuture(std::make_exception_ptr(std::runtime_error(("Cannot read " + file + ": " + in.errorString()).toStdString())));
  }
  in.close();
  BackendObjectUpload how;
  how.contentType = mediaTypeFor(path);
  how.cacheControl = QStringLiteral("3600");
  how.multipart = true;
  // Streamed from the file: a backup can be far larger than is wise to hold in memory.
  return client_.uploadObjectFile(QString::fromLatin1(kBucket), path, file, how);
}

QFuture<QByteArray> SupabaseCloudBackupObjectStore::download(const QString& path) {
  return client_.downloadObject(QString::fromLatin1(kBucket), path);
}

bool isCloudObjectNotFound(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const BackendStorageException& e) {
    return e.statusCode() == QStringLiteral("404") || e.message().toLower().contains(QStringLiteral("not found"));
  } catch (...) {
    return false;
  }
}

}  // namespace quorvi
