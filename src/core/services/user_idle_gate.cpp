/*
 * Holds a one-time action back until typing has paused. An application-wide event filter records
 * the time of the last key, and a timer calls poll(), which compares that time with the clock and
 * checks the focus and the ready condition.
 */
#include "core/services/user_idle_gate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace quorvi {

UserIdleGate::UserIdleGate(Options options, std::function<void()> action, QObject* parent)
    : QObject(parent), options_(std::move(options)), action_(std::move(action)) {
  elapsed_.start();
  // Waiting starts as if a key had just been pressed: the prompt never
  // comes before a full quiet period.
  lastKey_ = now();
  if (qApp != nullptr) qApp->installEventFilter(this);
  timer_ = new QTimer(this);
  // At least 1 ms, since a zero interval would fire on every pass of the event loop.
  timer_->setInterval(std::max(1, options_.pollMs));
  connect(timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_->start();
}

UserIdleGate::~UserIdleGate() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

qint64 UserIdleGate::now() const { return options_.clock ? options_.clock() : elapsed_.elapsed(); }

bool UserIdleGate::takesTyping(const QWidget* widget) {
  if (widget == nullptr) return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return false;
}

bool UserIdleGate::poll() {
  if (done_) return false;
  // With the defaults, a key at 1200 ms fails the poll at 5000 (3800 elapsed) and passes at 5500
  // (4300).
  if (now() - lastKey_ < options_.quietMs) return false;
  if (takesTyping(QApplication::focusWidget())) return false;
  if (options_.ready && !options_.ready()) return false;
  // Set before the action runs, so a poll() made from inside it returns false.
  done_ = true;
  timer_->stop();
  if (qApp != nullptr) qApp->removeEventFilter(this);
  if (action_) action_();
  return true;
}

bool UserIdleGate::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    // Input methods can deliver composed text without a key press.
    case QEvent::InputMethod:
      lastKey_ = now();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvi
