/*
 * Sends workspace procedure calls and table queries to the hosted backend and returns futures that
 * end in decoded JSON or in an error. rpc(), invites() and members() only wrap their request in a
 * callable; guard() starts it, puts the time limit on it and waits for its end. A success is
 * passed on as it came, while a failure goes through workspaceRemoteClassify(), which picks the
 * error kind the caller sees. The log gets operation names, states, error types or codes and row
 * counts, but no parameters or reply contents. The client is held by reference and must outlive
 * this object.
 */
#include "features/workspace/data/workspace_remote_data_source.h"

#include "core/platform/future_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/utils/log.h"
#include "core/workspace_sync/sync_request_limit.h"
#include "core/access/workspace_exceptions.h"

#include <QPromise>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace quorvi {

namespace {

const QString kWorkspaceRemoteTag = QStringLiteral("WorkspaceRemote");

// typeid on a reference to a polymorphic object gives the type actually thrown, so a derived class
// shows under its own name. The last "::" section is kept: "quorvi::HttpTransportException"
// becomes "HttpTransportException". If demangling fails, the raw name is used.
QString workspaceRemoteTypeName(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  QString text = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
  // __cxa_demangle allocates its result with malloc, so it is released with free, which also
  // accepts null.
  std::free(name);
  return text.section(QStringLiteral("::"), -1);
}

void workspaceRemoteLog(const QString& operation, const QString& state, QStringView key = {},
                        const QString& value = {}) {
  if (key.isEmpty()) {
    logEvent(kWorkspaceRemoteTag, {{u"operation", operation}, {u"state", state}});
  } else {
    logEvent(kWorkspaceRemoteTag, {{u"operation", operation}, {u"state", state}, {key, value}});
  }
}

/// The workspace error kind for a failed call, after logging it; a
/// programming error or a workspace kind comes back as it was.
std::exception_ptr workspaceRemoteClassify(const QString& operation, const std::exception_ptr& error) {
  // An exception_ptr cannot be inspected directly, so it is rethrown and sorted by the handlers.
  // They are tried from top to bottom, so a handler for a derived type must stand above one for
  // its base.
  try {
    std::rethrow_exception(error);
  } catch (const SyncRequestTimeoutException&) {
    workspaceRemoteLog(operation, QStringLiteral("timeout"));
    return std::make_exception_ptr(WorkspaceTimeoutException());
  } catch (const HttpTimeoutException&) {
    workspaceRemoteLog(operation, QStringLiteral("timeout"));
    return std::make_exception_ptr(WorkspaceTimeoutException());
  } catch (const HttpTransportException& e) {
    workspaceRemoteLog(operation, QStringLiteral("networkError"), u"type", workspaceRemoteTypeName(e));
    return std::make_exception_ptr(WorkspaceNetworkException());
  } catch (const BackendAuthException& e) {
    workspaceRemoteLog(operation, QStringLiteral("authError"), u"type", workspaceRemoteTypeName(e));
    return std::make_exception_ptr(WorkspaceAuthException());
  } catch (const BackendRestException& e) {
    // Access errors are told from other REST failures by searching the code and message, joined
    // and in lower case. The code "PGRST301" becomes "pgrst301" and matches; new search words must
    // be lower case too.
    const QString text = (e.restCode() + u' ' + e.message()).toLower();
    const bool auth = text.contains(u"jwt") || text.contains(u"auth") || text.contains(u"permission denied") ||
                      text.contains(u"pgrst301");
    if (auth) {
      workspaceRemoteLog(operation, QStringLiteral("authError"), u"code", e.restCode());
      return std::make_exception_ptr(WorkspaceAuthException());
    }
    workspaceRemoteLog(operation, QStringLiteral("backendError"), u"code", e.restCode());
    return std::make_exception_ptr(WorkspaceBackendException());
  } catch (const WorkspaceException&) {
    return error;
  } catch (const std::logic_error&) {
    // std::logic_error derives from std::exception, so this handler must stay above the general
    // one. Otherwise a programming error would be logged and returned as a backend failure.
    return error;
  } catch (const std::exception& e) {
    workspaceRemoteLog(operation, QStringLiteral("backendError"), u"type", workspaceRemoteTypeName(e));
    return std::make_exception_ptr(WorkspaceBackendException());
  } catch (...) {
    return error;
  }
}

}  // namespace

