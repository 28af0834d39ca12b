#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <QCryptographicHash>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace quorvi::testing {

using BackupTestZipEntries = std::vector<std::pair<QString, QByteArray>>;

/// A zip with the given entries in order, as another tool might write it.
inline void writeBackupTestZip(const QString& path, const BackupTestZipEntries& entries, const QByteArray& comment = {}) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The entries' bytes live until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  if (!comment.isEmpty()) zip_set_archive_comment(archive, comment.constData(), static_cast<zip_uint16_t>(comment.size()));
  ASSERT_EQ(zip_close(archive), 0);
}

/// A certificate image id as the asset store names it: the hex SHA-256 of
/// `bytes`, then ".png".
inline QString backupTestAssetId(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + QStringLiteral(".png");
}

/// A database without certificate tables, as an older schema has it.
inline void makeBackupTestDbWithoutCertificates(const QString& path) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE students (id INTEGER PRIMARY KEY, v TEXT)");
}

/// Adds the certificate tables to the database at `path`: one settings row
/// whose logo is `settingsLogo` (none: NULL), and one certificate per id of
/// `signatures`, each deleted, so deleted certificates count too.
inline void addBackupTestCertificates(const QString& path, const QString& settingsLogo, const QStringList& signatures) {
  SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE IF NOT EXISTS certificate_settings (id INTEGER PRIMARY KEY, default_logo_asset_id TEXT, "
          "default_signature_asset_id TEXT, secondary_signature_asset_id TEXT)");
  db.exec("CREATE TABLE IF NOT EXISTS certificates (id TEXT PRIMARY KEY, logo_asset_id TEXT, signature_asset_id TEXT, "
          "secondary_signature_asset_id TEXT, is_deleted INTEGER NOT NULL DEFAULT 0)");
  SQLite::Statement settings(db, "INSERT OR REPLACE INTO certificate_settings (id, default_logo_asset_id) VALUES (1, ?)");
  if (settingsLogo.isEmpty()) {
    settings.bind(1);
  } else {
    settings.bind(1, settingsLogo.toStdString());
  }
  settings.exec();
  int n = 0;
  for (const QString& id : signatures) {
    SQLite::Statement insert(db, "INSERT INTO certificates (id, signature_asset_id, is_deleted) VALUES (?, ?, 1)");
    insert.bind(1, "c" + std::to_string(++n));
    insert.bind(2, id.toStdString());
    insert.exec();
  }
}

}  // namespace quorvi::testing
