/*
 * Queues local changes for pushing and folds those of one record into a single sync_queue row. The
 * payload is JSON: "w" holds the workspace, "f" the changed field names or null for every field,
 * and "r" a complete final row. enqueue merges field names into the oldest queued row, while
 * enqueueFinal replaces its payload. A pusher reads getPending, then reports each row through
 * markPushSucceeded, which deletes it, or recordPushFailure, which keeps it.
 */
#include "core/database/daos/workspace_outbox_dao.h"

#include "core/database/daos/sync_pull_set_aside_dao.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

constexpr auto kUpsert = "upsert";

/// The names in order, each once.
QStringList distinct(const QStringList& names) {
  QStringList out;
  out.reserve(names.size());
  for (const QString& n : names) {
    if (!out.contains(n)) out.append(n);
  }
  return out;
}

/// Stored names first, in their order, then the new ones; none when either
/// side asks for every field.
std::optional<QStringList> mergeFields(const std::optional<QStringList>& stored,
                                       const std::optional<QStringList>& added) {
  // An absent list means every field, so it absorbs any names on the other side. Otherwise [a, b]
  // with [b, c] added gives [a, b, c].
  if (!stored || !added) return std::nullopt;
  QStringList merged = *stored;
  for (const QString& n : *added) {
    if (!merged.contains(n)) merged.append(n);
  }
  return merged;
}

// The queued changes of one record, oldest first.
std::vector<SyncQueueEntry> queuedChangesOf(DatabaseConnection& db, const QString& targetTable,
                                            const QString& recordId) {
  // The rowid settles equal creation times, so the first entry is the one that callers keep as the
  // oldest.
  return db.select(SyncQueueTable::instance(),
                   "SELECT * FROM sync_queue WHERE target_table = ? AND record_id = ? "
                   "ORDER BY created_at ASC, rowid ASC",
                   {targetTable, recordId});
}

}  // namespace

