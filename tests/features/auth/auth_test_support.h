/*
 * ScriptedIdentity answers at once from its public fields, its futures already finished, and
 * writes most calls as text into one ordered list. A test sets the fields, runs the code under
 * test, passes the resulting future to settle and then reads failureOf or the list. The signed-in
 * user is shared state: sign-in and account creation set it, reload may replace it, signOut clears
 * it, and the token answers depend on it.
 */
#pragma once

// Helpers of the sign-in tests: a scheduler the test drives, an identity
// service whose answers the test sets, and a wait for futures.

#include "core/di/async_support.h"
#include "core/platform/identity_exception.h"
#include "core/platform/identity_service.h"
#include "core/startup/delay_scheduler.h"
#include "backend_peer_wait.h"
#include "manual_delays.h"

#include <QTest>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace quorvi::auth_testing {

using ManualDelays = quorvi::testing::ManualDelays;

/// Runs the event loop until `future` has finished (at most 10 s), then
/// once more for what its continuations posted.
template <class T>
bool settle(const QFuture<T>& future) {
  const bool finished = quorvi::testing::waitForFuture(future, std::chrono::seconds(10));
  // The result is taken before this extra turn, so a future that finishes only here still counts
  // as unfinished.
  QTest::qWait(0);
  return finished;
}

/// The exception a finished future holds, rethrown as E, or none.
template <class E, class T>
std::optional<E> failureOf(QFuture<T> future) {
  try {
    // Rethrows the stored exception. It also blocks while the future is still running, so settle
    // comes first.
    future.waitForFinished();
  } catch (const E& e) {
    return e;
  } catch (...) {
  }
  // Reached on success and also after an exception of another type, so an empty answer alone does
  // not prove success.
  return std::nullopt;
}

/// An identity service whose every answer the test chooses.
class ScriptedIdentity final : public IdentityService {
public:
  bool hasApp() const override { return true; }
  QFuture<void> initializeApp(const IdentityAppOptions&) override { return readyFuture(); }
  std::optional<IdentityUser> currentUser() const override { return user; }
  Subscription listenAuthState(AuthStateListener) override { return {}; }
  QFuture<QString> idToken(bool) override { return readyFuture(QString(user ? token : QString())); }
  QFuture<IdentityUser> signInWithEmailAndPassword(const QString& email, const QString& password) override {
    calls.push_back(QStringLiteral("signIn:") + email + u'|' + password);
    if (!signInError.isEmpty()) return fail<IdentityUser>(signInError);
    user = IdentityUser{QStringLiteral("uid1"), email, true, {}, {QStringLiteral("password")}};
    return readyFuture(*user);
  }
  QFuture<IdentityUser> createUserWithEmailAndPassword(const QString& email, const QString& password) override {
    calls.push_back(QStringLiteral("create:") + email + u'|' + password);
    if (!createError.isEmpty()) return fail<IdentityUser>(createError);
    // The uid is the same as after a sign-in; the third member differs, false here and true there.
    user = IdentityUser{QStringLiteral("uid1"), email, false, {}, {QStringLiteral("password")}};
    return readyFuture(*user);
  }
  QFuture<void> updateDisplayName(const QString& name) override {
    calls.push_back(QStringLiteral("name:") + name);
    if (user) user->displayName = name;
    return readyFuture();
  }
  QFuture<void> reload() override {
    calls.push_back(QStringLiteral("reload"));
    if (!reloadError.isEmpty()) return fail<void>(reloadError);
    // Without afterReload a successful reload leaves the user as it was.
    if (afterReload) user = *afterReload;
    return readyFuture();
  }
  QFuture<void> signOut() override {
    calls.push_back(QStringLiteral("signOut"));
    user.reset();
    return readyFuture();
  }
  QFuture<IdentityTokenResult> idTokenResult(bool force) override {
    calls.push_back(force ? QStringLiteral("token:forced") : QStringLiteral("token"));
    // The claims come back even with nobody signed in, while the token is then empty.
    return readyFuture(IdentityTokenResult{user ? token : QString(), claims});
  }
  QFuture<void> sendEmailVerification() override {
    calls.push_back(QStringLiteral("verify"));
    return verifyError.isEmpty() ? readyFuture() : fail<void>(verifyError);
  }
  QFuture<void> setLanguageCode(const QString& code) override {
    calls.push_back(QStringLiteral("language:") + code);
    return readyFuture();
  }
  QFuture<IdentityUser> signInWithCredential(const IdentityCredential& c) override {
    calls.push_back(QStringLiteral("credential:") + c.providerId);
    // Does not set user: with nobody signed in the answer is a default IdentityUser and user stays
    // unset.
    return readyFuture(user.value_or(IdentityUser{}));
  }
  QFuture<void> linkWithCredential(const IdentityCredential& c) override {
    calls.push_back(QStringLiteral("link:") + c.providerId);
    if (!linkErrors.empty()) {
      // One error is used up per call: with a single code in the list the first link fails and the
      // second succeeds.
      const QString code = linkErrors.front();
      linkErrors.erase(linkErrors.begin());
      return fail<void>(code);
    }
    if (user) user->providerIds << QStringLiteral("password");
    return readyFuture();
  }
  QFuture<void> reauthenticateWithCredential(const IdentityCredential& c) override {
    calls.push_back(QStringLiteral("reauth:") + c.providerId + u'|' + c.email + u'|' + c.password);
    return reauthError.isEmpty() ? readyFuture() : fail<void>(reauthError);
  }
  QFuture<void> updatePassword(const QString& p) override {
    calls.push_back(QStringLiteral("update:") + p);
    return readyFuture();
  }

  template <class T>
  static QFuture<T> fail(const QString& code) {
    return failedFuture<T>(std::make_exception_ptr(IdentityException(code, QStringLiteral("scripted"))));
  }

  std::optional<IdentityUser> user;
  std::optional<IdentityUser> afterReload;
  QString token = QStringLiteral("tok");
  QJsonObject claims{{QStringLiteral("role"), QStringLiteral("authenticated")}};
  // Empty means success. A code stays in force for later calls until the test clears it, unlike
  // the entries of linkErrors.
  QString signInError, createError, reloadError, verifyError, reauthError;
  std::vector<QString> linkErrors;
  QStringList calls;
};

}  // namespace quorvi::auth_testing