WorkspaceRemoteDataSource::WorkspaceRemoteDataSource(HostedBackendClient& client, std::chrono::milliseconds timeLimit,
                                                     QObject* parent)
    : QObject(parent), client_(client), timeLimit_(timeLimit) {}

QFuture<nlohmann::ordered_json> WorkspaceRemoteDataSource::guard(
    const QString& operation, const std::function<QFuture<nlohmann::ordered_json>()>& call) {
  workspaceRemoteLog(operation, QStringLiteral("started"));
  // The caller gets the future of this separate promise, not that of the request, so it sees only
  // classified errors. QPromise cannot be copied; the shared pointer lets the callback hold it and
  // keeps it alive after guard() returns.
  auto promise = std::make_shared<QPromise<nlohmann::ordered_json>>();
  promise->start();
  QFuture<nlohmann::ordered_json> started;
  try {
    // The call may throw before it returns a future. Turning that into a failed future sends it
    // through the same logging and classification as a failure that arrives later.
    started = call();
  } catch (...) {
    started = exceptionalFuture<nlohmann::ordered_json>(std::current_exception());
  }
  onFinished(withSyncRequestLimit(started, timeLimit_, this), this,
             [promise, operation](const QFuture<nlohmann::ordered_json>& done) {
               if (auto error = futureException(done)) {
                 promise->setException(workspaceRemoteClassify(operation, error));
               } else {
                 nlohmann::ordered_json reply = done.result();
                 // Only a JSON array has a row count: a list of three rows logs "3", a single
                 // object logs "not-list". The count is taken before the reply is moved into the
                 // promise.
                 workspaceRemoteLog(operation, QStringLiteral("succeeded"), u"rowCount",
                                    reply.is_array() ? QString::number(reply.size()) : QStringLiteral("not-list"));
                 promise->addResult(std::move(reply));
               }
               // Needed after a result and after an exception alike: a QPromise destroyed without
               // finish() cancels its future.
               promise->finish();
             });
  return promise->future();
}

QFuture<nlohmann::ordered_json> WorkspaceRemoteDataSource::rpc(const QString& name,
                                                               const nlohmann::ordered_json& parameters) {
  // The procedure name also serves as the operation name in the log. guard() runs the lambda
  // before it returns.
  return guard(name, [this, name, parameters] { return client_.rpc(name, parameters); });
}

QFuture<nlohmann::ordered_json> WorkspaceRemoteDataSource::invites(const QString& workspaceId) {
  return guard(QStringLiteral("workspace_invites"), [this, workspaceId] {
    // The columns are named one by one, and invite_code is not among them.
    // WorkspaceReplyReader::invite() therefore leaves inviteCode empty for these rows and finds
    // the id under "id".
    return client_.select(TableQuery(QStringLiteral("workspace_invites"))
                              .select({"id", "workspace_id", "invitation_type", "invited_email_normalized",
                                       "invited_display_name", "permissions", "status", "expires_at", "max_uses",
                                       "used_count", "revoked_at", "created_at"})
                              .eq(QStringLiteral("workspace_id"), workspaceId)
                              .order(QStringLiteral("created_at"), false));
  });
}

QFuture<nlohmann::ordered_json> WorkspaceRemoteDataSource::members(const QString& workspaceId) {
  return guard(QStringLiteral("workspace_members"), [this, workspaceId] {
    // No columns are named here, unlike in invites(). WorkspaceReplyReader::member() rejects a row
    // without id, workspace_id, user_id, created_at or updated_at.
    return client_.select(TableQuery(QStringLiteral("workspace_members"))
                              .eq(QStringLiteral("workspace_id"), workspaceId)
                              .order(QStringLiteral("created_at"), false));
  });
}

}  // namespace quorvi
