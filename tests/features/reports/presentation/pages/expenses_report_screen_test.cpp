// The expenses report page: base-currency figures, own-currency lines, the
// donut's slices, the states of the finance holder and the PDF export.
#include "features/reports/presentation/pages/expenses_report_screen.h"

#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"

#include "report_pages_fixture.h"

#include <QPointer>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using E = ExpensesReportScreen;

// The base amount is passed on its own and nothing here converts it, so a foreign expense must
// give both figures, such as 10 and 500 for ten dollars. Without a time the expense has an invalid
// paidAt, which is enough for the totals.
Expense expense(const QString& category, qint64 amount, qint64 inBase, const QDateTime& at = {},
                const QString& currency = u"EGP"_s) {
  Expense e;
  e.category = category;
  e.amount = amount;
  e.amountInBaseCurrency = inBase;
  e.currency = currency;
  e.paidAt = at;
  return e;
}

// Each case checks the same list twice: the grouped totals with their order, and the plain sum
// over every expense. The last case also feeds the label and colour checks below the loop.
TEST(ExpensesReportScreenFiguresTest, CategoriesSumTheBaseAmountHighestFirstTiesInFirstOrder) {
  const QDateTime t(QDate(2026, 3, 2), QTime(9, 0));
  struct Case {
    const char* what;
    std::vector<Expense> expenses;
    std::vector<E::CategoryTotal> totals;
    qint64 base;
  };
  // In the tie case tools has 50 and rent reaches 50 as 30 + 20, so only the order of first
  // occurrence can decide. In the last case "Rent" with a capital is not the known name "rent",
  // and it still gets its own total beside "food".
  const Case cases[] = {
      {"none", {}, {}, 0},
      {"a dollar expense counts by its base amount",
       {expense(u"rent"_s, 100, 100), expense(u"internet"_s, 10, 500, t, u"USD"_s)},
       {{u"internet"_s, 500}, {u"rent"_s, 100}},
       600},
      {"equal totals keep the order of first occurrence",
       {expense(u"tools"_s, 50, 50), expense(u"rent"_s, 30, 30), expense(u"rent"_s, 20, 20)},
       {{u"tools"_s, 50}, {u"rent"_s, 50}},
       100},
      {"two unknown names are two slices",
       {expense(u"food"_s, 5, 5), expense(u"Rent"_s, 7, 7)},
       {{u"Rent"_s, 7}, {u"food"_s, 5}},
       12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(E::categoryTotals(c.expenses), c.totals) << c.what;
    EXPECT_EQ(E::baseTotal(c.expenses), c.base) << c.what;
  }
  // The cases are picked by position here and in the colour check below, so a new case goes at the
  // end of the table or these indexes must move with it.
  const auto slices = E::slices(cases[3].expenses);
  ASSERT_EQ(slices.size(), 2u);
  // Unknown names fall back to "other": same label and colour.
  EXPECT_EQ(slices[0].label, u"أخرى"_s);
  // Grouping goes by the raw name and the label is looked up afterwards, so two slices can carry
  // the same label without being merged.
  EXPECT_EQ(slices[1].label, u"أخرى"_s);
  EXPECT_EQ(slices[0].color, QColor(0x7D, 0x88, 0x9D));
  // Internet's 500 sorts before rent's 100, so index 1 is rent and this is rent's own colour, not
  // the fallback.
  EXPECT_EQ(E::slices(cases[1].expenses)[1].color, QColor(0x3F, 0x51, 0xB5));
}

class ExpensesReportScreenTest : public testing::ReportPagesFixture {
protected:
  // The base total is 1500 + 500 + 40 = 2040. The rows go in as March 3, 9 and 5, so a page that
  // only kept insertion order would fail the newest-first checks.
  void threeExpenses() {
    marchExpense(u"e1"_s, u"rent"_s, u"Office rent"_s, 1500, QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
    // Ten dollars at 50: 500 in the base currency.
    marchExpense(u"e2"_s, u"internet"_s, QString(), 10, QDateTime(QDate(2026, 3, 9), QTime(10, 0)), u"USD"_s, 500);
    marchExpense(u"e3"_s, u"food"_s, u"Snacks"_s, 40, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  }
  // The finance holder is built once, on the first call. Rows inserted before that are in its
  // first read, while later rows need a loadCurrentMonth() to reach the page. The page belongs to
  // the fixture's window once placed.
  E* open(bool failingWriter = false) {
    if (!financeCubit) overview({});
    return place(new E(deps(failingWriter)));
  }
};

// With 120 lines the list must stop growing at its default number of visible rows and scroll the
// rest, while still holding every line.
TEST_F(ExpensesReportScreenTest, ALongMonthScrollsInsideASmallCard) {
  const QString categories[] = {u"rent"_s, u"internet"_s, u"food"_s, u"salaries"_s, u"other"_s};
  for (int i = 0; i < 120; ++i) {
    // The day is 1 + i % 28, so it stays between March 1 and 28, and the time runs from 8:00 to
    // 9:59. Even rows have no description, which mixes category labels with real titles in the
    // picture.
    marchExpense(u"e%1"_s.arg(i), categories[i % 5], i % 2 ? u"Supplies %1"_s.arg(i) : QString(), 50 + i,
                 QDateTime(QDate(2026, 3, 1 + i % 28), QTime(8, 0).addSecs(60 * i)));
  }
  // The window is made much taller than the list needs, so the height checked below comes from the
  // list's own cap and not from a lack of room.
  window->resize(520, 1800);
  E* page = open();
  ReportLineList* list = page->list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->lines().size(), 120u);
  EXPECT_EQ(list->height(), ReportLineList::kDefaultVisibleRows * list->lineHeight());
  // The surrounding card may add less than one line height to the list, which rules out a card
  // stretched to fill the window.
  EXPECT_LT(list->parentWidget()->height(), (ReportLineList::kDefaultVisibleRows + 1) * list->lineHeight());
  renderLooks(*page, u"expenses_report_long"_s);
}

TEST_F(ExpensesReportScreenTest, FiguresInTheBaseCurrencyAndEachLineInItsOwn) {
  threeExpenses();
  E* page = open();
  // The card adds the dollar expense as 500, its base amount: 1500 + 500 + 40. Adding the raw
  // amounts would give 1,550.
  EXPECT_EQ(cardText(page, "total-expenses"), u"2,040"_s);
  EXPECT_EQ(cardText(page, "transactions-count"), u"3"_s);
  ASSERT_NE(page->list(), nullptr);
  // The list is checked for null first and its size before any index, because a failed EXPECT
  // would go on and read a line that is not there.
  const auto& lines = page->list()->lines();
  ASSERT_EQ(lines.size(), 3u);
  // Newest first; an empty description shows the category's label.
  EXPECT_EQ(lines[0].title, u"إنترنت"_s);
  // March 9 comes first, then March 5 and March 3. The line shows the 10 dollars that were paid,
  // not the 500 they count for in the total.
  EXPECT_EQ(lines[0].value, u"10 USD"_s);
  EXPECT_EQ(lines[1].title, u"Snacks"_s);
  // The category "food" is not a known one, so the line takes the grey of "other", while its title
  // is still the expense's own description.
  EXPECT_EQ(lines[1].leadingColor, QColor(0x7D, 0x88, 0x9D));
  EXPECT_EQ(lines[2].value, u"1,500 EGP"_s);
  EXPECT_EQ(lines[2].subtitle, u"Tue, Mar 3"_s);
  EXPECT_EQ(page->header()->titleText()->text(), u"Expenses Report"_s);
  // The donut: base-currency totals per category, highest first.
  auto* donut = page->findChild<ReportDonutCard*>();
  ASSERT_NE(donut, nullptr);
  EXPECT_EQ(donut->model().centreAmount, u"2,040"_s);
  ASSERT_EQ(donut->model().legend.size(), 3);
  EXPECT_EQ(donut->model().legend[0].label, u"إيجار"_s);
  // Shares are rounded one by one: 1500 / 2040 is 73.5% and shows 74%, 500 / 2040 is 24.5% and
  // shows 25%. The shown shares therefore need not add up to exactly 100%.
  EXPECT_EQ(donut->model().legend[0].share, u"74%"_s);
  EXPECT_EQ(donut->model().legend[1].share, u"25%"_s);
  renderLooks(*page, u"expenses_report"_s);
}

// The PDF writes amounts without a thousands separator, so the page's "2,040" is looked for as
// "2040 EGP" in the file.
TEST_F(ExpensesReportScreenTest, TheMonthsPdfTotalsInTheBaseAndLinesInTheirOwnCurrency) {
  threeExpenses();
  E* page = open();
  exportAndWait(*page);
  EXPECT_EQ(files(), QStringList{u"expenses_report.pdf"_s});
  // The opener callback records each file handed to it, so one entry shows that the export opened
  // its result exactly once.
  EXPECT_EQ(opened, QStringList{u"expenses_report.pdf"_s});
  const QString text = pdfText(u"expenses_report.pdf"_s);
  EXPECT_TRUE(text.contains(u"Expenses Report"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"2040 EGP"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"10 USD"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"1500 EGP"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"March 2026"_s)) << text.toStdString();
  // The category column carries the Arabic labels in English too.
  EXPECT_TRUE(text.contains(u"إيجار"_s.normalized(QString::NormalizationForm_KC)) ||
              text.contains(u"راجيإ"_s))
      << text.toStdString();
  renderPdf(u"expenses_report.pdf"_s, u"expenses_report_pdf_en"_s);

  // A second export, in Arabic, replaces the first file.
  uikit::useTheme(false, false);
  // The language change has to reach the page before the export button is pressed again, hence the
  // pass through the event loop.
  testing::processEvents();
  exportAndWait(*page);
  // Both languages write to the same file name. A second entry here would mean that the export had
  // picked a new name instead of replacing the file.
  EXPECT_EQ(files(), QStringList{u"expenses_report.pdf"_s});
  const QString arabic = pdfText(u"expenses_report.pdf"_s);
  EXPECT_TRUE(arabic.contains(u"2040 EGP"_s)) << arabic.toStdString();
  renderPdf(u"expenses_report.pdf"_s, u"expenses_report_pdf_ar"_s);
}

// Two different kinds of nothing: a month without expenses has no list at all, while a month of
// zero amounts has lines and a donut without anything to draw.
TEST_F(ExpensesReportScreenTest, AnEmptyMonthAndAMonthOfZeros) {
  E* page = open();
  EXPECT_EQ(cardText(page, "total-expenses"), u"0"_s);
  EXPECT_EQ(cardText(page, "transactions-count"), u"0"_s);
  // The list is a null pointer in an empty month, not a list of zero lines, so callers must test
  // it before use.
  EXPECT_EQ(page->list(), nullptr);
  auto* empty = page->findChild<ReportEmptyState*>();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->messageText()->text(), u"No transactions in this period"_s);
  // An empty month can still be exported, and the file keeps its figures and labels with a total
  // of zero.
  exportAndWait(*page);
  const QString text = pdfText(u"expenses_report.pdf"_s);
  EXPECT_TRUE(text.contains(u"0 EGP"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Transactions Count"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Period"_s)) << text.toStdString();

  marchExpense(u"z1"_s, u"rent"_s, u"Nothing"_s, 0, QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
  marchExpense(u"z2"_s, u"tools"_s, u"Nothing either"_s, 0, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
  // The rows were written straight to the database, so the open page learns of them only through
  // this reload.
  financeCubit->loadCurrentMonth();
  // The list was null a moment ago and appears when the page rebuilds, so the condition tests the
  // pointer before it reads the lines.
  ASSERT_TRUE(uikit::waitUntil([&] { return page->list() && page->list()->lines().size() == 2; }));
  EXPECT_EQ(page->list()->lines()[0].value, u"0 EGP"_s);
  // Both slices have the value 0, so their sum is 0 and no share can be worked out from it. The
  // donut must then report itself empty even though it has slices.
  double sum = 0;
  for (const auto& s : E::slices(financeLoadedOf(financeCubit->state())->expenses)) sum += s.value;
  EXPECT_EQ(sum, 0.0);
  ASSERT_NE(page->findChild<ReportDonutCard*>(), nullptr);
  EXPECT_TRUE(page->findChild<ReportDonutCard*>()->model().empty) << "the donut shows its empty text";
}

TEST_F(ExpensesReportScreenTest, ExportFailuresShowTheSnackBarAndAClosedPageWritesNothing) {
  threeExpenses();
  E* page = open(true);
  exportAndWait(*page);
  // The failed export must leave nothing behind in the documents folder, not even a partial file.
  EXPECT_TRUE(files().isEmpty());
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->message(), u"An error occurred during export"_s);
  // A failure has to end the exporting state as well, or the button would stay disabled and the
  // user could not try again.
  EXPECT_FALSE(page->isExporting());
  EXPECT_TRUE(page->header()->exportButton()->isEnabled());

  // This page gets a working writer, so an empty folder at the end can only come from the page
  // being gone. It shares the window and the finance holder with the first page.
  E* second = place(new E(deps()));
  second->header()->exportButton()->click();
  EXPECT_TRUE(second->isExporting());
  // The button is disabled as soon as the click returns, which keeps a second press from starting
  // another export beside the running one.
  EXPECT_FALSE(second->header()->exportButton()->isEnabled());
  // The page is deleted while its export is still running. Whatever finishes later must neither
  // touch the dead page nor write or open a file.
  delete second;
  // The absence of a file can't be waited for, so the loop gives a late result 50 chances to
  // arrive before the folder is checked.
  for (int i = 0; i < 50; ++i) {
    testing::processEvents(20);
  }
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExpensesReportScreenTest, TheNavigatorMovesTheSharedMonthAndAFailedReadShowsTheError) {
  E* page = open();
  auto* navigator = page->findChild<ReportMonthNavigator*>();
  ASSERT_NE(navigator, nullptr);
  navigator->nextButton()->click();
  // The holder's month changes at once with the click, from March to April, before the new rows
  // have been read.
  EXPECT_EQ(financeCubit->selectedMonth().date().month(), 4);
  // All three conditions are needed: the state may be of another kind, may still be fetching, or
  // may still describe March.
  ASSERT_TRUE(uikit::waitUntil([&] {
    const auto* loaded = financeLoadedOf(financeCubit->state());
    return loaded && !loaded->isFetching && loaded->selectedMonth.date().month() == 4;
  }));
  testing::processEvents();
  // The navigator is looked up again and the earlier pointer is left alone, so the check holds
  // even if the page rebuilt the widget.
  ASSERT_NE(page->findChild<ReportMonthNavigator*>(), nullptr);
  EXPECT_EQ(page->findChild<ReportMonthNavigator*>()->month().date().month(), 4);

  // Without its table the next read must fail. This spoils the database for the rest of the test,
  // so it comes after every check that needs data.
  c().execute("DROP TABLE expenses");
  financeCubit->loadCurrentMonth();
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<FinanceError>(financeCubit->state()); }));
  testing::processEvents();
  EXPECT_NE(page->findChild<AppErrorState*>(), nullptr);
  // In the error state the export button does not exist at all, which differs from the disabled
  // button of a running export.
  EXPECT_EQ(page->header()->exportButton(), nullptr);
  // Leaving the page closes nothing: the holder is the account's.
  delete page;
  // The page holds a pointer that owns nothing, so deleting the page can't destroy the holder.
  // What is checked is that the page did not close it either.
  EXPECT_FALSE(financeCubit->isClosed());
}

}  // namespace
}  // namespace quorvi
