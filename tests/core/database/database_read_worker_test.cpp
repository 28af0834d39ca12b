// Reads on the database's worker thread: results come back on the asking
// thread, stale ones are dropped, failures arrive as failures, and closing
// the scope that owns the worker during a read neither waits for the read's
// end nor crashes.
#include "core/database/database_read_worker.h"

#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"

#include "backend_peer_wait.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace quorvi {
namespace {

// Counts to a billion: seconds of work unless interrupted.
constexpr const char* kEndlessRead =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000) SELECT count(*) FROM c";

class DatabaseReadWorkerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    writer = connectionToFile();
    writer->execute("CREATE TABLE lessons (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    writer->execute("INSERT INTO lessons (name) VALUES ('first'), ('second'), ('third')");
  }

  [[nodiscard]] std::unique_ptr<DatabaseConnection> connectionToFile() const {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file = dir.filePath(QStringLiteral("account.sqlite"))] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  }

  [[nodiscard]] std::shared_ptr<DatabaseReadWorker> makeWorker() const {
    return std::make_shared<DatabaseReadWorker>([this] { return connectionToFile(); });
  }

  static bool waitFor(const std::function<bool()>& done, int limitMs = 10'000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > limitMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  static Result<qint64> countLessons(DatabaseConnection& db) { return db.scalar("SELECT COUNT(*) FROM lessons")->toInt64(); }

  QTemporaryDir dir;
  std::unique_ptr<DatabaseConnection> writer;
};

TEST_F(DatabaseReadWorkerTest, ReadsOnItsOwnThreadAndAnswersOnTheAskingOne) {
  auto worker = makeWorker();
  QThread* readOn = nullptr;
  QThread* answeredOn = nullptr;
  std::optional<Result<qint64>> answer;
  worker->post<qint64>(
      [&readOn](DatabaseConnection& db) {
        readOn = QThread::currentThread();
        return countLessons(db);
      },
      [&](Result<qint64> r) {
        answeredOn = QThread::currentThread();
        answer = std::move(r);
      });
  // Never answered inside the call.
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value()) << answer->error().message().toStdString();
  EXPECT_EQ(**answer, 3);
  EXPECT_EQ(answeredOn, QThread::currentThread());
  EXPECT_NE(readOn, QThread::currentThread());

  // A later read uses the same thread, and sees what the account's own
  // connection committed meanwhile.
  writer->execute("INSERT INTO lessons (name) VALUES ('fourth')");
  QThread* secondReadOn = nullptr;
  answer.reset();
  worker->post<qint64>(
      [&secondReadOn](DatabaseConnection& db) {
        secondReadOn = QThread::currentThread();
        return countLessons(db);
      },
      [&](Result<qint64> r) { answer = std::move(r); });
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->value_or(-1), 4);
  EXPECT_EQ(secondReadOn, readOn);
}

TEST_F(DatabaseReadWorkerTest, AChannelDeliversOnlyItsLatestRead) {
  auto worker = makeWorker();
  DatabaseReadChannel channel(worker);
  std::vector<QString> delivered;
  std::optional<Result<qint64>> fence;
  auto readName = [](int id) {
    return [id](DatabaseConnection& db) -> Result<QString> {
      return db.scalar("SELECT name FROM lessons WHERE id = ?", {id})->toText();
    };
  };
  auto record = [&](Result<QString> r) { delivered.push_back(r.value_or(QStringLiteral("failed"))); };
  // The filter changed twice before the first answer could land.
  channel.read<QString>(readName(1), record);
  channel.read<QString>(readName(2), record);
  channel.read<QString>(readName(3), record);
  ASSERT_TRUE(waitFor([&] { return !delivered.empty(); }));
  // What was still in flight has landed (or been dropped) by the time a
  // fresh read on the same worker answers.
  worker->post<qint64>(countLessons, [&](Result<qint64> r) { fence = std::move(r); });
  ASSERT_TRUE(waitFor([&] { return fence.has_value(); }));
  EXPECT_EQ(delivered, std::vector<QString>{QStringLiteral("third")});

  // Reads that went stale while waiting their turn are not even run (every
  // lane busy meanwhile).
  std::atomic<bool> release = false;
  std::atomic<int> runs = 0;
  for (int lane = 0; lane < DatabaseReadWorker::kLanes; ++lane)
    worker->post<qint64>(
        [&release](DatabaseConnection& db) {
          release.wait(false);
          return countLessons(db);
        },
        [](Result<qint64>) {});
  auto countedRead = [&runs](DatabaseConnection& db) -> Result<QString> {
    ++runs;
    return db.scalar("SELECT name FROM lessons WHERE id = 1")->toText();
  };
  delivered.clear();
  for (int i = 0; i < 3; ++i) channel.read<QString>(countedRead, record);
  release = true;
  release.notify_all();
  ASSERT_TRUE(waitFor([&] { return !delivered.empty(); }));
  testing::processEvents(10);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(delivered, std::vector<QString>{QStringLiteral("first")});

  // A cancelled read, and one whose channel went away, deliver nothing.
  delivered.clear();
  channel.read<QString>(readName(1), record);
  channel.cancel();
  {
    DatabaseReadChannel gone(worker);
    gone.read<QString>(readName(2), record);
  }
  fence.reset();
  worker->post<qint64>(countLessons, [&](Result<qint64> r) { fence = std::move(r); });
  ASSERT_TRUE(waitFor([&] { return fence.has_value(); }));
  EXPECT_TRUE(delivered.empty());
}

