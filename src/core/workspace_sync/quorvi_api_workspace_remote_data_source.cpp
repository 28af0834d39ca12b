#include "core/workspace_sync/quorvi_api_workspace_remote_data_source.h"

#include "core/config/app_environment.h"
#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/workspace_sync/remote_page_collector.h"

#include <QPromise>

#include <memory>

namespace quorvi {

namespace {

QString quorviApiText(const RemoteRow& object, const char* key) {
  return remoteRowText(object, key).value_or(QString());
}

QByteArray quorviApiBase(QUrl url) {
  QString path = url.path();
  if (!path.endsWith(u'/')) url.setPath(path + u'/');
  return url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace

QuorviApiException::QuorviApiException(int statusCode, QString code, QString message)
    : std::runtime_error(QStringLiteral("QuorviApiException(%1 %2: %3)").arg(statusCode).arg(code, message).toStdString()),
      statusCode_(statusCode),
      code_(std::move(code)),
      message_(std::move(message)) {}

RemoteRow QuorviApiWorkspaceRemoteDataSource::decodeReply(const HttpResponse& response) {
  RemoteRow body = RemoteRow::object();
  bool readable = true;
  if (!response.body.trimmed().isEmpty()) {
    body = RemoteRow::parse(response.body.constBegin(), response.body.constEnd(), nullptr, false);
    readable = !body.is_discarded() && body.is_object();
  }
  if (response.isSuccess()) {
    if (!readable) throw std::runtime_error("The sync service's reply is not a JSON object.");
    return body;
  }
  const RemoteRow error = readable && body.contains("error") ? body["error"] : RemoteRow::object();
  QString code = quorviApiText(error, "code");
  QString message = quorviApiText(error, "message");
  if (code.isEmpty()) code = QStringLiteral("UNKNOWN_ERROR");
  if (message.isEmpty()) message = QStringLiteral("Request failed with status %1").arg(response.statusCode);
  throw QuorviApiException(response.statusCode, code, message);
}

RemotePage<QString> QuorviApiWorkspaceRemoteDataSource::decodePage(RemoteRow reply) {
  RemotePage<QString> page;
  if (reply.contains("rows") && reply["rows"].is_array()) {
    for (auto& row : reply["rows"]) {
      if (!row.is_object()) throw std::runtime_error("A pulled row is not an object.");
      page.rows.push_back(std::move(row));
    }
  }
  // Only an exact true goes on, and only after a page with rows.
  const bool more = reply.value("has_more", RemoteRow()) == RemoteRow(true);
  const std::optional<QString> next = remoteRowText(reply, "next_cursor");
  if (more && next && !page.rows.empty()) page.next = next;
  return page;
}

QuorviApiWorkspaceRemoteDataSource::QuorviApiWorkspaceRemoteDataSource(HttpClient& http, const QUrl& baseUrl,
                                                                       QString remoteTable, Providers providers,
                                                                       QObject* parent)
    : QObject(parent), http_(http), base_(quorviApiBase(baseUrl)), table_(std::move(remoteTable)),
      providers_(std::move(providers)) {}

QuorviApiWorkspaceRemoteDataSource::QuorviApiWorkspaceRemoteDataSource(HttpClient& http, QString remoteTable,
                                                                       Providers providers, QObject* parent)
    : QuorviApiWorkspaceRemoteDataSource(http, AppEnvironment::quorviApiBaseUrl(), std::move(remoteTable),
                                         std::move(providers), parent) {}

QString QuorviApiWorkspaceRemoteDataSource::currentWorkspace() const {
  const std::optional<QString> id = providers_.workspaceId ? providers_.workspaceId() : std::nullopt;
  if (!id || id->isEmpty()) throw std::runtime_error("No workspace context to sync with.");
  return *id;
}

QFuture<RemoteRow> QuorviApiWorkspaceRemoteDataSource::send(QByteArray method, const QString& workspaceId,
                                                            const QString& tail, const std::optional<QString>& cursor,
                                                            std::optional<RemoteRow> body) {
  auto promise = std::make_shared<QPromise<RemoteRow>>();
  promise->start();
  QFuture<std::optional<QString>> token = QtFuture::makeReadyFuture(std::optional<QString>());
  try {
    if (providers_.idToken) token = providers_.idToken();
  } catch (...) {
    token = exceptionalFuture<std::optional<QString>>(std::current_exception());
  }
  // A leading slash of the relative path is dropped before resolving.
  QByteArray path = "workspaces/" + QUrl::toPercentEncoding(workspaceId) + "/sync/" + QUrl::toPercentEncoding(table_);
  if (!tail.isEmpty()) path += '/' + QUrl::toPercentEncoding(tail);
  if (cursor) path += "?cursor=" + QUrl::toPercentEncoding(*cursor);
  const QUrl url = QUrl::fromEncoded(base_ + path, QUrl::StrictMode);
  HttpClient* http = &http_;
  continueOrFail(token, this, promise,
                [this, promise, http, url, method = std::move(method), body = std::move(body)](
                    const QFuture<std::optional<QString>>& f) {
                  const std::optional<QString> idToken = f.result();
                  if (!idToken || idToken->isEmpty()) throw QuorviApiUnauthenticatedError();
                  HttpRequest request;
                  request.method = method;
                  request.url = url;
                  request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + idToken->toUtf8()}};
                  if (body) {
                    request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
                    request.body = QByteArray::fromStdString(body->dump());
                  }
                  continueOrFail(http->send(std::move(request)), this, promise, [promise](const QFuture<HttpResponse>& sent) {
                    promise->addResult(decodeReply(sent.result()));
                    promise->finish();
                  });
                });
  return promise->future();
}

QFuture<std::vector<RemoteRow>> QuorviApiWorkspaceRemoteDataSource::pullSince(const std::optional<QString>& cursor,
                                                                             const QString& workspaceId) {
  return collectRemotePages<QString>(this, cursor, [this, workspaceId](const std::optional<QString>& pageCursor) {
    auto promise = std::make_shared<QPromise<RemotePage<QString>>>();
    promise->start();
    continueOrFail(send("GET", workspaceId, {}, pageCursor, std::nullopt), this, promise,
                   [promise](const QFuture<RemoteRow>& done) {
                     promise->addResult(decodePage(done.result()));
                     promise->finish();
                   });
    return promise->future();
  });
}

QFuture<void> QuorviApiWorkspaceRemoteDataSource::upsert(const RemoteRow& payload) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  try {
    continueOrFail(send("POST", currentWorkspace(), QStringLiteral("upsert"), std::nullopt, RemoteRow{{"payload", payload}}),
                  this, promise, [promise](const QFuture<RemoteRow>&) { promise->finish(); });
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }
  return promise->future();
}

