#pragma once

#include "core/platform/identity_user.h"
#include "features/auth/domain/email_auth_failure.h"

#include <QFuture>
#include <QString>

#include <functional>

namespace quorvi {

class IdentityService;

/// E-mail and password accounts over the identity service: sign-in, sign-up
/// with the verification e-mail, re-sending it, adding or changing the
/// password. Every identity-service error leaves an operation as an
/// EmailAuthException; other errors pass unchanged. Keeps no state, writes
/// nothing local. Not in the service locator: each screen makes its own.
class EmailAuthService {
public:
  /// Given the signed-in user, answers true once the user has proved again
  /// that they own the Google account.
  using GoogleReauth = std::function<QFuture<bool>(const IdentityUser& user)>;

  EmailAuthService(IdentityService& identity, GoogleReauth googleReauth);
  /// Over the process's identity service and the Google browser
  /// re-authentication.
  [[nodiscard]] static EmailAuthService createDefault();

  [[nodiscard]] QFuture<void> signIn(const QString& email, const QString& password);
  /// Creates the account (signed in at once), sets the trimmed name when it
  /// is not blank (a failure there is ignored), then sends the verification
  /// e-mail in `languageCode`. A failed mail fails the operation although
  /// the account exists and is signed in.
  [[nodiscard]] QFuture<void> signUp(const QString& email, const QString& languageCode, const QString& displayName,
                                     const QString& password);
  /// Nothing without a signed-in user.
  [[nodiscard]] QFuture<void> resendVerification(const QString& languageCode);
  /// Adds a password to an account made with Google or Apple; a Google
  /// account that signed in long ago proves itself again first.
  [[nodiscard]] QFuture<void> setPassword(const QString& password);
  [[nodiscard]] QFuture<void> changePassword(const QString& currentPassword, const QString& newPassword);
  /// Whether the signed-in account has the "password" sign-in method.
  [[nodiscard]] bool currentUserUsesPassword() const;

  /// The kind of an identity-service error code (exact, case-sensitive).
  [[nodiscard]] static EmailAuthFailure mapFailure(const QString& code);

private:
  // Static: a running operation must not need the service object.
  [[nodiscard]] static QFuture<void> useEmailLanguage(IdentityService& identity, const QString& languageCode);
  [[nodiscard]] static QFuture<void> confirmWithGoogle(const GoogleReauth& googleReauth, const IdentityUser& user);

  IdentityService& identity_;
  GoogleReauth googleReauth_;
};

}  // namespace quorvi
