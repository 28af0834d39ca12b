/*
 * Exports payment rows to .xlsx files in a temporary documents folder, then reads them back to
 * check sheet name, direction, cell text and cell types. The fixture supplies the rows, a fixed
 * clock and the texts of a language; a test gives the clock to the service, exports, and hands the
 * returned path to the xlsx reader. Each result is asserted before it is dereferenced, so a failed
 * export or read ends the test there.
 */
#include "features/finance/data/services/payments_excel_service.h"

#include "core/platform/app_directories.h"
#include "l10n/app_localizations.h"

#include "../../core/utils/xlsx_test_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>

namespace quorvi {
namespace {

class PaymentsExcelServiceTest : public ::testing::Test {
protected:
  static const AppLocalizations& language(const char* code) {
    // The result is dereferenced twice unchecked, so the code passed in has to be one the lookup
    // knows.
    return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
  }
  // Each row takes another path through the texts. Badr has no group but is individual, so the
  // group column reads Private; Camila has no group either but is of type group, so hers stays
  // blank. Her book_fee falls back to Other, and both a missing method and the unlisted paypal
  // read Unspecified.
  static std::vector<PaymentExportRow> sampleRows() {
    // Ten minutes before midnight: a shift of the time zone by more than that would print
    // 2026-03-06 for Ali and fail the table.
    const QDateTime march(QDate(2026, 3, 5), QTime(23, 50));
    return {
        {"Ali", "Group one", "group", "subscription", 500, "EGP", QStringLiteral("cash"), march},
        {"Badr", "", "individual", "private_session", 1'250'000, "EGP", QStringLiteral("vodafone"), march.addDays(1)},
        {"Camila", "", "group", "book_fee", 20, "USD", std::nullopt, march.addDays(2)},
        {"Dina", "Group two", "group", "exam", 75, "EGP", QStringLiteral("paypal"), march.addDays(3)},
    };
  }

  testing::TempDir dir;
  // Reads dir while being constructed, so it has to stay declared after it.
  ScopedDocumentsPath documents{dir.path()};
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 9), QTime(9, 0))};
};

TEST_F(PaymentsExcelServiceTest, OneSheetInTheReadersLanguageWithAHeaderAndOneRowPerPayment) {
  struct Case {
    const char* code;
    const char* sheet;
    bool rightToLeft;
    std::vector<QStringList> rows;
  };
  // Only the texts change with the language. Amounts keep plain digits without grouping (1250000)
  // and dates stay year-month-day in Arabic too.
  const Case cases[] = {
      {"en", "Payments", false,
       {{"Student", "Group", "Payment Purpose", "Amount", "Currency", "Method", "Date", "Status"},
        {"Ali", "Group one", "Monthly subscription", "500", "EGP", "Cash", "2026-03-05", "Paid"},
        {"Badr", "Private", "Private session", "1250000", "EGP", "Vodafone Cash", "2026-03-06", "Paid"},
        {"Camila", "", "Other", "20", "USD", "Unspecified", "2026-03-07", "Paid"},
        {"Dina", "Group two", "Exam", "75", "EGP", "Unspecified", "2026-03-08", "Paid"}}},
      {"ar", "المدفوعات", true,
       {{"الطالب", "المجموعة", "نوع الدفعة", "المبلغ", "العملة", "طريقة الدفع", "التاريخ", "الحالة"},
        {"Ali", "Group one", "اشتراك شهري", "500", "EGP", "نقدي", "2026-03-05", "مدفوعة"},
        {"Badr", "برايفت", "حصة برايفت", "1250000", "EGP", "فودافون كاش", "2026-03-06", "مدفوعة"},
        {"Camila", "", "أخرى", "20", "USD", "غير محدد", "2026-03-07", "مدفوعة"},
        {"Dina", "Group two", "امتحان", "75", "EGP", "غير محدد", "2026-03-08", "مدفوعة"}}},
  };
  for (const Case& k : cases) {
    const auto file = PaymentsExcelService(clock.fn()).exportPaymentsToExcel(sampleRows(), language(k.code));
    ASSERT_TRUE(file.has_value()) << file.error().toStdString();
    EXPECT_EQ(QFileInfo(*file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(*file).fileName().startsWith(u"payments_")) << file->toStdString();
    const auto book = testing::readXlsx(*file);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->sheets.size(), 1u);
    EXPECT_EQ(book->sheets[0].name, QString::fromUtf8(k.sheet));
    EXPECT_EQ(book->sheets[0].rightToLeft, k.rightToLeft);
    // Eight is the number of header columns, A to H; a blank cell comes back as an empty string,
    // as in Camila's group.
    EXPECT_EQ(book->sheets[0].rows(8), k.rows) << k.code;
    // Only the amount is a number cell.
    for (int r = 2; r <= 5; ++r) {
      for (char column = 'A'; column <= 'H'; ++column) {
        const QString ref = QString(QChar(column)) + QString::number(r);
        // A blank value may have no cell at all, as B4 for Camila's group, so a missing reference
        // is skipped and not counted as text.
        if (!book->sheets[0].cells.contains(ref)) continue;
        EXPECT_EQ(book->sheets[0].cells.value(ref).isNumber, column == 'D') << ref.toStdString();
      }
    }
    // Kept for a look in a spreadsheet program (LibreOffice headless).
    QFile::remove(testing::screenshotPath(QStringLiteral("payments_%1.xlsx").arg(QString::fromUtf8(k.code))));
    // QFile::copy does not overwrite, so the copy of an earlier run has to be removed first.
    QFile::copy(*file, testing::screenshotPath(QStringLiteral("payments_%1.xlsx").arg(QString::fromUtf8(k.code))));
  }
}

