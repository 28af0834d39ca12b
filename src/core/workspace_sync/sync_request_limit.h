#pragma once

#include "core/platform/future_support.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace quorvi {

/// A sync request that did not answer in time.
class SyncRequestTimeoutException : public std::runtime_error {
public:
  explicit SyncRequestTimeoutException(std::chrono::milliseconds limit);
};

/// Follows `future` for at most `limit`: the result has the future's
/// outcome, or fails with SyncRequestTimeoutException once the limit passes
/// (the request itself may still finish; its answer is then ignored).
template <class T>
[[nodiscard]] QFuture<T> withSyncRequestLimit(const QFuture<T>& future, std::chrono::milliseconds limit,
                                              QObject* context) {
  struct Pending {
    QPromise<T> promise;
    bool settled = false;
  };
  auto pending = std::make_shared<Pending>();
  pending->promise.start();
  auto* timer = new QTimer(context);
  timer->setSingleShot(true);
  // A coarse timer may fire up to 5% early; the limit is a promise to wait.
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, [pending, timer, limit] {
    timer->deleteLater();
    if (pending->settled) return;
    pending->settled = true;
    pending->promise.setException(std::make_exception_ptr(SyncRequestTimeoutException(limit)));
    pending->promise.finish();
  });
  timer->start(limit);
  QPointer<QTimer> guard(timer);
  onFinished(future, context, [pending, guard](const QFuture<T>& done) {
    if (guard) {
      guard->stop();
      guard->deleteLater();
    }
    if (pending->settled) return;
    pending->settled = true;
    if (auto error = futureException(done)) {
      pending->promise.setException(error);
    } else if constexpr (!std::is_void_v<T>) {
      pending->promise.addResult(done.result());
    }
    pending->promise.finish();
  });
  return pending->promise.future();
}

}  // namespace quorvi
