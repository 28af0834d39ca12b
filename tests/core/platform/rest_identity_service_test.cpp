// The hosted identity service's REST client against the service's own
// local emulator (started by scripts/test; QUORVI_AUTH_EMULATOR names its
// host and port).

#include "core/platform/rest_identity_service.h"

#include "backend_peer_wait.h"
#include "future_test_support.h"
#include "core/platform/future_support.h"
#include "core/platform/http_client.h"
#include "core/platform/identity_exception.h"
#include "core/platform/secure_store.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

using testing::awaitValue;

QString restEmulatorHost() { return qEnvironmentVariable("QUORVI_AUTH_EMULATOR"); }

template <class T>
QString failureCode(const QFuture<T>& future) {
  EXPECT_TRUE(testing::waitForFuture(future, 10s));
  try {
    std::rethrow_exception(futureException(future));
  } catch (const IdentityException& e) {
    return e.code();
  } catch (...) {
    return QStringLiteral("<none>");
  }
}

// The wait comes first because && stops at false: the exception is looked at only once the future
// has finished, and a timeout counts as not succeeded.
template <class T>
bool succeeded(const QFuture<T>& future) {
  return testing::waitForFuture(future, 10s) && !futureException(future);
}

/// The emulator's own REST side: the mails it would have sent, and applying one.
QJsonObject emulatorCall(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
  HttpClient http;
  HttpRequest request;
  request.method = method;
  request.url = QUrl(QStringLiteral("http://") + restEmulatorHost() + path);
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer owner"}};
  // The default empty object is not sent with a GET.
  if (method == "POST") request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
  const HttpResponse response = awaitValue(http.send(request));
  // A reply that is not JSON gives an empty object here. For the mail list that means an empty
  // array, so the test stops at its check that a link was found.
  return QJsonDocument::fromJson(response.body).object();
}

// make() may be called several times in one test. The services it builds share one secure store,
// which is how a later one finds the session of an earlier one.
class RestIdentityServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (restEmulatorHost().isEmpty()) GTEST_SKIP() << "QUORVI_AUTH_EMULATOR is not set (scripts/test starts it)";
    // Twelve hex digits of a random id keep a run from meeting accounts that earlier runs left in
    // the emulator.
    email = QStringLiteral("t-") + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral("@example.com");
  }
  std::unique_ptr<RestIdentityService> make() {
    auto s = std::make_unique<RestIdentityService>(RestIdentityEndpoints::emulator(restEmulatorHost(), QStringLiteral("fake-api-key")),
                                                   secrets);
    // Waited for here, because the tests read currentUser() as soon as make() returns.
    EXPECT_TRUE(testing::waitForFuture(s->initializeApp({}), 10s));
    return s;
  }

  // Declared before the store, whose initializer needs this folder's path; members are initialized
  // in the order of their declaration.
  testing::TempDir dir;
  std::shared_ptr<SecureStore> secrets = std::make_shared<FileSecureStore>(dir.filePath(QStringLiteral("secrets.json")));
  QString email;
};

