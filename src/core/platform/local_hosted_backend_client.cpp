#include "core/platform/local_hosted_backend_client.h"

#include "core/error/exceptions.h"
#include "core/platform/future_support.h"

namespace quorvi {

namespace {

template <class T>
QFuture<T> notConfigured() {
  return exceptionalFuture<T>(ServerException(QString::fromLatin1(LocalHostedBackendClient::kNotConfiguredCode)));
}

}  // namespace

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

QFuture<QJsonValue> LocalHostedBackendClient::invokeFunction(const QString&, const QJsonObject&) {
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
