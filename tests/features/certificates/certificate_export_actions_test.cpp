// What the export and print actions write, say and hand on, through the
// real export service with recording share, print and open seams.
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include "core/di/async_support.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "certificate_test_fixture.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Each call is recorded before its outcome is decided, so a job that ends in an exception still
// shows in jobs and pages.
class RecordingPrinter final : public CertificateDocumentPrinter {
public:
  bool print(const QByteArray& pdf, const QString& jobName) override {
    jobs << jobName;
    // The text "/Type /Page" is also found inside "/Type /Pages", so the page tree nodes have to
    // be taken off again: two pages under one tree node count 3 - 1 = 2.
    pages << pdf.count("/Type /Page") - pdf.count("/Type /Pages");
    // Checked before answer, so fail wins when both are set.
    if (fail) throw std::runtime_error("the printer is offline");
    return answer;
  }
  QStringList jobs;
  QList<qsizetype> pages;
  bool answer = true;
  bool fail = false;
};

class CertificateExportActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    uikit::useTheme(true, false);
    // Child widgets inherit the locale, so page is English whatever the machine's default is, and
    // the expected texts below hold.
    window.setLocale(QLocale(QLocale::English));
    window.resize(900, 700);
    page = new QWidget(&window);
    page->resize(900, 700);
    window.show();
    printer = std::make_shared<RecordingPrinter>();
    // The opener is set for the whole class and captures this fixture. TearDown has to replace it,
    // or a later click would write into a destroyed list.
    CertificateExportActions::setFileOpener([this](const QString& p) { opened << p; });
  }
  void TearDown() override {
    CertificateExportActions::setFileOpener({});
    uikit::useTheme(false, false);
  }

  // Fills in only the folder and the share seam the caller left empty, so a failure case can swap
  // one and keep the recording default for the other. The lambdas read shareAnswer and dir when
  // they run, so a test may change shareAnswer between runs. They capture this, so a service must
  // not be used after its fixture.
  std::shared_ptr<CertificateExportService> service(CertificateExportService::Dependencies deps = {}) {
    if (!deps.outputFolder) deps.outputFolder = [this] { return dir.filePath(u"out"_s); };
    if (!deps.share) {
      deps.share = [this](const QString& path) -> std::expected<bool, QString> {
        shared << path;
        return shareAnswer;
      };
    }
    // Set whatever the caller passed, so a test steers printing through printer->answer and
    // printer->fail.
    deps.printer = printer;
    return std::make_shared<CertificateExportService>(std::move(deps));
  }

  static std::vector<CertificateRenderPayload> payloads(int n) {
    std::vector<CertificateRecipient> recipients;
    for (int i = 0; i < n; ++i) {
      recipients.push_back(testing::certRecipient(u"s"_s + QString::number(i), u"Student "_s + QString::number(i)));
    }
    return CertificatePayloadBuilder::fromDraft({}, u"Dec 14"_s, testing::certDraft(recipients, u"Well done"_s), false);
  }

  // Waits for the action to end, then runs a few more rounds of events before the caller looks at
  // the notice. The assertion leaves only this helper on a timeout; the test body carries on after
  // it.
  void settle(QFuture<void> f) {
    ASSERT_TRUE(uikit::waitUntil([&] { return f.isFinished(); }, 30000));
    testing::processEvents(5);
  }
  AppSnackBarNotice* notice() { return AppSnackBarHost::of(page).current(); }
  // A folder that was never created lists as empty, so this also serves runs that write nothing.
  QStringList files(const QString& pattern) {
    return QDir(dir.filePath(u"out"_s)).entryList({pattern}, QDir::Files);
  }

  testing::TempDir dir;
  // Declared after dir and so destroyed before it. It owns page and deletes it as its child.
  QWidget window;
  QWidget* page = nullptr;
  std::shared_ptr<RecordingPrinter> printer;
  QStringList opened;
  QStringList shared;
  bool shareAnswer = true;
};