TEST_F(DatabaseReadWorkerTest, AReadGoneStaleWhileRunningIsAbandonedForTheNextOne) {
  auto worker = makeWorker();
  DatabaseReadChannel channel(worker);
  std::atomic<bool> started = false;
  std::vector<QString> delivered;
  channel.read<QString>(
      [&started](DatabaseConnection& db) -> Result<QString> {
        started = true;
        return QString::number(db.scalar(kEndlessRead)->toInt64());
      },
      [&](Result<QString> r) { delivered.push_back(r.value_or(QStringLiteral("failed"))); });
  ASSERT_TRUE(waitFor([&] { return started.load(); }));
  // The page's filter changed: the long read stops where it stands and the
  // new one answers at once, not after it.
  QElapsedTimer t;
  t.start();
  channel.read<QString>([](DatabaseConnection& db) -> Result<QString> {
    return db.scalar("SELECT name FROM lessons WHERE id = 2")->toText();
  },
                        [&](Result<QString> r) { delivered.push_back(r.value_or(QStringLiteral("failed"))); });
  ASSERT_TRUE(waitFor([&] { return !delivered.empty(); }));
  EXPECT_LT(t.elapsed(), 5'000);
  EXPECT_EQ(delivered, std::vector<QString>{QStringLiteral("second")});

  // The worker's connection still reads after the interruption.
  std::optional<Result<qint64>> count;
  worker->post<qint64>(countLessons, [&](Result<qint64> r) { count = std::move(r); });
  ASSERT_TRUE(waitFor([&] { return count.has_value(); }));
  ASSERT_TRUE(count->has_value());
  EXPECT_EQ(**count, 3);
  EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(DatabaseReadWorkerTest, ALongReadDoesNotHoldUpAPagesRead) {
  auto worker = makeWorker();
  std::atomic<bool> started = false;
  std::atomic<bool> release = false;
  bool longLanded = false;
  worker->post<qint64>(
      [&](DatabaseConnection& db) {
        started = true;
        release.wait(false);
        return countLessons(db);
      },
      [&](Result<qint64>) { longLanded = true; });
  ASSERT_TRUE(waitFor([&] { return started.load(); }));
  std::optional<Result<qint64>> count;
  worker->post<qint64>(countLessons, [&](Result<qint64> r) { count = std::move(r); });
  ASSERT_TRUE(waitFor([&] { return count.has_value(); }, 5'000));
  EXPECT_FALSE(longLanded);
  ASSERT_TRUE(count->has_value());
  EXPECT_EQ(**count, 3);
  release = true;
  release.notify_all();
  ASSERT_TRUE(waitFor([&] { return longLanded; }));
}

// Every lane busy with a long read: a read bounded by one record still
// answers at once, over the lane kept for such reads; the long ones land
// afterwards.
TEST_F(DatabaseReadWorkerTest, ABoundedReadDoesNotWaitBehindLongReadsOnEveryLane) {
  auto worker = makeWorker();
  std::atomic<int> started = 0;
  std::atomic<bool> release = false;
  // The long reads go on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard([&] {
    release = true;
    release.notify_all();
  });
  int longLanded = 0;
  for (int i = 0; i < DatabaseReadWorker::kLanes; ++i) {
    worker->post<qint64>(
        [&](DatabaseConnection& db) {
          ++started;
          release.wait(false);
          return countLessons(db);
        },
        [&](Result<qint64>) { ++longLanded; });
  }
  ASSERT_TRUE(waitFor([&] { return started.load() == DatabaseReadWorker::kLanes; }));
  DatabaseReadChannel bounded(worker, DatabaseReadWorker::ReadSize::bounded);
  std::optional<Result<qint64>> count;
  bounded.read<qint64>(countLessons, [&](Result<qint64> r) { count = std::move(r); });
  const bool answered = waitFor([&] { return count.has_value(); }, 5'000);
  release = true;
  release.notify_all();
  ASSERT_TRUE(answered);
  EXPECT_EQ(longLanded, 0);
  ASSERT_TRUE(count->has_value());
  EXPECT_EQ(**count, 3);
  ASSERT_TRUE(waitFor([&] { return longLanded == DatabaseReadWorker::kLanes; }));
}

TEST_F(DatabaseReadWorkerTest, AFailedReadArrivesAsADatabaseFailure) {
  struct Case {
    const char* what;
    std::function<Result<qint64>(DatabaseConnection&)> read;
    const char* messagePart;
  };
  const Case cases[] = {
      {"a statement SQLite refuses",
       [](DatabaseConnection& db) { return Result<qint64>(db.scalar("SELECT COUNT(*) FROM no_such_table")->toInt64()); },
       "no_such_table"},
      {"a write, refused on the read-only connection",
       [](DatabaseConnection& db) { return Result<qint64>(db.execute("DELETE FROM lessons")); }, "readonly"},
      {"a failure the read answers itself",
       [](DatabaseConnection&) { return Result<qint64>(std::unexpected(Failure(FailureKind::Database, QStringLiteral("disk")))); },
       "disk"},
  };
  auto worker = makeWorker();
  for (const Case& c : cases) {
    std::optional<Result<qint64>> answer;
    worker->post<qint64>(c.read, [&](Result<qint64> r) { answer = std::move(r); });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); })) << c.what;
    ASSERT_FALSE(answer->has_value()) << c.what;
    EXPECT_EQ(answer->error().kind(), FailureKind::Database) << c.what;
    EXPECT_TRUE(answer->error().message().contains(QLatin1String(c.messagePart), Qt::CaseInsensitive))
        << c.what << ": " << answer->error().message().toStdString();
  }
  // Nothing was deleted, and the worker still reads.
  EXPECT_EQ(writer->scalar("SELECT COUNT(*) FROM lessons")->toInt64(), 3);

  // A connection that cannot be had fails every read, each with its reason.
  DatabaseReadWorker broken([]() -> std::unique_ptr<DatabaseConnection> {
    throw std::runtime_error("the account is closed");
  });
  for (int i = 0; i < 2; ++i) {
    std::optional<Result<qint64>> answer;
    broken.post<qint64>(countLessons, [&](Result<qint64> r) { answer = std::move(r); });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->has_value());
    EXPECT_EQ(answer->error().message(), QStringLiteral("the account is closed"));
  }
}

