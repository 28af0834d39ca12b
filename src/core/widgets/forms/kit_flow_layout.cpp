/*
 * Arranges items in wrapping rows for either reading direction. A single routine, place, both
 * measures and positions, so the height reported for a width and the rows later laid out follow
 * the same rules. The layout owns its items until takeAt hands one out.
 */
#include "core/widgets/forms/kit_flow_layout.h"

#include <QStyle>
#include <QWidget>

namespace quorvi {

KitFlowLayout::KitFlowLayout(int horizontalGap, int verticalGap, QWidget* parent)
    : QLayout(parent), hGap_(horizontalGap), vGap_(verticalGap) {
  setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass; takeAt returns null once the list is empty, which ends
// the loop.
KitFlowLayout::~KitFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void KitFlowLayout::setItemWidth(int width) {
  itemWidth_ = qMax(0, width);
  invalidate();
}

void KitFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* KitFlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* KitFlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// itemWidthFor takes precedence over itemWidth_, and a result of 0 or less falls back to the
// item's hint, cut to the available width.
QSize KitFlowLayout::itemSize(QLayoutItem* item, int width) const {
  const int fixed = itemWidthFor ? itemWidthFor(width) : itemWidth_;
  if (fixed > 0) {
    const int h = item->hasHeightForWidth() ? item->heightForWidth(fixed) : item->sizeHint().height();
    return {fixed, h};
  }
  QSize hint = item->sizeHint();
  hint.setWidth(qMin(hint.width(), qMax(0, width)));
  return hint;
}

int KitFlowLayout::place(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  const bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize size = itemSize(item, area.width());
    // x > 0 keeps an item wider than the area from leaving an empty row above it. With width 100
    // and gap 10, two items of 45 fit (55 + 45 = 100), while a third wraps.
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y += rowHeight + vGap_;
      rowHeight = 0;
    }
    if (apply) {
      // QRect::right() is left + width - 1, so the 1 restores the true edge before mirroring.
      const int left = rtl ? area.right() + 1 - x - size.width() : area.left() + x;
      item->setGeometry(QRect(left, area.top() + y, size.width(), size.height()));
    }
    x += size.width() + hGap_;
    rowHeight = qMax(rowHeight, size.height());
  }
  return y + rowHeight + m.top() + m.bottom();
}

int KitFlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

void KitFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, true);
}

QSize KitFlowLayout::sizeHint() const {
  int w = 0;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) w += item->sizeHint().width() + hGap_;
  }
  // Removes the gap counted after the last item; with no items the result stays 0.
  w = qMax(0, w - hGap_);
  return {w, heightForWidth(qMax(1, w))};
}

QSize KitFlowLayout::minimumSize() const {
  int w = 0;
  for (QLayoutItem* item : items_) w = qMax(w, item->minimumSize().width());
  const QMargins m = contentsMargins();
  return {qMin(w, 48) + m.left() + m.right(), 0};
}

}  // namespace quorvi
