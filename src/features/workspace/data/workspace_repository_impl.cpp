/*
 * Carries out workspace operations as remote procedure calls or table reads and turns the JSON
 * replies into domain values, all through futures. Calls that yield a WorkspaceContext run through
 * optionalContext or requiredContext, and both hand the parsed context to storeContext, so the
 * caller's future completes with a context only after the store has written it. Calls that yield
 * members or invites map the reply and leave the store alone. Replies are parsed in callbacks
 * bound to this object, and an exception thrown while mapping one ends up in the returned future.
 */
#include "features/workspace/data/workspace_repository_impl.h"

#include "core/platform/future_support.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_reply_reader.h"
#include "core/access/workspace_context_store.h"
#include "features/workspace/domain/workspace_invite.h"
#include "features/workspace/domain/workspace_member.h"

#include <QPromise>

#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

using RepoJson = nlohmann::ordered_json;

/// `future`'s value mapped by `map` (on `context`'s thread); a failure of
/// either passes on.
template <class T, class S, class Map>
QFuture<T> workspaceRepoMap(const QFuture<S>& future, QObject* context, Map map) {
  // QPromise can only be moved, so a shared pointer lets the callback hold it and stay copyable.
  // It also keeps the promise alive after this function has returned.
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  onFinished(future, context, [promise, map = std::move(map)](const QFuture<S>& done) {
    try {
      // Rethrowing sends a failed call to the same handler as a throw from `map`, and `map` never
      // runs on a failed future.
      if (auto error = futureException(done)) std::rethrow_exception(error);
      if constexpr (std::is_void_v<T>) {
        // A void promise has no result to add, but `map` still runs so that it can reject the
        // reply by throwing.
        map(done.result());
      } else {
        promise->addResult(map(done.result()));
      }
    } catch (...) {
      promise->setException(std::current_exception());
    }
    // Reached after success and failure alike; without it, a future holding only a result or an
    // exception would not report that it has finished.
    promise->finish();
  });
  return promise->future();
}

// Separates an unreadable reply from an empty one: `{}` throws WorkspaceReplyTypeError, `[]`
// throws the no-data error, and `[a, b]` yields a and ignores b. The result refers into `reply`,
// so it must not outlive it.
const RepoJson& workspaceRepoFirstRow(const RepoJson& reply) {
  if (!reply.is_array()) throw WorkspaceReplyTypeError("workspace reply: expected a list of rows");
  if (reply.empty()) throw std::logic_error(WorkspaceRepositoryImpl::kNoDataMessage);
  return reply.front();
}

// Starting from an explicit array makes an empty set go out as `[]`; a default-constructed value
// would go out as null.
RepoJson workspaceRepoNames(const WorkspacePermissionSet& permissions) {
  RepoJson names = RepoJson::array();
  for (const QString& name : toWire(permissions)) names.push_back(name.toStdString());
  return names;
}

// Converting to UTC first puts a Z at the end of the text, where a local time would be written
// without any offset. Noon at UTC+3 becomes 09:00:00.000Z.
std::string workspaceRepoUtc(const QDateTime& time) {
  return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// An absent text becomes JSON null, so its key is still sent; a present but empty text stays an
// empty string.
RepoJson workspaceRepoOptionalText(const std::optional<QString>& text) {
  return text ? RepoJson(text->toStdString()) : RepoJson();
}

}  // namespace

// The clock is kept as a function because the invite calls read it when their reply is parsed, not
// when the request is made.
WorkspaceRepositoryImpl::WorkspaceRepositoryImpl(std::shared_ptr<WorkspaceRemoteDataSource> remote,
                                                 std::shared_ptr<WorkspaceContextStore> store,
                                                 std::function<QDateTime()> clock, QObject* parent)
    : QObject(parent), remote_(std::move(remote)), store_(std::move(store)), clock_(std::move(clock)) {}

WorkspaceRepositoryImpl::~WorkspaceRepositoryImpl() = default;

