#include "core/workspace_sync/workspace_sync_engine.h"

#include "core/database/daos/sync_pull_set_aside_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/platform/future_support.h"
#include "core/workspace_sync/sync_request_limit.h"
#include "core/workspace_sync/workspace_sync_adapter.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "core/access/workspace_session_service.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QPromise>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

constexpr qint64 kSyncFailedRetryCount = 8;
constexpr auto kSyncStaleConflict = "stale_conflict";

constexpr auto kSyncRowWithoutId = "a pulled row lacks a text id";
constexpr auto kSyncRowWithoutStamp = "a pulled row lacks a text updated_at";

// The key under which a pulled row without a text id is kept: the same
// row keeps the same key, so it is listed once however often it is pulled.
QString syncKeyOfRowWithoutId(const QString& text) {
  return QStringLiteral("no-id:") +
         QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString syncErrorText(const std::exception_ptr& error) {
  const QString text = describeException(error);
  return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

}  // namespace

struct WorkspaceSyncEngine::Run {
  QPromise<void> promise;
  std::vector<SyncQueueEntry> rows;
  size_t index = 0;
  QDateTime now;
  /// Whether the membership lets this run push at all.
  bool pushAllowed = true;
  WorkspaceSyncRun kind = WorkspaceSyncRun::automatic;
  /// The workspace pulled from, once the pull started.
  std::optional<QString> pulledWorkspace;
};

WorkspaceSyncEngine::WorkspaceSyncEngine(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)) {
  if (!deps_.adapter || !deps_.outbox || !deps_.settings || !deps_.remote || !deps_.session) {
    throw std::invalid_argument("WorkspaceSyncEngine needs an adapter, outbox, settings, remote and session");
  }
  conditional_ = deps_.revisions != nullptr && dynamic_cast<ConditionalPushAdapter*>(deps_.adapter) != nullptr;
}

WorkspaceSyncEngine::~WorkspaceSyncEngine() = default;

QString WorkspaceSyncEngine::table() const { return deps_.adapter->targetTable(); }

void WorkspaceSyncEngine::log(const QString& message) const {
  qInfo().noquote() << QStringLiteral("[WorkspaceSync:") + table() + QStringLiteral("] ") + message;
}

std::optional<std::chrono::seconds> WorkspaceSyncEngine::backOffAfter(qint64 failures) {
  if (failures < 3) return std::nullopt;
  const qint64 exponent = std::min<qint64>(std::max<qint64>(failures - 3, 0), 16);
  const qint64 seconds = std::min<qint64>(qint64{30} << exponent, 3600);
  return std::chrono::seconds(seconds);
}

QString WorkspaceSyncEngine::cursorKey(const QString& table, const QString& workspaceId) {
  return QStringLiteral("workspace_") + table + QStringLiteral("_pull_cursor_") + workspaceId;
}

QFuture<void> WorkspaceSyncEngine::syncNow(WorkspaceSyncRun kind) {
  if (running_) {
    // The teacher's request is not lost to the run under way: the rows set
    // aside are tried by its pull, or by the next one.
    if (kind == WorkspaceSyncRun::manual) retrySetAsideAtNextPull();
    return QtFuture::makeReadyFuture();
  }
  running_ = true;
  auto run = std::make_shared<Run>();
  run->kind = kind;
  run->promise.start();
  const QFuture<void> done = run->promise.future();
  try {
    // One gate for every writer and every push: a membership that is not
    // confirmed active pushes nothing, and its rows stay queued.
    if (auto refusal = deps_.session->writeRefusal()) {
      run->pushAllowed = false;
      log(QStringLiteral("push held: the membership may not write"));
    }
    if (run->pushAllowed) {
      run->rows = deps_.outbox->getPending(table());
      run->now = deps_.clock();
    }
  } catch (...) {
    endRun(run, std::current_exception());
    return done;
  }
  pushNext(run);
  return done;
}

void WorkspaceSyncEngine::pushNext(const std::shared_ptr<Run>& run) {
  try {
    while (run->index < run->rows.size()) {
      const SyncQueueEntry& row = run->rows[run->index];
      const auto waiting = backOff_.constFind(row.id);
      if (waiting != backOff_.constEnd() && *waiting > run->now) {
        ++run->index;  // in back-off: costs no remote call
        continue;
      }
      return pushRow(run);
    }
  } catch (...) {
    return endRun(run, std::current_exception());
  }
  pull(run);
}

