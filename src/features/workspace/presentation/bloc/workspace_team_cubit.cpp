/*
 * Drives the team screens: it loads the context, members and invitations into one state and sends
 * changes to the repository. Each change passes the same guard, marks the state as submitting,
 * makes its call and settles a future with an outcome. Creating or revoking an invitation edits
 * the listed invitations locally, while member changes reload everything from the backend.
 * Callbacks check a weak copy of life_ before they touch the cubit, since an answer can arrive
 * after it has been closed or destroyed.
 */
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"

#include "core/di/async_support.h"
#include "core/platform/future_support.h"
#include "features/workspace/domain/workspace_repository.h"

#include <QPromise>

#include <utility>

namespace quorvi {

namespace {

using TeamOutcomePromise = std::shared_ptr<QPromise<WorkspaceTeamOutcome>>;

QFuture<WorkspaceTeamOutcome> teamOutcomeNow(WorkspaceTeamOutcome outcome) {
  return readyFuture(outcome);
}

// Whoever takes this promise must settle it on every path, or the caller's future never completes.
TeamOutcomePromise startedTeamPromise() {
  auto promise = std::make_shared<QPromise<WorkspaceTeamOutcome>>();
  promise->start();
  return promise;
}

void settleTeamPromise(const TeamOutcomePromise& promise, WorkspaceTeamOutcome outcome) {
  // The result has to be added before finishing, as a finished promise takes no more results.
  promise->addResult(outcome);
  promise->finish();
}

/// Runs `call` and turns what it throws into a failed future.
template <class T>
QFuture<T> startTeamCall(const std::function<QFuture<T>()>& call) {
  // A throw before a future exists would otherwise escape after the state was marked as
  // submitting, leaving it blocked. Callers handle both kinds of failure through futureException.
  try {
    return call();
  } catch (...) {
    return failedFuture<T>(std::current_exception());
  }
}

}  // namespace

/// The pause-all loop's progress.
struct WorkspaceTeamLoop {
  // Member ids collected when the loop starts; a reload in the meantime does not alter them.
  QStringList targets;
  bool enabled = false;
  // Index of the target to send now; it advances only after a success.
  int next = 0;
  TeamOutcomePromise promise;
};

// An empty clock is replaced by the system time. The number held by life_ has no meaning; only the
// pointer's lifetime counts.
WorkspaceTeamCubit::WorkspaceTeamCubit(std::shared_ptr<WorkspaceRepository> repository, ContextLoader loadContext,
                                       PermissionService permissions, Clock now)
    : SafeEmitMixin(WorkspaceTeamState{}),
      repository_(std::move(repository)),
      loadContext_(std::move(loadContext)),
      permissions_(permissions),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })),
      life_(std::make_shared<int>(0)) {}

WorkspaceTeamCubit::~WorkspaceTeamCubit() = default;

void WorkspaceTeamCubit::close() {
  // Released before the base class closes, so a callback running from then on already finds it
  // expired.
  life_.reset();
  SafeEmitMixin::close();
}

bool WorkspaceTeamCubit::canManageMembers() const {
  // False until a context has been loaded, so changes stay blocked before the first successful
  // load.
  return state().context && permissions_.can(*state().context, WorkspacePermission::manageMembers);
}

// Only a running change blocks another one; a running load does not.
bool WorkspaceTeamCubit::guardBlocks() const { return !canManageMembers() || state().isSubmitting; }

std::optional<WorkspaceMember> WorkspaceTeamCubit::memberById(const QString& memberId) const {
  for (const WorkspaceMember& member : state().members) {
    // Returns a copy, which stays valid when a later state replaces the list.
    if (member.id == memberId) return member;
  }
  return std::nullopt;
}

