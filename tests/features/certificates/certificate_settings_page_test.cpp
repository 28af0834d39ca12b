// The settings page over the real settings repository and asset store, with
// the image picker and the signature pad answered by the test.
#include "features/certificates/presentation/pages/certificate_settings_page.h"

#include "core/platform/image_picker.h"
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "certificate_test_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Drives the settings page as a user would, through focus changes, keys and clicks, with a real
// repository and asset store behind it. The picker and the signature pad return whatever the test
// has set, and nullopt stands for a cancelled dialog. The page saves through a counting wrapper,
// while the tests seed and read through the inner repository, so the counter reflects the page's
// own saves. Each open() builds a new window over the same stored data, which lets a test check
// what survives a reopen.
class AnsweringPicker final : public ImagePicker {
public:
  std::optional<QString> pickImage(QWidget*, int quality, int maxWidth) override {
    asked << qMakePair(quality, maxWidth);
    return answer;
  }
  std::optional<QString> answer;
  QList<QPair<int, int>> asked;
};

/// Counts saves and can refuse the first read.
class CountingSettings final : public CertificateSettingsRepository {
public:
  explicit CountingSettings(std::shared_ptr<CertificateSettingsRepository> inner) : inner_(std::move(inner)) {}
  Result<CertificateSettings> getSettings() override {
    // Stays in force until the flag is cleared, so repeated reads fail as well.
    if (failReads) return failed<CertificateSettings>(DatabaseFailure(u"تعذّر تحميل إعدادات الشهادات."_s));
    return inner_->getSettings();
  }
  Result<CertificateSettings> saveSettings(const CertificateSettings& s) override {
    // Counts attempts, before the inner repository has answered.
    ++saves;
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
  int saves = 0;

private:
  std::shared_ptr<CertificateSettingsRepository> inner_;
};

class CertificateSettingsPageTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    assets = std::make_shared<CertificateAssetStore>();
    inner = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = assets, .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s});
    repo = std::make_shared<CountingSettings>(inner);
    picker = std::make_shared<AnsweringPicker>();
  }
  // The window goes first because its page holds the cubit, and through it the repository that
  // works on the fixture's database. The theme is then put back to Arabic and light so that later
  // tests do not inherit this one's choice.
  void TearDown() override {
    host.reset();
    uikit::useTheme(false, false);
    CertificateDatabaseFixture::TearDown();
  }
  // Replaces the previous window, which destroys its page. A pointer from an earlier open() is
  // dangling afterwards, so callers must take the new one. The page loads its settings by itself,
  // so any seeding or failReads has to be set beforehand.
  CertificateSettingsPage* open(bool english = false, bool dark = false) {
    uikit::useTheme(english, dark);
    host = std::make_unique<QWidget>();
    host->setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
    host->resize(820, 1400);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    CertificateSettingsPage::Dependencies deps;
    deps.cubit = std::make_shared<CertificateSettingsCubit>(repo, std::shared_ptr<const CertificateAssetStore>(assets));
    deps.imagePicker = picker;
    // Reads the member when the pad is asked for, not when the page is built, so a test can set
    // drawn after opening the page.
    deps.drawSignature = [this](QWidget*) { return drawn; };
    auto* page = new CertificateSettingsPage(std::move(deps), host.get());
    layout->addWidget(page);
    // Needed for the checks on isVisible(), which is false for children of a window that is not
    // shown, and for focus to move between the fields.
    host->show();
    testing::processEvents(5);
    return page;
  }

  std::shared_ptr<CertificateAssetStore> assets;
  std::shared_ptr<CertificateSettingsRepositoryImpl> inner;
  std::shared_ptr<CountingSettings> repo;
  std::shared_ptr<AnsweringPicker> picker;
  std::optional<SignatureResult> drawn;
  std::unique_ptr<QWidget> host;
};

TEST_F(CertificateSettingsPageTest, FieldsCommitOnDoneAndOnLeavingAField) {
  ASSERT_TRUE(inner->saveSettings({.teacherDisplayName = u"Mona"_s, .preferredTemplateId = {}}));
  auto* page = open(true);
  EXPECT_EQ(page->teacherField()->text(), u"Mona"_s);
  // No preferred template stored: the default's chip is the selected one.
  int checked = 0;
  // Counting the checked chips proves that exactly one is selected, and not merely that the
  // default is among the selected.
  for (QPushButton* chip : page->templateChips()) {
    if (chip->isChecked()) {
      ++checked;
      EXPECT_EQ(chip->property("templateId").toString(), u"quorvi_modern_v1"_s);
    }
  }
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(page->templateChips().size(), 8u);

  page->teacherField()->setFocus();
  page->teacherField()->setText(u"  Mona Adel "_s);
  // Moving the focus away is what commits the teacher field; setText alone saves nothing. This is
  // the first save.
  page->centerField()->setFocus();
  testing::processEvents(5);
  EXPECT_EQ(repo->saves, 1);
  EXPECT_EQ(inner->getSettings()->teacherDisplayName, u"Mona Adel"_s);
  // The field keeps what was typed.
  EXPECT_EQ(page->teacherField()->text(), u"  Mona Adel "_s);
  QTest::keyClicks(page->centerField(), u"   "_s);
  // Return commits without leaving the field, which is the second save. The three spaces are
  // trimmed and stored as an empty string. The focus change that follows makes the third.
  QTest::keyClick(page->centerField(), Qt::Key_Return);
  testing::processEvents(3);
  EXPECT_EQ(repo->saves, 2);
  EXPECT_EQ(inner->getSettings()->centerName, u""_s);
  // Leaving a field without a change saves its text again.
  page->signedAsField()->setFocus();
  testing::processEvents(3);
  EXPECT_EQ(repo->saves, 3);
  page->templateChips()[2]->click();
  // The expected id comes from the chip's own property, so the check does not depend on the order
  // of the templates.
  EXPECT_EQ(inner->getSettings()->preferredTemplateId, page->templateChips()[2]->property("templateId").toString());
  EXPECT_TRUE(page->templateChips()[2]->isChecked());
}

