#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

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
    return std::current_exception();
  }
  if (future.isCanceled()) return std::make_exception_ptr(FutureCancelledException());
  return nullptr;
}

/// Calls `done` with the finished future on the calling thread's event loop,
/// also when it already finished (never inside this call).
template <class T, class F>
void whenFinished(const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>();
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, done = std::forward<F>(done)]() mutable {
                     watcher->deleteLater();
                     done(watcher->future());
                   });
  watcher->setFuture(future);
}

/// Runs `work` on a worker thread; what it throws reaches the future's
/// reader as the same exception (not wrapped).
template <class F>
[[nodiscard]] auto runOnWorkerThread(F work) -> QFuture<std::invoke_result_t<F>> {
  using T = std::invoke_result_t<F>;
  return QtConcurrent::run([work = std::move(work)](QPromise<T>& promise) mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
      } else {
        promise.addResult(work());
      }
    } catch (...) {
      promise.setException(std::current_exception());
    }
  });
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
