#pragma once

// Waiting until the reads posted to a DatabaseReadWorker have landed or been
// dropped, for checks that a read no longer wanted changes nothing.

#include "core/database/database_read_worker.h"
#include "core/di/thread_handoff.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace quorvi::testing {

/// The threads of a DatabaseReadWorker, learnt while it is idle.
class ReadWorkerLanes {
public:
  /// Holds one read on each lane of the idle `worker` at once to learn its
  /// thread: a read goes to the lane with the fewest waiting, and the lane
  /// kept for bounded reads takes only those.
  explicit ReadWorkerLanes(DatabaseReadWorker& worker, int limitMs = 10'000) {
    constexpr int kAll = DatabaseReadWorker::kLanes + 1;
    struct Probe {
      std::array<std::atomic<QThread*>, kAll> threads{};
      std::atomic<int> started = 0;
      std::atomic<bool> release = false;
      int landed = 0;  // on this thread
    };
    auto probe = std::make_shared<Probe>();
    // The held reads go on however this ends, so the worker can stop.
    const auto unhold = qScopeGuard([&] {
      probe->release = true;
      probe->release.notify_all();
    });
    for (int i = 0; i < kAll; ++i) {
      worker.post<int>(
          [probe, i](DatabaseConnection&) -> Result<int> {
            probe->threads[std::size_t(i)] = QThread::currentThread();
            ++probe->started;
            probe->release.wait(false);
            return 0;
          },
          [probe](Result<int>) { ++probe->landed; }, {},
          i < DatabaseReadWorker::kLanes ? DatabaseReadWorker::ReadSize::grows : DatabaseReadWorker::ReadSize::bounded);
    }
    if (!QTest::qWaitFor([&] { return probe->started.load() == kAll; }, limitMs)) return;
    probe->release = true;
    probe->release.notify_all();
    if (!QTest::qWaitFor([&] { return probe->landed == kAll; }, limitMs)) return;
    for (const auto& t : probe->threads) threads_.push_back(t.load());
  }

  /// Whether every lane was found (each on a thread of its own).
  [[nodiscard]] bool found() const {
    if (threads_.size() != std::size_t(DatabaseReadWorker::kLanes + 1)) return false;
    for (std::size_t i = 0; i < threads_.size(); ++i)
      for (std::size_t j = i + 1; j < threads_.size(); ++j)
        if (threads_[i] == threads_[j]) return false;
    return true;
  }

  /// Waits until each lane has run everything queued to it before this call
  /// and what that sent back here has run: a read posted earlier has landed
  /// by then, or been dropped. False when a lane stays busy past the limit.
  [[nodiscard]] bool settle(int limitMs = 10'000) const {
    if (!found()) return false;
    auto passed = std::make_shared<std::atomic<int>>(0);
    for (QThread* thread : threads_) {
      // The thread's own event dispatcher lives on it: what is posted to it
      // runs after the reads already queued there.
      QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread);
      if (dispatcher == nullptr || dispatcher->thread() != thread) return false;
      handoff::post(dispatcher, [passed] { handoff::post(QCoreApplication::instance(), [passed] { ++*passed; }); });
    }
    return QTest::qWaitFor([&] { return passed->load() == int(threads_.size()); }, limitMs);
  }

private:
  std::vector<QThread*> threads_;
};

}  // namespace quorvi::testing
