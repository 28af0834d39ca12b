/*
 * Packs a database snapshot and the certificate images it refers to into one zip, and reads such
 * zips back: it lists the entries, extracts one by index, or merges images into the documents
 * folder. When writing, the snapshot itself is asked which images it needs. Inspecting and
 * restoring share one open helper and one way of normalising names, so both sort entries into
 * images and others alike. An image that fails to restore is logged and passed over, while a
 * failure to write the bundle is thrown.
 */
#include "core/services/backup_asset_archive.h"

#include "core/database/daos/certificate_asset_id.h"
#include "core/di/async_support.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <SQLiteCpp/SQLiteCpp.h>
#include <zip.h>

#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

// Makes names written with backslashes comparable: certificate_assets\a becomes
// certificate_assets/a.
QString archiveNormalisedName(const QString& name) {
  QString normalised = name;
  normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return normalised;
}

// The slash belongs to the prefix, so certificate_assets/a matches and certificate_assets_old/a
// does not.
bool archiveIsAssetName(const QString& normalised) {
  for (const QString& folder : backupAssetFolders()) {
    if (normalised.startsWith(folder + QLatin1Char('/'))) return true;
  }
  return false;
}

// Discards instead of closing, so an archive abandoned by an exception writes nothing to disk.
// Code that wants its changes kept has to call zip_close itself and then release the handle.
struct ArchiveCloser {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct ArchiveFileCloser {
  void operator()(zip_file_t* file) const {
    if (file) zip_fclose(file);
  }
};

QString archiveErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini frees it.
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// Opens for reading; null with `notZip` set when the file is no zip archive.
ArchiveHandle archiveOpenForReading(const QString& path, bool* notZip) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!archive) {
    // Not being a zip is an expected answer, since a backup may be a raw database. Other failures,
    // such as a missing file, throw.
    if (code == ZIP_ER_NOZIP) {
      if (notZip) *notZip = true;
      return {};
    }
    throw std::runtime_error(("Cannot open archive: " + archiveErrorText(code)).toStdString());
  }
  return ArchiveHandle(archive);
}

// libzip takes the file's data when the archive is closed, not here, so the file has to stay in
// place and unchanged until zip_close. An entry of the same name is replaced.
void archiveAddFile(zip_t* archive, const QString& filePath, const QString& entryName) {
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(filePath).constData(), 0, 0);
  if (!source) throw std::runtime_error(("Cannot read " + filePath + ": " + zip_strerror(archive)).toStdString());
  const zip_int64_t index = zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // The archive owns the source once zip_file_add succeeds. After a failure it is still ours to
    // free, and freeing it in the other case would free it twice.
    zip_source_free(source);
    throw std::runtime_error(("Cannot add " + entryName + ": " + zip_strerror(archive)).toStdString());
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  // For Unix entries the file mode sits in the upper 16 bits of the attributes, hence the shift.
  // 0100644 is a regular file that its owner can write and others can read.
  zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                   static_cast<zip_uint32_t>(0100644) << 16);
  zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), static_cast<time_t>(QDateTime::currentSecsSinceEpoch()), 0);
}

// Streams one entry into `target`; the target is complete once this returns.
void archiveStreamEntry(zip_t* archive, qint64 index, const QString& target) {
  std::unique_ptr<zip_file_t, ArchiveFileCloser> entry(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  if (!entry) throw std::runtime_error(std::string("Cannot read archive entry: ") + zip_strerror(archive));
  // QSaveFile writes to a temporary file that replaces the target at commit. A throw before that
  // point leaves whatever the target held.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error(("Cannot write " + target + ": " + out.errorString()).toStdString());
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    // A checksum mismatch found at the end of the entry also arrives here as a negative count, so
    // damaged data is not committed.
    if (n < 0) throw std::runtime_error(std::string("Cannot read archive entry: ") + zip_file_strerror(entry.get()));
    if (n == 0) break;
    if (out.write(buffer.constData(), n) != n) {
      throw std::runtime_error(("Cannot write " + target + ": " + out.errorString()).toStdString());
    }
  }
  if (!out.commit()) throw std::runtime_error(("Cannot write " + target + ": " + out.errorString()).toStdString());
}

// The columns of each table that name a certificate image.
struct ArchiveAssetColumns {
  const char* table;
  // All three slots have to be filled: the loop over them takes each as a string without testing
  // for null.
  const char* columns[3];
};

}  // namespace

