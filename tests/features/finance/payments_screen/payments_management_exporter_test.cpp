/*
 * Exports the same four sample payments as a workbook and as a PDF report, then reads the results
 * back to check texts, totals and statuses in English and Arabic. Dialogs are replaced by the
 * share service's seams, which answer with a path in a temporary folder, and the PDF service gets
 * an opener that records paths in place of starting a viewer. Both recordings live in the fixture,
 * so tests that loop over languages clear them between rounds.
 */
#include "features/finance/presentation/services/payments_management_exporter.h"

#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/theme/app_fonts.h"
#include "features/finance/payments_workbook_writer.h"
#include "l10n/app_localizations.h"

#include "../../../core/utils/xlsx_test_reader.h"
#include "backend_peer_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvi {
namespace {

// Nothing is returned when the program is not installed, which lets the caller skip. Once the
// program is found, its output comes back even if it is empty. The wait blocks for up to 30
// seconds.
std::optional<QString> exporterPoppler(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Extracted text without white space and direction marks: readers guess
// word gaps inside Arabic words from the glyphs' spacing.
QString flatText(QString text) {
  // Both the page text and the expected text go through this, so "1630 EGP" is compared as
  // "1630EGP" and a misplaced gap cannot fail the match.
  static const QRegularExpression noise(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  return text.remove(noise);
}

// The order of the fields matters: the documents path is taken from the temporary folder, and the
// PDF service's opener writes to the list declared above it.
class PaymentsManagementExporterTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ShareService::Seams seams;
    // Answers as a teacher who accepts the suggestion. The prefix keeps the shared copy from
    // landing on the exported file when both are in the temporary folder.
    seams.pickSaveLocation = [this](QWidget*, const QString& suggested, const QString& title) {
      sharedTitles.append(title);
      return std::optional<QString>(dir.filePath(QStringLiteral("shared_") + QFileInfo(suggested).fileName()));
    };
    seams.askToOpen = [](QWidget*, const QString&) { return false; };
    ShareService::setSeams(std::move(seams));
  }
  // The seams are static and the one above captures this fixture, so they must be gone before the
  // fixture is destroyed.
  void TearDown() override { ShareService::resetSeams(); }

  // Both dereferences are unchecked: pass a language the app has, such as en or ar.
  static const AppLocalizations& language(const char* code) {
    return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
  }
  // Two currencies and one payment reversed in full.
  static std::vector<PaymentsExportLine> rows() {
    const QDateTime day(QDate(2026, 3, 5), QTime(10, 0));
    // The last two numbers are the net amount in the base currency and the amount reversed. Omar's
    // 300 is reversed in full and nets 0, which makes it cancelled. Lina's 200 has 50 reversed and
    // nets 150, so it still counts as paid. Sara's 20 USD nets 980 in EGP.
    return {
        {"أحمد علي", "المجموعة الأولى", "group", "subscription", 500, "EGP", QStringLiteral("cash"), day, 500, 0},
        {"Sara Adel", "", "individual", "private_session", 20, "USD", QStringLiteral("instapay"), day.addDays(2), 980,
         0},
        {"Omar Nabil", "Group B", "group", "session", 300, "EGP", QStringLiteral("cash"), day.addDays(3), 0, 300},
        {"Lina", "Group B", "group", "exam", 200, "EGP", QStringLiteral("cash"), day.addDays(4), 150, 50},
    };
  }
  PaymentsManagementExporter exporter() {
    return PaymentsManagementExporter({paymentsWorkbookWriter(clock.fn()), &pdf, clock.fn()});
  }

  testing::TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 20), QTime(9, 0))};
  QStringList opened;
  ReportPdfService pdf{[this](const QString& path) {
    opened.append(path);
    return true;
  }};
  QStringList sharedTitles;
};

TEST_F(PaymentsManagementExporterTest, TheWorkbookGoesThroughTheShareSheetWithCancelledRows) {
  const struct {
    const char* code;
    const char* title;
    const char* cancelled;
    const char* paid;
  } cases[] = {{"en", "Payments", "Cancelled", "Paid"}, {"ar", "المدفوعات", "ملغاة", "مدفوعة"}};
  for (const auto& k : cases) {
    sharedTitles.clear();
    const auto path = exporter().exportExcel(language(k.code), rows());
    ASSERT_TRUE(path.has_value()) << path.error().toStdString();
    EXPECT_TRUE(QFileInfo(*path).fileName().startsWith(u"payments_"));
    EXPECT_EQ(sharedTitles, QStringList{QString::fromUtf8(k.title)});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("shared_") + QFileInfo(*path).fileName())));
    const auto book = testing::readXlsx(*path);
    ASSERT_TRUE(book.has_value());
    const auto table = book->sheets[0].rows(8);
    // Five entries for four payments: the first is not a payment, so payment n sits at index n.
    // Index 3 is Omar and index 4 is Lina, with the status in column 7.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[3][7], QString::fromUtf8(k.cancelled)) << k.code;
    EXPECT_EQ(table[4][7], QString::fromUtf8(k.paid)) << k.code;  // reversed in part only
  }
}

TEST_F(PaymentsManagementExporterTest, AFailedShareIsPassedOn) {
  ShareService::Seams seams;
  // The pick itself succeeds, but the folder does not exist, so it is the write that fails. These
  // seams replace the ones from SetUp, and TearDown clears them the same way.
  seams.pickSaveLocation = [](QWidget*, const QString&, const QString&) {
    return std::optional<QString>(QStringLiteral("/nonexistent-folder/x.xlsx"));
  };
  ShareService::setSeams(std::move(seams));
  EXPECT_FALSE(exporter().exportExcel(language("en"), rows()).has_value());
}

