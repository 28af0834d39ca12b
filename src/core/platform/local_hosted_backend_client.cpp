/*
 * Answers the hosted backend's calls without a network: reads, updates and deletions behave as on
 * an empty store, and calls that would have to keep new data fail. Account deletion is the
 * exception, carried out by the local identity service. Failures travel in the returned future,
 * like those of a real request, so callers need no separate path for them.
 */
#include "core/platform/local_hosted_backend_client.h"

#include "core/error/exceptions.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/platform/local_identity_service.h"


namespace quorvi {

namespace {

// Gives these failures one shared code that callers can recognise. T appears only in the return
// type, so it has to be spelled out at each call.
template <class T>
QFuture<T> localBackendNotConfigured() {
  return exceptionalFuture<T>(ServerException(QString::fromLatin1(LocalHostedBackendClient::kNotConfiguredCode)));
}

}  // namespace

// Holds a weak reference only, so this client does not prolong the identity service's life.
LocalHostedBackendClient::LocalHostedBackendClient(std::weak_ptr<IdentityService> identity)
    : identity_(std::move(identity)) {}

// An empty array, not null, keeps the shape of a table answer, so code that loops over rows simply
// finds none.
QFuture<BackendJson> LocalHostedBackendClient::select(const TableQuery&) {
  return QtFuture::makeReadyFuture(BackendJson::array());
}

// Fails instead of returning an empty list, which a caller could take for a successful save of
// rows that were kept nowhere.
QFuture<BackendJson> LocalHostedBackendClient::insert(const QString&, const BackendJson&, BackendReturning) {
  return localBackendNotConfigured<BackendJson>();
}

QFuture<BackendJson> LocalHostedBackendClient::upsert(const QString&, const BackendJson&,
                                                      const BackendUpsertOptions&) {
  return localBackendNotConfigured<BackendJson>();
}

// Nothing matches in an empty table: updating or deleting changes nothing.
QFuture<BackendJson> LocalHostedBackendClient::update(const TableQuery&, const BackendJson&, BackendReturning) {
  return QtFuture::makeReadyFuture(BackendJson::array());
}

QFuture<BackendJson> LocalHostedBackendClient::remove(const TableQuery&, BackendReturning) {
  return QtFuture::makeReadyFuture(BackendJson::array());
}

QFuture<BackendJson> LocalHostedBackendClient::rpc(const QString&, const BackendJson&) {
  return localBackendNotConfigured<BackendJson>();
}

// Two function names are answered here, and only with a local identity service; any other name
// ends as not configured. The body is ignored.
QFuture<BackendJson> LocalHostedBackendClient::invokeFunction(const QString& name, const std::optional<BackendJson>&) {
  auto* local = dynamic_cast<LocalIdentityService*>(identity_.lock().get());
  if (local == nullptr) return localBackendNotConfigured<BackendJson>();
  // Refused before any look at the current user, so the answer is the same signed in or out.
  if (name == u"password-reset") {
    return exceptionalFuture<BackendJson>(
        BackendFunctionException(501, BackendJson{{"error", std::string(kLocalAccountError)}}));
  }
  // The account removed is the signed-in one, never one named in the body. Nobody signed in gives
  // 401 and a failed removal 500, so "deleted" is reported only after the removal succeeded.
  if (name == u"delete-account") {
    const auto user = local->currentUser();
    if (!user) {
      return exceptionalFuture<BackendJson>(BackendFunctionException(401, BackendJson{{"error", "not_authenticated"}}));
    }
    if (!local->removeAccount(user->uid)) {
      return exceptionalFuture<BackendJson>(BackendFunctionException(500, BackendJson{{"error", "delete_failed"}}));
    }
    return QtFuture::makeReadyFuture(BackendJson{{"deleted", true}});
  }
  return localBackendNotConfigured<BackendJson>();
}

// Offline there is no storage: nothing is there to download, and an
// upload fails as a network failure would.
QFuture<void> LocalHostedBackendClient::uploadObject(const QString&, const QString&, const QByteArray&,
                                                     const BackendObjectUpload&) {
  return exceptionalFuture<void>(HttpTransportException(0, QStringLiteral("no hosted backend is configured")));
}

// The file is never opened: a missing one fails exactly like an existing one. The empty bytes
// passed on are not read either.
QFuture<void> LocalHostedBackendClient::uploadObjectFile(const QString& bucket, const QString& path, const QString&,
                                                         const BackendObjectUpload& how) {
  return uploadObject(bucket, path, QByteArray(), how);
}

// A storage refusal with 404, not a transport failure, so the object counts as absent, in line
// with the empty listing below.
QFuture<QByteArray> LocalHostedBackendClient::downloadObject(const QString&, const QString&) {
  return exceptionalFuture<QByteArray>(
      BackendStorageException(404, QStringLiteral("not_found"), QStringLiteral("Object not found")));
}

QFuture<QStringList> LocalHostedBackendClient::listObjects(const QString&, const QString&) {
  return QtFuture::makeReadyFuture(QStringList());
}

// Succeeds for any paths, since objects that do not exist are already gone.
QFuture<void> LocalHostedBackendClient::removeObjects(const QString&, const QStringList&) {
  return QtFuture::makeReadyFuture();
}

}  // namespace quorvi
