/*
 * Runs the sign-in, password reset, workspace recovery and account deletion services without a
 * real provider. Scripted identities record the calls they get, a local identity store works in a
 * temporary folder, and a backend peer answers real HTTP requests. The services return futures, so
 * a test starts an operation, lets settle() run it to its end, and then reads the result or takes
 * the typed exception out with failureOf(). Besides the outcome, the tests check what was called,
 * in which order, and what was left untouched after a failure.
 */
#include "auth_backend_functions.h"
#include "auth_test_support.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/error/exceptions.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/local_hosted_backend_client.h"
#include "core/platform/local_identity_service.h"
#include "features/auth/data/firebase_post_login_auth_service.h"
#include "features/auth/data/firebase_auth_user_source.h"
#include "features/auth/domain/account_deletion_service.h"
#include "features/auth/domain/apple_auth_service.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/domain/owner_workspace_recovery.h"
#include "features/auth/domain/password_reset_service.h"
#include "test_support.h"

#include <QFile>
#include <QMutexLocker>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using auth_testing::failureOf;
using auth_testing::ManualDelays;
using auth_testing::ScriptedIdentity;
using auth_testing::settle;

// ---------------------------------------------------------------- e-mail

TEST(EmailAuthServiceTest, MapsCodesExactlyWithLetterCase) {
  // Codes are compared with their letter case: INVALID_LOGIN_CREDENTIALS is known, while the same
  // word in lower case falls through to unknown. A wrong password and a missing user share one
  // failure, so the caller cannot tell from it which of the two was wrong.
  const std::vector<std::pair<const char*, EmailAuthFailure>> table{
      {"invalid-email", EmailAuthFailure::invalidEmail},
      {"wrong-password", EmailAuthFailure::wrongCredentials},
      {"user-not-found", EmailAuthFailure::wrongCredentials},
      {"invalid-credential", EmailAuthFailure::wrongCredentials},
      {"INVALID_LOGIN_CREDENTIALS", EmailAuthFailure::wrongCredentials},
      {"invalid_login_credentials", EmailAuthFailure::unknown},
      {"Invalid-Credential", EmailAuthFailure::unknown},
      {"email-already-in-use", EmailAuthFailure::emailInUse},
      {"account-exists-with-different-credential", EmailAuthFailure::emailInUse},
      {"credential-already-in-use", EmailAuthFailure::emailInUse},
      {"weak-password", EmailAuthFailure::weakPassword},
      {"too-many-requests", EmailAuthFailure::tooManyRequests},
      {"user-disabled", EmailAuthFailure::userDisabled},
      {"network-request-failed", EmailAuthFailure::network},
      {"requires-recent-login", EmailAuthFailure::requiresRecentLogin},
      {"provider-already-linked", EmailAuthFailure::alreadyHasPassword},
      {"user-mismatch", EmailAuthFailure::reauthAccountMismatch},
      {"popup-closed-by-user", EmailAuthFailure::cancelled},
      {"cancelled-popup-request", EmailAuthFailure::cancelled},
      {"", EmailAuthFailure::unknown},
      {"internal-error", EmailAuthFailure::unknown},
  };
  for (const auto& [code, failure] : table) {
    EXPECT_EQ(EmailAuthService::mapFailure(QString::fromLatin1(code)), failure) << code;
  }
}

// The address and the name lose their outer spaces, but the password is passed on as typed, since
// spaces may be part of it.
TEST(EmailAuthServiceTest, SignUpTrimsNamesTheUserAndSendsTheMailInItsLanguage) {
  ScriptedIdentity identity;
  EmailAuthService service(identity, {});
  auto done = service.signUp(QStringLiteral("  a@b.co "), QStringLiteral("ar"), QStringLiteral("  Mona "),
                             QStringLiteral(" pass word "));
  ASSERT_TRUE(settle(done));
  EXPECT_FALSE(failureOf<EmailAuthException>(done));
  // The whole list is compared, so the order counts as well: the account must exist before it can
  // be named, and the language has to be set before the mail that uses it is requested.
  EXPECT_EQ(identity.calls, (QStringList{QStringLiteral("create:a@b.co| pass word "), QStringLiteral("name:Mona"),
                                         QStringLiteral("language:ar"), QStringLiteral("verify")}));

  // A blank name sets none; a failed mail fails although the account exists.
  ScriptedIdentity second;
  // The mail is the last step, so this error arrives when the account has already been created.
  second.verifyError = QStringLiteral("too-many-requests");
  EmailAuthService other(second, {});
  auto failed = other.signUp(QStringLiteral("a@b.co"), QStringLiteral("en"), QStringLiteral("  "), QStringLiteral("p"));
  ASSERT_TRUE(settle(failed));
  const auto error = failureOf<EmailAuthException>(failed);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->failure(), EmailAuthFailure::tooManyRequests);
  // The text carries the provider's code, not the name of the failure it was mapped to.
  EXPECT_EQ(error->toString(), QStringLiteral("EmailAuthException(too-many-requests)"));
  EXPECT_FALSE(second.calls.contains(QStringLiteral("name:")));
  EXPECT_TRUE(second.user.has_value()) << "signed in all the same";
  EXPECT_TRUE(other.currentUserUsesPassword());
}

