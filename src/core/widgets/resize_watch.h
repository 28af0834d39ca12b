#pragma once

// Runs a function each time the watched object changes size: for layouts
// worked out from a width, such as a grid whose column count follows it.

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace quorvi {

class ResizeWatch final : public QObject {
public:
  /// Install it as an event filter of the object to watch.
  ResizeWatch(std::function<void()> onResize, QObject* parent)
      : QObject(parent), onResize_(std::move(onResize)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) onResize_();
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> onResize_;
};

}  // namespace quorvi
