#include "core/widgets/icons/material_icon_mark.h"

#include <QPainter>

namespace quorvi {

MaterialIconMark::MaterialIconMark(MaterialIcon icon, int size, QColor color, QColor background, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)), background_(std::move(background)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MaterialIconMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF box = rect();
  if (background_.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawEllipse(box);
    const qreal inner = box.width() * 3 / 5;
    box = QRectF(box.center().x() - inner / 2, box.center().y() - inner / 2, inner, inner);
  }
  MaterialIconPainter::paint(p, box, icon_, color_, layoutDirection());
}

}  // namespace quorvi
