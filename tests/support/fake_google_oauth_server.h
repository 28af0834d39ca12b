#pragma once

// A stand-in for Google's OAuth endpoints on 127.0.0.1, and a browser that
// follows its redirect. `browser()` is the flow's openBrowser: it reads the
// authorisation request as Google would, then (unless told to stay away)
// sends the loopback redirect with a code and the state. The token endpoint
// checks the code, the client, the redirect URI and the PKCE verifier.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;

namespace quorvi::testing {

class FakeGoogleOAuthServer final : public QObject {
public:
  /// What the "browser" sends back to the loopback redirect.
  enum class Consent { grant, refuse, wrongState, missingState, never };

  FakeGoogleOAuthServer(QString clientId, QString clientSecret);
  ~FakeGoogleOAuthServer() override;

  [[nodiscard]] QUrl authorizationEndpoint() const;
  [[nodiscard]] QUrl tokenEndpoint() const;
  [[nodiscard]] std::function<bool(const QUrl&)> browser();

  Consent consent = Consent::grant;
  /// Status and body of the token endpoint's next answers; unset: the
  /// checked exchange (200 with the access token, or 400 invalid_grant).
  std::optional<std::pair<int, QByteArray>> tokenAnswer;
  QString accessToken = QStringLiteral("ya29.test-access-token");

  /// What arrived.
  QUrlQuery authorization;
  QList<QList<std::pair<QString, QString>>> tokenRequests;
  int browserStatus = 0;
  QByteArray browserPage;
  int loopbackPort = 0;

private:
  void onTokenConnection();
  QByteArray answerToken(const QByteArray& body);

  QString clientId_;
  QString clientSecret_;
  QString issuedCode_;
  QTcpServer* server_;
};

}  // namespace quorvi::testing
