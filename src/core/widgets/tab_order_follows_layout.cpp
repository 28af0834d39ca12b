#include "core/widgets/tab_order_follows_layout.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

namespace quorvi {

namespace {

bool isTabStop(const QWidget& w) { return (w.focusPolicy() & Qt::TabFocus) && w.focusProxy() == nullptr; }

// A widget whose children take focus themselves is entered; a control that
// takes focus is one stop, followed by the controls its own layout holds.
void collect(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen, QList<QObject*>* containers);

void collectLayout(QLayout* layout, QList<QWidget*>& out, QSet<QWidget*>& seen, QList<QObject*>* containers) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item == nullptr) continue;
    if (QWidget* child = item->widget()) {
      collect(child, out, seen, containers);
    } else if (QLayout* inner = item->layout()) {
      collectLayout(inner, out, seen, containers);
    }
  }
}

void collect(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen, QList<QObject*>* containers) {
  if (w == nullptr || seen.contains(w) || w->isWindow()) return;
  seen.insert(w);
  // A scroll area holding widgets is entered; a list or table view is a stop.
  if (isTabStop(*w) && !qobject_cast<QScrollArea*>(w) && !qobject_cast<QStackedWidget*>(w)) {
    out << w;
    // A tile of ours with a switch of its own lays it out; a toolkit control
    // (a spin box, a list) keeps its inner parts as they are.
    if (w->layout() == nullptr) return;
  }
  if (containers) *containers << w;
  if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
    if (scroll->widget()) collect(scroll->widget(), out, seen, containers);
    return;
  }
  if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
    for (int i = 0; i < stack->count(); ++i) collect(stack->widget(i), out, seen, containers);
    return;
  }
  if (w->layout()) collectLayout(w->layout(), out, seen, containers);
  // Children outside the layout (laid over the page), in the order made.
  for (QObject* o : w->children())
    if (auto* child = qobject_cast<QWidget*>(o); child && !seen.contains(child)) collect(child, out, seen, containers);
}

// The stops under `root`; with `containers`, also the widgets entered.
QList<QWidget*> stopsUnder(QWidget* root, QList<QObject*>* containers) {
  QList<QWidget*> out;
  QSet<QWidget*> seen;
  if (root == nullptr) return out;
  seen.insert(root);
  if (root->layout()) collectLayout(root->layout(), out, seen, containers);
  for (QObject* o : root->children())
    if (auto* child = qobject_cast<QWidget*>(o); child && !seen.contains(child)) collect(child, out, seen, containers);
  return out;
}

void chainInOrder(const QList<QWidget*>& stops) {
  for (qsizetype i = 1; i < stops.size(); ++i) {
    // Already in place: setTabOrder would only move what is right.
    QWidget* next = stops[i - 1]->nextInFocusChain();
    while (next && next != stops[i] && stops[i - 1]->isAncestorOf(next)) next = next->nextInFocusChain();
    if (next != stops[i]) QWidget::setTabOrder(stops[i - 1], stops[i]);
  }
}

}  // namespace

QList<QWidget*> tabStopsInLayoutOrder(QWidget* root) { return stopsUnder(root, nullptr); }

void orderTabsByLayout(QWidget* root) { chainInOrder(stopsUnder(root, nullptr)); }

TabOrderFollowsLayout* TabOrderFollowsLayout::attach(QWidget* root) {
  if (root == nullptr) return nullptr;
  // No meta-object of its own, so found by type rather than findChild.
  for (QObject* child : root->children())
    if (auto* existing = dynamic_cast<TabOrderFollowsLayout*>(child)) return existing;
  return new TabOrderFollowsLayout(root);
}

TabOrderFollowsLayout::TabOrderFollowsLayout(QWidget* root) : QObject(root), root_(root) {
  watch(root);
  schedule();
}

void TabOrderFollowsLayout::watch(QObject* container) {
  if (watched_.contains(container)) return;
  watched_.insert(container);
  container->installEventFilter(this);
  connect(container, &QObject::destroyed, this, [this, container] { watched_.remove(container); });
}

bool TabOrderFollowsLayout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
      schedule();
      break;
    case QEvent::Show:
      if (watched == root_) schedule();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TabOrderFollowsLayout::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] { reorder(); });
}

void TabOrderFollowsLayout::reorder() {
  pending_ = false;
  if (!root_ || !root_->isVisible()) return;
  QList<QObject*> containers;
  const QList<QWidget*> stops = stopsUnder(root_, &containers);
  for (QObject* c : containers) watch(c);
  chainInOrder(stops);
}

}  // namespace quorvi
