#include "features/reports/presentation/widgets/common/report_bar_chart_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

ReportBarChartModel ReportBarChartModel::of(const QStringList& labels, const QList<double>& values,
                                            int highlightIndex) {
  ReportBarChartModel model;
  model.empty = values.isEmpty() || std::all_of(values.begin(), values.end(), [](double v) { return v == 0; });
  if (model.empty) return model;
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
    if (model_.bars[i].highlighted) set->selectBar(i);
    categories.append(report_chart::uniqueLabel(model_.bars[i].label, i));
  }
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
  y->setRange(std::min(0.0, *std::min_element(values.begin(), values.end())), model_.axisTop);
  y->setVisible(false);
  chart->addAxis(y, Qt::AlignLeft);
  series_->attachAxis(y);
  column->addWidget(view_);
  connect(chart, &QChart::plotAreaChanged, this, [this] { fitBarWidth(); });
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ReportBarChartCard::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  QBarSet* set = series_->barSets().constFirst();
  set->setColor(report_ui::alpha(s.primary, 0.25));
  set->setBorderColor(Qt::transparent);
  set->setSelectedColor(s.primary);
  for (QAbstractAxis* axis : view_->chart()->axes(Qt::Horizontal)) {
    axis->setLabelsFont(report_chart::axisFont(9));
    axis->setLabelsColor(report_chart::mutedColor());
  }
}

void ReportBarChartCard::fitBarWidth() {
  const qreal slot = view_->chart()->plotArea().width() / std::max<qsizetype>(1, model_.bars.size());
  if (slot > 0) series_->setBarWidth(std::clamp(kBarWidth / slot, 0.0, 1.0));
}

}  // namespace quorvi
