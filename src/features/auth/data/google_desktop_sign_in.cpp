/*
 * Gets a Google credential through the system browser and hands it to the identity service for
 * sign-in or re-authentication. A run opens a listener on a free local port, sends the browser to
 * Google with that address, a state and a code challenge, and waits for the redirect. The first
 * complete request line decides the run: its state is checked, its code is exchanged for an access
 * token, and the token settles the promise. The listener, the timer, the browser launch and the
 * exchange can each end the run, but only the first outcome counts.
 */
#include "features/auth/data/google_desktop_sign_in.h"

#include "core/config/app_environment.h"
#include "core/di/async_support.h"
#include "core/platform/platform_services.h"
#include "features/auth/domain/auth_async.h"

#include "core/platform/http_client.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

#include <stdexcept>

namespace quorvi {

namespace {

// A setting that throws ConfigurationError becomes an empty string, which
// obtainGoogleDesktopCredential() later reports as not configured. Other exceptions pass through.
QString googleTrimmedSetting(QString (*read)()) {
  try {
    return read().trimmed();
  } catch (const ConfigurationError&) {
    return {};
  }
}

}  // namespace

GoogleDesktopAuthConfig GoogleDesktopAuthConfig::fromEnvironment() {
  GoogleDesktopAuthConfig config;
  config.clientId = googleTrimmedSetting(&AppEnvironment::desktopGoogleClientId);
  config.clientSecret = googleTrimmedSetting(&AppEnvironment::desktopGoogleClientSecret);
  return config;
}

namespace google_oauth {

QString randomUrlSafeString(int length) {
  // `length` counts bytes, not characters: 32 bytes give 43 characters and 64 give 86. The second
  // is the flow's verifier and fits the 43 to 128 characters PKCE allows.
  QByteArray bytes(length, '\0');
  auto* rng = QRandomGenerator::system();
  for (int i = 0; i < length; ++i) bytes[i] = char(rng->bounded(256));
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString codeChallenge(const QString& verifier) {
  // The hash covers the verifier's text, not the random bytes it was encoded from, because the
  // server hashes the text it receives as code_verifier. The 32-byte digest always encodes to 43
  // characters.
  const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::pair<QString, QString> readOAuthError(const QByteArray& body) {
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &parse);
  // An empty body is a parse error as well and ends here.
  if (parse.error != QJsonParseError::NoError) {
    return {QStringLiteral("invalid_response"), QStringLiteral("Non-JSON error response")};
  }
  if (!doc.isObject()) return {QStringLiteral("invalid_response"), QStringLiteral("Unexpected error format")};
  const QJsonObject o = doc.object();
  const QJsonValue error = o.value(u"error");
  const QJsonValue description = o.value(u"error_description");
  // An absent field is allowed and gets a default below, while an explicit null or a number makes
  // the whole body invalid. So {"error":"invalid_grant"} gives ("invalid_grant", "No
  // description"), and {"error":null} gives "invalid_response".
  if ((!error.isUndefined() && !error.isString()) || (!description.isUndefined() && !description.isString())) {
    return {QStringLiteral("invalid_response"), QStringLiteral("Unexpected error format")};
  }
  return {error.isString() ? error.toString() : QStringLiteral("unknown_error"),
          description.isString() ? description.toString() : QStringLiteral("No description")};
}

QString accessTokenOf(const HttpResponse& response) {
  // Any status but exactly 200 is a refusal, even another 2xx.
  if (response.statusCode != 200) {
    const auto [error, description] = readOAuthError(response.body);
    throw std::logic_error(("Google token exchange failed (" + QString::number(response.statusCode) + "): " + error +
                            " - " + description)
                               .toStdString());
  }
  QJsonParseError parse{};
  const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parse);
  if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
    throw std::runtime_error("The token response is not a JSON object.");
  }
  const QJsonValue token = doc.object().value(u"access_token");
  // An absent or null token counts as not returned; a value of another type, such as a number, is
  // reported separately as malformed.
  if (token.isUndefined() || token.isNull()) throw std::logic_error("Google did not return an access token.");
  if (!token.isString()) throw std::runtime_error("The token response's access_token is not text.");
  return token.toString();
}

}  // namespace google_oauth

