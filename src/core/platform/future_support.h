#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace quorvi {

/// Raised for a future that was cancelled without holding an exception.
class FutureCancelled : public std::runtime_error {
public:
  FutureCancelled() : std::runtime_error("the operation was cancelled") {}
};

/// The exception a finished future holds (a cancelled one gives
/// FutureCancelled), or null when it holds its value.
template <class T>
[[nodiscard]] std::exception_ptr futureException(QFuture<T> future) {
  try {
    future.waitForFinished();  // rethrows what the future holds
  } catch (...) {
    return std::current_exception();
  }
  if (future.isCanceled()) return std::make_exception_ptr(FutureCancelled());
  return nullptr;
}

/// "what()" of the exception, for logs.
[[nodiscard]] QString describeException(const std::exception_ptr& error);

/// Calls `fn(future)` on `context`'s thread once `future` has finished
/// (through the event loop, also when it already has). Nothing is called
/// when `context` goes first.
template <class T, class F>
void onFinished(const QFuture<T>& future, QObject* context, F&& fn) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, fn = std::forward<F>(fn)]() mutable {
                     watcher->deleteLater();
                     fn(watcher->future());
                   });
  watcher->setFuture(future);
}

/// Waits for every future and then calls `fn` with the first exception (in
/// list order) or null when all succeeded.
template <class F>
void whenAllSettled(const QList<QFuture<void>>& futures, QObject* context, F&& fn) {
  struct Join {
    int remaining;
    QList<std::exception_ptr> errors;
    std::function<void(std::exception_ptr)> done;
  };
  auto join = std::make_shared<Join>();
  join->remaining = int(futures.size());
  join->errors.resize(futures.size());
  join->done = std::forward<F>(fn);
  auto finishIfDone = [join] {
    if (join->remaining != 0) return;
    for (const auto& e : join->errors) {
      if (e) return join->done(e);
    }
    join->done(nullptr);
  };
  if (futures.isEmpty()) return finishIfDone();
  for (int i = 0; i < futures.size(); ++i) {
    onFinished(futures[i], context, [join, i, finishIfDone](const QFuture<void>& f) {
      join->errors[i] = futureException(f);
      --join->remaining;
      finishIfDone();
    });
  }
}

/// Calls `onValue(future)` on `context`'s thread once `future` has finished
/// with its value. When it failed, or `onValue` throws, `promise` fails with
/// that error and finishes; otherwise `onValue` settles the promise.
template <class T, class P, class F>
void continueOrFail(const QFuture<T>& future, QObject* context, std::shared_ptr<QPromise<P>> promise, F&& onValue) {
  onFinished(future, context, [promise, onValue = std::forward<F>(onValue)](const QFuture<T>& done) mutable {
    try {
      if (auto error = futureException(done)) std::rethrow_exception(error);
      onValue(done);
    } catch (...) {
      promise->setException(std::current_exception());
      promise->finish();
    }
  });
}

/// A finished future holding `error`.
template <class T>
[[nodiscard]] QFuture<T> exceptionalFuture(std::exception_ptr error) {
  return QtFuture::makeExceptionalFuture<T>(std::move(error));
}
template <class T, class E>
[[nodiscard]] QFuture<T> exceptionalFuture(E error) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::move(error)));
}

}  // namespace quorvi
