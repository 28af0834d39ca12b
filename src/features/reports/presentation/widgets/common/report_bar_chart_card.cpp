/*
 * Shows a list of values as rounded bars, or an empty state when there is nothing to plot.
 * ReportBarChartModel::of() reduces the inputs to bars and an axis top, and the constructor builds
 * the chart from that. A transparent QBarSeries gives the chart its axes and coordinates, while a
 * graphics item on top reads the same model and paints the visible bars. The growth animation
 * changes only that item's progress, never the series or the axis range.
 */
#include "features/reports/presentation/widgets/common/report_bar_chart_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QPainter>
#include <QVariantAnimation>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// The bars themselves, rounded: the chart's own bars stay transparent and
// give the axes their categories and range. Heights grow in over 150 ms.
class ReportRoundedBars final : public QGraphicsItem {
public:
  // As a child item it is owned by the chart. The model is only borrowed: it is the card's member
  // and must stay in place while the item can paint.
  ReportRoundedBars(QChart* chart, QBarSeries* series, const ReportBarChartModel* model)
      : QGraphicsItem(chart), chart_(chart), series_(series), model_(model) {
    setZValue(10);
  }

  void setProgress(qreal progress) {
    progress_ = progress;
    update();
  }
  // The bounding rectangle follows the plot area, so the scene must be told before the next paint
  // or it would work with the old bounds.
  void refit() {
    prepareGeometryChange();
    update();
  }

  // The margin of 10 is just over half a bar's width (9), which leaves room for a bar centred at
  // the edge of the plot area.
  [[nodiscard]] QRectF boundingRect() const override { return chart_->plotArea().adjusted(-10, -10, 10, 10); }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < model_->bars.size(); ++i) {
      const ReportBarChartModel::Bar& bar = model_->bars[i];
      // On a category axis, category i is centred at x = i. Progress scales the value, not the
      // pixels, so bars grow away from the zero line.
      const QPointF top = chart_->mapToPosition(QPointF(i, bar.value * progress_), series_);
      const QPointF base = chart_->mapToPosition(QPointF(i, 0), series_);
      // A negative value maps below the zero line, so the smaller y becomes the top and the height
      // is taken as an absolute distance.
      const QRectF body(QPointF(top.x() - ReportBarChartCard::kBarWidth / 2, std::min(top.y(), base.y())),
                        QSizeF(ReportBarChartCard::kBarWidth, std::abs(top.y() - base.y())));
      if (body.height() <= 0) continue;
      // Low bars get a smaller radius, at most half their height: a bar 6 high is rounded by 3
      // instead of 4.
      const qreal radius = std::min(ReportBarChartCard::kBarRadius, body.height() / 2);
      painter->setBrush(ReportBarChartCard::barColor(bar));
      painter->drawRoundedRect(body, radius, radius);
    }
  }

private:
  QChart* chart_;
  QBarSeries* series_;
  const ReportBarChartModel* model_;
  qreal progress_ = 1;
};

}  // namespace

// Reads the current theme on each call, and paint() calls it for each bar, so a repaint picks up
// new colours.
QColor ReportBarChartCard::barColor(const ReportBarChartModel::Bar& bar) {
  const QColor primary = AppTheme::current().scheme.primary;
  return bar.highlighted ? primary : report_ui::alpha(primary, 0.25);
}

// An index outside the values highlights no bar, and a value without a matching label gets an
// empty one.
ReportBarChartModel ReportBarChartModel::of(const QStringList& labels, const QList<double>& values,
                                            int highlightIndex) {
  ReportBarChartModel model;
  model.empty = values.isEmpty() || std::all_of(values.begin(), values.end(), [](double v) { return v == 0; });
  if (model.empty) return model;
  // Leaves a fifth of headroom above the highest bar: 10 and 50 give an axis top of 60. With no
  // positive value the result would be zero or less, so 1 is used and the axis keeps a height.
  const double top = *std::max_element(values.begin(), values.end()) * 1.2;
  model.axisTop = top <= 0 ? 1 : top;
  for (int i = 0; i < values.size(); ++i) {
    model.bars.append({values[i], i == highlightIndex, i < labels.size() ? labels[i] : QString()});
  }
  return model;
}

ReportBarChartCard::ReportBarChartCard(QStringList labels, QList<double> values, int highlightIndex,
                                       QString emptyText, int height, QWidget* parent)
    : QWidget(parent), model_(ReportBarChartModel::of(labels, values, highlightIndex)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Returns early here, so view_ and series_ stay null and restyle(), which needs the view, is
  // never registered.
  if (model_.empty) {
    column->addWidget(report_chart::centredBox(new ReportEmptyState(std::move(emptyText)), height, this));
    return;
  }
  view_ = report_chart::makeView(height, this);
  QChart* chart = view_->chart();
  auto* set = new QBarSet(QString());
  QStringList categories;
  for (int i = 0; i < model_.bars.size(); ++i) {
    set->append(model_.bars[i].value);
    // The category axis needs distinct names, and period labels may repeat or be empty.
    categories.append(report_chart::uniqueLabel(model_.bars[i].label, i));
  }
  set->setColor(Qt::transparent);
  set->setBorderColor(Qt::transparent);
  series_ = new QBarSeries();
  series_->append(set);
  chart->addSeries(series_);
  auto* x = new QBarCategoryAxis();
  x->append(categories);
  x->setLineVisible(false);
  x->setGridLineVisible(false);
  chart->addAxis(x, Qt::AlignBottom);
  series_->attachAxis(x);
  auto* y = new QValueAxis();
  // The range contains zero, the line the bars start from, and reaches down to the lowest value
  // when one is negative.
  y->setRange(std::min(0.0, *std::min_element(values.begin(), values.end())), model_.axisTop);
  y->setVisible(false);
  chart->addAxis(y, Qt::AlignLeft);
  series_->attachAxis(y);
  column->addWidget(view_);
  // Undoes the series animation makeView() may have switched on; the painted bars animate on their
  // own.
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* bars = new ReportRoundedBars(chart, series_, &model_);
  connect(chart, &QChart::plotAreaChanged, this, [bars] { bars->refit(); });
  if (!ReduceMotion::enabled()) {
    auto* grow = new QVariantAnimation(this);
    grow->setDuration(150);
    grow->setEasingCurve(QEasingCurve::Linear);
    grow->setStartValue(0.0);
    grow->setEndValue(1.0);
    connect(grow, &QVariantAnimation::valueChanged, this, [bars](const QVariant& v) { bars->setProgress(v.toReal()); });
    // Set before the start so that the first paint does not show full bars. With reduced motion
    // this block is skipped and progress stays at 1.
    bars->setProgress(0);
    grow->start(QAbstractAnimation::DeleteWhenStopped);
  }
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ReportBarChartCard::restyle() {
  for (QAbstractAxis* axis : view_->chart()->axes(Qt::Horizontal)) {
    axis->setLabelsFont(report_chart::axisFont(9));
    axis->setLabelsColor(report_chart::mutedColor());
  }
}

}  // namespace quorvi
