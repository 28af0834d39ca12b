#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

class QIODevice;
class QNetworkAccessManager;

namespace quorvi {

/// How long a request may take: the whole request (`total`), or only while
/// no data moves (`idle`, for transfers that may legitimately run long).
struct HttpTimeLimit {
  enum class Kind { none, total, idle };
  Kind kind = Kind::total;
  std::chrono::milliseconds limit{15000};

  [[nodiscard]] static HttpTimeLimit none() { return {Kind::none, std::chrono::milliseconds(0)}; }
  [[nodiscard]] static HttpTimeLimit total(std::chrono::milliseconds ms) { return {Kind::total, ms}; }
  [[nodiscard]] static HttpTimeLimit idle(std::chrono::milliseconds ms) { return {Kind::idle, ms}; }
};

struct HttpRequest {
  QByteArray method = "GET";
  /// The URL as it is sent: callers percent-encode query values and path
  /// segments themselves (QUrl leaves a '+' alone, which servers read as a
  /// blank).
  QUrl url;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;
  /// When set, the body instead: an open, random-access device (its size
  /// is the Content-Length) read as the request is sent, made when the
  /// request goes out. Throwing from it fails the request with that error.
  std::function<std::unique_ptr<QIODevice>()> bodyDevice;
  HttpTimeLimit timeLimit;
};

struct HttpResponse {
  int statusCode = 0;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;

  /// The first header of that name (any case), or empty.
  [[nodiscard]] QByteArray header(const QByteArray& name) const;
  [[nodiscard]] bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

/// The connection failed (refused, reset, dropped before an answer, TLS...).
class HttpTransportException : public std::runtime_error {
public:
  HttpTransportException(int networkError, const QString& text)
      : std::runtime_error(("HttpTransportException: " + text).toStdString()), networkError_(networkError) {}
  /// The QNetworkReply::NetworkError value.
  [[nodiscard]] int networkError() const { return networkError_; }

private:
  int networkError_;
};

/// The request ran out of its time limit and was abandoned.
class HttpTimeoutException : public std::runtime_error {
public:
  explicit HttpTimeoutException(std::chrono::milliseconds limit)
      : std::runtime_error("HttpTimeoutException after " + std::to_string(limit.count()) + " ms") {}
};

/// GET, POST and the other methods over QNetworkAccessManager. Any HTTP
/// status is an answer; only transport failures and time-outs fail the
/// future. Lives on the thread that made it; the futures finish there.
class HttpClient : public QObject {
  Q_OBJECT
public:
  explicit HttpClient(QObject* parent = nullptr);
  ~HttpClient() override;

  [[nodiscard]] QFuture<HttpResponse> send(HttpRequest request);

private:
  QNetworkAccessManager* network_;
};

}  // namespace quorvi
