/*
 * Shows the month's money per student group on screen and as a PDF request. A change of the groups
 * state triggers a rebuild; buildBody then joins finance rows with the loaded groups into
 * aggregates, sums those into totals and formats them as ready strings. The model holds the
 * strings, the delegate paints them, and the view takes its height from cardHeight beforehand, so
 * measuring and painting have to agree. exportRequest computes its own aggregates from the current
 * state and does not read shown_.
 */
#include "features/reports/presentation/pages/groups_report_screen.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_kpi_grid.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// Left empty at the bottom of a row, inside the row's own height: cardHeight adds it, and paint
// takes it off both the frame and the content box.
constexpr int kCardGap = 12;
constexpr int kPad = 16;
constexpr int kTile = 40;

// Name, count and rate sit in a first line fixed at kTile. cardHeight does not measure these three
// fonts, so bigger ones would run into the bar without the row growing.
QFont nameFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 14, 700); }
QFont countFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 12, 400); }
QFont rateFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 16, 800); }
QFont statLabelFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 11, 500); }
QFont statValueFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 13, 700); }
QFont statExtraFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 11.5, 600); }

// What one card shows, in the page's language.
struct GroupCardTexts {
  QString name;
  QString count;
  QString rate;
  // Filled share of the bar from 0 to 1, already clamped by buildBody: a rate of 75 arrives as
  // 0.75.
  double fill = 0;
  // In these four arrays index 0 is required, 1 collected and 2 remaining; paint uses the index as
  // the column number.
  QString labels[3];
  QString values[3];
  // The three lists come from the same sums, so line k is the same currency in each column.
  QStringList extras[3];
  QColor colors[3];
};

// Read-only list over strings fixed at construction. It emits no change signals; new figures
// arrive with a new view and model made in buildBody.
class GroupCardsModel final : public QAbstractListModel {
public:
  GroupCardsModel(std::vector<GroupCardTexts> cards, QObject* parent)
      : QAbstractListModel(parent), cards_(std::move(cards)) {}
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(cards_.size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const GroupCardTexts& c = cards_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return c.name;
    // The delegate paints the texts itself, so assistive tools get the card here as one string:
    // name, count, rate, then the three label and value pairs.
    if (role == Qt::AccessibleTextRole) {
      return c.name + u", "_s + c.count + u", "_s + c.rate + u", "_s + c.labels[0] + u' ' + c.values[0] + u", "_s +
             c.labels[1] + u' ' + c.values[1] + u", "_s + c.labels[2] + u' ' + c.values[2];
    }
    return {};
  }
  [[nodiscard]] const GroupCardTexts& at(int row) const { return cards_[std::size_t(row)]; }

private:
  std::vector<GroupCardTexts> cards_;
};

// Adds up the steps paint takes downwards: padding 16, tile 40, gap 12, bar 8, gap 12, label, 2,
// value, extra lines, padding 16 and card gap 12. That is 118 pixels plus the font heights. A step
// changed in paint needs the same change here, or text spills into the next row.
int cardHeight(const GroupCardTexts& c) {
  int extra = 0;
  for (const QStringList& e : c.extras) extra = std::max(extra, int(e.size()));
  return kPad + kTile + 12 + 8 + 12 + QFontMetrics(statLabelFont()).height() + 2 +
         QFontMetrics(statValueFont()).height() + extra * QFontMetrics(statExtraFont()).height() + kPad + kCardGap;
}