// Asks the schema which of the known columns exist, then collects their non-null values. Rows are
// not filtered by any deleted state, so images of deleted certificates stay in the bundle too. An
// image used several times appears once in the set.
QSet<QString> BackupAssetArchive::referencedAssetIds(const QString& databasePath) {
  static const ArchiveAssetColumns kReferences[] = {
      {"certificates", {"logo_asset_id", "signature_asset_id", "secondary_signature_asset_id"}},
      {"certificate_settings", {"default_logo_asset_id", "default_signature_asset_id", "secondary_signature_asset_id"}},
  };
  QSet<QString> ids;
  try {
    SQLite::Database db(QFile::encodeName(databasePath).toStdString(), SQLite::OPEN_READONLY);
    for (const ArchiveAssetColumns& ref : kReferences) {
      // An older schema may lack a table or a column: it refers to nothing there.
      QSet<QString> present;
      SQLite::Statement info(db, std::string("PRAGMA table_info(\"") + ref.table + "\")");
      while (info.executeStep()) present.insert(QString::fromStdString(info.getColumn(1).getString()));
      for (const char* column : ref.columns) {
        if (!present.contains(QLatin1String(column))) continue;
        // SQL cannot bind table or column names as parameters. They come from the constant list
        // above, not from the database.
        SQLite::Statement select(db, std::string("SELECT \"") + column + "\" FROM \"" + ref.table + "\" WHERE \"" +
                                         column + "\" IS NOT NULL");
        while (select.executeStep()) {
          const QString id = QString::fromStdString(select.getColumn(0).getString());
          // An id later becomes part of a file path and of an entry name, so values of another
          // form are dropped here.
          if (isCertificateAssetId(id)) ids.insert(id);
        }
      }
    }
  } catch (const SQLite::Exception& e) {
    throw std::runtime_error(("Cannot read the images the database refers to: " + QString::fromUtf8(e.what())).toStdString());
  }
  return ids;
}

const QStringList& backupAssetFolders() {
  static const QStringList folders{QStringLiteral("certificate_assets")};
  return folders;
}

// With an empty uid this gives the bare prefix, which inspect uses to recognise a mark.
QString BackupAssetArchive::accountMark(const QString& uid) { return QStringLiteral("quorvi-account=") + uid; }

// Unsafe are names starting with a slash, names starting with a drive such as C:, and names with a
// step that is exactly two dots. So a/../b is unsafe, while a..b passes.
bool BackupAssetArchive::isUnsafeEntryName(const QString& name) {
  const QString normalised = archiveNormalisedName(name);
  if (normalised.startsWith(QLatin1Char('/'))) return true;
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (drive.match(normalised).hasMatch()) return true;
  const QStringList steps = normalised.split(QLatin1Char('/'));
  return steps.contains(QStringLiteral(".."));
}

// Stricter than isUnsafeEntryName: two dots anywhere refuse the name, even inside a file name such
// as certificate_assets/a..b. What is returned has forward slashes and can be appended to the
// documents folder.
std::optional<QString> BackupAssetArchive::sanitizeEntryName(const QString& name) {
  const QString normalised = archiveNormalisedName(name);
  if (normalised.contains(QStringLiteral("..")) || isUnsafeEntryName(normalised) || QDir::isAbsolutePath(normalised)) {
    return std::nullopt;
  }
  if (!archiveIsAssetName(normalised)) return std::nullopt;
  return normalised;
}