// Setting a password on an account from another provider links a password method to it. When the
// provider asks for a recent sign-in, the service calls the re-authentication callback and links
// again, but does so for google.com alone; an apple.com user gets requiresRecentLogin.
TEST(EmailAuthServiceTest, ReauthenticationRunsOnlyForGoogleAccounts) {
  for (const char* provider : {"google.com", "apple.com"}) {
    ScriptedIdentity identity;
    identity.user = IdentityUser{QStringLiteral("u"), QStringLiteral("t@x.io"), true, {}, {QString::fromLatin1(provider)}};
    // One scripted error: the first link attempt fails with it and a second one goes through.
    identity.linkErrors = {QStringLiteral("requires-recent-login")};
    int reauths = 0;
    EmailAuthService service(identity, [&reauths](const IdentityUser&) {
      ++reauths;
      return readyFuture(true);
    });
    auto done = service.setPassword(QStringLiteral("new-pass"));
    ASSERT_TRUE(settle(done));
    if (QString::fromLatin1(provider) == u"google.com") {
      EXPECT_EQ(reauths, 1);
      EXPECT_FALSE(failureOf<EmailAuthException>(done));
      // Two link calls: the refused one and the repeat after the re-authentication.
      EXPECT_EQ(identity.calls.count(QStringLiteral("link:password")), 2);
      EXPECT_TRUE(service.currentUserUsesPassword()) << "reloaded with the password method";
    } else {
      EXPECT_EQ(reauths, 0);
      const auto error = failureOf<EmailAuthException>(done);
      ASSERT_TRUE(error);
      EXPECT_EQ(error->failure(), EmailAuthFailure::requiresRecentLogin);
    }
  }
  // A declined re-authentication is "cancelled"; no user is noEmailAccount.
  ScriptedIdentity identity;
  identity.user = IdentityUser{QStringLiteral("u"), QStringLiteral("t@x.io"), true, {}, {QStringLiteral("google.com")}};
  identity.linkErrors = {QStringLiteral("requires-recent-login")};
  // The callback finishes normally with false, which the service must treat as a refusal and not
  // as a success.
  EmailAuthService declined(identity, [](const IdentityUser&) { return readyFuture(false); });
  auto done = declined.setPassword(QStringLiteral("x"));
  ASSERT_TRUE(settle(done));
  EXPECT_EQ(failureOf<EmailAuthException>(done)->code(), QStringLiteral("reauth-cancelled"));
  ScriptedIdentity nobody;
  EmailAuthService none(nobody, {});
  auto noAccount = none.changePassword(QStringLiteral("a"), QStringLiteral("b"));
  ASSERT_TRUE(settle(noAccount));
  EXPECT_EQ(failureOf<EmailAuthException>(noAccount)->failure(), EmailAuthFailure::noEmailAccount);
  // Without a user the resend still finishes, and no mail is asked for.
  auto resend = none.resendVerification(QStringLiteral("en"));
  ASSERT_TRUE(settle(resend));
  EXPECT_FALSE(nobody.calls.contains(QStringLiteral("verify")));
}

