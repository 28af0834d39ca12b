#include "core/database/database_read_worker.h"

#include "core/database/database_connection.h"
#include "core/di/thread_handoff.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <sqlite3.h>

namespace quorvi {

namespace {

// Every this many virtual-machine steps a running read asks whether to stop.
constexpr int kReadWorkerStopCheckSteps = 1000;

}  // namespace

int DatabaseReadWorker::shouldStop(void* lane) {
  auto* l = static_cast<Lane*>(lane);
  if (l->owner->abandon_.load()) return 1;
  const std::function<bool()>* wanted = l->runningWanted;
  return wanted != nullptr && *wanted && !(*wanted)() ? 1 : 0;
}

DatabaseReadWorker::DatabaseReadWorker(ConnectionFactory makeConnection, QObject* parent)
    : QObject(parent), makeConnection_(std::move(makeConnection)) {
  for (int i = 0; i < kLanes + 1; ++i) {
    auto lane = std::make_unique<Lane>();
    lane->owner = this;
    lane->thread = new QThread;
    lane->thread->setObjectName(QStringLiteral("DatabaseReadWorker%1").arg(i + 1));
    lane->context = new QObject;
    lane->context->moveToThread(lane->thread);
    // The lane's last reads and writes are ordered before its end for a
    // sanitizer, which does not see QThread::wait() (shutdown() marks the
    // taking side).
    QObject::connect(
        lane->thread, &QThread::finished, lane->thread, [thread = lane->thread] { handoff::release(thread); },
        Qt::DirectConnection);
    lane->thread->start();
    lanes_[i] = std::move(lane);
  }
}

DatabaseReadWorker::~DatabaseReadWorker() { shutdown(); }

bool DatabaseReadWorker::isShutDown() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

int DatabaseReadWorker::readsInFlight() const {
  int n = 0;
  for (const auto& lane : lanes_)
    if (lane) n += lane->pending.load();
  return n;
}

void DatabaseReadWorker::enqueue(Job job, ReadSize size) {
  if (isShutDown()) return;
  Lane* lane = lanes_[size == ReadSize::bounded ? kLanes : 0].get();
  for (int i = 1; size == ReadSize::grows && i < kLanes; ++i)
    if (lanes_[i]->pending.load() < lane->pending.load()) lane = lanes_[i].get();
  // The connection is made here, on the asking thread (the account's own
  // connection is opened first), and only used on the lane's thread.
  if (!lane->connectionMade) {
    lane->connectionMade = true;
    try {
      lane->connection = makeConnection_ ? makeConnection_() : nullptr;
      if (!lane->connection) lane->connectionError = QStringLiteral("no database to read");
    } catch (const std::exception& e) {
      lane->connectionError = QString::fromUtf8(e.what());
    }
  }
  ++lane->pending;
  handoff::post(lane->context, [this, lane, job = std::move(job)] {
    runJob(*lane, job);
    --lane->pending;
  });
}

void DatabaseReadWorker::runJob(Lane& lane, const Job& job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  DatabaseConnection* db = lane.connection.get();
  QString error = lane.connectionError;
  if (db != nullptr && !db->isOpen()) {
    try {
      db->ensureOpen();
      // Reads only: a write through this connection is refused by SQLite.
      db->execute("PRAGMA query_only = ON");
      sqlite3_progress_handler(db->handle(), kReadWorkerStopCheckSteps, &DatabaseReadWorker::shouldStop, &lane);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
      db->close();
      lane.connection.reset();
      lane.connectionError = error;
      db = nullptr;
    }
  }
  if (isShutDown()) return;
  lane.runningWanted = &job.wanted;
  std::function<void()> delivery = job.run(db, error);
  lane.runningWanted = nullptr;
  if (!delivery || isShutDown()) return;
  deliver(std::move(delivery));
}

void DatabaseReadWorker::deliver(std::function<void()> delivery) {
  // Posted to this object: dropped by Qt if it is gone, and by the check if
  // it was shut down meanwhile.
  QPointer<DatabaseReadWorker> self(this);
  handoff::post(this, [self, delivery = std::move(delivery)] {
    if (self && !self->isShutDown()) delivery();
  });
}

void DatabaseReadWorker::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threadsStopped_) return;
    stopping_ = true;
  }
  abandon_ = true;
  if (threadsStopped_) return;
  threadsStopped_ = true;
  // No posted event is needed to stop: this also works once the
  // application object is gone (the container's own end at exit). Queued
  // reads are dropped with the threads' loops; each connection is closed
  // here once its thread has finished.
  for (auto& lane : lanes_) lane->thread->quit();
  for (auto& lane : lanes_) {
    lane->thread->wait();
    handoff::acquire(lane->thread);
    if (lane->connection) lane->connection->close();
    lane->connection.reset();
    delete lane->context;
    lane->context = nullptr;
    delete lane->thread;
    lane->thread = nullptr;
  }
}

DatabaseReadChannel::DatabaseReadChannel(std::shared_ptr<DatabaseReadWorker> worker, DatabaseReadWorker::ReadSize size)
    : worker_(std::move(worker)), size_(size) {}

DatabaseReadChannel::~DatabaseReadChannel() { cancel(); }

}  // namespace quorvi
