#include "features/reports/presentation/widgets/common/report_chart_support.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"

#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QGraphicsLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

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
  return text + QString(index, QChar(0x200B));
}

QChartView* viewOrEmptyState(QWidget* owner, bool empty, QString emptyText, int height) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  if (empty) {
    auto* box = new QWidget(owner);
    box->setMinimumHeight(height);
    auto* centred = new QVBoxLayout(box);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    centred->addWidget(new ReportEmptyState(std::move(emptyText), box));
    centred->addStretch(1);
    column->addWidget(box);
    return nullptr;
  }
  QChartView* view = makeView(height, owner);
  column->addWidget(view);
  return view;
}

FillBar::FillBar(double fill, std::function<QColor()> track, std::function<QColor()> bar, QWidget* parent)
    : QWidget(parent), fill_(fill), track_(std::move(track)), bar_(std::move(bar)) {
  setFixedHeight(8);
}

void FillBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(track_());
  p.drawRoundedRect(QRectF(rect()), 4, 4);
  if (fill_ <= 0) return;
  QRectF filled(rect());
  filled.setWidth(filled.width() * std::min(fill_, 1.0));
  if (layoutDirection() == Qt::RightToLeft) filled.moveRight(QRectF(rect()).right());
  p.setBrush(bar_());
  p.drawRoundedRect(filled, 4, 4);
}

}  // namespace quorvi::report_chart
