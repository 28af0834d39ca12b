#include "core/platform/local_hosted_backend_client.h"

#include "core/error/exceptions.h"
#include "core/platform/future_support.h"

namespace quorvi {

namespace {

template <class T>
QFuture<T> localBackendNotConfigured() {
  return exceptionalFuture<T>(ServerException(QString::fromLatin1(LocalHostedBackendClient::kNotConfiguredCode)));
}

}  // namespace

QFuture<BackendJson> LocalHostedBackendClient::select(const TableQuery&) {
  return QtFuture::makeReadyFuture(BackendJson::array());
}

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

QFuture<BackendJson> LocalHostedBackendClient::invokeFunction(const QString&, const std::optional<BackendJson>&) {
  return localBackendNotConfigured<BackendJson>();
}

QFuture<void> LocalHostedBackendClient::uploadObject(const QString&, const QString&, const QByteArray&) {
  return localBackendNotConfigured<void>();
}

QFuture<QByteArray> LocalHostedBackendClient::downloadObject(const QString&, const QString&) {
  return localBackendNotConfigured<QByteArray>();
}

QFuture<QStringList> LocalHostedBackendClient::listObjects(const QString&, const QString&) {
  return QtFuture::makeReadyFuture(QStringList());
}

QFuture<void> LocalHostedBackendClient::removeObjects(const QString&, const QStringList&) {
  return QtFuture::makeReadyFuture();
}

}  // namespace quorvi
