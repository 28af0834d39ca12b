/*
 * Turns one loaded finance state and a list of payments into a scrolling page of cards, charts and
 * ratios. Data goes one way: the constructor or setInputs stores the inputs, rebuild derives
 * figures_ from them, and the build steps then read state_ and figures_ to make new widgets.
 * Nothing is updated in place; a change of inputs, language or layout direction builds the whole
 * content again and swaps it into scroll_. So scroll_ must be set before the first rebuild, and
 * figures_ must be computed before buildHero runs. Taps leave the tab only as route strings handed
 * to push_.
 */
#include "features/reports/presentation/widgets/reports_main/financial_report_tab.h"

#include "core/router/route_segment.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_bar_chart_card.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_line_chart_card.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_section_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/reports_main/reports_main_data_utils.h"
#include "features/reports/presentation/widgets/reports_main/reports_main_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

namespace {

QString finPick(bool en, const QString& english, const QString& arabic) { return en ? english : arabic; }

// The panel of the collection hero: primary shading towards secondary.
class FinancialHeroPanel final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  // The shading runs from the top leading corner to the opposite bottom corner, so right-to-left
  // layouts start it at the top right. Both colours are read from the scheme during painting, so a
  // plain repaint picks up a changed scheme.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(QPointF(0, 0), QPointF(width(), height()));
    if (layoutDirection() == Qt::RightToLeft) shade = QLinearGradient(QPointF(width(), 0), QPointF(0, height()));
    shade.setColorAt(0, scheme().primary);
    shade.setColorAt(1, scheme().secondary);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
  }
};

// A panel tinted with its accent.
class FinancialBadgePanel final : public QWidget {
public:
  FinancialBadgePanel(QColor accent, QWidget* parent) : QWidget(parent), accent_(accent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(report_ui::alpha(accent_, 0.25), 1));
    p.setBrush(report_ui::alpha(accent_, 0.08));
    // A one pixel pen is centred on the outline, so the rectangle is pulled in by half a pixel on
    // each side. In a panel 200 wide the outline runs from 0.5 to 199.5 and the stroke covers 0 to
    // 200; without the inset its outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }

private:
  QColor accent_;
};

// Wraps a colour already chosen by the caller. It is captured by value, so the function gives the
// same colour on each call and does not look at the scheme.
StyledText::ColorFn finFixed(QColor c) {
  return [c] { return c; };
}

StyledText::ColorFn finOnPrimary(double opacity = 1.0) { return themetext::color(&AppColorScheme::onPrimary, opacity); }

StyledText::ColorFn finMuted() { return themetext::color(&AppColorScheme::onSurfaceVariant); }

// `_MonthBadge`.
QWidget* finMonthBadge(const QString& title, const QString& month, const QString& value, QColor accent,
                    QuorviGlyph glyph, QWidget* parent) {
  // The accent colours the panel, the title and the value, while the month stays muted. The value
  // arrives as finished text, so the caller decides what an absent month looks like.
  auto* panel = new FinancialBadgePanel(accent, parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(4);
  auto* head = new QHBoxLayout();
  head->setSpacing(6);
  head->addWidget(new QuorviIcon(glyph, 22, std::nullopt, {}, panel));
  head->addWidget(report_ui::text(title, 12, 600, finFixed(accent), 1, panel), 1);
  column->addLayout(head);
  column->addWidget(report_ui::text(month, 12, 500, finMuted(), 1, panel));
  column->addWidget(report_ui::text(value, 15, 800, finFixed(accent), 1, panel));
  return panel;
}

// `_KpiRow`.
QWidget* finKpiRow(QuorviGlyph glyph, const QString& label, const QString& value, QWidget* parent) {
  // The label has the only stretch factor, so it takes the spare width and pushes the value to the
  // far edge of the row.
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 6, 0, 6);
  line->setSpacing(12);
  line->addWidget(new QuorviIcon(glyph, 28, std::nullopt, {}, row), 0, Qt::AlignVCenter);
  line->addWidget(report_ui::text(label, 13, 500, themetext::color(&AppColorScheme::onSurface), 2, row), 1,
                  Qt::AlignVCenter);
  line->addWidget(report_ui::text(value, 14, 800, themetext::color(&AppColorScheme::onSurface), 1, row), 0,
                  Qt::AlignVCenter);
  return row;
}

}  // namespace

