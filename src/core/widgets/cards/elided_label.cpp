/*
 * Draws a one-line label whose shortened text is worked out afresh from the current width at each
 * paint, so text() keeps the full string and a resize needs no handling of its own.
 */
#include "core/widgets/cards/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace quorvi {

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(false);
  setTextFormat(Qt::PlainText);
  // Ignored keeps the text's length out of the width the layout gives; Preferred leaves the height
  // to the usual hint.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QRect ElidedLabel::textRect() const {
  const int m = margin();
  return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidedLabel::shownText() const {
  // Qt elides at the logical end, which is the visual left of Arabic text.
  return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
  QSize hint = QLabel::minimumSizeHint();
  // One ellipsis plus both margins, however long the text is.
  hint.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * margin());
  return hint;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  style()->drawItemText(&painter, textRect(), int(align) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                        foregroundRole());
}

}  // namespace quorvi