namespace {

const QByteArray kGoogleCompletedPage =
    "<html><body><h2>Sign-in completed.</h2><p>You can close this window and return to Quorvi.</p></body></html>";
const QByteArray kGoogleFailedPage =
    "<html><body><h2>Sign-in failed.</h2><p>You can close this window and try again.</p></body></html>";

// Encodes everything outside the unreserved characters, so "&", "=" and "+" inside a value cannot
// be read as form syntax. "email profile openid" becomes "email%20profile%20openid".
QByteArray googleFormValue(const QString& value) { return QUrl::toPercentEncoding(value); }

/// One run of the browser flow: its loopback listener, verifier and state
/// live only as long as the run.
class GoogleDesktopFlow : public std::enable_shared_from_this<GoogleDesktopFlow> {
public:
  // The promise is started here so that future() already hands out a running future before start()
  // is called.
  explicit GoogleDesktopFlow(GoogleDesktopAuthConfig config) : config_(std::move(config)) { promise_.start(); }
  ~GoogleDesktopFlow() { closeListener(); }

  QFuture<IdentityCredential> future() { return promise_.future(); }

  void start() {
    listener_ = new QTcpServer;
    // Port 0 lets the system pick a free port. It is known only after listen() succeeds, so the
    // redirect address has to be built afterwards.
    if (!listener_->listen(QHostAddress(QHostAddress::LocalHost), 0)) {
      return fail(std::make_exception_ptr(std::runtime_error("The loopback listener could not be opened.")));
    }
    // Kept in a member because the token request must repeat exactly the redirect_uri sent to the
    // authorization page.
    redirectUri_ = QStringLiteral("http://127.0.0.1:") + QString::number(listener_->serverPort());
    verifier_ = google_oauth::randomUrlSafeString(64);
    state_ = google_oauth::randomUrlSafeString(32);
    // The listener and the timer belong to the run, so their callbacks hold it weakly; a strong
    // pointer would let the run keep itself alive through them.
    std::weak_ptr<GoogleDesktopFlow> weak = weak_from_this();
    QObject::connect(listener_, &QTcpServer::newConnection, listener_, [weak] {
      if (auto self = weak.lock()) self->onConnection();
    });
    timer_ = new QTimer;
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, timer_, [weak] {
      if (auto self = weak.lock()) {
        self->fail(std::make_exception_ptr(TimeoutException(self->config_.callbackTimeout)));
      }
    });
    // Limits the wait for the browser's answer, by default 180000 ms or three minutes.
    // closeListener() stops the timer once a verified answer arrives, and the exchange then has
    // its own limit.
    timer_->start(config_.callbackTimeout);