void WorkspaceSyncEngine::pushRow(const std::shared_ptr<Run>& run) {
  const SyncQueueEntry& row = run->rows[run->index];
  std::optional<WorkspaceSyncLocalRecord> local;
  try {
    local = deps_.adapter->readLocalRecord(row.recordId);
    if (!local) {
      // A record removed here after its last change: the outbox row holds
      // the form the server must still get (a closed membership, say).
      if (const std::optional<QString> last = WorkspaceOutboxDao::decodeFinalRow(row.payload)) {
        const RemoteRow parsed = RemoteRow::parse(last->toStdString(), nullptr, false);
        if (parsed.is_object()) local = WorkspaceSyncLocalRecord{WorkspaceOutboxDao::decodeWorkspace(row.payload), parsed};
      }
    }
    if (!local || !local->workspaceId) {
      // Nothing left to push for this row.
      deps_.outbox->markPushSucceeded(row);
      backOff_.remove(row.id);
      ++run->index;
      return pushNext(run);
    }
  } catch (...) {
    return rowFailed(run, std::current_exception());
  }

  if (conditional_) return pushConditionally(run, local->payload);

  QFuture<void> pushing;
  try {
    pushing = withSyncRequestLimit(deps_.remote->upsert(local->payload), deps_.requestLimit, this);
  } catch (...) {
    return rowFailed(run, std::current_exception());
  }
  onFinished(pushing, this, [this, run, payload = local->payload](const QFuture<void>& done) {
    if (auto error = futureException(done)) return rowFailed(run, error);
    rowPushed(run, true, payload);
  });
}

void WorkspaceSyncEngine::rowPushed(const std::shared_ptr<Run>& run, bool succeeded, const RemoteRow& expectedLocal) {
  const SyncQueueEntry& row = run->rows[run->index];
  try {
    if (!succeeded) {
      deps_.outbox->recordPushFailure(row.id, row.retryCount + 1, QString::fromLatin1(kSyncStaleConflict));
    } else {
      // A local change made while the request was out is still unpushed:
      // keep its outbox row for the next run, even when the row's payload
      // text did not change.
      const std::optional<WorkspaceSyncLocalRecord> now = deps_.adapter->readLocalRecord(row.recordId);
      const bool changedMeanwhile = now && now->payload != expectedLocal;
      if (!changedMeanwhile) {
        const bool nothingLeft = deps_.outbox->markPushSucceeded(row);
        backOff_.remove(row.id);
        if (nothingLeft) deps_.adapter->markLocalSynced(row.recordId);
      } else {
        backOff_.remove(row.id);
      }
    }
  } catch (...) {
    return rowFailed(run, std::current_exception());
  }
  ++run->index;
  pushNext(run);
}

void WorkspaceSyncEngine::rowFailed(const std::shared_ptr<Run>& run, const std::exception_ptr& error) {
  const SyncQueueEntry& row = run->rows[run->index];
  const qint64 failures = row.retryCount + 1;
  try {
    deps_.outbox->recordPushFailure(row.id, failures, syncErrorText(error));
  } catch (...) {
    return endRun(run, std::current_exception());
  }
  if (const auto wait = backOffAfter(failures)) {
    backOff_.insert(row.id, run->now.addSecs(wait->count()));
  } else {
    backOff_.remove(row.id);
  }
  ++run->index;
  pushNext(run);
}

void WorkspaceSyncEngine::pushConditionally(const std::shared_ptr<Run>& run, const RemoteRow& payload) {
  const SyncQueueEntry& row = run->rows[run->index];
  QFuture<ConditionalUpsertResult> pushing;
  try {
    const std::optional<QString> expected = deps_.revisions->get(row.recordId, table());
    pushing = withSyncRequestLimit(deps_.remote->upsertConditional(payload, expected), deps_.requestLimit, this);
  } catch (...) {
    return rowFailed(run, std::current_exception());
  }
  onFinished(pushing, this, [this, run, payload](const QFuture<ConditionalUpsertResult>& done) {
    if (auto error = futureException(done)) return rowFailed(run, error);
    const SyncQueueEntry& row = run->rows[run->index];
    const ConditionalUpsertResult answer = done.result();
    if (!answer.conflict) {
      try {
        if (answer.serverUpdatedAt) deps_.revisions->put(row.recordId, *answer.serverUpdatedAt, table());
      } catch (...) {
        return rowFailed(run, std::current_exception());
      }
      return rowPushed(run, true, payload);
    }
    const QString id = remoteRowText(payload, "id").value_or(row.recordId);
    QFuture<std::optional<RemoteRow>> fetching;
    try {
      fetching = withSyncRequestLimit(deps_.remote->fetchById(id), deps_.requestLimit, this);
    } catch (...) {
      return rowFailed(run, std::current_exception());
    }
    onFinished(fetching, this, [this, run, payload](const QFuture<std::optional<RemoteRow>>& fetched) {
      if (auto error = futureException(fetched)) return rowFailed(run, error);
      const std::optional<RemoteRow> remote = fetched.result();
      if (!remote) return rowPushed(run, false, payload);
      const std::optional<QStringList> fields = WorkspaceOutboxDao::decodeFields(run->rows[run->index].payload);
      if (fields && !fields->isEmpty()) return mergeOnto(run, payload, *remote);
      try {
        rowPushed(run, takeRemote(*remote), payload);
      } catch (...) {
        rowFailed(run, std::current_exception());
      }
    });
  });
}

