// The three documents of the reports screen from a small fixture: their
// cards and tables in both languages, then written through the report
// writer, read back with pdftotext and rendered with pdftoppm.
#include "features/reports/presentation/pages/reports_screen_exports.h"

#include "core/platform/app_directories.h"
#include "core/theme/app_fonts.h"
#include "features/finance/presentation/bloc/finance_state.h"
#include "features/performance/domain/performance_dashboard.h"
#include "l10n/app_localizations.h"

#include "pdf_text_support.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace reports_exports_test {
namespace {

using namespace Qt::StringLiterals;
using E = ReportsScreenExports;

// Both dereferences take it for granted that the lookup succeeds, so only pass a supported code.
// The tests here use "en" and "ar".
const AppLocalizations& language(const char* code) { return **lookupAppLocalizations(QLocale(QString::fromUtf8(code))); }

// A fixed time for the generation date and the current month, so the expected texts don't depend
// on the day of the run.
const QDateTime kNow(QDate(2025, 3, 9), QTime(12, 0));

// Joins each card as label=value, so a single comparison covers the labels, the values, their
// order and their number.
QStringList kpis(const ReportPdfRequest& r) {
  QStringList out;
  for (const PdfKpi& k : r.kpis) out << k.label + u'=' + k.value;
  return out;
}

QStringList titles(const ReportPdfRequest& r) {
  QStringList out;
  for (const PdfTable& t : r.tables) out << t.title;
  return out;
}

// The revenue, cash and profit figures all differ, so a card that picks the wrong one shows up.
// Expected revenue is 1500, net cash is 1800 and the net after expenses is 600.
FinanceLoaded march(int payments = 0) {
  FinanceLoaded l;
  l.selectedMonth = QDate(2025, 3, 1).startOfDay();
  l.summary.month = 3;
  l.summary.year = 2025;
  l.summary.expectedTotal = 1500;
  l.summary.expensesTotal = 1200;
  l.summary.netCash = 1800;
  l.summary.netAfterExpenses = 600;
  l.summary.baseCurrency = u"EGP"_s;
  l.last12Months = {l.summary};
  (void)payments;
  return l;
}

// Any currency but pounds is converted at a made-up rate of 50, so 20 dollars weigh 1000 in the
// base. A document that printed the base amount would be caught by that.
Payment paymentOf(const QString& id, qint64 amount, const QString& currency, int day) {
  Payment p;
  p.id = id;
  p.amount = amount;
  p.currency = currency;
  p.amountInBaseCurrency = currency == u"EGP" ? amount : amount * 50;
  p.paidAt = QDateTime(QDate(2025, 3, day), QTime(10, 0));
  return p;
}

// Without a score the student is marked as not having enough data, so the two can't disagree.
// Attendance is the same for everyone: 3 of 4, or 75%.
StudentPeriodPerformance studentOf(const QString& name, std::optional<QString> group, std::optional<double> score,
                                   std::optional<PerformanceTrend> trend) {
  StudentPeriodPerformance s;
  s.studentId = name;
  s.studentName = name;
  s.groupName = std::move(group);
  s.result.hasEnoughData = score.has_value();
  s.result.overallScore = score;
  s.trend = trend;
  s.attendance.attended = 3;
  s.attendance.absent = 1;
  s.sessionCount = 4;
  return s;
}

// The scores sit close to rounding edges. The group rises from 75.9 to 80.5, a change of 4.6, and
// Ali falls from 82.4 to 82, a change of -0.4. Badr has a group name of blanks only, no score and
// no trend.
PerformanceDashboard dashboard() {
  PerformanceDashboard d{.period = PerformanceReportPeriod::currentMonth([] { return kNow; })};
  d.overview.averageScore = 78.4;
  d.overview.attendanceRate = 75;
  d.overview.studentCount = 2;
  d.overview.lessonCount = 1234;
  d.overview.improvedCount = 1;
  d.overview.attentionCount = 1;
  GroupPeriodPerformance g;
  g.groupName = u"Physics A"_s;
  g.averageScore = 80.5;
  g.studentCount = 2;
  g.lessonCount = 4;
  g.attendance.attended = 3;
  g.attendance.absent = 1;
  g.trend = PerformanceTrend{.currentScore = 80.5, .previousScore = 75.9};
  d.groups = {g};
  d.students = {studentOf(u"Ali"_s, u"Physics A"_s, 82.0, PerformanceTrend{.currentScore = 82, .previousScore = 82.4}),
                studentOf(u"Badr"_s, u"  "_s, std::nullopt, std::nullopt)};
  return d;
}

// With a reversal the gross stays 1500 and 200 of it is taken back, so Ali's cash entry drops from
// 1000 to 800. The method totals are already net: 800 + 500 = 1300.
DailyPaymentsTally dayPayments(bool reversed) {
  DailyPaymentsTally t;
  t.day = QDate(2025, 3, 7).startOfDay();
  t.paymentCount = 2;
  t.payerCount = 2;
  t.grossTotal = 1500;
  t.reversedTotal = reversed ? 200 : 0;
  t.methodTotals = {{u"cash"_s, 1, reversed ? 800 : 1000}, {u"vodafone"_s, 1, 500}};
  t.entries = {{u"Ali"_s, QDateTime(QDate(2025, 3, 7), QTime(11, 30)), u"cash"_s, reversed ? 800 : 1000, reversed},
               {u"Badr"_s, QDateTime(QDate(2025, 3, 7), QTime(9, 0)), u"vodafone"_s, 500, false}};
  return t;
}

// There are eight marks in all: 5 attended, 1 late, 1 absent and 1 excused. Dalia has no group and
// is the excused one, which covers both special texts in the table of absentees.
DailyAttendanceTally dayAttendance() {
  DailyAttendanceTally a;
  a.totalSessions = 2;
  a.recordedSessions = 2;
  a.attended = 5;
  a.late = 1;
  a.absent = 1;
  a.excused = 1;
  a.absentees = {{u"Camil"_s, u"Physics A"_s, QDateTime(QDate(2025, 3, 7), QTime(16, 0)), false},
                 {u"Dalia"_s, std::nullopt, QDateTime(QDate(2025, 3, 7), QTime(18, 0)), true}};
  return a;
}

TEST(ReportsScreenExportsTest, FinancialFiguresPlainDigitsEachPaymentInItsOwnCurrency) {
  std::vector<Payment> payments{paymentOf(u"p1"_s, 1500, u"EGP"_s, 2), paymentOf(u"p2"_s, 20, u"USD"_s, 3)};
  // The margin is the net after expenses over net cash, 600 / 1800 = 33.3%. Over the expected
  // revenue of 1500 it would read 40.0%, so the check tells the two apart.
  const ReportPdfRequest en = E::financial(march(), payments, language("en"), kNow);
  // The title is Arabic in the English document as well, while the labels and headers follow the
  // language.
  EXPECT_EQ(en.title, u"التقرير المالي"_s);
  EXPECT_FALSE(en.isArabic);
  EXPECT_EQ(en.periodLabel, u"Period"_s);
  EXPECT_EQ(en.periodValue, u"March 2025"_s);
  EXPECT_EQ(en.generatedLabel, u"Generated on"_s);
  // Each card names what its figure is: the dues' expected revenue, not cash.
  EXPECT_EQ(kpis(en), (QStringList{u"Expected revenue=1500 EGP"_s, u"Total Expenses=1200 EGP"_s,
                                   u"Net profit (cash in − expenses)=600 EGP"_s, u"Profit Margin=33.3%"_s}));
  ASSERT_EQ(en.tables.size(), 1u);
  EXPECT_EQ(en.tables[0].title, u"Recent Transactions"_s);
  EXPECT_EQ(en.tables[0].headers, (QStringList{u"Paid on"_s, u"Amount"_s}));
  ASSERT_EQ(en.tables[0].rows.size(), 2u);
  // The rows keep the order in which the payments were passed, and the digits have no thousands
  // separator.
  EXPECT_EQ(en.tables[0].rows[0], (QStringList{u"Mar 2, 2025"_s, u"1500 EGP"_s}));
  EXPECT_EQ(en.tables[0].rows[1][1], u"20 USD"_s) << "never 20 EGP";

  const ReportPdfRequest ar = E::financial(march(), payments, language("ar"), kNow);
  EXPECT_TRUE(ar.isArabic);
  EXPECT_EQ(ar.title, u"التقرير المالي"_s);
  EXPECT_EQ(kpis(ar).front(), u"الإيرادات المتوقعة=1500 EGP"_s);
  EXPECT_EQ(ar.tables[0].headers, (QStringList{u"تاريخ الدفع"_s, u"المبلغ"_s}));
  // The financial document keeps Western digits in Arabic too, unlike the daily and performance
  // ones.
  EXPECT_EQ(ar.tables[0].rows[1][1], u"20 USD"_s);
}

// The margin table covers a zero revenue, which gives 0.0% without dividing, a loss of 1 in 8 as
// -12.5%, and a loss of 1 in 100000, which rounds to zero and must not read "-0.0%". A margin
// above 100% is not capped.
TEST(ReportsScreenExportsTest, MarginsAndTheFirstTwoHundredPayments) {
  const struct {
    qint64 profit;
    qint64 revenue;
    const char* text;
  } margins[] = {{0, 0, "0.0%"}, {500, 0, "0.0%"}, {1, 3, "33.3%"}, {-1, 8, "-12.5%"}, {-1, 100000, "0.0%"},
                 {2, 1, "200.0%"}};
  for (const auto& m : margins) EXPECT_EQ(E::profitMargin(m.profit, m.revenue), QString::fromUtf8(m.text)) << m.text;

  std::vector<Payment> many;
  // Amounts run from 100 to 349 in order, so a row's amount tells which payment it came from.
  for (int i = 0; i < 250; ++i) many.push_back(paymentOf(u"p"_s + QString::number(i), 100 + i, u"EGP"_s, 1 + i % 28));
  FinanceLoaded noRevenue = march();
  // The expected revenue is still 1500 here, but with no cash the margin card falls back to 0.0%.
  noRevenue.summary.netCash = 0;
  const ReportPdfRequest r = E::financial(noRevenue, many, language("en"), kNow);
  ASSERT_EQ(r.tables[0].rows.size(), 200u);
  // Index 199 holds 100 + 199 = 299, which shows that the first 200 payments were kept in their
  // order and the last 50 left out.
  EXPECT_EQ(r.tables[0].rows[199][1], u"299 EGP"_s);
  EXPECT_EQ(r.kpis[3].value, u"0.0%"_s);
  // Without payments the table is still there with its headers and no rows, so reading index 0 is
  // valid.
  EXPECT_TRUE(E::financial(march(), {}, language("en"), kNow).tables[0].rows.empty());
}

// Cards and tables appear only when the day has something for them, except the payments table,
// which is present even on an empty day.
TEST(ReportsScreenExportsTest, DailyCardsAndTablesFollowWhatTheDayHas) {
  // Only the date goes into the name. The time of 15:20 leaves no trace, so two exports of one day
  // share a file name.
  EXPECT_EQ(E::dailyFileName(QDateTime(QDate(2025, 3, 7), QTime(15, 20))), u"daily-tally-2025-03-07.pdf"_s);

  // No attendance tally yet, nothing reversed: the payment cards and the
  // always-present payments table only.
  const ReportPdfRequest bare = E::daily(dayPayments(false), std::nullopt, u"EGP"_s, language("en"), kNow);
  EXPECT_EQ(bare.title, u"Daily Tally"_s);
  EXPECT_EQ(bare.periodValue, u"March 7, 2025"_s);
  EXPECT_EQ(kpis(bare), (QStringList{u"Payments count=2"_s, u"Total collected=1,500 EGP"_s, u"Students=2"_s}));
  EXPECT_EQ(titles(bare), (QStringList{u"By payment method"_s, u"Payments"_s}));
  // A day without lessons is as a day without the tally.
  DailyAttendanceTally none;
  // A tally with zero sessions must not add cards full of zeros, so it gives the same cards as no
  // tally at all.
  EXPECT_EQ(kpis(E::daily(dayPayments(false), none, u"EGP"_s, language("en"), kNow)), kpis(bare));

  DailyPaymentsTally empty;
  empty.day = QDate(2025, 3, 8).startOfDay();
  const ReportPdfRequest quiet = E::daily(empty, none, u"EGP"_s, language("en"), kNow);
  // With no payments there are no methods to list, so that table is dropped while the payments
  // table stays, empty.
  EXPECT_EQ(titles(quiet), QStringList{u"Payments"_s});
  EXPECT_TRUE(quiet.tables[0].rows.empty());

  // A full day with a partly reversed payment.
  const ReportPdfRequest full = E::daily(dayPayments(true), dayAttendance(), u"EGP"_s, language("en"), kNow);
  // Late students count as present, 5 + 1 = 6, and the rate is 6 of all 8 marks, or 75%, with the
  // excused one in the divisor. The collected total is net: 1500 - 200 = 1,300.
  EXPECT_EQ(kpis(full), (QStringList{u"Present=6"_s, u"Absent=1"_s, u"Excused=1"_s, u"Attendance rate=75%"_s,
                                     u"Payments count=2"_s, u"Total collected=1,300 EGP"_s, u"Students=2"_s,
                                     u"Reversed=200 EGP"_s}));
  // The absentees come first, which moves the two payment tables to indexes 1 and 2 for the checks
  // below. On a day without absentees they start at 0.
  EXPECT_EQ(titles(full), (QStringList{u"Absent students"_s, u"By payment method"_s, u"Payments"_s}));
  EXPECT_EQ(full.tables[0].headers, (QStringList{u"Student"_s, u"Group"_s, u"Time"_s, u"Status"_s}));
  EXPECT_EQ(full.tables[0].rows[0], (QStringList{u"Camil"_s, u"Physics A"_s, u"4:00 PM"_s, u"Absent"_s}));
  // A missing group reads as a private lesson, and the flag on the entry chooses between absent
  // and excused.
  EXPECT_EQ(full.tables[0].rows[1], (QStringList{u"Dalia"_s, u"Private lesson"_s, u"6:00 PM"_s, u"Excused"_s}));
  EXPECT_EQ(full.tables[1].rows[1], (QStringList{u"Vodafone Cash"_s, u"1"_s, u"500 EGP"_s}));
  EXPECT_EQ(full.tables[2].headers, (QStringList{u"Student"_s, u"Time"_s, u"Method"_s, u"Amount"_s}));
  // A partly reversed payment shows what is left of it, 800, with a mark beside it, and stays in
  // the table.
  EXPECT_EQ(full.tables[2].rows[0], (QStringList{u"Ali"_s, u"11:30 AM"_s, u"Cash"_s, u"800 EGP (Reversed)"_s}));

  // No marks at all: the rate reads a dash.
  DailyAttendanceTally unmarked;
  // One session exists, so the attendance cards are shown, but nobody was marked. A rate of 0%
  // would claim that all were absent, so index 3 holds a dash.
  unmarked.totalSessions = 1;
  unmarked.unrecordedSessions = 1;
  EXPECT_EQ(E::daily(dayPayments(false), unmarked, u"EGP"_s, language("en"), kNow).kpis[3].value, u"—"_s);

  const ReportPdfRequest ar = E::daily(dayPayments(true), dayAttendance(), u"EGP"_s, language("ar"), kNow);
  EXPECT_TRUE(ar.isArabic);
  EXPECT_EQ(ar.title, u"الحصر اليومي"_s);
  // The four attendance cards and the payments count come before it, so the total is at index 5.
  // Digits and separator are Arabic here, while the currency code stays in Latin letters.
  EXPECT_EQ(ar.kpis[5], (PdfKpi{u"إجمالي المحصّل"_s, u"١,٣٠٠ EGP"_s}));
  EXPECT_EQ(ar.tables[0].rows[1][1], u"حصة خاصة"_s);
  EXPECT_EQ(ar.tables[2].rows[0][3], u"٨٠٠ EGP (مرتجع)"_s);
}

TEST(ReportsScreenExportsTest, PerformanceCardsAndBothTables) {
  const ReportPdfRequest en = E::performance(dashboard(), language("en"), kNow);
  EXPECT_EQ(en.title, u"Performance Report"_s);
  EXPECT_EQ(kpis(en), (QStringList{u"Average performance=78%"_s, u"Attendance rate=75%"_s, u"Students with lessons=2"_s,
                                   u"Lessons=1,234"_s, u"Improving=1"_s, u"Need follow-up=1"_s}));
  EXPECT_EQ(titles(en), (QStringList{u"Group comparison"_s, u"Students with lessons in the period"_s}));
  // 80.5 rounds up to 81%, attendance is 3 of 3 + 1, and the trend of 4.6 rounds to 5 and gets a
  // plus sign.
  EXPECT_EQ(en.tables[0].rows[0], (QStringList{u"Physics A"_s, u"81%"_s, u"75%"_s, u"2"_s, u"4"_s, u"+5%"_s}));
  // The change of -0.4 rounds to zero and is shown without a sign, so no "-0%" or "+0%" can
  // appear.
  EXPECT_EQ(en.tables[1].rows[0], (QStringList{u"Ali"_s, u"Physics A"_s, u"82%"_s, u"75%"_s, u"4"_s, u"0%"_s}));
  // A group name of blanks is treated like no group. A missing score and a missing trend each have
  // their own text, so neither can be mistaken for a zero.
  EXPECT_EQ(en.tables[1].rows[1], (QStringList{u"Badr"_s, u"Private lessons"_s, u"Not enough data"_s, u"75%"_s,
                                               u"4"_s, u"—"_s}));
  const ReportPdfRequest ar = E::performance(dashboard(), language("ar"), kNow);
  EXPECT_EQ(ar.tables[1].rows[0][5], u"٠%"_s);
  EXPECT_EQ(ar.tables[1].rows[1][1], u"حصص خاصة"_s);
  EXPECT_EQ(ar.tables[1].rows[1][2], u"لا توجد بيانات كافية"_s);
  // Empty dashboards still carry both tables.
  PerformanceDashboard empty{.period = dashboard().period};
  EXPECT_EQ(titles(E::performance(empty, language("en"), kNow)).size(), 2);
}

// Each document is built in memory, saved beside the screenshots, read back as text and drawn as a
// picture, once for each language.
TEST(ReportsScreenExportsTest, TheThreeDocumentsReadBackInBothLanguages) {
  // The fonts have to be registered before the first document is built.
  AppFonts::registerBundledFonts();
  TempDir dir;
  // Declared after the temporary folder, so the documents path is restored before that folder is
  // removed.
  ScopedDocumentsPath documents(dir.path());
  ReportPdfService pdf([](const QString&) { return true; });
  std::vector<Payment> payments{paymentOf(u"p1"_s, 1500, u"EGP"_s, 2), paymentOf(u"p2"_s, 20, u"USD"_s, 3)};
  for (const char* code : {"en", "ar"}) {
    const AppLocalizations& t = language(code);
    const bool en = t.isEnglish();
    // Each entry pairs a request with a file name and a few texts that must be found in the
    // finished PDF. They mix amounts with labels in the language of the current pass.
    const struct {
      ReportPdfRequest request;
      QString name;
      QStringList shows;
    } docs[] = {
        {E::financial(march(), payments, t, kNow), u"report"_s,
         {u"1500 EGP"_s, u"20 USD"_s, u"33.3%"_s, en ? u"Expected revenue"_s : u"الإيرادات المتوقعة"_s}},
        {E::daily(dayPayments(true), dayAttendance(), u"EGP"_s, t, kNow), u"daily-tally-2025-03-07"_s,
         {en ? u"Reversed"_s : u"مرتجع"_s, en ? u"Absent students"_s : u"الغائبون"_s}},
        {E::performance(dashboard(), t, kNow), u"performance-report"_s,
         {u"Physics A"_s, en ? u"Group comparison"_s : u"مقارنة المجموعات"_s}},
    };
    for (const auto& d : docs) {
      const auto bytes = pdf.buildReportPdf(d.request);
      ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
      // The copy goes to the screenshot folder and not to the temporary one, so it can still be
      // opened after the run. The language code in the name keeps the two versions apart.
      const QString kept = screenshotPath(u"reports_screen_"_s + d.name + u'_' + QString::fromUtf8(code) + u".pdf"_s);
      // A file from an earlier run is removed first, so the read below can't pick up old content.
      QFile::remove(kept);
      QFile out(kept);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(*bytes);
      // Closing flushes the file, which has to happen before another process reads it.
      out.close();
      const auto text = poppler(u"pdftotext"_s, {u"-layout"_s, kept, u"-"_s});
      // The skip ends the whole test at the first document, though by then it has been built and
      // written without an error.
      if (!text) GTEST_SKIP() << "poppler-utils missing";
      const QString all = flatPdfText(*text);
      // The expected text goes through the same flattening as the PDF's text, so that both sides
      // are compared in one form.
      for (const QString& part : d.shows) EXPECT_TRUE(all.contains(flatPdfText(part))) << d.name.toStdString() << ": " << part.toStdString();
      // Every page ends with its number and the count.
      EXPECT_TRUE(all.contains(QRegularExpression(u"1/[1-9]"_s))) << d.name.toStdString();
      // The last four characters, ".pdf", are cut off because the tool adds its own extension.
      // With -singlefile it draws one page and adds no page number to the name.
      poppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, kept, kept.chopped(4)});
    }
  }
}

}  // namespace
}  // namespace reports_exports_test
}  // namespace quorvi::testing