// Works only from its two arguments and touches no widget. Values that cannot be computed, such as
// a ratio with a zero divisor, keep the defaults that Figures gives them.
FinancialReportTab::Figures FinancialReportTab::figures(const FinanceLoaded& state,
                                                        const std::vector<Payment>& payments) {
  Figures f;
  const FinancePeriodSummary& s = state.summary;
  f.charted = ReportsMainDataUtils::lastMonthsAscending(state.last12Months);
  // Strict comparisons let the earliest of equal months win. With net profits of 300, 500, 500 and
  // 100, highest is the second month and lowest the fourth. A single month becomes both, and an
  // empty list leaves both unset, which rebuild shows as dashes.
  for (const FinancePeriodSummary& month : f.charted) {
    if (!f.highest || month.netAfterExpenses > f.highest->netAfterExpenses) f.highest = month;
    if (!f.lowest || month.netAfterExpenses < f.lowest->netAfterExpenses) f.lowest = month;
  }
  f.split = ReportsMainDataUtils::splitRevenueByEnrollment(payments);
  f.days = ReportsMainDataUtils::daysInMonth(state.selectedMonth);
  // A fraction from 0 to 1, not a percentage. Collecting 1200 against an expected 1000 gives 1.2
  // and is cut to 1.0, so the bar and the rate text stop at 100%. The casts come before the
  // division to keep the fraction.
  if (s.expectedTotal > 0) f.collectionRate = std::clamp(double(s.collectedTotal) / double(s.expectedTotal), 0.0, 1.0);
  // Unlike the collection rate, these two are already multiplied by 100. With net cash of 2000,
  // expenses of 500 and 1500 left after them, the margin is 75 and the expenses ratio 25. They are
  // not clamped, so a loss on positive cash gives a negative margin, and expenses above the cash
  // give a ratio over 100.
  if (s.netCash != 0) {
    f.profitMargin = double(s.netAfterExpenses) / double(s.netCash) * 100;
    f.expensesRatio = double(s.expensesTotal) / double(s.netCash) * 100;
  }
  // The average spreads the result over f.days, which comes from the selected month: 3100 over 31
  // days is 100 a day.
  f.averageDailyProfit = double(s.netAfterExpenses) / double(f.days);
  // A student has a line per currency of his dues, each with his whole
  // cash of the month: he is listed once.
  QSet<QString> seen;
  // The first line met for a student is the one kept. This has to happen before the sort and the
  // cut to four, or one student with two lines could take two of the four places.
  std::vector<FinanceStudentRow> students;
  for (const FinanceStudentRow& row : state.studentRows) {
    if (seen.contains(row.studentId)) continue;
    seen.insert(row.studentId);
    students.push_back(row);
  }
  // Largest cash first; the stable sort leaves students with equal cash in the order of
  // state.studentRows, so the same input gives the same list.
  std::stable_sort(students.begin(), students.end(),
                   [](const FinanceStudentRow& a, const FinanceStudentRow& b) { return a.cash > b.cash; });
  // The size check matters because resize also grows a vector: with two students it would add two
  // default rows, which would then be listed as blank entries.
  if (students.size() > 4) students.resize(4);
  f.topStudents = std::move(students);
  return f;
}

// The inputs are taken by value and moved into the members. push may be empty, since the tap
// handlers test it before calling.
FinancialReportTab::FinancialReportTab(FinanceLoaded state, std::vector<Payment> payments, Push push, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), payments_(std::move(payments)), push_(std::move(push)) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  // The scroll area comes back through this pointer. The returned column is ignored because
  // rebuild installs a content widget with its own layout. The cast below is unchecked and relies
  // on the widget really being a QScrollArea.
  QWidget* scroll = nullptr;
  (void)reports_main::scrollingColumn(this, &scroll);
  scroll_ = static_cast<QScrollArea*>(scroll);
  rebuild();
}

