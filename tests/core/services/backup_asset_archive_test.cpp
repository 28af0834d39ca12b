/*
 * Exercises BackupAssetArchive in a temporary folder: writing a bundle from a database snapshot
 * and the images it refers to, inspecting bundles, and restoring their images. Bundles are checked
 * directly through libzip as well as through the class, and hand-made zips stand for archives from
 * other writers. The fixture's snapshot is only plain text, so tests that need certificate tables
 * remove it and build a real database at the same path.
 */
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

using namespace Qt::Literals::StringLiterals;


// Creates the parent folders first, as QFile does not. The ASSERT leaves only this helper, not the
// calling test, when the file cannot be opened.
void writeArchiveTestFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A missing file and an empty one both give an empty array, so absence is checked with
// QFile::exists instead.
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
    // Not a SQLite file, yet it can still be bundled; a bundle made from it simply carries no
    // images.
    writeArchiveTestFile(snapshot(), QByteArray("database bytes"));
  }
};

TEST_F(BackupAssetArchiveTest, BundleWithoutAssetFolderHoldsOnlyTheDatabase) {
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  // Runs asynchronously, so the test waits before it opens the result.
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
  // The upper 16 bits of the attributes hold the Unix mode, and the mask keeps its permission
  // bits: the owner may write, everyone else may only read.
  EXPECT_EQ((attributes >> 16) & 0777, 0644u);
  // Closes the archive without writing anything back.
  zip_discard(archive);
  const BackupBundleContents contents = BackupAssetArchive::inspect(out);
  EXPECT_TRUE(contents.isArchive);
  EXPECT_EQ(contents.databaseIndex, 0);
  EXPECT_EQ(contents.accountUid, QStringLiteral("uid-1"));
}

// The names of the asset entries of a bundle, in order.
QStringList archiveTestAssetEntries(const QString& path) {
  QStringList names;
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  // An archive that cannot be opened gives an empty list.
  if (!archive) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const QString name = QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    if (name.startsWith(u"certificate_assets/")) names << name;
  }
  zip_discard(archive);
  return names;
}

// The asset folder is shared by every account of the computer: a bundle
// carries only the images its own database refers to, never another
// account's signatures.
TEST_F(BackupAssetArchiveTest, OnlyTheImagesTheDatabaseRefersToTravel) {
  const QString logo = testing::backupTestAssetId("my logo");
  const QString signature = testing::backupTestAssetId("my signature");
  const QString theirs = testing::backupTestAssetId("another teacher's signature");
  // Only the id is made; no file is written for it, so the database refers to an image that is not
  // on disk.
  const QString gone = testing::backupTestAssetId("referred to but missing on disk");
  const QString assets = documents() + QStringLiteral("/certificate_assets/");
  writeArchiveTestFile(assets + logo, "my logo");
  writeArchiveTestFile(assets + signature, "my signature");
  writeArchiveTestFile(assets + theirs, "another teacher's signature");
  // Has the id of a referenced image but lies one folder deeper, so it must not appear as a second
  // entry.
  writeArchiveTestFile(assets + QStringLiteral("sub/") + logo, "a copy in a sub-folder");
  writeArchiveTestFile(assets + QStringLiteral("notes.txt"), "not an image of the store");

  // The plain text has to go before the helper can create tables at this path.
  QFile::remove(snapshot());
  testing::addBackupTestCertificates(snapshot(), logo, {signature, gone, QStringLiteral("../escape.png")});
  // Decided from the database alone: the id whose file is missing is still listed, while
  // "../escape.png" is left out.
  EXPECT_EQ(BackupAssetArchive::referencedAssetIds(snapshot()), (QSet<QString>{logo, signature, gone}));

  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  QStringList expected{u"certificate_assets/"_s + logo, u"certificate_assets/"_s + signature};
  // The entries are expected in sorted order, which need not be the order in which the ids were
  // made.
  expected.sort();
  EXPECT_EQ(archiveTestAssetEntries(out), expected);

  // The round trip brings back exactly those, with their bytes.
  const QString other = dir.filePath(QStringLiteral("other"));
  // Counts the files written: the logo and the signature.
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFrom(out, other).result(), 2);
  EXPECT_EQ(readArchiveTestFile(other + u"/certificate_assets/"_s + logo), "my logo");
  EXPECT_EQ(readArchiveTestFile(other + u"/certificate_assets/"_s + signature), "my signature");
  EXPECT_FALSE(QFile::exists(other + u"/certificate_assets/"_s + theirs));
  // Present already: nothing written, nothing overwritten.
  writeArchiveTestFile(other + u"/certificate_assets/"_s + logo, "kept");
  // Both images are already there, so the count is 0 even though the logo's content now differs
  // from the bundle.
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(out, other), 0);
  EXPECT_EQ(readArchiveTestFile(other + u"/certificate_assets/"_s + logo), "kept");
}

