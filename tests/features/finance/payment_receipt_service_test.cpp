/*
 * Checks the receipt of a recorded payment in two stages: reading the ledger into
 * PaymentReceiptData, then drawing that data as a one-page A5 PDF. Each test seeds payments
 * through the ledger fixture, loads the receipt by payment id, and compares the loaded fields or
 * hands them to buildPdf with the labels of a language. The PDFs are read back with poppler's
 * command-line tools, so the checks of page, fonts, text and word positions need those tools and
 * are skipped without them. SetUp comes before any drawing, since it registers the fonts and makes
 * the service.
 */
#include "features/finance/data/services/payment_receipt_service.h"

#include "core/theme/app_fonts.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvi {
namespace {

// Runs a poppler tool; none when it is not installed.
std::optional<QString> runPoppler(const QString& program, const QStringList& args) {
  // Looking the tool up first keeps "not installed" (nullopt) apart from "ran and printed nothing"
  // (an empty string), so a caller can skip on the first and fail on the second.
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Puts the receipt service on top of the ledger fixture's database. The service gets a pointer to
// that database and does not own it.
class PaymentReceiptServiceTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    AppFonts::registerBundledFonts();
    // There is no WHERE clause, so the update reaches every teacher row and the id need not be
    // known. The Arabic names also put right-to-left text into the English receipts.
    c().execute("UPDATE teachers SET name = 'أ. منى سالم', center_name = 'سنتر النور', phone = '01001234567'");
    service = std::make_unique<PaymentReceiptService>(
        PaymentReceiptService::Dependencies{.database = &c(), .now = clock.fn()});
  }

  // Unwraps the two layers load() returns: the outer one says whether the read worked, the inner
  // one whether the payment has a receipt. A failure of either is reported, and a blank receipt is
  // returned so the caller never dereferences an empty value.
  PaymentReceiptData loaded(const QString& paymentId) {
    const auto data = service->load(paymentId);
    EXPECT_TRUE(data.has_value());
    EXPECT_TRUE(data.has_value() && data->has_value()) << paymentId.toStdString();
    return data && *data ? **data : PaymentReceiptData{};
  }
  // Flattens the rows to text such as "d1:300" in receipt order, so one comparison covers which
  // dues are listed, their order and their amounts.
  static QStringList rowsOf(const PaymentReceiptData& data) {
    QStringList rows;
    for (const auto& [due, amount] : data.allocations) rows << due.id + u':' + QString::number(amount);
    return rows;
  }
  // The text of a due comes from the callback, which puts the due's id in brackets. That makes a
  // printed row traceable: the long-list test looks for "(m01)" in the PDF.
  static PaymentReceiptLabels labels(const QString& language) {
    return PaymentReceiptLabels::forLanguage(language, [language](const BillingObligation& due) {
      return language == u"en" ? QStringLiteral("Monthly fee – March 2026 (%1)").arg(due.id)
                               : QStringLiteral("اشتراك شهر مارس ٢٠٢٦ (%1)").arg(due.id);
    });
  }
  // Writes the reversal row straight into the table, without the repository, so only what load()
  // makes of such a row is under test.
  void refund(const QString& paymentId, qint64 amount) {
    c().insert(PaymentReversalsTable::instance(), PaymentReversalsCompanion::insert(paymentId, "refund", amount));
  }

  // Declared before the service so that it is destroyed after it: the service holds a function
  // taken from this clock.
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(11, 0))};
  std::unique_ptr<PaymentReceiptService> service;
};

// Credit is the amount paid, less what the dues hold, less what was paid back. For "partial" that
// is 500 - 300 = 200, and 120 after the refund of 80.
TEST_F(PaymentReceiptServiceTest, RowsShowWhatEachDueStillHoldsAndCreditIsWhatThePaymentStillHolds) {
  addDue("d1", 300);
  addDue("d2", 200);
  addDue("d3", 100);
  pay("full", 500, {{"d1", 300}, {"d2", 200}});
  const PaymentReceiptData full = loaded("full");
  EXPECT_EQ(rowsOf(full), (QStringList{"d1:300", "d2:200"}));
  EXPECT_EQ(full.credit, 0);

  // Frees d1 to d3 again, so the next payments can be put on the same dues.
  c().execute("DELETE FROM payment_allocations");
  pay("partial", 500, {{"d1", 300}});
  EXPECT_EQ(rowsOf(loaded("partial")), QStringList{"d1:300"});
  EXPECT_EQ(loaded("partial").credit, 200);
  refund("partial", 80);  // paid back: no longer the student's credit
  EXPECT_EQ(loaded("partial").credit, 120);

  pay("none", 250, {});
  EXPECT_TRUE(loaded("none").allocations.empty());
  EXPECT_EQ(loaded("none").credit, 250);

  // A correction that took money back from dues shows the net; a due
  // emptied entirely leaves the list.
  pay("corrected", 150, {{"d2", 100}, {"d3", 50}});
  // The rows are net figures: 100 - 40 leaves d2 at 60, while 50 - 50 leaves d3 at 0 and drops its
  // row.
  reverseAllocation(allocationId("corrected", "d2"), 40, "r1");
  reverseAllocation(allocationId("corrected", "d3"), 50, "r2");
  EXPECT_EQ(rowsOf(loaded("corrected")), QStringList{"d2:60"});
}

