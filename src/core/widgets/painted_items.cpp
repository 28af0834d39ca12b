#include "core/widgets/painted_items.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QListView>
#include <QTreeView>
#include <QWidget>

#include <functional>

namespace quorvi {

bool paintsItems(const QWidget& widget) {
  return qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         dynamic_cast<const PaintedItemSource*>(&widget) != nullptr;
}

namespace {

QList<QRect> itemViewRects(const QAbstractItemView& view, const QRect& shown) {
  QList<QRect> out;
  const QAbstractItemModel* model = view.model();
  const QWidget* viewport = view.viewport();
  if (model == nullptr || viewport == nullptr || !viewport->isVisible()) return out;
  // Indexes are placed in the viewport; only what it shows counts.
  const QRect area = viewport->geometry() & shown;
  if (area.isEmpty()) return out;
  const QRect inViewport = area.translated(-viewport->pos());
  const auto* list = qobject_cast<const QListView*>(&view);
  const auto* tree = qobject_cast<const QTreeView*>(&view);
  std::function<void(const QModelIndex&)> add = [&](const QModelIndex& parent) {
    const int rows = model->rowCount(parent);
    const int columns = model->columnCount(parent);
    for (int row = 0; row < rows; ++row) {
      if (list != nullptr && list->isRowHidden(row)) continue;
      for (int column = 0; column < columns; ++column) {
        // A list shows one column of its model.
        if (list != nullptr && column != list->modelColumn()) continue;
        const QModelIndex index = model->index(row, column, parent);
        const QRect r = view.visualRect(index) & inViewport;
        if (!r.isEmpty()) out << r.translated(viewport->pos());
        if (tree != nullptr && column == 0 && tree->isExpanded(index)) add(index);
      }
    }
  };
  add(view.rootIndex());
  return out;
}

}  // namespace

QList<QRect> paintedItemRects(const QWidget& widget, const QRect& shown) {
  if (const auto* source = dynamic_cast<const PaintedItemSource*>(&widget)) {
    QList<QRect> out;
    for (const QRect& r : source->paintedItemRects(shown))
      if (const QRect in = r & shown & widget.rect(); !in.isEmpty()) out << in;
    return out;
  }
  if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) return itemViewRects(*view, shown);
  return {};
}

QEvent::Type paintedItemsChangedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void paintedItemsChanged(QWidget* widget) {
  if (widget == nullptr) return;
  QEvent event(paintedItemsChangedEvent());
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace quorvi