// Draws the whole card by hand. For right-to-left it computes mirrored x positions; the painter
// itself is not flipped.
class GroupCardDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cast holds because GroupCardsView sets a GroupCardsModel directly. With a proxy model in
    // between, index.model() would be the proxy and the cast undefined behaviour.
    const GroupCardTexts& c = static_cast<const GroupCardsModel*>(index.model())->at(index.row());
    const auto& s = scheme();
    const bool rtl = option.direction == Qt::RightToLeft;
    const int startAlign = int(startSide(rtl) | Qt::AlignVCenter);
    const int endAlign = int(endSide(rtl) | Qt::AlignVCenter);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // After the gap is cut off, the half-pixel inset centres the 1-pixel outline on whole pixels,
    // which keeps it sharp and inside the row.
    const QRectF cardRect = QRectF(option.rect.adjusted(0, 0, 0, -kCardGap)).adjusted(0.5, 0.5, -0.5, -0.5);
    p->setPen(QPen(alpha(s.outlineVariant, 0.6), 1));
    p->setBrush(QuorviSurfaces::card(s));
    p->drawRoundedRect(cardRect, 16, 16);
    const QRect r = option.rect.adjusted(kPad, kPad, -kPad, -kPad - kCardGap);

    // The first line: tile, name over count, rate at the end.
    const QRect tile(rtl ? r.right() - kTile + 1 : r.left(), r.top(), kTile, kTile);
    p->setPen(Qt::NoPen);
    p->setBrush(alpha(s.primary, 0.12));
    p->drawRoundedRect(QRectF(tile), 12, 12);
    MaterialIconPainter::paint(*p, QRectF(tile).adjusted(9, 9, -9, -9), MaterialIcons::groupsRounded, s.primary,
                               option.direction);
    const QFont rf = rateFont();
    const int rateWidth = QFontMetrics(rf).horizontalAdvance(c.rate) + 2;
    // QRect::right() is left + width - 1, so positions counted from the right need the + 1. In a
    // box from x 16, 300 wide, right() is 315 and a rate 50 wide covers 266 to 315.
    const QRect rate(rtl ? r.left() : r.right() - rateWidth + 1, r.top(), rateWidth, kTile);
    p->setFont(rf);
    p->setPen(s.primary);
    p->drawText(rate, endAlign, c.rate);
    // What remains between tile and rate, with 12 on both sides: 300 - 40 - 12 - 50 - 12 is 186.
    // The floor of 0 keeps a narrow view from producing a negative width.
    const int textWidth = std::max(0, r.width() - kTile - 12 - rateWidth - 12);
    const QRect texts(rtl ? r.left() + rateWidth + 12 : r.left() + kTile + 12, r.top(), textWidth, kTile);
    const QFontMetrics nm(nameFont());
    const QFontMetrics cm(countFont());
    const int block = nm.height() + cm.height();
    // Name and count are centred as one block beside the tile: heights of 20 and 16 leave 4 of 40,
    // so the name starts 2 below the top.
    const int top = texts.top() + (texts.height() - block) / 2;
    p->setFont(nameFont());
    p->setPen(s.onSurface);
    p->drawText(QRect(texts.left(), top, texts.width(), nm.height()), startAlign,
                nm.elidedText(c.name, Qt::ElideRight, texts.width()));
    p->setFont(countFont());
    p->setPen(s.onSurfaceVariant);
    p->drawText(QRect(texts.left(), top + nm.height(), texts.width(), cm.height()), startAlign, c.count);

    // The bar, filled from the start side.
    const int barTop = r.top() + kTile + 12;
    const QRectF bar(r.left(), barTop, r.width(), 8);
    p->setPen(Qt::NoPen);
    p->setBrush(s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface);
    p->drawRoundedRect(bar, 4, 4);
    if (c.fill > 0) {
      const qreal w = bar.width() * c.fill;
      // QRectF::right() is the true edge, left + width, so no + 1 is needed. At 0.25 a bar 300
      // wide fills 75 pixels from the start side.
      const QRectF filled(rtl ? bar.right() - w : bar.left(), bar.top(), w, bar.height());
      p->setBrush(report_page::green());
      p->drawRoundedRect(filled, 4, 4);
    }

    // Three stats in reading order.
    const int statsTop = barTop + 8 + 12;
    const int colWidth = r.width() / 3;
    const QFontMetrics lm(statLabelFont());
    const QFontMetrics vm(statValueFont());
    const QFontMetrics em(statExtraFont());
    for (int i = 0; i < 3; ++i) {
      // Column 0 lies at the start side. For a box covering 16 to 315, x runs 16, 116, 216, or
      // mirrored 216, 116, 16.
      const int x = rtl ? r.right() - (i + 1) * colWidth + 1 : r.left() + i * colWidth;
      const int w = colWidth - 6;
      // The 6 pixels between columns are cut from the end side. Mirrored, that is the left, so the
      // text box shifts by 6 and still ends at the column's right edge.
      const int cx = rtl ? x + 6 : x;
      int y = statsTop;
      p->setFont(statLabelFont());
      p->setPen(s.onSurfaceVariant);
      p->drawText(QRect(cx, y, w, lm.height()), startAlign, lm.elidedText(c.labels[i], Qt::ElideRight, w));
      y += lm.height() + 2;
      p->setFont(statValueFont());
      // This pen stays set for the extra lines below, so they share the colour of their column's
      // value.
      p->setPen(c.colors[i]);
      p->drawText(QRect(cx, y, w, vm.height()), startAlign, vm.elidedText(c.values[i], Qt::ElideRight, w));
      y += vm.height();
      p->setFont(statExtraFont());
      for (const QString& extra : c.extras[i]) {
        p->drawText(QRect(cx, y, w, em.height()), startAlign, em.elidedText(extra, Qt::ElideRight, w));
        y += em.height();
      }
    }
    p->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {option.rect.width(), cardHeight(static_cast<const GroupCardsModel*>(index.model())->at(index.row()))};
  }
};

