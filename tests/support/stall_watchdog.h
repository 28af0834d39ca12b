#pragma once

// Turns a stuck program into a failure with a report, instead of a hang
// that only the test runner's time limit ends.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quorvi::testing {

/// Watches the application's thread from a thread of its own. When that
/// thread stops answering for `uiLimit` (it waits for something that never
/// comes, such as a pool whose threads all wait for it), or when it answers
/// but `progressLimit` passes without progressed() (a wait that nothing
/// bounds, such as a dialog that nobody answers), it prints what it saw,
/// the last description of the screen and the stacks of every thread, and
/// ends the process with exit code 3.
class StallWatchdog {
public:
  struct Options {
    std::chrono::milliseconds uiLimit{std::chrono::seconds(90)};
    /// Zero: progress is not watched.
    std::chrono::milliseconds progressLimit{0};
    /// What the screen shows, for the report; called on the application's thread.
    std::function<std::string()> describe;
    /// Who is watched, for the report.
    std::string name = "the test";
  };

  explicit StallWatchdog(Options options);
  ~StallWatchdog();
  StallWatchdog(const StallWatchdog&) = delete;
  StallWatchdog& operator=(const StallWatchdog&) = delete;

  /// The watched code moved on: a wait polled, an action returned.
  void progressed();

  struct State;

private:
  std::shared_ptr<State> state_;
  std::thread thread_;
};

/// Limits the application's worker pool and Qt's global pool to `threads`
/// each, as on a computer with that many cores.
void limitThreadPools(int threads);

}  // namespace quorvi::testing
