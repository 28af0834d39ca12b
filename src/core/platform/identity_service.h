#pragma once

#include "core/bloc/cubit.h"
#include "core/platform/identity_user.h"

#include <QFuture>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// The options of the identity service's project (build configuration).
struct IdentityAppOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
  QString measurementId;
};

/// A credential handed to the identity service: an e-mail and password, a
/// Google access token, or an Apple ID token with its raw nonce.
struct IdentityCredential {
  /// "password", "google.com" or "apple.com".
  QString providerId;
  QString email;
  QString password;
  QString idToken;
  QString accessToken;
  QString rawNonce;

  [[nodiscard]] static IdentityCredential emailPassword(const QString& email, const QString& password) {
    IdentityCredential c;
    c.providerId = QStringLiteral("password");
    c.email = email;
    c.password = password;
    return c;
  }
  [[nodiscard]] static IdentityCredential google(const QString& accessToken) {
    IdentityCredential c;
    c.providerId = QStringLiteral("google.com");
    c.accessToken = accessToken;
    return c;
  }
};

/// A freshly read ID token with its claims.
struct IdentityTokenResult {
  QString token;
  QJsonObject claims;
};

/// The identity service of the account: who is signed in, the changes of
/// that, and the ID token the hosted backend is called with. Failures arrive
/// as IdentityException in the returned futures. Used on the UI thread.
class IdentityService {
public:
  using AuthStateListener = std::function<void(const std::optional<IdentityUser>&)>;

  virtual ~IdentityService() = default;

  /// Whether the default app of the service has been initialised.
  [[nodiscard]] virtual bool hasApp() const = 0;
  /// Initialises the default app (and restores the persisted sign-in). A
  /// second call does nothing.
  [[nodiscard]] virtual QFuture<void> initializeApp(const IdentityAppOptions& options) = 0;

  /// The signed-in account, or none.
  [[nodiscard]] virtual std::optional<IdentityUser> currentUser() const = 0;

  /// Tells the listener of every sign-in and sign-out. Once the service knows
  /// whether someone is signed in, the listener first receives that state
  /// (from the event loop, not from inside this call).
  [[nodiscard]] virtual Subscription listenAuthState(AuthStateListener listener) = 0;

  /// The current user's ID token; empty when nobody is signed in.
  [[nodiscard]] virtual QFuture<QString> idToken(bool forceRefresh = false) = 0;

  /// Signs in with the e-mail (trimmed) and the password as typed.
  [[nodiscard]] virtual QFuture<IdentityUser> signInWithEmailAndPassword(const QString& email,
                                                                          const QString& password) = 0;
  /// Creates an e-mail and password account and signs it in.
  [[nodiscard]] virtual QFuture<IdentityUser> createUserWithEmailAndPassword(const QString& email,
                                                                              const QString& password) = 0;
  /// Sets the signed-in user's display name.
  [[nodiscard]] virtual QFuture<void> updateDisplayName(const QString& displayName) = 0;
  /// Refreshes the signed-in user's record; nothing without a user.
  [[nodiscard]] virtual QFuture<void> reload() = 0;
  [[nodiscard]] virtual QFuture<void> signOut() = 0;

  /// The current user's ID token with its claims; empty without a user.
  [[nodiscard]] virtual QFuture<IdentityTokenResult> idTokenResult(bool forceRefresh) = 0;
  /// Sends the verification e-mail to the signed-in user.
  [[nodiscard]] virtual QFuture<void> sendEmailVerification() = 0;
  /// The language of the service's e-mails ("ar", "en").
  [[nodiscard]] virtual QFuture<void> setLanguageCode(const QString& languageCode) = 0;
  /// Signs in with a credential of any provider.
  [[nodiscard]] virtual QFuture<IdentityUser> signInWithCredential(const IdentityCredential& credential) = 0;
  /// Adds the credential's sign-in method to the signed-in account.
  [[nodiscard]] virtual QFuture<void> linkWithCredential(const IdentityCredential& credential) = 0;
  /// Proves again that the signed-in user owns the credential's account;
  /// another account fails with "user-mismatch".
  [[nodiscard]] virtual QFuture<void> reauthenticateWithCredential(const IdentityCredential& credential) = 0;
  /// Sets the signed-in account's password.
  [[nodiscard]] virtual QFuture<void> updatePassword(const QString& newPassword) = 0;
};

}  // namespace quorvi