QFuture<void> WorkspaceTeamCubit::load() {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  if (isClosed()) {
    promise->finish();
    return done;
  }
  // Marks the state as loading and clears the previous error, while the lists already shown stay
  // in place.
  emit(state().copyWith({}, {}, {}, {}, false, true, {}, {}, true));
  std::weak_ptr<int> life = life_;
  // Puts the error into the state if the cubit is still open, and finishes the promise in either
  // case. The future itself does not fail.
  auto fail = [this, life, promise](const std::exception_ptr& error) {
    if (!life.expired()) emit(state().copyWith({}, {}, {}, {}, false, false, {}, describeException(error)));
    promise->finish();
  };
  QFuture<WorkspaceSessionResolution> resolving = startTeamCall(std::function(loadContext_));
  whenFinished(resolving, [this, life, promise, fail](const QFuture<WorkspaceSessionResolution>& resolved) {
    // Must come before permissions_ and repository_ are used below, because both are reached
    // through this.
    if (life.expired()) return promise->finish();
    if (std::exception_ptr error = futureException(resolved)) return fail(error);
    const std::optional<WorkspaceContext> context = resolved.result().context;
    // An account without a workspace ends the load here, with no error.
    if (!context) {
      emit(state().copyWith({}, {}, {}, {}, false, false));
      return promise->finish();
    }
    // The context is still stored, so that canManageMembers can answer, but members and
    // invitations are not requested.
    if (!permissions_.can(*context, WorkspacePermission::manageMembers)) {
      emit(state().copyWith(context, {}, {}, {}, false, false));
      return promise->finish();
    }
    const QString workspaceId = context->workspaceId;
    // Both requests are started before either is awaited. The nested callbacks then continue only
    // when both have finished, whichever comes first.
    QFuture<QList<WorkspaceMember>> members =
        startTeamCall(std::function([this, workspaceId] { return repository_->getMembers(workspaceId); }));
    QFuture<QList<WorkspaceInvite>> invites =
        startTeamCall(std::function([this, workspaceId] { return repository_->getInvites(workspaceId); }));
    whenFinished(members, [this, life, promise, fail, context, invites](const QFuture<QList<WorkspaceMember>>& m) {
      whenFinished(invites, [this, life, promise, fail, context, m](const QFuture<QList<WorkspaceInvite>>& i) {
        if (life.expired()) return promise->finish();
        // When both requests fail, the members' error is the one reported.
        if (std::exception_ptr error = futureException(m)) return fail(error);
        if (std::exception_ptr error = futureException(i)) return fail(error);
        // Both lists are published in one state, so no listener sees new members beside old
        // invitations.
        emit(state().copyWith(context, m.result(), i.result(), {}, false, false));
        promise->finish();
      });
    });
  });
  return done;
}

