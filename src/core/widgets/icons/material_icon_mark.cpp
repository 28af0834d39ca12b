/*
 * Shows one Material icon in a fixed square, with an optional disc behind it. Both constructors
 * end up storing functions from theme to colour, which painting calls with the current theme.
 */
#include "core/widgets/icons/material_icon_mark.h"

#include "core/theme/app_theme.h"

#include <QPainter>

namespace quorvi {

// An invalid background becomes an empty function, which painting reads as no disc; wrapping the
// invalid colour would make that test true.
MaterialIconMark::MaterialIconMark(MaterialIcon icon, int size, QColor color, QColor background, QWidget* parent)
    : MaterialIconMark(icon, size, ColorOf([color](const AppTheme&) { return color; }),
                       background.isValid() ? ColorOf([background](const AppTheme&) { return background; }) : ColorOf(),
                       parent) {}

MaterialIconMark::MaterialIconMark(MaterialIcon icon, int size, ColorOf color, ColorOf background, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)), background_(std::move(background)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MaterialIconMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  QRectF box = rect();
  if (background_) {
    p.setPen(Qt::NoPen);
    p.setBrush(background_(theme));
    p.drawEllipse(box);
    // A mark of size 40 gets an icon box of 24, running from 8 to 32.
    const qreal inner = box.width() * 3 / 5;
    box = QRectF(box.center().x() - inner / 2, box.center().y() - inner / 2, inner, inner);
  }
  MaterialIconPainter::paint(p, box, icon_, color_(theme), layoutDirection());
}

}  // namespace quorvi
