#pragma once

#include "core/platform/hosted_backend_client.h"

namespace quorvi {

/// The backend used when none is configured: every table is empty, storage
/// holds nothing, and anything that would need a real backend (a write, a
/// function call, a download) fails with ServerException("BACKEND_NOT_CONFIGURED")
/// rather than pretending to have kept the data.
class LocalHostedBackendClient final : public HostedBackendClient {
public:
  static constexpr const char* kNotConfiguredCode = "BACKEND_NOT_CONFIGURED";

  QFuture<BackendJson> select(const TableQuery& query) override;
  QFuture<BackendJson> insert(const QString& table, const BackendJson& rows, BackendReturning returning) override;
  QFuture<BackendJson> upsert(const QString& table, const BackendJson& rows,
                              const BackendUpsertOptions& options) override;
  QFuture<BackendJson> update(const TableQuery& target, const BackendJson& values,
                              BackendReturning returning) override;
  QFuture<BackendJson> remove(const TableQuery& target, BackendReturning returning) override;
  QFuture<BackendJson> rpc(const QString& function, const BackendJson& params) override;
  QFuture<BackendJson> invokeFunction(const QString& name, const std::optional<BackendJson>& body) override;
  QFuture<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes) override;
  QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) override;
  QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) override;
  QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) override;
};

}  // namespace quorvi