// The one merge attempt of this record in this run: the changed fields of
// the local payload written onto the server's row, against its revision.
void WorkspaceSyncEngine::mergeOnto(const std::shared_ptr<Run>& run, const RemoteRow& payload,
                                    const RemoteRow& remote) {
  const SyncQueueEntry& row = run->rows[run->index];
  RemoteRow merged = remote;
  const QString id = remoteRowText(payload, "id").value_or(row.recordId);
  const QStringList fields = WorkspaceOutboxDao::decodeFields(row.payload).value_or(QStringList());
  for (const QString& field : fields) {
    const std::string key = field.toStdString();
    if (payload.contains(key)) merged[key] = payload[key];
  }
  merged["id"] = id.toStdString();
  QFuture<ConditionalUpsertResult> pushing;
  try {
    pushing = withSyncRequestLimit(deps_.remote->upsertConditional(merged, remoteRowText(remote, "updated_at")),
                                   deps_.requestLimit, this);
  } catch (...) {
    return rowFailed(run, std::current_exception());
  }
  onFinished(pushing, this, [this, run, merged, id](const QFuture<ConditionalUpsertResult>& done) {
    if (auto error = futureException(done)) return rowFailed(run, error);
    const ConditionalUpsertResult answer = done.result();
    const SyncQueueEntry& row = run->rows[run->index];
    if (!answer.conflict) {
      RemoteRow applied = merged;
      if (answer.serverUpdatedAt) applied["updated_at"] = answer.serverUpdatedAt->toStdString();
      std::optional<WorkspaceSyncLocalRecord> local;
      try {
        deps_.adapter->applyRemoteRow(applied);
        if (auto stamp = remoteRowText(applied, "updated_at")) deps_.revisions->put(row.recordId, *stamp, table());
        local = deps_.adapter->readLocalRecord(row.recordId);
      } catch (...) {
        return rowFailed(run, std::current_exception());
      }
      return rowPushed(run, true, local ? local->payload : RemoteRow());
    }
    QFuture<std::optional<RemoteRow>> fetching;
    try {
      fetching = withSyncRequestLimit(deps_.remote->fetchById(id), deps_.requestLimit, this);
    } catch (...) {
      return rowFailed(run, std::current_exception());
    }
    onFinished(fetching, this, [this, run](const QFuture<std::optional<RemoteRow>>& fetched) {
      if (auto error = futureException(fetched)) return rowFailed(run, error);
      const std::optional<RemoteRow> newer = fetched.result();
      try {
        rowPushed(run, newer ? takeRemote(*newer) : false, RemoteRow());
      } catch (...) {
        rowFailed(run, std::current_exception());
      }
    });
  });
}

// The server's row wins: it replaces the local one, and the outbox row is
// pushed again at the next run against the new revision.
bool WorkspaceSyncEngine::takeRemote(const RemoteRow& remote) {
  deps_.adapter->applyRemoteRow(remote);
  const std::optional<QString> id = remoteRowText(remote, "id");
  const std::optional<QString> stamp = remoteRowText(remote, "updated_at");
  if (id && stamp) deps_.revisions->put(*id, *stamp, table());
  return false;
}

