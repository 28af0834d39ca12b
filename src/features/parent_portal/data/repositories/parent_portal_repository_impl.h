/*
 * Puts the local and remote guardian data sources behind the abstract ParentPortalRepository, so
 * PortalCubit can work with futures of results and depend on neither source.
 */
#pragma once

#include "features/parent_portal/domain/repositories/parent_portal_repository.h"

#include <QObject>

#include <memory>

namespace quorvi {

// Forward declarations are enough because std::shared_ptr members accept incomplete types; code
// that constructs the repository includes the data sources' own headers.
class GuardianSessionLocalDataSource;
class ParentPortalRemoteDataSource;

/// Turns the backend functions' replies into the guardian entities and
/// every failure into a ServerFailure; nothing is retried.
class ParentPortalRepositoryImpl final : public QObject, public ParentPortalRepository {
  Q_OBJECT
public:
  ParentPortalRepositoryImpl(std::shared_ptr<GuardianSessionLocalDataSource> local,
                             std::shared_ptr<ParentPortalRemoteDataSource> remote, QObject* parent = nullptr);

  QFuture<Result<std::pair<GuardianSession, PortalData>>> initGuardianSession(const QString& portalToken) override;
  QFuture<Result<PortalData>> getPortalDataForSession(const QString& studentId) override;
  QFuture<Result<LinkedStudent>> addStudentToSession(const QString& studentCode, const QString& parentPhone) override;

private:
  std::shared_ptr<GuardianSessionLocalDataSource> local_;
  std::shared_ptr<ParentPortalRemoteDataSource> remote_;
};

}  // namespace quorvi
