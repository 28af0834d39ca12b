#pragma once

// Where a widget paints the items a person taps (rows, cards, cells) without
// a widget for each, so that what floats over a page, such as the guide's
// button, can keep off them. Item views need nothing of their own: their
// visible indexes are read.

#include <QEvent>
#include <QList>
#include <QRect>

class QWidget;

namespace quorvi {

/// A custom-painted widget that lists its own tappable items. Call
/// paintedItemsChanged() when they move other than with the widget.
class PaintedItemSource {
public:
  virtual ~PaintedItemSource() = default;
  /// The items that meet `shown`, in the widget's coordinates.
  [[nodiscard]] virtual QList<QRect> paintedItemRects(const QRect& shown) const = 0;

protected:
  PaintedItemSource() = default;
  PaintedItemSource(const PaintedItemSource&) = default;
  PaintedItemSource& operator=(const PaintedItemSource&) = default;
};

/// Whether `widget` paints its tappable items itself: an item view, or a
/// PaintedItemSource.
[[nodiscard]] bool paintsItems(const QWidget& widget);

/// The part of each tappable item `widget` paints that lies within `shown`
/// (the widget's coordinates): for an item view its indexes inside the
/// viewport, for a PaintedItemSource its own answer, else none.
[[nodiscard]] QList<QRect> paintedItemRects(const QWidget& widget, const QRect& shown);

/// The event a PaintedItemSource's widget receives when its items moved
/// (scrolled, filled, filtered): watchers filter it.
[[nodiscard]] QEvent::Type paintedItemsChangedEvent();
/// Tells the widget's watchers that its items moved.
void paintedItemsChanged(QWidget* widget);

}  // namespace quorvi
