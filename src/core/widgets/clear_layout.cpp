/*
 * Takes the first item until none is left, descending into nested layouts.
 */
#include "core/widgets/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace quorvi {

void clearLayoutWidgets(QLayout* layout) {
  if (!layout) return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    if (QLayout* inner = item->layout()) clearLayoutWidgets(inner);
    // For a nested layout the item is the layout itself, so this deletes it too.
    delete item;
  }
}

}  // namespace quorvi
