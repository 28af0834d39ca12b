// The detail page's state holder over a real account database and the real
// renderer; wrappers only count reads or inject failures.
#include "features/certificates/presentation/bloc/certificate_detail_cubit.h"

#include "core/database/app_database.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/database_read_worker.h"

#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "certificate_test_fixture.h"

#include <QImage>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Decorator that passes every call to the wrapped repository unchanged, except getCertificateById,
// which is counted and can be made to fail. The tests use the count to tell whether the cubit went
// back to the repository for a record or worked from the one it was handed.
class CountingReadsRepository final : public CertificatesRepository {
public:
  explicit CountingReadsRepository(std::shared_ptr<CertificatesRepository> inner) : inner_(std::move(inner)) {}
  Result<std::vector<CertificateRecord>> issue(const QString& t, const CertificateDraft& d, bool a,
                                               const CertificateSettings& s) override {
    return inner_->issue(t, d, a, s);
  }
  QueryStream<std::vector<CertificateRecord>> watchCertificates(const CertificateHistoryFilter& f) override {
    return inner_->watchCertificates(f);
  }
  // The count goes up before the failure check, so a failed attempt counts as a read too. With
  // failReads set, the wrapped repository is not called at all.
  Result<CertificateRecord> getCertificateById(const QString& id) override {
    ++reads;
    if (failReads) return failed<CertificateRecord>(Failure(FailureKind::Database, u"تعذّر فتح الشهادة."_s));
    return inner_->getCertificateById(id);
  }
  Result<Unit> deleteCertificate(const QString& id) override { return inner_->deleteCertificate(id); }
  Result<std::vector<CertificateSavedReason>> getReasonPresets() override { return inner_->getReasonPresets(); }
  Result<Unit> recordReasonUse(const QString& l, const QString& t) override { return inner_->recordReasonUse(l, t); }
  Result<Unit> deleteReasonPreset(const QString& id) override { return inner_->deleteReasonPreset(id); }
  int reads = 0;
  bool failReads = false;

private:
  std::shared_ptr<CertificatesRepository> inner_;
};

// Builds the cubit's dependencies on one test database. Records are issued and deleted through
// inner, while the cubit is given certs, the counting wrapper around that same object, so both see
// the same rows.
class CertificateDetailCubitTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    // The base SetUp has to run first, because the insert below and the repositories that follow
    // use c() and db.
    CertificateDatabaseFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Sara'), ('s2', '1', 'Omar')");
    inner = std::make_shared<CertificatesRepositoryImpl>(
        CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()});
    certs = std::make_shared<CountingReadsRepository>(inner);
    // The settings repository gets this same store object, so a test that imports or removes an
    // image here changes what the cubit can find.
    assets = std::make_shared<CertificateAssetStore>();
    settings = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = assets, .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s});
    exports = std::make_shared<CertificateExportService>(
        CertificateExportService::Dependencies{.outputFolder = [this] { return dir.filePath(u"out"_s); }});
  }

  // Issues a certificate for one recipient and returns the stored record. The recipient's name is
  // always Sara, whichever student id is passed in.
  CertificateRecord issueOne(const QString& templateId = u"quorvi_modern_v1"_s, const QString& student = u"s1"_s,
                             const CertificateSettings& with = {}) {
    auto draft = testing::certDraft({testing::certRecipient(student, u"Sara"_s)}, u"For her effort"_s,
                                    templateId);
    auto records = inner->issue(u"Dec 14"_s, draft, false, with);
    EXPECT_TRUE(records);
    return records->front();
  }

  // Builds a cubit with no read worker, so load() goes through certs on the calling thread.
  // Passing an export service replaces the fixture's one, which is how a broken renderer is put
  // in.
  std::unique_ptr<CertificateDetailCubit> make(std::shared_ptr<const CertificateExportService> with = nullptr) {
    return std::make_unique<CertificateDetailCubit>(CertificateDetailCubit::Dependencies{
        .certificates = certs, .settings = settings, .exports = with ? with : exports,
        .formatDate = [](const QDateTime& d) { return d.date().toString(u"MMM d, yyyy"_s); }, .isArabic = false});
  }

  // An error ends the wait just as a ready state does, so callers still have to check the status
  // afterwards.
  static bool settled(const CertificateDetailCubit& cubit) {
    return uikit::waitUntil([&] { return cubit.state().status != CertificateDetailStatus::loading; }, 15000);
  }

  std::shared_ptr<CertificatesRepositoryImpl> inner;
  std::shared_ptr<CountingReadsRepository> certs;
  std::shared_ptr<CertificateAssetStore> assets;
  std::shared_ptr<CertificateSettingsRepositoryImpl> settings;
  std::shared_ptr<CertificateExportService> exports;
};

