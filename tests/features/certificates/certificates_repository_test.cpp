/*
 * Tests the certificates repository from issuing to listing, deleting and surviving a killed
 * process. The ordinary tests use a fixed clock, a counting backup stub and sometimes chosen ids,
 * then check both the returned records and the rows in the database. The crash tests copy a
 * prepared account, run the issue in child processes that are killed part way, reopen each copy
 * and require a whole batch or none. The documents path is a process-wide override that these
 * tests repoint at each copy, so they set it back at the end.
 */
#include "features/certificates/data/repositories/certificates_repository_impl.h"

#include "core/database/daos/certificates_dao.h"
#include "core/di/account_maintenance_services.h"

#include "certificate_test_fixture.h"

#include <QCoreApplication>
#include <QDir>

#include "core/platform/app_directories.h"
#include "crash_harness.h"
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include <QCryptographicHash>

#include <iostream>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

class CountingCloudBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  // Counts calls so that tests can tell a stored change from a failed one; the other hooks do
  // nothing.
  void markDirty() override { ++dirty; }
  int dirty = 0;
};

class CertificatesRepositoryImplTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    // Three students, so that a batch is large enough to fail or be killed between rows.
    for (const auto& [id, name] : {std::pair{u"s1"_s, u"Sara"_s}, {u"s2"_s, u"Omar"_s}, {u"s3"_s, u"Laila"_s}}) {
      c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
    }
    for (const QString& g : {u"g1"_s, u"g2"_s}) {
      c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES (?, '1', ?)", {g, g});
    }
  }
  // Without a uuid function the repository makes its own ids; passing one lets a test force a
  // collision. The result keeps pointers to the fixture's DAO and backup counter, so it must not
  // outlive the fixture.
  CertificatesRepositoryImpl repository(std::function<QString()> uuid = {}) {
    return CertificatesRepositoryImpl({.dao = &db->certificatesDao(), .uuid = std::move(uuid),
                                       .clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); },
                                       .cloudBackup = &backup});
  }
  CertificateDraft threeStudents() {
    // Only Sara has a group of her own. The other two fall back to the source group g1, and the
    // name token gives each record a different reason.
    CertificateDraft d = testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s, u"g2"_s),
                                             testing::certRecipient(u"s2"_s, u"Omar"_s),
                                             testing::certRecipient(u"s3"_s, u"Laila"_s)},
                                            u"Well done {{student_name}}"_s);
    d.sourceGroupId = u"g1"_s;
    return d;
  }
  [[nodiscard]] std::vector<CertificateRecord> history(CertificatesRepositoryImpl& repo,
                                                       const CertificateHistoryFilter& filter = {}) {
    std::vector<CertificateRecord> got;
    // Takes the first delivery of the live list and then lets the subscription go. The callback
    // writes to got, which is declared first and so outlives it.
    auto sub = repo.watchCertificates(filter).listen([&](const auto& rows) { got = rows; });
    QCoreApplication::processEvents();
    return got;
  }

  CountingCloudBackup backup;
  // Readable names instead of real image ids, which is enough for tests that only check which id
  // lands in which column.
  CertificateSettings settings{.logoAssetId = u"logo.png"_s, .signatureAssetId = u"saved.png"_s,
                               .signatureLabel = u"المعلم"_s, .secondarySignatureAssetId = u"second.png"_s,
                               .secondarySignatureLabel = u"Head"_s, .secondarySignatureName = u"Mona"_s};
};

