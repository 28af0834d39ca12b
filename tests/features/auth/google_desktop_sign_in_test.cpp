/*
 * Runs the desktop Google sign-in against a local fake server that plays the consent page, the
 * browser and the token endpoint. The fixture's config points the flow at that server; a test sets
 * how the server behaves, starts the flow, settles it and then reads both the future and what the
 * server recorded. The cases cover a granted consent, refused or forged callbacks, a missing
 * callback, bad settings and token endpoint errors.
 */
#include "features/auth/data/google_desktop_sign_in.h"

#include "auth_test_support.h"
#include "core/di/async_support.h"
#include "fake_google_oauth_server.h"
#include "test_support.h"

#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using auth_testing::settle;
using testing::FakeGoogleOAuthServer;

constexpr auto kGoogleTestClientId = "client-1.apps.example.com";
constexpr auto kGoogleTestSecret = "GOCSPX-abcdefghijklmnopqrstuvwxyz12";

class GoogleDesktopSignInTest : public ::testing::Test {
protected:
  // Returns a fresh copy for the test to change, such as the time-out or the browser, without
  // touching the server.
  GoogleDesktopAuthConfig config() {
    GoogleDesktopAuthConfig c;
    c.clientId = QString::fromLatin1(kGoogleTestClientId);
    c.clientSecret = QString::fromLatin1(kGoogleTestSecret);
    c.authorizationEndpoint = google.authorizationEndpoint();
    c.tokenEndpoint = google.tokenEndpoint();
    c.openBrowser = google.browser();
    return c;
  }
  /// The message of the flow's failure.
  static QString failureText(QFuture<IdentityCredential> future) {
    // A flow without an error gives an empty string, which is how the granted case checks for
    // success.
    const std::exception_ptr error = futureError(future);
    return error ? errorText(error) : QString();
  }

  // Built with the same id and secret that config hands to the flow. One server lives for a whole
  // test, so its records add up over several flows unless the test resets them.
  FakeGoogleOAuthServer google{QString::fromLatin1(kGoogleTestClientId), QString::fromLatin1(kGoogleTestSecret)};
};

