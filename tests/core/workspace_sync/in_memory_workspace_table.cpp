/*
 * Answers sync requests from a map of rows, standing in for the backend in tests. Each request is
 * logged first, then takes at most one fault from the front of the queue, and only then reads or
 * writes. Every write goes through store(), which gives the row its new updated_at, the value that
 * pulls and conditional writes compare against. Futures are already finished on return unless the
 * fault is a hang or a held upsert.
 */
#include "in_memory_workspace_table.h"

#include "core/platform/future_support.h"

#include <algorithm>

namespace quorvi::testing {

namespace {

class TableServerError : public std::runtime_error {
public:
  explicit TableServerError(const char* what) : std::runtime_error(what) {}
};

}  // namespace

// Faults are used up in the order they were injected, one per request of any kind, so a fault
// meant for a write is spent by a pull that comes first.
std::optional<TableFault> InMemoryWorkspaceTable::nextFault() {
  if (faults_.empty()) return std::nullopt;
  const TableFault fault = faults_.front();
  faults_.pop_front();
  return fault;
}

QString InMemoryWorkspaceTable::stamp() {
  // A held clock repeats its last value: with clock_ at 3, two held writes both get .000003. At 0
  // it advances even when held, so the first stamp is .000001. Six padded digits keep text order
  // equal to numeric order.
  if (!holdStamp_ || clock_ == 0) ++clock_;
  // Sorts as text like the backend's timestamps.
  return QStringLiteral("2026-01-01T00:00:00.%1+00:00").arg(clock_, 6, 10, QLatin1Char('0'));
}

template <class T>
QFuture<T> InMemoryWorkspaceTable::hanging() {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  // The promise has to be kept: destroying an unfinished QPromise cancels its future, and the
  // caller would then see an end where it should wait.
  hung_.push_back(promise);
  return promise->future();
}

void InMemoryWorkspaceTable::store(const RemoteRow& payload) {
  const QString id = QString::fromStdString(payload.at("id").get<std::string>());
  // Merges into the stored row, so keys absent from the payload survive: {id, amount 1, note}
  // followed by {id, amount 2} keeps note. An updated_at in the payload is overwritten by the
  // stamp.
  RemoteRow row = rows_.value(id, RemoteRow::object());
  for (const auto& item : payload.items()) row[item.key()] = item.value();
  row["updated_at"] = stamp().toStdString();
  rows_.insert(id, row);
}

void InMemoryWorkspaceTable::releaseHeld() {
  // The list is moved out before the answers run, because finishing a promise can run
  // continuations that send another request and add to held_. Such an answer waits for the next
  // release.
  auto held = std::move(held_);
  held_.clear();
  for (auto& answer : held) answer();
}

// Bypasses the request log and the fault queue, so it neither shows up in requests() nor uses up
// an injected fault.
void InMemoryWorkspaceTable::writeByAnotherMember(RemoteRow row) { store(row); }

QFuture<std::vector<RemoteRow>> InMemoryWorkspaceTable::pullSince(const std::optional<QString>& cursor,
                                                                  const QString& workspaceId) {
  requests_ << QStringLiteral("pull");
  const auto fault = nextFault();
  if (fault == TableFault::hang) return hanging<std::vector<RemoteRow>>();
  // A pull writes nothing, so every fault other than hang is a plain refusal here.
  if (fault) return exceptionalFuture<std::vector<RemoteRow>>(TableServerError("503 pull refused"));
  std::vector<RemoteRow> changed;
  for (const RemoteRow& row : rows_) {
    const QString stamped = QString::fromStdString(row.at("updated_at").get<std::string>());
    if (row.value("workspace_id", std::string()) != workspaceId.toStdString()) continue;
    // Strictly later, compared as text: a row whose stamp equals the cursor is not returned.
    if (cursor && !(stamped > *cursor)) continue;
    changed.push_back(row);
  }
  std::sort(changed.begin(), changed.end(), [](const RemoteRow& a, const RemoteRow& b) {
    return std::pair(a.at("updated_at").get<std::string>(), a.at("id").get<std::string>()) <
           std::pair(b.at("updated_at").get<std::string>(), b.at("id").get<std::string>());
  });
  return QtFuture::makeReadyFuture(changed);
}

QFuture<void> InMemoryWorkspaceTable::upsert(const RemoteRow& payload) {
  requests_ << QStringLiteral("upsert:") + QString::fromStdString(payload.at("id").get<std::string>());
  const auto fault = nextFault();
  if (fault == TableFault::hang) return hanging<void>();
  if (fault == TableFault::serverError) return exceptionalFuture<void>(TableServerError("503 upsert refused"));
  store(payload);
  // The row is already stored at this point, so the caller sees a failure although the write took
  // effect.
  if (fault == TableFault::dropAfterApply) return exceptionalFuture<void>(TableServerError("connection reset"));
  if (fault == TableFault::answerLater) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The closure shares ownership of the promise, which keeps the future pending until
    // releaseHeld() runs it.
    held_.push_back([promise] { promise->finish(); });
    return promise->future();
  }
  return QtFuture::makeReadyFuture();
}

QFuture<std::optional<RemoteRow>> InMemoryWorkspaceTable::fetchById(const QString& id) {
  requests_ << QStringLiteral("fetch:") + id;
  const auto fault = nextFault();
  if (fault == TableFault::hang) return hanging<std::optional<RemoteRow>>();
  if (fault) return exceptionalFuture<std::optional<RemoteRow>>(TableServerError("503 fetch refused"));
  if (!rows_.contains(id)) return QtFuture::makeReadyFuture(std::optional<RemoteRow>());
  return QtFuture::makeReadyFuture(std::optional<RemoteRow>(rows_.value(id)));
}

QFuture<ConditionalUpsertResult> InMemoryWorkspaceTable::upsertConditional(const RemoteRow& payload,
                                                                          const std::optional<QString>& expected) {
  const QString id = QString::fromStdString(payload.at("id").get<std::string>());
  requests_ << (expected ? QStringLiteral("update:") : QStringLiteral("insert:")) + id;
  const auto fault = nextFault();
  if (fault == TableFault::hang) return hanging<ConditionalUpsertResult>();
  if (fault == TableFault::serverError) {
    return exceptionalFuture<ConditionalUpsertResult>(TableServerError("503 write refused"));
  }
  ConditionalUpsertResult answer;
  if (!expected) {
    answer.conflict = rows_.contains(id);  // 23505: the record exists
  } else {
    // An update conflicts when the row is missing or has been stamped since: expecting .000001
    // while the row holds .000002 is refused. On a conflict nothing is stored and serverUpdatedAt
    // stays unset.
    answer.conflict = !rows_.contains(id) ||
                      QString::fromStdString(rows_.value(id).at("updated_at").get<std::string>()) != *expected;
  }
  if (!answer.conflict) {
    store(payload);
    answer.serverUpdatedAt = QString::fromStdString(rows_.value(id).at("updated_at").get<std::string>());
  }
  if (fault == TableFault::dropAfterApply) {
    return exceptionalFuture<ConditionalUpsertResult>(TableServerError("connection reset"));
  }
  return QtFuture::makeReadyFuture(answer);
}

}  // namespace quorvi::testing