TEST_F(CertificatesRepositoryImplTest, IssuesOneRecordPerRecipientInOneBatch) {
  auto repo = repository();
  auto single = repo.issue(u"d"_s, testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"x"_s), true, settings);
  ASSERT_TRUE(single) << single.error().message().toStdString();
  // A lone certificate is no batch, so it carries no batch id.
  EXPECT_EQ(single->front().batchId, std::nullopt);

  auto batch = repo.issue(u"d"_s, threeStudents(), true, settings);
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->size(), 3u);
  const CertificateRecord& a = (*batch)[0];
  EXPECT_TRUE(a.batchId.has_value());
  QSet<QString> ids;
  for (const CertificateRecord& r : *batch) {
    EXPECT_EQ(r.batchId, a.batchId);
    // One timestamp is taken for the whole batch, not one per row.
    EXPECT_EQ(r.createdAt, a.createdAt);
    ids.insert(r.id);
  }
  EXPECT_EQ(ids.size(), 3);
  EXPECT_EQ(a.groupId, u"g2"_s);            // its own group
  EXPECT_EQ((*batch)[1].groupId, u"g1"_s);  // the draft's group
  // The token is resolved per recipient when issuing, and the finished text is stored.
  EXPECT_EQ((*batch)[1].reasonSnapshot, u"Well done Omar"_s);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM certificates"_s), 4);
  const auto reasons = repo.getReasonPresets();
  ASSERT_TRUE(reasons);
  // One preset for "x" and one for the batch. The batch's preset keeps the unresolved template, so
  // three different resolved texts count as one reason, and using it does not mark it as saved.
  ASSERT_EQ(reasons->size(), 2u);
  bool found = false;
  for (const auto& r : *reasons) found = found || (r.templateText == u"Well done {{student_name}}"_s && !r.isSaved);
  EXPECT_TRUE(found);
  // One mark per successful issue call: four rows were stored but only two calls were made.
  EXPECT_EQ(backup.dirty, 2);
}

TEST_F(CertificatesRepositoryImplTest, AFailedSecondInsertStoresNothing) {
  // The counter makes only the first call return a distinct value.
  int calls = 0;
  // The batch id, then the same id for two records: the second insert fails.
  auto repo = repository([&calls] { return ++calls == 1 ? u"batch"_s : u"same-id"_s; });
  auto result = repo.issue(u"d"_s, threeStudents(), true, settings);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), DatabaseFailure(u"تعذّر إنشاء الشهادات."_s));
  // The first row had been accepted before the second one failed, so zero rows shows that the
  // whole batch was rolled back.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM certificates"_s), 0);
  // The reason use is not recorded and the backup is not marked either: a failed issue leaves no
  // side effects.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM certificate_reason_presets"_s), 0);
  EXPECT_EQ(backup.dirty, 0);

  // A draft without recipients is refused as a validation failure, with its own message rather
  // than the database one.
  auto invalid = repo.issue(u"d"_s, testing::certDraft({}, u"x"_s), true, settings);
  EXPECT_EQ(invalid.error(), ValidationFailure(u"اختر طالبًا واحدًا على الأقل واكتب سبب الشهادة."_s));
}

TEST_F(CertificatesRepositoryImplTest, AssetIdsFollowVisibilityAndSignatureMode) {
  auto repo = repository();
  // Each row names the mode and visibility to set, then the ids and name the record should hold;
  // nullopt means the column stays empty.
  struct Case {
    CertificateSignatureMode mode;
    CertificateVisibility visibility;
    std::optional<QString> logo, signature, second, secondName;
  };
  // withField() hands back a changed copy, so the rows below can build on this value without
  // affecting each other.
  const CertificateVisibility withSecond = CertificateVisibility().withField(K::secondarySignature, true);
  // By default the second signature is hidden. The middle row shows it and swaps the saved
  // signature for the fresh one. The last row hides the logo and turns the main signature off, yet
  // keeps the second one.
  const Case cases[] = {
      {CertificateSignatureMode::saved, {}, u"logo.png"_s, u"saved.png"_s, std::nullopt, std::nullopt},
      {CertificateSignatureMode::fresh, withSecond, u"logo.png"_s, u"fresh.png"_s, u"second.png"_s, u"Mona"_s},
      {CertificateSignatureMode::none, withSecond.withField(K::logo, false).withField(K::signature, false),
       std::nullopt, std::nullopt, u"second.png"_s, u"Mona"_s},
  };
  for (const Case& c : cases) {
    CertificateDraft d = testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"x"_s);
    d.signatureMode = c.mode;
    // Set in every row, so that the saved and none rows prove the mode decides and not the mere
    // presence of an id.
    d.freshSignatureAssetId = u"fresh.png"_s;
    d.config.visibility = c.visibility;
    auto r = repo.issue(u"d"_s, d, true, settings);
    ASSERT_TRUE(r);
    const CertificateRecord& rec = r->front();
    EXPECT_EQ(rec.logoAssetId, c.logo);
    EXPECT_EQ(rec.signatureAssetId, c.signature);
    EXPECT_EQ(rec.secondarySignatureAssetId, c.second);
    EXPECT_EQ(rec.secondarySignatureNameSnapshot, c.secondName);
    EXPECT_EQ(rec.secondarySignatureLabelSnapshot, u"Head"_s);  // whatever the visibility
    EXPECT_EQ(rec.signatureLabelSnapshot, u"المعلم"_s);
  }
}