TEST_F(CertificateSettingsPageTest, LogoAndSignatureButtonsFollowTheStoredIds) {
  auto* page = open(true);
  EXPECT_EQ(page->logoButton()->text(), u"🖼 Add a logo"_s);
  EXPECT_FALSE(page->removeLogoButton()->isVisible());
  EXPECT_FALSE(page->clearSignatureButton()->isVisible());
  // Cancelled picker and pad: nothing happens.
  page->pickLogo();
  page->drawSignature();
  EXPECT_EQ(repo->saves, 0);
  EXPECT_EQ(picker->asked.front(), qMakePair(92, 1600));

  const QString path = dir.filePath(u"logo.png"_s);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testing::certPng(Qt::darkCyan, QSize(240, 120)));
  // Closed before the click, as the import reads the file by its path and buffered bytes might not
  // be on disk yet.
  f.close();
  picker->answer = path;
  page->logoButton()->click();
  // The pad's answer is set only now, after the cancelled attempt, and the already open page picks
  // it up.
  drawn = SignatureResult{testing::certPng(Qt::black, QSize(220, 80), true), false};
  page->drawButton()->click();
  testing::processEvents(3);
  EXPECT_TRUE(page->showsLogo());
  EXPECT_TRUE(page->showsSignature());
  EXPECT_EQ(page->logoButton()->text(), u"🖼 Change logo"_s);
  EXPECT_TRUE(page->removeLogoButton()->isVisible());
  EXPECT_TRUE(page->clearSignatureButton()->isVisible());
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      // Reopened for each of the four language and theme pairs, so the pictures come from the
      // stored ids and not from the earlier page's state.
      page = open(english, dark);
      const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      testing::renderToPng(*host, testing::screenshotPath(u"certificate_settings_"_s + tag + u".png"_s));
    }
  }
  // A missing file: no picture, but the buttons still follow the stored id.
  QFile::remove(*assets->fileFor(*inner->getSettings()->logoAssetId));
  page = open(true);
  EXPECT_FALSE(page->showsLogo());
  EXPECT_EQ(page->logoButton()->text(), u"🖼 Change logo"_s);
  EXPECT_TRUE(page->removeLogoButton()->isVisible());
  // Removing must work with the picture already gone, otherwise the user could not get rid of an
  // id whose file is missing.
  page->removeLogoButton()->click();
  page->clearSignatureButton()->click();
  testing::processEvents(3);
  EXPECT_FALSE(page->removeLogoButton()->isVisible());
  EXPECT_FALSE(page->showsSignature());
  EXPECT_FALSE(inner->getSettings()->hasSignature());
}

TEST_F(CertificateSettingsPageTest, MendAFailedLoadDisablesEveryFieldAndButton) {
  ASSERT_TRUE(inner->saveSettings({.teacherDisplayName = u"Mona"_s}));
  // Set before open(), because the page reads the settings while it is being opened. The seed
  // above went through the inner repository and is there to be protected.
  repo->failReads = true;
  auto* page = open(true);
  EXPECT_EQ(page->cubit().state().status, CertificateSettingsStatus::error);
  // A failed load must also end the loading display, leaving the sections in view but disabled.
  EXPECT_FALSE(page->isLoadingShown());
  EXPECT_FALSE(page->sections()->isEnabled());
  // The list type is spelled out because the widgets have different pointer types, from which no
  // common element type can be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{page->teacherField(), page->centerField(), page->signedAsField(),
                                                    page->logoButton(), page->drawButton(),
                                                    page->templateChips().front()}) {
    EXPECT_FALSE(w->isEnabled());
  }
  // Qt ignores click() on a disabled button, and a disabled field does not take focus, so leaving
  // it commits nothing. The counter staying at zero confirms that no blank settings were written
  // over Mona.
  page->templateChips().front()->click();
  page->teacherField()->setFocus();
  page->centerField()->setFocus();
  testing::processEvents(3);
  EXPECT_EQ(repo->saves, 0);
  EXPECT_EQ(inner->getSettings()->teacherDisplayName, u"Mona"_s);
  testing::renderToPng(*host, testing::screenshotPath(u"certificate_settings_load_failed_en.png"_s));
}

}  // namespace
}  // namespace quorvi