QFuture<std::optional<RemoteRow>> QuorviApiWorkspaceRemoteDataSource::fetchById(const QString& id) {
  auto promise = std::make_shared<QPromise<std::optional<RemoteRow>>>();
  promise->start();
  QFuture<RemoteRow> sent;
  try {
    sent = send("GET", currentWorkspace(), id, std::nullopt, std::nullopt);
  } catch (...) {
    return exceptionalFuture<std::optional<RemoteRow>>(std::current_exception());
  }
  onFinished(sent, this, [promise](const QFuture<RemoteRow>& done) {
    if (auto error = futureException(done)) {
      try {
        std::rethrow_exception(error);
      } catch (const QuorviApiException& e) {
        if (e.statusCode() == 404) promise->addResult(std::optional<RemoteRow>());
        else promise->setException(error);
      } catch (...) {
        promise->setException(error);
      }
    } else {
      const RemoteRow reply = done.result();
      const auto row = reply.find("row");
      if (row != reply.end() && row->is_object()) promise->addResult(std::optional<RemoteRow>(*row));
      else promise->addResult(std::optional<RemoteRow>());
    }
    promise->finish();
  });
  return promise->future();
}

QFuture<ConditionalUpsertResult> QuorviApiWorkspaceRemoteDataSource::upsertConditional(
    const RemoteRow& payload, const std::optional<QString>& expected) {
  auto promise = std::make_shared<QPromise<ConditionalUpsertResult>>();
  promise->start();
  QString workspaceId;
  try {
    workspaceId = currentWorkspace();
  } catch (...) {
    return exceptionalFuture<ConditionalUpsertResult>(std::current_exception());
  }
  QFuture<std::optional<QString>> device = QtFuture::makeReadyFuture(std::optional<QString>());
  if (providers_.deviceId) device = providers_.deviceId();
  continueOrFail(device, this, promise, [this, promise, payload, expected, workspaceId](
                                           const QFuture<std::optional<QString>>& d) {
    RemoteRow body = RemoteRow::object();
    body["payload"] = payload;
    body["expected_updated_at"] = expected ? RemoteRow(expected->toStdString()) : RemoteRow();
    body["idempotency_key"] = providers_.newUuid().toString(QUuid::WithoutBraces).toStdString();
    if (const std::optional<QString> id = d.result(); id && !id->isEmpty()) body["device_id"] = id->toStdString();
    continueOrFail(send("POST", workspaceId, QStringLiteral("upsert-conditional"), std::nullopt, std::move(body)), this,
                  promise, [promise](const QFuture<RemoteRow>& done) {
                    const RemoteRow reply = done.result();
                    ConditionalUpsertResult result;
                    if (reply.value("applied", RemoteRow()) == RemoteRow(true)) {
                      result.serverUpdatedAt = remoteRowText(reply, "server_updated_at");
                    } else {
                      result.conflict = true;
                    }
                    promise->addResult(result);
                    promise->finish();
                  });
  });
  return promise->future();
}

}  // namespace quorvi