// Runs the same service over the local identity store, where passwords are really checked instead
// of scripted.
TEST(EmailAuthServiceTest, LocalAccountsChangeTheirPasswordAndRefuseGoogle) {
  testing::TempDir dir;
  LocalIdentityService local(dir.filePath(QStringLiteral("a.json")), 1000);
  ASSERT_TRUE(settle(local.initializeApp({})));
  ASSERT_TRUE(settle(local.createUserWithEmailAndPassword(QStringLiteral("t@x.io"), QStringLiteral("first-pass"))));
  EmailAuthService service(local, {});
  // The current password is wrong, so nothing may change; the next call proves it, because
  // first-pass is still accepted there.
  auto wrong = service.changePassword(QStringLiteral("nope-nope"), QStringLiteral("second-pass"));
  ASSERT_TRUE(settle(wrong));
  EXPECT_EQ(failureOf<EmailAuthException>(wrong)->failure(), EmailAuthFailure::wrongCredentials);
  auto changed = service.changePassword(QStringLiteral("first-pass"), QStringLiteral("second-pass"));
  ASSERT_TRUE(settle(changed));
  EXPECT_FALSE(failureOf<EmailAuthException>(changed));
  // Signing out first makes the following sign-in depend on the stored new password and not on the
  // open session.
  ASSERT_TRUE(settle(local.signOut()));
  auto signIn = service.signIn(QStringLiteral(" t@x.io "), QStringLiteral("second-pass"));
  ASSERT_TRUE(settle(signIn));
  EXPECT_FALSE(failureOf<EmailAuthException>(signIn));
  // The local store keeps password accounts, so a Google credential is refused with a code of its
  // own.
  auto google = local.signInWithCredential(IdentityCredential::google(QStringLiteral("token")));
  ASSERT_TRUE(settle(google));
  EXPECT_EQ(failureOf<IdentityException>(google)->code(), QStringLiteral("operation-not-allowed"));
}

// ---------------------------------------------------------------- Apple