// Chains a store write behind `context` and passes the value on once the write has succeeded. A
// failed write fails the whole operation, even though the context itself was obtained.
QFuture<WorkspaceContext> WorkspaceRepositoryImpl::storeContext(QFuture<WorkspaceContext> context) {
  auto promise = std::make_shared<QPromise<WorkspaceContext>>();
  promise->start();
  auto store = store_;
  onFinished(context, this, [this, promise, store](const QFuture<WorkspaceContext>& read) {
    // Leaving here, before the write, is what keeps the stored context unchanged after a failed
    // call.
    if (auto error = futureException(read)) {
      promise->setException(error);
      promise->finish();
      return;
    }
    const WorkspaceContext value = read.result();
    QFuture<void> written;
    // The store may throw at once instead of returning a failed future; wrapping the exception
    // lets the one handler below deal with both.
    try {
      written = store->write(value);
    } catch (...) {
      written = exceptionalFuture<void>(std::current_exception());
    }
    // `value` is captured by copy because the enclosing callback may have returned before the
    // write finishes.
    onFinished(written, this, [promise, value](const QFuture<void>& done) {
      if (auto error = futureException(done)) promise->setException(error);
      else promise->addResult(value);
      promise->finish();
    });
  });
  return promise->future();
}

// Has three outcomes: a failure, an empty list that succeeds with no context, and a first row that
// is stored and then returned. requiredContext differs in treating the empty list as an error.
QFuture<std::optional<WorkspaceContext>> WorkspaceRepositoryImpl::optionalContext(const QString& procedure,
                                                                                  const RepoJson& parameters) {
  auto promise = std::make_shared<QPromise<std::optional<WorkspaceContext>>>();
  promise->start();
  onFinished(remote_->rpc(procedure, parameters), this, [this, promise](const QFuture<RepoJson>& done) {
    std::optional<WorkspaceContext> context;
    try {
      if (auto error = futureException(done)) std::rethrow_exception(error);
      const RepoJson reply = done.result();
      if (!reply.is_array()) throw WorkspaceReplyTypeError("workspace reply: expected a list of rows");
      // No row is a valid answer here. The early return skips the store, so an earlier stored
      // context stays in place.
      if (reply.empty()) {
        promise->addResult(std::nullopt);
        promise->finish();
        return;
      }
      context = WorkspaceReplyReader::context(reply.front());
    } catch (...) {
      promise->setException(std::current_exception());
      promise->finish();
      // Returning here also keeps the empty optional from being dereferenced below.
      return;
    }
    // The context is already parsed, so it is wrapped in a finished future to fit storeContext,
    // which also reports any write failure.
    onFinished(storeContext(QtFuture::makeReadyFuture(*context)), this,
               [promise](const QFuture<WorkspaceContext>& stored) {
                 if (auto error = futureException(stored)) promise->setException(error);
                 else promise->addResult(stored.result());
                 promise->finish();
               });
  });
  return promise->future();
}

// Parsing happens inside the mapped future, so a missing or unreadable row reaches storeContext as
// a failure and nothing is written.
QFuture<WorkspaceContext> WorkspaceRepositoryImpl::requiredContext(const QString& procedure,
                                                                   const RepoJson& parameters) {
  return storeContext(workspaceRepoMap<WorkspaceContext>(
      remote_->rpc(procedure, parameters), this,
      [](const RepoJson& reply) { return WorkspaceReplyReader::context(workspaceRepoFirstRow(reply)); }));
}

// Shared by the calls that change one membership. The updated member goes only to the caller; the
// stored context is not refreshed from it.
QFuture<WorkspaceMember> WorkspaceRepositoryImpl::firstMember(const QString& procedure, const RepoJson& parameters) {
  return workspaceRepoMap<WorkspaceMember>(remote_->rpc(procedure, parameters), this, [](const RepoJson& reply) {
    return WorkspaceReplyReader::member(workspaceRepoFirstRow(reply));
  });
}

