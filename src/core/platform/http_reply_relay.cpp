/*
 * Turns the end of one network reply into the outcome of a promise: a response when an HTTP answer
 * arrived, an exception after a time-out, a connection failure or a cut body. The constructor arms
 * an optional timer and connects the reply's signals; an expired timer aborts the reply, which
 * leads to the same finishing slot as a normal end. That slot alone settles the promise, and each
 * of its paths sets one outcome before finishing it.
 */
#include "core/platform/http_reply_relay.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace quorvi {

HttpReplyRelay::HttpReplyRelay(QNetworkReply* reply, std::shared_ptr<QPromise<HttpResponse>> promise,
                               HttpTimeLimit limit, bool headOnly)
    : QObject(reply), reply_(reply), promise_(std::move(promise)), limit_(limit), headOnly_(headOnly) {
  if (limit_.kind != HttpTimeLimit::Kind::none) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    // A coarse timer may fire up to 5% early: a slow server gets its full time.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(limit_.limit);
    connect(timer_, &QTimer::timeout, this, &HttpReplyRelay::timeLimitReached);
    if (limit_.kind == HttpTimeLimit::Kind::idle) {
      connect(reply_, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(replyProgressed()));
      connect(reply_, SIGNAL(uploadProgress(qint64, qint64)), this, SLOT(replyProgressed()));
    }
    timer_->start();
  }
  connect(reply_, SIGNAL(finished()), this, SLOT(replyFinished()));
}

// Restarts the countdown, so an idle limit measures the gap between two movements of data.
// Connected for the idle kind only, where the timer exists; any other limit runs on from the
// constructor.
void HttpReplyRelay::replyProgressed() { timer_->start(); }

void HttpReplyRelay::timeLimitReached() {
  // Set before the abort, because abort() emits finished() and the finishing slot must find the
  // flag; otherwise the time-out would be reported as a cancelled connection.
  timedOut_ = true;
  reply_->abort();
}

void HttpReplyRelay::replyFinished() {
  QNetworkReply* reply = reply_;
  // Deletion waits for the event loop, so the reply can still be read below. This object and its
  // timer are its children and go with it.
  reply->deleteLater();
  if (timer_) timer_->stop();
  if (timedOut_) {
    promise_->setException(std::make_exception_ptr(HttpTimeoutException(limit_.limit)));
    promise_->finish();
    return;
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Connection and proxy errors: no complete answer arrived.
  const int error = int(reply->error());
  // Qt's codes from 201 up describe an HTTP refusal: a 404 arrives as error 203 with a valid
  // status and goes on as an ordinary response, its body included.
  if (!status.isValid() || (error > 0 && error < 200)) {
    promise_->setException(std::make_exception_ptr(HttpTransportException(error, reply->errorString())));
    promise_->finish();
    return;
  }
  HttpResponse response;
  response.statusCode = status.toInt();
  response.body = reply->readAll();
  // A connection that closes before the declared length has arrived can
  // finish without an error: a cut body is no answer.
  const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
  // With 1000 bytes declared and 600 read, this fails. A HEAD answer declares a length without
  // sending a body, and Qt may have unpacked an encoded body, so neither can be compared.
  if (!headOnly_ && declared.isValid() && !reply->hasRawHeader("Content-Encoding") &&
      response.body.size() < declared.toLongLong()) {
    promise_->setException(std::make_exception_ptr(HttpTransportException(
        int(QNetworkReply::RemoteHostClosedError),
        QStringLiteral("the connection closed after %1 of %2 bytes").arg(response.body.size()).arg(declared.toLongLong()))));
    promise_->finish();
    return;
  }
  for (const auto& pair : reply->rawHeaderPairs()) response.headers.append({pair.first, pair.second});
  promise_->addResult(std::move(response));
  promise_->finish();
}

}  // namespace quorvi
