/*
 * Hands out a pending future on each `initialize` and lets the test settle it later with `succeed`
 * or `fail`. Both act on the promise of the latest run, so `initialize` must have been called
 * first. The counters live in a shared `Log`, so a test that keeps the pointer can still read them
 * after the initializer is gone.
 */
#pragma once

#include "core/startup/startup_initializer.h"

#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace quorvi::testing {

/// A start-up whose runs finish when the test says so.
class FakeStartupInitializer final : public StartupInitializer {
public:
  struct Log {
    int runs = 0;
    QStringList shown;  // destinations given to onApplicationShown
  };

  explicit FakeStartupInitializer(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {}

  QFuture<QString> initialize() override {
    ++log_->runs;
    // A finished promise cannot be reused, so a retry gets its own and the earlier future keeps
    // its result.
    promise_ = std::make_shared<QPromise<QString>>();
    promise_->start();
    return promise_->future();
  }
  void onApplicationShown(const QString& destination) override { log_->shown << destination; }

  void succeed(const QString& destination) {
    promise_->addResult(destination);
    promise_->finish();
  }
  void fail(const char* what) {
    promise_->setException(std::make_exception_ptr(std::runtime_error(what)));
    promise_->finish();
  }

  [[nodiscard]] const std::shared_ptr<Log>& log() const { return log_; }

private:
  std::shared_ptr<Log> log_;
  std::shared_ptr<QPromise<QString>> promise_;
};

}  // namespace quorvi::testing