TEST_F(PaymentsExcelServiceTest, AnEmptyListGivesTheHeaderOnlyAndEachExportItsOwnFile) {
  PaymentsExcelService service(clock.fn());
  const auto first = service.exportPaymentsToExcel({}, language("en"));
  const auto second = service.exportPaymentsToExcel({}, language("en"));  // the same millisecond
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*first, *second);
  // The first file gets the plain millisecond name. With the clock fixed the second export would
  // get the same one, so the service has to tell them apart by something other than the time.
  EXPECT_EQ(QFileInfo(*first).fileName(), QStringLiteral("payments_%1.xlsx").arg(clock.now().toMSecsSinceEpoch()));
  const auto book = testing::readXlsx(*first);
  ASSERT_TRUE(book.has_value());
  EXPECT_EQ(book->sheets[0].rows(8).size(), 1u);
}

TEST_F(PaymentsExcelServiceTest, AFullyReversedPaymentReadsCancelledInItsStatus) {
  const QDateTime march(QDate(2026, 3, 5), QTime(10, 0));
  // Ali leaves out the last field and so reads Paid by its default; only Badr sets it to true.
  std::vector<PaymentExportRow> rows = {
      {"Ali", "", "group", "subscription", 500, "EGP", QStringLiteral("cash"), march},
      {"Badr", "", "group", "subscription", 300, "EGP", QStringLiteral("cash"), march, true},
  };
  const struct {
    const char* code;
    QStringList statuses;
  } cases[] = {{"en", {"Paid", "Cancelled"}}, {"ar", {"مدفوعة", "ملغاة"}}};
  for (const auto& k : cases) {
    const auto file = PaymentsExcelService(clock.fn()).exportPaymentsToExcel(rows, language(k.code));
    ASSERT_TRUE(file.has_value());
    const auto book = testing::readXlsx(*file);
    ASSERT_TRUE(book.has_value());
    const auto table = book->sheets[0].rows(8);
    // Guards the indexing below: row 0 is the header, rows 1 and 2 are the payments, and index 7
    // is the status column.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ((QStringList{table[1][7], table[2][7]}), k.statuses) << k.code;
  }
}

}  // namespace
}  // namespace quorvi
