/*
 * Turns a loaded finance month into the body of the expenses page and into its PDF request. The
 * base class decides when either is needed and does the swapping, scrolling and saving. Both
 * outputs use the same static sum and sort, so page and document agree on total, count and order.
 * Sums and category totals use the base-currency amount, while single expenses keep their own
 * amount and currency, so the listed values need not add up to the total shown.
 */
#include "features/reports/presentation/pages/expenses_report_screen.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/pages/report_page_support.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_kpi_grid.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_section_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace {

QString noTransactions(bool en) { return en ? u"No transactions in this period"_s : u"لا توجد معاملات في هذه الفترة"_s; }

}  // namespace

ExpensesReportScreen::ExpensesReportScreen(Dependencies deps, QWidget* parent)
    : FinanceReportPage({u"Expenses Report"_s, u"تقرير المصروفات"_s, u"Expense details and categories"_s,
                         u"تفاصيل المصروفات والفئات"_s, QString::fromLatin1(kFileName)},
                        std::move(deps), parent) {
  setObjectName(u"ExpensesReportScreen"_s);
  // The first build is started here and not in the base constructor: it calls `buildBody`, which
  // is pure virtual there and reaches this class only once the base is constructed.
  rebuild();
}

// Fixed colours, independent of the theme, so a category looks the same in the donut and in the
// line list. `other` leaves the switch and shares the last colour with any value outside the enum.
// Having no `default` lets a compiler warn when a new category is not handled.
QColor ExpensesReportScreen::categoryColor(ExpenseCategory category) {
  switch (category) {
    case ExpenseCategory::rent: return QColor(0x3F, 0x51, 0xB5);
    case ExpenseCategory::internet: return QColor(0x3B, 0x82, 0xF0);
    case ExpenseCategory::tools: return QColor(0x00, 0x96, 0x88);
    case ExpenseCategory::centerCommission: return QColor(0xE0, 0x8E, 0x0B);
    case ExpenseCategory::subscriptions: return QColor(0x9C, 0x27, 0xB0);
    case ExpenseCategory::transport: return QColor(0x79, 0x55, 0x48);
    case ExpenseCategory::other: break;
  }
  return QColor(0x7D, 0x88, 0x9D);
}

QString ExpensesReportScreen::categoryLabel(const QString& storedName) {
  // The same Arabic label in both languages.
  return expenseCategoryLabel(expenseCategoryFromString(storedName), true);
}

// Groups by the stored text exactly as written. Rent 300, tools 500, rent 200, other 100 gives
// rent 500, tools 500, other 100: rent and tools tie, and rent stays first because it was seen
// first. That relies on the sort being stable.
std::vector<ExpensesReportScreen::CategoryTotal> ExpensesReportScreen::categoryTotals(
    const std::vector<Expense>& expenses) {
  std::vector<CategoryTotal> totals;
  for (const Expense& e : expenses) {
    auto it = std::find_if(totals.begin(), totals.end(),
                           [&](const CategoryTotal& t) { return t.storedName == e.category; });
    if (it == totals.end()) {
      totals.push_back({e.category, e.amountInBaseCurrency});
    } else {
      it->total += e.amountInBaseCurrency;
    }
  }
  std::stable_sort(totals.begin(), totals.end(),
                   [](const CategoryTotal& a, const CategoryTotal& b) { return a.total > b.total; });
  return totals;
}

// Keeps the order of the totals, largest first. Two stored names that convert to the same category
// remain two slices with the same label and colour, because the grouping is by name.
std::vector<ReportPageSlice> ExpensesReportScreen::slices(const std::vector<Expense>& expenses) {
  std::vector<ReportPageSlice> out;
  for (const CategoryTotal& t : categoryTotals(expenses)) {
    out.push_back({categoryLabel(t.storedName), double(t.total), categoryColor(expenseCategoryFromString(t.storedName))});
  }
  return out;
}

// Sums in integers, so nothing is rounded; an empty list gives 0.
qint64 ExpensesReportScreen::baseTotal(const std::vector<Expense>& expenses) {
  qint64 sum = 0;
  for (const Expense& e : expenses) sum += e.amountInBaseCurrency;
  return sum;
}

// Sorts a copy, as the list belongs to the holder's state. Expenses paid on the 3rd, 5th and 5th
// at equal times come out as the two of the 5th in their given order, then the 3rd.
std::vector<Expense> ExpensesReportScreen::newestFirst(const std::vector<Expense>& expenses) {
  std::vector<Expense> sorted = expenses;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Expense& a, const Expense& b) { return a.paidAt > b.paidAt; });
  return sorted;
}

