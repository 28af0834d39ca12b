#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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

}  // namespace quorvi::testing