// Both inputs are replaced before the single rebuild, so the figures are not derived from a new
// state and old payments. There is no comparison with the old inputs: equal ones rebuild as well.
void FinancialReportTab::setInputs(FinanceLoaded state, std::vector<Payment> payments) {
  state_ = std::move(state);
  payments_ = std::move(payments);
  rebuild();
}

// scroll_ is tested because rebuild dereferences it at once, and change events can reach a widget
// whose scroll area is not set yet.
void FinancialReportTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are made for one language: a switch builds the tab again.
  if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) && scroll_)
    rebuild();
}

// Reads figures_.collectionRate, so rebuild must have refreshed figures_ first. The amounts come
// straight from the summary.
QWidget* FinancialReportTab::buildHero(QWidget* parent) {
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  const FinancePeriodSummary& s = state_.summary;
  auto* hero = new FinancialHeroPanel(parent);
  hero->setObjectName(u"financial-collection-hero"_s);
  auto* column = new QVBoxLayout(hero);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(8);
  column->addWidget(report_ui::text(finPick(en, u"Collected toward this month's dues"_s, u"محصّل من مستحقات الشهر"_s), 13, 600, finOnPrimary(0.85), 1, hero));
  auto* amountLine = new QHBoxLayout();
  amountLine->addWidget(
      report_ui::text(CurrencyFormatter::format(s.collectedTotal, s.baseCurrency, lang), 28, 800, finOnPrimary(), 1, hero), 1);
  // Western digits in both languages.
  const QString rate = QString::number(std::llround(figures_.collectionRate * 100)) + u'%';
  // The text is the rate rounded to a whole percent, so 0.666 reads 67%, while the bar below gets
  // the unrounded fraction.
  auto* rateText = report_ui::text(rate, 18, 800, finOnPrimary(), 1, hero);
  rateText->setObjectName(u"financial-collection-rate"_s);
  amountLine->addWidget(rateText);
  column->addLayout(amountLine);
  // The bar is given functions instead of colours, so the scheme is read when they are called, not
  // when the hero is built.
  column->addWidget(new report_chart::FillBar(
      figures_.collectionRate, [] { return report_ui::alpha(scheme().onPrimary, 0.25); },
      [] { return scheme().onPrimary; }, hero));
  const QString due = CurrencyFormatter::format(s.expectedTotal, s.baseCurrency, lang);
  // What is left includes arrears from earlier months, so it need not equal the due amount minus
  // the collected one. With 1000 due, 600 collected, 400 outstanding and 150 of previous arrears,
  // the footer says 1000 due and 550 left.
  const QString left = CurrencyFormatter::format(s.outstandingTotal + s.previousArrears, s.baseCurrency, lang);
  const QString footer = en ? u"of "_s + due + u" due · "_s + left + u" left"_s
                            : u"من أصل "_s + due + u" مطلوب · فاضل "_s + left;
  auto* footerText = report_ui::text(footer, 12, 500, finOnPrimary(0.85), 1, hero);
  footerText->setObjectName(u"financial-collection-footer"_s);
  column->addWidget(footerText);
  return hero;
}

