/*
 * Decides whether the user who has just signed in may go on, as a chain of two asynchronous steps:
 * reload the user, then force a new ID token. Between them the reloaded copy is checked for uid,
 * e-mail, provider and verification. Failures of either step are turned into an authError result
 * instead of a failed future, so callers read the status.
 */
#include "features/auth/data/firebase_post_login_auth_service.h"

#include "core/platform/identity_exception.h"
#include "features/auth/domain/auth_async.h"

#include <QDebug>

namespace quorvi {

namespace {

QString postLoginFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

void postLoginLog(const QString& line) { qDebug().noquote() << line; }

void logUserCopy(const char* stage, const std::optional<FirebaseUserSnapshot>& user) {
  // Blank text counts as absent, the same rule that prepareSignedInUser() applies after the
  // reload.
  const bool uidPresent = user && !user->uid.trimmed().isEmpty();
  const bool emailPresent = user && user->email && !user->email->trimmed().isEmpty();
  postLoginLog(QStringLiteral("[PostLoginAuth] stage=") + QLatin1String(stage) +
               QStringLiteral(" currentUser=") + postLoginFlag(user.has_value()) + QStringLiteral(" uidPresent=") +
               postLoginFlag(uidPresent) + QStringLiteral(" emailPresent=") + postLoginFlag(emailPresent) +
               QStringLiteral(" emailVerified=") + postLoginFlag(user && user->emailVerified) +
               QStringLiteral(" providers=") + (user ? user->providerIds.join(u',') : QString()));
}

PostLoginAuthResult postLoginResult(PostLoginAuthStatus status) { return PostLoginAuthResult{status, std::nullopt}; }

/// The authError of an exception, with its log line.
PostLoginAuthResult postLoginFailure(const std::exception_ptr& error) {
  try {
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null;
    // both callers pass one they have just tested or caught.
    std::rethrow_exception(error);
  } catch (const IdentityException& e) {
    postLoginLog(QStringLiteral("[PostLoginAuth] result=authError firebaseCode=") + e.code());
  } catch (...) {
    postLoginLog(QStringLiteral("[PostLoginAuth] result=authError type=") + errorTypeName(error));
  }
  return postLoginResult(PostLoginAuthStatus::authError);
}

// Runs `next` once `step` has succeeded. A failed step, or an exception thrown by `next` itself,
// ends the chain with authError, so `next` may call done.result() without checking for an error
// first.
template <class T, class F>
QFuture<PostLoginAuthResult> postLoginStep(const QFuture<T>& step, F next) {
  return auth_async::then<PostLoginAuthResult>(step, [next = std::move(next)](const QFuture<T>& done) mutable {
    if (auto error = futureError(done)) return readyFuture(postLoginFailure(error));
    try {
      return next(done);
    } catch (...) {
      return readyFuture(postLoginFailure(std::current_exception()));
    }
  });
}

}  // namespace

QFuture<PostLoginAuthResult> FirebasePostLoginAuthService::prepareSignedInUser() {
  // The callbacks hold this shared copy rather than `this`, so the source stays alive until the
  // chain ends even if the service is destroyed earlier.
  std::shared_ptr<FirebaseUserSource> source = source_;
  QFuture<void> reload;
  try {
    logUserCopy("beforeReload", source->currentUser());
    reload = source->reload();
  } catch (...) {
    return readyFuture(postLoginFailure(std::current_exception()));
  }
  return postLoginStep(reload, [source](const QFuture<void>&) -> QFuture<PostLoginAuthResult> {
    // Read again because a snapshot is a copy. If the address was confirmed since sign-in, the
    // copy from before the reload may still say emailVerified=false.
    const std::optional<FirebaseUserSnapshot> user = source->currentUser();
    logUserCopy("afterReload", user);
    const QString uid = user ? user->uid.trimmed() : QString();
    const QString email = user && user->email ? user->email->trimmed() : QString();
    bool providerAccepted = false;
    if (user) {
      // One accepted provider is enough: {"phone", "google.com"} passes, {"phone"} alone does not.
      for (const QString& id : user->providerIds) {
        if (id == u"google.com" || id == u"apple.com" || id == u"password") providerAccepted = true;
      }
    }
    // Tested before emailVerified, so an unverified user without a usable uid, e-mail or provider
    // gets authError and not unverifiedEmail.
    if (!user || uid.isEmpty() || email.isEmpty() || !providerAccepted) {
      postLoginLog(QStringLiteral("[PostLoginAuth] result=authError invalidFirebaseUser=true"));
      return readyFuture(postLoginResult(PostLoginAuthStatus::authError));
    }
    if (!user->emailVerified) {
      postLoginLog(QStringLiteral("[PostLoginAuth] result=unverifiedEmail"));
      return readyFuture(postLoginResult(PostLoginAuthStatus::unverifiedEmail));
    }
    const std::optional<QString> displayName = user->displayName;
    return postLoginStep(source->forceRefreshIdToken(), [uid, email, displayName](
                                                             const QFuture<FirebaseTokenRefreshSnapshot>& done) {
      const FirebaseTokenRefreshSnapshot token = done.result();
      postLoginLog(QStringLiteral("[PostLoginAuth] forceRefreshComplete tokenAvailable=") +
                   postLoginFlag(token.tokenAvailable) + QStringLiteral(" authenticatedRole=") +
                   postLoginFlag(token.authenticatedRole));
      // The token decides the outcome. The role flag is written to the log and does not change the
      // result.
      if (!token.tokenAvailable) return readyFuture(postLoginResult(PostLoginAuthStatus::authError));
      return readyFuture(PostLoginAuthResult{PostLoginAuthStatus::authenticated, PostLoginUser{uid, email, displayName}});
    });
  });
}

}  // namespace quorvi