TEST_F(CertificatesRepositoryImplTest, ReasonLabels) {
  const auto label = [](CertificateReasonPreset preset, const QString& text, bool ar) {
    return CertificatesRepositoryImpl::reasonLabel({preset, text, std::nullopt}, ar);
  };
  // A built-in preset has a fixed label and ignores the text; only a custom reason takes its label
  // from what was typed.
  EXPECT_EQ(label(CertificateReasonPreset::fullMarks, u"whatever"_s, false), u"Full marks"_s);
  EXPECT_EQ(label(CertificateReasonPreset::custom, u"   "_s, true), u"سبب مخصص"_s);
  EXPECT_EQ(label(CertificateReasonPreset::custom, u""_s, false), u"Custom reason"_s);
  // Exactly 40 units stay whole; from 41 on, the first 40 are kept and an ellipsis is added.
  EXPECT_EQ(label(CertificateReasonPreset::custom, QString(40, u'a'), false), QString(40, u'a'));
  EXPECT_EQ(label(CertificateReasonPreset::custom, QString(41, u'a'), false), QString(40, u'a') + u"…"_s);
  // 39 letters and an emoji: the cut keeps the pair whole.
  EXPECT_EQ(label(CertificateReasonPreset::custom, QString(39, u'a') + u"😀b"_s, false), QString(39, u'a') + u"…"_s);
}

TEST_F(CertificatesRepositoryImplTest, AFailingReasonRecordStillIssues) {
  // Removing the table makes only the reason bookkeeping fail, while the certificates table still
  // works.
  c().execute("DROP TABLE certificate_reason_presets");
  auto repo = repository();
  // Must exist before the issue, since the warning is logged during that call.
  testing::LogCapture log;
  auto r = repo.issue(u"d"_s, testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"x"_s), true, settings);
  // Recording the reason is secondary: its failure is logged and the issued certificate stands.
  ASSERT_TRUE(r);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM certificates"_s), 1);
  EXPECT_TRUE(log.contains(u"Recording certificate reason use failed: "_s));
  EXPECT_EQ(repo.getReasonPresets().error(), DatabaseFailure(u"تعذّر تحميل الأسباب المحفوظة."_s));
}