TEST_F(CertificateDetailCubitTest, AHandedRecordIsDrawnWithoutReadingItEvenWhenDeleted) {
  const CertificateRecord record = issueOne();
  // The row is gone before render() is called, so a ready state can only come from the record that
  // was handed over.
  ASSERT_TRUE(inner->deleteCertificate(record.id));
  auto cubit = make();
  cubit->render(record);
  EXPECT_EQ(cubit->state().status, CertificateDetailStatus::loading);  // drawn on a worker
  ASSERT_TRUE(settled(*cubit));
  const CertificateDetailState& s = cubit->state();
  EXPECT_EQ(s.status, CertificateDetailStatus::ready);
  EXPECT_EQ(certs->reads, 0);
  ASSERT_TRUE(s.record);
  EXPECT_EQ(s.record->id, record.id);
  ASSERT_TRUE(s.image);
  QImage image;
  // Decoding the bytes shows that the state holds a real PNG. The expected ratio is 297 / 210,
  // about 1.414; a portrait page would give about 0.707 and fall far outside the 0.01 tolerance.
  ASSERT_TRUE(image.loadFromData(*s.image, "PNG"));
  // A4 landscape at 96 dpi.
  EXPECT_NEAR(double(image.width()) / image.height(), 297.0 / 210.0, 0.01);
  EXPECT_FALSE(s.templateWasReplaced);
  EXPECT_FALSE(s.errorMessage);
}

TEST_F(CertificateDetailCubitTest, LoadReadsByIdAndReportsMissingOrUnreadableRecords) {
  const CertificateRecord record = issueOne();
  auto cubit = make();
  cubit->load(record.id);
  ASSERT_TRUE(settled(*cubit));
  EXPECT_EQ(cubit->state().status, CertificateDetailStatus::ready);
  EXPECT_EQ(certs->reads, 1);

  struct Case {
    QString id;
    bool failReads;
    QString message;
  };
  // The first row asks for an id that was never stored while reads work. The second asks for a
  // stored id while the wrapper fails. Each has its own message, so the two causes cannot be mixed
  // up.
  const Case cases[] = {
      {u"never-issued"_s, false, u"لم يتم العثور على الشهادة."_s},
      {record.id, true, u"تعذّر فتح الشهادة."_s},
  };
  for (const Case& c : cases) {
    certs->failReads = c.failReads;
    auto failing = make();
    failing->load(c.id);
    // There is no wait here: without a worker the read happens inside load(), and a failed read
    // ends in the error state before load() returns.
    EXPECT_EQ(failing->state().status, CertificateDetailStatus::error) << c.id.toStdString();
    EXPECT_FALSE(failing->state().record);
    EXPECT_FALSE(failing->state().image);
    EXPECT_EQ(failing->state().errorMessage, c.message);
    // Payloads are built from the held record, so without one the list is empty and there is
    // nothing to export.
    EXPECT_TRUE(failing->payloads().empty());
    failing->clearError();
    EXPECT_FALSE(failing->state().errorMessage);
  }
}

// On the read worker the record is read off this thread; a missing record
// or a failed read is the page's message, never a blank certificate.
TEST_F(CertificateDetailCubitTest, OnTheReadWorkerTheRecordIsReadOffThisThread) {
  const CertificateRecord record = issueOne();
  // The worker is given a factory for a connection of its own instead of the fixture's. The file
  // path is taken from c() here, on the test thread, and captured by value, so the factory does
  // not touch the fixture's connection.
  auto worker = std::make_shared<DatabaseReadWorker>([file = c().filePath()] {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  });
  // Both values are shared between the test thread and the code that runs on the worker, hence the
  // atomics.
  std::atomic<int> readsOnThisThread = 0;
  std::atomic<bool> failReads = false;
  QThread* const ui = QThread::currentThread();
  // Hides the fixture's make() and adds the worker and a readById callback. certs is still
  // supplied, so its count staying at zero shows that the callback took the place of the
  // repository read.
  const auto make = [&] {
    return std::make_unique<CertificateDetailCubit>(CertificateDetailCubit::Dependencies{
        .certificates = certs, .settings = settings, .exports = exports,
        .formatDate = [](const QDateTime& d) { return d.date().toString(u"MMM d, yyyy"_s); }, .isArabic = false,
        .worker = worker,
        .readById = [&](DatabaseConnection& on, const QString& id) {
          if (QThread::currentThread() == ui) ++readsOnThisThread;
          // Querying a table that does not exist causes a genuine database error, so a stored id
          // can be used for the failure case.
          if (failReads) on.execute("SELECT * FROM no_such_table");
          return CertificatesRepositoryImpl::readCertificateById(on.dao<CertificatesDao>(), id);
        }});
  };
  struct Case {
    const char* name;
    QString id;
    bool fail;
    std::optional<QString> message;
  };
  for (const Case& k : {Case{"stored", record.id, false, std::nullopt},
                        Case{"missing", u"nope"_s, false, u"لم يتم العثور على الشهادة."_s},
                        Case{"failed read", record.id, true, u"تعذّر فتح الشهادة."_s}}) {
    // Set before load(), since the worker may run the callback at any moment after that.
    failReads = k.fail;
    auto cubit = make();
    cubit->load(k.id);
    // The state must still be loading when load() returns, unlike the path without a worker, where
    // a failed read is reported at once.
    EXPECT_EQ(cubit->state().status, CertificateDetailStatus::loading) << k.name;
    // settled() would accept any state other than loading. This wait also asks for the image when
    // the state is ready, so the stored case cannot pass before its drawing has arrived.
    ASSERT_TRUE(uikit::waitUntil([&] {
      const CertificateDetailState& s = cubit->state();
      return s.status == CertificateDetailStatus::error || (s.status == CertificateDetailStatus::ready && s.image);
    }, 15000)) << k.name;
    const CertificateDetailState& s = cubit->state();
    EXPECT_EQ(s.errorMessage, k.message) << k.name;
    if (!k.message) {
      ASSERT_TRUE(s.record) << k.name;
      EXPECT_EQ(s.record->reasonSnapshot, record.reasonSnapshot);
    }
  }
  // Checked once after the loop, so it covers the stored, missing and failing reads together.
  EXPECT_EQ(readsOnThisThread.load(), 0);
  EXPECT_EQ(certs->reads, 0);
}

