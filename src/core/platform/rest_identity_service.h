#pragma once

#include "core/platform/identity_service.h"

#include <QObject>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>

namespace quorvi {

class HttpClient;
struct HttpResponse;
class SecureStore;

/// Where the hosted identity service answers; the emulator in tests.
struct RestIdentityEndpoints {
  QString apiKey;
  QUrl identityToolkit{QStringLiteral("https://identitytoolkit.googleapis.com")};
  QUrl secureToken{QStringLiteral("https://securetoken.googleapis.com")};

  /// The local emulator at `hostAndPort` ("127.0.0.1:9099").
  [[nodiscard]] static RestIdentityEndpoints emulator(const QString& hostAndPort, const QString& apiKey);
};

/// The identity service over the hosted service's REST protocol (e-mail
/// accounts, Google credentials, verification mail, tokens). Its error
/// messages become the codes the sign-in code reads ("EMAIL_EXISTS" is
/// "email-already-in-use", "INVALID_LOGIN_CREDENTIALS" stays as it is, ...);
/// a failed connection is "network-request-failed". The refresh token lives
/// only in the secure store, never in the settings or the log.
class RestIdentityService final : public IdentityService {
public:
  static constexpr const char* kRefreshTokenKey = "identity_refresh_token";

  RestIdentityService(RestIdentityEndpoints endpoints, std::shared_ptr<SecureStore> secrets);
  ~RestIdentityService() override;

  /// The code of one REST error message ("WEAK_PASSWORD : ..." included).
  [[nodiscard]] static QString codeForMessage(const QString& message);
  /// The JSON object of an answer of the identity toolkit or the token
  /// service; a refusal is thrown as IdentityException with the code of
  /// its message ("internal-error" when it gives none).
  [[nodiscard]] static QJsonObject answerOf(const HttpResponse& response);
  /// The account a lookup answer describes; IdentityException
  /// ("user-not-found") when it names none.
  [[nodiscard]] static IdentityUser userOfLookup(const QJsonObject& answer);
  /// The claims of an ID token, decoded (empty when it is not one).
  [[nodiscard]] static QJsonObject tokenClaims(const QString& token);

  bool hasApp() const override { return appInitialized_; }
  QFuture<void> initializeApp(const IdentityAppOptions& options) override;
  std::optional<IdentityUser> currentUser() const override { return user_; }
  Subscription listenAuthState(AuthStateListener listener) override;
  QFuture<QString> idToken(bool forceRefresh = false) override;
  QFuture<IdentityUser> signInWithEmailAndPassword(const QString& email, const QString& password) override;
  QFuture<IdentityUser> createUserWithEmailAndPassword(const QString& email, const QString& password) override;
  QFuture<void> updateDisplayName(const QString& displayName) override;
  QFuture<void> reload() override;
  QFuture<void> signOut() override;
  QFuture<IdentityTokenResult> idTokenResult(bool forceRefresh) override;
  QFuture<void> sendEmailVerification() override;
  QFuture<void> setLanguageCode(const QString& languageCode) override;
  QFuture<IdentityUser> signInWithCredential(const IdentityCredential& credential) override;
  QFuture<void> linkWithCredential(const IdentityCredential& credential) override;
  QFuture<void> reauthenticateWithCredential(const IdentityCredential& credential) override;
  QFuture<void> updatePassword(const QString& newPassword) override;
  /// Deletes the signed-in account on the service and signs out.
  QFuture<void> deleteCurrentUser();

private:
  struct Session {
    QString uid;
    QString idToken;
    QString refreshToken;
  };

  /// POSTs JSON to the identity toolkit's `accounts:<method>`.
  [[nodiscard]] QFuture<QJsonObject> call(const QString& method, const QJsonObject& body,
                                          const QByteArray& locale = {});
  /// The answer of a password, IdP or sign-up call: the new session, its
  /// user looked up.
  [[nodiscard]] QFuture<IdentityUser> adoptSession(const QFuture<QJsonObject>& answer);
  [[nodiscard]] QFuture<Session> sessionOf(const QFuture<QJsonObject>& answer);
  [[nodiscard]] QFuture<IdentityUser> lookup(const Session& session);
  [[nodiscard]] QFuture<void> refresh();
  [[nodiscard]] QJsonObject credentialBody(const IdentityCredential& credential) const;
  void setSession(std::optional<Session> session, std::optional<IdentityUser> user);
  void notifyListeners();

  RestIdentityEndpoints endpoints_;
  std::shared_ptr<SecureStore> secrets_;
  std::unique_ptr<QObject> context_;
  std::unique_ptr<HttpClient> http_;
  bool appInitialized_ = false;
  std::optional<Session> session_;
  std::optional<IdentityUser> user_;
  QByteArray languageCode_;
  std::shared_ptr<std::map<int, AuthStateListener>> listeners_;
  int nextListener_ = 0;
};

}  // namespace quorvi
