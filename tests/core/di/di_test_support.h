#pragma once

// Waiting for futures in the container's tests, and small test doubles.

#include "core/di/async_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "text_printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>


namespace quorvi::testing {

/// Runs the event loop until the future has finished (at most 10 s), then
/// gives its error, or null.
template <class T>
std::exception_ptr settle(const QFuture<T>& future) {
  if (!future.isFinished()) {
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
  }
  EXPECT_TRUE(future.isFinished()) << "the future did not finish within 10 s";
  return future.isFinished() ? futureError(future) : nullptr;
}

/// Runs the event loop for `ms` milliseconds.
inline void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

/// Runs the event loop until `done()` holds (at most 10 s).
template <class F>
bool spinUntil(F done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10'000) spin(5);
  return done();
}

/// A future finished by hand.
class ManualFuture {
public:
  ManualFuture() { promise_->start(); }
  [[nodiscard]] QFuture<void> future() const { return promise_->future(); }
  void finish() {
    if (!finished_) promise_->finish();
    finished_ = true;
  }
  void fail(const std::string& message) {
    promise_->setException(std::make_exception_ptr(std::runtime_error(message)));
    finish();
  }

private:
  std::shared_ptr<QPromise<void>> promise_ = std::make_shared<QPromise<void>>();
  bool finished_ = false;
};

}  // namespace quorvi::testing
