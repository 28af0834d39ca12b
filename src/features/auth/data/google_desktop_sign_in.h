#pragma once

#include "core/platform/identity_service.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace quorvi {

struct HttpResponse;

/// Where and how the browser sign-in with Google runs. `fromEnvironment()`
/// gives the application's; tests point the endpoints at a local server.
struct GoogleDesktopAuthConfig {
  QString clientId;
  QString clientSecret;
  QUrl authorizationEndpoint{QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")};
  QUrl tokenEndpoint{QStringLiteral("https://oauth2.googleapis.com/token")};
  /// Opens the URL in the system browser; false when it could not.
  std::function<bool(const QUrl& url)> openBrowser;
  std::chrono::milliseconds callbackTimeout{180'000};
  std::chrono::milliseconds tokenExchangeTimeout{30'000};

  /// The build's client id and secret (empty when the build has none).
  [[nodiscard]] static GoogleDesktopAuthConfig fromEnvironment();
};

/// Runs the OAuth authorisation-code flow with PKCE in the system browser
/// against a loopback listener on 127.0.0.1, and exchanges the code for an
/// access token: the Google credential. Fails with std::logic_error carrying
/// a diagnostic message, a TimeoutException or a network error. The secret,
/// the code, the verifier and the tokens are never logged.
[[nodiscard]] QFuture<IdentityCredential> obtainGoogleDesktopCredential(
    const GoogleDesktopAuthConfig& config = GoogleDesktopAuthConfig::fromEnvironment());

/// The credential, then a sign-in with it on the process's identity service.
[[nodiscard]] QFuture<IdentityUser> signInWithGoogleDesktop();

/// Proves again that the signed-in user owns the Google account: reads both
/// build settings (ConfigurationError when one is empty), runs the browser
/// flow and re-authenticates with the new credential. Answers true.
[[nodiscard]] QFuture<bool> reauthenticateWithGoogle(const IdentityUser& user);

/// The PKCE verifier and state helpers of the flow.
namespace google_oauth {
/// `length` random bytes of the system generator, base64url without "=".
[[nodiscard]] QString randomUrlSafeString(int length);
/// base64url(SHA-256(verifier)) without padding.
[[nodiscard]] QString codeChallenge(const QString& verifier);
/// (error, description) of a token endpoint's error body.
[[nodiscard]] std::pair<QString, QString> readOAuthError(const QByteArray& body);
/// The access token of a token endpoint's answer; a refusal, an answer
/// without a token or one that is no JSON object is thrown
/// (std::logic_error or std::runtime_error, naming what was wrong).
[[nodiscard]] QString accessTokenOf(const HttpResponse& response);
}  // namespace google_oauth

}  // namespace quorvi