TEST_F(CertificatesRepositoryImplTest, EmptyConfigSoftDeleteAndTheLiveList) {
  auto repo = repository();
  auto issued = repo.issue(u"d"_s, threeStudents(), false, settings);
  ASSERT_TRUE(issued);
  const QString first = (*issued)[0].id;
  // Writes a snapshot without any keys, which the normal issue path would not store here. The
  // template must then come from its column, and the logo position and size from their defaults.
  c().execute("UPDATE certificates SET template_config_snapshot = '{}', template_id = 'royal_gold_v1' WHERE id = ?",
              {first});
  auto read = repo.getCertificateById(first);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->config.templateId, u"royal_gold_v1"_s);
  EXPECT_EQ(read->config.logoPosition, CertificateLogoPosition::topCenter);
  EXPECT_EQ(read->config.logoSize, CertificateLogoSize::medium);

  // Filters take a search text and a type. The percent sign is searched for as a character, and
  // since no record contains one, nothing matches; as a wildcard it would have matched all three.
  EXPECT_EQ(history(repo).size(), 3u);
  EXPECT_EQ(history(repo, {u"omar"_s, std::nullopt}).size(), 1u);  // LIKE ignores ASCII case
  EXPECT_EQ(history(repo, {u"%"_s, std::nullopt}).size(), 0u);     // found literally
  // These certificates were issued with the draft's default type, so another type finds none.
  EXPECT_EQ(history(repo, {std::nullopt, u"excellence"_s}).size(), 0u);

  ASSERT_TRUE(repo.deleteCertificate(first));
  EXPECT_EQ(repo.getCertificateById(first).error(), DatabaseFailure(u"لم يتم العثور على الشهادة."_s));
  EXPECT_EQ(history(repo).size(), 2u);
  // The deleted row must still exist for this query to return a value, and it is flagged as not
  // synced.
  EXPECT_EQ(count(u"SELECT is_synced FROM certificates WHERE id = ?"_s, {first}), 0);
  EXPECT_EQ(db->certificatesDao().getReferencedAssetIds().size(), 0);  // made-up ids are no image ids
}

// The history's rows are the shown fields of the whole records, in their
// order, whatever the settings text holds; deleted ones are left out.
TEST_F(CertificatesRepositoryImplTest, TheHistoryRowsAreTheFieldsOfTheWholeRecords) {
  // Mirrors the columns that matter here; student, group, config and the two times vary
  // independently between rows.
  struct Row {
    QString id, type, templateId, config, name, title, reason;
    std::optional<QString> student, group;
    QDateTime issued, created;
  };
  const QDateTime day(QDate(2026, 3, 1), QTime(9, 0));
  // The settings texts cover valid JSON, an empty text, broken JSON, a template id that is a
  // number, and blanks. Row c has wildcard characters in its title, and "gone" has the latest
  // issue date, so it would head the list if deletion were ignored.
  const std::vector<Row> rows{
      {u"a"_s, u"excellence"_s, u"classic"_s, uR"({"templateId":"modern","accentVariant":"gold"})"_s,
       u"سارة أحمد"_s, u"شهادة تفوق"_s, u"لتميّزها"_s, u"s1"_s, u"المجموعة الأولى"_s, day, day},
      {u"b"_s, u"excellence"_s, u"classic"_s, QString(), u"عمر"_s, u"Title"_s, u"r"_s, std::nullopt, std::nullopt,
       day, day.addSecs(60)},
      {u"c"_s, u"completion"_s, u"modern"_s, u"{not json"_s, u"Laila"_s, u"100% _done_"_s, u"r"_s, u"s3"_s,
       u""_s, day.addDays(-1), day},
      {u"d"_s, u"custom"_s, u"classic"_s, uR"({"templateId":7})"_s, u"ليلى"_s, u"t"_s, u"r"_s, u"s2"_s,
       u"g"_s, day.addDays(2), day},
      {u"e"_s, u"unknown kind"_s, u"royal_gold_v1"_s, u"  "_s, u"Sara"_s, u"t"_s, u"r"_s, std::nullopt,
       std::nullopt, day, day.addSecs(-60)},
      {u"gone"_s, u"excellence"_s, u"classic"_s, QString(), u"سارة"_s, u"t"_s, u"r"_s, std::nullopt,
       std::nullopt, day.addDays(5), day},
  };
  std::vector<CertificatesCompanion> companions;
  for (const Row& r : rows) {
    // Going through the DAO rather than issue() allows texts and types that a normal draft would
    // not produce. Optional columns are assigned after insert(), and both timestamps are set by
    // hand to make the order predictable.
    CertificatesCompanion c =
        CertificatesCompanion::insert(r.type, r.templateId, r.title, r.name, r.reason, r.issued, r.config);
    c.id = r.id;
    c.studentId = r.student;
    c.groupNameSnapshot = r.group;
    c.createdAt = r.created;
    c.updatedAt = r.created;
    companions.push_back(std::move(c));
  }
  db->certificatesDao().insertCertificates(companions);
  c().execute("UPDATE certificates SET is_deleted = 1 WHERE id = 'gone'");

  auto repo = repository();
  for (const CertificateHistoryFilter& filter :
       {CertificateHistoryFilter{}, CertificateHistoryFilter{u"سارة"_s, std::nullopt},
        CertificateHistoryFilter{u"%"_s, std::nullopt}, CertificateHistoryFilter{std::nullopt, u"excellence"_s}}) {
    std::vector<CertificateHistoryRow> expected;
    // The expected rows are cut down from the full records of the live list, so the lighter query
    // is checked against the complete one under each filter.
    for (const CertificateRecord& r : history(repo, filter)) expected.push_back(CertificateHistoryRow::of(r));
    const auto got = CertificatesRepositoryImpl::readCertificates(db->certificatesDao(), filter);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, expected) << filter.query.value_or(u"-"_s).toStdString();
  }
  const auto all = CertificatesRepositoryImpl::readCertificates(db->certificatesDao(), {});
  ASSERT_TRUE(all);
  QStringList order;
  for (const CertificateHistoryRow& r : *all) order << r.id;
  // Latest issue date first, ties broken by the latest creation time. Row d is issued two days
  // later; b, a and e share a day and were created at +60, 0 and -60 seconds; c is issued a day
  // earlier.
  EXPECT_EQ(order, (QStringList{u"d"_s, u"b"_s, u"a"_s, u"e"_s, u"c"_s}));
  EXPECT_EQ((*all)[2].templateId, u"modern"_s);  // the settings text names it
  EXPECT_EQ((*all)[0].templateId, u"classic"_s);  // a malformed name falls back to the column
}

