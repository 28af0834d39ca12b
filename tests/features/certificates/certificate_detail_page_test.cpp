// The detail page over a real account database, renderer and export
// service; the printer and the file opener record what they get.
#include "features/certificates/presentation/pages/certificate_detail_page.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/output_action_button.h"
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "certificate_test_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Accepts every job at once and keeps only its name; the document bytes are ignored. The list has
// no lock, so the test reads it only after the print button has stopped being busy.
class SlowRecordingPrinter final : public CertificateDocumentPrinter {
public:
  bool print(const QByteArray&, const QString& job) override {
    jobs << job;
    return true;
  }
  QStringList jobs;
};

// Runs the page with real repositories and a real export service, replacing just the printer and
// the file opener. One page is open at a time, inside host.
class CertificateDetailPageTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    // The group is inserted first because the student row below refers to g1.
    c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'مجموعة الأوائل')");
    c().execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES ('s1', '1', 'سارة أحمد', 'g1')");
    certs = std::make_shared<CertificatesRepositoryImpl>(
        CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()});
    settings = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = std::make_shared<CertificateAssetStore>(),
        .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s});
    printer = std::make_shared<SlowRecordingPrinter>();
    exports = std::make_shared<CertificateExportService>(CertificateExportService::Dependencies{
        .outputFolder = [this] { return dir.filePath(u"out"_s); }, .printer = printer});
    // The opener is set through a static function and captures this fixture, so it would outlive
    // the test if TearDown did not replace it.
    CertificateExportActions::setFileOpener([this](const QString& p) { opened << p; });
  }
  // The order matters. The opener that points at this fixture is dropped first, then the page is
  // destroyed while the database behind its repositories still exists, and only then does the base
  // class tear down. The theme is reset because it is shared between tests.
  void TearDown() override {
    CertificateExportActions::setFileOpener({});
    host.reset();
    uikit::useTheme(false, false);
    CertificateDatabaseFixture::TearDown();
  }

  // Issues one certificate for s1. A group name is added to the shared fields as an automatic
  // value; with nullopt the field is left out, which is how a test gets a certificate without a
  // group row.
  CertificateRecord issue(const QString& templateId, std::optional<QString> group) {
    auto draft = testing::certDraft({testing::certRecipient(u"s1"_s, u"سارة أحمد"_s, u"g1"_s)},
                                    u"لتفوقها في امتحان الشهر بدرجة كاملة"_s, templateId);
    if (group) {
      draft.sharedFields = draft.sharedFields.withAutoValues({{CertificateFieldKey::groupName, *group}});
    }
    auto records = certs->issue(u"14 ديسمبر"_s, draft, true, {.teacherDisplayName = u"أ. منى"_s});
    EXPECT_TRUE(records);
    return records->front();
  }

  // Shows a new page in a new host and waits until it stops loading. Assigning host destroys the
  // previous page, so a pointer from an earlier call must not be used again. With a record the
  // page draws what it was given; with nullopt it has to read by id.
  CertificateDetailPage* open(const QString& id, std::optional<CertificateRecord> record, bool english = false,
                              bool dark = false) {
    uikit::useTheme(english, dark);
    host = std::make_unique<QWidget>();
    host->setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
    host->resize(1000, 1100);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto cubit = std::make_shared<CertificateDetailCubit>(CertificateDetailCubit::Dependencies{
        .certificates = certs, .settings = settings, .exports = exports,
        .formatDate = [english](const QDateTime& d) { return AppDateFormatter::mediumDate(english ? u"en" : u"ar", d); },
        .isArabic = !english});
    // The page is a child of host, which owns it, so the raw pointer returned here is valid only
    // as long as host is.
    auto* page = new CertificateDetailPage(cubit, id, std::move(record), {.back = [this] { ++backs; }}, host.get());
    layout->addWidget(page);
    host->show();
    // The result of the wait is not checked here; a page stuck in loading shows up when the test
    // compares shownBody().
    uikit::waitUntil([&] { return page->shownBody() != u"loading"_s; }, 15000);
    testing::processEvents(5);
    return page;
  }
  // Null when no notice is showing, so callers check the pointer before reading the message.
  AppSnackBarNotice* notice() { return AppSnackBarHost::of(host.get()).current(); }

  std::shared_ptr<CertificatesRepositoryImpl> certs;
  std::shared_ptr<CertificateSettingsRepositoryImpl> settings;
  std::shared_ptr<SlowRecordingPrinter> printer;
  std::shared_ptr<CertificateExportService> exports;
  std::unique_ptr<QWidget> host;
  QStringList opened;
  int backs = 0;
};

