#pragma once

#include "features/workspace/domain/workspace_repository.h"

#include <QObject>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace quorvi {

class WorkspaceContextStore;
class WorkspaceRemoteDataSource;

/// The workspace repository over the backend's procedures and tables.
/// Operations fail (in their futures) with the remote data source's
/// workspace error kinds, a std::logic_error "Workspace operation returned
/// no data." for an empty reply, or WorkspaceReplyTypeError for an
/// unreadable row. Every context obtained is written to the context store
/// before it is returned; a failed call leaves the store as it was.
class WorkspaceRepositoryImpl final : public QObject, public WorkspaceRepository {
  Q_OBJECT
public:
  WorkspaceRepositoryImpl(std::shared_ptr<WorkspaceRemoteDataSource> remote, std::shared_ptr<WorkspaceContextStore> store,
                          std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); },
                          QObject* parent = nullptr);
  ~WorkspaceRepositoryImpl() override;

  QFuture<std::optional<WorkspaceContext>> resolveCurrentMembership() override;
  QFuture<std::optional<WorkspaceContext>> claimEmailInvitation(const std::optional<QString>& displayName) override;
  QFuture<WorkspaceContext> bootstrapOwner(const QString& displayName, const QString& email,
                                           const QString& workspaceName) override;
  QFuture<WorkspaceContext> submitJoinRequest(const QString& inviteCode, const QString& displayName,
                                              const QString& email) override;
  QFuture<QList<WorkspaceInvite>> getInvites(const QString& workspaceId) override;
  QFuture<QList<WorkspaceMember>> getMembers(const QString& workspaceId) override;
  QFuture<WorkspaceInvite> createCodeInvite(const QString& workspaceId, const QDateTime& expiresAt, int allowedUses,
                                            const WorkspacePermissionSet& permissions) override;
  QFuture<WorkspaceInvite> createEmailInvite(const QString& workspaceId, const std::optional<QString>& displayName,
                                             const QString& email, const QDateTime& expiresAt,
                                             const WorkspacePermissionSet& permissions) override;
  QFuture<void> revokeInvite(const QString& inviteId) override;
  QFuture<void> removeMember(const QString& membershipId) override;
  QFuture<WorkspaceMember> updatePermissions(const QString& membershipId,
                                             const WorkspacePermissionSet& permissions) override;
  QFuture<WorkspaceMember> setMemberEnabled(const QString& membershipId, bool enabled) override;
  QFuture<WorkspaceMember> reviewRequest(const QString& membershipId, bool approve,
                                         const WorkspacePermissionSet& permissions) override;

  /// The message of the state error for an empty reply.
  static constexpr const char* kNoDataMessage = "Workspace operation returned no data.";

private:
  QFuture<std::optional<WorkspaceContext>> optionalContext(const QString& procedure,
                                                           const nlohmann::ordered_json& parameters);
  QFuture<WorkspaceContext> requiredContext(const QString& procedure, const nlohmann::ordered_json& parameters);
  QFuture<WorkspaceContext> storeContext(QFuture<WorkspaceContext> context);
  QFuture<WorkspaceMember> firstMember(const QString& procedure, const nlohmann::ordered_json& parameters);

  std::shared_ptr<WorkspaceRemoteDataSource> remote_;
  std::shared_ptr<WorkspaceContextStore> store_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
