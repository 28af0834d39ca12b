/*
 * Turns a loaded finance state into the students report, on screen and as a PDF request. figures()
 * sorts the lines and sums them, and both buildBody() and exportRequest() call it afresh, so the
 * two share one order of lines. The screen's cards come from those figures, while the PDF's
 * required and collected totals come from the state's summary. isPaid() decides both the paid
 * count and the look of each row.
 */
#include "features/reports/presentation/pages/students_report_screen.h"

#include "core/router/route_segment.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

using namespace Qt::StringLiterals;

bool StudentsReportScreen::isPaid(const StudentFinanceReportRow& line) {
  return line.status == PaymentStatus::paid || line.status == PaymentStatus::exempt;
}

StudentsReportScreen::Figures StudentsReportScreen::figures(const FinanceLoaded& state) {
  Figures f;
  // Sorts a copy, so the state keeps its own order. Stability matters for ties: remaining amounts
  // of 0, 300, 500 and 300 become 500, 300, 300 and 0, with the two 300 lines in their first
  // order.
  f.lines = state.studentRows;
  std::stable_sort(f.lines.begin(), f.lines.end(),
                   [](const FinanceStudentRow& a, const FinanceStudentRow& b) { return a.remaining > b.remaining; });
  const QString& base = state.summary.baseCurrency;
  f.collection.currency = base;
  for (const FinanceStudentRow& line : f.lines) {
    // Paid lines are counted across currencies, but a line's amounts go to just one place: the
    // base-currency collection or the sums of its own currency. Adding amounts of different
    // currencies would give a total that means nothing.
    if (isPaid(line)) ++f.paidCount;
    if (isBaseCurrency(line.currency, base)) {
      f.collection.required += line.amount;
      f.collection.collected += line.paid;
      f.collection.remaining += line.remaining;
    } else {
      addToCurrencySums(f.otherCurrencies, line.currency, line.amount, line.paid, line.remaining);
    }
  }
  // A month with nothing required gets a rate of 0 instead of a division by zero. With 2000
  // required and 1500 collected the rate is 75.0; the casts make the division floating-point.
  f.collection.rate =
      f.collection.required == 0 ? 0.0 : double(f.collection.collected) / double(f.collection.required) * 100.0;
  return f;
}

ReportLine StudentsReportScreen::row(const FinanceStudentRow& line, int month, bool english) {
  const QString lang = english ? u"en"_s : u"ar"_s;
  // The line's own currency: a line is in one currency.
  const QString& currency = line.currency;
  ReportLine r;
  // The key carries the student's id, so that a tap on the row can open that student's report.
  r.key = line.student.id;
  r.title = line.student.name;
  r.letter = ReportAvatarCircle::letterFor(line.student.name);
  if (isPaid(line)) {
    r.leadingColor = report_page::green();
    r.subtitle = (english ? u"Paid for"_s : u"تم السداد لشهر"_s) + u' ' + report_page::monthName(month, english);
    // A literal 0, not `line.remaining`: a line that isPaid() accepts, exempt ones included, shows
    // nothing left to pay.
    r.value = ReportFormatUtils::amountWithCurrency(0, currency, lang);
    r.valueColor = report_page::green();
  } else {
    const QString remaining = ReportFormatUtils::amountWithCurrency(double(line.remaining), currency, lang);
    r.leadingColor = report_page::tertiaryOrSecondary();
    r.subtitle = (english ? u"Remaining"_s : u"متبقي عليه"_s) + u": "_s + remaining;
    r.value = remaining;
    r.valueColor = report_ui::scheme().error;
  }
  return r;
}

StudentsReportScreen::StudentsReportScreen(Dependencies deps, QWidget* parent)
    : FinanceReportPage({u"Students Report"_s, u"تقرير الطلاب"_s, u"Track collections and student performance"_s,
                         u"متابعة التحصيل وأداء الطلاب"_s, QString::fromLatin1(kFileName)},
                        std::move(deps), parent) {
  setObjectName(u"StudentsReportScreen"_s);
  // Called from this constructor because virtual calls reach this class's overrides only once the
  // base part is built.
  rebuild();
}

