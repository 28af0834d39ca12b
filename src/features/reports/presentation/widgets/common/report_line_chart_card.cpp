#include "features/reports/presentation/widgets/common/report_line_chart_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace quorvi {

QString ReportLineChartCard::compactNumber(double value) {
  // std::round rounds halves away from zero.
  if (value >= 1000) return QString::number(std::round(value / 1000), 'f', 0) + QLatin1Char('K');
  return QString::number(std::round(value), 'f', 0);
}

ReportLineChartModel ReportLineChartModel::of(const QStringList& labels, const QList<ReportLineSeries>& series) {
  ReportLineChartModel model;
  const bool anyValue = std::any_of(series.begin(), series.end(), [](const ReportLineSeries& s) {
    return std::any_of(s.values.begin(), s.values.end(), [](double v) { return v != 0; });
  });
  model.empty = labels.isEmpty() || !anyValue;
  if (model.empty) return model;
  double largest = 0;
  qsizetype points = 0;
  for (const ReportLineSeries& s : series) {
    for (double v : s.values) largest = std::max(largest, v);
    points = std::max(points, s.values.size());
  }
  if (largest <= 0) largest = 1;
  model.axisTop = largest * 1.2;
  model.gridInterval = model.axisTop / 4;
  for (int i = 0; i <= 4; ++i) model.leftTitles.append(ReportLineChartCard::compactNumber(model.gridInterval * i));
  for (qsizetype x = 0; x < std::max<qsizetype>(points, 1); ++x) {
    model.bottomTitles.append(x < labels.size() ? labels[x] : QString());
  }
  for (const ReportLineSeries& s : series) {
    Line line{s.color, s.dashed, {}};
    for (qsizetype j = 0; j < s.values.size(); ++j) line.points.append(QPointF(double(j), s.values[j]));
    model.lines.append(line);
  }
  return model;
}

QList<QPointF> ReportLineChartCard::curve(const QList<QPointF>& points, double smoothness, int perSegment) {
  if (points.size() < 2) return points;
  QList<QPointF> out{points.first()};
  QPointF temp(0, 0);
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPointF previous = points[i - 1];
    const QPointF current = points[i];
    const QPointF next = points[std::min(i + 1, points.size() - 1)];
    const QPointF c1 = previous + temp;
    temp = (next - previous) / 2 * smoothness;
    const QPointF c2 = current - temp;
    for (int k = 1; k <= perSegment; ++k) {
      const double t = double(k) / perSegment;
      const double u = 1 - t;
      out.append(u * u * u * previous + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * current);
    }
  }
  return out;
}

ReportLineChartCard::ReportLineChartCard(QStringList labels, QList<ReportLineSeries> series, QString emptyText,
                                         int height, QWidget* parent)
    : QWidget(parent), model_(ReportLineChartModel::of(labels, series)) {
  view_ = report_chart::viewOrEmptyState(this, model_.empty, std::move(emptyText), height);
  if (view_ == nullptr) return;
  QChart* chart = view_->chart();
  // Room for the top title and for the last bottom title, centred on the
  // chart's right edge.
  chart->setMargins(QMargins(0, 8, 16, 0));

  auto* x = new QCategoryAxis();
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // A category ends above where the axis starts, so the first title (at 0)
  // needs a start below it.
  x->setStartValue(-0.5);
  for (int i = 0; i < model_.bottomTitles.size(); ++i) x->append(report_chart::uniqueLabel(model_.bottomTitles[i], i), i);
  const double lastX = double(model_.bottomTitles.size() - 1);
  // A single point still needs a range to sit in.
  if (lastX > 0) x->setRange(0, lastX);
  else x->setRange(-0.5, 0.5);
  x->setLineVisible(false);
  x->setGridLineVisible(false);
  chart->addAxis(x, Qt::AlignBottom);

  auto* y = new QCategoryAxis();
  y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  y->setStartValue(-model_.axisTop * 1e-6);
  for (int i = 0; i < model_.leftTitles.size(); ++i) {
    y->append(report_chart::uniqueLabel(model_.leftTitles[i], i), model_.gridInterval * i);
  }
  y->setRange(0, model_.axisTop);
  y->setLineVisible(false);
  chart->addAxis(y, Qt::AlignLeft);

  for (const ReportLineChartModel::Line& line : model_.lines) {
    const QList<QPointF> drawn = curve(line.points, kSmoothness);
    if (!line.dashed) {
      auto* upper = new QLineSeries(chart);
      upper->append(drawn);
      auto* area = new QAreaSeries(upper);
      area->setPen(Qt::NoPen);
      area->setBrush(report_ui::alpha(line.color, 0.12));
      chart->addSeries(area);
      area->attachAxis(x);
      area->attachAxis(y);
    }
    auto* stroke = new QLineSeries();
    stroke->append(drawn);
    QPen pen(line.color, kLineWidth);
    pen.setCapStyle(line.dashed ? Qt::FlatCap : Qt::RoundCap);
    // Dash lengths are in pen widths: 6 on, 4 off.
    if (line.dashed) pen.setDashPattern({6 / kLineWidth, 4 / kLineWidth});
    stroke->setPen(pen);
    chart->addSeries(stroke);
    stroke->attachAxis(x);
    stroke->attachAxis(y);
    // A line through one point has no length: the point is drawn as a dot.
    if (line.points.size() == 1) {
      auto* dot = new QScatterSeries();
      dot->setMarkerShape(QScatterSeries::MarkerShapeCircle);
      dot->setMarkerSize(kSinglePointSize);
      dot->setColor(line.color);
      dot->setBorderColor(line.color);
      dot->append(line.points.first());
      chart->addSeries(dot);
      dot->attachAxis(x);
      dot->attachAxis(y);
    }
  }
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ReportLineChartCard::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  for (QAbstractAxis* axis : view_->chart()->axes()) {
    axis->setLabelsFont(report_chart::axisFont(9));
    axis->setLabelsColor(report_chart::mutedColor());
    axis->setGridLinePen(QPen(report_ui::alpha(s.outlineVariant, 0.4), 1));
  }
}

}  // namespace quorvi