TEST_F(DatabaseReadWorkerTest, ClosingTheScopeMidReadInterruptsItAndDeliversNothing) {
  ServiceLocator locator;
  locator.pushNewScope(QStringLiteral("account"));
  locator.registerLazySingleton<DatabaseReadWorker>([this] { return makeWorker(); },
                                                    [](std::shared_ptr<DatabaseReadWorker> worker) {
                                                      worker->shutdown();
                                                      return readyFuture();
                                                    });
  std::shared_ptr<DatabaseReadWorker> worker = locator.getShared<DatabaseReadWorker>();
  std::atomic<int> started = 0;
  int delivered = 0;
  // Every lane busy with an endless read.
  for (int lane = 0; lane < DatabaseReadWorker::kLanes; ++lane)
    worker->post<qint64>(
        [&started](DatabaseConnection& db) {
          ++started;
          return Result<qint64>(db.scalar(kEndlessRead)->toInt64());
        },
        [&](Result<qint64>) { ++delivered; });
  ASSERT_TRUE(waitFor([&] { return started.load() == DatabaseReadWorker::kLanes; }));
  // A read queued behind them never starts.
  std::atomic<bool> queuedRan = false;
  worker->post<qint64>(
      [&queuedRan](DatabaseConnection& db) {
        queuedRan = true;
        return countLessons(db);
      },
      [&](Result<qint64>) { ++delivered; });
  QElapsedTimer closing;
  closing.start();
  ASSERT_TRUE(testing::waitForFuture(locator.popScope(), std::chrono::seconds(20)));
  // The count would take far longer than this.
  EXPECT_LT(closing.elapsed(), 5'000);
  EXPECT_TRUE(worker->isShutDown());
  EXPECT_FALSE(queuedRan.load());

  // Reads after the close run nothing and answer nothing.
  worker->post<qint64>(countLessons, [&](Result<qint64>) { ++delivered; });
  testing::processEvents(10);
  EXPECT_EQ(delivered, 0);
  worker.reset();
  testing::processEvents();
}

// Rows a read builds on the worker's thread reach the asking thread, which
// may hand them on to the app's pool to be freed there (a roster too large
// to free between two frames): a sanitizer sees every step ordered.
TEST_F(DatabaseReadWorkerTest, RowsReadThereCanBeHandedOnToThePool) {
  auto worker = makeWorker();
  for (int round = 0; round < 20; ++round) {
    std::optional<Result<std::vector<std::optional<QString>>>> rows;
    worker->post<std::vector<std::optional<QString>>>(
        [](DatabaseConnection& db) -> Result<std::vector<std::optional<QString>>> {
          std::vector<std::optional<QString>> names;
          names.reserve(64);
          for (const auto& row : db.query("SELECT name FROM lessons ORDER BY id"))
            names.emplace_back(row.at(0).toText());
          return names;
        },
        [&](Result<std::vector<std::optional<QString>>> r) { rows = std::move(r); });
    ASSERT_TRUE(waitFor([&] { return rows.has_value(); }));
    ASSERT_TRUE(rows->has_value()) << rows->error().message().toStdString();
    ASSERT_EQ((*rows)->size(), 3u);
    QFuture<void> freed = runOnWorkerThread([dropped = std::move(**rows)]() mutable {
      std::vector<std::optional<QString>>().swap(dropped);
    });
    ASSERT_TRUE(waitFor([&] { return freed.isFinished(); }));
  }
}

}  // namespace
}  // namespace quorvi