// Builds everything anew from `state` on each call. The base passes a null `parent` and adopts the
// result itself. Language and colours are read once here, so a change of either needs a new build,
// which the base queues.
QWidget* ExpensesReportScreen::buildBody(const FinanceLoaded& state, QWidget* parent) {
  const bool en = english();
  const QString lang = language();
  const QString& currency = state.summary.baseCurrency;
  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  const auto& s = report_ui::scheme();
  auto* total = new ReportMetricCard(HugeIcons::wallet01, s.error, en ? u"Total Expenses"_s : u"إجمالي المصروفات"_s,
                                     ReportFormatUtils::amount(double(baseTotal(state.expenses)), lang));
  auto* count = new ReportMetricCard(HugeIcons::invoice01, report_page::tertiaryOrSecondary(),
                                     en ? u"Transactions Count"_s : u"عدد المعاملات"_s,
                                     ReportFormatUtils::amount(double(state.expenses.size()), lang));
  total->setObjectName(u"total-expenses"_s);
  count->setObjectName(u"transactions-count"_s);
  column->addWidget(new ReportKpiGrid({total, count}, 10, 10, body));

  column->addWidget(new ReportSectionHeader(en ? u"Expenses by Category"_s : u"المصروفات حسب الفئة"_s, {}, {}, body));
  // Slices and total come from the same list and the same base amounts, so the slices add up to
  // the total.
  QWidget* donut = reportPageDonut(slices(state.expenses), baseTotal(state.expenses), currency, noTransactions(en), nullptr);
  column->addWidget(report_page::card(donut, body, 16));

  column->addWidget(new ReportSectionHeader(en ? u"Recent Transactions"_s : u"أحدث المعاملات"_s, {}, {}, body));
  // Reset by hand although it is a `QPointer`: the previous list is still alive at this point and
  // is deleted later, so without this an empty month would keep returning the old list.
  list_ = nullptr;
  if (state.expenses.empty()) {
    column->addWidget(new ReportEmptyState(noTransactions(en), body));
    return body;
  }
  std::vector<ReportLine> lines;
  const std::vector<Expense> sorted = newestFirst(state.expenses);
  lines.reserve(sorted.size());
  for (const Expense& e : sorted) {
    ReportLine line;
    line.key = e.id;
    // An expense without a description is titled by its category.
    line.title = e.description.isEmpty() ? categoryLabel(e.category) : e.description;
    line.subtitle = AppDateFormatter::weekdayShortMonthDay(lang, e.paidAt);
    // The expense's own amount in its own currency.
    line.value = ReportFormatUtils::amountWithCurrency(double(e.amount), e.currency, lang);
    line.valueColor = s.error;
    line.leadingColor = categoryColor(expenseCategoryFromString(e.category));
    lines.push_back(std::move(line));
  }
  ReportLineList::Config config;
  config.badgeIcon = &HugeIcons::invoice01;
  config.leadingSize = 40;
  list_ = new ReportLineList(std::move(lines), std::move(config), nullptr);
  column->addWidget(report_page::card(list_, body, 4));
  return body;
}

// Runs before the background build starts and copies every text and figure into the request, so
// later changes of the state do not reach the document. An empty month gives a total of 0, a count
// of 0 and a table with headers but no rows.
ReportPdfRequest ExpensesReportScreen::exportRequest(const FinanceLoaded& state) {
  const bool en = english();
  const QString lang = language();
  const QString& currency = state.summary.baseCurrency;
  const std::vector<Expense> sorted = newestFirst(state.expenses);
  ReportPdfRequest r;
  r.title = en ? u"Expenses Report"_s : u"تقرير المصروفات"_s;
  r.periodLabel = en ? u"Period"_s : u"الفترة"_s;
  r.periodValue = periodText(state, en);
  r.generatedLabel = en ? u"Generated on"_s : u"تاريخ الإنشاء"_s;
  r.generatedValue = generatedText(deps().clock(), en);
  r.isArabic = !en;
  r.kpis = {{en ? u"Total Expenses"_s : u"إجمالي المصروفات"_s, report_page::pdfAmount(baseTotal(sorted), currency)},
            {en ? u"Transactions Count"_s : u"عدد المعاملات"_s, QString::number(sorted.size())}};
  PdfTable table;
  table.title = en ? u"Recent Transactions"_s : u"أحدث المعاملات"_s;
  table.headers = {en ? u"Period"_s : u"الفترة"_s, en ? u"Expenses by Category"_s : u"المصروفات حسب الفئة"_s,
                   en ? u"Total Expenses"_s : u"إجمالي المصروفات"_s};
  for (const Expense& e : sorted) {
    // The cells must follow the order of the headers: date, category, amount. The category is
    // listed for every expense, even where the page shows a description instead.
    table.rows.push_back({AppDateFormatter::weekdayShortMonthDay(lang, e.paidAt), categoryLabel(e.category),
                          report_page::pdfAmount(e.amount, e.currency)});
  }
  r.tables = {std::move(table)};
  return r;
}

}  // namespace quorvi
