#pragma once

#include "core/di/thread_handoff.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

#include <chrono>

namespace quorvi::testing {

/// Waits (running the calling thread's events) until the future finishes
/// or `limit` passes; answers whether it finished.
template <class T>
bool waitForFuture(const QFuture<T>& future, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  if (!future.isFinished()) {
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished()) loop.exec();
  }
  // What a task of ours put in the future was written on its thread.
  if (future.isFinished()) handoff::acquire(handoff::futureCompletion());
  return future.isFinished();
}

}  // namespace quorvi::testing
