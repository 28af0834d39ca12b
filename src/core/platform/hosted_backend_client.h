#pragma once

#include <QByteArray>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvi {

/// Gives the token sent with each request to the hosted backend (the
/// identity service's ID token), or none.
using AccessTokenProvider = std::function<QFuture<std::optional<QString>>()>;

/// An equality filter of a table read: column = value.
struct BackendFilter {
  QString column;
  QJsonValue value;
};

/// The hosted backend: REST tables, RPC functions, edge functions and
/// object storage. Failures arrive as ServerException in the futures.
class HostedBackendClient {
public:
  virtual ~HostedBackendClient() = default;

  /// Rows of `table` matching every filter.
  [[nodiscard]] virtual QFuture<QJsonArray> select(const QString& table,
                                                   const QList<BackendFilter>& filters = {}) = 0;
  /// Inserts or updates rows by their primary key.
  [[nodiscard]] virtual QFuture<QJsonArray> upsert(const QString& table, const QJsonArray& rows) = 0;
  [[nodiscard]] virtual QFuture<void> remove(const QString& table, const QList<BackendFilter>& filters) = 0;
  /// Calls a database function.
  [[nodiscard]] virtual QFuture<QJsonValue> rpc(const QString& function, const QJsonObject& params = {}) = 0;
  /// Calls an edge function with a JSON body.
  [[nodiscard]] virtual QFuture<QJsonValue> invokeFunction(const QString& name, const QJsonObject& body = {}) = 0;

  [[nodiscard]] virtual QFuture<void> uploadObject(const QString& bucket, const QString& path,
                                                   const QByteArray& bytes) = 0;
  [[nodiscard]] virtual QFuture<QByteArray> downloadObject(const QString& bucket, const QString& path) = 0;
  /// Object paths under `prefix`.
  [[nodiscard]] virtual QFuture<QStringList> listObjects(const QString& bucket, const QString& prefix) = 0;
  [[nodiscard]] virtual QFuture<void> removeObjects(const QString& bucket, const QStringList& paths) = 0;
};

}  // namespace quorvi
