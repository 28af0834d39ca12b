/*
 * Draws a rounded panel with a title and a grid of labelled amounts, placed by hand instead of by
 * a layout. The constructor creates one cell per metric, in order, and relayout() then positions
 * them. It runs again on each resize and on a change of layout direction, because no layout would
 * move the cells. The height follows from the width: fewer columns mean more rows and a larger
 * minimum height.
 */
#include "features/finance/presentation/widgets/common/finance_summary_surface.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/presentation/widgets/common/money_text.h"

#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

constexpr int kSummaryPadding = 16;
constexpr int kSummaryTitleGap = 12;

}  // namespace

FinanceSummarySurface::FinanceSummarySurface(const QString& title, std::vector<FinanceSummaryMetricData> metrics,
                                             QWidget* parent)
    : QWidget(parent), metrics_(std::move(metrics)) {
  const AppTheme& theme = AppTheme::current();
  title_ = new QLabel(title, this);
  title_->setFont(theme.textTheme.titleMedium.font());
  // metrics_ is read only here to fill the cells, so the number and order of cells are fixed from
  // construction on.
  for (const auto& metric : metrics_) {
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* label = new QLabel(metric.label, cell);
    label->setFont(theme.textTheme.labelMedium.font());
    ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
    column->addWidget(label);
    AppTextStyle amountStyle = metric.emphasized ? theme.textTheme.headlineSmall : theme.textTheme.titleLarge;
    amountStyle = amountStyle.withWeight(700);
    auto* amount = new MoneyText(metric.amount, metric.currency, amountStyle, cell);
    column->addWidget(amount);
    cells_.push_back(cell);
  }
  relayout();
}

// Three metrics give 3 columns at or above the breakpoint and 2 below it; a single metric gives 1
// in both cases. The width passed in is the inner one, so a surface 400 wide is judged by 368.
// Zero metrics give 0, which relayout() must handle before dividing.
int FinanceSummarySurface::columnsFor(int width, int metricCount) {
  if (metricCount <= 0) return 0;
  return width >= kWideBreakpoint ? metricCount : std::min(2, metricCount);
}

void FinanceSummarySurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void FinanceSummarySurface::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) relayout();
}

void FinanceSummarySurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppTheme::current().scheme.surfaceContainerLow);
  painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

// Positions are worked out left to right, and visualRect() mirrors them for right-to-left layouts.
// An inner width below zero is raised to 0, as can happen before the widget has a real size.
void FinanceSummarySurface::relayout() {
  const int inner = std::max(0, width() - 2 * kSummaryPadding);
  columns_ = columnsFor(inner, int(cells_.size()));
  const int titleHeight = title_->sizeHint().height();
  title_->setGeometry(QStyle::visualRect(layoutDirection(), rect(),
                                         QRect(kSummaryPadding, kSummaryPadding, inner, titleHeight)));
  // Leaves before the division by columns_ below; the surface is then just tall enough for its
  // title.
  if (columns_ == 0) {
    setMinimumHeight(2 * kSummaryPadding + titleHeight);
    return;
  }
  const int cellWidth = (inner - kColumnGap * (columns_ - 1)) / columns_;
  int y = kSummaryPadding + titleHeight + kSummaryTitleGap;
  int rowHeight = 0;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const int col = int(i) % columns_;
    // With 2 columns and 3 cells, the third has index 2 and column 0, so it starts a second row.
    // The step down uses the tallest cell of the finished row, then the height count starts over.
    if (col == 0 && i > 0) {
      y += rowHeight + kRowGap;
      rowHeight = 0;
    }
    const int h = cells_[i]->sizeHint().height();
    rowHeight = std::max(rowHeight, h);
    const QRect logical(kSummaryPadding + col * (cellWidth + kColumnGap), y, cellWidth, h);
    cells_[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
  }
  // rowHeight still belongs to the last row, which the loop has not added to y. The result depends
  // on width and not on height, so a resize that only changes the height computes the same minimum
  // again and settles.
  setMinimumHeight(y + rowHeight + kSummaryPadding);
}

}  // namespace quorvi
