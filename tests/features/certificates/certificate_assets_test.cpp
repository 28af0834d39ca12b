/*
 * Tests how certificate images are stored, read back and cleaned up, first through the asset store
 * alone and then through the settings repository on a real database. The store takes raw bytes,
 * judges them by length and leading bytes, and names the file after its content, so later steps
 * deal in ids rather than paths. Refusals leave the store as exceptions, and the repository turns
 * them into failures with a message for the user. The prune tests put files, settings and issued
 * certificates in place first, because what survives depends on which ids are still in use.
 */
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include "core/database/daos/certificates_dao.h"

#include "certificate_test_fixture.h"

#include <QCryptographicHash>
#include <QFile>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Gives exactly size bytes that begin like a PNG but hold no image: size 31 is the 8-byte
// signature and 23 filler bytes. Below 8 no filler is added and left() cuts the signature itself.
QByteArray pngHeaderOf(qsizetype size) {
  QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
  bytes.append(QByteArray(std::max<qsizetype>(0, size - 8), 'x'));
  return bytes.left(size);
}

// The QFile closes when the helper returns, so the bytes are on disk for the caller's next step. A
// failed ASSERT_TRUE leaves this helper alone; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class CertificateAssetStoreTest : public ::testing::Test {
protected:
  // Turns a throw into a value, so one EXPECT_EQ can name the expected error. Exceptions of other
  // types pass through to the test framework.
  CertificateAssetError errorOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const CertificateAssetException& e) {
      return e.error();
    }
    // ADD_FAILURE rather than FAIL, because FAIL returns without a value and this function must
    // return one. It also keeps a body that does not throw from passing as the missing error
    // returned below.
    ADD_FAILURE() << "no asset error";
    return CertificateAssetError::missing;
  }
  testing::TempDir dir;
  // The lambda reads dir through this, so dir has to stay declared before store: members are built
  // in that order and destroyed in reverse.
  CertificateAssetStore store{[this] { return dir.path(); }};
};

TEST_F(CertificateAssetStoreTest, SizeAndFormatBounds) {
  // The lower bound is 32 bytes: 31 count as empty even with a correct signature, while 32 are
  // accepted.
  EXPECT_EQ(errorOf([&] { (void)store.importBytes(pngHeaderOf(31)); }), CertificateAssetError::empty);
  EXPECT_TRUE(store.importBytes(pngHeaderOf(32)).endsWith(u".png"_s));
  EXPECT_TRUE(store.importBytes(pngHeaderOf(CertificateAssetStore::kMaxBytes)).endsWith(u".png"_s));
  // kMaxBytes itself is still accepted, as the line above shows; one byte more is the first
  // refused size.
  EXPECT_EQ(errorOf([&] { (void)store.importBytes(pngHeaderOf(CertificateAssetStore::kMaxBytes + 1)); }),
            CertificateAssetError::tooLarge);
  // The padding brings this to 46 bytes, past the lower bound, so the format is what gets refused
  // and not the length.
  EXPECT_EQ(errorOf([&] { (void)store.importBytes(QByteArray("GIF89a") + QByteArray(40, 'x')); }),
            CertificateAssetError::unsupportedFormat);
  EXPECT_EQ(errorOf([&] { (void)store.importBytes(QByteArray("RIFF....WEBPVP8 ") + QByteArray(40, 'x')); }),
            CertificateAssetError::unsupportedFormat);

  // A JPEG named .png is stored as a JPEG.
  const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(60, 'j');
  writeFile(dir.filePath(u"photo.png"_s), jpeg);
  const QString id = store.importFile(dir.filePath(u"photo.png"_s));
  // The id is the SHA-256 of the content in hex plus an extension taken from the content, which is
  // why a file called photo.png ends in .jpg here.
  EXPECT_EQ(id, QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha256).toHex()) + u".jpg"_s);

  // Written out instead of using errorOf because the exception's text is compared too, and it has
  // to carry the path that was asked for.
  try {
    (void)store.importFile(dir.filePath(u"gone.png"_s));
    ADD_FAILURE();
  } catch (const CertificateAssetException& e) {
    EXPECT_EQ(e.error(), CertificateAssetError::missing);
    EXPECT_EQ(e.toString(), u"CertificateAssetException(missing, "_s + dir.filePath(u"gone.png"_s) + u')');
  }
}