// The group cards at their full height; the page's column scrolls.
class GroupCardsView final : public QListView {
public:
  GroupCardsView(std::vector<GroupCardTexts> cards, QWidget* parent) : QListView(parent) {
    // Summed before the vector is moved into the model, since it cannot be relied on afterwards.
    int height = 0;
    for (const GroupCardTexts& c : cards) height += cardHeight(c);
    // Parented to the view, like the delegate below, because setModel and setItemDelegate take no
    // ownership.
    model_ = new GroupCardsModel(std::move(cards), this);
    setObjectName(u"group-cards"_s);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new GroupCardDelegate(this));
    setModel(model_);
    setStyleSheet(u"QListView{background:transparent;}"_s);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With both scroll bars off, a smaller height would hide the last cards. sizeHint uses the
    // same cardHeight, so the rows add up to this sum.
    setFixedHeight(height);
  }

private:
  GroupCardsModel* model_;
};

// `field` selects the sum to print, so one loop serves the required, collected and remaining
// columns. The output keeps the order of `sums`.
QStringList currencyTexts(const std::vector<ReportCurrencySums>& sums, qint64 ReportCurrencySums::* field,
                          const QString& lang) {
  QStringList out;
  for (const ReportCurrencySums& c : sums) out << ReportFormatUtils::amountWithCurrency(double(c.*field), c.currency, lang);
  return out;
}

}  // namespace

double GroupsReportScreen::GroupAggregate::rate() const {
  // The guard avoids a division by zero. 750 of 1000 gives 75.0, and collecting more than required
  // gives over 100.
  return required == 0 ? 0.0 : double(collected) / double(required) * 100.0;
}

// Works in two passes: the first makes an entry per distinct group id, the second adds the student
// lines through the id lookup. Groups without a line stay in the result with zeros.
std::vector<GroupsReportScreen::GroupAggregate> GroupsReportScreen::aggregate(const FinanceLoaded& state,
                                                                              const std::vector<StudentGroup>& groups) {
  std::vector<GroupAggregate> out;
  out.reserve(groups.size());
  // Holds positions in `out`, which stay right until the sort moves the entries, so sorting has to
  // come after the filling.
  std::map<QString, std::size_t> byId;
  for (const StudentGroup& g : groups) {
    // A repeated id keeps its first entry, so its lines are not split over two cards.
    if (byId.contains(g.id)) continue;
    byId.emplace(g.id, out.size());
    out.push_back(GroupAggregate{g});
  }
  const QString& base = state.summary.baseCurrency;
  for (const FinanceStudentRow& line : state.studentRows) {
    // A line of 500 for a student in two listed groups adds 500 to both; an id outside the list is
    // passed over.
    for (const QString& groupId : line.student.groupIds) {
      const auto it = byId.find(groupId);
      if (it == byId.end()) continue;
      GroupAggregate& a = out[it->second];
      ++a.lineCount;
      if (isBaseCurrency(line.currency, base)) {
        a.required += line.amount;
        a.collected += line.paid;
        a.remaining += line.remaining;
      } else {
        addToCurrencySums(a.otherCurrencies, line.currency, line.amount, line.paid, line.remaining);
      }
    }
  }
  // Compares base-currency sums alone: a group whose lines are in other currencies has required 0
  // and is placed among the groups with nothing required.
  std::stable_sort(out.begin(), out.end(),
                   [](const GroupAggregate& a, const GroupAggregate& b) { return a.required > b.required; });
  return out;
}

// Adds aggregates and not lines, so a line counted in two groups is in these sums twice. The rate
// comes from the sums and is not an average: 100 of 100 and 0 of 300 give 25, while the mean of
// the two rates is 50.
ReportPageCollection GroupsReportScreen::overall(const std::vector<GroupAggregate>& groups, const QString& currency) {
  ReportPageCollection c;
  c.currency = currency;
  for (const GroupAggregate& a : groups) {
    c.required += a.required;
    c.collected += a.collected;
    c.remaining += a.remaining;
  }
  c.rate = c.required == 0 ? 0.0 : double(c.collected) / double(c.required) * 100.0;
  return c;
}

