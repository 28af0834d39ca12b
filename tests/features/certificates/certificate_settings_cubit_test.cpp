// The settings page's state holder over the real settings repository and
// asset store; a wrapper injects failures and watches the saves.
#include "features/certificates/presentation/bloc/certificate_settings_cubit.h"

#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include "certificate_test_fixture.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Tests the settings cubit against a real repository and asset store, with a forwarding wrapper
// between them that records each attempted save and can refuse reads or saves. The cubit talks to
// the wrapper, while the tests seed and check stored data through the inner repository, so those
// accesses are neither recorded nor refused. Expectations are therefore made in up to three
// places: the cubit's state, the recorded saves and what is stored. The status list filled by the
// subscription shows the order of state changes.
class WatchedSettingsRepository final : public CertificateSettingsRepository {
public:
  explicit WatchedSettingsRepository(std::shared_ptr<CertificateSettingsRepository> inner) : inner_(std::move(inner)) {}
  Result<CertificateSettings> getSettings() override {
    if (failReads) return failed<CertificateSettings>(DatabaseFailure(u"تعذّر تحميل إعدادات الشهادات."_s));
    return inner_->getSettings();
  }
  Result<CertificateSettings> saveSettings(const CertificateSettings& s) override {
    // Recorded before the failure check, so a refused save counts as an attempt too and
    // saved.back() is the latest value the cubit tried to store, not always one that was stored.
    saved.push_back(s);
    // The hook is emptied before it runs, so it fires for one save only. A hook that commits
    // another field leads to a second save, which would otherwise run the hook again and queue yet
    // another one without end.
    if (auto once = std::exchange(duringSave, nullptr)) once();
    if (failSaves) return failed<CertificateSettings>(DatabaseFailure(u"تعذّر حفظ إعدادات الشهادات."_s));
    return inner_->saveSettings(s);
  }
  Result<QString> importLogoFile(const QString& p) override { return inner_->importLogoFile(p); }
  Result<QString> importSignatureBytes(const QByteArray& b) override { return inner_->importSignatureBytes(b); }
  Result<CertificateBranding> loadBrandingForDraft(const std::optional<QString>& d, bool l, bool s2,
                                                   const CertificateSettings& s, bool u) override {
    return inner_->loadBrandingForDraft(d, l, s2, s, u);
  }
  Result<CertificateBranding> loadBrandingForRecord(const CertificateRecord& r) override {
    return inner_->loadBrandingForRecord(r);
  }
  Result<int> pruneUnusedAssets() override { return inner_->pruneUnusedAssets(); }

  bool failReads = false;
  bool failSaves = false;
  std::vector<CertificateSettings> saved;
  // Runs inside saveSettings, after the value is recorded and before it is stored, which lets a
  // test act while a save is still in progress.
  std::function<void()> duringSave;

private:
  std::shared_ptr<CertificateSettingsRepository> inner_;
};

class CertificateSettingsCubitTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    assets = std::make_shared<CertificateAssetStore>();
    inner = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = assets, .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s});
    repo = std::make_shared<WatchedSettingsRepository>(inner);
  }
  // Does not load. The listener is attached first, so a test that then calls load() also sees the
  // loading status. The cubit gets the asset store as const, so new images have to go in through
  // the repository.
  std::unique_ptr<CertificateSettingsCubit> make() {
    auto cubit = std::make_unique<CertificateSettingsCubit>(repo, std::shared_ptr<const CertificateAssetStore>(assets));
    sub = cubit->listen([this](const CertificateSettingsState& s) { statuses.push_back(s.status); });
    return cubit;
  }
  // Reads past the wrapper, so it works while failReads is set. The result is dereferenced
  // unchecked, which makes a successful read a precondition.
  [[nodiscard]] CertificateSettings stored() { return *inner->getSettings(); }
  // The file is closed when f goes out of scope, so the bytes are on disk before the caller hands
  // the path to an import.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  std::shared_ptr<CertificateAssetStore> assets;
  std::shared_ptr<CertificateSettingsRepositoryImpl> inner;
  std::shared_ptr<WatchedSettingsRepository> repo;
  std::vector<CertificateSettingsStatus> statuses;
  Subscription sub;
};

using St = CertificateSettingsStatus;

