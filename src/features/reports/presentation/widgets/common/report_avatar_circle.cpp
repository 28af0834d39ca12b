/*
 * Draws one letter centred on a faint disc of its own colour. The letter and the scaled diameter
 * are fixed at construction, while the colour is fetched through a function on each paint.
 */
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"

#include "core/theme/screen_scaling.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <utility>

namespace quorvi {

// Wraps the fixed colour in a function, so painting has a single path for both constructors.
ReportAvatarCircle::ReportAvatarCircle(QString name, QColor color, qreal size, QWidget* parent)
    : ReportAvatarCircle(std::move(name), StyledText::ColorFn([color] { return color; }), size, parent) {}

ReportAvatarCircle::ReportAvatarCircle(QString name, StyledText::ColorFn color, qreal size, QWidget* parent)
    : QWidget(parent), letter_(letterFor(name)), color_(std::move(color)), size_(ScreenScaling::instance().w(size)) {
  // The widget needs whole pixels, so a diameter of 36.4 gives an edge of 37; the circle itself
  // keeps the fraction.
  const int edge = int(std::ceil(size_));
  setFixedSize(edge, edge);
}

QString ReportAvatarCircle::letterFor(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  // One whole character: a letter with its marks, or a surrogate pair.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  // The finder gives -1 when it has no boundary; one code unit is taken then.
  const qsizetype end = finder.toNextBoundary();
  return trimmed.left(end > 0 ? end : 1);
}

QSize ReportAvatarCircle::sizeHint() const {
  const int edge = int(std::ceil(size_));
  return {edge, edge};
}

void ReportAvatarCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(0, 0, size_, size_);
  p.setPen(Qt::NoPen);
  const QColor color = color_();
  p.setBrush(report_ui::alpha(color, 0.14));
  p.drawEllipse(circle);
  // The letter scales with the disc: a diameter of 40 gives size 16.
  QFont f = themetext::roleFont(&AppTextTheme::titleMedium, 0.4 * size_, 800);
  p.setFont(f);
  p.setPen(color);
  p.drawText(circle, Qt::AlignCenter, letter_);
}

}  // namespace quorvi
