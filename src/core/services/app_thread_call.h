#pragma once

#include <QFuture>

#include <functional>

namespace quorvi {

/// Runs `work` on the application's thread and waits for it; what it throws
/// is rethrown here. Runs it at once when called there (or without an
/// application). The application's thread must be running its events.
void callOnAppThread(const std::function<void()>& work);

/// From a worker thread: starts a future on the application's thread (the
/// network lives there), waits for it here and answers its value or
/// rethrows its error.
template <class T>
T awaitStartedOnAppThread(const std::function<QFuture<T>()>& start) {
  QFuture<T> future;
  callOnAppThread([&] { future = start(); });
  future.waitForFinished();
  if constexpr (std::is_void_v<T>) {
    return;
  } else {
    return future.result();
  }
}

}  // namespace quorvi