TEST_F(CertificateSettingsCubitTest, LoadGivesTheSettingsAndTheirImages) {
  const QString logo = assets->importBytes(testing::certPng(Qt::darkRed));
  // Two ids are stored but just one has a file behind it, which separates "has an id" from "has a
  // picture" in the checks below.
  ASSERT_TRUE(inner->saveSettings(CertificateSettings{.teacherDisplayName = u"Mona"_s, .logoAssetId = logo,
                                                      .signatureAssetId = u"gone.png"_s}));
  auto cubit = make();
  cubit->load();
  const CertificateSettingsState& s = cubit->state();
  EXPECT_EQ(s.status, St::ready);
  EXPECT_EQ(s.settings.teacherDisplayName, u"Mona"_s);
  EXPECT_TRUE(s.logoBytes);
  // A stored id whose file is missing: no picture, but the id stays.
  EXPECT_FALSE(s.signatureBytes);
  EXPECT_TRUE(s.settings.hasSignature());
  EXPECT_EQ(statuses, (std::vector<St>{St::loading, St::ready}));
}

TEST_F(CertificateSettingsCubitTest, EachCommitIsOneSaveOfTheTrimmedText) {
  auto cubit = make();
  cubit->load();
  struct Case {
    std::function<void()> commit;
    std::function<std::optional<QString>(const CertificateSettings&)> field;
    QString expected;
  };
  // Committing only spaces stores an empty string, not nullopt: "   " becomes "", so a field that
  // was emptied stays distinct from one that was never set. The name case trims "  Mona Adel " to
  // "Mona Adel".
  const Case cases[] = {
      {[&] { cubit->setTeacherName(u"  Mona Adel "_s); }, [](auto& s) { return s.teacherDisplayName; }, u"Mona Adel"_s},
      {[&] { cubit->setCenterName(u"   "_s); }, [](auto& s) { return s.centerName; }, u""_s},
      {[&] { cubit->setSignatureLabel(u"Head"_s); }, [](auto& s) { return s.signatureLabel; }, u"Head"_s},
      {[&] { cubit->setPreferredTemplate(u"quorvi_modern_v1"_s); }, [](auto& s) { return s.preferredTemplateId; },
       u"quorvi_modern_v1"_s},
  };
  for (const Case& c : cases) {
    const size_t before = repo->saved.size();
    // Drops the loading and ready entries from load(), or those of the previous case, so that the
    // list holds this commit alone.
    statuses.clear();
    c.commit();
    EXPECT_EQ(repo->saved.size(), before + 1);
    EXPECT_EQ(c.field(stored()), c.expected);
    EXPECT_EQ(c.field(cubit->state().settings), c.expected);
    EXPECT_EQ(statuses, (std::vector<St>{St::saving, St::ready}));
  }
  // The same text committed again is saved again.
  cubit->setTeacherName(u"Mona Adel"_s);
  // Four cases plus this repeat make five; the cubit does not skip a save because the text is
  // unchanged.
  EXPECT_EQ(repo->saved.size(), 5u);
  // Earlier fields survive later saves.
  EXPECT_EQ(stored().teacherDisplayName, u"Mona Adel"_s);
  EXPECT_EQ(stored().signatureLabel, u"Head"_s);
}

TEST_F(CertificateSettingsCubitTest, AFailedSaveKeepsTheLastSavedSettings) {
  auto cubit = make();
  cubit->load();
  cubit->setTeacherName(u"Mona"_s);
  repo->failSaves = true;
  cubit->setCenterName(u"Nile Centre"_s);
  // A refused save goes back to ready with a message, unlike a failed load, which ends in the
  // error status and blocks changes.
  EXPECT_EQ(cubit->state().status, St::ready);
  EXPECT_EQ(cubit->state().errorMessage, u"تعذّر حفظ إعدادات الشهادات."_s);
  // The refused centre name is not kept in the state either, so the state still matches what is
  // stored.
  EXPECT_EQ(cubit->state().settings.centerName, std::nullopt);
  cubit->clearError();
  repo->failSaves = false;
  // The next change builds on what was stored, not on the refused change.
  cubit->setSignatureLabel(u"Head"_s);
  // Three saves were attempted: Mona, the refused Nile Centre, then Head. The last carries Mona
  // and no centre, which shows that the refused value did not leak into it.
  EXPECT_EQ(repo->saved.back().centerName, std::nullopt);
  EXPECT_EQ(repo->saved.back().teacherDisplayName, u"Mona"_s);
}

