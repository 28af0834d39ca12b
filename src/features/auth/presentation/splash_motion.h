#pragma once

#include "core/startup/delay_scheduler.h"

#include <QEasingCurve>
#include <QObject>

#include <functional>

namespace quorvi {

/// Time as the splash screen sees it: a monotonic clock in milliseconds and
/// one-shot timers. The real one is the event loop's; tests drive their own.
struct SplashTime {
  std::function<qint64()> nowMs;
  DelayScheduler delay;

  [[nodiscard]] static SplashTime real();
};

/// An animation progress driven by SplashTime: its value moves towards a
/// target over a duration along a curve, frame by frame, or loops 0..1.
class SplashProgress final : public QObject {
  Q_OBJECT
public:
  static constexpr int kFrameMs = 16;

  explicit SplashProgress(SplashTime time, QObject* parent = nullptr);

  [[nodiscard]] double value() const { return value_; }
  [[nodiscard]] bool isAnimating() const { return running_; }

  /// Jumps to a value and stops.
  void setValue(double value);
  /// Moves to `target` over `durationMs`; `finished` follows when it gets there.
  void animateTo(double target, int durationMs, QEasingCurve curve = QEasingCurve::Linear);
  /// Runs 0..1 over `periodMs` again and again until stopped.
  void repeat(int periodMs);
  /// Stops where it is; `finished` is not emitted.
  void stop();

Q_SIGNALS:
  void changed(double value);
  void finished();

private:
  void scheduleFrame();
  void frame();
  void set(double value);

  SplashTime time_;
  Subscription tick_;
  double value_ = 0.0;
  double from_ = 0.0;
  double to_ = 0.0;
  qint64 startMs_ = 0;
  int durationMs_ = 0;
  QEasingCurve curve_;
  bool running_ = false;
  bool looping_ = false;
};

}  // namespace quorvi