void WorkspaceSyncEngine::pull(const std::shared_ptr<Run>& run) {
  const std::optional<WorkspaceContext>& context = deps_.session->context();
  if (!context || !context->isActive()) return endRun(run, nullptr);
  const QString workspaceId = context->workspaceId;
  QFuture<std::vector<RemoteRow>> pulling;
  try {
    const QVariant stored = deps_.settings->value(cursorKey(table(), workspaceId));
    const std::optional<QString> cursor = stored.isValid() ? std::optional(stored.toString()) : std::nullopt;
    pulling = withSyncRequestLimit(deps_.remote->pullSince(cursor, workspaceId), deps_.pullLimit, this);
  } catch (...) {
    return endRun(run, std::current_exception());
  }
  run->pulledWorkspace = workspaceId;
  onFinished(pulling, this, [this, run, workspaceId](const QFuture<std::vector<RemoteRow>>& done) {
    if (auto error = futureException(done)) return endRun(run, error);
    try {
      const QString key = cursorKey(table(), workspaceId);
      const QVariant stored = deps_.settings->value(key);
      const std::optional<QString> oldCursor = stored.isValid() ? std::optional(stored.toString()) : std::nullopt;
      // The lowest stamp the cursor must stay below: rows with a pending
      // push, and rows that failed fewer times than it takes to set them aside.
      std::optional<QString> lowestHeld;
      std::vector<QString> passed;
      const std::vector<RemoteRow> rows = done.result();
      passed.reserve(rows.size());
      const bool retrySetAside = std::exchange(manualWanted_, false) || run->kind == WorkspaceSyncRun::manual;
      const auto applyAll = [&] {
        SyncPullSetAsideDao& aside = deps_.outbox->pullSetAside();
        // The batch is applied without yielding, so the pending set read
        // here stays true for it; a later local write is the next push's.
        QSet<QString> pending;
        for (const SyncQueueEntry& entry : deps_.outbox->getPending(table())) pending.insert(entry.recordId);
        QSet<QString> kept;
        QSet<QString> pulledIds;
        for (const RemoteRow& row : rows) {
          if (auto id = remoteRowText(row, "id")) pulledIds.insert(*id);
        }
        // Rows kept from earlier runs: a waiting one is tried on every run,
        // a set-aside one when the teacher asked; a newer pulled version
        // of the record goes through the batch instead.
        for (const SyncPullSetAsideEntry& entry : aside.rowsOf(table(), workspaceId)) {
          kept.insert(entry.recordId);
          if (pulledIds.contains(entry.recordId) || pending.contains(entry.recordId)) continue;
          const bool retry = entry.state == QLatin1String(SyncPullSetAsideDao::kWaiting) ||
                             (entry.state == QLatin1String(SyncPullSetAsideDao::kSetAside) && retrySetAside);
          if (!retry) continue;
          const RemoteRow row = RemoteRow::parse(entry.row.toStdString(), nullptr, false);
          if (!row.is_object()) {
            aside.remove(table(), workspaceId, entry.recordId);
            continue;
          }
          // A row without its keys cannot be applied; it stays listed until
          // the server sends it again with them.
          if (!remoteRowText(row, "id") || !remoteRowText(row, "updated_at")) continue;
          const ApplyOutcome outcome = applyPulledRow(row, entry.recordId, entry.remoteUpdatedAt);
          if (outcome.applied) {
            aside.remove(table(), workspaceId, entry.recordId);
          } else if (outcome.waits) {
            aside.putWaiting(table(), workspaceId, entry.recordId, entry.remoteUpdatedAt, entry.row, outcome.error);
          } else {
            (void)aside.recordFailure(table(), workspaceId, entry.recordId, entry.remoteUpdatedAt, entry.row,
                                      outcome.error);
          }
        }
        for (const RemoteRow& row : rows) {
          const std::optional<QString> id = remoteRowText(row, "id");
          const std::optional<QString> stamp = remoteRowText(row, "updated_at");
          if (!id || !stamp) {
            // Set aside at once (it can never be applied as it is) and
            // listed with its error; the rows after it go on.
            const QString text = QString::fromStdString(row.dump(-1, ' ', false, RemoteRow::error_handler_t::replace));
            const QString key = id ? *id : syncKeyOfRowWithoutId(text);
            const QString error = QString::fromLatin1(id ? kSyncRowWithoutStamp : kSyncRowWithoutId);
            aside.putSetAside(table(), workspaceId, key, stamp.value_or(QString()), text, error);
            log(QStringLiteral("pulled row ") + key + QStringLiteral(" set aside: ") + error);
            if (stamp) passed.push_back(*stamp);
            continue;
          }
          if (pending.contains(*id)) {
            // The local change goes first; the row is fetched again later.
            if (!lowestHeld || *stamp < *lowestHeld) lowestHeld = stamp;
            continue;
          }
          const ApplyOutcome outcome = applyPulledRow(row, *id, *stamp);
          if (outcome.applied) {
            if (kept.contains(*id)) aside.remove(table(), workspaceId, *id);
            passed.push_back(*stamp);
            continue;
          }
          const QString text = QString::fromStdString(row.dump(-1, ' ', false, RemoteRow::error_handler_t::replace));
          if (outcome.waits) {
            aside.putWaiting(table(), workspaceId, *id, *stamp, text, outcome.error);
            passed.push_back(*stamp);
            continue;
          }
          const qint64 failures = aside.recordFailure(table(), workspaceId, *id, *stamp, text, outcome.error);
          log(QStringLiteral("pulled row ") + *id + QStringLiteral(" not applied (") + QString::number(failures) +
              QStringLiteral("): ") + outcome.error);
          if (failures >= SyncPullSetAsideDao::kSetAsideAfter) {
            passed.push_back(*stamp);  // set aside: the pull moves on
          } else if (!lowestHeld || *stamp < *lowestHeld) {
            lowestHeld = stamp;
          }
        }
      };
      // One commit for the batch, each row in a savepoint of its own.
      deps_.outbox->runInTransaction(applyAll);
      // The greatest passed stamp below every held one.
      std::optional<QString> cursor = oldCursor;
      for (const QString& stamp : passed) {
        if ((!lowestHeld || stamp < *lowestHeld) && (!cursor || stamp > *cursor)) cursor = stamp;
      }
      if (cursor && cursor != oldCursor) deps_.settings->setValue(key, *cursor);
    } catch (...) {
      return endRun(run, std::current_exception());
    }
    endRun(run, nullptr);
  });
}

