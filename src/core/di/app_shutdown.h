#pragma once

#include <chrono>
#include <functional>

class QObject;
class QThreadPool;

namespace quorvi {

/// The end of the application, run once while Qt and its globals still
/// exist: the account scope and the container close (waiting with events,
/// at most `limit`), then every worker pool drops the tasks not started,
/// waits for the running ones and ends its threads. A thread that painted
/// text holds font engines of its own, and a task left running meets the
/// fonts' and Qt PDF's globals destroyed, so none may outlive this.
/// Later calls do nothing.
void shutDownApplication(std::chrono::milliseconds limit = std::chrono::seconds(15));

/// Whether shutDownApplication() has run.
[[nodiscard]] bool applicationShutDown();

/// The parent of the app thread's own waiting objects (a delay's timer, a
/// future's watcher). What they hold is released when the application ends
/// (by shutDownApplication(), else with the application object), not kept
/// past Qt by a wait that never ended. Null off the app thread or without
/// an application: such an object then has no parent.
[[nodiscard]] QObject* pendingWaitsOwner();

/// Runs `step` on the app thread at the very end, after the pools drained
/// and while the application object still exists: by shutDownApplication(),
/// else as the application object is destroyed. For what Qt reads from
/// threads of its own until it goes (its translators), which must leave
/// while Qt still takes its locks for them. Each step runs once.
void atApplicationEnd(std::function<void()> step);

/// Adds a pool of the application's own to those drained at the end.
/// appWorkerPool() is one already.
void drainAtShutdown(QThreadPool& pool);

/// Whether the pools are being drained: a long task on a worker pool checks
/// this between its parts and gives up (throws), since the drain waits only
/// so long and a task left running meets Qt's globals destroyed.
[[nodiscard]] bool workerPoolsDraining();

/// Drops what the pools have not started and ends their threads, waiting at
/// most `limit` for each; run by shutDownApplication() and, for processes
/// that never run it (tests), as the application object is destroyed.
void drainWorkerPools(std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace quorvi
