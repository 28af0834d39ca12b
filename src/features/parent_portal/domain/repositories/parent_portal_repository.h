#pragma once

#include "core/error/result.h"
#include "features/parent_portal/domain/entities/guardian_session.h"
#include "features/parent_portal/domain/entities/portal_data.h"

#include <QFuture>

#include <utility>

namespace quorvi {

/// The guardian side's data access. Every future settles with a value or a
/// ServerFailure whose message is an error code; none holds an exception.
class ParentPortalRepository {
public:
  virtual ~ParentPortalRepository() = default;

  /// Opens (or reopens) the device's session for the link's portal token.
  [[nodiscard]] virtual QFuture<Result<std::pair<GuardianSession, PortalData>>> initGuardianSession(
      const QString& portalToken) = 0;
  /// The document of a student linked to the session.
  [[nodiscard]] virtual QFuture<Result<PortalData>> getPortalDataForSession(const QString& studentId) = 0;
  /// Links a further student, verified by code and parent phone.
  [[nodiscard]] virtual QFuture<Result<LinkedStudent>> addStudentToSession(const QString& studentCode,
                                                                           const QString& parentPhone) = 0;
};

}  // namespace quorvi