TEST(AppleAuthServiceTest, NotAvailableHereAndItsNonceAndNameRules) {
  // Where Apple sign-in is not available, isAvailable() answers false and signIn() fails with a
  // typed error, so a caller that skips the question still gets a definite end.
  AppleAuthService apple;
  auto available = apple.isAvailable();
  ASSERT_TRUE(settle(available));
  EXPECT_FALSE(available.result());
  auto signIn = apple.signIn();
  ASSERT_TRUE(settle(signIn));
  EXPECT_TRUE(failureOf<PlatformNotSupportedError>(signIn));

  const QString nonce = AppleAuthService::generateNonce();
  EXPECT_EQ(nonce.size(), 32);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Za-z._-]{32}$")).match(nonce).hasMatch());
  // The digest is written as 64 lower-case hex digits; a change of letter case or encoding would
  // break this comparison.
  EXPECT_EQ(AppleAuthService::sha256Hex(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  AppleIdCredential credential;
  credential.familyName = QStringLiteral("Adel");
  // A blank given name is dropped before the parts are joined, so the result is "Adel" without a
  // leading space.
  credential.givenName = QStringLiteral("  ");
  EXPECT_EQ(AppleAuthService::backfillDisplayName({}, credential), QStringLiteral("Adel"));
  // A name the account already has wins, and then there is nothing to fill in.
  EXPECT_FALSE(AppleAuthService::backfillDisplayName(QStringLiteral("Mona"), credential));
}

// ---------------------------------------------------------------- post-login gate

struct PostLoginCase {
  // Added to each failed expectation, since all cases run in one loop.
  const char* name;
  std::optional<IdentityUser> user;
  QString token;
  QJsonObject claims;
  // Error for the scripted reload of the user; reloadFails is the one case that sets it.
  QString reloadError;
  PostLoginAuthStatus expected;
  // Whether the service got as far as asking for a fresh token, which shows at which check it
  // stopped.
  bool tokenAsked;
};

IdentityUser postLoginUser(const char* uid, const char* email, bool verified, QStringList providers,
                           const char* name = "") {
  return IdentityUser{QString::fromLatin1(uid), QString::fromLatin1(email), verified, QString::fromLatin1(name),
                      std::move(providers)};
}

// Walks the gate that decides after a sign-in whether the user may go on, one case per way out,
// and then checks how the accepted user's fields are tidied.
TEST(FirebasePostLoginAuthServiceTest, EveryBranch) {
  const QStringList pw{QStringLiteral("password")};
  const QJsonObject role{{QStringLiteral("role"), QStringLiteral("authenticated")}};
  // The tokenAsked column fixes the order: reload, user, uid, address, provider and verification
  // are settled before a token is requested, so just emptyToken and noRoleStillIn reach that step.
  // A phone-only account is refused even with a verified address, and a missing role claim does
  // not keep a user out.
  const std::vector<PostLoginCase> cases{
      {"noUser", std::nullopt, QStringLiteral("t"), role, {}, PostLoginAuthStatus::authError, false},
      {"blankUid", postLoginUser("  ", "a@b.c", true, pw), QStringLiteral("t"), role, {}, PostLoginAuthStatus::authError, false},
      {"blankEmail", postLoginUser("u", "  ", true, pw), QStringLiteral("t"), role, {}, PostLoginAuthStatus::authError, false},
      {"phoneOnly", postLoginUser("u", "a@b.c", true, {QStringLiteral("phone")}), QStringLiteral("t"), role, {},
       PostLoginAuthStatus::authError, false},
      {"unverified", postLoginUser("u", "a@b.c", false, pw), QStringLiteral("t"), role, {},
       PostLoginAuthStatus::unverifiedEmail, false},
      {"emptyToken", postLoginUser("u", "a@b.c", true, pw), QString(), role, {}, PostLoginAuthStatus::authError, true},
      {"noRoleStillIn", postLoginUser("u", "a@b.c", true, {QStringLiteral("google.com")}), QStringLiteral("t"), {}, {},
       PostLoginAuthStatus::authenticated, true},
      {"reloadFails", postLoginUser("u", "a@b.c", true, pw), QStringLiteral("t"), role, QStringLiteral("network-request-failed"),
       PostLoginAuthStatus::authError, false},
  };
  for (const auto& c : cases) {
    ScriptedIdentity identity;
    identity.user = c.user;
    identity.token = c.token;
    identity.claims = c.claims;
    identity.reloadError = c.reloadError;
    // The service reads the user through a source that wraps the scripted identity, so the calls
    // list shows what it asked for.
    FirebasePostLoginAuthService service(std::make_shared<FirebaseAuthUserSource>(identity));
    auto result = service.prepareSignedInUser();
    ASSERT_TRUE(settle(result)) << c.name;
    EXPECT_EQ(result.result().status, c.expected) << c.name;
    // The token must be a forced refresh; a call recorded in another form would not match this
    // entry.
    EXPECT_EQ(identity.calls.contains(QStringLiteral("token:forced")), c.tokenAsked) << c.name;
  }
  // The uid and the address come back trimmed, while the display name keeps its spaces.
  ScriptedIdentity identity;
  identity.user = postLoginUser(" u1 ", " a@b.c ", true, {QStringLiteral("apple.com")}, " Mona ");
  FirebasePostLoginAuthService service(std::make_shared<FirebaseAuthUserSource>(identity));
  auto result = service.prepareSignedInUser();
  ASSERT_TRUE(settle(result));
  ASSERT_TRUE(result.result().user);
  EXPECT_EQ(result.result().user->uid, QStringLiteral("u1"));
  EXPECT_EQ(result.result().user->email, QStringLiteral("a@b.c"));
  EXPECT_EQ(result.result().user->displayName, QStringLiteral(" Mona "));
}

// ---------------------------------------------------------------- recovery

using RecoveryLookup = CloudBackupLookupResult;
using RecoveryRestore = FreshInstallRecoveryResult;

// One recovery run: the answers its collaborators give in order, followed by what must come of it.
struct RecoveryCase {
  const char* name;
  bool databaseExists;
  // Answers to successive lookups, one per attempt. Asking for more than are listed throws, so an
  // extra attempt cannot pass unnoticed.
  std::vector<RecoveryLookup> lookups;
  std::vector<RecoveryRestore> restores;
  OwnerWorkspaceRecoveryOutcome expected;
  // The waits in milliseconds, in the order in which they must be requested.
  std::vector<qint64> delays;
  int lookupsMade;
  int restoresMade;
  bool servicesStarted;
  bool preferencesCopied;
  /// The account changes during this restore attempt (0: never).
  int switchDuringRestore = 0;
};

// Recovery looks for a cloud backup when the account has no database here, restores it if there is
// one, and then starts the workspace services. Time is driven by hand, so the retry waits cost
// nothing.
TEST(OwnerWorkspaceRecoveryTest, TheCasesWithTheirDelays) {
  using O = OwnerWorkspaceRecoveryOutcome;
  // Each kind of trouble has its own waits. Rejected authentication is retried after 150, 400 and
  // 900 ms, a missing network after 400, 900 and 1600, each giving four lookups at most. A restore
  // that fails recoverably, or reports notNeeded although a backup was found, is repeated after
  // 400, 900 and 1600 without a new lookup: two failures and a success make three restores and the
  // waits 400 and 900. An invalid backup is never retried, and notFound counts as ready because
  // there is nothing to restore.
  const std::vector<RecoveryCase> cases{
      {"fileExists", true, {}, {}, O::ready, {}, 0, 0, true, false},
      {"bridgeReadyAfterThree401", false, {RecoveryLookup::authFailure, RecoveryLookup::authFailure, RecoveryLookup::authFailure, RecoveryLookup::notFound},
       {}, O::ready, {150, 400, 900}, 4, 0, true, false},
      {"bridgeNeverReady", false, {RecoveryLookup::authFailure, RecoveryLookup::authFailure, RecoveryLookup::authFailure, RecoveryLookup::authFailure},
       {}, O::workspaceError, {150, 400, 900}, 4, 0, false, false},
      {"networkOnceThenFound", false, {RecoveryLookup::networkUnavailable, RecoveryLookup::found}, {RecoveryRestore::restored}, O::ready, {400},
       2, 1, true, true},
      {"networkAlways", false, {RecoveryLookup::networkUnavailable, RecoveryLookup::networkUnavailable, RecoveryLookup::networkUnavailable,
                                RecoveryLookup::networkUnavailable},
       {}, O::networkError, {400, 900, 1600}, 4, 0, false, false},
      {"noBackup", false, {RecoveryLookup::notFound}, {}, O::ready, {}, 1, 0, true, false},
      {"invalidBackup", false, {RecoveryLookup::invalidBackup}, {}, O::workspaceError, {}, 1, 0, false, false},
      {"restoreAfterTwoRecoverable", false, {RecoveryLookup::found},
       {RecoveryRestore::failedRecoverable, RecoveryRestore::failedRecoverable, RecoveryRestore::restored}, O::ready, {400, 900}, 1, 3, true,
       true},
      {"notNeededEveryTime", false, {RecoveryLookup::found},
       {RecoveryRestore::notNeeded, RecoveryRestore::notNeeded, RecoveryRestore::notNeeded, RecoveryRestore::notNeeded}, O::workspaceError,
       {400, 900, 1600}, 1, 4, false, false},
      {"invalidOnRestore", false, {RecoveryLookup::found}, {RecoveryRestore::failedInvalidBackup}, O::workspaceError, {}, 1, 1, false,
       false},
      {"accountSwitchedDuringRestore", false, {RecoveryLookup::found}, {RecoveryRestore::restored}, O::stale, {}, 1, 1, false, false, 1},
  };
  for (const auto& c : cases) {
    // Fresh state for each case, declared before the recovery because the lambdas below hold
    // references to it.
    ManualDelays delays;
    int lookups = 0, restores = 0;
    bool started = false, copied = false, current = true;
    QStringList lines;
    OwnerWorkspaceRecovery::Collaborators k;
    k.databaseExists = [&](const QString&) { return c.databaseExists; };
    k.refreshIdToken = [] { return readyFuture(); };
    // The counter moves on after its old value has picked the answer, so it also ends up as the
    // number of lookups made.
    k.lookupCloudBackup = [&](const QString&) { return readyFuture(c.lookups.at(std::size_t(lookups++))); };
    k.recoverFreshInstall = [&](const QString&) {
      ++restores;
      // The counter is already raised here, so 1 means the first attempt. The account changes
      // while the restore is running, and although the restore reports success, the outcome must
      // be stale with no preferences copied and no services started.
      if (restores == c.switchDuringRestore) current = false;
      return readyFuture(c.restores.at(std::size_t(restores - 1)));
    };
    k.syncPreferencesFromRestoredDb = [&] {
      copied = true;
      return readyFuture();
    };
    k.startWorkspaceServices = [&] {
      started = true;
      return readyFuture();
    };
    k.isCurrentAccount = [&] { return current; };
    k.log = [&](const QString& line) { lines << line; };
    k.delay = delays.scheduler();
    OwnerWorkspaceRecovery recovery(k);
    auto outcome = recovery.recover(QStringLiteral("u1"));
    // Each turn moves the clock by 2000 ms, more than the longest wait of 1600, so one turn is
    // enough for one wait. The limit of 50 keeps a recovery that never finishes from hanging the
    // test.
    for (int i = 0; i < 50 && !outcome.isFinished(); ++i) {
      QTest::qWait(0);  // the steps the recovery posted, then its next delay
      delays.advance(2000);
    }
    ASSERT_TRUE(settle(outcome)) << c.name;
    EXPECT_EQ(outcome.result(), c.expected) << c.name;
    EXPECT_EQ(delays.shortDelays(), c.delays) << c.name;
    EXPECT_EQ(lookups, c.lookupsMade) << c.name;
    EXPECT_EQ(restores, c.restoresMade) << c.name;
    EXPECT_EQ(started, c.servicesStarted) << c.name;
    EXPECT_EQ(copied, c.preferencesCopied) << c.name;
    // With a database already present the recovery has nothing to begin, so its log must not say
    // so.
    if (c.databaseExists) { EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("begin"))) << c.name; }
    // The name is a plain char pointer; going through QByteArray compares the text instead of the
    // addresses.
    if (QByteArray(c.name) == "bridgeReadyAfterThree401") {
      // Retries and attempts are counted differently: three retries after the first lookup make
      // four attempts.
      EXPECT_TRUE(lines.contains(QStringLiteral("[SUPABASE_BRIDGE] uid=u1 not ready (authFailure), retry 3/3")));
      EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("ready durationMs=")));
      EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("attempts=4")));
    }
    if (c.switchDuringRestore) {
      EXPECT_TRUE(lines.contains(QStringLiteral("[CLOUD_RECOVERY] aborted uid=u1 reason=accountSwitched")));
    }
  }
}

