/*
 * Plays both ends of an OAuth code exchange inside one process: a loopback HTTP listener answers
 * token requests, and a function stands in for the browser. That function stores the authorisation
 * query and the code it issues, then calls the redirect address from the event loop. A later token
 * request is checked against the stored query and code, so browser() has to have run before a
 * checked exchange can succeed. Everything is driven by signals, so the thread needs a running
 * event loop.
 */
#include "fake_google_oauth_server.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace quorvi::testing {

namespace {

QByteArray httpAnswer(int status, const QByteArray& body, const QByteArray& type) {
  return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
         "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Pairs keep their order and repeats. The split comes before decoding, so an encoded & stays
// inside its value: a=1%262 gives a and 1&2.
QList<std::pair<QString, QString>> formPairs(const QByteArray& body) {
  QList<std::pair<QString, QString>> pairs;
  for (const QByteArray& part : body.split('&')) {
    // Only the first equals sign splits, so a=b=c gives a and b=c; a part without one is dropped.
    const qsizetype eq = part.indexOf('=');
    if (eq < 0) continue;
    pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(part.left(eq))),
                  QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(eq + 1)))});
  }
  return pairs;
}

}  // namespace

FakeGoogleOAuthServer::FakeGoogleOAuthServer(QString clientId, QString clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)), server_(new QTcpServer(this)) {
  // Port 0 lets the system pick a free port, which both endpoint URLs read back through
  // serverPort().
  server_->listen(QHostAddress(QHostAddress::LocalHost), 0);
  connect(server_, &QTcpServer::newConnection, this, &FakeGoogleOAuthServer::onTokenConnection);
}

FakeGoogleOAuthServer::~FakeGoogleOAuthServer() = default;

QUrl FakeGoogleOAuthServer::authorizationEndpoint() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/o/oauth2/v2/auth").arg(server_->serverPort()));
}

QUrl FakeGoogleOAuthServer::tokenEndpoint() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(server_->serverPort()));
}

std::function<bool(const QUrl&)> FakeGoogleOAuthServer::browser() {
  // The returned function holds a bare this, so the server must outlive it.
  return [this](const QUrl& url) {
    authorization = QUrlQuery(url);
    if (consent == Consent::never) return true;
    const QUrl redirect(authorization.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    loopbackPort = redirect.port();
    // The number counts the token requests so far: the first run issues 4/0code-0, and after one
    // exchange the next issues 4/0code-1. The slash travels encoded, as 4%2F0code-0.
    issuedCode_ = QStringLiteral("4/0code-") + QString::number(tokenRequests.size());
    QByteArray query;
    switch (consent) {
      case Consent::grant:
        // The state is fully decoded before it is encoded again, or an escape would be escaped
        // twice: a%2Bb becomes a+b and goes out as a%2Bb, not a%252Bb.
        query = "code=" + QUrl::toPercentEncoding(issuedCode_) + "&state=" +
                QUrl::toPercentEncoding(authorization.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
        break;
      case Consent::refuse: query = "error=access_denied&state=" + authorization.queryItemValue(QStringLiteral("state")).toLatin1(); break;
      case Consent::wrongState: query = "code=" + QUrl::toPercentEncoding(issuedCode_) + "&state=forged"; break;
      case Consent::missingState: query = "code=" + QUrl::toPercentEncoding(issuedCode_); break;
      case Consent::never: break;
    }
    // The browser follows the redirect a moment later, as a real one would.
    QTimer::singleShot(0, this, [this, port = redirect.port(), query] {
      auto* socket = new QTcpSocket(this);
      auto reply = std::make_shared<QByteArray>();
      connect(socket, &QTcpSocket::connected, socket, [socket, query] {
        socket->write("GET /?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      });
      connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] { reply->append(socket->readAll()); });
      // The reply is read once the other side closes, so browserStatus and browserPage keep their
      // old values until then.
      connect(socket, &QTcpSocket::disconnected, socket, [this, socket, reply] {
        reply->append(socket->readAll());
        const QList<QByteArray> first = reply->left(reply->indexOf("\r\n")).split(' ');
        browserStatus = first.size() >= 2 ? first.at(1).toInt() : 0;
        browserPage = reply->mid(reply->indexOf("\r\n\r\n") + 4);
        socket->deleteLater();
      });
      socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    });
    return true;
  };
}

void FakeGoogleOAuthServer::onTokenConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto buffer = std::make_shared<QByteArray>();
    // A request can arrive in pieces, so the buffer lives as long as the connection and is tried
    // again until the headers and the whole body are there.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray head = buffer->left(end).toLower();
      const qsizetype at = head.indexOf("content-length:");
      const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
      if (buffer->size() < end + 4 + length) return;
      socket->write(answerToken(buffer->mid(end + 4, length)));
      socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

QByteArray FakeGoogleOAuthServer::answerToken(const QByteArray& body) {
  const auto pairs = formPairs(body);
  // Logged before the checks, so refused and canned exchanges are recorded too.
  tokenRequests.append(pairs);
  if (tokenAnswer) return httpAnswer(tokenAnswer->first, tokenAnswer->second, "application/json");
  QHash<QString, QString> form;
  for (const auto& [k, v] : pairs) form.insert(k, v);
  // PKCE's S256 form: the 32-byte SHA-256 digest of the verifier as base64url, 43 characters
  // without padding.
  const QString challenge = QString::fromLatin1(
      QCryptographicHash::hash(form.value(QStringLiteral("code_verifier")).toLatin1(), QCryptographicHash::Sha256)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  const bool valid = form.value(QStringLiteral("code")) == issuedCode_ &&
                     form.value(QStringLiteral("client_id")) == clientId_ &&
                     form.value(QStringLiteral("client_secret")) == clientSecret_ &&
                     form.value(QStringLiteral("grant_type")) == u"authorization_code" &&
                     form.value(QStringLiteral("redirect_uri")) ==
                         authorization.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded) &&
                     challenge == authorization.queryItemValue(QStringLiteral("code_challenge"));
  if (!valid) {
    return httpAnswer(400, R"({"error":"invalid_grant","error_description":"Bad Request"})", "application/json");
  }
  return httpAnswer(200, R"({"access_token":")" + accessToken.toLatin1() + R"(","expires_in":3599,"token_type":"Bearer"})",
                    "application/json");
}

}  // namespace quorvi::testing
