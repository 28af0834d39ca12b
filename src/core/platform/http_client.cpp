#include "core/platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace quorvi {

QByteArray HttpResponse::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
  // A request is answered by the server it was sent to, never a redirect.
  network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

QFuture<HttpResponse> HttpClient::send(HttpRequest request) {
  auto promise = std::make_shared<QPromise<HttpResponse>>();
  promise->start();
  QFuture<HttpResponse> future = promise->future();

  QNetworkRequest req(request.url);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

  QNetworkReply* reply = nullptr;
  if (request.method == "GET") {
    reply = network_->get(req);
  } else if (request.method == "DELETE" && request.body.isEmpty()) {
    reply = network_->deleteResource(req);
  } else {
    reply = network_->sendCustomRequest(req, request.method, request.body);
  }

  auto timedOut = std::make_shared<bool>(false);
  const HttpTimeLimit limit = request.timeLimit;
  if (limit.kind != HttpTimeLimit::Kind::none) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5% early: a slow server gets its full time.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(limit.limit);
    QPointer<QNetworkReply> guard(reply);
    QObject::connect(timer, &QTimer::timeout, reply, [guard, timedOut] {
      if (!guard) return;
      *timedOut = true;
      guard->abort();
    });
    if (limit.kind == HttpTimeLimit::Kind::idle) {
      auto restart = [timer](qint64, qint64) { timer->start(); };
      QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
      QObject::connect(reply, &QNetworkReply::uploadProgress, timer, restart);
    }
    timer->start();
  }

  const bool headOnly = request.method == "HEAD";
  QObject::connect(reply, &QNetworkReply::finished, this, [reply, promise, timedOut, limit, headOnly] {
    reply->deleteLater();
    if (*timedOut) {
      promise->setException(std::make_exception_ptr(HttpTimeoutException(limit.limit)));
      promise->finish();
      return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Connection and proxy errors: no complete answer arrived.
    const int error = int(reply->error());
    if (!status.isValid() || (error > 0 && error < 200)) {
      promise->setException(
          std::make_exception_ptr(HttpTransportException(error, reply->errorString())));
      promise->finish();
      return;
    }
    HttpResponse response;
    response.statusCode = status.toInt();
    response.body = reply->readAll();
    // A connection that closes before the declared length has arrived can
    // finish without an error: a cut body is no answer.
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!headOnly && declared.isValid() && !reply->hasRawHeader("Content-Encoding") &&
        response.body.size() < declared.toLongLong()) {
      promise->setException(std::make_exception_ptr(HttpTransportException(
          int(QNetworkReply::RemoteHostClosedError),
          QStringLiteral("the connection closed after %1 of %2 bytes").arg(response.body.size()).arg(declared.toLongLong()))));
      promise->finish();
      return;
    }
    for (const auto& pair : reply->rawHeaderPairs()) response.headers.append({pair.first, pair.second});
    promise->addResult(std::move(response));
    promise->finish();
  });
  return future;
}

}  // namespace quorvi
