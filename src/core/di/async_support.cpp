/*
 * Supplies the building blocks for asynchronous work on Qt futures: settled futures, chaining, a
 * time limit, a blocking wait, the worker pool and posting to the application's thread. Errors
 * travel inside a future as an exception_ptr: startGuarded puts a throw there, futureError reads
 * it back, and errorText and errorTypeName make log text of it. The combinators share their
 * QPromise with their callbacks, so it lives until the last of them has settled it, and those
 * callbacks need a running event loop on the calling thread.
 */
#include "core/di/async_support.h"

#include "core/di/app_shutdown.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace quorvi {

namespace {

// Falls back to the raw name when demangling fails. For "quorvi::TimeoutException" the last "::"
// is at 6, so mid(8) gives "TimeoutException".
QString demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  QString text = status == 0 && name != nullptr ? QString::fromUtf8(name) : QString::fromUtf8(type.name());
  std::free(name);
  // Log the plain class name, not its namespace.
  const qsizetype colon = text.lastIndexOf(QStringLiteral("::"));
  return colon >= 0 ? text.mid(colon + 2) : text;
}

}  // namespace

QThreadPool& appWorkerPool() {
  // Its threads end before the application object goes (app_shutdown.h);
  // the pool itself is destroyed at exit.
  static QThreadPool pool;
  static const bool named = [] {
    pool.setObjectName(QStringLiteral("QuorviWorkers"));
    drainAtShutdown(pool);
    return true;
  }();
  (void)named;
  return pool;
}

bool isOnAppThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void postToAppThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    work();
    return;
  }
  handoff::post(app, std::move(work));
}

TimeoutException::TimeoutException(std::chrono::milliseconds limit)
    : std::runtime_error("TimeoutException after " + std::to_string(limit.count()) + "ms"), limit_(limit) {}

QFuture<void> readyFuture() {
  QPromise<void> promise;
  promise.start();
  promise.finish();
  return promise.future();
}

QFuture<void> failedFuture(std::exception_ptr error) {
  QPromise<void> promise;
  promise.start();
  promise.setException(error);
  promise.finish();
  return promise.future();
}

QFuture<void> startGuarded(const std::function<QFuture<void>()>& start) {
  try {
    return start();
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

QFuture<void> continueWith(const QFuture<void>& first, std::function<QFuture<void>(std::exception_ptr)> next) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  whenFinished(first, [promise, next = std::move(next)](const QFuture<void>& done) {
    const std::exception_ptr error = futureError(done);
    // `next` runs before startGuarded returns, so capturing by reference is enough. The first
    // error is not carried over: if `next` ignores it and gives a ready future, the result
    // succeeds.
    whenFinished(startGuarded([&] { return next(error); }), [promise](const QFuture<void>& second) {
      if (auto e = futureError(second)) promise->setException(e);
      promise->finish();
    });
  });
  return promise->future();
}

QFuture<void> withTimeLimit(const QFuture<void>& future, std::chrono::milliseconds limit) {
  auto promise = std::make_shared<QPromise<void>>();
  // The timer and the watcher both call back on the calling thread's event loop, so a plain bool
  // decides which came first; the later one must leave the finished promise alone.
  auto settled = std::make_shared<bool>(false);
  promise->start();
  auto* timer = new QTimer(pendingWaitsOwner());
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [promise, settled, timer, limit] {
    timer->deleteLater();
    if (*settled) return;
    *settled = true;
    promise->setException(std::make_exception_ptr(TimeoutException(limit)));
    promise->finish();
  });
  timer->start(limit);
  // The timer may have deleted itself long before the future finishes; the QPointer is null then.
  QPointer<QTimer> guard(timer);
  whenFinished(future, [promise, settled, guard](const QFuture<void>& done) {
    if (guard) guard->deleteLater();
    if (*settled) return;
    *settled = true;
    if (auto error = futureError(done)) promise->setException(error);
    promise->finish();
  });
  return promise->future();
}

QString errorText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

QString errorTypeName(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // typeid on a polymorphic reference names the type that was thrown, not std::exception.
    return demangled(typeid(e));
  } catch (...) {
    return QStringLiteral("unknown");
  }
}

void waitWithEvents(const QFuture<void>& future) {
  if (!future.isFinished()) {
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // Skips the loop if the future finished since the first check. One that finishes after this
    // check still ends the loop, because the watcher's signal arrives through the event queue.
    if (!future.isFinished()) loop.exec();
  }
  if (auto error = futureError(future)) std::rethrow_exception(error);
}

}  // namespace quorvi
