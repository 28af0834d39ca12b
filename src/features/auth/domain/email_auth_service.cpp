/*
 * Runs each e-mail account operation as a chain of futures on the identity service and passes the
 * end of the chain through one guard, which turns identity errors into EmailAuthException by way
 * of a code table. Inside a chain, a step checks the future before it and hands a failure on,
 * except where a failure is deliberately ignored. The continuations capture copies and a pointer
 * to the identity service, never the EmailAuthService object, so a screen may drop its service
 * while an operation runs, but the identity service must stay alive.
 */
#include "features/auth/domain/email_auth_service.h"

#include "core/platform/identity_exception.h"
#include "core/platform/identity_service.h"
#include "features/auth/domain/auth_async.h"

#include <QDebug>

#include <array>
#include <utility>

namespace quorvi {

namespace {

struct EmailAuthCodeRow {
  QStringView code;
  EmailAuthFailure failure;
};

// The size is written out and has to match the rows: a larger number would add rows with an empty
// code and the first enum value, a smaller one would not compile. Codes are unique, so the row
// order does not affect the result.
constexpr std::array<EmailAuthCodeRow, 17> kEmailAuthCodeTable{{
    {u"invalid-email", EmailAuthFailure::invalidEmail},
    {u"wrong-password", EmailAuthFailure::wrongCredentials},
    {u"user-not-found", EmailAuthFailure::wrongCredentials},
    {u"invalid-credential", EmailAuthFailure::wrongCredentials},
    {u"INVALID_LOGIN_CREDENTIALS", EmailAuthFailure::wrongCredentials},
    {u"email-already-in-use", EmailAuthFailure::emailInUse},
    {u"account-exists-with-different-credential", EmailAuthFailure::emailInUse},
    {u"credential-already-in-use", EmailAuthFailure::emailInUse},
    {u"weak-password", EmailAuthFailure::weakPassword},
    {u"too-many-requests", EmailAuthFailure::tooManyRequests},
    {u"user-disabled", EmailAuthFailure::userDisabled},
    {u"network-request-failed", EmailAuthFailure::network},
    {u"requires-recent-login", EmailAuthFailure::requiresRecentLogin},
    {u"provider-already-linked", EmailAuthFailure::alreadyHasPassword},
    {u"user-mismatch", EmailAuthFailure::reauthAccountMismatch},
    {u"popup-closed-by-user", EmailAuthFailure::cancelled},
    {u"cancelled-popup-request", EmailAuthFailure::cancelled},
}};

/// Turns an identity-service error into an EmailAuthException; any other
/// error (an EmailAuthException raised inside included) passes unchanged.
QFuture<void> guardEmailAuth(const QFuture<void>& operation) {
  // Rethrowing is how the stored exception's type is found. Since only IdentityException is
  // converted, a step that already chose its own kind, such as "reauth-cancelled", keeps it when
  // it reaches this guard.
  return auth_async::then<void>(operation, [](const QFuture<void>& done) -> QFuture<void> {
    const std::exception_ptr error = futureError(done);
    if (!error) return readyFuture();
    try {
      std::rethrow_exception(error);
    } catch (const IdentityException& e) {
      return failedFuture(std::make_exception_ptr(EmailAuthException(EmailAuthService::mapFailure(e.code()), e.code())));
    } catch (...) {
      return failedFuture(error);
    }
  });
}

template <class T>
QFuture<void> discardEmailAuthValue(const QFuture<T>& future) {
  // Drops the value but keeps the error, so that operations returning a user fit the void guard.
  return auth_async::then<void>(future, [](const QFuture<T>& done) -> QFuture<void> {
    if (auto error = futureError(done)) return failedFuture(error);
    return readyFuture();
  });
}

/// The code of an identity-service error, or none for another error.
std::optional<QString> emailAuthIdentityCode(const std::exception_ptr& error) {
  // The pointer must not be null, as rethrowing a null one is undefined; callers test for an error
  // first.
  try {
    std::rethrow_exception(error);
  } catch (const IdentityException& e) {
    return e.code();
  } catch (...) {
    return std::nullopt;
  }
}

// A password needs an account with an e-mail address.
QFuture<void> noEmailAccountFailure() {
  return failedFuture(std::make_exception_ptr(
      EmailAuthException(EmailAuthFailure::noEmailAccount, QStringLiteral("no-email-account"))));
}

}  // namespace

EmailAuthService::EmailAuthService(IdentityService& identity, GoogleReauth googleReauth)
    : identity_(identity), googleReauth_(std::move(googleReauth)) {}

// The comparison is exact: "wrong-password" gives wrongCredentials, while "Wrong-Password", an
// empty code and codes not in the table give unknown.
EmailAuthFailure EmailAuthService::mapFailure(const QString& code) {
  if (code.isEmpty()) return EmailAuthFailure::unknown;
  for (const EmailAuthCodeRow& row : kEmailAuthCodeTable) {
    if (row.code == code) return row.failure;
  }
  return EmailAuthFailure::unknown;
}

QFuture<void> EmailAuthService::signIn(const QString& email, const QString& password) {
  // Only the address is trimmed; spaces in a password are part of it and go through unchanged.
  return guardEmailAuth(discardEmailAuthValue(identity_.signInWithEmailAndPassword(email.trimmed(), password)));
}

QFuture<void> EmailAuthService::signUp(const QString& email, const QString& languageCode, const QString& displayName,
                                       const QString& password) {
  IdentityService* identity = &identity_;
  const QString name = displayName.trimmed();
  QFuture<void> created = auth_async::then<void>(
      identity->createUserWithEmailAndPassword(email.trimmed(), password),
      [identity, name, languageCode](const QFuture<IdentityUser>& done) -> QFuture<void> {
        if (auto error = futureError(done)) return failedFuture(error);
        // With no current user there is nobody to name or to send mail to, so the sign-up ends as
        // a success without a verification e-mail.
        if (!identity->currentUser()) return readyFuture();
        QFuture<void> named = name.isEmpty() ? readyFuture() : identity->updateDisplayName(name);
        return auth_async::then<void>(named, [identity, languageCode](const QFuture<void>&) {
          // A name that could not be set does not stop the sign-up.
          return auth_async::then<void>(useEmailLanguage(*identity, languageCode), [identity](const QFuture<void>&) {
            return identity->sendEmailVerification();
          });
        });
      });
  // Guarding the whole chain once means that a failed creation and a failed verification e-mail
  // are both mapped the same way.
  return guardEmailAuth(created);
}

QFuture<void> EmailAuthService::resendVerification(const QString& languageCode) {
  IdentityService* identity = &identity_;
  // The language is set before the mail is requested. The user is looked up only after that step,
  // so a sign-out in the meantime ends the operation quietly, with success and no mail.
  return guardEmailAuth(auth_async::then<void>(useEmailLanguage(identity_, languageCode), [identity](const QFuture<void>&) {
    if (!identity->currentUser()) return readyFuture();
    return identity->sendEmailVerification();
  }));
}

QFuture<void> EmailAuthService::useEmailLanguage(IdentityService& identity, const QString& languageCode) {
  if (languageCode.isEmpty()) return readyFuture();
  QFuture<void> set;
  // The call itself may throw before it gives a future; that is swallowed just like a failure of
  // the future below.
  try {
    set = identity.setLanguageCode(languageCode);
  } catch (...) {
    return readyFuture();
  }
  // The mail's language is a nicety: its failure is ignored.
  return auth_async::then<void>(set, [](const QFuture<void>&) { return readyFuture(); });
}

QFuture<void> EmailAuthService::setPassword(const QString& password) {
  const auto user = identity_.currentUser();
  const QString email = user ? user->email.trimmed() : QString();
  // The address is trimmed first, so one made only of spaces counts as missing. This future is
  // already an EmailAuthException and needs no guard.
  if (!user || email.isEmpty()) return noEmailAccountFailure();
  IdentityService* identity = &identity_;
  const IdentityCredential credential = IdentityCredential::emailPassword(email, password);
  // This snapshot from before the link decides below whether Google can confirm the user, and is
  // what the confirmation is given.
  const IdentityUser signedIn = *user;
  QFuture<void> linked = auth_async::then<void>(
      identity->linkWithCredential(credential),
      [reauth = googleReauth_, identity, credential, signedIn](const QFuture<void>& done) -> QFuture<void> {
        const std::exception_ptr error = futureError(done);
        if (!error) return readyFuture();
        const auto code = emailAuthIdentityCode(error);
        // An error without an identity code gives an empty optional, which differs from the
        // literal and so fails unchanged. Confirmation is tried only when both conditions hold:
        // "requires-recent-login" on an account with google.com goes on, the same code on an
        // account without it does not.
        if (code != QStringLiteral("requires-recent-login") ||
            !signedIn.providerIds.contains(QStringLiteral("google.com"))) {
          return failedFuture(error);
        }
        // The link is repeated once at most: a second "requires-recent-login" is not caught here
        // again and leaves as requiresRecentLogin.
        return auth_async::then<void>(confirmWithGoogle(reauth, signedIn),
                                      [identity, credential](const QFuture<void>& confirmed) -> QFuture<void> {
                                        if (auto e = futureError(confirmed)) return failedFuture(e);
                                        return identity->linkWithCredential(credential);
                                      });
      });
  // The user is reloaded only after a successful link. A failed reload fails the operation even
  // though the password has been added by then.
  return guardEmailAuth(auth_async::then<void>(linked, [identity](const QFuture<void>& done) -> QFuture<void> {
    if (auto error = futureError(done)) return failedFuture(error);
    return identity->reload();
  }));
}

QFuture<void> EmailAuthService::confirmWithGoogle(const GoogleReauth& googleReauth, const IdentityUser& user) {
  QFuture<bool> reauth;
  try {
    // An empty callback counts as a refusal and ends as "reauth-cancelled". A callback that throws
    // directly is turned into a failed future, so both ways of failing meet in the continuation
    // below.
    reauth = googleReauth ? googleReauth(user) : readyFuture(false);
  } catch (...) {
    reauth = failedFuture<bool>(std::current_exception());
  }
  return auth_async::then<void>(reauth, [](const QFuture<bool>& done) -> QFuture<void> {
    const std::exception_ptr error = futureError(done);
    if (!error) {
      if (done.result()) return readyFuture();
      return failedFuture(std::make_exception_ptr(
          EmailAuthException(EmailAuthFailure::cancelled, QStringLiteral("reauth-cancelled"))));
    }
    // Identity errors keep their code here, because the guard around setPassword() maps them
    // later; "user-mismatch", for example, becomes reauthAccountMismatch.
    if (emailAuthIdentityCode(error)) return failedFuture(error);
    // The error's own text may carry details of the browser flow.
    qDebug().noquote() << QStringLiteral("[EmailAuth] Google reauth failed type=") + errorTypeName(error);
    return failedFuture(
        std::make_exception_ptr(EmailAuthException(EmailAuthFailure::unknown, QStringLiteral("reauth-failed"))));
  });
}

QFuture<void> EmailAuthService::changePassword(const QString& currentPassword, const QString& newPassword) {
  const auto user = identity_.currentUser();
  const QString email = user ? user->email.trimmed() : QString();
  if (!user || email.isEmpty()) return noEmailAccountFailure();
  IdentityService* identity = &identity_;
  // The current password is proved first, and a failure there ends the chain before
  // updatePassword() is called. A "wrong-password" from that step therefore reaches the screen as
  // wrongCredentials with the old password still in place.
  return guardEmailAuth(auth_async::then<void>(
      identity->reauthenticateWithCredential(IdentityCredential::emailPassword(email, currentPassword)),
      [identity, newPassword](const QFuture<void>& done) -> QFuture<void> {
        if (auto error = futureError(done)) return failedFuture(error);
        return identity->updatePassword(newPassword);
      }));
}

bool EmailAuthService::currentUserUsesPassword() const {
  const auto user = identity_.currentUser();
  return user && user->providerIds.contains(QStringLiteral("password"));
}

}  // namespace quorvi
