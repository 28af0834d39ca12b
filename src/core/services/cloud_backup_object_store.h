#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace quorvi {

class HostedBackendClient;

/// Where the cloud copies live. Both calls fail with the storage's error
/// (BackendStorageException: a status code text and a message).
class CloudBackupObjectStore {
public:
  virtual ~CloudBackupObjectStore() = default;
  /// Stores the file's bytes under the path, replacing an object there.
  [[nodiscard]] virtual QFuture<void> upload(const QString& path, const QString& file) = 0;
  /// The whole object.
  [[nodiscard]] virtual QFuture<QByteArray> download(const QString& path) = 0;
};

/// The hosted backend's object storage, bucket "teacher-backups".
class SupabaseCloudBackupObjectStore final : public CloudBackupObjectStore {
public:
  static constexpr const char* kBucket = "teacher-backups";

  explicit SupabaseCloudBackupObjectStore(HostedBackendClient& client) : client_(client) {}
  QFuture<void> upload(const QString& path, const QString& file) override;
  QFuture<QByteArray> download(const QString& path) override;

  /// The media type that follows the name's extension.
  [[nodiscard]] static QString mediaTypeFor(const QString& path);

private:
  HostedBackendClient& client_;
};

/// Whether a storage error means the object is not there: status code "404",
/// or a message that says "not found".
[[nodiscard]] bool isCloudObjectNotFound(const std::exception_ptr& error);

}  // namespace quorvi
