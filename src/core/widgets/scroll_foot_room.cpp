/*
 * The spacer at the column's end is switched between no height and the full room. Event filters on
 * the viewport, the content, the column's parent and the floating button call fit() whenever one
 * of them moves, resizes, shows, hides or is laid out anew.
 */
#include "core/widgets/scroll_foot_room.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>

#include <algorithm>

namespace quorvi {

ScrollFootRoom::ScrollFootRoom(QScrollArea& area, QBoxLayout& column, int room, QWidget* floating)
    : QObject(&area), area_(&area), column_(&column), room_(room) {
  foot_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column.addSpacerItem(foot_);
  area.viewport()->installEventFilter(this);
  if (QWidget* content = area.widget()) content->installEventFilter(this);
  // Needed when the column lays out only a part of the content, whose changes would otherwise go
  // unseen.
  if (column.parentWidget() && column.parentWidget() != area.widget()) column.parentWidget()->installEventFilter(this);
  setFloating(floating);
}

void ScrollFootRoom::setFloating(QWidget* floating) {
  if (floating_) floating_->removeEventFilter(this);
  floating_ = floating;
  if (floating) floating->installEventFilter(this);
  fit();
}

bool ScrollFootRoom::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      fit();
      break;
    default:
      break;
  }
  // The events are only observed; the base class lets them continue to their widget.
  return QObject::eventFilter(watched, event);
}

void ScrollFootRoom::fit() {
  // fitting_ stops a nested call, should the work below send an event back through the filter.
  if (!area_ || !column_ || fitting_) return;
  QWidget* content = area_->widget();
  if (!content) return;
  fitting_ = true;
  // The room without a scroll bar: the bar only comes with the room.
  const QSize port = area_->maximumViewportSize();
  const int hfw = content->hasHeightForWidth() ? content->heightForWidth(port.width()) : -1;
  // The spacer's present height is taken out, so the result does not depend on the last decision
  // and the room cannot flicker on and off. With a room of 80, a column of 650 including it counts
  // as 570: that fits a port of 600, but not above a button whose top is at 540.
  const int needed = std::max(hfw, content->minimumSizeHint().height()) - foot_->sizeHint().height();
  // How far down the column may end without running under the button.
  int limit = port.height();
  if (floating_ && floating_->isVisible() && area_->viewport()->isVisible()) {
    const int top = area_->viewport()->mapFromGlobal(floating_->mapToGlobal(QPoint(0, 0))).y();
    // A button above the viewport gives 0, one below it the full height.
    limit = std::clamp(top, 0, port.height());
  }
  const int foot = needed > limit ? room_ : 0;
  // Invalidating only on a real change keeps the resulting layout request from starting an endless
  // round.
  if (foot_->sizeHint().height() != foot) {
    foot_->changeSize(0, foot, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() does not tell the layout, so it must be made to measure again.
    column_->invalidate();
  }
  fitting_ = false;
}

ScrollFootRoom* keepScrollFootRoom(QScrollArea& area, QBoxLayout& column, int room, QWidget* floating) {
  return new ScrollFootRoom(area, column, room, floating);
}

}  // namespace quorvi
