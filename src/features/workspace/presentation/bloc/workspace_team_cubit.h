#pragma once

#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "core/bloc/cubit.h"
#include "features/workspace/presentation/bloc/workspace_team_state.h"

#include <QDateTime>
#include <QFuture>

#include <chrono>
#include <functional>
#include <memory>

namespace quorvi {

class WorkspaceRepository;

/// How a changing operation of the team ended, for the screens' messages.
enum class WorkspaceTeamOutcome {
  /// The backend took the change (a reload failing afterwards does not
  /// undo that).
  applied,
  /// The backend refused or could not be reached; `error` holds why.
  failed,
  /// Dropped before any call: another change was running, or the member
  /// may not manage the team. Nothing changed.
  notRun,
};

/// The state holder of the owner's team screens: resolves the member's
/// workspace, loads its members and invitations and sends every change to
/// the backend. Only a member who may manage members changes anything; one
/// change runs at a time, a second one is dropped. No operation throws.
class WorkspaceTeamCubit : public SafeEmitMixin<Cubit<WorkspaceTeamState>> {
public:
  using ContextLoader = std::function<QFuture<WorkspaceSessionResolution>()>;
  using Clock = std::function<QDateTime()>;

  WorkspaceTeamCubit(std::shared_ptr<WorkspaceRepository> repository, ContextLoader loadContext,
                     PermissionService permissions = {}, Clock now = {});
  ~WorkspaceTeamCubit() override;

  /// Completes once the state is updated; never fails.
  QFuture<void> load();

  QFuture<WorkspaceTeamOutcome> createCodeInvite(int allowedUses, const WorkspacePermissionSet& permissions,
                                                 std::chrono::milliseconds validity);
  QFuture<WorkspaceTeamOutcome> createEmailInvite(const QString& displayName, const QString& email,
                                                  const WorkspacePermissionSet& permissions,
                                                  std::chrono::milliseconds validity);
  QFuture<WorkspaceTeamOutcome> revokeInvite(const QString& inviteId);
  void clearGeneratedInvite();
  QFuture<WorkspaceTeamOutcome> remove(const QString& memberId);
  QFuture<WorkspaceTeamOutcome> updatePermissions(const QString& memberId, const WorkspacePermissionSet& permissions);
  QFuture<WorkspaceTeamOutcome> setEnabled(const QString& memberId, bool enabled);
  /// Pauses (false) every active assistant or resumes (true) every paused
  /// one, one after another; the first failure stops the rest.
  QFuture<WorkspaceTeamOutcome> setAllAssistantsEnabled(bool enabled);
  /// A decline sends no permissions.
  QFuture<WorkspaceTeamOutcome> review(const QString& memberId, bool approve,
                                       const WorkspacePermissionSet& permissions = {});

  [[nodiscard]] std::optional<WorkspaceMember> memberById(const QString& memberId) const;
  [[nodiscard]] bool canManageMembers() const;

  void close() override;

private:
  [[nodiscard]] bool guardBlocks() const;
  QFuture<WorkspaceTeamOutcome> createInvite(const std::function<QFuture<WorkspaceInvite>(const QDateTime&)>& call,
                                             bool dropSameId, std::chrono::milliseconds validity);
  template <class T>
  QFuture<WorkspaceTeamOutcome> changeAndReload(const std::function<QFuture<T>()>& call);
  void runTargets(std::shared_ptr<struct WorkspaceTeamLoop> loop);

  std::shared_ptr<WorkspaceRepository> repository_;
  ContextLoader loadContext_;
  PermissionService permissions_;
  Clock now_;
  /// Answers arriving after close (or destruction) find it gone and stop.
  std::shared_ptr<int> life_;
};

}  // namespace quorvi
