#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace quorvi {

/// A restartable one-shot timer of the guide; tests give the guide their
/// own to run time by hand.
class GuideTimer {
public:
  virtual ~GuideTimer() = default;
  /// Starts anew (a pending run is cancelled) and calls `fire` after `ms`.
  virtual void start(int ms, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
  [[nodiscard]] virtual bool isPending() const = 0;
};

using GuideTimerFactory = std::function<std::unique_ptr<GuideTimer>()>;

/// The real timer, over QTimer.
class QtGuideTimer final : public GuideTimer {
public:
  QtGuideTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto fire = std::move(fire_);
      fire_ = nullptr;
      if (fire) fire();
    });
  }
  void start(int ms, std::function<void()> fire) override {
    fire_ = std::move(fire);
    timer_.start(ms);
  }
  void cancel() override {
    timer_.stop();
    fire_ = nullptr;
  }
  [[nodiscard]] bool isPending() const override { return timer_.isActive(); }

private:
  QTimer timer_;
  std::function<void()> fire_;
};

[[nodiscard]] inline GuideTimerFactory qtGuideTimers() {
  return [] { return std::make_unique<QtGuideTimer>(); };
}

}  // namespace quorvi
