/*
 * Paints a rounded surface behind a child spinner; the colour is read from the current theme at
 * each paint, so no copy of it is kept here.
 */
#include "features/parent_reports/presentation/widgets/parent_report_build_progress.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/circular_spinner.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

ParentReportBuildProgress::ParentReportBuildProgress(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("parentReportBuildProgress"));
  setFixedSize(96, 96);
  auto* column = new QVBoxLayout(this);
  // 96 less 24 on both sides leaves 48, the size passed to the spinner.
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(new CircularSpinner(48, 4, this), 0, Qt::AlignCenter);
}

void ParentReportBuildProgress::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 20, 20);
  p.fillPath(shape, AppTheme::current().scheme.surface);
}

}  // namespace quorvi
