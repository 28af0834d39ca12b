#pragma once

// Keeps a page's Tab order in the order its layouts place its controls.
//
// Qt chains controls in the order they were made, so a page that builds its
// action bar before its content, or fills a list after it was shown, sends
// Tab to the bar first. A box layout's first item stands at the reading
// start in either direction, so the layouts' own order is the reading order:
// rows top to bottom, and a side column before or after its main column as
// the row places it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace quorvi {

/// The controls Tab stops at under `root`, in the order its layouts hold
/// them; scroll areas and stacks are entered, widgets outside any layout
/// (floating buttons) come last in the order they were made.
[[nodiscard]] QList<QWidget*> tabStopsInLayoutOrder(QWidget* root);

/// Chains `root`'s Tab stops in layout order, keeping the place of its first
/// stop in the window's chain.
void orderTabsByLayout(QWidget* root);

/// Orders its root's Tab stops whenever the root is shown and after a
/// change below it (a child added or removed, a layout redone), once per
/// turn of the event loop. Owned by the root.
class TabOrderFollowsLayout final : public QObject {
public:
  static TabOrderFollowsLayout* attach(QWidget* root);

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit TabOrderFollowsLayout(QWidget* root);
  void schedule();
  void reorder();
  void watch(QObject* container);

  QPointer<QWidget> root_;
  QSet<QObject*> watched_;
  bool pending_ = false;
};

}  // namespace quorvi