// Merges the groups' sums by currency; the result is in code order whatever the order of the
// groups.
std::vector<ReportCurrencySums> GroupsReportScreen::otherCurrencies(const std::vector<GroupAggregate>& groups) {
  std::vector<ReportCurrencySums> out;
  for (const GroupAggregate& a : groups) {
    for (const ReportCurrencySums& c : a.otherCurrencies) {
      addToCurrencySums(out, c.currency, c.required, c.collected, c.remaining);
    }
  }
  return out;
}

GroupsReportScreen::GroupsReportScreen(Dependencies deps, std::shared_ptr<GroupsCubit> groups, QWidget* parent)
    : FinanceReportPage({u"Groups Report"_s, u"تقرير المجموعات"_s, u"Track group collections"_s,
                         u"متابعة تحصيل المجموعات"_s, QString::fromLatin1(kFileName)},
                        std::move(deps), parent),
      groups_(std::move(groups)) {
  setObjectName(u"GroupsReportScreen"_s);
  // The holder may be null, as loadingGroups returns when none is registered; there is then
  // nothing to listen to.
  if (groups_) groupsChanges_ = groups_->listen([this](const GroupsState&) { rebuild(); });
  // By now groups_ is set and virtual calls resolve to this class's overrides, which would not
  // hold inside the base constructor.
  rebuild();
}

std::vector<StudentGroup> GroupsReportScreen::currentGroups() const {
  const GroupsLoaded* loaded = groups_ ? loadedGroupsOf(groups_->state()) : nullptr;
  return loaded ? loaded->groups : std::vector<StudentGroup>{};
}

QWidget* GroupsReportScreen::buildError(const QString& message, QWidget* parent) {
  auto* text = report_ui::text(message, 14, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 0, parent);
  text->setHorizontalAlignment(Qt::AlignHCenter);
  auto* frame = new QWidget(parent);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(24, 24, 24, 24);
  column->addStretch(1);
  text->setParent(frame);
  column->addWidget(text);
  column->addStretch(1);
  return frame;
}

// Checks the groups state in order: an error gives the error view, a missing holder or a state
// that is not loaded gives null, and loaded groups give the figures.
QWidget* GroupsReportScreen::buildBody(const FinanceLoaded& state, QWidget* parent) {
  // Reset before the early returns, so list() and shownGroups() report nothing while no cards are
  // built.
  list_ = nullptr;
  shown_.clear();
  const GroupsState* groupsState = groups_ ? &groups_->state() : nullptr;
  if (const auto* error = groupsState ? std::get_if<GroupsError>(groupsState) : nullptr) {
    // A failed read of the groups ends in its error, never in a spinner
    // that does not stop; the retry reads them again.
    AppErrorState::Options options;
    // groups_ cannot be null here, since the error was read from its state.
    options.onRetry = [this] { groups_->loadGroups(); };
    auto* view = new AppErrorState(error->message, options, parent);
    view->setProperty(kFullPage, true);
    return view;
  }
  const GroupsLoaded* loaded = groupsState ? loadedGroupsOf(*groupsState) : nullptr;
  if (!loaded) return nullptr;

  const bool en = english();
  const QString lang = language();
  const QString& currency = state.summary.baseCurrency;
  // The totals, the other currencies and the cards below derive from this one vector, so they
  // match what shownGroups() returns.
  shown_ = aggregate(state, loaded->groups);
  const ReportPageCollection all = overall(shown_, currency);
  const std::vector<ReportCurrencySums> others = otherCurrencies(shown_);

  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  const auto& s = scheme();
  auto* count = new ReportMetricCard(HugeIcons::userGroup, s.primary, en ? u"Groups Count"_s : u"عدد المجموعات"_s,
                                     ReportFormatUtils::amount(double(loaded->groups.size()), lang));
  auto* required = new ReportMetricCard(HugeIcons::invoice01, s.secondary, en ? u"Required"_s : u"المطلوب"_s,
                                        ReportFormatUtils::amount(double(all.required), lang));
  auto* collected = new ReportMetricCard(HugeIcons::checkmarkCircle02, report_page::green(),
                                         en ? u"Collected"_s : u"المحصل"_s,
                                         ReportFormatUtils::amount(double(all.collected), lang));
  auto* remaining = new ReportMetricCard(HugeIcons::coins01, report_page::tertiaryOrSecondary(),
                                         en ? u"Remaining"_s : u"المتبقي"_s,
                                         ReportFormatUtils::amount(double(all.remaining), lang));
  count->setObjectName(u"groups-count"_s);
  required->setObjectName(u"required"_s);
  collected->setObjectName(u"collected"_s);
  remaining->setObjectName(u"remaining"_s);
  report_page::addCurrencyLines(required, currencyTexts(others, &ReportCurrencySums::required, lang));
  report_page::addCurrencyLines(collected, currencyTexts(others, &ReportCurrencySums::collected, lang));
  report_page::addCurrencyLines(remaining, currencyTexts(others, &ReportCurrencySums::remaining, lang));
  column->addWidget(new ReportKpiGrid({count, required, collected, remaining}, 10, 10, body));
  column->addWidget(reportPageCollectionCard(all, en, body));

  // list_ stays null on this path, while the totals above are still shown as zeros.
  if (shown_.empty()) {
    column->addWidget(new ReportEmptyState(en ? u"Data not available"_s : u"بيانات غير متوفرة"_s, body));
    return body;
  }
  std::vector<GroupCardTexts> cards;
  cards.reserve(shown_.size());
  const QString student = en ? u"student"_s : u"طالب"_s;
  for (const GroupAggregate& a : shown_) {
    GroupCardTexts c;
    c.name = a.group.name;
    c.count = QString::number(a.lineCount) + u' ' + student;
    c.rate = ReportFormatUtils::percent(a.rate(), lang);
    // A rate of 120 fills the whole bar and a negative one leaves it empty; c.rate still prints
    // the unclamped figure.
    c.fill = std::clamp(a.rate(), 0.0, 100.0) / 100.0;
    c.labels[0] = en ? u"Required"_s : u"المطلوب"_s;
    c.labels[1] = en ? u"Collected"_s : u"المحصل"_s;
    c.labels[2] = en ? u"Remaining"_s : u"المتبقي"_s;
    c.values[0] = ReportFormatUtils::amountWithCurrency(double(a.required), currency, lang);
    c.values[1] = ReportFormatUtils::amountWithCurrency(double(a.collected), currency, lang);
    c.values[2] = ReportFormatUtils::amountWithCurrency(double(a.remaining), currency, lang);
    c.extras[0] = currencyTexts(a.otherCurrencies, &ReportCurrencySums::required, lang);
    c.extras[1] = currencyTexts(a.otherCurrencies, &ReportCurrencySums::collected, lang);
    c.extras[2] = currencyTexts(a.otherCurrencies, &ReportCurrencySums::remaining, lang);
    c.colors[0] = s.onSurface;
    c.colors[1] = report_page::green();
    c.colors[2] = report_page::tertiaryOrSecondary();
    cards.push_back(std::move(c));
  }
  list_ = new GroupCardsView(std::move(cards), body);
  column->addWidget(list_);
  return body;
}