void BackupAssetArchive::writeBundleFileSync(const QString& snapshotPath, const QString& documentsPath,
                                             const QString& outputPath, const QString& accountUid) {
  int code = 0;
  // ZIP_TRUNCATE ignores what an existing file holds. The new content is written by zip_close at
  // the end.
  zip_t* raw = zip_open(QFile::encodeName(outputPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!raw) throw std::runtime_error(("Cannot create " + outputPath + ": " + archiveErrorText(code)).toStdString());
  ArchiveHandle archive(raw);
  // Checked up front because the data is not read until zip_close, where the error would name the
  // output and not the snapshot.
  if (!QFileInfo(snapshotPath).isReadable()) throw std::runtime_error(("Cannot read " + snapshotPath).toStdString());
  // inspect takes the first file outside the asset folders as the database, so no other such entry
  // may be added before this one.
  archiveAddFile(archive.get(), snapshotPath, QString::fromLatin1(kDatabaseEntryName));
  // The asset folder is shared by every account on this computer: only the
  // images this database refers to go into its bundle.
  const QDir documents(documentsPath);
  const QString root = documents.filePath(QStringLiteral("certificate_assets"));
  if (QFileInfo(root).isDir()) {
    QStringList names = referencedAssetIds(snapshotPath).values();
    // A set has no stable order; sorting gives the same entry order for the same images.
    names.sort();
    for (const QString& id : names) {
      const std::optional<QString> file = certificateAssetPath(root, id);
      if (!file || !QFileInfo(*file).isFile()) continue;
      // One unreadable image would make zip_close fail and lose the whole bundle. Opening it now
      // lets the backup go on without it.
      QFile probe(*file);
      if (!probe.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Backup: skipping unreadable asset " + *file + ": " + probe.errorString();
        continue;
      }
      probe.close();
      archiveAddFile(archive.get(), *file, QStringLiteral("certificate_assets/") + id);
    }
  }
  // Without an account the bundle stays unmarked, and inspect then reports no accountUid.
  if (!accountUid.isEmpty()) {
    const QByteArray mark = accountMark(accountUid).toUtf8();
    zip_set_archive_comment(archive.get(), mark.constData(), static_cast<zip_uint16_t>(mark.size()));
  }
  // Here the files are read, compressed and written. On failure the archive still exists and the
  // handle discards it; on success zip_close has freed it, so the handle must let go or it would
  // be freed twice.
  if (zip_close(archive.get()) != 0) {
    throw std::runtime_error(("Cannot write " + outputPath + ": " + zip_strerror(archive.get())).toStdString());
  }
  (void)archive.release();
}

QFuture<void> BackupAssetArchive::writeBundleFile(const QString& snapshotPath, const QString& documentsPath,
                                                  const QString& outputPath, const QString& accountUid) {
  // The strings are captured by value, since the caller's may be gone when the worker runs.
  return runOnWorkerThread([=] { writeBundleFileSync(snapshotPath, documentsPath, outputPath, accountUid); });
}

// Makes one pass over the names and extracts nothing. An unsafe name is reported, not thrown, so
// the caller decides what to do with it. The default result stands for a raw database file.
BackupBundleContents BackupAssetArchive::inspect(const QString& path) {
  BackupBundleContents contents;
  bool notZip = false;
  ArchiveHandle archive = archiveOpenForReading(path, &notZip);
  if (!archive) return contents;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count <= 0) return contents;
  contents.isArchive = true;
  int commentLength = 0;
  if (const char* comment = zip_get_archive_comment(archive.get(), &commentLength, 0); comment && commentLength > 0) {
    const QString text = QString::fromUtf8(comment, commentLength);
    // The mark of an empty uid is the prefix alone, so quorvi-account=u1 yields u1. A comment of
    // another form leaves the bundle unmarked.
    const QString prefix = accountMark({});
    if (text.startsWith(prefix)) contents.accountUid = text.mid(prefix.size());
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* rawName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!rawName) continue;
    const QString name = QString::fromUtf8(rawName);
    if (!contents.unsafeEntry && isUnsafeEntryName(name)) contents.unsafeEntry = name;
    const QString normalised = archiveNormalisedName(name);
    if (normalised.endsWith(QLatin1Char('/'))) continue;  // a folder entry
    if (archiveIsAssetName(normalised)) {
      contents.hasAssets = true;
    } else if (!contents.databaseIndex) {
      // The first match wins; later files outside the asset folders are ignored. The name is not
      // compared with kDatabaseEntryName, so a differently named database is found too.
      contents.databaseIndex = i;
      contents.databaseEntryName = name;
    }
  }
  return contents;
}

// Expects a file that inspect reported as an archive and an index taken from that result.
void BackupAssetArchive::extractEntry(const QString& archivePath, qint64 index, const QString& target) {
  ArchiveHandle archive = archiveOpenForReading(archivePath, nullptr);
  archiveStreamEntry(archive.get(), index, target);
}

int BackupAssetArchive::restoreAssetsFromSync(const QString& archivePath, const QString& documentsPath) {
  bool notZip = false;
  ArchiveHandle archive = archiveOpenForReading(archivePath, &notZip);
  // A raw database brings no images, so there is nothing to merge.
  if (!archive) return 0;
  const QDir documents(documentsPath);
  int written = 0;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* rawName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!rawName) continue;
    const QString name = QString::fromUtf8(rawName);
    const QString normalised = archiveNormalisedName(name);
    if (normalised.endsWith(QLatin1Char('/')) || !archiveIsAssetName(normalised)) continue;
    // Checked here as well, so the merge does not depend on its caller having inspected the
    // archive first.
    const std::optional<QString> accepted = sanitizeEntryName(name);
    if (!accepted) continue;
    const QString target = documents.filePath(*accepted);
    if (QFileInfo::exists(target)) continue;  // content-addressed: already the same bytes
    // Caught for each image, so one failure does not stop the others. The count covers completed
    // files alone.
    try {
      if (!QDir().mkpath(QFileInfo(target).absolutePath())) throw std::runtime_error("cannot create its folder");
      archiveStreamEntry(archive.get(), i, target);
      ++written;
    } catch (const std::exception& e) {
      qWarning().noquote() << "Restore: could not write asset " + name + ": " + QString::fromUtf8(e.what());
    }
  }
  return written;
}

QFuture<int> BackupAssetArchive::restoreAssetsFrom(const QString& archivePath, const QString& documentsPath) {
  return runOnWorkerThread([=] { return restoreAssetsFromSync(archivePath, documentsPath); });
}

}  // namespace quorvi