// Having no receipt is a successful answer: the outer result holds a value and the inner one is
// empty. A deleted payment and an unknown id look the same to the caller.
TEST_F(PaymentReceiptServiceTest, ADeletedOrUnknownPaymentGetsNoReceipt) {
  addDue("d1", 300);
  pay("p1", 100, {{"d1", 100}});
  // The row and its allocation stay in the table, so the flag alone must keep load() from giving a
  // receipt.
  c().execute("UPDATE payments SET is_deleted = 1 WHERE id = 'p1'");
  for (const char* id : {"p1", "missing"}) {
    const auto data = service->load(id);
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->has_value()) << id;
  }
}

TEST_F(PaymentReceiptServiceTest, HeaderFieldsAndTheShortIdKeepLettersAndDigitsOnly) {
  auto p = paymentRow("3f2a9c1e-77b0-4c3d-9e1f-0a1b2c3d4e5f", "s2", 90);
  p.notes = std::optional<QString>(QStringLiteral("دفعة مقدمة"));
  p.method = std::optional<QString>(QStringLiteral("fawry"));
  c().insert(PaymentsTable::instance(), p);
  const PaymentReceiptData data = loaded("3f2a9c1e-77b0-4c3d-9e1f-0a1b2c3d4e5f");
  EXPECT_EQ(data.shortId, "3F2A9C1E");
  EXPECT_EQ(data.studentName, "Badr");
  EXPECT_EQ(data.teacherName, "أ. منى سالم");
  EXPECT_EQ(data.centerName, "سنتر النور");
  EXPECT_EQ(data.teacherPhone, "01001234567");
  EXPECT_EQ(data.amount, 90);
  EXPECT_EQ(data.method, "fawry");
  EXPECT_EQ(data.notes, "دفعة مقدمة");
  EXPECT_EQ(labels("en").methodLabel("fawry"), "fawry");  // unknown methods print as stored
  EXPECT_EQ(labels("ar").methodLabel("vodafone_cash"), "فودافون كاش");

  // Dropping the punctuation, the space and the two Arabic-Indic digits leaves a, b, c, d, 9, Z,
  // x, y, y. The first eight in upper case are ABCD9ZXY, and the last y is cut.
  EXPECT_EQ(PaymentReceiptService::shortIdOf("../../a-b_c d/9Zx\u0661\u0662yy"), "ABCD9ZXY");
  EXPECT_EQ(PaymentReceiptService::shortIdOf("-_/"), "");
}