// ---------------------------------------------------------------- reset

AccessTokenProvider peerToken(const QString& token) {
  // The token is captured by value, so the provider can be called repeatedly and outlive the
  // argument.
  return [token] { return QtFuture::makeReadyFuture(std::optional<QString>(token)); };
}

// Covers the mapping from response to failure first, then the same service over HTTP, and last
// over the local backend.
TEST(PasswordResetServiceTest, StatusMappingTransportAndTheLocalAccount) {
  const BackendJson invalid{{"error", "invalid_code"}};
  // Status and body count together: invalid_code is recognised with 400 but not with 500, and a
  // body that is a bare JSON string instead of an object gives unknown even with the right word in
  // it.
  EXPECT_EQ(PasswordResetService::failureFor(400, invalid), PasswordResetFailure::invalidCode);
  EXPECT_EQ(PasswordResetService::failureFor(400, BackendJson{{"error", "weak_password"}}), PasswordResetFailure::weakPassword);
  EXPECT_EQ(PasswordResetService::failureFor(400, BackendJson{{"error", "rate_limited"}}), PasswordResetFailure::unknown);
  EXPECT_EQ(PasswordResetService::failureFor(500, invalid), PasswordResetFailure::unknown);
  EXPECT_EQ(PasswordResetService::failureFor(400, BackendJson("invalid_code")), PasswordResetFailure::unknown);

  // Against the backend peer's function.
  testing::BackendPeer peer;
  // The peer's function accepts this code, so 123456 below is a wrong one.
  const auto functions = testing::addAuthFunctions(peer, QStringLiteral("654321"));
  HttpHostedBackendClient client(peer.url(), peer.anonKey(), [] {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  });
  PasswordResetService service(client);
  // The address is trimmed, and the unsupported language "fr" is sent as "ar".
  auto sent = service.requestCode(QStringLiteral(" a@b.co "), QStringLiteral("fr"));
  ASSERT_TRUE(settle(sent));
  EXPECT_FALSE(failureOf<PasswordResetException>(sent));
  const testing::PeerRequest request = peer.requests().last();
  // Compared byte by byte, so the order of the keys and the absence of spaces count too.
  EXPECT_EQ(request.body, QByteArray(R"({"action":"request","email":"a@b.co","language":"ar"})"));
  auto wrong = service.confirm(QStringLiteral(" 123456 "), QStringLiteral("a@b.co"), QStringLiteral("long enough"));
  ASSERT_TRUE(settle(wrong));
  EXPECT_EQ(failureOf<PasswordResetException>(wrong)->failure(), PasswordResetFailure::invalidCode);
  // The code is right and the password too short. The refusal does not use up the code, since the
  // next call succeeds with the same one.
  auto weak = service.confirm(QStringLiteral("654321"), QStringLiteral("a@b.co"), QStringLiteral("short"));
  ASSERT_TRUE(settle(weak));
  EXPECT_EQ(failureOf<PasswordResetException>(weak)->failure(), PasswordResetFailure::weakPassword);
  // The code and the address are trimmed, the password is not.
  auto done = service.confirm(QStringLiteral(" 654321 "), QStringLiteral(" a@b.co"), QStringLiteral(" p w  long "));
  ASSERT_TRUE(settle(done));
  EXPECT_FALSE(failureOf<PasswordResetException>(done));
  {
    // The peer's stored passwords are read under their lock, and the block gives it back before
    // the next request is sent.
    QMutexLocker locker(&functions->lock);
    EXPECT_EQ(functions->passwords.value(QStringLiteral("a@b.co")), QStringLiteral(" p w  long ")) << "sent as typed";
  }
  // The peer drops the connection, so there is no status to map and the failure has to be network.
  peer.injectFault({testing::PeerFault::Kind::drop, QStringLiteral("password-reset")});
  auto offline = service.requestCode(QStringLiteral("a@b.co"), QStringLiteral("en"));
  ASSERT_TRUE(settle(offline));
  EXPECT_EQ(failureOf<PasswordResetException>(offline)->failure(), PasswordResetFailure::network);
  EXPECT_EQ(failureOf<PasswordResetException>(offline)->toString(),
            QStringLiteral("PasswordResetException(PasswordResetFailure.network)"));

  // The local backend of this computer's accounts says why, never "no network".
  testing::TempDir dir;
  // The client shares ownership of the identity service, hence the shared pointer.
  auto local = std::make_shared<LocalIdentityService>(dir.filePath(QStringLiteral("a.json")), 1000);
  LocalHostedBackendClient localBackend(local);
  PasswordResetService localService(localBackend);
  auto localReset = localService.requestCode(QStringLiteral("a@b.co"), QStringLiteral("en"));
  ASSERT_TRUE(settle(localReset));
  EXPECT_EQ(failureOf<PasswordResetException>(localReset)->failure(), PasswordResetFailure::localAccount);
}