// One account goes through its whole life here, and each step builds on the state the steps before
// it left behind, so they cannot be reordered freely.
TEST_F(RestIdentityServiceTest, SignUpSignInWrongPasswordVerificationRefreshAndDeletion) {
  auto identity = make();
  EXPECT_FALSE(identity->currentUser());

  // The address goes in with a leading space, and the account must come back without it.
  const IdentityUser created = awaitValue(identity->createUserWithEmailAndPassword(QStringLiteral(" ") + email, "first-pass"));
  EXPECT_EQ(created.email, email);
  EXPECT_FALSE(created.emailVerified);
  EXPECT_TRUE(created.providerIds.contains(QStringLiteral("password")));
  EXPECT_EQ(failureCode(identity->createUserWithEmailAndPassword(email, "first-pass")), QStringLiteral("email-already-in-use"));
  // The "x" makes this an address not yet registered, so the short password is what gets refused,
  // not a duplicate.
  EXPECT_EQ(failureCode(identity->createUserWithEmailAndPassword("x" + email, "123")), QStringLiteral("weak-password"));

  // The refresh token is in the secure store only, in an owner-only file.
  QFile file(dir.filePath(QStringLiteral("secrets.json")));
  ASSERT_TRUE(file.exists());
  // The mask keeps two permission bits, and the empty Permissions() means that neither is set.
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains(RestIdentityService::kRefreshTokenKey));

  // Verification, then a reload sees it.
  ASSERT_TRUE(testing::waitForFuture(identity->setLanguageCode(QStringLiteral("ar")), 5s));
  ASSERT_TRUE(succeeded(identity->sendEmailVerification()));
  const QJsonArray codes = emulatorCall("GET", "/emulator/v1/projects/demo-quorvi/oobCodes").value(u"oobCodes").toArray();
  QString link;
  for (const QJsonValue& c : codes) {
    // The list can hold codes of other accounts too, hence the match on the address. With several
    // entries for this address the last one wins.
    if (c.toObject().value(u"email").toString() == email) link = c.toObject().value(u"oobLink").toString();
  }
  ASSERT_FALSE(link.isEmpty());
  // The user opens the link of the mail.
  const QUrl opened(link);
  // Only path and query are taken, since emulatorCall puts the host in front. The fully encoded
  // form keeps the escapes in the link's code as they were.
  emulatorCall("GET", opened.path() + u'?' + opened.query(QUrl::FullyEncoded));
  // The link was opened through a separate HTTP client, so this service has to ask again to learn
  // the new state.
  ASSERT_TRUE(succeeded(identity->reload()));
  EXPECT_TRUE(identity->currentUser()->emailVerified);

  // A forced refresh gives a new token with the account's claims.
  const IdentityTokenResult first = awaitValue(identity->idTokenResult(false));
  const IdentityTokenResult fresh = awaitValue(identity->idTokenResult(true));
  EXPECT_FALSE(fresh.token.isEmpty());
  EXPECT_EQ(fresh.claims.value(u"user_id").toString(), created.uid);
  Q_UNUSED(first);

  // Sign out and in again; a wrong password answers the service's code.
  ASSERT_TRUE(testing::waitForFuture(identity->signOut(), 5s));
  EXPECT_FALSE(identity->currentUser());
  const QString wrong = failureCode(identity->signInWithEmailAndPassword(email, "not-it"));
  // Two codes are accepted, because codeForMessage passes INVALID_LOGIN_CREDENTIALS through
  // unchanged; which one arrives depends on the emulator's answer.
  EXPECT_TRUE(wrong == u"INVALID_LOGIN_CREDENTIALS" || wrong == u"wrong-password") << wrong.toStdString();
  // Also puts back the session that signOut() ended, which the next make() must find in the store.
  EXPECT_EQ(awaitValue(identity->signInWithEmailAndPassword(email, "first-pass")).uid, created.uid);

  // A new start restores the session from the secure store.
  auto again = make();
  ASSERT_TRUE(again->currentUser());
  EXPECT_EQ(again->currentUser()->uid, created.uid);

  // Re-authentication with another account is a mismatch.
  auto other = make();
  // This account is created on a service object of its own, so that `again` still holds the first
  // user when it is given the second one's credential.
  const QString otherEmail = "o" + email;
  (void)awaitValue(other->createUserWithEmailAndPassword(otherEmail, "other-pass"));
  EXPECT_EQ(failureCode(again->reauthenticateWithCredential(IdentityCredential::emailPassword(otherEmail, "other-pass"))),
            QStringLiteral("user-mismatch"));
  // The mismatch must not have cost the session: the account's own password is still accepted.
  EXPECT_TRUE(succeeded(again->reauthenticateWithCredential(IdentityCredential::emailPassword(email, "first-pass"))));

  // Deletion: the account is gone.
  ASSERT_TRUE(succeeded(again->deleteCurrentUser()));
  EXPECT_FALSE(again->currentUser());
  const QString gone = failureCode(again->signInWithEmailAndPassword(email, "first-pass"));
  EXPECT_TRUE(gone == u"user-not-found" || gone == u"INVALID_LOGIN_CREDENTIALS") << gone.toStdString();
}

TEST(RestIdentityServiceCodesTest, MessagesBecomeTheSignInCodes) {
  EXPECT_EQ(RestIdentityService::codeForMessage("EMAIL_EXISTS"), QStringLiteral("email-already-in-use"));
  // Kept as it is, unlike an unlisted name, which is turned into lower case with hyphens, as
  // SOMETHING_NEW below becomes something-new.
  EXPECT_EQ(RestIdentityService::codeForMessage("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("INVALID_LOGIN_CREDENTIALS"));
  EXPECT_EQ(RestIdentityService::codeForMessage("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), QStringLiteral("requires-recent-login"));
  // The name ends before " : ", so the explanation after it plays no part in the code.
  EXPECT_EQ(RestIdentityService::codeForMessage("WEAK_PASSWORD : Password should be at least 6 characters"),
            QStringLiteral("weak-password"));
  EXPECT_EQ(RestIdentityService::codeForMessage("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests"));
  EXPECT_EQ(RestIdentityService::codeForMessage("SOMETHING_NEW"), QStringLiteral("something-new"));
}

// A refusal whose message names no error still fails with a code the
// sign-in screens can read.
TEST(RestIdentityServiceCodesTest, ARefusalWithoutAnErrorNameIsAnInternalError) {
  // In turn: nothing before the separator, only blanks, no message at all, and a body that is not
  // JSON.
  for (const char* body : {R"({"error":{"code":400,"message":" : Password should be longer"}})",
                           R"({"error":{"code":400,"message":"   "}})", R"({"error":{"code":500}})", "<html>"}) {
    SCOPED_TRACE(body);
    try {
      (void)RestIdentityService::answerOf(HttpResponse{400, body, {}});
      // Reached only when answerOf returns instead of throwing.
      ADD_FAILURE() << "a refusal was read as an answer";
    } catch (const IdentityException& e) {
      EXPECT_EQ(e.code(), QStringLiteral("internal-error"));
    }
  }
}

}  // namespace
}  // namespace quorvi
