#pragma once

#include "core/bloc/cubit.h"

#include <chrono>
#include <functional>

namespace quorvi {

/// Runs a callback once after a delay on the calling thread's event loop.
/// Cancelling (or destroying) the returned subscription stops it. Start-up
/// takes one so that tests drive time instead of waiting.
using DelayScheduler =
    std::function<Subscription(std::chrono::milliseconds delay, std::function<void()> callback)>;

/// The scheduler over QTimer.
[[nodiscard]] DelayScheduler qtDelayScheduler();

}  // namespace quorvi