// The first payment is 900 with 300 + 450 allocated, so its receipt shows a credit of 150. The
// second is spent in full on d3 and shows none.
TEST_F(PaymentReceiptServiceTest, ThePdfIsOneA5PageInTheDocumentsFolderWithItsFontsEmbedded) {
  addDue("d1", 300);
  addDue("d2", 450);
  addDue("d3", 200);
  pay("7c1d2e3f-aaaa-bbbb-cccc-000000000001", 900, {{"d1", 300}, {"d2", 450}});
  pay("7c1d2e3f-aaaa-bbbb-cccc-000000000002", 200, {{"d3", 200}});
  const QString withCreditId = QStringLiteral("7c1d2e3f-aaaa-bbbb-cccc-000000000001");
  c().execute("UPDATE payments SET notes = 'الباقي رصيد للشهر الجاي', method = 'instapay' WHERE id = ?", {withCreditId});

  // withCenter serves twice: it sets or clears the centre name, and it also tells whether credit
  // is expected, because the rows with a centre are the ones that use the payment with credit.
  struct Render {
    const char* language;
    bool withCenter;
    const char* paymentId;
    const char* png;
  };
  const Render renders[] = {
      {"ar", true, "7c1d2e3f-aaaa-bbbb-cccc-000000000001", "payment_receipt_ar_credit_centre.png"},
      {"en", true, "7c1d2e3f-aaaa-bbbb-cccc-000000000001", "payment_receipt_en_credit_centre.png"},
      {"ar", false, "7c1d2e3f-aaaa-bbbb-cccc-000000000002", "payment_receipt_ar_plain.png"},
      {"en", false, "7c1d2e3f-aaaa-bbbb-cccc-000000000002", "payment_receipt_en_plain.png"},
  };
  QStringList written;
  for (const Render& r : renders) {
    // Has to run before loaded(), which copies the centre name into the receipt data.
    c().execute(r.withCenter ? "UPDATE teachers SET center_name = 'سنتر النور'" : "UPDATE teachers SET center_name = NULL");
    const PaymentReceiptData data = loaded(QString::fromUtf8(r.paymentId));
    EXPECT_EQ(data.credit > 0, r.withCenter);
    const auto file = service->buildPdf(data, labels(QString::fromUtf8(r.language)));
    ASSERT_TRUE(file.has_value()) << file.error().toStdString();
    written << *file;
    EXPECT_EQ(QFileInfo(*file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QString name = QFileInfo(*file).fileName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("receipt_") + data.shortId + u'_') && name.endsWith(u".pdf")) << name.toStdString();
    // In a name such as receipt_7C1D2E3F_number.pdf, section 2 (counted from 0) is the part after
    // the second underscore, and chopping four characters drops ".pdf". The number may be above
    // the clock's milliseconds, because names must differ even when the clock stands still.
    EXPECT_GE(name.section(u'_', 2).chopped(4).toLongLong(), clock.now().toMSecsSinceEpoch()) << name.toStdString();

    const auto info = runPoppler("pdfinfo", {*file});
    if (!info) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info->toStdString();
    EXPECT_TRUE(info->contains(u"(A5)")) << info->toStdString();
    const auto fonts = runPoppler("pdffonts", {*file});
    EXPECT_TRUE(fonts->contains(u"Quorvi")) << fonts->toStdString();
    // pdffonts prints two heading lines before the fonts, and mid(2) drops them.
    for (const QString& line : fonts->split(u'\n').mid(2))
      if (!line.trimmed().isEmpty()) { EXPECT_TRUE(line.contains(u" yes ")) << "not embedded: " << line.toStdString(); }

    const QString png = testing::screenshotPath(QString::fromUtf8(r.png));
    // pdftoppm adds the extension itself, so ".png" is cut from the name, and -singlefile keeps it
    // from adding a page number.
    runPoppler("pdftoppm", {"-png", "-r", "110", "-singlefile", *file, png.chopped(4)});
    EXPECT_FALSE(QImage(png).isNull()) << png.toStdString();
  }
  // The same payment twice in the same millisecond: two files.
  EXPECT_EQ(written.size(), 4);
  // All four names share one short id and one fixed time. Fewer than four paths after this step
  // would mean that one receipt had replaced another.
  written.removeDuplicates();
  EXPECT_EQ(written.size(), 4);
  // Index 1 is the English receipt with credit, the render that has both the credit line and the
  // InstaPay label in English.
  const auto text = runPoppler("pdftotext", {"-layout", written[1], "-"});
  for (const char* expected : {"Payment receipt", "Total paid", "Student credit (not applied yet)", "Thank you",
                               "InstaPay", "Ali"})
    EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << "\n" << text->toStdString();
}

