#pragma once

#include "core/workspace_sync/remote_page_collector.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QObject>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <stdexcept>

namespace quorvi {

class HttpClient;
struct HttpResponse;

/// The sync web service refused a request.
class QuorviApiException : public std::runtime_error {
public:
  QuorviApiException(int statusCode, QString code, QString message);
  [[nodiscard]] int statusCode() const { return statusCode_; }
  [[nodiscard]] const QString& code() const { return code_; }
  [[nodiscard]] const QString& message() const { return message_; }

private:
  int statusCode_;
  QString code_;
  QString message_;
};

/// No ID token: nothing was sent.
class QuorviApiUnauthenticatedError : public std::runtime_error {
public:
  QuorviApiUnauthenticatedError()
      : std::runtime_error("QuorviApiUnauthenticatedError: no Firebase ID token available") {}
};

/// A synced table behind the sync web service's per-table endpoints
/// (`workspaces/<ws>/sync/<table>` under the service's base URL). Every
/// request carries the identity service's ID token; a signed-out account
/// sends nothing.
class QuorviApiWorkspaceRemoteDataSource final : public QObject, public WorkspaceTableRemoteDataSource {
public:
  struct Providers {
    /// The identity service's current ID token; none when signed out.
    std::function<QFuture<std::optional<QString>>()> idToken;
    /// The current context's workspace id, or none.
    std::function<std::optional<QString>()> workspaceId;
    /// This installation's device id, or none when unknown.
    std::function<QFuture<std::optional<QString>>()> deviceId;
    std::function<QUuid()> newUuid = [] { return QUuid::createUuid(); };
  };

  /// Over `baseUrl` (a slash is added to its path when missing).
  QuorviApiWorkspaceRemoteDataSource(HttpClient& http, const QUrl& baseUrl, QString remoteTable, Providers providers,
                                     QObject* parent = nullptr);
  /// Over the build's QUORVI_API_BASE_URL; throws ConfigurationError,
  /// naming the setting, when it is empty.
  QuorviApiWorkspaceRemoteDataSource(HttpClient& http, QString remoteTable, Providers providers,
                                     QObject* parent = nullptr);

  /// A reply of the service: its JSON object; a refusal is thrown as
  /// QuorviApiException (its code and message from the error body), a
  /// success that is no JSON object as std::runtime_error.
  [[nodiscard]] static RemoteRow decodeReply(const HttpResponse& response);
  /// The rows of one pulled page and the cursor of the next, if any; throws
  /// std::runtime_error for a row that is no object.
  [[nodiscard]] static RemotePage<QString> decodePage(RemoteRow reply);

  QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>& cursor, const QString& workspaceId) override;
  QFuture<void> upsert(const RemoteRow& payload) override;
  QFuture<std::optional<RemoteRow>> fetchById(const QString& id) override;
  QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow& payload,
                                                     const std::optional<QString>& expected) override;

private:
  /// Sends one request and answers the decoded reply object.
  QFuture<RemoteRow> send(QByteArray method, const QString& workspaceId, const QString& tail,
                          const std::optional<QString>& cursor, std::optional<RemoteRow> body);
  [[nodiscard]] QString currentWorkspace() const;

  HttpClient& http_;
  QByteArray base_;
  QString table_;
  Providers providers_;
};

}  // namespace quorvi