// ---------------------------------------------------------------- deletion

class AccountDeletionServiceTest : public ::testing::Test {
protected:
  // The store must be initialised before a test creates accounts in it. Its file and the settings
  // file both lie in the test's own folder.
  void SetUp() override {
    identity = std::make_shared<LocalIdentityService>(dir.filePath(QStringLiteral("a.json")), 1000);
    ASSERT_TRUE(settle(identity->initializeApp({})));
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
  }
  // Creates the account and leaves it signed in, so the latest call decides whom deleteAccount()
  // acts on.
  QString signUp(const char* email) {
    auto f = identity->createUserWithEmailAndPassword(QString::fromLatin1(email), QStringLiteral("secret-1"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(settle(f));
    return f.result().uid;
  }
  // Used both for creating the files and as the service's databaseFile step, so the test and the
  // service mean the same path.
  QString file(const QString& uid) const { return dir.filePath(QStringLiteral("tavrin_") + uid + QStringLiteral(".sqlite")); }
  static void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Builds a new service for each call, while disposed and lines stay in the fixture and collect
  // over all calls of a test.
  AccountDeletionService service(HostedBackendClient& backend) {
    AccountDeletionService::LocalSteps steps;
    steps.disposeUserScope = [this] {
      disposed = true;
      return readyFuture();
    };
    steps.databaseFile = [this](const QString& uid) { return file(uid); };
    // Signing out of Google fails on every run, which shows that this step is logged and does not
    // stop the deletion.
    steps.googleSignOut = [] { return failedFuture(std::make_exception_ptr(std::runtime_error("no client"))); };
    steps.log = [this](const QString& line) { lines << line; };
    return AccountDeletionService(backend, *settings, *identity, steps);
  }

  // Declared first and therefore destroyed last: QSettings may still write its file on
  // destruction, and the folder has to exist until then.
  testing::TempDir dir;
  std::shared_ptr<LocalIdentityService> identity;
  std::unique_ptr<QSettings> settings;
  bool disposed = false;
  QStringList lines;
};

TEST_F(AccountDeletionServiceTest, FailuresLeaveEverythingAndSuccessCleansOnlyThisAccount) {
  // A second account with its own database, there to show that the cleanup goes by uid and not by
  // folder.
  const QString other = signUp("other@x.io");
  touch(file(other));
  ASSERT_TRUE(settle(identity->signOut()));
  const QString uid = signUp("me@x.io");
  touch(file(uid));
  // SQLite keeps its write-ahead log next to the database under this suffix, and it can hold the
  // same user's data, so it has to go as well.
  touch(file(uid) + QStringLiteral("-wal"));
  settings->setValue(QStringLiteral("teacher_name"), QStringLiteral("Me"));

  // No backend that can delete: the device stays as it was.
  LocalHostedBackendClient none;
  auto failed = service(none).deleteAccount();
  ASSERT_TRUE(settle(failed));
  EXPECT_EQ(failed.result().failureReason, AccountDeletionFailureReason::network);
  EXPECT_TRUE(QFile::exists(file(uid)));
  EXPECT_TRUE(settings->contains(QStringLiteral("teacher_name")));
  EXPECT_TRUE(identity->currentUser().has_value());
  // Not even the first local step ran: the device is touched after the backend has confirmed the
  // deletion, never before.
  EXPECT_FALSE(disposed);

  // Shares the fixture's identity store, so the deletion takes effect on the account that is
  // signed in here.
  LocalHostedBackendClient local(identity);
  auto deleted = service(local).deleteAccount();
  ASSERT_TRUE(settle(deleted));
  EXPECT_TRUE(deleted.result().succeeded());
  EXPECT_TRUE(disposed);
  EXPECT_FALSE(QFile::exists(file(uid)));
  EXPECT_FALSE(QFile::exists(file(uid) + QStringLiteral("-wal")));
  EXPECT_TRUE(QFile::exists(file(other))) << "another account's database stays";
  // The settings are emptied completely, not just the key set above.
  EXPECT_TRUE(settings->allKeys().isEmpty());
  EXPECT_FALSE(identity->currentUser().has_value());
  // The failed Google step left its line in the log although the deletion succeeded, and the file
  // cleanup reported no trouble.
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("[AccountDeletion] Google signOut failed: ")));
  EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("local database cleanup failed")));
  auto gone = identity->signInWithEmailAndPassword(QStringLiteral("me@x.io"), QStringLiteral("secret-1"));
  ASSERT_TRUE(settle(gone));
  EXPECT_TRUE(failureOf<IdentityException>(gone)) << "the account and its hash are gone";

  // Nobody is signed in after the deletion, so a repeat is refused with a reason of its own.
  auto nobody = service(local).deleteAccount();
  ASSERT_TRUE(settle(nobody));
  EXPECT_EQ(nobody.result().failureReason, AccountDeletionFailureReason::notAuthenticated);
}

