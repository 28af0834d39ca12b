#include "core/platform/local_hosted_backend_client.h"

#include "core/error/exceptions.h"
#include "core/platform/backend_function_exception.h"
#include "core/platform/future_support.h"
#include "core/platform/local_identity_service.h"

#include <QJsonObject>

namespace quorvi {

namespace {

template <class T>
QFuture<T> notConfigured() {
  return exceptionalFuture<T>(ServerException(QString::fromLatin1(LocalHostedBackendClient::kNotConfiguredCode)));
}

}  // namespace

LocalHostedBackendClient::LocalHostedBackendClient(std::weak_ptr<IdentityService> identity)
    : identity_(std::move(identity)) {}

QFuture<QJsonArray> LocalHostedBackendClient::select(const QString&, const QList<BackendFilter>&) {
  return QtFuture::makeReadyFuture(QJsonArray());
}

QFuture<QJsonArray> LocalHostedBackendClient::upsert(const QString&, const QJsonArray&) {
  return notConfigured<QJsonArray>();
}

// Deleting from an empty table removes nothing and succeeds.
QFuture<void> LocalHostedBackendClient::remove(const QString&, const QList<BackendFilter>&) {
  return QtFuture::makeReadyFuture();
}

QFuture<QJsonValue> LocalHostedBackendClient::rpc(const QString&, const QJsonObject&) {
  return notConfigured<QJsonValue>();
}

QFuture<QJsonValue> LocalHostedBackendClient::invokeFunction(const QString& name, const QJsonObject&) {
  auto* local = dynamic_cast<LocalIdentityService*>(identity_.lock().get());
  if (local == nullptr) return notConfigured<QJsonValue>();
  if (name == u"password-reset") {
    return exceptionalFuture<QJsonValue>(BackendFunctionException(
        501, QJsonObject{{QStringLiteral("error"), QString::fromLatin1(kLocalAccountError)}}));
  }
  if (name == u"delete-account") {
    const auto user = local->currentUser();
    if (!user) {
      return exceptionalFuture<QJsonValue>(
          BackendFunctionException(401, QJsonObject{{QStringLiteral("error"), QStringLiteral("not_authenticated")}}));
    }
    if (!local->removeAccount(user->uid)) {
      return exceptionalFuture<QJsonValue>(
          BackendFunctionException(500, QJsonObject{{QStringLiteral("error"), QStringLiteral("delete_failed")}}));
    }
    return QtFuture::makeReadyFuture(QJsonValue(QJsonObject{{QStringLiteral("deleted"), true}}));
  }
  return notConfigured<QJsonValue>();
}

QFuture<void> LocalHostedBackendClient::uploadObject(const QString&, const QString&, const QByteArray&) {
  return notConfigured<void>();
}

QFuture<QByteArray> LocalHostedBackendClient::downloadObject(const QString&, const QString&) {
  return notConfigured<QByteArray>();
}

QFuture<QStringList> LocalHostedBackendClient::listObjects(const QString&, const QString&) {
  return QtFuture::makeReadyFuture(QStringList());
}

QFuture<void> LocalHostedBackendClient::removeObjects(const QString&, const QStringList&) {
  return QtFuture::makeReadyFuture();
}

}  // namespace quorvi