// The words of a PDF's first page with their horizontal extents, and the
// page's width.
struct ReceiptWord {
  QString text;
  double left = 0;
  double right = 0;
};
std::vector<ReceiptWord> receiptWords(const QString& pdf, double* pageWidth) {
  const auto bbox = runPoppler("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
  std::vector<ReceiptWord> words;
  // An empty list is how a missing tool reaches the caller; the page width then stays as the
  // caller set it.
  if (!bbox) return words;
  static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
  *pageWidth = page.match(*bbox).captured(1).toDouble();
  // Captures the left edge, the right edge and the text. The vertical edges are matched but not
  // kept, since the test only compares positions across the page.
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto it = word.globalMatch(*bbox); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

// The layout has to mirror with the language. An A5 page is about 420 points wide, so a start-side
// word begins before 105 in English and ends after 315 in Arabic, while an end-side word only has
// to reach past the middle.
TEST_F(PaymentReceiptServiceTest, AnEnglishReceiptRunsLeftToRightAndAnArabicOneRightToLeft) {
  addDue("d1", 300);
  pay("direction", 300, {{"d1", 300}});
  PaymentReceiptData data = loaded("direction");
  // Changed in the loaded data, not in the database, so both receipts carry an Arabic student
  // name, the English one included.
  data.studentName = QStringLiteral("منى عبد الله");
  struct Case {
    const char* language;
    bool rightToLeft;
    // Words of the start side (labels, the business) and of the end side
    // (the title, the amount column and the amounts).
    QStringList start;
    QStringList end;
  };
  const Case cases[] = {
      {"en", false, {"Date", "Student", "Description", "Total", "سنتر"}, {"Payment", "Amount", "EGP"}},
      {"ar", true, {"التاريخ", "الطالب", "البيان", "الإجمالي", "سنتر"}, {"إيصال", "المبلغ", "ج.م"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.language);
    const PaymentReceiptLabels l = labels(QString::fromUtf8(k.language));
    EXPECT_EQ(l.rightToLeft, k.rightToLeft);
    const auto file = service->buildPdf(data, l);
    ASSERT_TRUE(file.has_value()) << file.error().toStdString();
    double width = 0;
    const std::vector<ReceiptWord> words = receiptWords(*file, &width);
    if (words.empty()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_GT(width, 0);
    // Where `text` stands. pdftotext's boxes hold right-to-left text a
    // letter (or a ligature) at a time, left to right: a run of boxes that
    // spells the text backwards.
    const auto find = [&](const QString& text) -> std::optional<ReceiptWord> {
      QString visual;
      if (text.isRightToLeft()) {
        // Reverses whole code points, not UTF-16 units, so a character made of two units is not
        // torn apart.
        const auto cps = text.toUcs4();
        for (auto it = cps.crbegin(); it != cps.crend(); ++it) visual += QStringView(QChar::fromUcs4(char32_t(*it))).toString();
      } else {
        visual = text;
      }
      for (std::size_t i = 0; i < words.size(); ++i) {
        // Joins boxes from i onwards until the text is at least as long as the one wanted. "Date"
        // fits in one box, while the four letters of an Arabic word may take four. If the joined
        // text differs, the search starts again one box further on.
        ReceiptWord span{{}, words[i].left, words[i].right};
        for (std::size_t j = i; j < words.size() && span.text.size() < visual.size(); ++j) {
          span.text += words[j].text;
          span.left = std::min(span.left, words[j].left);
          span.right = std::max(span.right, words[j].right);
        }
        if (span.text == visual) return span;
      }
      return std::nullopt;
    };
    QStringList all;
    for (const ReceiptWord& w : words) all << w.text;
    for (const QString& text : k.start) {
      const auto w = find(text);
      ASSERT_TRUE(w) << text.toStdString() << "\n" << all.join(u'|').toStdString();
      if (k.rightToLeft) EXPECT_GT(w->right, width * 0.75) << text.toStdString();
      else EXPECT_LT(w->left, width * 0.25) << text.toStdString();
    }
    for (const QString& text : k.end) {
      const auto w = find(text);
      ASSERT_TRUE(w) << text.toStdString() << "\n" << all.join(u'|').toStdString();
      if (k.rightToLeft) EXPECT_LT(w->left, width * 0.5) << text.toStdString();
      else EXPECT_GT(w->right, width * 0.5) << text.toStdString();
    }
    const auto text = runPoppler("pdftotext", {"-enc", "UTF-8", *file, "-"});
    EXPECT_TRUE(text->contains(QStringLiteral("منى عبد الله"))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("سنتر النور"))) << text->toStdString();

    const QString png = testing::screenshotPath(QStringLiteral("payment_receipt_direction_%1.png").arg(QString::fromUtf8(k.language)));
    runPoppler("pdftoppm", {"-png", "-r", "110", "-singlefile", *file, png.chopped(4)});
  }
}

// Forty dues of 100 take 4,000 of the 4,100 paid, which leaves a credit of 100. Rows that do not
// fit are summed in one line marked "(+", so the receipt stays on one page.
TEST_F(PaymentReceiptServiceTest, ALongListOfDuesStaysOnThePageAboveTheFooter) {
  std::vector<AllocationWrite> allocations;
  for (int i = 1; i <= 40; ++i) {
    // Padding to two digits gives m01 to m40, so the ids sort as text in the order they were
    // added.
    const QString id = QStringLiteral("m%1").arg(i, 2, 10, QChar(u'0'));
    addDue(id, 100);
    allocations.push_back({id, 100});
  }
  pay("long", 4100, allocations);
  c().execute("UPDATE payments SET notes = 'سنة كاملة مقدم' WHERE id = 'long'");
  const PaymentReceiptData data = loaded("long");
  // The data keeps all forty dues; the shortening happens when the page is drawn.
  ASSERT_EQ(data.allocations.size(), 40u);
  const auto file = service->buildPdf(data, labels("en"));
  ASSERT_TRUE(file.has_value()) << file.error().toStdString();
  const auto info = runPoppler("pdfinfo", {*file});
  if (!info) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  const QString png = testing::screenshotPath(QStringLiteral("payment_receipt_en_many_dues.png"));
  runPoppler("pdftoppm", {"-png", "-r", "110", "-singlefile", *file, png.chopped(4)});
  // The summed rest, the credit, the total and the footer are all there.
  const auto text = runPoppler("pdftotext", {"-layout", *file, "-"});
  for (const char* expected : {"(m01)", "(+", "100 EGP", "Total paid", "4,100 EGP", "Thank you"})
    EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << "\n" << text->toStdString();
}

}  // namespace
}  // namespace quorvi
