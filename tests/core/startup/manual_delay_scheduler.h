/*
 * Replaces real timers with a clock that moves only in advance(). The callable from scheduler()
 * and the object itself share one State, so the callable still works after the object is gone.
 * Callbacks run on the caller's stack, inside advance().
 */
#pragma once

#include "core/startup/delay_scheduler.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace quorvi::testing {

/// A DelayScheduler whose time moves only when the test says so.
class ManualDelayScheduler {
public:
  using ms = std::chrono::milliseconds;

  [[nodiscard]] DelayScheduler scheduler() {
    return [state = state_](ms delay, std::function<void()> callback) {
      const int id = state->nextId++;
      state->timers[id] = Timer{state->now + delay, std::move(callback)};
      std::weak_ptr<State> weak = state;
      return Subscription([weak, id] {
        if (auto s = weak.lock()) s->timers.erase(id);
      });
    };
  }

  /// Moves time on, firing every timer that falls due, earliest first.
  void advance(ms by) {
    const ms target = state_->now + by;
    // The search starts afresh after each callback, because a callback may add or remove timers.
    for (;;) {
      auto next = state_->timers.end();
      for (auto it = state_->timers.begin(); it != state_->timers.end(); ++it) {
        // The strict comparison keeps the lower id when two timers are due together, so they fire
        // in the order they were created.
        if (it->second.due <= target && (next == state_->timers.end() || it->second.due < next->second.due)) next = it;
      }
      if (next == state_->timers.end()) break;
      // Callbacks see their own due time: with timers at 3 and 7, advance(10ms) shows them 3 and 7
      // and ends at 10.
      state_->now = next->second.due;
      // The entry leaves the map before the call, so the callback may cancel itself or schedule
      // again without touching a live iterator.
      auto callback = std::move(next->second.callback);
      state_->timers.erase(next);
      callback();
    }
    state_->now = target;
  }

  [[nodiscard]] ms now() const { return state_->now; }
  [[nodiscard]] std::size_t pendingTimers() const { return state_->timers.size(); }

private:
  struct Timer {
    ms due;
    std::function<void()> callback;
  };
  struct State {
    ms now{0};
    int nextId = 0;
    std::map<int, Timer> timers;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quorvi::testing