WorkspaceSyncEngine::ApplyOutcome WorkspaceSyncEngine::applyPulledRow(const RemoteRow& row, const QString& id,
                                                                      const QString& stamp) {
  ApplyOutcome outcome;
  try {
    deps_.outbox->runInTransaction([&] {
      deps_.adapter->applyRemoteRow(row);
      if (conditional_) deps_.revisions->put(id, stamp, table());
    });
    outcome.applied = true;
  } catch (const RemoteRowWaitsException& waiting) {
    outcome.waits = true;
    outcome.error = QString::fromUtf8(waiting.what());
    return outcome;
  } catch (...) {
    outcome.error = syncErrorText(std::current_exception());
    return outcome;
  }
  // After the savepoint: the hook's own work is not rolled back with a row.
  if (deps_.onRemoteRowApplied) deps_.onRemoteRowApplied(row);
  return outcome;
}

void WorkspaceSyncEngine::refreshPullState(const QString& workspaceId, const std::exception_ptr& pullFailure) {
  int failed = 0;
  QString error = pullFailure ? syncErrorText(pullFailure) : QString();
  try {
    QDateTime latest;
    for (const SyncPullSetAsideEntry& entry : deps_.outbox->pullSetAside().rowsOf(table(), workspaceId)) {
      if (entry.state == QLatin1String(SyncPullSetAsideDao::kWaiting)) continue;
      ++failed;
      if (!pullFailure && (latest.isNull() || entry.updatedAt > latest)) {
        latest = entry.updatedAt;
        error = entry.lastError.value_or(QString());
      }
    }
  } catch (...) {
    return;  // the state keeps its values
  }
  pullError_ = error;
  if (failed != pullFailedCount_) {
    pullFailedCount_ = failed;
    Q_EMIT pullFailedCountChanged(failed);
  }
}

void WorkspaceSyncEngine::endRun(const std::shared_ptr<Run>& run, const std::exception_ptr& error) {
  if (error) log(QStringLiteral("sync failed: ") + syncErrorText(error));
  running_ = false;
  refreshCounters();
  if (run->pulledWorkspace) refreshPullState(*run->pulledWorkspace, error);
  run->promise.finish();
}

void WorkspaceSyncEngine::refreshCounters() {
  try {
    const std::vector<SyncQueueEntry> rows = deps_.outbox->getPending(table());
    const int pending = static_cast<int>(rows.size());
    const int failed = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const SyncQueueEntry& r) { return r.retryCount >= kSyncFailedRetryCount; }));
    if (pending != pendingCount_) {
      pendingCount_ = pending;
      Q_EMIT pendingCountChanged(pending);
    }
    if (failed != failedCount_) {
      failedCount_ = failed;
      Q_EMIT failedCountChanged(failed);
    }
  } catch (...) {
    // The counters keep their values.
  }
}

}  // namespace quorvi
