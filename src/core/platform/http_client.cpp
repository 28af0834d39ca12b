/*
 * Sends one HTTP request through Qt's network manager and hands the reply, with the promise behind
 * the returned future, to an HttpReplyRelay. The body comes either from the request's bytes or
 * from a device made at send time.
 */
#include "core/platform/http_client.h"

#include "core/platform/http_reply_relay.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>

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
  if (request.bodyDevice) {
    std::unique_ptr<QIODevice> body;
    try {
      body = request.bodyDevice();
    } catch (...) {
      // Nothing has been sent at this point, so the future fails with the factory's own exception.
      promise->setException(std::current_exception());
      promise->finish();
      return future;
    }
    // The unique_ptr keeps the device until the reply exists to become its parent.
    reply = network_->sendCustomRequest(req, request.method, body.get());
    // Qt reads the device until the reply finishes; it goes with the reply.
    body.release()->setParent(reply);
  } else if (request.method == "GET") {
    reply = network_->get(req);
  } else if (request.method == "DELETE" && request.body.isEmpty()) {
    // deleteResource() takes no body, so a DELETE that has one goes through sendCustomRequest()
    // below.
    reply = network_->deleteResource(req);
  } else {
    reply = network_->sendCustomRequest(req, request.method, request.body);
  }

  new HttpReplyRelay(reply, std::move(promise), request.timeLimit, request.method == "HEAD");
  return future;
}

}  // namespace quorvi