TEST_F(BackupAssetArchiveTest, ADatabaseThatRefersToNoImageCarriesNone) {
  // An image lies in the folder, so an empty bundle shows that the missing reference decides and
  // not an empty folder.
  writeArchiveTestFile(documents() + u"/certificate_assets/"_s + testing::backupTestAssetId("x"), "x");
  QFile::remove(snapshot());
  // No certificate tables at all (an older schema), then the tables without a reference.
  testing::makeBackupTestDbWithoutCertificates(snapshot());
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  EXPECT_TRUE(archiveTestAssetEntries(out).isEmpty());
  // Adds the tables to the existing database, with neither a logo nor other images referring to a
  // file.
  testing::addBackupTestCertificates(snapshot(), {}, {});
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  EXPECT_TRUE(archiveTestAssetEntries(out).isEmpty());
  EXPECT_FALSE(BackupAssetArchive::inspect(out).hasAssets);
}

TEST_F(BackupAssetArchiveTest, NestedAssetsOfAnotherWriterAreRestoredInPlace) {
  const QString zip = dir.filePath(QStringLiteral("nested.zip"));
  testing::writeBackupTestZip(zip, {{QStringLiteral("tavrin.sqlite"), "db"},
                                    {QStringLiteral("certificate_assets/aa.png"), "top"},
                                    {QStringLiteral("certificate_assets/sub/bb.png"), "nested"}});
  const QString other = dir.filePath(QStringLiteral("other"));
  // Restoring accepts sub-folders and recreates them, although bundles written here take images
  // only from the top of the asset folder.
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(zip, other), 2);
  EXPECT_EQ(readArchiveTestFile(other + QStringLiteral("/certificate_assets/sub/bb.png")), "nested");
  EXPECT_EQ(readArchiveTestFile(other + QStringLiteral("/certificate_assets/aa.png")), "top");
}

TEST_F(BackupAssetArchiveTest, ForeignArchivesAreReadByTheSharedRules) {
  const QString zip = dir.filePath(QStringLiteral("foreign.zip"));
  // Windows separators are treated as slashes, so this entry counts as lying in the asset folder.
  testing::writeBackupTestZip(zip, {{QStringLiteral("certificate_assets\\win.png"), "w"},
                            {QStringLiteral("folder/"), ""},
                            {QStringLiteral("db.sqlite"), "db"},
                            {QStringLiteral("certificate_assets/../../evil.png"), "x"},
                            {QStringLiteral("/certificate_assets/abs.png"), "x"},
                            {QStringLiteral("C:/certificate_assets/drive.png"), "x"}});
  const BackupBundleContents contents = BackupAssetArchive::inspect(zip);
  // The index is the position in the zip itself: the image is 0, the folder 1 and the database 2.
  // The folder is passed over but still takes up a number.
  EXPECT_EQ(contents.databaseIndex, 2);  // the asset first, the folder ignored
  EXPECT_EQ(contents.databaseEntryName, QStringLiteral("db.sqlite"));
  // Three entries have unacceptable names; the first in archive order is the one reported.
  EXPECT_EQ(contents.unsafeEntry, QStringLiteral("certificate_assets/../../evil.png"));
  // Only win.png is written; the entries with a parent step, a leading slash or a drive letter are
  // left out without stopping the restore.
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(zip, documents()), 1);
  EXPECT_EQ(readArchiveTestFile(documents() + QStringLiteral("/certificate_assets/win.png")), "w");
  // From docs/certificate_assets, two steps up would have put the file directly in the temporary
  // folder.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.png"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/certificate_assets/abs.png")));
}

TEST_F(BackupAssetArchiveTest, SanitizeEntryName) {
  // An accepted name comes back with forward slashes. The others give no name, including
  // "other/a.png", which is harmless in form but lies outside the asset folder.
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
  // A name outside the asset folder is not unsafe for that reason alone; otherwise the database
  // entry itself would be rejected.
  EXPECT_FALSE(BackupAssetArchive::isUnsafeEntryName(QStringLiteral("tavrin.sqlite")));
}

TEST_F(BackupAssetArchiveTest, UnreadableAssetIsSkipped) {
  // File permissions do not stop root from reading, so the locked image would be bundled after
  // all.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const QString lockedId = testing::backupTestAssetId("locked");
  const QString okId = testing::backupTestAssetId("ok");
  const QString locked = documents() + u"/certificate_assets/"_s + lockedId;
  writeArchiveTestFile(locked, "locked");
  writeArchiveTestFile(documents() + u"/certificate_assets/"_s + okId, "ok");
  ::chmod(QFile::encodeName(locked).constData(), 0);
  QFile::remove(snapshot());
  // Both images are referenced, so the locked one can be missing from the bundle only because it
  // could not be read.
  testing::addBackupTestCertificates(snapshot(), okId, {lockedId});
  const QString out = dir.filePath(QStringLiteral("b.kvbackup"));
  BackupAssetArchive::writeBundleFileSync(snapshot(), documents(), out);
  EXPECT_EQ(archiveTestAssetEntries(out), QStringList{u"certificate_assets/"_s + okId});
}

TEST_F(BackupAssetArchiveTest, NonZipIsARawDatabase) {
  EXPECT_FALSE(BackupAssetArchive::inspect(snapshot()).isArchive);
  // A file that is no archive has no images to restore, which counts as 0 and not as an error.
  EXPECT_EQ(BackupAssetArchive::restoreAssetsFromSync(snapshot(), documents()), 0);
}

}  // namespace
}  // namespace quorvi
