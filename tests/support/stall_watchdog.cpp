/*
 * A thread of its own posts a small task to the application's thread about every 250 ms, and the
 * task stamps the time it ran. Each round compares that stamp, and the one progressed() sets, with
 * the limits. A limit passed leads to a report: the last screen description, then the stacks, then
 * the end of the process. The posted tasks share ownership of the state, so one still queued when
 * the watchdog goes finds it alive and sees that it was stopped.
 */
#include "stall_watchdog.h"

#include "core/di/async_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThreadPool>

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quorvi::testing {

namespace {

using WatchClock = std::chrono::steady_clock;

// The steady clock keeps a change of the system time from counting as a stall.
qint64 watchNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(WatchClock::now().time_since_epoch()).count();
}

std::atomic<int> gStacksWritten{0};

// Runs on the thread that received the signal: its own stack to stderr.
// backtrace_symbols_fd writes without allocating.
void watchdogWriteStack(int) {
  char header[64];
  const int n = std::snprintf(header, sizeof header, "\n--- thread %ld ---\n", static_cast<long>(::syscall(SYS_gettid)));
  if (n > 0) (void)!::write(STDERR_FILENO, header, static_cast<size_t>(n));
  void* frames[64];
  const int depth = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  // Counted last: the sender takes the change as the sign that this stack is out and signals the
  // next thread.
  gStacksWritten.fetch_add(1);
}

// The stacks of every thread of the process, one after the other.
void watchdogWriteAllStacks() {
  struct sigaction action {};
  action.sa_handler = watchdogWriteStack;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR2, &action, nullptr);
  const long self = ::syscall(SYS_gettid);
  for (const QString& entry : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const long tid = entry.toLong();
    // The reporting thread writes its own stack by a direct call, with no signal to wait for.
    if (tid == self) {
      watchdogWriteStack(0);
      continue;
    }
    const int before = gStacksWritten.load();
    // A thread that ended after the folder was listed cannot be signalled and is passed over.
    if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR2) != 0) continue;
    // Waits at most 100 × 10 ms, about one second, so a thread that blocks the signal delays the
    // report but cannot hang it.
    for (int i = 0; i < 100 && gStacksWritten.load() == before; ++i) ::usleep(10'000);
  }
}

}  // namespace

struct StallWatchdog::State {
  Options options;
  std::atomic<qint64> lastAnswer{watchNowMs()};
  std::atomic<qint64> lastProgress{watchNowMs()};
  std::atomic<bool> stopped{false};
  std::atomic<bool> reporting{false};
  qint64 lastDescribed = 0;  // UI thread only
  std::mutex mutex;
  std::condition_variable wake;
  std::string description;  // under mutex
};

namespace {

using WatchState = StallWatchdog::State;

// Call without holding `state.mutex`, which this locks itself to copy the description. It does not
// return.
void watchdogReport(WatchState& state, const std::string& what) {
  std::string description;
  {
    std::lock_guard lock(state.mutex);
    description = state.description;
  }
  std::fprintf(stderr, "\n[StallWatchdog] %s: %s\n[StallWatchdog] last seen on screen:\n%s\n[StallWatchdog] stacks:\n",
               state.options.name.c_str(), what.c_str(), description.empty() ? "<nothing described>" : description.c_str());
  std::fflush(stderr);
  watchdogWriteAllStacks();
  std::fprintf(stderr, "\n[StallWatchdog] ending the process\n");
  std::fflush(stderr);
  // Skips destructors and exit handlers, which could wait for the very threads that are stuck.
  std::_Exit(3);
}

// On the UI thread: it answers, and now and then describes the screen.
void watchdogAnswer(const std::shared_ptr<WatchState>& state) {
  if (state->stopped) return;
  const qint64 now = watchNowMs();
  state->lastAnswer = now;
  // An answer 2000 ms after the last description only stamps the time; one at 2250 ms describes
  // anew. The callback runs before the lock is taken, so a slow one does not hold up the watching
  // thread.
  if (state->options.describe && now - state->lastDescribed > 2000) {
    state->lastDescribed = now;
    std::string text = state->options.describe();
    std::lock_guard lock(state->mutex);
    state->description = std::move(text);
  }
}

void watchdogRun(const std::shared_ptr<WatchState>& state) {
  const StallWatchdog::Options& o = state->options;
  // The first backtrace loads what it needs; later ones run in a signal handler.
  void* warm[4];
  (void)::backtrace(warm, 4);
  std::unique_lock lock(state->mutex);
  while (!state->stopped) {
    // An early wake does no harm: it only starts the next round sooner.
    state->wake.wait_for(lock, std::chrono::milliseconds(250));
    if (state->stopped) break;
    // Released for the round, since both the report and the application's thread take this mutex.
    lock.unlock();
    if (QCoreApplication* app = QCoreApplication::instance()) {
      handoff::post(app, [state] { watchdogAnswer(state); });
    }
    const qint64 now = watchNowMs();
    // With a limit of 90 s, a gap of 90000 ms still passes and 90001 ms is reported as "90 s".
    if (now - state->lastAnswer > o.uiLimit.count()) {
      watchdogReport(*state, "the application's thread has not answered for " +
                                 std::to_string((now - state->lastAnswer) / 1000) + " s");
    }
    // The exchange comes last, so the flag is set only once the limit has passed, and later rounds
    // queue no second report.
    if (o.progressLimit.count() > 0 && now - state->lastProgress > o.progressLimit.count() && !state->reporting.exchange(true)) {
      // The UI thread answers: it describes the screen as it is now.
      const std::string what = "no progress for " + std::to_string((now - state->lastProgress) / 1000) +
                               " s while the application's thread answers (a wait without a limit?)";
      handoff::post(
          QCoreApplication::instance(),
          [state, what] {
            if (state->stopped) return;
            if (state->options.describe) {
              std::string text = state->options.describe();
              std::lock_guard lock(state->mutex);
              state->description = std::move(text);
            }
            watchdogReport(*state, what);
          });
    }
    lock.lock();
  }
}

}  // namespace

StallWatchdog::StallWatchdog(Options options) : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
  // Started only when the options are in place, because the thread reads them without a lock.
  thread_ = std::thread([state = state_] { watchdogRun(state); });
}

StallWatchdog::~StallWatchdog() {
  {
    // Set under the mutex so that the change cannot fall between the loop's check and its wait,
    // where the notification would be missed.
    std::lock_guard lock(state_->mutex);
    state_->stopped = true;
  }
  state_->wake.notify_all();
  thread_.join();
}

void StallWatchdog::progressed() { state_->lastProgress = watchNowMs(); }

void limitThreadPools(int threads) {
  appWorkerPool().setMaxThreadCount(threads);
  QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

}  // namespace quorvi::testing
