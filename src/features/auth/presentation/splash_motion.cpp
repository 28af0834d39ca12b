/*
 * Moves a number towards a target, or round a 0 to 1 loop, one scheduled frame at a time. Each
 * frame works the value out from the clock, not from a frame count, so a late frame skips ahead
 * and the duration holds. A new motion or a jump first stops the one under way, whose finished
 * signal is then not emitted.
 */
#include "features/auth/presentation/splash_motion.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace quorvi {

SplashTime SplashTime::real() {
  // Copies of the returned clock share this one timer.
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return {[timer] { return timer->elapsed(); }, qtDelayScheduler()};
}

SplashProgress::SplashProgress(SplashTime time, QObject* parent) : QObject(parent), time_(std::move(time)) {}

void SplashProgress::setValue(double value) {
  stop();
  set(value);
}

void SplashProgress::set(double value) {
  if (value == value_) return;
  value_ = value;
  Q_EMIT changed(value_);
}

void SplashProgress::animateTo(double target, int durationMs, QEasingCurve curve) {
  stop();
  // Here finished is emitted before animateTo() returns, so callers have to connect to it first.
  if (durationMs <= 0 || target == value_) {
    set(target);
    Q_EMIT finished();
    return;
  }
  from_ = value_;
  to_ = target;
  durationMs_ = durationMs;
  curve_ = curve;
  startMs_ = time_.nowMs();
  running_ = true;
  looping_ = false;
  scheduleFrame();
}

void SplashProgress::repeat(int periodMs) {
  stop();
  from_ = 0.0;
  to_ = 1.0;
  // At least 1, because frame() divides by it.
  durationMs_ = std::max(1, periodMs);
  curve_ = QEasingCurve::Linear;
  // Continue the loop from where the value stands.
  startMs_ = time_.nowMs() - qint64(value_ * durationMs_);
  running_ = true;
  looping_ = true;
  scheduleFrame();
}

void SplashProgress::stop() {
  running_ = false;
  tick_.cancel();
}

void SplashProgress::scheduleFrame() {
  tick_ = time_.delay(std::chrono::milliseconds(kFrameMs), [this] { frame(); });
}

void SplashProgress::frame() {
  if (!running_) return;
  const double elapsed = double(time_.nowMs() - startMs_);
  if (looping_) {
    set(std::fmod(elapsed, double(durationMs_)) / durationMs_);
    scheduleFrame();
    return;
  }
  const double t = std::clamp(elapsed / durationMs_, 0.0, 1.0);
  set(from_ + (to_ - from_) * curve_.valueForProgress(t));
  if (t >= 1.0) {
    running_ = false;
    Q_EMIT finished();
    return;
  }
  scheduleFrame();
}

}  // namespace quorvi
