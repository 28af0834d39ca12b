#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QFuture>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The remote copy of one synced table. Failures (remote, network,
/// authentication) arrive unchanged in the futures.
class WorkspaceTableRemoteDataSource {
public:
  virtual ~WorkspaceTableRemoteDataSource() = default;

  /// The workspace's rows changed after `cursor` (all of them without
  /// one), in ascending (updated_at, id) order.
  [[nodiscard]] virtual QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>& cursor,
                                                                  const QString& workspaceId) = 0;
  /// Inserts or overwrites by `id`.
  [[nodiscard]] virtual QFuture<void> upsert(const RemoteRow& payload) = 0;
  /// The row with that id, or none.
  [[nodiscard]] virtual QFuture<std::optional<RemoteRow>> fetchById(const QString& id) = 0;
  /// Without `expected`: inserts, and reports a conflict when the record
  /// exists. With it: writes only while the server still holds that
  /// revision, else reports a conflict.
  [[nodiscard]] virtual QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow& payload,
                                                                           const std::optional<QString>& expected) = 0;
};

}  // namespace quorvi
