#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QRunnable>
#include <QThreadPool>

#include "core/di/app_shutdown.h"
#include "core/di/thread_handoff.h"

#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quorvi {

/// A wait that ran out of time. The work waited for goes on.
class TimeoutException : public std::runtime_error {
public:
  explicit TimeoutException(std::chrono::milliseconds limit);
  [[nodiscard]] std::chrono::milliseconds limit() const { return limit_; }

private:
  std::chrono::milliseconds limit_;
};

/// A future that was cancelled without an error of its own.
class FutureCancelledException : public std::runtime_error {
public:
  FutureCancelledException() : std::runtime_error("the operation was cancelled") {}
};

[[nodiscard]] QFuture<void> readyFuture();
[[nodiscard]] QFuture<void> failedFuture(std::exception_ptr error);

template <class T>
[[nodiscard]] QFuture<T> readyFuture(T value) {
  QPromise<T> promise;
  promise.start();
  promise.addResult(std::move(value));
  promise.finish();
  return promise.future();
}

template <class T>
[[nodiscard]] QFuture<T> failedFuture(std::exception_ptr error) {
  QPromise<T> promise;
  promise.start();
  promise.setException(error);
  promise.finish();
  return promise.future();
}

/// The error a finished future holds: its exception, a
/// FutureCancelledException when it was cancelled without one, or null.
template <class T>
[[nodiscard]] std::exception_ptr futureError(QFuture<T> future) {
  try {
    future.waitForFinished();
  } catch (...) {
    handoff::acquire(handoff::futureCompletion());
    return std::current_exception();
  }
  handoff::acquire(handoff::futureCompletion());
  if (future.isCanceled()) return std::make_exception_ptr(FutureCancelledException());
  return nullptr;
}

/// Calls `done` with the finished future on the calling thread's event loop,
/// also when it already finished (never inside this call).
template <class T, class F>
void whenFinished(const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(pendingWaitsOwner());
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, done = std::forward<F>(done)]() mutable {
                     handoff::acquire(handoff::futureCompletion());
                     watcher->deleteLater();
                     done(watcher->future());
                   });
  watcher->setFuture(future);
}

/// The application's own pool for background work (snapshots, bundles,
/// checks of files, password hashing). Qt's global pool is left to Qt, which
/// fills large areas and converts images on it while the UI thread waits.
/// A task of this pool never blocks on the UI thread and never waits for
/// another task of the pool: what it needs is read before it starts, what it
/// gives back is handed on by the future it fills.
[[nodiscard]] QThreadPool& appWorkerPool();

namespace async_detail {

// One task of a pool, filling the future it gives. It reads nothing it was
// given before its hand-off mark, so a sanitizer orders its run after its
// start (the queue of the pool is Qt's and unseen). A thread that waits for
// the future while the task is still queued runs it itself, as with
// QtConcurrent; a task the pool drops leaves its future cancelled.
template <class T, class F>
class PoolTask final : public QRunnable {
public:
  PoolTask(QThreadPool& pool, F work) : work_(std::move(work)) {
    state_.setThreadPool(&pool);
    state_.setRunnable(this);
    state_.reportStarted();
  }
  ~PoolTask() override {
    if (ran_) return;
    state_.reportCanceled();
    state_.reportFinished();
  }
  PoolTask(const PoolTask&) = delete;
  PoolTask& operator=(const PoolTask&) = delete;

  [[nodiscard]] QFuture<T> future() { return state_.future(); }

  void run() override {
    handoff::acquire(this);
    ran_ = true;
    if (!state_.isCanceled()) {
      try {
        if constexpr (std::is_void_v<T>) {
          work_();
        } else {
          state_.reportResult(work_());
        }
      } catch (...) {
        state_.reportException(std::current_exception());
      }
    }
    handoff::release(handoff::futureCompletion());
    state_.reportFinished();
  }

private:
  F work_;
  QFutureInterface<T> state_;
  bool ran_ = false;
};

}  // namespace async_detail

