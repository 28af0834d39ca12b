/*
 * Exercises the receipt prompt, first over gateways made of lambdas and then over one built from
 * the real receipt service. With the lambdas, the content is written by hand, and the results of
 * buildPdf and openFile decide whether the prompt closes or stays for another try. With the
 * service, a due is added, a payment against it is recorded, and the returned id is used to load
 * the content the prompt shows. The language, the exports path and the share seams outlast a
 * single prompt, so tests that change them put them back.
 */
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"

#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/data/services/payment_receipt_gateway_adapter.h"
#include "features/finance/data/services/payment_receipt_service.h"

#include "payment_sheets_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

namespace quorvi {
namespace {

BillingObligation receiptDue(const QString& id, const QString& description) {
  BillingObligation o;
  o.id = id;
  o.description = description;
  o.currency = "EGP";
  return o;
}

// Searches children at every depth, so the tests can look for a text without knowing how the
// prompt is laid out.
QStringList receiptLabelTexts(const QWidget& w) {
  QStringList texts;
  for (const auto* l : w.findChildren<QLabel*>()) texts << l->text();
  return texts;
}

class PaymentReceiptPromptTest : public testing::PaymentSheetsFixture {};

TEST_F(PaymentReceiptPromptTest, ShowsTheSpreadAndTheCredit) {
  struct Case {
    std::vector<std::pair<BillingObligation, qint64>> allocations;
    qint64 credit;
    int dueRows;
    bool creditRow;
  };
  // In each case the allocations and the credit add up to the 500 paid: 300 + 200 with no credit,
  // 300 with 200 left over, and 500 of credit with no due at all.
  const Case cases[] = {
      {{{receiptDue("a", "Fee a"), 300}, {receiptDue("b", "Fee b"), 200}}, 0, 2, false},
      {{{receiptDue("a", "Fee a"), 300}}, 200, 1, true},
      {{}, 500, 0, true},
  };
  for (const auto& c : cases) {
    // The gateway is left empty because this test reads only the headline and labels, which come
    // from the content.
    PaymentReceiptPrompt prompt({.paymentId = "p1", .studentName = "Ali", .amount = 500, .currency = "EGP",
                                 .allocations = c.allocations, .credit = c.credit},
                                {});
    const QStringList texts = receiptLabelTexts(prompt);
    EXPECT_EQ(prompt.headline(), "Payment of 500 EGP recorded");
    // filter() matches part of a text, so it counts the due rows by their shared "Fee " prefix,
    // while contains() on the next line needs a label with exactly that text.
    EXPECT_EQ(texts.filter("Fee ").size(), c.dueRows);
    EXPECT_EQ(texts.contains("Student credit (not applied yet)"), c.creditRow);
  }
  useLanguage("ar");
  PaymentReceiptPrompt arabic({.paymentId = "p1", .studentName = "Ali", .amount = 1500, .currency = "EGP"}, {});
  EXPECT_EQ(arabic.headline(), QStringLiteral(u"اتسجل دفع ١,٥٠٠ ج.م"));
  useLanguage("en");
}

TEST_F(PaymentReceiptPromptTest, AFailedReceiptSaysSoAndCanBeTriedAgain) {
  int built = 0;
  PaymentReceiptGateway gateway;
  // The only gateway function set here. It counts its calls, so two shares giving a count of 2
  // show that a failure is neither remembered nor blocks the next attempt.
  gateway.buildPdf = [&](const QString&, const PaymentReceiptTexts&) -> std::expected<QString, QString> {
    ++built;
    return std::unexpected(QStringLiteral("disk full"));
  };
  PaymentReceiptPrompt prompt({.paymentId = "p1", .studentName = "Ali", .amount = 500, .currency = "EGP"}, gateway);
  testing::LogCapture log;
  prompt.share();
  prompt.share();
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(prompt.shareButton()->isEnabled());
}

TEST_F(PaymentReceiptPromptTest, ThePromptClosesOnceTheReceiptIsOutAndStaysForAnotherTry) {
  struct Case {
    const char* name;
    bool built;
    bool opened;
    bool closes;
  };
  const Case cases[] = {
      {"made and opened: the flow is over", true, true, true},
      {"made but not opened", true, false, false},
      {"not made", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentReceiptGateway gateway;
    gateway.buildPdf = [&c](const QString&, const PaymentReceiptTexts&) -> std::expected<QString, QString> {
      if (!c.built) return std::unexpected(QStringLiteral("disk full"));
      // Only a path is handed back and no file is written, since the openFile below is a lambda
      // that never looks at it.
      return QStringLiteral("/tmp/receipt.pdf");
    };
    gateway.openFile = [&c](const QString&) { return c.opened; };
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* prompt = new PaymentReceiptPrompt({.paymentId = "p1", .studentName = "Ali", .amount = 500, .currency = "EGP"},
                                            gateway);
    bool closed = false;
    AppBottomSheet* sheet = AppBottomSheet::show(&window, prompt, {});
    // Connected before the click, because the sheet may finish during the click itself and the
    // flag would then miss it.
    QObject::connect(sheet, &AppBottomSheet::finished, [&closed] { closed = true; });
    testing::LogCapture log;
    prompt->shareButton()->click();
    EXPECT_EQ(closed, c.closes);
    // The prompt is touched again only while its sheet is still open; after closing, the pointer
    // may no longer be valid.
    if (!closed) {
      EXPECT_TRUE(prompt->shareButton()->isEnabled()) << "ready for another try";
      prompt->doneButton()->click();
      EXPECT_TRUE(closed) << "Done still closes it";
    }
  }
}

TEST_F(PaymentReceiptPromptTest, TheReceiptOfARecordedPaymentRendersInBothLanguages) {
  addDue(Due{.id = "d1", .amount = 300});
  // Pays 500 but allocates only 300 to the due, so the content loaded below must carry 500 - 300 =
  // 200 as credit.
  auto request = RecordPaymentRequest{.studentId = "s1", .amount = 500, .currency = "EGP",
                                      .paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                                      .method = QStringLiteral("instapay"), .allocations = {{"d1", 300}}};
  const auto id = repository->recordPayment(request);
  ASSERT_TRUE(id.has_value()) << id.error().message().toStdString();
  PaymentReceiptService service({.database = &c()});
  PaymentReceiptGateway gateway = paymentReceiptGatewayOf(service);
  QString opened;
  // Replaces only the opening step and keeps the service's real PDF building. No viewer starts,
  // and the path is kept so the file can be checked.
  gateway.openFile = [&](const QString& path) {
    opened = path;
    return true;
  };
  const auto content = gateway.load(*id);
  // Two layers are checked: the load may fail, and a successful load may still hold no content.
  // Both must pass before **content is used.
  ASSERT_TRUE(content && content->has_value());
  EXPECT_EQ((*content)->credit, 200);
  // pdftoppm is optional: without it the test still checks that the PDF exists and skips turning
  // it into an image.
  const bool poppler = !QStandardPaths::findExecutable("pdftoppm").isEmpty();
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    PaymentReceiptPrompt prompt(**content, gateway);
    ASSERT_TRUE(testing::renderToPng(prompt, testing::screenshotPath(QStringLiteral("receipt_prompt_%1.png").arg(lang)), {420, 420}));
    prompt.share();
    ASSERT_TRUE(QFile::exists(opened)) << opened.toStdString();
    if (!poppler) continue;
    QProcess p;
    // Has no extension because pdftoppm adds ".png" to the name itself, which is why the check
    // below appends it.
    const QString png = testing::screenshotPath(QStringLiteral("receipt_pdf_%1").arg(lang));
    p.start("pdftoppm", {"-png", "-r", "90", "-singlefile", opened, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(png + ".png"));
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// A receipt shared through the save dialog: where the teacher saves it,
// under a name that says whose it is, and nowhere when the save is cancelled.
TEST_F(PaymentReceiptPromptTest, ASharedReceiptLandsOnlyWhereSavedUnderTheStudentsNameAndACancelLeavesNoFile) {
  testing::TempDir exports;
  testing::TempDir chosen;
  AppDirectories::setExportsPathOverride(exports.path());
  // A guard rather than closing lines, because a failed ASSERT returns early, and these static
  // overrides would otherwise reach later tests. It also drops the seams that refer to locals of
  // the loop.
  const auto restore = qScopeGuard([] {
    AppDirectories::setExportsPathOverride({});
    ShareService::resetSeams();
  });
  addDue(Due{.id = "d1", .amount = 300});
  const auto id = repository->recordPayment(RecordPaymentRequest{
      .studentId = "s1", .amount = 300, .currency = "EGP", .paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
      .method = QStringLiteral("cash"), .allocations = {{"d1", 300}}});
  ASSERT_TRUE(id.has_value()) << id.error().message().toStdString();
  PaymentReceiptService service({.database = &c()});
  const PaymentReceiptGateway gateway = paymentReceiptGatewayOf(service);
  const auto content = gateway.load(*id);
  ASSERT_TRUE(content && content->has_value());
  // Builds a new QDir on each call, so the listing shows the folder as it is at that moment.
  const auto leftFiles = [&] { return QDir(exports.path()).entryList(QDir::Files); };
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    useLanguage(lang);
    QString suggested;
    // Empty stands for a cancelled dialog. The seam holds it by reference, so assigning a path
    // later turns the next share into a save without setting the seams again.
    std::optional<QString> answer;
    ShareService::setSeams({[&](QWidget*, const QString& path, const QString&) {
                              suggested = path;
                              return answer;
                            },
                            [](QWidget*, const QString&) { return false; }, {}});
    // Cancelled: no receipt anywhere.
    PaymentReceiptPrompt cancelled(**content, gateway);
    cancelled.share();
    EXPECT_EQ(leftFiles(), QStringList());
    // The word for a receipt follows the language, and the name is joined by the same helper the
    // service side offers, so this checks the parts and their order.
    const QString expected = ShareService::descriptiveFileName(
        {QString::fromLatin1(lang) == u"en" ? QStringLiteral("Receipt") : QStringLiteral(u"إيصال"),
         (*content)->studentName, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
        QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(suggested).fileName(), expected);
    EXPECT_TRUE(QFileInfo(suggested).fileName().contains((*content)->studentName));
    // Saved where the teacher picked: that file only.
    answer = QDir(chosen.path()).filePath(expected);
    PaymentReceiptPrompt saved(**content, gateway);
    saved.share();
    // A missing file has size 0 here, so this one check covers both that the receipt exists and
    // that it is not empty.
    EXPECT_TRUE(QFileInfo(*answer).size() > 0);
    EXPECT_EQ(leftFiles(), QStringList());
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