// The account lives in the local store and at the peer under the same uid, so the refusal comes
// from a server while the data to be kept or removed is on the device.
TEST_F(AccountDeletionServiceTest, AgainstTheBackendPeerAServerRefusalKeepsTheDevice) {
  const QString uid = signUp("peer@x.io");
  touch(file(uid));
  settings->setValue(QStringLiteral("teacher_name"), QStringLiteral("Me"));
  testing::BackendPeer peer;
  const auto functions = testing::addAuthFunctions(peer);
  const QString token = peer.addAccount({uid, QStringLiteral("peer@x.io"), true});
  HttpHostedBackendClient client(peer.url(), peer.anonKey(), peerToken(token));
  // The fault hits one request: the second deletion below succeeds without any change to the peer.
  peer.injectFault({testing::PeerFault::Kind::serverError, QStringLiteral("delete-account")});
  auto refused = service(client).deleteAccount();
  ASSERT_TRUE(settle(refused));
  EXPECT_EQ(refused.result().failureReason, AccountDeletionFailureReason::server);
  EXPECT_TRUE(QFile::exists(file(uid)));
  EXPECT_TRUE(settings->contains(QStringLiteral("teacher_name")));
  // The log keeps the exact HTTP status, which the failure reason reduces to server.
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("[AccountDeletion] delete-account failed status=503")));

  // The refused attempt left the session and the files intact, so the user can simply try again.
  auto deleted = service(client).deleteAccount();
  ASSERT_TRUE(settle(deleted));
  EXPECT_TRUE(deleted.result().succeeded());
  EXPECT_FALSE(QFile::exists(file(uid)));
  EXPECT_FALSE(identity->currentUser().has_value());
  QMutexLocker locker(&functions->lock);
  // The uid is recorded once, so the refused request deleted nothing at the peer.
  EXPECT_EQ(functions->deletedUids, QStringList{uid});
}

}  // namespace
}  // namespace quorvi
