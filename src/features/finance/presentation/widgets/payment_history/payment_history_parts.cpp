/*
 * Supplies the labels and rounded panels from which the payment history widgets are built. Colours
 * come in two kinds: fixed ones given by the caller, and ones taken from the theme, which labels
 * follow through ThemeApplier and panels pick while painting.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvi::payment_history {

QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  QFont f = style.font();
  if (bold) f.setBold(true);
  label->setFont(f);
  label->setWordWrap(true);
  if (colour.isValid()) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
  } else {
    ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& theme) { return theme.scheme.onSurface; });
  }
  // The side is read once from the parent's direction; without a parent it counts as left to
  // right.
  label->setAlignment(Qt::AlignVCenter | startSide(parent && parent->isRightToLeft()));
  return label;
}

QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold,
                  QColor AppColorScheme::*role) {
  QLabel* label = textLabel(text, style, parent, bold);
  ThemeApplier::followColor(label, QPalette::WindowText, [role](const AppTheme& t) { return t.scheme.*role; });
  return label;
}

FilledPanel::FilledPanel(QColor fill, int radius, QWidget* parent, QColor outline)
    : QWidget(parent), fill_(fill), outline_(outline), radius_(radius) {}

FilledPanel::FilledPanel(Pick fill, int radius, QWidget* parent, Pick outline)
    : QWidget(parent), pickFill_(std::move(fill)), pickOutline_(std::move(outline)), radius_(radius) {}

void FilledPanel::setFill(QColor fill) {
  fill_ = fill;
  // paintEvent prefers a pick over the plain fill, so an old pick has to go or the new colour
  // would not show. The outline is left as it was.
  pickFill_ = {};
  update();
}

void FilledPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Half a pixel of inset keeps the one-pixel outline, which is centred on the path, inside the
  // widget's edges.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  p.fillPath(path, pickFill_ ? pickFill_(scheme) : fill_.now());
  const QColor outline = pickOutline_ ? pickOutline_(scheme) : outline_.now();
  if (outline.isValid()) {
    p.setPen(QPen(outline, 1));
    p.drawPath(path);
  }
}

QColor tinted(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

}  // namespace quorvi::payment_history
