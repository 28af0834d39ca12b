#pragma once

#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QObject>

#include <chrono>

namespace quorvi {

class HostedBackendClient;

/// A synced table read and written directly as the hosted backend's REST
/// table. Pulls page by keyset on (updated_at, id), 1000 rows a page; a
/// conditional push inserts (a duplicate key is a conflict) or updates only
/// the row still holding the expected `updated_at`. Every request has
/// `requestLimit`, so a hung request cannot hold a sync run.
class SupabaseWorkspaceTableRemoteDataSource final : public QObject, public WorkspaceTableRemoteDataSource {
public:
  static constexpr int kPageSize = 1000;
  static constexpr std::chrono::milliseconds kDefaultRequestLimit{15000};

  SupabaseWorkspaceTableRemoteDataSource(HostedBackendClient& client, QString remoteTable,
                                         std::chrono::milliseconds requestLimit = kDefaultRequestLimit,
                                         QObject* parent = nullptr);

  [[nodiscard]] const QString& remoteTable() const { return table_; }

  QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>& cursor, const QString& workspaceId) override;
  QFuture<void> upsert(const RemoteRow& payload) override;
  QFuture<std::optional<RemoteRow>> fetchById(const QString& id) override;
  QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow& payload,
                                                     const std::optional<QString>& expected) override;

private:
  template <class T>
  QFuture<T> limited(QFuture<T> request);

  HostedBackendClient& client_;
  QString table_;
  std::chrono::milliseconds requestLimit_;
};

}  // namespace quorvi