TEST_F(CertificateExportActionsTest, SavedFilesAreCountedAndTheFirstOneOpens) {
  struct Case {
    CertificateExportMode mode;
    int certificates;
    QString pattern;
    // Depends on the mode and not just on the certificates: five separate PDFs make 5 files, three
    // certificates in a single PDF make 1.
    int written;
    QString text;
  };
  const Case cases[] = {
      {CertificateExportMode::images, 1, u"*.png"_s, 1, u"File saved"_s},
      {CertificateExportMode::separatePdfs, 5, u"*.pdf"_s, 5, u"5 files saved"_s},
      {CertificateExportMode::singlePdf, 3, u"*.pdf"_s, 1, u"File saved"_s},
  };
  for (const Case& c : cases) {
    // Each case counts its own output. Without this the third case would find the five PDFs of the
    // second beside its own, 6 in place of 1.
    QDir(dir.filePath(u"out"_s)).removeRecursively();
    opened.clear();
    settle(CertificateExportActions::run(page, service(), false, QDate(2026, 12, 14), c.mode, payloads(c.certificates),
                                         u"Alpha"_s));
    EXPECT_EQ(files(c.pattern).size(), c.written) << c.text.toStdString();
    AppSnackBarNotice* n = notice();
    ASSERT_NE(n, nullptr);
    // The untitled notice with the open action; it stays until used.
    EXPECT_TRUE(n->isPlain());
    EXPECT_EQ(n->title(), QString());
    EXPECT_EQ(n->message(), c.text);
    EXPECT_EQ(n->actionLabel(), u"Open file"_s);
    auto* action = n->findChild<QPushButton*>(u"action"_s);
    ASSERT_NE(action, nullptr);
    action->click();
    // One click opens one file, even when the notice speaks of five.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith(dir.filePath(u"out"_s)));
    EXPECT_TRUE(QFile::exists(opened.front()));
  }
  // Saving must reach neither the share seam nor the printer.
  EXPECT_TRUE(shared.isEmpty());
  EXPECT_TRUE(printer->jobs.isEmpty());
}

TEST_F(CertificateExportActionsTest, SharingSaysWhetherItWasCompletedAndKeepsTheOutput) {
  for (bool answer : {true, false}) {
    shared.clear();
    shareAnswer = answer;
    // The last argument asks for sharing after the export. The empty group name before it is there
    // only to reach that position.
    settle(CertificateExportActions::run(page, service(), false, QDate(2026, 12, 14), CertificateExportMode::singlePdf,
                                         payloads(1), {}, true));
    EXPECT_EQ(shared.size(), 1);
    ASSERT_NE(notice(), nullptr);
    // A share that was not completed is an ordinary answer with its own text, unlike the
    // unexpected value in the failure test, which is shown as an error.
    EXPECT_EQ(notice()->message(), answer ? u"Share sheet opened"_s : u"Sharing was not completed"_s);
    EXPECT_TRUE(QFile::exists(shared.front()));
  }
  EXPECT_TRUE(opened.isEmpty());
}

// First the texts by kind and language, then whole runs that each break at one stage: loading
// fonts, writing the file, handing it to the share sheet.
TEST_F(CertificateExportActionsTest, FailuresAreToldByKind) {
  for (bool english : {false, true}) {
    EXPECT_EQ(CertificateExportActions::message(CertificateExportFailure::render, english),
              CertificateExportActions::message(CertificateExportFailure::raster, english));
  }
  EXPECT_EQ(CertificateExportActions::message(CertificateExportFailure::write, false),
            u"تعذّر حفظ الملف. تأكد من وجود مساحة كافية."_s);
  EXPECT_EQ(CertificateExportActions::message(CertificateExportFailure::handoff, false), u"تعذّر فتح نافذة المشاركة"_s);

  // The output folder is a file: nothing can be written there.
  QFile blocker(dir.filePath(u"blocked"_s));
  // Opening for writing is enough to create the file, with nothing written to it.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  struct Case {
    // Names only the seam that fails; service() supplies the other ones.
    CertificateExportService::Dependencies deps;
    bool share;
    QString text;
  };
  const Case cases[] = {
      {{.fonts = [] { return std::expected<CertificateFontSet, QString>(std::unexpected(u"no fonts"_s)); }}, false,
       u"Could not prepare the certificate file"_s},
      {{.outputFolder = [this] { return dir.filePath(u"blocked"_s); }}, false,
       u"Could not save the file. Check that there is enough space."_s},
      {{.share = [](const QString&) -> std::expected<bool, QString> { return std::unexpected(u"no sheet"_s); }}, true,
       u"Could not open the share sheet"_s},
  };
  for (const Case& c : cases) {
    settle(CertificateExportActions::run(page, service(c.deps), false, QDate(2026, 12, 14),
                                         CertificateExportMode::singlePdf, payloads(1), {}, c.share));
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->type(), SnackBarType::error);
    EXPECT_EQ(notice()->message(), c.text);
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CertificateExportActionsTest, NothingToExportOrAPageGoneMeanwhileShowsNothing) {
  // An empty list ends the run normally, with no folder content and no notice.
  settle(CertificateExportActions::run(page, service(), false, QDate(2026, 12, 14), CertificateExportMode::singlePdf, {}));
  EXPECT_EQ(notice(), nullptr);
  EXPECT_TRUE(files(u"*"_s).isEmpty());

  auto* leaving = new QWidget(&window);
  QFuture<void> f = CertificateExportActions::run(leaving, service(), false, QDate(2026, 12, 14),
                                                  CertificateExportMode::singlePdf, payloads(2));
  // Deleted as soon as the call returns, before this test runs events again, so the run has to
  // finish without the widget it was started from.
  delete leaving;
  settle(f);
  // The file is written; nobody is told.
  EXPECT_EQ(files(u"*.pdf"_s).size(), 1);
  EXPECT_EQ(notice(), nullptr);
}

