/*
 * Chooses once, at construction, between a brand glyph and the plain icon, then sizes and paints
 * the widget by that choice. The stored glyph steers both the edge length and the drawing.
 */
#include "core/widgets/illustrations/auto_quorvi_icon.h"

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/picture_accessibility.h"
#include "core/widgets/illustrations/widget_scheme.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace quorvi {

// The icon is held by reference, so it must outlive the widget. The glyph has to be known before
// the size is fixed, because the size hint depends on it.
AutoQuorviIcon::AutoQuorviIcon(const HugeIcon& icon, std::optional<QColor> color, qreal size,
                               QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), size_(size),
      glyph_(QuorviIcon::glyphForHugeIcon(icon)) {
  installPictureAccessibility();
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
}

qreal AutoQuorviIcon::drawnSize() const { return glyph_ ? size_ * 1.15 : size_; }

// Rounded up so the picture is not cut: 24 with a glyph gives 27.6, so the widget is 28.
QSize AutoQuorviIcon::sizeHint() const {
  const int edge = static_cast<int>(std::ceil(drawnSize()));
  return {edge, edge};
}

void AutoQuorviIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF rect(0, 0, drawnSize(), drawnSize());
  if (glyph_) {
    QuorviIcon::paintGlyph(painter, rect, *glyph_, QuorviIcon::defaultTone(*glyph_),
                           widgetColorScheme(*this).brightness);
  } else {
    HugeIconPainter::paint(painter, rect, icon_,
                           color_.value_or(palette().color(QPalette::WindowText)));
  }
}

void AutoQuorviIcon::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