// Makes one tile per entry of the table below; a new shortcut needs only a new entry. The route
// serves both as the tap target and as the end of the tile's object name, so routes should stay
// distinct.
QWidget* FinancialReportTab::buildShortcuts(QWidget* parent) {
  const bool en = report_ui::isEnglish(this);
  struct Shortcut {
    const HugeIcon* icon;
    QColor color;
    QString title;
    QString subtitle;
    QString route;
  };
  const Shortcut shortcuts[] = {
      {&HugeIcons::mortarboard02, reports_main::green(), finPick(en, u"Students"_s, u"الطلاب"_s),
       finPick(en, u"Students report"_s, u"تقرير الطلاب"_s), u"/reports/students"_s},
      {&HugeIcons::userGroup, reports_main::amber(), finPick(en, u"Groups"_s, u"المجموعات"_s),
       finPick(en, u"Groups report"_s, u"تقرير المجموعات"_s), u"/reports/groups"_s},
      {&HugeIcons::moneyRemove01, scheme().primary, finPick(en, u"Expenses"_s, u"المصاريف"_s),
       finPick(en, u"Expenses report"_s, u"تقرير المصروفات"_s), u"/reports/expenses"_s},
  };
  std::vector<QWidget*> tiles;
  for (const Shortcut& s : shortcuts) {
    auto* tile = new report_ui::TapArea(16);
    tile->setObjectName(u"financial-shortcut:"_s + s.route);
    auto* card = new QVBoxLayout(tile);
    card->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(tile);
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(12, 12, 12, 12);
    line->setSpacing(10);
    line->addWidget(new AutoQuorviIcon(*s.icon, s.color, 26, body));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(report_ui::text(s.title, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, body));
    texts->addWidget(report_ui::text(s.subtitle, 11, 500, finMuted(), 1, body));
    line->addLayout(texts, 1);
    line->addWidget(report_ui::materialIcon(MaterialIcons::arrowForward, 14, themetext::color(&AppColorScheme::onSurfaceVariant), body));
    // The body and its children ignore the mouse, so a press on the icon or a text reaches the
    // tile, which holds the tap handler.
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->addWidget(reports_main::chartCard(body, tile));
    // The table is local to this function, so the handler needs its own copy of the route; a
    // reference would dangle by the time of a tap.
    const QString route = s.route;
    tile->setOnTap([this, route] {
      // Calling an empty std::function throws, so without a push callback a tap does nothing.
      if (push_) push_(route);
    });
    tiles.push_back(tile);
  }
  // Three tiles side by side from a width of 320 up, one per row below that: 320 gives three
  // columns, 319 gives one.
  return reports_main::columnGrid(tiles, [](int width) { return width >= 320 ? 3 : 1; }, 10, parent);
}

