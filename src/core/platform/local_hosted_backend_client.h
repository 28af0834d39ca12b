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

  QFuture<QJsonArray> select(const QString& table, const QList<BackendFilter>& filters = {}) override;
  QFuture<QJsonArray> upsert(const QString& table, const QJsonArray& rows) override;
  QFuture<void> remove(const QString& table, const QList<BackendFilter>& filters) override;
  QFuture<QJsonValue> rpc(const QString& function, const QJsonObject& params = {}) override;
  QFuture<QJsonValue> invokeFunction(const QString& name, const QJsonObject& body = {}) override;
  QFuture<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes) override;
  QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) override;
  QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) override;
  QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) override;
};

}  // namespace quorvi
