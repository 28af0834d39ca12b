/*
 * Builds the parts the report charts have in common: a stripped chart view, axis fonts and
 * colours, distinct category names and a centring box. The functions keep no state; they read the
 * theme and the motion setting when called, so a caller must ask again after either changes.
 */
#include "features/reports/presentation/widgets/common/report_chart_support.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QGraphicsLayout>
#include <QVBoxLayout>

namespace quorvi::report_chart {

QChartView* makeView(int height, QWidget* parent) {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setBackgroundVisible(false);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setAnimationOptions(ReduceMotion::enabled() ? QChart::NoAnimation : QChart::SeriesAnimations);
  chart->setAnimationDuration(150);
  chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));
  // The view takes ownership of the chart, so deleting the view is enough.
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setFrameShape(QFrame::NoFrame);
  view->setBackgroundBrush(Qt::NoBrush);
  view->setStyleSheet(QStringLiteral("background: transparent"));
  view->viewport()->setAutoFillBackground(false);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Values grow from left to right in both languages, as on a printed chart.
  view->setLayoutDirection(Qt::LeftToRight);
  // With 0 or less the height is left to the surrounding layout.
  if (height > 0) view->setFixedHeight(height);
  return view;
}

QFont axisFont(double size) {
  AppTextStyle style = AppTheme::current().textTheme.bodyMedium;
  style.size = size;
  return style.font();
}

QColor mutedColor() { return AppTheme::current().scheme.onSurfaceVariant; }

QString uniqueLabel(const QString& text, int index) {
  // The index is the number of spaces added: three empty labels at 0, 1 and 2 become 0, 1 and 2
  // characters long and so differ.
  return text + QString(index, QChar(0x200B));
}

QWidget* centredBox(QWidget* child, int height, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setMinimumHeight(height);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  // The equal stretches above and below centre the child, and the layout makes the box its parent.
  column->addWidget(child);
  column->addStretch(1);
  return box;
}

}  // namespace quorvi::report_chart