QWidget* StudentsReportScreen::buildBody(const FinanceLoaded& state, QWidget* parent) {
  const bool en = english();
  const QString lang = language();
  const Figures f = figures(state);
  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  const auto& s = report_ui::scheme();
  const int total = int(f.lines.size());
  auto* all = new ReportMetricCard(HugeIcons::students, s.primary, en ? u"Students with dues"_s : u"طلاب لهم مستحقات"_s,
                                   ReportFormatUtils::amount(total, lang), true);
  auto* paid = new ReportMetricCard(HugeIcons::checkmarkCircle02, report_page::green(), en ? u"Paid"_s : u"تم السداد"_s,
                                    ReportFormatUtils::amount(f.paidCount, lang), true);
  // Unpaid is the rest of the lines, so a partly paid line counts here unless its status is paid
  // or exempt. With 20 lines and 14 of them paid, the card shows 6.
  auto* unpaid = new ReportMetricCard(HugeIcons::cancelCircle, report_page::tertiaryOrSecondary(),
                                      en ? u"Unpaid"_s : u"غير مسددين"_s,
                                      ReportFormatUtils::amount(total - f.paidCount, lang), true);
  auto* required = new ReportMetricCard(HugeIcons::invoice01, s.secondary, en ? u"Required"_s : u"المطلوب"_s,
                                        ReportFormatUtils::amount(double(f.collection.required), lang), true);
  all->setObjectName(u"total-students"_s);
  paid->setObjectName(u"paid"_s);
  unpaid->setObjectName(u"unpaid"_s);
  required->setObjectName(u"required"_s);
  // The required card's main amount is in the base currency alone; each other currency adds a line
  // with its own code.
  QStringList others;
  for (const ReportCurrencySums& c : f.otherCurrencies) {
    others << ReportFormatUtils::amountWithCurrency(double(c.required), c.currency, lang);
  }
  report_page::addCurrencyLines(required, others);
  column->addWidget(report_page::equalRow({all, paid, unpaid, required}, body));
  column->addWidget(reportPageCollectionCard(f.collection, en, body));
  if (!f.otherCurrencies.empty()) {
    // The other currencies' collection, each on its own line and never
    // added to the base-currency card.
    for (const ReportCurrencySums& c : f.otherCurrencies) {
      ReportPageCollection other;
      other.currency = c.currency;
      other.required = c.required;
      other.collected = c.collected;
      other.remaining = c.remaining;
      // The rate is worked out within one currency, with the same guard against zero required as
      // in figures().
      other.rate = c.required == 0 ? 0.0 : double(c.collected) / double(c.required) * 100.0;
      QWidget* card = reportPageCollectionCard(other, en, body, true);
      card->setObjectName(u"collection-"_s + c.currency);
      column->addWidget(card);
    }
  }

  // Cleared before the early return below, so that list() gives null for a month without lines and
  // not the list of an earlier build.
  list_ = nullptr;
  if (f.lines.empty()) {
    column->addWidget(new ReportEmptyState(en ? u"Data not available"_s : u"بيانات غير متوفرة"_s, body));
    return body;
  }
  const int month = state.selectedMonth.date().month();
  std::vector<ReportLine> lines;
  lines.reserve(f.lines.size());
  for (const FinanceStudentRow& line : f.lines) lines.push_back(row(line, month, en));
  ReportLineList::Config config;
  config.leadingSize = 40;
  config.dividers = true;
  config.maxVisibleRows = 12;
  // The callback is copied into the lambda, so a tap doesn't need to reach through `this`. If it
  // is empty, taps do nothing.
  auto push = deps().push;
  config.onTap = [push](const ReportLine& line) {
    if (push) push(u"/reports/students/"_s + routeSegment(line.key));
  };
  list_ = new ReportLineList(std::move(lines), std::move(config), nullptr);
  list_->setObjectName(u"student-lines"_s);
  column->addWidget(report_page::card(list_, body, 4));
  return body;
}

ReportPdfRequest StudentsReportScreen::exportRequest(const FinanceLoaded& state) {
  const bool en = english();
  const QString& base = state.summary.baseCurrency;
  const Figures f = figures(state);
  ReportPdfRequest r;
  r.title = en ? u"Students Report"_s : u"تقرير الطلاب"_s;
  r.periodLabel = en ? u"Period"_s : u"الفترة"_s;
  r.periodValue = periodText(state, en);
  r.generatedLabel = en ? u"Generated on"_s : u"تاريخ الإنشاء"_s;
  r.generatedValue = generatedText(deps().clock(), en);
  r.isArabic = !en;
  // The month summary's figures (base currency), not the lines' sums.
  r.kpis = {{en ? u"Students with dues"_s : u"طلاب لهم مستحقات"_s, QString::number(f.lines.size())},
            {en ? u"Required"_s : u"المطلوب"_s, report_page::pdfAmount(state.summary.expectedTotal, base)},
            {en ? u"Collected"_s : u"المحصل"_s, report_page::pdfAmount(state.summary.netCash, base)}};
  PdfTable table;
  table.title = en ? u"Students Report"_s : u"تقرير الطلاب"_s;
  table.headers = {en ? u"Students with dues"_s : u"طلاب لهم مستحقات"_s, en ? u"Required"_s : u"المطلوب"_s,
                   en ? u"Collected"_s : u"المحصل"_s, en ? u"Remaining"_s : u"المتبقي"_s};
  for (const FinanceStudentRow& line : f.lines) {
    // A line without a currency code is printed in the base currency.
    const QString currency = line.currency.isEmpty() ? base : line.currency;
    table.rows.push_back({line.student.name, report_page::pdfAmount(line.amount, currency),
                          report_page::pdfAmount(line.paid, currency), report_page::pdfAmount(line.remaining, currency)});
  }
  r.tables = {std::move(table)};
  return r;
}

}  // namespace quorvi
