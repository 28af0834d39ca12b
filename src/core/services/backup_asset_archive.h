#pragma once

#include <QFuture>
#include <QString>
#include <QSet>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The folders under the documents folder whose files travel with a backup.
[[nodiscard]] const QStringList& backupAssetFolders();

/// What a backup file holds, read by the bundle rules every reader shares.
struct BackupBundleContents {
  /// False: not a zip, or a zip without entries; the file is taken as a raw database.
  bool isArchive = false;
  /// The first file entry outside the asset folders (index and name).
  std::optional<qint64> databaseIndex;
  QString databaseEntryName;
  /// The first entry whose name climbs out of its folder, when any.
  std::optional<QString> unsafeEntry;
  /// The account the bundle was written for, from its mark; none when unmarked.
  std::optional<QString> accountUid;
  /// Whether there is any asset entry.
  bool hasAssets = false;
};

/// Writes backup bundles and merges their asset files back after a restore.
class BackupAssetArchive {
public:
  BackupAssetArchive() = delete;

  /// Name of the database entry that writers use.
  static constexpr const char* kDatabaseEntryName = "tavrin.sqlite";

  /// Writes the bundle on a worker thread: the snapshot and the certificate
  /// images it refers to (the folder holds every account's images). A
  /// non-empty `accountUid` marks the bundle as that account's. The caller
  /// removes a partial output.
  [[nodiscard]] static QFuture<void> writeBundleFile(const QString& snapshotPath, const QString& documentsPath,
                                                     const QString& outputPath, const QString& accountUid = {});
  /// The same on the calling thread; throws std::runtime_error.
  static void writeBundleFileSync(const QString& snapshotPath, const QString& documentsPath, const QString& outputPath,
                                  const QString& accountUid = {});

  /// The certificate image ids the database file refers to: its
  /// certificates (deleted ones too) and its certificate settings. Throws
  /// std::runtime_error when the file cannot be read as a database.
  [[nodiscard]] static QSet<QString> referencedAssetIds(const QString& databasePath);

  /// Writes the archive's asset entries missing on disk; the count written.
  [[nodiscard]] static QFuture<int> restoreAssetsFrom(const QString& archivePath, const QString& documentsPath);
  [[nodiscard]] static int restoreAssetsFromSync(const QString& archivePath, const QString& documentsPath);

  /// Reads the entry list and the mark of a backup file; throws
  /// std::runtime_error when the file cannot be read at all.
  [[nodiscard]] static BackupBundleContents inspect(const QString& path);
  /// Streams entry `index` of the archive to `target` and flushes it.
  static void extractEntry(const QString& archivePath, qint64 index, const QString& target);

  /// The normalised asset name, or none for a name that could escape the
  /// asset folder or lies outside it.
  [[nodiscard]] static std::optional<QString> sanitizeEntryName(const QString& name);
  /// Whether a name (backslashes read as "/") climbs out of the archive's root.
  [[nodiscard]] static bool isUnsafeEntryName(const QString& name);
  /// The zip comment that marks a bundle as an account's.
  [[nodiscard]] static QString accountMark(const QString& uid);
};

}  // namespace quorvi
