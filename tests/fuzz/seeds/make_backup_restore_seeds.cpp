// Writes the seed corpus of the backup_restore_service target: bundles as the
// app writes them (through its own bundle writer), a raw database, and the
// odd archives a restore must refuse. Run once, by hand:
//   cmake --build build --target make_backup_restore_seeds
//   build/tests/fuzz/make_backup_restore_seeds tests/fuzz/corpus/backup_restore_service
#include "core/database/app_database.h"
#include "core/services/backup_asset_archive.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <zip.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using namespace quorvi;

// The smallest database a restore takes: the required tables, a teacher, a
// student, the schema version; small pages keep the seeds small.
void makeDatabase(const QString& path, int version, const QString& assetId = {}) {
  // A leftover file would already hold these tables, and CREATE TABLE would fail on it.
  QFile::remove(path);
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The page size has to be chosen before the first table is created, because that write fixes the
  // layout of the file.
  db.exec("PRAGMA page_size = 512");
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id TEXT PRIMARY KEY, v TEXT)");
  }
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Restored')");
  db.exec("INSERT INTO students VALUES ('s1', 'ليلى')");
  // Without an asset id the database has no certificate_settings table at all, so the seeds cover
  // both a database with that table and one lacking it.
  if (!assetId.isEmpty()) {
    db.exec("CREATE TABLE certificate_settings (id INTEGER PRIMARY KEY, default_logo_asset_id TEXT, "
            "default_signature_asset_id TEXT, secondary_signature_asset_id TEXT)");
    // The statement is finalised at the end of this block, before VACUUM, which SQLite refuses
    // while another statement is still running.
    SQLite::Statement logo(db, "INSERT INTO certificate_settings (id, default_logo_asset_id) VALUES (1, ?)");
    logo.bind(1, assetId.toStdString());
    logo.exec();
  }
  db.exec("PRAGMA user_version = " + std::to_string(version));
  db.exec("VACUUM");
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads the same as an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip as another tool might write it.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
              const QByteArray& comment = {}) {
  int code = 0;
  // ZIP_TRUNCATE drops the entries of an archive already at this path, so a seed holds just what
  // is listed here.
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
    // closed, so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) return false;
  }
  if (!comment.isEmpty()) zip_set_archive_comment(archive, comment.constData(), static_cast<zip_uint16_t>(comment.size()));
  // The archive is written to disk here, so a full disk or an unwritable folder shows up in this
  // result and not in the calls above.
  return zip_close(archive) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Wrong usage exits with 2, a seed that could not be made with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_backup_restore_seeds <corpus folder>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  // The databases and the asset are built here and removed at exit, so the corpus folder receives
  // finished seeds and no working files.
  QTemporaryDir work;
  const QString docs = work.filePath(QStringLiteral("docs"));
  QDir().mkpath(docs + QStringLiteral("/certificate_assets"));

  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010806000000");
  // The asset is named after its own content: 64 hex digits of the SHA-256 plus ".png". Changing
  // the bytes above therefore changes both the file name and the id stored in the database.
  const QString assetId = QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex()) +
                          QStringLiteral(".png");
  QFile asset(docs + QStringLiteral("/certificate_assets/") + assetId);
  if (!asset.open(QIODevice::WriteOnly) || asset.write(png) != png.size()) return 1;
  // Closing flushes QFile's buffer; the bundle writer is given this folder later and must find the
  // whole asset on disk.
  asset.close();

  const QString current = work.filePath(QStringLiteral("current.sqlite"));
  const QString withAsset = work.filePath(QStringLiteral("asset.sqlite"));
  const QString newer = work.filePath(QStringLiteral("newer.sqlite"));
  const QString old = work.filePath(QStringLiteral("old.sqlite"));
  makeDatabase(current, AppDatabase::schemaVersion);
  makeDatabase(withAsset, AppDatabase::schemaVersion, assetId);
  // One above the app's own version, so this seed stays newer than the app when schemaVersion is
  // raised.
  makeDatabase(newer, AppDatabase::schemaVersion + 1);
  makeDatabase(old, 37);
  try {
    // This bundle and the next two from the same database differ only in the account argument:
    // "fuzz-uid", none, and "uid-2". A difference in how they are restored comes from the account
    // alone.
    BackupAssetArchive::writeBundleFileSync(current, docs, out.filePath(QStringLiteral("bundle_marked")), QStringLiteral("fuzz-uid"));
    BackupAssetArchive::writeBundleFileSync(withAsset, docs, out.filePath(QStringLiteral("bundle_with_asset")),
                                            QStringLiteral("fuzz-uid"));
    BackupAssetArchive::writeBundleFileSync(current, docs, out.filePath(QStringLiteral("bundle_unmarked")));
    BackupAssetArchive::writeBundleFileSync(current, docs, out.filePath(QStringLiteral("bundle_other_account")),
                                            QStringLiteral("uid-2"));
    BackupAssetArchive::writeBundleFileSync(newer, docs, out.filePath(QStringLiteral("bundle_newer_schema")),
                                            QStringLiteral("fuzz-uid"));
    BackupAssetArchive::writeBundleFileSync(old, docs, out.filePath(QStringLiteral("bundle_old_schema")));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // QFile::copy does not replace an existing file, so the corpus folder must not hold raw_database
  // yet; otherwise the run ends here with 1, before the zips are written.
  if (!QFile::copy(current, out.filePath(QStringLiteral("raw_database")))) return 1;
  const QByteArray database = readAll(current);
  // The calls are chained with &&, so the first zip that fails stops the ones after it. The
  // doubled backslashes give an entry name with single ones, climbing two folders up in Windows
  // style. The last zip has an account comment but no database.
  const bool zipsWritten =
      writeZip(out.filePath(QStringLiteral("zip_unsafe_entry")),
               {{QStringLiteral("tavrin.sqlite"), database}, {QStringLiteral("certificate_assets\\..\\..\\evil.png"), "x"}}) &&
      writeZip(out.filePath(QStringLiteral("zip_assets_only")), {{QStringLiteral("certificate_assets/a.png"), png}}) &&
      writeZip(out.filePath(QStringLiteral("zip_texts")), {{QStringLiteral("a.txt"), "hello"}},
               "quorvi-account=fuzz-uid");
  return zipsWritten ? 0 : 1;
}
