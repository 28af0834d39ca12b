#pragma once

// Small future combinators of the sign-in code: one step after another and a
// time limit on a scheduler that tests drive.

#include "core/di/async_support.h"
#include "core/startup/delay_scheduler.h"

#include <QFuture>
#include <QPromise>

#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>

namespace quorvi::auth_async {

/// Settles `promise` like the finished future `done`.
template <class R>
void settleLike(QPromise<R>& promise, const QFuture<R>& done) {
  if (auto error = futureError(done)) {
    promise.setException(error);
  } else if constexpr (!std::is_void_v<R>) {
    promise.addResult(done.result());
  }
  promise.finish();
}

/// When `first` has finished (from the event loop), calls `next` with it and
/// follows the future `next` gives; what `next` throws fails the result.
template <class R, class T, class F>
[[nodiscard]] QFuture<R> then(const QFuture<T>& first, F next) {
  auto promise = std::make_shared<QPromise<R>>();
  promise->start();
  whenFinished(first, [promise, next = std::move(next)](const QFuture<T>& done) mutable {
    QFuture<R> second;
    try {
      second = next(done);
    } catch (...) {
      promise->setException(std::current_exception());
      promise->finish();
      return;
    }
    whenFinished(second, [promise](const QFuture<R>& s) { settleLike(*promise, s); });
  });
  return promise->future();
}

/// Follows `future` for at most `limit` on `delay`: past it the result fails
/// with TimeoutException (the work itself goes on).
template <class T>
[[nodiscard]] QFuture<T> withDeadline(const QFuture<T>& future, std::chrono::milliseconds limit,
                                      const DelayScheduler& delay) {
  struct Race {
    QPromise<T> promise;
    bool settled = false;
    Subscription timer;
  };
  auto race = std::make_shared<Race>();
  race->promise.start();
  race->timer = delay(limit, [race, limit] {
    if (race->settled) return;
    race->settled = true;
    race->promise.setException(std::make_exception_ptr(TimeoutException(limit)));
    race->promise.finish();
  });
  whenFinished(future, [race](const QFuture<T>& done) {
    if (race->settled) return;
    race->settled = true;
    race->timer.cancel();
    settleLike(race->promise, done);
  });
  return race->promise.future();
}

}  // namespace quorvi::auth_async
