#pragma once

// Waiting on futures in tests: the value, or the exception they failed with.
#include "backend_peer_wait.h"

#include <gtest/gtest.h>

#include <QFuture>

#include <exception>
#include <type_traits>

namespace quorvi::testing {

/// Waits for the future (running events) and answers its value; a failed
/// future rethrows its exception.
template <class T>
T awaitValue(QFuture<T> future) {
  EXPECT_TRUE(waitForFuture(future)) << "the future did not finish";
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

/// Waits for the future and answers the exception it failed with; a
/// success is a test failure (and answers null).
template <class T>
std::exception_ptr awaitFailure(QFuture<T> future) {
  EXPECT_TRUE(waitForFuture(future)) << "the future did not finish";
  try {
    future.waitForFinished();
  } catch (...) {
    return std::current_exception();
  }
  ADD_FAILURE() << "the future succeeded";
  return nullptr;
}

/// Whether the exception is an E.
template <class E>
bool holdsException(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
}

/// The exception as E (rethrown); a test failure when it is another type.
template <class E>
E exceptionAs(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const E& e) {
    return e;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "another exception: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "another exception";
  }
  throw std::runtime_error("not the expected exception");
}

}  // namespace quorvi::testing