TEST_F(CertificateAssetStoreTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
  const QString path = dir.filePath(u"huge.png"_s);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pngHeaderOf(16));
  ASSERT_TRUE(f.resize(CertificateAssetStore::kMaxBytes + 1));  // a sparse file
  f.close();
  // With reading denied, opening the file for its bytes would fail, so tooLarge can only come from
  // a look at the file size.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));  // unreadable
  EXPECT_EQ(errorOf([&] { (void)store.importFile(path); }), CertificateAssetError::tooLarge);
}

TEST_F(CertificateAssetStoreTest, OneFilePerBytesAndAKilledImportIsReplaced) {
  const QByteArray logo = testing::certPng(Qt::darkGreen);
  const QString id = store.importBytes(logo);
  EXPECT_EQ(store.importBytes(logo), id);
  EXPECT_EQ(QDir(store.resolveDirectory()).entryList(QDir::Files).size(), 1);

  // An interrupted earlier write left half the image under its id.
  writeFile(*store.fileFor(id), logo.left(logo.size() / 2));
  // Finding a file under the right id is not enough to skip the write. The half image has to be
  // replaced by the full one, which the next line reads back.
  EXPECT_EQ(store.importBytes(logo), id);
  EXPECT_EQ(store.readBytes(id), logo);
  EXPECT_EQ(QDir(store.resolveDirectory()).entryList(QDir::Files), QStringList{id});

  // Three ids that read as no image instead of throwing: none at all, one that points outside the
  // folder, and a well-formed one (64 digits and .png) with no file behind it.
  EXPECT_EQ(store.readBytes(std::nullopt), std::nullopt);
  EXPECT_EQ(store.readBytes(u"../outside.png"_s), std::nullopt);
  EXPECT_EQ(store.readBytes(QString(64, u'0') + u".png"_s), std::nullopt);
}

TEST_F(CertificateAssetStoreTest, PruneDeletesStrayFilesOnly) {
  const QString keep = store.importBytes(testing::certPng(Qt::red));
  const QString stray = store.importBytes(testing::certPng(Qt::blue));
  const QString folder = store.resolveDirectory();
  writeFile(folder + u"/notes.txt"_s, "x");
  ASSERT_TRUE(QDir(folder).mkdir(u"sub"_s));
  writeFile(folder + u"/sub/inner.png"_s, "x");
  // The two are the unreferenced image and notes.txt, so a file need not be an image to be
  // removed. The prune stays in the top folder, and sub/inner.png is neither counted nor deleted.
  EXPECT_EQ(store.pruneUnreferenced({keep}), 2);
  EXPECT_TRUE(QFile::exists(*store.fileFor(keep)));
  EXPECT_FALSE(QFile::exists(folder + u"/"_s + stray));
  EXPECT_TRUE(QFile::exists(folder + u"/sub/inner.png"_s));
}

class CertificateSettingsRepositoryImplTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    // The base class has to run first, since c() below needs the database it opens.
    CertificateDatabaseFixture::SetUp();
    store = std::make_shared<CertificateAssetStore>();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Sara')");
  }
  // The result keeps a pointer to the account's DAO, so the account must outlive it. The file name
  // is built from the uid: certUid would give tavrin_certUid.sqlite.
  CertificateSettingsRepositoryImpl repository(AppDatabase& account) {
    return CertificateSettingsRepositoryImpl({.dao = &account.certificatesDao(), .assets = store,
                                              .ownDatabaseFileName = u"tavrin_"_s + account.uid() + u".sqlite"_s});
  }
  // Issues one certificate to student s1, who must already be in that account, and passes the
  // signature id in through the settings. Returns the id of the new record.
  QString issueWithSignature(AppDatabase& account, const QString& signatureId) {
    CertificatesRepositoryImpl certs({.dao = &account.certificatesDao()});
    CertificateDraft d = testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"x"_s);
    auto r = certs.issue(u"d"_s, d, true, {.signatureAssetId = signatureId});
    EXPECT_TRUE(r);
    return r->front().id;
  }
  std::shared_ptr<CertificateAssetStore> store;
};