// Builds the complete content off to the side and swaps it in at the end. It runs in the
// constructor as well as on later changes, so it must not assume that an earlier build exists.
void FinancialReportTab::rebuild() {
  // Must come first: the hero, the student list, the charts and the ratios below all read
  // figures_.
  figures_ = figures(state_, payments_);
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  const FinancePeriodSummary& s = state_.summary;
  const QString currency = s.baseCurrency;
  // Remembered before the swap, because the reader should stay at the same place when only the
  // data or the language changes.
  const int scrolled = scroll_->verticalScrollBar()->value();

  // Created without a parent; scroll_ takes ownership in setWidget at the end.
  auto* content = new QWidget();
  content->setObjectName(u"reportsTabContent"_s);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(12);
  // These pointers belong to the previous content, which dies in setWidget. hero_, line_, donut_
  // and bars_ are simply overwritten on the way down, but the list would otherwise keep dead rows
  // beside the new ones. A new member pointing into the content needs the same care.
  studentRows_.clear();

  // 1-3. The month's summary.
  column->addWidget(new ReportSectionHeader(finPick(en, u"This Month's Summary"_s, u"ملخص هذا الشهر"_s)));
  hero_ = buildHero(content);
  column->addWidget(hero_);
  const QString monthYear = AppDateFormatter::monthYear(lang, state_.selectedMonth);
  const QColor error = scheme().error;
  const QColor tertiary = reports_main::tertiaryOrSecondary();
  auto amount = [&](double v) { return ReportFormatUtils::amount(v, lang); };
  // The third figure is the sum of the first two, the same sum the hero shows as left: 400
  // outstanding and 150 of arrears give 550.
  column->addWidget(reports_main::metricWrap({
      {en ? monthYear + u" due"_s : u"مستحق "_s + monthYear, amount(double(s.outstandingTotal)),
       &HugeIcons::receiptDollar, error},
      {finPick(en, u"Previous arrears"_s, u"متأخرات سابقة"_s), amount(double(s.previousArrears)), &HugeIcons::fileClock,
       error},
      {finPick(en, u"Total outstanding"_s, u"إجمالي الرصيد المستحق"_s),
       amount(double(s.outstandingTotal + s.previousArrears)), &HugeIcons::moneyNotFound01, tertiary},
      {finPick(en, u"Overdue dues (count)"_s, u"عدد المستحقات المتأخرة"_s), amount(double(s.overdueCount)), &HugeIcons::alert02,
       reports_main::amber()},
      {finPick(en, u"Total Expenses"_s, u"إجمالي المصروفات"_s), amount(double(s.expensesTotal)),
       &HugeIcons::moneyRemove01, tertiary},
      {finPick(en, u"Net profit (cash in − expenses)"_s, u"صافي الربح (المقبوض − المصروفات)"_s), amount(double(s.netAfterExpenses)), &HugeIcons::chartIncrease,
       reports_main::green()},
  }));

  // 4. Shortcuts to the report pages.
  column->addWidget(new ReportSectionHeader(finPick(en, u"Detailed reports"_s, u"تقارير تفصيلية"_s)));
  column->addWidget(buildShortcuts(content));

  // 5-6. The students who paid most.
  column->addWidget(new ReportSectionHeader(finPick(en, u"Top Students"_s, u"أعلى الطلاب"_s),
                                            finPick(en, u"View All"_s, u"الكل"_s), [this] {
                                              if (push_) push_(u"/reports/students"_s);
                                            }));
  column->addWidget(report_ui::text(finPick(en, u"By revenue"_s, u"من حيث الإيرادات"_s), 12, 500, finMuted(), 1, content));
  if (figures_.topStudents.empty()) {
    column->addWidget(report_ui::text(finPick(en, u"Data not available"_s, u"بيانات غير متوفرة"_s), 13, 500, finMuted(), 1,
                                      content));
  } else {
    auto* list = new QWidget();
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(0);
    for (const FinanceStudentRow& row : figures_.topStudents) {
      // The id of the nested student is preferred, and the row's own studentId stands in when that
      // one is empty, so the route still has an id to open.
      const QString id = row.student.id.isEmpty() ? row.studentId : row.student.id;
      auto* line = new ReportListRow({
          .leading = new ReportAvatarCircle(row.student.name, themetext::color(&AppColorScheme::primary), 36),
          .title = row.student.name,
          .value = ReportFormatUtils::amountWithCurrency(double(row.cash), currency, lang),
          .valueColor = reports_main::green(),
          .onTap = [this, id] {
            if (push_) push_(u"/reports/students/"_s + routeSegment(id));
          },
      });
      // Only a reference for later access; the row is owned by the list widget through its layout.
      studentRows_.push_back(line);
      rows->addWidget(line);
    }
    column->addWidget(reports_main::chartCard(list));
  }

  // 7. Revenue against expenses.
  QStringList labels;
  // Filled in one loop together with the labels, so the same index means the same month in all
  // four lists. The line chart uses the first two series and the bar chart the third.
  QList<double> revenue, expenses, profit;
  for (const FinancePeriodSummary& m : figures_.charted) {
    labels.append(ReportsMainDataUtils::monthLabel(m.month, lang));
    revenue.append(double(m.netCash));
    expenses.append(double(m.expensesTotal));
    profit.append(double(m.netAfterExpenses));
  }
  const QString noData = finPick(en, u"Data not available"_s, u"بيانات غير متوفرة"_s);
  column->addWidget(new ReportSectionHeader(finPick(en, u"Revenue vs Expenses"_s, u"الإيرادات مقابل المصروفات"_s)));
  line_ = new ReportLineChartCard(labels,
                                  {{finPick(en, u"Total Revenue"_s, u"إجمالي الإيرادات"_s), scheme().primary, revenue, false},
                                   {finPick(en, u"Total Expenses"_s, u"إجمالي المصروفات"_s), tertiary, expenses, true}},
                                  noData, 180);
  column->addWidget(reports_main::chartCard(line_));

  // 8. Where the month's revenue came from.
  column->addWidget(new ReportSectionHeader(finPick(en, u"Revenue Distribution"_s, u"توزيع الإيرادات"_s)));
  // The order is swapped on purpose of display: split.second feeds the individual students, listed
  // first, and split.first the group students. The total passed along is the summary's net cash,
  // not the sum of the two parts, which are derived from payments_.
  donut_ = new ReportDonutCard(
      {{finPick(en, u"Individual students"_s, u"طلاب فرديون"_s), figures_.split.second, scheme().primary},
       {finPick(en, u"Group students"_s, u"طلاب المجموعات"_s), figures_.split.first, scheme().secondary}},
      s.netCash, currency, finPick(en, u"No transactions in this period"_s, u"لا توجد معاملات في هذه الفترة"_s));
  column->addWidget(reports_main::chartCard(donut_));

  // 9-10. Net profit over the charted months.
  column->addWidget(new ReportSectionHeader(finPick(en, u"Net profit over 6 months"_s, u"صافي الربح خلال 6 أشهر"_s)));
  // Passes the index of the last month: six months give 5. With no months the subtraction gives
  // -1, which max raises to 0.
  bars_ = new ReportBarChartCard(labels, profit, std::max(0, int(profit.size()) - 1), noData, 160);
  column->addWidget(reports_main::chartCard(bars_));
  auto* badges = new QHBoxLayout();
  badges->setSpacing(10);
  // Captures by reference, which holds only because it is called within this function. Month and
  // value turn into dashes together. Since figures sets both optionals from the same loop, either
  // both badges have a month or neither does.
  auto badge = [&](const QString& title, const std::optional<FinancePeriodSummary>& month, QColor accent,
                   QuorviGlyph glyph) {
    const QString monthText = month ? ReportsMainDataUtils::shortMonthLabel(this, month->month) : u"-"_s;
    const QString value =
        month ? ReportFormatUtils::amountWithCurrency(double(month->netAfterExpenses), currency, lang) : u"-"_s;
    badges->addWidget(finMonthBadge(title, monthText, value, accent, glyph, content), 1);
  };
  badge(finPick(en, u"Highest net profit"_s, u"أعلى صافي ربح"_s), figures_.highest, reports_main::green(),
        QuorviGlyph::trophy);
  badge(finPick(en, u"Lowest net profit"_s, u"أقل صافي ربح"_s), figures_.lowest, error, QuorviGlyph::trendDown);
  column->addLayout(badges);

  // 11. Ratios.
  auto* ratios = new QWidget();
  auto* ratioRows = new QVBoxLayout(ratios);
  ratioRows->setContentsMargins(0, 0, 0, 0);
  ratioRows->setSpacing(0);
  // The two percentages arrive already scaled by 100, so they must not be multiplied again here.
  ratioRows->addWidget(finKpiRow(QuorviGlyph::discount, finPick(en, u"Profit Margin"_s, u"نسبة الربح"_s),
                              ReportFormatUtils::percent(figures_.profitMargin, lang), ratios));
  ratioRows->addWidget(finKpiRow(QuorviGlyph::schedule, finPick(en, u"Avg. Daily Profit"_s, u"متوسط الربح اليومي"_s),
                              ReportFormatUtils::amountWithCurrency(figures_.averageDailyProfit, currency, lang),
                              ratios));
  ratioRows->addWidget(finKpiRow(QuorviGlyph::chartPie, finPick(en, u"Expenses Ratio"_s, u"نسبة المصروفات"_s),
                              ReportFormatUtils::percent(figures_.expensesRatio, lang), ratios));
  column->addWidget(reports_main::chartCard(ratios));
  // The stretch takes up spare height, so on a tall window the cards stay together at the top.
  column->addStretch(1);

  // By now the members that point into the content must already refer to the new widgets, since
  // the old ones are gone after this call.
  scroll_->setWidget(content);  // deletes the previous build
  // Has to follow the swap. The scroll bar bounds the value to its current range: a remembered 900
  // with a maximum of 600 ends at 600.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

}  // namespace quorvi
