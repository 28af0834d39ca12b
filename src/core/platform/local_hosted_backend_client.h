#pragma once

#include "core/platform/hosted_backend_client.h"

#include <memory>

namespace quorvi {

class IdentityService;

/// The backend used when none is configured: every table is empty, storage
/// holds nothing, and anything that would need a real backend (a write, a
/// function call, a download) fails with ServerException("BACKEND_NOT_CONFIGURED")
/// rather than pretending to have kept the data.
///
/// Two functions answer for the accounts of this computer: "delete-account"
/// removes the signed-in local account, and "password-reset" fails with
/// status 501 and the error "local_account" (a reset needs the online
/// account service, which can send the code).
class LocalHostedBackendClient final : public HostedBackendClient {
public:
  static constexpr const char* kNotConfiguredCode = "BACKEND_NOT_CONFIGURED";
  static constexpr const char* kLocalAccountError = "local_account";

  /// `identity` is the process's identity service (null: no account functions).
  explicit LocalHostedBackendClient(std::weak_ptr<IdentityService> identity = {});

  QFuture<BackendJson> select(const TableQuery& query) override;
  QFuture<BackendJson> insert(const QString& table, const BackendJson& rows, BackendReturning returning) override;
  QFuture<BackendJson> upsert(const QString& table, const BackendJson& rows,
                              const BackendUpsertOptions& options) override;
  QFuture<BackendJson> update(const TableQuery& target, const BackendJson& values,
                              BackendReturning returning) override;
  QFuture<BackendJson> remove(const TableQuery& target, BackendReturning returning) override;
  QFuture<BackendJson> rpc(const QString& function, const BackendJson& params) override;
  QFuture<BackendJson> invokeFunction(const QString& name, const std::optional<BackendJson>& body) override;
  QFuture<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                             const BackendObjectUpload& how = {}) override;
  QFuture<void> uploadObjectFile(const QString& bucket, const QString& path, const QString& file,
                                 const BackendObjectUpload& how = {}) override;
  QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) override;
  QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) override;
  QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) override;

private:
  std::weak_ptr<IdentityService> identity_;
};

}  // namespace quorvi
