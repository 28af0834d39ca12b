#pragma once

#include "core/error/result.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class QThread;

namespace quorvi {

class DatabaseConnection;

/// Runs the reads that grow with the account (a whole log, a year's report,
/// a ranking) away from the UI thread: one thread of its own holding one
/// read-only connection to the account's file (WAL lets it read beside the
/// UI thread's connection), made at the first read and never shared. Reads
/// run one after another in the order posted; each result comes back to
/// this object's thread through its event loop.
///
/// shutdown() (also run by the destructor) drops the reads not yet started,
/// abandons the one running and returns once the thread has ended and its
/// connection is closed; no result is delivered after it.
class DatabaseReadWorker final : public QObject {
public:
  /// Makes the worker's connection (a lazy one: it opens on its first
  /// statement, on the worker's thread). Called on this object's thread at
  /// the first read.
  using ConnectionFactory = std::function<std::unique_ptr<DatabaseConnection>()>;

  explicit DatabaseReadWorker(ConnectionFactory makeConnection, QObject* parent = nullptr);
  ~DatabaseReadWorker() override;
  DatabaseReadWorker(const DatabaseReadWorker&) = delete;
  DatabaseReadWorker& operator=(const DatabaseReadWorker&) = delete;

  /// Runs `read` over the worker's connection, then `done` with its result
  /// on this object's thread. `read` gets its inputs by value: it must not
  /// touch objects of the UI thread. An exception it throws (or a connection
  /// that cannot be made or opened) arrives as a database failure.
  ///
  /// `wanted`, when given, is asked on the worker's thread just before the
  /// read starts: a read nobody wants any more is skipped (and `done` not
  /// called).
  template <class T>
  void post(std::function<Result<T>(DatabaseConnection&)> read, std::function<void(Result<T>)> done,
            std::function<bool()> wanted = {}) {
    auto work = [read = std::move(read), done = std::move(done), wanted = std::move(wanted)](
                    DatabaseConnection* db, const QString& error) -> std::function<void()> {
      if (wanted && !wanted()) return {};
      auto result = std::make_shared<Result<T>>(std::unexpected(Failure(FailureKind::Database, error)));
      if (db != nullptr) {
        try {
          *result = read(*db);
        } catch (const std::exception& e) {
          *result = std::unexpected(Failure(FailureKind::Database, QString::fromUtf8(e.what())));
        } catch (...) {
          *result = std::unexpected(Failure(FailureKind::Database, QStringLiteral("the read failed")));
        }
      }
      return [done, result] { done(std::move(*result)); };
    };
    enqueue(std::move(work));
  }

  void shutdown();
  [[nodiscard]] bool isShutDown() const;

private:
  // Runs on the worker's thread with the connection (or none and the reason
  // it could not be had); gives what to run on this object's thread.
  using Job = std::function<std::function<void()>(DatabaseConnection*, const QString&)>;

  void enqueue(Job job);
  void runJob(const Job& job);
  void deliver(std::function<void()> delivery);

  ConnectionFactory makeConnection_;
  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;  // lives on thread_: jobs are queued to it
  // Handed to the worker's thread at the first read; used and closed there.
  std::shared_ptr<std::unique_ptr<DatabaseConnection>> connection_;
  QString connectionError_;
  bool connectionMade_ = false;

  mutable std::mutex mutex_;
  bool stopping_ = false;  // guarded by mutex_
  // Read by SQLite's progress handler on the worker's thread: a read running
  // when the worker stops is abandoned at its next check.
  std::atomic<bool> abandon_ = false;
};

/// One reader's line of requests to a DatabaseReadWorker, for a state
/// holder on the UI thread: a new read makes the results of the earlier ones
/// stale and they are dropped, as are those still in flight when the channel
/// is cancelled or destroyed.
class DatabaseReadChannel final {
public:
  explicit DatabaseReadChannel(std::shared_ptr<DatabaseReadWorker> worker);
  ~DatabaseReadChannel();
  DatabaseReadChannel(const DatabaseReadChannel&) = delete;
  DatabaseReadChannel& operator=(const DatabaseReadChannel&) = delete;

  template <class T>
  void read(std::function<Result<T>(DatabaseConnection&)> read, std::function<void(Result<T>)> done) {
    const int token = ++*generation_;
    std::weak_ptr<std::atomic<int>> current = generation_;
    auto stillCurrent = [current, token] {
      const std::shared_ptr<std::atomic<int>> generation = current.lock();
      return generation && generation->load() == token;
    };
    worker_->post<T>(
        std::move(read),
        [stillCurrent, done = std::move(done)](Result<T> result) {
          if (stillCurrent()) done(std::move(result));
        },
        stillCurrent);
  }

  /// Drops the results of every read posted so far.
  void cancel() { ++*generation_; }

private:
  std::shared_ptr<DatabaseReadWorker> worker_;
  // Advanced on the owner's thread, read on the worker's too.
  std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace quorvi
