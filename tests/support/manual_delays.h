#pragma once

// A delay scheduler the test drives: delays fire only when it advances the clock.

#include "core/startup/delay_scheduler.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace quorvi::testing {

/// Delays that fire only when the test advances the clock.
class ManualDelays {
public:
  struct Pending {
    qint64 due;
    std::function<void()> fn;
    bool cancelled = false;
  };

  DelayScheduler scheduler() {
    return [this](std::chrono::milliseconds delay, std::function<void()> fn) {
      requested.push_back(delay);
      auto p = std::make_shared<Pending>(Pending{now + delay.count(), std::move(fn)});
      pending.push_back(p);
      std::weak_ptr<Pending> weak = p;
      return Subscription([weak] {
        if (auto l = weak.lock()) l->cancelled = true;
      });
    };
  }
  /// Moves time on by `ms`, firing what falls due (in order).
  void advance(qint64 ms) {
    const qint64 target = now + ms;
    for (;;) {
      std::shared_ptr<Pending> next;
      for (const auto& p : pending) {
        if (!p->cancelled && p->due <= target && (!next || p->due < next->due)) next = p;
      }
      if (!next) break;
      now = next->due;
      next->cancelled = true;
      next->fn();
      // What the delay's work posted runs before the next one falls due.
      QTest::qWait(0);
    }
    now = target;
  }
  /// Only the delays asked for at most `limit` ms (the recovery's own).
  [[nodiscard]] std::vector<qint64> shortDelays(qint64 limit = 2000) const {
    std::vector<qint64> out;
    for (auto d : requested) {
      if (d.count() <= limit) out.push_back(d.count());
    }
    return out;
  }

  /// How many delays are still pending.
  [[nodiscard]] int active() const {
    return int(std::count_if(pending.begin(), pending.end(), [](const auto& p) { return !p->cancelled; }));
  }

  qint64 now = 0;
  std::vector<std::chrono::milliseconds> requested;
  std::vector<std::shared_ptr<Pending>> pending;
};

}  // namespace quorvi::testing