TEST_F(CertificateSettingsRepositoryImplTest, SettingsRoundTripAndDamagedVisibility) {
  auto repo = repository(*db);
  auto none = repo.getSettings();
  ASSERT_TRUE(none);
  // An account that has never saved settings reads as the defaults, not as a failure.
  EXPECT_EQ(*none, CertificateSettings{});
  // The label is an empty string on purpose: it has to come back as empty and not as unset.
  const CertificateSettings s{.centerName = u"Nour"_s, .signatureLabel = u""_s,
                              .defaultVisibility = CertificateVisibility().withField(CertificateFieldKey::rank, false)};
  ASSERT_TRUE(repo.saveSettings(s));
  auto read = repo.getSettings();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->centerName, u"Nour"_s);
  EXPECT_EQ(read->signatureLabel, u""_s);
  EXPECT_EQ(read->defaultVisibility, s.defaultVisibility);
  EXPECT_EQ(count(u"SELECT id FROM certificate_settings"_s), 1);
  // Damages the stored JSON behind the repository's back. The read still succeeds and falls back
  // to the default visibility.
  c().execute("UPDATE certificate_settings SET default_visibility_json = '[oops'");
  EXPECT_EQ(repo.getSettings()->defaultVisibility, CertificateVisibility());
}

TEST_F(CertificateSettingsRepositoryImplTest, ImportFailuresByKind) {
  auto repo = repository(*db);
  EXPECT_EQ(repo.importLogoFile(dir.filePath(u"deleted.png"_s)).error(),
            ValidationFailure(u"لم يعد الملف المحدد موجودًا."_s));
  // Four bytes are under the store's minimum. The 64 bytes in the next case are over it, so those
  // fail on their format instead.
  EXPECT_EQ(repo.importSignatureBytes("tiny").error(), ValidationFailure(u"الملف المحدد فارغ أو تالف."_s));
  EXPECT_EQ(repo.importSignatureBytes(QByteArray(64, 'g')).error(),
            ValidationFailure(u"الصيغة غير مدعومة. اختر صورة PNG أو JPEG."_s));
  // The message spells out the limit in megabytes, so a change to kMaxBytes has to change this
  // text as well.
  EXPECT_EQ(repo.importSignatureBytes(pngHeaderOf(CertificateAssetStore::kMaxBytes + 1)).error(),
            ValidationFailure(u"حجم الصورة كبير جدًا. اختر صورة أصغر من 8 ميجابايت."_s));
  EXPECT_TRUE(repo.importSignatureBytes(testing::certPng(Qt::black)));
}

