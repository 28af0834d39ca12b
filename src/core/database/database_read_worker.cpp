#include "core/database/database_read_worker.h"

#include "core/database/database_connection.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <sqlite3.h>

namespace quorvi {

namespace {

// Every this many virtual-machine steps a running read asks whether to stop.
constexpr int kReadWorkerStopCheckSteps = 1000;

int readWorkerShouldStop(void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; }

}  // namespace

DatabaseReadWorker::DatabaseReadWorker(ConnectionFactory makeConnection, QObject* parent)
    : QObject(parent),
      makeConnection_(std::move(makeConnection)),
      connection_(std::make_shared<std::unique_ptr<DatabaseConnection>>()) {
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("DatabaseReadWorker"));
  context_ = new QObject;
  context_->moveToThread(thread_);
  thread_->start();
}

DatabaseReadWorker::~DatabaseReadWorker() { shutdown(); }

bool DatabaseReadWorker::isShutDown() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void DatabaseReadWorker::enqueue(Job job) {
  if (isShutDown()) return;
  // The connection is made here, on the asking thread (the account's own
  // connection is opened first), and only used on the worker's thread.
  if (!connectionMade_) {
    connectionMade_ = true;
    try {
      *connection_ = makeConnection_ ? makeConnection_() : nullptr;
      if (!*connection_) connectionError_ = QStringLiteral("no database to read");
    } catch (const std::exception& e) {
      connectionError_ = QString::fromUtf8(e.what());
    }
  }
  QMetaObject::invokeMethod(context_, [this, job = std::move(job)] { runJob(job); }, Qt::QueuedConnection);
}

void DatabaseReadWorker::runJob(const Job& job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  DatabaseConnection* db = connection_->get();
  QString error = connectionError_;
  if (db != nullptr && !db->isOpen()) {
    try {
      db->ensureOpen();
      // Reads only: a write through this connection is refused by SQLite.
      db->execute("PRAGMA query_only = ON");
      sqlite3_progress_handler(db->handle(), kReadWorkerStopCheckSteps, readWorkerShouldStop, &abandon_);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
      db->close();
      connection_->reset();
      connectionError_ = error;
      db = nullptr;
    }
  }
  if (isShutDown()) return;
  std::function<void()> delivery = job(db, error);
  if (!delivery || isShutDown()) return;
  deliver(std::move(delivery));
}

void DatabaseReadWorker::deliver(std::function<void()> delivery) {
  // Posted to this object: dropped by Qt if it is gone, and by the check if
  // it was shut down meanwhile.
  QPointer<DatabaseReadWorker> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, delivery = std::move(delivery)] {
        if (self && !self->isShutDown()) delivery();
      },
      Qt::QueuedConnection);
}

void DatabaseReadWorker::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && thread_ == nullptr) return;
    stopping_ = true;
  }
  abandon_ = true;
  if (thread_ == nullptr) return;
  // No posted event is needed to stop: this also works once the
  // application object is gone (the container's own end at exit). Queued
  // reads are dropped with the thread's loop; the connection is closed here
  // once its thread has finished.
  thread_->quit();
  thread_->wait();
  if (*connection_) (*connection_)->close();
  connection_->reset();
  delete context_;
  context_ = nullptr;
  delete thread_;
  thread_ = nullptr;
}

DatabaseReadChannel::DatabaseReadChannel(std::shared_ptr<DatabaseReadWorker> worker) : worker_(std::move(worker)) {}

DatabaseReadChannel::~DatabaseReadChannel() { cancel(); }

}  // namespace quorvi