/// Runs `work` on a thread of `pool`; what it throws reaches the future's
/// reader as the same exception (not wrapped). A task the pool drops before
/// it runs (at the application's end) leaves its future cancelled.
template <class F>
[[nodiscard]] auto runOnPool(QThreadPool& pool, F work) -> QFuture<std::invoke_result_t<F>> {
  auto* task = new async_detail::PoolTask<std::invoke_result_t<F>, F>(pool, std::move(work));
  QFuture<std::invoke_result_t<F>> future = task->future();
  handoff::release(task);
  pool.start(task);
  return future;
}

/// Runs `work` on a thread of the application's pool, as runOnPool.
template <class F>
[[nodiscard]] auto runOnWorkerThread(F work) -> QFuture<std::invoke_result_t<F>> {
  return runOnPool(appWorkerPool(), std::move(work));
}

/// Whether the caller runs on the application's (UI) thread; true without an application.
[[nodiscard]] bool isOnAppThread();

/// Hands `work` to the application's thread and returns at once; it runs
/// from that thread's event loop (also when posted from there). Without an
/// application it runs at once.
void postToAppThread(std::function<void()> work);

namespace async_detail {

template <class T>
struct FutureValue {
  using type = T;
  static constexpr bool isFuture = false;
};
template <class T>
struct FutureValue<QFuture<T>> {
  using type = T;
  static constexpr bool isFuture = true;
};

// Settles `promise` with what the finished `future` holds.
template <class T>
void settleFrom(QPromise<T>& promise, const QFuture<T>& future) {
  if (std::exception_ptr error = futureError(future)) {
    promise.setException(error);
  } else if constexpr (!std::is_void_v<T>) {
    promise.addResult(future.result());
  }
  promise.finish();
}

}  // namespace async_detail

/// Once `future` has finished, calls `next(future)` on the application's
/// thread, through its event loop. The result settles with what `next`
/// answers: a value, or a future it started, which the result then follows.
/// What `next` throws fails the result. Nothing waits meanwhile.
template <class T, class F>
[[nodiscard]] auto thenOnAppThread(const QFuture<T>& future, F next)
    -> QFuture<typename async_detail::FutureValue<std::invoke_result_t<F&, const QFuture<T>&>>::type> {
  using R = std::invoke_result_t<F&, const QFuture<T>&>;
  using Info = async_detail::FutureValue<R>;
  using V = typename Info::type;
  auto promise = std::make_shared<QPromise<V>>();
  promise->start();
  QFuture<V> result = promise->future();
  auto watch = [future, promise, next = std::move(next)]() mutable {
    whenFinished(future, [promise, next = std::move(next)](const QFuture<T>& done) mutable {
      try {
        if constexpr (Info::isFuture) {
          const QFuture<V> inner = next(done);
          // Settled at once when it already finished, so a state change and
          // the result it explains reach the reader together.
          if (inner.isFinished()) {
            async_detail::settleFrom(*promise, inner);
          } else {
            whenFinished(inner, [promise](const QFuture<V>& f) { async_detail::settleFrom(*promise, f); });
          }
          return;
        } else if constexpr (std::is_void_v<V>) {
          next(done);
        } else {
          promise->addResult(next(done));
        }
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
  };
  if (isOnAppThread()) {
    watch();
  } else {
    postToAppThread(std::move(watch));
  }
  return result;
}

/// Runs `start` and turns what it throws into a failed future.
[[nodiscard]] QFuture<void> startGuarded(const std::function<QFuture<void>()>& start);

/// When `first` has finished, hands its error (or null) to `next` and
/// follows the future that `next` gives; what `next` throws fails the result.
[[nodiscard]] QFuture<void> continueWith(const QFuture<void>& first,
                                         std::function<QFuture<void>(std::exception_ptr)> next);

/// Follows `future` for at most `limit`: the result finishes with the
/// future's outcome, or fails with TimeoutException once the limit passes
/// (the future itself goes on).
[[nodiscard]] QFuture<void> withTimeLimit(const QFuture<void>& future, std::chrono::milliseconds limit);

/// The text of an error for the log: its what() when it has one.
[[nodiscard]] QString errorText(const std::exception_ptr& error);
/// The error's type name for the log ("TimeoutException", "StateError").
[[nodiscard]] QString errorTypeName(const std::exception_ptr& error);

/// Blocks, running the event loop, until the future has finished, then
/// rethrows its error. Only for callers whose contract is synchronous.
void waitWithEvents(const QFuture<void>& future);

}  // namespace quorvi
