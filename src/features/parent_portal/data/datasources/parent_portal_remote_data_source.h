#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QFuture>
#include <QString>

namespace quorvi {

/// The backend functions of the guardian side. Each future holds the reply
/// object, or a ServerException with an error code for the answers the
/// functions define ("PORTAL_NOT_FOUND", "VERIFICATION_FAILED", the reply's
/// `error`, "UNKNOWN_ERROR"); other failures pass on as they came.
class ParentPortalRemoteDataSource {
public:
  virtual ~ParentPortalRemoteDataSource() = default;
  [[nodiscard]] virtual QFuture<BackendJson> initGuardianSession(const QString& portalToken,
                                                                 const QString& sessionToken) = 0;
  [[nodiscard]] virtual QFuture<BackendJson> getPortalDataForSession(const QString& sessionToken,
                                                                     const QString& studentId) = 0;
  [[nodiscard]] virtual QFuture<BackendJson> addStudentToSession(const QString& sessionToken,
                                                                 const QString& studentCode,
                                                                 const QString& parentPhone) = 0;
};

class ParentPortalRemoteDataSourceImpl final : public ParentPortalRemoteDataSource {
public:
  explicit ParentPortalRemoteDataSourceImpl(HostedBackendClient& client) : client_(client) {}

  QFuture<BackendJson> initGuardianSession(const QString& portalToken, const QString& sessionToken) override;
  QFuture<BackendJson> getPortalDataForSession(const QString& sessionToken, const QString& studentId) override;
  QFuture<BackendJson> addStudentToSession(const QString& sessionToken, const QString& studentCode,
                                           const QString& parentPhone) override;

private:
  HostedBackendClient& client_;
};

}  // namespace quorvi