TEST_F(CertificateSettingsCubitTest, MendNothingIsSavedAfterAFailedLoad) {
  // Seeded through the inner repository so that there is real data to lose. A save built on the
  // blank settings of a failed load would overwrite both names.
  ASSERT_TRUE(inner->saveSettings(CertificateSettings{.centerName = u"Nile"_s, .teacherDisplayName = u"Mona"_s}));
  repo->failReads = true;
  auto cubit = make();
  cubit->load();
  EXPECT_EQ(cubit->state().status, St::error);
  EXPECT_TRUE(cubit->state().loadFailed());
  EXPECT_EQ(cubit->state().errorMessage, u"تعذّر تحميل إعدادات الشهادات."_s);
  repo->saved.clear();
  cubit->setCenterName(u"Other"_s);
  cubit->setPreferredTemplate(u"quorvi_modern_v1"_s);
  cubit->removeLogo();
  // The import reports false here as well, so the caller can tell that the signature was not
  // taken.
  EXPECT_FALSE(cubit->setSignatureFromBytes(testing::certPng(Qt::black, QSize(120, 60), true)));
  EXPECT_TRUE(repo->saved.empty());
  EXPECT_EQ(stored().teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(stored().centerName, u"Nile"_s);
  // A load that works again lets changes through.
  repo->failReads = false;
  // The same cubit recovers; the block is lifted by a successful load and needs no new instance.
  cubit->load();
  cubit->setCenterName(u"Other"_s);
  EXPECT_EQ(stored().teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(stored().centerName, u"Other"_s);
}

TEST_F(CertificateSettingsCubitTest, MendSavesRunOneAtATimeEachOnTheLastSaved) {
  auto cubit = make();
  cubit->load();
  // A field committed while a save is running (a focus change as the page
  // redraws) waits for it and builds on what it stored.
  repo->duringSave = [&] { cubit->setCenterName(u"Nile"_s); };
  cubit->setTeacherName(u"Mona"_s);
  // The hook commits the centre while the teacher save is running. The first save was recorded
  // before the hook ran, so it holds Mona alone; the second holds Mona and Nile. Had the second
  // been built on the settings from before the first save, it would have erased Mona.
  ASSERT_EQ(repo->saved.size(), 2u);
  EXPECT_EQ(repo->saved[0].teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(repo->saved[0].centerName, std::nullopt);
  EXPECT_EQ(repo->saved[1].teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(repo->saved[1].centerName, u"Nile"_s);
  EXPECT_EQ(stored().teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(stored().centerName, u"Nile"_s);
  EXPECT_EQ(cubit->state().status, St::ready);
}

TEST_F(CertificateSettingsCubitTest, LogoAndSignatureImportRemoveAndRefusal) {
  auto cubit = make();
  cubit->load();
  const QByteArray png = testing::certPng(Qt::darkBlue);
  ASSERT_TRUE(cubit->setLogoFromFile(writeFile(u"logo.png"_s, png)));
  EXPECT_EQ(cubit->state().logoBytes, png);
  // Kept to prove below that the refused text file replaced neither the stored id nor the shown
  // bytes.
  const QString logoId = *stored().logoAssetId;
  // A refused file leaves the logo as it was.
  EXPECT_FALSE(cubit->setLogoFromFile(writeFile(u"notes.txt"_s, QByteArray(200, 'x'))));
  EXPECT_TRUE(cubit->state().errorMessage);
  EXPECT_EQ(*stored().logoAssetId, logoId);
  EXPECT_EQ(cubit->state().logoBytes, png);
  cubit->clearError();

  const QByteArray ink = testing::certPng(Qt::black, QSize(160, 60), true);
  ASSERT_TRUE(cubit->setSignatureFromBytes(ink));
  cubit->setSignatureLabel(u"Head"_s);
  EXPECT_EQ(cubit->state().signatureBytes, ink);
  // Removing the signature also drops its signer's title; the file stays.
  const QString signatureId = *stored().signatureAssetId;
  cubit->removeSignature();
  EXPECT_FALSE(stored().hasSignature());
  EXPECT_EQ(stored().signatureLabel, std::nullopt);
  EXPECT_FALSE(cubit->state().signatureBytes);
  // Removal clears the id in the settings and leaves the image in the store.
  EXPECT_TRUE(assets->readBytes(signatureId));

  // A failed save still drops the shown logo.
  repo->failSaves = true;
  cubit->removeLogo();
  // The picture and the id part ways here: the bytes are dropped from the state although the save
  // was refused, while the settings still carry the logo id because that is what remains stored.
  EXPECT_FALSE(cubit->state().logoBytes);
  EXPECT_TRUE(cubit->state().settings.hasLogo());
  EXPECT_EQ(cubit->state().errorMessage, u"تعذّر حفظ إعدادات الشهادات."_s);
}

}  // namespace
}  // namespace quorvi