TEST_F(CertificateExportActionsTest, OnePayloadPrintsWithoutAskingAndTheOutcomeIsSaid) {
  struct Case {
    bool answer;
    bool fail;
    SnackBarType type;
    QString text;
  };
  const Case cases[] = {
      {true, false, SnackBarType::info, u"Sent to the printer"_s},
      {false, false, SnackBarType::info, u"Nothing was printed"_s},
      {true, true, SnackBarType::error, u"Output could not be completed. Please try again."_s},
  };
  for (const Case& c : cases) {
    printer->jobs.clear();
    // In the third case answer is true as well, yet the exception decides the outcome: an error
    // notice in place of an info one.
    printer->answer = c.answer;
    printer->fail = c.fail;
    settle(CertificateExportActions::print(page, service(), payloads(1)));
    EXPECT_TRUE(window.findChildren<PrintRecipientSelectionSheet*>().isEmpty());
    // Holds for the failing case too, since the printer notes the job before it throws.
    EXPECT_EQ(printer->jobs.size(), 1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->type(), c.type);
    EXPECT_EQ(notice()->message(), c.text);
  }
}

TEST_F(CertificateExportActionsTest, SeveralPayloadsAskFirstAndADismissedSelectionPrintsNothing) {
  // The future stays open until the sheet is answered, so the test waits for the sheet first and
  // settles the future only after dismissing it or continuing.
  QFuture<void> f = CertificateExportActions::print(page, service(), payloads(3));
  PrintRecipientSelectionSheet* sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    const auto sheets = window.findChildren<PrintRecipientSelectionSheet*>();
    if (!sheets.isEmpty()) sheet = sheets.front();
    return sheet != nullptr;
  }));
  EXPECT_EQ(sheet->rows().size(), 3);
  AppBottomSheet::enclosing(sheet)->dismiss();
  settle(f);
  EXPECT_TRUE(printer->jobs.isEmpty());
  EXPECT_EQ(notice(), nullptr);

  // Continuing with two of three prints them in one document.
  f = CertificateExportActions::print(page, service(), payloads(3));
  sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    // The dismissed sheet may still be among the window's children, so only a visible one is taken
    // as the new sheet.
    for (auto* s : window.findChildren<PrintRecipientSelectionSheet*>()) {
      if (s->isVisible()) sheet = s;
    }
    return sheet != nullptr;
  }));
  // The rows start out selected, so this click leaves the second one out: 3 - 1 = 2 pages in a
  // single job.
  sheet->rows()[1]->click();
  ASSERT_TRUE(sheet->continueButton()->isEnabled());
  sheet->continueButton()->click();
  settle(f);
  ASSERT_EQ(printer->jobs.size(), 1);
  EXPECT_EQ(printer->pages.front(), 2);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->message(), u"Sent to the printer"_s);
}

}  // namespace
}  // namespace quorvi