TEST_F(GoogleDesktopSignInTest, GrantedConsentGivesTheAccessTokenOverPkce) {
  auto flow = obtainGoogleDesktopCredential(config());
  ASSERT_TRUE(settle(flow));
  // Must hold before result is read below, because result would rethrow the flow's exception.
  ASSERT_EQ(failureText(flow), QString());
  EXPECT_EQ(flow.result().providerId, QStringLiteral("google.com"));
  EXPECT_EQ(flow.result().accessToken, google.accessToken);
  EXPECT_TRUE(flow.result().idToken.isEmpty());

  const QUrlQuery& auth = google.authorization;
  QStringList names;
  for (const auto& [k, v] : auth.queryItems()) names << k;
  // Compared as a list, so the order of the parameters counts as well as their names.
  EXPECT_EQ(names, (QStringList{"client_id", "redirect_uri", "response_type", "scope", "prompt", "code_challenge",
                                "code_challenge_method", "state"}));
  EXPECT_EQ(auth.queryItemValue("scope", QUrl::FullyDecoded), QStringLiteral("email profile openid"));
  EXPECT_EQ(auth.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
  const QString redirect = auth.queryItemValue("redirect_uri", QUrl::FullyDecoded);
  // The redirect is the IPv4 loopback address with a port and no path, not the name localhost.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[0-9]+$")).match(redirect).hasMatch());
  EXPECT_EQ(auth.queryItemValue("state").size(), 43);
  // An S256 challenge is a 32-byte hash in unpadded base64url: 256 bits at 6 bits a character need
  // 43 characters.
  EXPECT_EQ(auth.queryItemValue("code_challenge").size(), 43);
  EXPECT_EQ(google.browserStatus, 200);
  EXPECT_TRUE(google.browserPage.contains("Sign-in completed."));

  // Exactly one exchange; the check also guards the call to first below.
  ASSERT_EQ(google.tokenRequests.size(), 1);
  QStringList fields;
  QString verifier, tokenRedirect;
  for (const auto& [k, v] : google.tokenRequests.first()) {
    fields << k;
    if (k == u"code_verifier") verifier = v;
    if (k == u"redirect_uri") tokenRedirect = v;
  }
  EXPECT_EQ(fields, (QStringList{"code", "client_id", "client_secret", "redirect_uri", "grant_type", "code_verifier"}));
  EXPECT_EQ(tokenRedirect, redirect) << "the same redirect URI, port included";
  // Within the 43 to 128 characters that PKCE allows for a verifier.
  EXPECT_EQ(verifier.size(), 86);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$")).match(verifier).hasMatch());
}

TEST_F(GoogleDesktopSignInTest, RefusedConsentAndAForeignStateMakeNoExchange) {
  google.consent = FakeGoogleOAuthServer::Consent::refuse;
  auto refused = obtainGoogleDesktopCredential(config());
  ASSERT_TRUE(settle(refused));
  EXPECT_EQ(failureText(refused), QStringLiteral("Google sign-in did not return a code: access_denied"));
  EXPECT_EQ(google.browserStatus, 400);
  EXPECT_TRUE(google.browserPage.contains("Sign-in failed."));

  for (auto consent : {FakeGoogleOAuthServer::Consent::wrongState, FakeGoogleOAuthServer::Consent::missingState}) {
    google.consent = consent;
    // Cleared so that the wait below cannot be satisfied by the 400 of the flow before.
    google.browserStatus = 0;
    auto forged = obtainGoogleDesktopCredential(config());
    ASSERT_TRUE(settle(forged));
    EXPECT_EQ(failureText(forged), QStringLiteral("The OAuth response could not be verified."));
    // The browser reads the refusal page after the flow has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return google.browserStatus != 0; }, 10000)) << "the browser got no answer";
    EXPECT_EQ(google.browserStatus, 400);
  }
  // Checked once at the end, since the list covers all three flows of this test.
  EXPECT_TRUE(google.tokenRequests.isEmpty());
}

TEST_F(GoogleDesktopSignInTest, NoCallbackTimesOutAndFreesThePort) {
  google.consent = FakeGoogleOAuthServer::Consent::never;
  GoogleDesktopAuthConfig c = config();
  // Short, so the test waits real time but stays far below the 10 s limit of settle.
  c.callbackTimeout = std::chrono::milliseconds(150);
  auto flow = obtainGoogleDesktopCredential(c);
  ASSERT_TRUE(settle(flow));
  try {
    std::rethrow_exception(futureError(flow));
  } catch (const TimeoutException&) {
  } catch (...) {
    ADD_FAILURE() << "not a time-out";
  }
  // The port is known only from the redirect URI that the flow sent to the consent page.
  const quint16 port = quint16(QUrl(google.authorization.queryItemValue("redirect_uri", QUrl::FullyDecoded)).port());
  QTcpServer again;
  // Listening on the same address and port succeeds only if the flow has let go of it.
  EXPECT_TRUE(again.listen(QHostAddress(QHostAddress::LocalHost), port)) << "the listener was closed";

  // A browser that cannot be opened fails at once, also freeing the port.
  c.openBrowser = [](const QUrl&) { return false; };
  auto closed = obtainGoogleDesktopCredential(c);
  ASSERT_TRUE(settle(closed));
  EXPECT_EQ(failureText(closed), QStringLiteral("Could not open the Google sign-in page."));
  // A secret of blanks counts as missing. The browser still refuses to open here, so this message
  // also shows that the settings are checked before the browser is asked.
  c.clientSecret = QStringLiteral("  ");
  auto unset = obtainGoogleDesktopCredential(c);
  ASSERT_TRUE(settle(unset));
  EXPECT_EQ(failureText(unset), QStringLiteral("GOOGLE_DESKTOP_CLIENT_SECRET is not configured."));
}

TEST_F(GoogleDesktopSignInTest, TokenEndpointErrors) {
  // Each row is a status, a body and the expected text. The first has an error code but no
  // description, so a default fills the gap; the fourth is valid JSON but an array, which is told
  // apart from the HTML that does not parse; the last is a success status without a token.
  const std::vector<std::tuple<int, QByteArray, QString>> answers{
      {400, R"({"error":"invalid_grant"})", "Google token exchange failed (400): invalid_grant - No description"},
      {401, R"({"error":"invalid_client","error_description":"Unauthorized"})",
       "Google token exchange failed (401): invalid_client - Unauthorized"},
      {500, "<html>oops</html>", "Google token exchange failed (500): invalid_response - Non-JSON error response"},
      {400, R"(["invalid_grant"])", "Google token exchange failed (400): invalid_response - Unexpected error format"},
      {200, R"({"token_type":"Bearer"})", "Google did not return an access token."},
  };
  for (const auto& [status, body, message] : answers) {
    // Fixes the token endpoint's answer for the next flow; the consent step before it still runs
    // as usual.
    google.tokenAnswer = std::make_pair(status, body);
    auto flow = obtainGoogleDesktopCredential(config());
    ASSERT_TRUE(settle(flow));
    EXPECT_EQ(failureText(flow), message) << body.toStdString();
  }
  google.tokenAnswer = std::make_pair(200, QByteArray("not json"));
  auto undecodable = obtainGoogleDesktopCredential(config());
  ASSERT_TRUE(settle(undecodable));
  // Only the presence of an error is checked, not its text.
  EXPECT_TRUE(futureError(undecodable));
}

}  // namespace
}  // namespace quorvi
