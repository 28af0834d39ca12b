#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

namespace quorvi {

/// Runs an action once, when the user is not in the middle of something:
/// no text field holds the keyboard focus and no key was pressed for a
/// while. A prompt that appears on its own waits on it, so that it never
/// takes the keyboard from a field being typed in.
class UserIdleGate final : public QObject {
  Q_OBJECT
public:
  struct Options {
    /// How long without a key press counts as not typing.
    int quietMs = 4000;
    /// How often the gate looks again.
    int pollMs = 500;
    /// Milliseconds of a monotonic clock; by default the gate's own.
    std::function<qint64()> clock;
    /// A further condition (the page still shown, no dialog open); none
    /// means always.
    std::function<bool()> ready;
  };

  /// Starts waiting at once; the action runs at most once, and never after
  /// the gate (a child of `parent`) is gone.
  UserIdleGate(Options options, std::function<void()> action, QObject* parent);
  ~UserIdleGate() override;

  /// True for a widget that takes typed text: a line or text edit that is
  /// not read-only, a spin box, an editable combo box.
  [[nodiscard]] static bool takesTyping(const QWidget* widget);

  /// Looks now; the timer calls this too. Answers whether the action ran.
  bool poll();
  [[nodiscard]] bool done() const { return done_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] qint64 now() const;

  Options options_;
  std::function<void()> action_;
  QElapsedTimer elapsed_;
  qint64 lastKey_ = 0;
  QTimer* timer_ = nullptr;
  bool done_ = false;
};

}  // namespace quorvi
