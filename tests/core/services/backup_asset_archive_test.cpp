#include "core/services/backup_asset_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backup_test_zip.h"
#include <sys/stat.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace quorvi {
namespace {


void writeArchiveTestFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray readArchiveTestFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BackupAssetArchiveTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString documents() const { return dir.filePath(QStringLiteral("docs")); }
  QString snapshot() const { return dir.filePath(QStringLiteral("snapshot.sqlite")); }
  void SetUp() override {
    QDir().mkpath(documents());
    writeArchiveTestFile(snapshot(), QByteArray("database bytes"));
  }
};

TEST_F(BackupAssetArchiveTest, BundleWithoutAssetFolderHoldsOnlyTheDatabase) {
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFile(snapshot(), documents(), out, QStringLiteral("uid-1")).waitForFinished();
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(out).constData(), ZIP_RDONLY, &code);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
  EXPECT_STREQ(zip_get_name(archive, 0, 0), "tavrin.sqlite");
  zip_stat_t st;
  zip_stat_index(archive, 0, 0, &st);
  EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive, 0, 0, &system, &attributes);
  EXPECT_EQ((attributes >> 16) & 0777, 0644u);
  zip_discard(archive);
  const BackupBundleContents contents = BackupAssetArchive::inspect(out);
  EXPECT_TRUE(contents.isArchive);
  EXPECT_EQ(contents.databaseIndex, 0);
  EXPECT_EQ(contents.accountUid, QStringLiteral("uid-1"));
}

TEST_F(BackupAssetArchiveTest, NestedAssetsRoundTrip) {
  writeArchiveTestFile(documents() + QStringLiteral("/certificate_assets/aa.png"), "top");
  writeArchiveTestFile(documents() + QStringLiteral("/certificate_assets/sub/bb.png"), "nested");
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  EXPECT_FALSE(BackupAssetArchive::inspect(out).accountUid.has_value());

  const QString other = dir.filePath(QStringLiteral("other"));
  QDir().mkpath(other);
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFrom(out, other).result(), 2);
  EXPECT_EQ(readArchiveTestFile(other + QStringLiteral("/certificate_assets/sub/bb.png")), "nested");
  EXPECT_EQ(readArchiveTestFile(other + QStringLiteral("/certificate_assets/aa.png")), "top");
  // Present already: nothing written, nothing overwritten.
  writeArchiveTestFile(other + QStringLiteral("/certificate_assets/aa.png"), "kept");
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(out, other), 0);
  EXPECT_EQ(readArchiveTestFile(other + QStringLiteral("/certificate_assets/aa.png")), "kept");
}

TEST_F(BackupAssetArchiveTest, ForeignArchivesAreReadByTheSharedRules) {
  const QString zip = dir.filePath(QStringLiteral("foreign.zip"));
  testing::writeBackupTestZip(zip, {{QStringLiteral("certificate_assets\\win.png"), "w"},
                            {QStringLiteral("folder/"), ""},
                            {QStringLiteral("db.sqlite"), "db"},
                            {QStringLiteral("certificate_assets/../../evil.png"), "x"},
                            {QStringLiteral("/certificate_assets/abs.png"), "x"},
                            {QStringLiteral("C:/certificate_assets/drive.png"), "x"}});
  const BackupBundleContents contents = BackupAssetArchive::inspect(zip);
  EXPECT_EQ(contents.databaseIndex, 2);  // the asset first, the folder ignored
  EXPECT_EQ(contents.databaseEntryName, QStringLiteral("db.sqlite"));
  EXPECT_EQ(contents.unsafeEntry, QStringLiteral("certificate_assets/../../evil.png"));
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(zip, documents()), 1);
  EXPECT_EQ(readArchiveTestFile(documents() + QStringLiteral("/certificate_assets/win.png")), "w");
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.png"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/certificate_assets/abs.png")));
}

TEST_F(BackupAssetArchiveTest, SanitizeEntryName) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {QStringLiteral("certificate_assets/a.png"), QStringLiteral("certificate_assets/a.png")},
      {QStringLiteral("certificate_assets\\s\\a.png"), QStringLiteral("certificate_assets/s/a.png")},
      {QStringLiteral("certificate_assets/../a.png"), std::nullopt},
      {QStringLiteral("/certificate_assets/a.png"), std::nullopt},
      {QStringLiteral("C:\\certificate_assets\\a.png"), std::nullopt},
      {QStringLiteral("other/a.png"), std::nullopt},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(BackupAssetArchive::sanitizeEntryName(name), expected) << name.toStdString();
  EXPECT_TRUE(BackupAssetArchive::isUnsafeEntryName(QStringLiteral("a\\..\\..\\b")));
  EXPECT_FALSE(BackupAssetArchive::isUnsafeEntryName(QStringLiteral("tavrin.sqlite")));
}

TEST_F(BackupAssetArchiveTest, UnreadableAssetIsSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const QString locked = documents() + QStringLiteral("/certificate_assets/locked.png");
  writeArchiveTestFile(locked, "x");
  writeArchiveTestFile(documents() + QStringLiteral("/certificate_assets/ok.png"), "ok");
  ::chmod(QFile::encodeName(locked).constData(), 0);
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  EXPECT_TRUE(BackupAssetArchive::inspect(out).hasAssets);
}

TEST_F(BackupAssetArchiveTest, NonZipIsARawDatabase) {
  EXPECT_FALSE(BackupAssetArchive::inspect(snapshot()).isArchive);
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(snapshot(), documents()), 0);
}

}  // namespace
}  // namespace quorvi