// Reads the current state again, so it does not depend on buildBody having run. Without loaded
// groups the count is 0 and the table has no rows.
ReportPdfRequest GroupsReportScreen::exportRequest(const FinanceLoaded& state) {
  const bool en = english();
  const QString& currency = state.summary.baseCurrency;
  // The groups shown when the action was pressed; none when not loaded.
  const std::vector<StudentGroup> groups = currentGroups();
  const std::vector<GroupAggregate> figures = aggregate(state, groups);
  ReportPdfRequest r;
  r.title = en ? u"Groups Report"_s : u"تقرير المجموعات"_s;
  r.periodLabel = en ? u"Period"_s : u"الفترة"_s;
  r.periodValue = periodText(state, en);
  r.generatedLabel = en ? u"Generated on"_s : u"تاريخ الإنشاء"_s;
  r.generatedValue = generatedText(deps().clock(), en);
  r.isArabic = !en;
  r.kpis = {{en ? u"Groups Count"_s : u"عدد المجموعات"_s, QString::number(groups.size())}};
  PdfTable table;
  table.title = en ? u"Groups Report"_s : u"تقرير المجموعات"_s;
  table.headers = {en ? u"Groups Count"_s : u"عدد المجموعات"_s, en ? u"Required"_s : u"المطلوب"_s,
                   en ? u"Collected"_s : u"المحصل"_s, en ? u"Remaining"_s : u"المتبقي"_s};
  for (const GroupAggregate& a : figures) {
    table.rows.push_back({a.group.name, report_page::pdfAmount(a.required, currency),
                          report_page::pdfAmount(a.collected, currency), report_page::pdfAmount(a.remaining, currency)});
    // A row of its own per other currency, under the group's.
    for (const ReportCurrencySums& c : a.otherCurrencies) {
      // A group with 1000 in the base currency and 200 in another gives two rows with the same
      // name, the second with the other code.
      table.rows.push_back({a.group.name, report_page::pdfAmount(c.required, c.currency),
                            report_page::pdfAmount(c.collected, c.currency),
                            report_page::pdfAmount(c.remaining, c.currency)});
    }
  }
  r.tables = {std::move(table)};
  return r;
}

}  // namespace quorvi