TEST_F(PaymentsManagementExporterTest, TheReportTotalsTheNetBaseAmountsAndKeepsEachRowsCurrency) {
  // The request is checked as plain data, before anything is drawn or saved.
  const ReportPdfRequest request = exporter().pdfRequest(language("en"), QDate(2026, 3, 1), "EGP", rows());
  EXPECT_EQ(request.title, "Payments Report");
  EXPECT_EQ(request.periodLabel, "Period");
  EXPECT_EQ(request.generatedLabel, "Generated on");
  EXPECT_FALSE(request.isArabic);
  // 500 + 980 + 0 (reversed in full) + 150.
  EXPECT_EQ(request.kpis, (std::vector<PdfKpi>{{"Student", "4"}, {"Total", "1630 EGP"}}));
  ASSERT_EQ(request.tables.size(), 1u);
  // These rows leave the headers out, so Omar is at index 2 here and at 3 in the workbook. Column
  // 3 is the amount and column 5 the status, as the header list shows.
  const PdfTable& table = request.tables[0];
  EXPECT_EQ(table.title, "Payments");
  EXPECT_EQ(table.headers, (QStringList{"Student", "Group", "Payment Purpose", "Amount", "Date", "Status"}));
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[1][3], "20 USD");
  EXPECT_EQ(table.rows[1][2], "Private session");
  EXPECT_EQ(table.rows[2][3], "300 EGP");  // the full amount stays on its line
  EXPECT_EQ(table.rows[2][5], "Cancelled");
  EXPECT_EQ(table.rows[3][5], "Paid");

  // The Arabic report translates labels and statuses but keeps the total in plain digits with the
  // currency code.
  const ReportPdfRequest arabic = exporter().pdfRequest(language("ar"), QDate(2026, 3, 1), "EGP", rows());
  EXPECT_TRUE(arabic.isArabic);
  EXPECT_EQ(arabic.title, "تقرير المدفوعات");
  EXPECT_EQ(arabic.tables[0].rows[2][5], "ملغاة");
  EXPECT_EQ(arabic.kpis[1], (PdfKpi{"الإجمالي", "1630 EGP"}));
}

TEST_F(PaymentsManagementExporterTest, ThePdfIsSavedOpenedAndReadsInBothLanguages) {
  for (const char* code : {"en", "ar"}) {
    opened.clear();
    const auto path = exporter().exportPdf(language(code), QDate(2026, 3, 1), "EGP", rows());
    ASSERT_TRUE(path.has_value()) << path.error().toStdString();
    EXPECT_EQ(QFileInfo(*path).fileName(), "payments_report.pdf");
    EXPECT_EQ(opened, QStringList{*path});
    const QString kept = testing::screenshotPath(QStringLiteral("payments_report_%1.pdf").arg(QString::fromUtf8(code)));
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(kept);
    ASSERT_TRUE(QFile::copy(*path, kept));
    const auto text = exporterPoppler("pdftotext", {"-layout", kept, "-"});
    // Skipping returns from the whole test, so without the tool the loop ends in its first round,
    // after the file checks for English.
    if (!text) GTEST_SKIP() << "poppler-utils missing";
    const bool english = QString::fromUtf8(code) == u"en";
    const QString flat = flatText(*text);
    const auto shows = [&flat](const QString& part) { return flat.contains(flatText(part)); };
    // Arabic comes out of the text layer in the letters that were written.
    EXPECT_TRUE(shows(english ? QStringLiteral("Payments Report") : QStringLiteral("تقرير المدفوعات")))
        << text->toStdString();
    EXPECT_TRUE(shows(QStringLiteral("1630 EGP"))) << text->toStdString();
    EXPECT_TRUE(shows(QStringLiteral("20 USD"))) << text->toStdString();
    EXPECT_TRUE(shows(english ? QStringLiteral("Cancelled") : QStringLiteral("ملغاة"))) << text->toStdString();
    // Every page ends with its number and the count.
    EXPECT_TRUE(shows(QStringLiteral("1 / 1"))) << text->toStdString();
    // Draws the first page as a picture next to the kept PDF. The tool adds .png itself, so the
    // four characters of ".pdf" are cut from the name.
    exporterPoppler("pdftoppm", {"-png", "-r", "70", "-singlefile", kept, kept.chopped(4)});
  }
}

TEST_F(PaymentsManagementExporterTest, TheScreensExportBuildsOnAWorkerAndOpensTheSavedFile) {
  auto saved = exporter().exportPdfInBackground(language("ar"), QDate(2026, 3, 1), "EGP", rows());
  // The saved path and the recorded opening are read after the future has finished, since the work
  // is done on another thread.
  ASSERT_TRUE(testing::waitForFuture(saved)) << "the export did not finish";
  const auto path = saved.result();
  ASSERT_TRUE(path.has_value()) << path.error().toStdString();
  EXPECT_EQ(QFileInfo(*path).fileName(), "payments_report.pdf");
  EXPECT_EQ(opened, QStringList{*path});
}

TEST_F(PaymentsManagementExporterTest, AReportFileNameCannotLeaveTheDocumentsFolder) {
  EXPECT_FALSE(pdf.printOrShare("x", "../escape.pdf").has_value());
  EXPECT_FALSE(pdf.printOrShare("x", "").has_value());
  // Both names, the one with a parent folder and the empty one, are refused before the opener is
  // reached.
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace quorvi