TEST_F(CertificateDetailCubitTest, AReplacedTemplateIsDrawnWithTheDefaultAndFlagged) {
  // The second row is the control: a known template gives the same descriptor id but leaves the
  // flag false. The flag is therefore what tells a replaced design from a certificate that was
  // issued with the default.
  for (const auto& [templateId, replaced] :
       std::vector<std::pair<QString, bool>>{{u"quorvi_gold_v1_gone"_s, true}, {u"quorvi_modern_v1"_s, false}}) {
    const CertificateRecord record = issueOne(templateId);
    auto cubit = make();
    cubit->render(record);
    ASSERT_TRUE(settled(*cubit));
    EXPECT_EQ(cubit->state().status, CertificateDetailStatus::ready) << templateId.toStdString();
    EXPECT_EQ(cubit->state().templateWasReplaced, replaced) << templateId.toStdString();
    EXPECT_TRUE(cubit->state().image);
    ASSERT_EQ(cubit->payloads().size(), 1u);
    EXPECT_EQ(cubit->payloads().front().descriptor.id, u"quorvi_modern_v1"_s);
  }
}

TEST_F(CertificateDetailCubitTest, ARenderFailureKeepsTheRecordAndSaysSo) {
  const CertificateRecord record = issueOne();
  // The font loader returns an error, so rendering fails although the record itself is fine.
  auto broken = std::make_shared<CertificateExportService>(CertificateExportService::Dependencies{
      .fonts = [] { return std::expected<CertificateFontSet, QString>(std::unexpected(u"no fonts"_s)); }});
  auto cubit = make(broken);
  cubit->render(record);
  ASSERT_TRUE(settled(*cubit));
  EXPECT_EQ(cubit->state().status, CertificateDetailStatus::error);
  ASSERT_TRUE(cubit->state().record);
  EXPECT_EQ(cubit->state().record->id, record.id);
  EXPECT_FALSE(cubit->state().image);
  EXPECT_EQ(cubit->state().errorMessage, u"تعذّر عرض الشهادة."_s);
  // The actions still have the record to render from.
  EXPECT_EQ(cubit->payloads().size(), 1u);
}

TEST_F(CertificateDetailCubitTest, PayloadsReadTheCurrentImagesOfTheRecordsAssets) {
  const QString logo = assets->importBytes(testing::certPng(Qt::darkGreen));
  CertificateSettings with;
  with.logoAssetId = logo;
  with.signatureLabel = u"Principal"_s;
  // The logo and signature label reach the record through the settings passed at issue time, not
  // through the settings repository.
  CertificateRecord record = issueOne(u"quorvi_modern_v1"_s, u"s1"_s, with);
  auto cubit = make();
  cubit->render(record);
  ASSERT_TRUE(settled(*cubit));
  auto payloads = cubit->payloads();
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_EQ(payloads.front().studentName, u"Sara"_s);
  EXPECT_TRUE(payloads.front().logo.has_value());
  // A missing file draws the certificate without it.
  QFile::remove(*assets->fileFor(logo));
  // Asking again without a new render shows that payloads() looks the image up on each call: the
  // logo was there a moment ago and is absent once its file is removed.
  payloads = cubit->payloads();
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_FALSE(payloads.front().logo.has_value());
}

TEST_F(CertificateDetailCubitTest, AClosedHolderIgnoresALateRender) {
  const CertificateRecord record = issueOne();
  auto cubit = make();
  cubit->render(record);
  // Closing right after render() leaves the drawing still under way, so its result arrives at a
  // holder that is already closed.
  cubit->close();
  testing::processEvents(20);
  // The condition is never true, so this simply gives a late result 1.5 seconds to turn up. Either
  // a success or a failure would have moved the status away from loading.
  uikit::waitUntil([] { return false; }, 1500);
  EXPECT_EQ(cubit->state().status, CertificateDetailStatus::loading);
}

}  // namespace
}  // namespace quorvi