TEST_F(CertificateSettingsRepositoryImplTest, BrandingOfDraftsAndRecords) {
  auto repo = repository(*db);
  // Three colours give three different contents and so three ids; with equal bytes the checks
  // below could not tell the images apart.
  const QByteArray logo = testing::certPng(Qt::red), saved = testing::certPng(Qt::black), drawn = testing::certPng(Qt::blue);
  const CertificateSettings s{.logoAssetId = store->importBytes(logo), .signatureAssetId = store->importBytes(saved),
                              .signatureLabel = u"Teacher"_s, .secondarySignatureName = u"Head"_s};
  const QString drawnId = store->importBytes(drawn);
  // A drawn signature wins over the saved one in the settings. The two flags after the id switch
  // the logo and the second signature's name on or off.
  auto b = repo.loadBrandingForDraft(drawnId, true, false, s, true);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->logo, logo);
  EXPECT_EQ(b->signature, drawn);
  EXPECT_EQ(b->secondarySignatureName, std::nullopt);
  auto noLogo = repo.loadBrandingForDraft(std::nullopt, false, true, s, true);
  EXPECT_EQ(noLogo->logo, std::nullopt);
  EXPECT_EQ(noLogo->signature, saved);
  EXPECT_EQ(noLogo->secondarySignatureName, u"Head"_s);
  // The last flag lets the saved signature stand in when none was drawn. With it off the result
  // has no signature, although the settings hold one.
  EXPECT_EQ(repo.loadBrandingForDraft(std::nullopt, true, false, s, false)->signature, std::nullopt);

  // The record brings its own ids and label, and no settings are passed in, so the image and label
  // come from what the record stored.
  CertificateRecord record{.logoAssetId = QString(64, u'e') + u".png"_s, .signatureAssetId = s.signatureAssetId,
                           .signatureLabelSnapshot = u"Then"_s};
  auto rb = repo.loadBrandingForRecord(record);
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->logo, std::nullopt);  // a missing file is no image, not a failure
  EXPECT_EQ(rb->signature, saved);
  EXPECT_EQ(rb->signatureLabel, u"Then"_s);
}

TEST_F(CertificateSettingsRepositoryImplTest, PruneKeepsWhatAnyAccountUses) {
  auto repo = repository(*db);
  const QString settingsLogo = store->importBytes(testing::certPng(Qt::red));
  const QString deletedRowSignature = store->importBytes(testing::certPng(Qt::black));
  const QString otherAccountSignature = store->importBytes(testing::certPng(Qt::darkBlue));
  const QString strayA = store->importBytes(testing::certPng(Qt::green));
  const QString strayB = store->importBytes(testing::certPng(Qt::yellow));
  ASSERT_TRUE(QDir(store->resolveDirectory()).mkdir(u"sub"_s));
  ASSERT_TRUE(repo.saveSettings({.logoAssetId = settingsLogo}));
  // This certificate is deleted on the next line, yet its signature image must survive: a deleted
  // certificate still counts as using it.
  const QString cert = issueWithSignature(*db, deletedRowSignature);
  ASSERT_TRUE(db->certificatesDao().deleteCertificateById(cert) == 1);
  {
    // The handle ends with this block, and the repository was given only the first account's DAO.
    // The prune therefore has to find the other account's database by itself.
    auto other = openAccount(u"otherUid"_s);
    other->connection().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Sara')");
    issueWithSignature(*other, otherAccountSignature);
  }
  auto pruned = repo.pruneUnusedAssets();
  ASSERT_TRUE(pruned) << pruned.error().message().toStdString();
  // Five images were stored and three are in use, which leaves strayA and strayB.
  EXPECT_EQ(*pruned, 2);
  QStringList left = QDir(store->resolveDirectory()).entryList(QDir::Files);
  // File names are hashes, so the directory order says nothing about the import order; both lists
  // are sorted before they are compared.
  left.sort();
  QStringList expected{settingsLogo, deletedRowSignature, otherAccountSignature};
  expected.sort();
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(QDir(store->resolveDirectory()).exists(u"sub"_s));
}

TEST_F(CertificateSettingsRepositoryImplTest, AnUnreadableAccountStopsThePruneBeforeAnyDelete) {
  auto repo = repository(*db);
  const QString stray = store->importBytes(testing::certPng(Qt::green));
  // The name follows the pattern of an account database, so the prune takes the file for an
  // account, but its content is not SQLite. The images that account uses are then unknown, and
  // even a plain stray has to stay.
  writeFile(dir.filePath(u"tavrin_broken.sqlite"_s), "this is not a database, just some bytes here.");
  EXPECT_EQ(repo.pruneUnusedAssets().error(), DatabaseFailure(u"تعذّر تنظيف الملفات غير المستخدمة."_s));
  EXPECT_TRUE(QFile::exists(*store->fileFor(stray)));
}

}  // namespace
}  // namespace quorvi