// Takes no arguments, but still sends an empty JSON object rather than null.
QFuture<std::optional<WorkspaceContext>> WorkspaceRepositoryImpl::resolveCurrentMembership() {
  return optionalContext(QStringLiteral("resolve_workspace_context"), RepoJson::object());
}

QFuture<std::optional<WorkspaceContext>> WorkspaceRepositoryImpl::claimEmailInvitation(
    const std::optional<QString>& displayName) {
  return optionalContext(QStringLiteral("claim_workspace_email_invitation"),
                         RepoJson{{"member_display_name", workspaceRepoOptionalText(displayName)}});
}

// These keys carry a p_ prefix that the other procedures' keys here lack, so parameter objects
// cannot be swapped between calls.
QFuture<WorkspaceContext> WorkspaceRepositoryImpl::bootstrapOwner(const QString& displayName, const QString& email,
                                                                  const QString& workspaceName) {
  return requiredContext(QStringLiteral("bootstrap_workspace"),
                         RepoJson{{"p_workspace_name", workspaceName.toStdString()},
                                  {"p_member_display_name", displayName.toStdString()},
                                  {"p_member_email", email.toStdString()}});
}

QFuture<WorkspaceContext> WorkspaceRepositoryImpl::submitJoinRequest(const QString& inviteCode,
                                                                     const QString& displayName,
                                                                     const QString& email) {
  // Spaces around the code and its letter case do not matter: " ab12 " is sent as "AB12". Name and
  // email go out as given.
  return requiredContext(QStringLiteral("submit_workspace_join_request"),
                         RepoJson{{"invite_code", inviteCode.trimmed().toUpper().toStdString()},
                                  {"member_display_name", displayName.toStdString()},
                                  {"member_email", email.toStdString()}});
}

QFuture<QList<WorkspaceInvite>> WorkspaceRepositoryImpl::getInvites(const QString& workspaceId) {
  return workspaceRepoMap<QList<WorkspaceInvite>>(remote_->invites(workspaceId), this, [this](const RepoJson& rows) {
    if (!rows.is_array()) throw WorkspaceReplyTypeError("workspace reply: expected a list of rows");
    // Read once before the loop, so all rows are parsed against the same instant.
    const QDateTime now = clock_();
    QList<WorkspaceInvite> out;
    // A row that throws fails the whole list instead of being skipped, while an empty list gives
    // an empty result and no error.
    for (const auto& row : rows) out.append(WorkspaceReplyReader::invite(row, now));
    return out;
  });
}

QFuture<QList<WorkspaceMember>> WorkspaceRepositoryImpl::getMembers(const QString& workspaceId) {
  return workspaceRepoMap<QList<WorkspaceMember>>(remote_->members(workspaceId), this, [](const RepoJson& rows) {
    if (!rows.is_array()) throw WorkspaceReplyTypeError("workspace reply: expected a list of rows");
    QList<WorkspaceMember> out;
    for (const auto& row : rows) out.append(WorkspaceReplyReader::member(row));
    return out;
  });
}

QFuture<WorkspaceInvite> WorkspaceRepositoryImpl::createCodeInvite(const QString& workspaceId,
                                                                   const QDateTime& expiresAt, int allowedUses,
                                                                   const WorkspacePermissionSet& permissions) {
  // Built before the call because the same names are sent and later put into the reply row.
  const RepoJson names = workspaceRepoNames(permissions);
  return workspaceRepoMap<WorkspaceInvite>(
      remote_->rpc(QStringLiteral("create_workspace_code_invitation"),
                   RepoJson{{"target_workspace_id", workspaceId.toStdString()},
                            {"assistant_permissions", names},
                            {"expires_at", workspaceRepoUtc(expiresAt)},
                            {"max_uses", allowedUses}}),
      this, [this, workspaceId, names](const RepoJson& reply) {
        // A copy, since the reply is const and fields are added below.
        RepoJson row = workspaceRepoFirstRow(reply);
        // Assigning by key would silently turn a null row into an object and throw the JSON
        // library's own error for a list or a number; this check reports both as an unreadable
        // reply.
        if (!row.is_object()) throw WorkspaceReplyTypeError("workspace reply: a row must be an object");
        // The procedure answers a short row; what the call itself fixed
        // completes it.
        row["workspace_id"] = workspaceId.toStdString();
        // Assignment replaces anything the row already holds under these keys; its other fields
        // reach the reader as received.
        row["invitation_type"] = "code";
        row["status"] = "pending";
        row["permissions"] = names;
        return WorkspaceReplyReader::invite(row, clock_());
      });
}