// A final row takes precedence over a field list. The ordered JSON type writes the keys in the
// order they are set, so equal input gives equal text; enqueue and markPushSucceeded compare
// payloads as text and depend on that.
QString WorkspaceOutboxDao::encodePayload(const QString& workspaceId, const std::optional<QStringList>& fields,
                                          const std::optional<QString>& finalRow) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["w"] = workspaceId.toStdString();
  if (finalRow) {
    payload["f"] = nullptr;
    // Parsing with exceptions off gives a discarded value for broken text; that, like any JSON
    // other than an object, is stored as an empty object.
    auto row = nlohmann::ordered_json::parse(finalRow->toStdString(), nullptr, false);
    payload["r"] = row.is_object() ? std::move(row) : nlohmann::ordered_json::object();
  } else if (fields) {
    auto array = nlohmann::ordered_json::array();
    for (const QString& f : *fields) array.push_back(f.toStdString());
    payload["f"] = std::move(array);
  } else {
    payload["f"] = nullptr;
  }
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  return QString::fromStdString(payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// No result stands for every field, and an unreadable payload gives the same, so a damaged entry
// widens the push instead of dropping fields. An empty array is different: it gives an empty list.
std::optional<QStringList> WorkspaceOutboxDao::decodeFields(const QString& payload) {
  const auto parsed = nlohmann::ordered_json::parse(payload.toStdString(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  const auto f = parsed.find("f");
  if (f == parsed.end() || !f->is_array()) return std::nullopt;
  QStringList names;
  for (const auto& element : *f) {
    // An element that is not a string is kept as its JSON text, so the number 7 becomes the name
    // "7".
    const std::string text = element.is_string() ? element.get<std::string>()
                                                 : element.dump(-1, ' ', false,
                                                                nlohmann::ordered_json::error_handler_t::replace);
    const QString name = QString::fromStdString(text);
    if (!names.contains(name)) names.append(name);
  }
  return names;
}

// Gives nothing for a payload that only names fields. A final row that encodePayload could not
// read comes back as "{}", not as absent.
std::optional<QString> WorkspaceOutboxDao::decodeFinalRow(const QString& payload) {
  const auto parsed = nlohmann::ordered_json::parse(payload.toStdString(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  const auto r = parsed.find("r");
  if (r == parsed.end() || !r->is_object()) return std::nullopt;
  return QString::fromStdString(r->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<QString> WorkspaceOutboxDao::decodeWorkspace(const QString& payload) {
  const auto parsed = nlohmann::ordered_json::parse(payload.toStdString(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  const auto w = parsed.find("w");
  if (w == parsed.end() || !w->is_string()) return std::nullopt;
  return QString::fromStdString(w->get<std::string>());
}

void WorkspaceOutboxDao::enqueueFinal(const QString& recordId, const QString& targetTable,
                                      const std::optional<QString>& workspaceId, const QString& remoteRow) {
  // A record without a workspace is not queued at all.
  if (!workspaceId) return;
  const QString payload = encodePayload(*workspaceId, std::nullopt, remoteRow);
  db().transaction([&] {
    const auto rows = queuedChangesOf(db(), targetTable, recordId);
    if (rows.empty()) {
      db().insert(SyncQueueTable::instance(),
                  SyncQueueCompanion::insert(targetTable, recordId, QString::fromLatin1(kUpsert), payload));
      return;
    }
    // The oldest row keeps its place and takes the new payload; the others go. Field names queued
    // earlier need no merging, since the final row replaces them. Only the payload is written, so
    // the retry count and last error stay.
    for (size_t i = 1; i < rows.size(); ++i) db().execute("DELETE FROM sync_queue WHERE id = ?", {rows[i].id});
    SyncQueueCompanion change;
    change.payload = payload;
    db().update(SyncQueueTable::instance(), change, "id = ?", {rows.front().id});
  });
}

void WorkspaceOutboxDao::enqueue(const QString& recordId, const QString& targetTable,
                                 const std::optional<QString>& workspaceId,
                                 const std::optional<QStringList>& changedFields) {
  if (!workspaceId) return;
  // An absent list asks for every field, whereas an empty one adds no names.
  const std::optional<QStringList> added = changedFields ? std::optional(distinct(*changedFields)) : std::nullopt;

  // The lookup and the write share one (immediate) transaction, so two
  // overlapping enqueues of a record cannot both insert.
  db().transaction([&] {
    const auto rows = queuedChangesOf(db(), targetTable, recordId);
    if (rows.empty()) {
      db().insert(SyncQueueTable::instance(),
                  SyncQueueCompanion::insert(targetTable, recordId, QString::fromLatin1(kUpsert),
                                             encodePayload(*workspaceId, added)));
      return;
    }

    // A duplicate row (left by an older writer) is folded into the oldest
    // one, which keeps its place in the queue, instead of failing every
    // later write of the record.
    const SyncQueueEntry& kept = rows.front();
    // One duplicate that asks for every field widens the whole result to every field.
    std::optional<QStringList> fields = decodeFields(kept.payload);
    for (size_t i = 1; i < rows.size(); ++i) fields = mergeFields(fields, decodeFields(rows[i].payload));
    for (size_t i = 1; i < rows.size(); ++i) db().execute("DELETE FROM sync_queue WHERE id = ?", {rows[i].id});

    // The latest workspace replaces the stored one. A final row queued earlier is not carried
    // over, but its "f" is null, so the merged entry still asks for every field.
    const QString payload = encodePayload(*workspaceId, mergeFields(fields, added));
    if (payload == kept.payload) return;
    SyncQueueCompanion change;
    change.payload = payload;
    db().update(SyncQueueTable::instance(), change, "id = ?", {kept.id});
  });
}

SyncPullSetAsideDao& WorkspaceOutboxDao::pullSetAside() { return db().dao<SyncPullSetAsideDao>(); }

std::vector<SyncQueueEntry> WorkspaceOutboxDao::getPending(const QString& targetTable) {
  // Rows of all workspaces come back together, because the workspace is stored only inside the
  // payload; decodeWorkspace reads it.
  return db().select(SyncQueueTable::instance(),
                     "SELECT * FROM sync_queue WHERE target_table = ? ORDER BY created_at ASC, rowid ASC",
                     {targetTable});
}

bool WorkspaceOutboxDao::hasPendingPush(const QString& recordId, const QString& targetTable) {
  const auto found = db().scalar("SELECT EXISTS (SELECT 1 FROM sync_queue WHERE target_table = ? AND record_id = ?)",
                                 {targetTable, recordId});
  return found && found->toInt64() != 0;
}

bool WorkspaceOutboxDao::markPushSucceeded(const QString& id, const QString& recordId, const QString& targetTable,
                                           const std::optional<QString>& pushedPayload) {
  return db().transaction([&] {
    if (pushedPayload) {
      // Matching the payload too spares a row whose payload was rewritten after the push read it,
      // so that the newer content still gets pushed.
      db().execute("DELETE FROM sync_queue WHERE id = ? AND payload = ?", {id, *pushedPayload});
    } else {
      db().execute("DELETE FROM sync_queue WHERE id = ?", {id});
    }
    // False means the record still has something queued, be it the spared row or another one.
    // Checking inside the transaction ties the answer to the delete above.
    return !hasPendingPush(recordId, targetTable);
  });
}

bool WorkspaceOutboxDao::markPushSucceeded(const SyncQueueEntry& pushed) {
  // Passing the entry's own payload selects the guarded delete.
  return markPushSucceeded(pushed.id, pushed.recordId, pushed.targetTable, pushed.payload);
}

void WorkspaceOutboxDao::recordPushFailure(const QString& id, qint64 retryCount, const QString& error) {
  SyncQueueCompanion change;
  // The count is stored as given, not increased here, so the caller adds the failed attempt. The
  // payload is left alone, and the row stays pending.
  change.retryCount = retryCount;
  change.lastError = std::optional<QString>(error);
  db().update(SyncQueueTable::instance(), change, "id = ?", {id});
}

}  // namespace quorvi
