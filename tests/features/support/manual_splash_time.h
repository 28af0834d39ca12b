#pragma once

#include "features/auth/presentation/splash_motion.h"

#include <map>
#include <memory>

namespace quorvi::testing {

/// Time for the splash that moves only when told: `advance` runs every timer
/// that falls due, in order, including timers those callbacks start.
class ManualSplashTime {
public:
  ManualSplashTime() : state_(std::make_shared<State>()) {}

  [[nodiscard]] SplashTime time() const {
    std::weak_ptr<State> weak = state_;
    SplashTime t;
    t.nowMs = [weak] {
      auto s = weak.lock();
      return s ? s->now : qint64(0);
    };
    t.delay = [weak](std::chrono::milliseconds delay, std::function<void()> callback) {
      auto s = weak.lock();
      if (!s) return Subscription();
      const auto key = std::make_pair(s->now + delay.count(), s->nextId++);
      s->timers.emplace(key, std::move(callback));
      return Subscription([weak, key] {
        if (auto alive = weak.lock()) alive->timers.erase(key);
      });
    };
    return t;
  }

  [[nodiscard]] qint64 now() const { return state_->now; }

  void advance(qint64 ms) {
    const qint64 end = state_->now + ms;
    while (!state_->timers.empty() && state_->timers.begin()->first.first <= end) {
      auto it = state_->timers.begin();
      state_->now = std::max(state_->now, it->first.first);
      auto fn = std::move(it->second);
      state_->timers.erase(it);
      fn();
    }
    state_->now = end;
  }

  /// Advances in steps, letting queued events run between them.
  void advanceWithEvents(qint64 ms, qint64 step = 100);

private:
  struct State {
    qint64 now = 0;
    qint64 nextId = 0;
    std::map<std::pair<qint64, qint64>, std::function<void()>> timers;
  };
  std::shared_ptr<State> state_;
};

}  // namespace quorvi::testing