// The common path of code and e-mail invitations. The given call receives the expiry, computed
// from the clock at submission: a validity of 86400000 ms ends 24 hours later.
QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::createInvite(
    const std::function<QFuture<WorkspaceInvite>(const QDateTime&)>& call, bool dropSameId,
    std::chrono::milliseconds validity) {
  if (!state().context || guardBlocks()) return teamOutcomeNow(WorkspaceTeamOutcome::notRun);
  // Also drops the previously generated invitation, so an old code is not shown while the new one
  // is pending or after it fails.
  emit(state().copyWith({}, {}, {}, {}, true, {}, true, {}, true));
  // An absolute span: a clock change inside it does not shorten it.
  const QDateTime expiresAt = now_().addMSecs(validity.count());
  TeamOutcomePromise promise = startedTeamPromise();
  std::weak_ptr<int> life = life_;
  QFuture<WorkspaceInvite> created = startTeamCall(std::function([call, expiresAt] { return call(expiresAt); }));
  whenFinished(created, [this, life, promise, dropSameId](const QFuture<WorkspaceInvite>& done) {
    // Settles the promise after close too, so the caller is not left waiting.
    if (life.expired()) return settleTeamPromise(promise, WorkspaceTeamOutcome::notRun);
    if (std::exception_ptr error = futureException(done)) {
      emit(state().copyWith({}, {}, {}, {}, false, {}, false, describeException(error)));
      return settleTeamPromise(promise, WorkspaceTeamOutcome::failed);
    }
    const WorkspaceInvite invite = done.result();
    QList<WorkspaceInvite> invites{invite};
    // Reads the list as it is now, not as it was at submission, so a load that finished in between
    // is kept. With dropSameId, a new B before the list A, B gives B, A; without it, the old entry
    // stays.
    for (const WorkspaceInvite& listed : state().invites) {
      if (!dropSameId || listed.id != invite.id) invites.append(listed);
    }
    emit(state().copyWith({}, {}, invites, invite, false, {}, false));
    settleTeamPromise(promise, WorkspaceTeamOutcome::applied);
  });
  return promise->future();
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::createCodeInvite(int allowedUses,
                                                                   const WorkspacePermissionSet& permissions,
                                                                   std::chrono::milliseconds validity) {
  // The id is empty only without a context, and createInvite then returns notRun before the call
  // is made, so an empty id does not reach the repository.
  const QString workspaceId = state().context ? state().context->workspaceId : QString();
  return createInvite(
      [this, workspaceId, allowedUses, permissions](const QDateTime& expiresAt) {
        return repository_->createCodeInvite(workspaceId, expiresAt, allowedUses, permissions);
      },
      false, validity);
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::createEmailInvite(const QString& displayName, const QString& email,
                                                                    const WorkspacePermissionSet& permissions,
                                                                    std::chrono::milliseconds validity) {
  const QString workspaceId = state().context ? state().context->workspaceId : QString();
  // An empty name is sent as absent; a name of spaces is sent as it stands.
  const std::optional<QString> name = displayName.isEmpty() ? std::nullopt : std::optional<QString>(displayName);
  return createInvite(
      [this, workspaceId, name, email, permissions](const QDateTime& expiresAt) {
        return repository_->createEmailInvite(workspaceId, name, email, expiresAt, permissions);
      },
      true, validity);
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::revokeInvite(const QString& inviteId) {
  if (guardBlocks()) return teamOutcomeNow(WorkspaceTeamOutcome::notRun);
  // Unlike creation, this keeps the generated invitation for now; it goes only once the backend
  // has accepted the revocation.
  emit(state().copyWith({}, {}, {}, {}, false, {}, true, {}, true));
  TeamOutcomePromise promise = startedTeamPromise();
  std::weak_ptr<int> life = life_;
  QFuture<void> revoked = startTeamCall(std::function([this, inviteId] { return repository_->revokeInvite(inviteId); }));
  whenFinished(revoked, [this, life, promise, inviteId](const QFuture<void>& done) {
    if (life.expired()) return settleTeamPromise(promise, WorkspaceTeamOutcome::notRun);
    if (std::exception_ptr error = futureException(done)) {
      emit(state().copyWith({}, {}, {}, {}, false, {}, false, describeException(error)));
      return settleTeamPromise(promise, WorkspaceTeamOutcome::failed);
    }
    QList<WorkspaceInvite> invites;
    for (const WorkspaceInvite& listed : state().invites) {
      if (listed.id != inviteId) invites.append(listed);
    }
    // When the revoked invitation is the one just generated, it is cleared together with its list
    // entry, so a dead code does not remain on display.
    const bool wasGenerated = state().generatedInvite && state().generatedInvite->id == inviteId;
    emit(state().copyWith({}, {}, invites, {}, wasGenerated, {}, false));
    settleTeamPromise(promise, WorkspaceTeamOutcome::applied);
  });
  return promise->future();
}

void WorkspaceTeamCubit::clearGeneratedInvite() {
  // Without a generated invitation no state is emitted. This touches only local state, so it needs
  // no permission check.
  if (!state().generatedInvite) return;
  emit(state().copyWith({}, {}, {}, {}, true));
}

// The common path of single-member changes. T is deduced from the repository call: void for a
// removal, WorkspaceMember for the others. The answer's value is not used, because the reload
// brings the current members.
template <class T>
QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::changeAndReload(const std::function<QFuture<T>()>& call) {
  if (guardBlocks()) return teamOutcomeNow(WorkspaceTeamOutcome::notRun);
  emit(state().copyWith({}, {}, {}, {}, false, {}, true, {}, true));
  TeamOutcomePromise promise = startedTeamPromise();
  std::weak_ptr<int> life = life_;
  QFuture<T> changed = startTeamCall(call);
  whenFinished(changed, [this, life, promise](const QFuture<T>& done) {
    if (life.expired()) return settleTeamPromise(promise, WorkspaceTeamOutcome::notRun);
    if (std::exception_ptr error = futureException(done)) {
      emit(state().copyWith({}, {}, {}, {}, false, {}, false, describeException(error)));
      return settleTeamPromise(promise, WorkspaceTeamOutcome::failed);
    }
    // Submitting ends before the reload starts, so another change is accepted while the lists are
    // still loading. The returned future waits for the reload.
    emit(state().copyWith({}, {}, {}, {}, false, {}, false));
    // The backend has taken the change: a failed reload leaves its own
    // error but does not turn the change into a failure.
    whenFinished(load(), [promise](const QFuture<void>&) { settleTeamPromise(promise, WorkspaceTeamOutcome::applied); });
  });
  return promise->future();
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::remove(const QString& memberId) {
  // The member's id goes to the repository as its membershipId.
  return changeAndReload(std::function([this, memberId] { return repository_->removeMember(memberId); }));
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::updatePermissions(const QString& memberId,
                                                                    const WorkspacePermissionSet& permissions) {
  return changeAndReload(
      std::function([this, memberId, permissions] { return repository_->updatePermissions(memberId, permissions); }));
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::setEnabled(const QString& memberId, bool enabled) {
  return changeAndReload(
      std::function([this, memberId, enabled] { return repository_->setMemberEnabled(memberId, enabled); }));
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::review(const QString& memberId, bool approve,
                                                         const WorkspacePermissionSet& permissions) {
  const WorkspacePermissionSet sent = approve ? permissions : WorkspacePermissionSet{};
  return changeAndReload(
      std::function([this, memberId, approve, sent] { return repository_->reviewRequest(memberId, approve, sent); }));
}

QFuture<WorkspaceTeamOutcome> WorkspaceTeamCubit::setAllAssistantsEnabled(bool enabled) {
  if (guardBlocks()) return teamOutcomeNow(WorkspaceTeamOutcome::notRun);
  // Only members in the opposite status are picked. With an active owner, an active assistant A
  // and a disabled assistant B, pausing targets A and resuming targets B.
  const WorkspaceMemberStatus from = enabled ? WorkspaceMemberStatus::disabled : WorkspaceMemberStatus::active;
  auto loop = std::make_shared<WorkspaceTeamLoop>();
  for (const WorkspaceMember& member : state().members) {
    if (member.role == WorkspaceRole::assistant && member.status == from) loop->targets.append(member.id);
  }
  // Checked before the state is marked as submitting, so having nothing to do emits nothing.
  if (loop->targets.isEmpty()) return teamOutcomeNow(WorkspaceTeamOutcome::notRun);
  // Stays set until the loop ends, which keeps other changes out between two targets.
  emit(state().copyWith({}, {}, {}, {}, false, {}, true, {}, true));
  loop->enabled = enabled;
  loop->promise = startedTeamPromise();
  QFuture<WorkspaceTeamOutcome> done = loop->promise->future();
  runTargets(loop);
  return done;
}

// Handles one target and calls itself again from the answer's callback, so the next request is
// sent only after the previous one succeeded. The shared loop keeps the progress alive between
// steps.
void WorkspaceTeamCubit::runTargets(std::shared_ptr<WorkspaceTeamLoop> loop) {
  std::weak_ptr<int> life = life_;
  // Two targets take three calls, with next at 0, 1 and 2; the last one only ends the submission
  // and reloads.
  if (loop->next >= loop->targets.size()) {
    emit(state().copyWith({}, {}, {}, {}, false, {}, false));
    whenFinished(load(), [promise = loop->promise](const QFuture<void>&) {
      settleTeamPromise(promise, WorkspaceTeamOutcome::applied);
    });
    return;
  }
  const QString memberId = loop->targets[loop->next];
  QFuture<WorkspaceMember> changed = startTeamCall(
      std::function([this, memberId, enabled = loop->enabled] { return repository_->setMemberEnabled(memberId, enabled); }));
  whenFinished(changed, [this, life, loop](const QFuture<WorkspaceMember>& done) {
    // Closing the cubit stops the loop here: the remaining targets are not sent.
    if (life.expired()) return settleTeamPromise(loop->promise, WorkspaceTeamOutcome::notRun);
    // Nothing is rolled back. If B fails among A, B and C, A keeps its new status, C is not sent
    // and the outcome is failed; the reload then shows where each member stands.
    if (std::exception_ptr error = futureException(done)) {
      const QString text = describeException(error);
      emit(state().copyWith({}, {}, {}, {}, false, {}, false, text));
      // The reload clears `error`; the caller that awaits this finds it again.
      whenFinished(load(), [this, life, loop, text](const QFuture<void>&) {
        // The check is needed again because load finishes its future after a close as well.
        if (!life.expired()) emit(state().copyWith({}, {}, {}, {}, false, {}, {}, text));
        settleTeamPromise(loop->promise, WorkspaceTeamOutcome::failed);
      });
      return;
    }
    ++loop->next;
    runTargets(loop);
  });
}

}  // namespace quorvi