    const QList<std::pair<const char*, QString>> query{
        {"client_id", config_.clientId.trimmed()},
        {"redirect_uri", redirectUri_},
        {"response_type", QStringLiteral("code")},
        {"scope", QStringLiteral("email profile openid")},
        {"prompt", QStringLiteral("select_account")},
        {"code_challenge", google_oauth::codeChallenge(verifier_)},
        {"code_challenge_method", QStringLiteral("S256")},
        {"state", state_},
    };
    QByteArray encoded;
    for (const auto& [name, value] : query) {
      if (!encoded.isEmpty()) encoded += '&';
      encoded += QByteArray(name) + '=' + googleFormValue(value);
    }
    QUrl url = config_.authorizationEndpoint;
    // The query is already percent-encoded, so it is handed over as encoded text and not as raw
    // values.
    url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    // fromEnvironment() leaves openBrowser unset, and the desktop's default handler is used then.
    const bool opened = config_.openBrowser ? config_.openBrowser(url) : QDesktopServices::openUrl(url);
    if (!opened) fail(std::make_exception_ptr(std::logic_error("Could not open the Google sign-in page.")));
  }

private:
  void onConnection() {
    if (!listener_) return;
    QTcpSocket* socket = listener_->nextPendingConnection();
    if (!socket) return;
    // The run accepts one answer; connections that come after it are dropped unread.
    if (answered_) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    std::weak_ptr<GoogleDesktopFlow> weak = weak_from_this();
    // One buffer per connection, shared with its callback, since a request line may arrive in
    // pieces. After "GET /?co" nothing happens until a later read brings the line's CRLF.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [weak, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype end = buffer->indexOf("\r\n");
      if (end < 0) return;
      if (auto self = weak.lock()) self->onRequestLine(socket, buffer->left(end));
    });
  }

  void onRequestLine(QTcpSocket* socket, const QByteArray& line) {
    if (answered_) return;
    // Set before anything else, so further data on this socket, or a request on another, cannot
    // start a second exchange.
    answered_ = true;
    // "GET /?code=...&state=... HTTP/1.1"; the path is not looked at.
    const QList<QByteArray> parts = line.split(' ');
    const QByteArray target = parts.size() >= 2 ? parts.at(1) : QByteArray();
    // For "GET /?code=abc&state=xyz HTTP/1.1" the target is "/?code=abc&state=xyz". A line without
    // a space leaves it empty, so no state is found and verification fails.
    const QUrlQuery query(QUrl(QString::fromLatin1(target)).query());
    const bool hasState = query.hasQueryItem(QStringLiteral("state"));
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const bool hasCode = query.hasQueryItem(QStringLiteral("code"));
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    // The state ties the answer to this run: it must be present and equal to the value sent to the
    // browser. A code without it is never exchanged.
    const bool verified = hasState && state == state_;
    const bool ok = hasCode && verified;
    const QByteArray& page = ok ? kGoogleCompletedPage : kGoogleFailedPage;
    socket->write((ok ? QByteArray("HTTP/1.1 200 OK\r\n") : QByteArray("HTTP/1.1 400 Bad Request\r\n")) +
                  "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.size()) +
                  "\r\nConnection: close\r\n\r\n" + page);
    socket->flush();
    socket->disconnectFromHost();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Tested before the missing code, so the error text taken from the query is reported only when
    // the state matched.
    if (!verified) return fail(std::make_exception_ptr(std::logic_error("The OAuth response could not be verified.")));
    // The port and the callback timer are no longer needed once the answer is verified, so both go
    // before the token request starts.
    closeListener();
    if (!hasCode) {
      return fail(std::make_exception_ptr(
          std::logic_error(("Google sign-in did not return a code: " + error).toStdString())));
    }
    exchange(code);
  }

  void exchange(const QString& code) {
    HttpRequest request;
    request.method = "POST";
    request.url = config_.tokenEndpoint;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    const QList<std::pair<const char*, QString>> form{
        {"code", code},
        {"client_id", config_.clientId.trimmed()},
        {"client_secret", config_.clientSecret.trimmed()},
        {"redirect_uri", redirectUri_},
        {"grant_type", QStringLiteral("authorization_code")},
        {"code_verifier", verifier_},
    };
    for (const auto& [name, value] : form) {
      if (!request.body.isEmpty()) request.body += '&';
      request.body += QByteArray(name) + '=' + googleFormValue(value);
    }
    request.timeLimit = HttpTimeLimit::total(config_.tokenExchangeTimeout);
    // A member and not a local, so the client outlives this function while the request is running.
    http_ = std::make_unique<HttpClient>();
    auto self = shared_from_this();
    whenFinished(http_->send(request), [self](const QFuture<HttpResponse>& done) {
      if (auto error = futureError(done)) return self->fail(error);
      self->onTokenResponse(done.result());
    });
  }

  void onTokenResponse(const HttpResponse& response) {
    QString token;
    // Caught here so that a refused or malformed answer settles the promise with its message.
    try {
      token = google_oauth::accessTokenOf(response);
    } catch (...) {
      return fail(std::current_exception());
    }
    finish(IdentityCredential::google(token));
  }

  /// Closed forcibly: open connections are dropped, the port is free.
  void closeListener() {
    // Safe to repeat: the pointers are cleared, so a second call, from fail() or the destructor
    // for instance, does nothing. deleteLater() is needed because the call can come from a signal
    // handler of the timer or listener being removed.
    if (timer_) {
      timer_->stop();
      timer_->deleteLater();
      timer_ = nullptr;
    }
    if (listener_) {
      for (QTcpSocket* pending = listener_->nextPendingConnection(); pending;
           pending = listener_->nextPendingConnection()) {
        pending->abort();
        pending->deleteLater();
      }
      listener_->close();
      listener_->deleteLater();
      listener_ = nullptr;
    }
  }

  void fail(std::exception_ptr error) {
    closeListener();
    // The first outcome wins. A later one still closes the listener but leaves the promise alone.
    if (settled_) return;
    settled_ = true;
    promise_.setException(std::move(error));
    promise_.finish();
  }

  void finish(const IdentityCredential& credential) {
    closeListener();
    if (settled_) return;
    settled_ = true;
    promise_.addResult(credential);
    promise_.finish();
  }

  GoogleDesktopAuthConfig config_;
  QPromise<IdentityCredential> promise_;
  QTcpServer* listener_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<HttpClient> http_;
  QString redirectUri_;
  QString verifier_;
  QString state_;
  bool answered_ = false;
  bool settled_ = false;
};

}  // namespace