TEST_F(CertificatesRepositoryImplTest, SavedReasonsStaySaved) {
  auto repo = repository();
  // Recording a reason by hand marks it as saved, which merely issuing with it does not.
  ASSERT_TRUE(repo.recordReasonUse(u"Mine"_s, u"text"_s));
  // The same text is matched to the existing preset instead of adding a second one. The use count
  // goes from 1 to 2 and the label follows the latest use, but the saved mark is kept.
  ASSERT_TRUE(repo.issue(u"d"_s, testing::certDraft({testing::certRecipient(u"s1"_s, u"Sara"_s)}, u"text"_s), false,
                         settings));
  auto reasons = repo.getReasonPresets();
  ASSERT_TRUE(reasons);
  ASSERT_EQ(reasons->size(), 1u);
  EXPECT_TRUE(reasons->front().isSaved);
  EXPECT_EQ(reasons->front().useCount, 2);
  EXPECT_EQ(reasons->front().label, u"text"_s);
  ASSERT_TRUE(repo.deleteReasonPreset(reasons->front().id));
  EXPECT_TRUE(repo.getReasonPresets()->empty());
}

// ---- crash safety ------------------------------------------------------------

// A batch of three certificates killed at random points while it is issued:
// the account opens whole and the batch is all there or not at all.
class CertificatesRepositoryCrashTest : public CertificatesRepositoryImplTest {
protected:
  // The repository borrows a DAO from the database. It is declared second and therefore destroyed
  // first.
  struct CrashAccount {
    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<CertificatesRepositoryImpl> repository;
  };
  CrashAccount openCrashAccount(const QString& folder) {
    // The override has to be in place before the account opens, or it would open the file of the
    // previous folder.
    AppDirectories::setDocumentsPathOverride(folder);
    CrashAccount a;
    a.database = openAccount(u"certUid"_s);
    a.repository = std::make_unique<CertificatesRepositoryImpl>(CertificatesRepositoryImpl::Dependencies{
        .dao = &a.database->certificatesDao(),
        .uuid = {},
        .clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); },
        .cloudBackup = &backup});
    return a;
  }
  // The name the account file has on disk for the uid used here; the copies below depend on it.
  QString accountFileName() const { return u"tavrin_certUid.sqlite"_s; }
};

