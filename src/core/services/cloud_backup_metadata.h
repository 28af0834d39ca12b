#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace quorvi {

/// A metadata record that cannot be read (not an object, a required time
/// missing, a value of the wrong type).
class CloudMetadataFormatException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// What `metadata.json` (and each kept version's `.json`) says of a cloud copy.
struct CloudMetadata {
  int databaseVersion = 1;
  QDateTime lastModifiedTime;  // UTC
  qint64 fileSize = 0;
  QString appVersion = QStringLiteral("1.0.0");
  std::optional<qint64> revision;
  std::optional<QString> deviceId;
  std::optional<QString> deviceLabel;
  std::optional<QString> sha256;
  std::optional<int> versionSlot;
  std::optional<QDateTime> versionAt;  // UTC

  /// The record in its stored key order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// Throws CloudMetadataFormatException for a record that cannot be read.
  [[nodiscard]] static CloudMetadata fromJson(const nlohmann::json& json);

  friend bool operator==(const CloudMetadata&, const CloudMetadata&) = default;
};

/// One kept earlier version.
struct CloudBackupVersion {
  int slot = 0;
  CloudMetadata metadata;
  friend bool operator==(const CloudBackupVersion&, const CloudBackupVersion&) = default;
};

enum class CloudSyncDecision { upToDate, uploadNeeded, cloudChanged, conflict };

/// A UTC time as stored: extended ISO-8601 with milliseconds and "Z".
[[nodiscard]] QString cloudUtcText(const QDateTime& at);

/// The version slot a new upload also fills, or none.
[[nodiscard]] std::optional<int> nextCloudVersionSlot(const std::optional<CloudMetadata>& cloud, bool explicitUpload,
                                                      const QDateTime& nowUtc);
[[nodiscard]] bool matchesCloudBaseline(const CloudMetadata& cloud, const std::optional<QDateTime>& baselineTime,
                                        const std::optional<qint64>& baselineRevision);
[[nodiscard]] CloudSyncDecision decideCloudSync(const std::optional<CloudMetadata>& cloud, bool localDirty,
                                                const std::optional<QDateTime>& baselineTime,
                                                const std::optional<qint64>& baselineRevision);

}  // namespace quorvi
