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
/// a ranking) away from the UI thread: three threads of its own (lanes), each
/// holding one read-only connection to the account's file (WAL lets them
/// read beside the UI thread's connection), made at a lane's first read and
/// never shared. A read goes to the lane with fewer reads waiting, so that
/// the long reads one page leaves behind (a year's history, the dashboard's
/// balances) do not hold up the next page's first load;
/// a lane runs its reads one after another in the order posted. A fourth
/// lane takes only the reads bounded by one record (ReadSize::bounded), which
/// all three may otherwise keep waiting. Each result comes back to this
/// object's thread through its event loop.
///
/// shutdown() (also run by the destructor) drops the reads not yet started,
/// abandons the ones running and returns once the threads have ended and
/// their connections are closed; no result is delivered after it.
class DatabaseReadWorker final : public QObject {
public:
  /// The lanes (threads) for reads that grow with the account, each with
  /// its connection.
  static constexpr int kLanes = 3;

  /// How far a read can grow. A read bounded by one record (a student's own
  /// rows) goes to one more lane kept for such reads, so it never waits
  /// behind a long read of another page.
  enum class ReadSize { grows, bounded };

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
  /// read starts and then every so often while its statements run: a read
  /// nobody wants any more is skipped, or abandoned where it stands, and
  /// `done` is not called.
  template <class T>
  void post(std::function<Result<T>(DatabaseConnection&)> read, std::function<void(Result<T>)> done,
            std::function<bool()> wanted = {}, ReadSize size = ReadSize::grows) {
    auto work = [read = std::move(read), done = std::move(done), wanted](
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
      if (wanted && !wanted()) return {};
      return [done, result] { done(std::move(*result)); };
    };
    enqueue(Job{std::move(work), std::move(wanted)}, size);
  }

  void shutdown();
  [[nodiscard]] bool isShutDown() const;
  /// Reads posted and not yet run to their end; a result may still be on
  /// its way to this object's thread when this is 0.
  [[nodiscard]] int readsInFlight() const;

private:
  // Runs on the worker's thread with the connection (or none and the reason
  // it could not be had); gives what to run on this object's thread.
  struct Job {
    std::function<std::function<void()>(DatabaseConnection*, const QString&)> run;
    std::function<bool()> wanted;
  };
  // One thread with its connection.
  struct Lane {
    DatabaseReadWorker* owner = nullptr;
    QThread* thread = nullptr;
    QObject* context = nullptr;  // lives on thread: jobs are queued to it
    // Handed to the lane's thread at its first read; used and closed there.
    std::unique_ptr<DatabaseConnection> connection;
    QString connectionError;
    bool connectionMade = false;
    // Posted and not yet finished.
    std::atomic<int> pending = 0;
    // The running read's `wanted`; set and asked on the lane's thread only.
    const std::function<bool()>* runningWanted = nullptr;
  };
  static int shouldStop(void* lane);

  void enqueue(Job job, ReadSize size);
  void runJob(Lane& lane, const Job& job);
  void deliver(std::function<void()> delivery);

  ConnectionFactory makeConnection_;
  // The growing reads' lanes, then the bounded reads' one.
  std::unique_ptr<Lane> lanes_[kLanes + 1];
  bool threadsStopped_ = false;

  mutable std::mutex mutex_;
  bool stopping_ = false;  // guarded by mutex_
  // Read by SQLite's progress handler on the lanes' threads: a read running
  // when the worker stops is abandoned at its next check.
  std::atomic<bool> abandon_ = false;
};

/// One reader's line of requests to a DatabaseReadWorker, for a state
/// holder on the UI thread: a new read makes the results of the earlier ones
/// stale and they are dropped, as are those still in flight when the channel
/// is cancelled or destroyed.
class DatabaseReadChannel final {
public:
  explicit DatabaseReadChannel(std::shared_ptr<DatabaseReadWorker> worker,
                               DatabaseReadWorker::ReadSize size = DatabaseReadWorker::ReadSize::grows);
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
        stillCurrent, size_);
  }

  /// Drops the results of every read posted so far.
  void cancel() { ++*generation_; }

private:
  std::shared_ptr<DatabaseReadWorker> worker_;
  DatabaseReadWorker::ReadSize size_;
  // Advanced on the owner's thread, read on the worker's too.
  std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace quorvi