TEST_F(CertificateDetailPageTest, DetailsNoticesAndRowsFollowTheRecord) {
  struct Case {
    QString templateId;
    std::optional<QString> group;
    bool studentGone;
    QString shot;
  };
  // The two rows are opposites: a known design with a group and a present student, then an unknown
  // design with no group and no student. Each notice and the group row is thus seen both shown and
  // hidden.
  const Case cases[] = {
      {u"quorvi_modern_v1"_s, u"مجموعة الأوائل"_s, false, u"certificate_detail"_s},
      {u"retired_design_v0"_s, std::nullopt, true, u"certificate_detail_replaced_student_gone"_s},
  };
  for (const Case& c : cases) {
    CertificateRecord record = issue(c.templateId, c.group);
    // Only the copy in memory loses its student id; the stored row keeps it. The case works
    // because open() is handed this copy and the page does not read the row again.
    if (c.studentGone) record.studentId.reset();
    for (bool english : {false, true}) {
      for (bool dark : {false, true}) {
        auto* page = open(record.id, record, english, dark);
        ASSERT_EQ(page->shownBody(), u"details"_s);
        EXPECT_TRUE(page->cubit().state().image) << c.shot.toStdString();
        EXPECT_EQ(page->showsReplacedNotice(), c.templateId != u"quorvi_modern_v1"_s);
        EXPECT_EQ(page->showsStudentGoneNotice(), c.studentGone);
        EXPECT_EQ(page->showsGroupRow(), c.group.has_value());
        EXPECT_EQ(page->previewPane()->messageText(), QString());
        // Keeps the four variants of a case in separate files, for example
        // certificate_detail_en_dark.png.
        const QString tag = QString(english ? u"_en"_s : u"_ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
        testing::renderToPng(*host, testing::screenshotPath(c.shot + tag + u".png"_s));
      }
    }
  }
}

TEST_F(CertificateDetailPageTest, ADirectOpenReadsTheRecordAndAMissingOneShowsTheFailure) {
  const CertificateRecord record = issue(u"quorvi_modern_v1"_s, std::nullopt);
  // No record is handed over, so showing the details proves that the page read the row by its id.
  auto* page = open(record.id, std::nullopt, true);
  EXPECT_EQ(page->shownBody(), u"details"_s);
  ASSERT_TRUE(certs->deleteCertificate(record.id));
  // The same id is opened again after its row was deleted. This replaces the earlier page, so page
  // is assigned anew.
  page = open(record.id, std::nullopt, true);
  EXPECT_EQ(page->shownBody(), u"failed"_s);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->message(), u"لم يتم العثور على الشهادة."_s);
  // With no record to export, the failed page must not offer sharing.
  EXPECT_FALSE(page->shareButton()->isVisible());
  testing::renderToPng(*host, testing::screenshotPath(u"certificate_detail_missing_en.png"_s));
}

TEST_F(CertificateDetailPageTest, SaveAndPrintEachHandleExactlyOneCertificate) {
  const CertificateRecord record = issue(u"quorvi_modern_v1"_s, std::nullopt);
  auto* page = open(record.id, record, true);
  ASSERT_EQ(page->shownBody(), u"details"_s);

  page->saveImageButton()->click();
  // Rendering and saving finish some time after the click, so the test polls, and it tests the
  // notice for null before reading its text.
  ASSERT_TRUE(uikit::waitUntil([&] { return notice() && notice()->message() == u"File saved"_s; }, 30000));
  EXPECT_EQ(QDir(dir.filePath(u"out"_s)).entryList({u"*.png"_s}, QDir::Files).size(), 1);
  // The buttons come back once the export has finished, which may be after
  // its notice shows; a click on a disabled button does nothing.
  ASSERT_TRUE(uikit::waitUntil([&] { return page->savePdfButton()->isEnabled(); }, 30000));
  page->savePdfButton()->click();
  // Waits for the file instead of the notice, because the image export used the same "File saved"
  // text and that notice could still be on screen.
  ASSERT_TRUE(uikit::waitUntil(
      [&] { return QDir(dir.filePath(u"out"_s)).entryList({u"*.pdf"_s}, QDir::Files).size() == 1; }, 30000));

  // The print button cannot start a second print while one runs.
  page->printButton()->click();
  // Busy and disabled are checked straight after the click, with no events processed in between,
  // so the button has to lock itself inside its click handler.
  EXPECT_TRUE(page->printButton()->isBusy());
  EXPECT_FALSE(page->printButton()->isEnabled());
  page->printButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !page->printButton()->isBusy(); }, 30000));
  // Two clicks were made, but the second hit a disabled button, so a single job reaches the
  // printer.
  EXPECT_EQ(printer->jobs.size(), 1);
  // Lets pending events run so that the notice about the finished print can appear before it is
  // checked.
  testing::processEvents(3);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->message(), u"Sent to the printer"_s);
}

}  // namespace
}  // namespace quorvi
