#pragma once

// ThreadSanitizer orders memory across threads only through the locks and
// atomics it sees, and Qt here is not built with it: what one thread hands
// another through Qt's own queues (a thread pool's, a thread's posted events,
// a future's result) looks unordered to it. These marks say where this app
// hands work from one thread to another, so the sanitizer orders what the
// hand-off orders. In every other build they are nothing.

#include <QMetaObject>
#include <QObject>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <mutex>

extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace quorvi::handoff {

/// On the giving thread: everything written so far is handed on with `token`.
inline void release(const void* token) noexcept {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(const_cast<void*>(token));
#else
  (void)token;
#endif
}

/// On the taking thread, before it reads what was handed on with `token`.
inline void acquire(const void* token) noexcept {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(const_cast<void*>(token));
#else
  (void)token;
#endif
}

/// The token of finished futures: a task of ours releases it once its result
/// is in, and a reader acquires it once the future has finished. A future does
/// not show which task filled it, so all share this one token.
[[nodiscard]] inline const void* futureCompletion() noexcept {
  static const char token = 0;
  return &token;
}

#if defined(__SANITIZE_THREAD__)
namespace detail {
inline std::mutex& postGate() {
  static std::mutex gate;
  return gate;
}
}  // namespace detail
#endif

/// Queues `work` on `context`'s thread, as a queued invokeMethod does. The
/// memory of a post is written inside Qt's call, which also queues it, so no
/// mark can be set after it and before the other thread reads it; in a
/// sanitized build a lock is held across the post instead, and the work takes
/// it before it reads what it holds.
template <class F>
void post(QObject* context, F&& work) {
#if defined(__SANITIZE_THREAD__)
  std::lock_guard hold(detail::postGate());
  QMetaObject::invokeMethod(
      context,
      [work = std::forward<F>(work)]() mutable {
        { std::lock_guard pass(detail::postGate()); }
        work();
      },
      Qt::QueuedConnection);
#else
  QMetaObject::invokeMethod(context, std::forward<F>(work), Qt::QueuedConnection);
#endif
}

}  // namespace quorvi::handoff