// The disabled prefix keeps this body out of ordinary runs. The parent test starts it by name in a
// child process, and without a kill point it skips itself.
TEST_F(CertificatesRepositoryCrashTest, DISABLED_CrashChild) {
  const std::optional<long long> killAt = testing::crashChildKillAt();
  if (!killAt) GTEST_SKIP() << "run by KilledAtRandomPointsTheBatchIsWholeOrAbsent";
  CrashAccount a = openCrashAccount(testing::crashChildDir());
  // Built before the kill is armed, so that only the issue itself can be hit.
  const CertificateDraft batch = threeStudents();
  testing::armCrashKill(a.database->connection().handle(), *killAt);
  (void)a.repository->issue(u"14/12/2026"_s, batch, true, settings);
  // Reached only if the issue ran to its end, so the parent can tell a survivor from a killed
  // child.
  testing::crashChildNotKilled();
}

TEST_F(CertificatesRepositoryCrashTest, KilledAtRandomPointsTheBatchIsWholeOrAbsent) {
  // An untouched copy that each run starts from, so one kill cannot influence the next.
  const QString pristine = dir.filePath(u"pristine"_s);
  QDir().mkpath(pristine);
  // Moves everything from the write-ahead log into the main file; otherwise copying that single
  // file would miss the recent rows.
  c().execute("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(QFile::copy(dir.filePath(accountFileName()), QDir(pristine).filePath(accountFileName())));
  long long steps = 0;
  {
    // A full issue on a throwaway copy measures how many steps there are to kill at. The block
    // closes that account before the children start.
    const QString dry = dir.filePath(u"dry"_s);
    QDir().mkpath(dry);
    QFile::copy(dir.filePath(accountFileName()), QDir(dry).filePath(accountFileName()));
    CrashAccount a = openCrashAccount(dry);
    const CertificateDraft batch = threeStudents();
    // The same draft and arguments as in the child, so the count fits what the child will do.
    steps = testing::countCrashSteps(a.database->connection().handle(), [&] {
      ASSERT_TRUE(a.repository->issue(u"14/12/2026"_s, batch, true, settings).has_value());
    });
  }
  // Without counted steps there would be no point to kill at, and the loop below would prove
  // nothing.
  ASSERT_GT(steps, 0);
  const std::vector<testing::CrashChildRun> runs = testing::runCrashChildren(
      u"CertificatesRepositoryCrashTest.DISABLED_CrashChild"_s, pristine, dir.filePath(u"kills"_s), steps, 50, 107);
  for (const testing::CrashChildRun& run : runs) {
    SCOPED_TRACE("killed at step " + std::to_string(run.killAt) + " of " + std::to_string(steps));
    // A child that was not killed has tested no interruption, so it counts as an error and its
    // output is shown.
    EXPECT_TRUE(run.killed) << run.output.toStdString();
    AppDirectories::setDocumentsPathOverride(run.dir);
    // Opening the copy is part of the test: this is where SQLite deals with the log the killed
    // process left behind.
    std::unique_ptr<AppDatabase> after = openAccount(u"certUid"_s);
    DatabaseConnection& k = after->connection();
    EXPECT_EQ(k.scalar("PRAGMA integrity_check")->toText(), u"ok"_s);
    const qint64 rows = k.scalar("SELECT count(*) FROM certificates")->toInt64();
    // Three rows must also share one batch id; three rows from differing batches would not be a
    // whole batch.
    const qint64 batches = k.scalar("SELECT count(DISTINCT batch_id) FROM certificates")->toInt64();
    EXPECT_TRUE((rows == 3 && batches == 1) || rows == 0) << rows << " rows in " << batches << " batches";
  }
  // Later code in this process should again see the fixture's folder, not the last killed copy.
  AppDirectories::setDocumentsPathOverride(dir.path());
}

// The composer's whole issue, images included: a logo saved in the
// settings, a signature drawn for this batch, then the three rows naming
// both, killed at random times (inside file writes, syncs and renames as
// well as SQLite steps). When the account next opens its certificates it
// cleans what an interrupted issue left; after that every image a row or
// the settings name is on disk whole, and no other file is.
class CertificateIssueFilesCrashTest : public CertificatesRepositoryCrashTest {
protected:
  // The settings repository uses the account's DAO and the store, so it comes last and is
  // destroyed first.
  struct FilesAccount {
    CrashAccount account;
    std::shared_ptr<CertificateAssetStore> store;
    std::unique_ptr<CertificateSettingsRepositoryImpl> settings;
  };
  FilesAccount openFilesAccount(const QString& folder) {
    // Initialisers in braces run from left to right, so the folder override is set before the
    // store is created.
    FilesAccount a{openCrashAccount(folder), std::make_shared<CertificateAssetStore>(), nullptr};
    a.settings = std::make_unique<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &a.account.database->certificatesDao(),
        .assets = a.store,
        .ownDatabaseFileName = accountFileName(),
        .documentsFolder = {},
        .clock = {},
        .cloudBackup = nullptr});
    return a;
  }
  // What the composer does from the logo's import to the issued batch.
  static void issueWithImages(FilesAccount& a, const CertificateDraft& base, const QString& folder) {
    // Each step puts its file on disk before anything names it: the logo before the settings, the
    // signature before the rows. A kill in between can leave an unused file, but no reference to a
    // file that was never written.
    const Result<QString> logoId = a.settings->importLogoFile(QDir(folder).filePath(u"logo.png"_s));
    // Failures end the sequence quietly. The dry run in the parent test checks the row count for
    // that reason.
    if (!logoId) return;
    CertificateSettings stored = a.settings->getSettings().value_or(CertificateSettings{});
    stored.logoAssetId = *logoId;
    if (!a.settings->saveSettings(stored)) return;
    // One signature is imported for the whole batch, so the three rows must later name the same
    // id.
    const Result<QString> signature = a.settings->importSignatureBytes(testing::certPng(Qt::darkBlue, {200, 80}, true));
    if (!signature) return;
    CertificateDraft draft = base;
    draft.signatureMode = CertificateSignatureMode::fresh;
    draft.freshSignatureAssetId = *signature;
    (void)a.account.repository->issue(u"14/12/2026"_s, draft, true, stored);
  }
};

