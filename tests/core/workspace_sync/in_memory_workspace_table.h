#pragma once

// A workspace table as the backend keeps it, in memory: server-stamped
// text updated_at (several rows may share one), refusal of a duplicate
// insert, conditional writes against the stored revision, rows ordered by
// (updated_at, id), and faults injected per request.
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QList>
#include <QMap>
#include <QPromise>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quorvi::testing {

/// What the next request meets.
enum class TableFault {
  serverError,      // refused before anything is written (503)
  dropAfterApply,   // written, then the answer is lost
  hang,             // never answers
  answerLater,      // written at once, answered at releaseHeld()
};

class InMemoryWorkspaceTable final : public WorkspaceTableRemoteDataSource {
public:
  QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>& cursor, const QString& workspaceId) override;
  QFuture<void> upsert(const RemoteRow& payload) override;
  QFuture<std::optional<RemoteRow>> fetchById(const QString& id) override;
  QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow& payload,
                                                     const std::optional<QString>& expected) override;

  /// Another member writes a row (stamped by the server).
  void writeByAnotherMember(RemoteRow row);
  /// The next writes share the current stamp instead of each taking a new one.
  void holdStamp(bool hold) { holdStamp_ = hold; }

  void injectFault(TableFault fault) { faults_.push_back(fault); }
  /// Sends the answers held back by answerLater.
  void releaseHeld();
  [[nodiscard]] const QMap<QString, RemoteRow>& rows() const { return rows_; }
  /// "upsert:<id>", "insert:<id>", "update:<id>", "fetch:<id>", "pull", in order.
  [[nodiscard]] const QStringList& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

private:
  /// Applies the next fault: true when the request must stop here.
  std::optional<TableFault> nextFault();
  QString stamp();
  template <class T>
  QFuture<T> hanging();
  void store(const RemoteRow& payload);

  QMap<QString, RemoteRow> rows_;
  QStringList requests_;
  std::deque<TableFault> faults_;
  std::vector<std::shared_ptr<void>> hung_;
  std::vector<std::function<void()>> held_;
  qint64 clock_ = 0;
  bool holdStamp_ = false;
};

}  // namespace quorvi::testing