QFuture<IdentityCredential> obtainGoogleDesktopCredential(const GoogleDesktopAuthConfig& config) {
  if (config.clientId.trimmed().isEmpty()) {
    return failedFuture<IdentityCredential>(
        std::make_exception_ptr(std::logic_error("GOOGLE_DESKTOP_CLIENT_ID is not configured.")));
  }
  if (config.clientSecret.trimmed().isEmpty()) {
    return failedFuture<IdentityCredential>(
        std::make_exception_ptr(std::logic_error("GOOGLE_DESKTOP_CLIENT_SECRET is not configured.")));
  }
  auto flow = std::make_shared<GoogleDesktopFlow>(config);
  // Taken before start(), which may settle the run at once, for example when no browser can be
  // opened.
  QFuture<IdentityCredential> future = flow->future();
  flow->start();
  // The run keeps itself alive until it has settled.
  whenFinished(future, [flow](const QFuture<IdentityCredential>&) {});
  return future;
}

// A failed browser flow is passed on unchanged, and the identity service is not called.
QFuture<IdentityUser> signInWithGoogleDesktop() {
  return auth_async::then<IdentityUser>(obtainGoogleDesktopCredential(),
                                        [](const QFuture<IdentityCredential>& done) -> QFuture<IdentityUser> {
                                          if (auto error = futureError(done)) return failedFuture<IdentityUser>(error);
                                          return identityService().signInWithCredential(done.result());
                                        });
}

QFuture<bool> reauthenticateWithGoogle(const IdentityUser&) {
  // fromEnvironment() swallows ConfigurationError, so the settings are read here first to let that
  // exception reach the caller as a failed future.
  try {
    (void)AppEnvironment::desktopGoogleClientId();
    (void)AppEnvironment::desktopGoogleClientSecret();
  } catch (...) {
    return failedFuture<bool>(std::current_exception());
  }
  return auth_async::then<bool>(obtainGoogleDesktopCredential(), [](const QFuture<IdentityCredential>& done) -> QFuture<bool> {
    if (auto error = futureError(done)) return failedFuture<bool>(error);
    return auth_async::then<bool>(identityService().reauthenticateWithCredential(done.result()),
                                  [](const QFuture<void>& re) -> QFuture<bool> {
                                    if (auto error = futureError(re)) return failedFuture<bool>(error);
                                    return readyFuture(true);
                                  });
  });
}

}  // namespace quorvi