TEST_F(CertificateIssueFilesCrashTest, DISABLED_CrashChild) {
  const std::optional<long long> killAt = testing::crashChildKillAt();
  if (!killAt) GTEST_SKIP() << "run by KilledAtRandomTimesRowsAndFilesAgree";
  FilesAccount a = openFilesAccount(testing::crashChildDir());
  const CertificateDraft batch = threeStudents();
  // The kill is set by elapsed time and not by SQLite steps, so it can also land inside file work.
  // The account and the draft are prepared outside the timed part.
  testing::runTimedCrashChild(*killAt, [&] { issueWithImages(a, batch, testing::crashChildDir()); });
}

TEST_F(CertificateIssueFilesCrashTest, KilledAtRandomTimesRowsAndFilesAgree) {
  const QString pristine = dir.filePath(u"pristine"_s);
  QDir().mkpath(pristine);
  c().execute("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(QFile::copy(dir.filePath(accountFileName()), QDir(pristine).filePath(accountFileName())));
  {
    // The logo to import is part of the pristine folder, so every copy brings its own source file.
    // The block closes it, and so flushes it, before anything is copied.
    QFile logo(QDir(pristine).filePath(u"logo.png"_s));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(testing::certPng(Qt::darkGreen));
  }
  {
    const QString dry = dir.filePath(u"dry"_s);
    QDir().mkpath(dry);
    // Copies all files, because a run needs the logo as well as the database.
    for (const QString& name : QDir(pristine).entryList(QDir::Files))
      QFile::copy(QDir(pristine).filePath(name), QDir(dry).filePath(name));
    FilesAccount a = openFilesAccount(dry);
    issueWithImages(a, threeStudents(), dry);
    // Proves that the sequence works when nothing interrupts it. Otherwise a step that always
    // failed would leave zero rows everywhere and pass as "absent".
    ASSERT_EQ(a.account.database->connection().scalar("SELECT count(*) FROM certificates")->toInt64(), 3);
  }
  const QString child = u"CertificateIssueFilesCrashTest.DISABLED_CrashChild"_s;
  // Times an uninterrupted child, since a kill after a delay needs to know how long the work
  // lasts.
  const long long micros = testing::measureCrashChild(child, pristine, dir.filePath(u"measure"_s));
  ASSERT_GT(micros, 0);
  // A little past the measured end: children run side by side, a bit slower.
  const std::vector<testing::CrashChildRun> runs =
      testing::runCrashChildren(child, pristine, dir.filePath(u"kills"_s), micros + micros / 2, 50, 1071);
  // These totals are only printed at the end; no particular split between whole and absent is
  // required.
  int whole = 0;
  int absent = 0;
  for (const testing::CrashChildRun& run : runs) {
    SCOPED_TRACE("killed after " + std::to_string(run.killAt) + " of " + std::to_string(micros) + " us");
    EXPECT_TRUE(run.killed) << run.output.toStdString();
    // Reopened in this process with the same helper, so the checks use the real store and settings
    // code.
    FilesAccount a = openFilesAccount(run.dir);
    DatabaseConnection& k = a.account.database->connection();
    EXPECT_EQ(k.scalar("PRAGMA integrity_check")->toText(), u"ok"_s);
    // What the account does when it first opens its certificates.
    ASSERT_TRUE(a.settings->pruneUnusedAssets());
    const qint64 rows = k.scalar("SELECT count(*) FROM certificates")->toInt64();
    EXPECT_TRUE(rows == 3 || rows == 0) << rows << " rows";
    (rows == 3 ? whole : absent) += 1;
    // Images count as used if a row or the settings name them. A kill after the settings were
    // saved but before the rows were written leaves a logo that only the settings name.
    QSet<QString> named = a.account.database->certificatesDao().getReferencedAssetIds();
    named.unite(a.settings->getSettings()->referencedAssetIds());
    if (rows == 3) {
      // A whole batch shares one signature, and each of its rows names a logo.
      EXPECT_EQ(k.scalar("SELECT count(DISTINCT signature_asset_id) FROM certificates")->toInt64(), 1);
      EXPECT_EQ(k.scalar("SELECT count(*) FROM certificates WHERE logo_asset_id IS NOT NULL")->toInt64(), 3);
    }
    for (const QString& id : named) {
      const std::optional<QByteArray> bytes = a.store->readBytes(id);
      ASSERT_TRUE(bytes.has_value()) << "a row names " << id.toStdString() << ", which is not on disk";
      // The part of the id before the dot is the SHA-256 of the content in hex, so a truncated or
      // half-written file gives a different hash.
      EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex()),
                id.section(u'.', 0, 0))
          << id.toStdString() << " is not whole";
    }
    // The opposite direction: whatever is left in the folder must be named. Hidden files are
    // listed too, so that leftovers with a leading dot do not go unnoticed.
    for (const QString& file : QDir(a.store->resolveDirectory()).entryList(QDir::Files | QDir::Hidden)) {
      EXPECT_TRUE(named.contains(file)) << "no row names the file " << file.toStdString();
    }
  }
  std::cout << "issue killed " << runs.size() << " times: " << whole << " whole, " << absent << " absent\n";
  // Points the process back at the fixture's own folder after the last killed copy.
  AppDirectories::setDocumentsPathOverride(dir.path());
}

}  // namespace
}  // namespace quorvi
