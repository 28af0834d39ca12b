/*
 * Builds the grids, cards and scrolling column that the report tabs are put together from.
 * metricWrap makes the cards and hands them to columnGrid with a rule for the column count, which
 * the flow layout asks for again with the width it has. The colour helpers read the current scheme
 * at each call, so a stored result doesn't follow a theme change.
 */
#include "features/reports/presentation/widgets/reports_main/reports_main_widgets.h"

#include "core/theme/app_semantic_colors.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi::reports_main {

namespace {

constexpr int kReportsMetricGap = 10;

// Up to 4 columns from 900 of width, 3 from 600, otherwise 2; within that,
// the count that leaves the fewest empty cells in the last row (six cards
// are 3 + 3, never 4 + 2), the larger count when two leave as few.
int reportsMetricColumns(int width, int cards) {
  const int widest = width >= 900 ? 4 : width >= 600 ? 3 : 2;
  if (cards <= widest) return std::max(1, cards);
  int best = widest;
  int fewestEmpty = cards;
  for (int columns = widest; columns >= 2; --columns) {
    // Empty cells in the last row; the outer modulo turns a full row into 0 instead of a whole
    // row. Six cards at width 950: 4 columns leave 2 empty, 3 leave 0, so 3 wins.
    const int empty = (columns - cards % columns) % columns;
    // Strictly less, so a tie keeps the larger count tried first: five cards leave 1 empty with 3
    // columns and with 2, and 3 stays.
    if (empty < fewestEmpty) {
      fewestEmpty = empty;
      best = columns;
    }
  }
  return best;
}

}  // namespace

QWidget* columnGrid(const std::vector<QWidget*>& items, std::function<int(int width)> columnsFor, int gap,
                    QWidget* parent) {
  auto* grid = new QWidget(parent);
  auto* flow = new KitFlowLayout(gap, gap, grid);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->itemWidthFor = [columnsFor = std::move(columnsFor), gap](int width) {
    // At least one column, as the count is a divisor below. Width 640 with 3 columns and a gap of
    // 10 gives 620 / 3 = 206 each, 638 in all.
    const int columns = std::max(1, columnsFor(width));
    // Whole pixels: the rounding never pushes the last column to a new line.
    return std::max(1, (width - (columns - 1) * gap) / columns);
  };
  for (QWidget* item : items) flow->addWidget(item);
  return grid;
}

QWidget* metricWrap(const std::vector<Metric>& metrics, QWidget* parent) {
  std::vector<QWidget*> cards;
  // Each metric needs its icon set: the pointer is dereferenced unchecked, and its default is
  // null. The cards start without a parent and get one when the grid's layout takes them.
  for (const Metric& m : metrics) cards.push_back(new ReportMetricCard(*m.icon, m.color, m.label, m.value, true));
  const int count = int(cards.size());
  return columnGrid(
      cards, [count](int width) { return reportsMetricColumns(width, count); }, kReportsMetricGap, parent);
}

QWidget* chartCard(QWidget* child, QWidget* parent) {
  return new AppCard(child, QMargins(16, 16, 16, 16), {}, parent);
}

// `host` must already have a layout. The returned column belongs to the content widget and lives
// only as long as it does.
QVBoxLayout* scrollingColumn(QWidget* host, QWidget** scrollArea) {
  auto* scroll = new QScrollArea(host);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("reportsTabContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(12);
  // The scroll area takes ownership of the content here, after its layout is in place, as Qt asks
  // for.
  scroll->setWidget(content);
  host->layout()->addWidget(scroll);
  if (scrollArea != nullptr) *scrollArea = scroll;
  return column;
}

QColor green() { return AppSemanticColors::of(report_ui::scheme()).paid; }
QColor amber() { return AppSemanticColors::of(report_ui::scheme()).due; }
QColor tertiaryOrSecondary() {
  const AppColorScheme& s = report_ui::scheme();
  // A colour the theme leaves unset is an invalid QColor.
  return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

}  // namespace quorvi::reports_main