QFuture<WorkspaceInvite> WorkspaceRepositoryImpl::createEmailInvite(const QString& workspaceId,
                                                                    const std::optional<QString>& displayName,
                                                                    const QString& email, const QDateTime& expiresAt,
                                                                    const WorkspacePermissionSet& permissions) {
  return workspaceRepoMap<WorkspaceInvite>(
      remote_->rpc(QStringLiteral("create_workspace_email_invitation"),
                   RepoJson{{"target_workspace_id", workspaceId.toStdString()},
                            {"invited_email", email.toStdString()},
                            {"invited_display_name", workspaceRepoOptionalText(displayName)},
                            {"assistant_permissions", workspaceRepoNames(permissions)},
                            {"expires_at", workspaceRepoUtc(expiresAt)}}),
      this, [this](const RepoJson& reply) {
        // Accepts a bare object as well as a list: `{...}` is read directly, `[{...}]` through its
        // first row, and `[]` fails with the no-data error. Nothing is filled in, unlike in
        // createCodeInvite.
        return WorkspaceReplyReader::invite(reply.is_object() ? reply : workspaceRepoFirstRow(reply), clock_());
      });
}

// The reply's content is ignored, so even an empty list counts as success; only a failed call
// fails the future.
QFuture<void> WorkspaceRepositoryImpl::revokeInvite(const QString& inviteId) {
  return workspaceRepoMap<void>(remote_->rpc(QStringLiteral("revoke_workspace_invite"),
                                             RepoJson{{"invite_id", inviteId.toStdString()}}),
                                this, [](const RepoJson&) {});
}

// Succeeds on any reply, as revokeInvite does, and does not touch the context store.
QFuture<void> WorkspaceRepositoryImpl::removeMember(const QString& membershipId) {
  return workspaceRepoMap<void>(remote_->rpc(QStringLiteral("remove_workspace_member"),
                                             RepoJson{{"membership_id", membershipId.toStdString()}}),
                                this, [](const RepoJson&) {});
}

QFuture<WorkspaceMember> WorkspaceRepositoryImpl::updatePermissions(const QString& membershipId,
                                                                    const WorkspacePermissionSet& permissions) {
  return firstMember(QStringLiteral("set_workspace_member_permissions"),
                     RepoJson{{"membership_id", membershipId.toStdString()},
                              {"assistant_permissions", workspaceRepoNames(permissions)}});
}

QFuture<WorkspaceMember> WorkspaceRepositoryImpl::setMemberEnabled(const QString& membershipId, bool enabled) {
  return firstMember(QStringLiteral("set_workspace_member_enabled"),
                     RepoJson{{"membership_id", membershipId.toStdString()}, {"enabled", enabled}});
}

// The permissions are sent whatever `approve` says, so a rejection carries them too.
QFuture<WorkspaceMember> WorkspaceRepositoryImpl::reviewRequest(const QString& membershipId, bool approve,
                                                                const WorkspacePermissionSet& permissions) {
  return firstMember(QStringLiteral("review_workspace_join_request"),
                     RepoJson{{"membership_id", membershipId.toStdString()},
                              {"approve", approve},
                              {"assistant_permissions", workspaceRepoNames(permissions)}});
}

}  // namespace quorvi
