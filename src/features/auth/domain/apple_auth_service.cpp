/*
 * Runs the Apple sign-in as a chain of futures: a fresh nonce is hashed for the credential
 * request, the returned token goes to the identity service together with the raw nonce, and a
 * missing display name is filled in from Apple's answer. Errors up to and including the identity
 * sign-in fail the result; after it, a name that cannot be stored still yields a user. The
 * continuations hold the identity service as a raw pointer, so it has to outlive the chain, while
 * the AppleAuthService object need not.
 */
#include "features/auth/domain/apple_auth_service.h"

#include "core/platform/identity_exception.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "features/auth/domain/auth_async.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace quorvi {

// Both arguments may be null: without a provider signIn() fails, and without an identity it looks
// up identityService() at call time.
AppleAuthService::AppleAuthService(std::shared_ptr<AppleIdCredentialProvider> provider, IdentityService* identity)
    : provider_(std::move(provider)), identity_(identity) {}

QFuture<bool> AppleAuthService::isAvailable() const { return readyFuture(provider_ != nullptr); }

QString AppleAuthService::generateNonce() {
  static const QString alphabet =
      QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-._");
  QString nonce;
  nonce.reserve(32);
  auto* rng = QRandomGenerator::system();
  // bounded() excludes its upper limit, so with the 65 characters here the index runs from 0 to
  // 64.
  for (int i = 0; i < 32; ++i) nonce.append(alphabet.at(int(rng->bounded(quint32(alphabet.size())))));
  return nonce;
}

QString AppleAuthService::sha256Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Parts are tested trimmed but joined as given: "Ana" and "Lima" give "Ana Lima", "Ana" with a
// blank family name gives "Ana", and two missing parts give none.
std::optional<QString> AppleAuthService::backfillDisplayName(const QString& currentName,
                                                             const AppleIdCredential& credential) {
  if (!currentName.trimmed().isEmpty()) return std::nullopt;
  QStringList parts;
  for (const auto& part : {credential.givenName, credential.familyName}) {
    if (part && !part->trimmed().isEmpty()) parts << *part;
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u' ');
}

QFuture<IdentityUser> AppleAuthService::signIn() {
  if (!provider_) return failedFuture<IdentityUser>(std::make_exception_ptr(PlatformNotSupportedError()));
  IdentityService* identity = identity_ ? identity_ : &identityService();
  const QString nonce = generateNonce();
  return auth_async::then<IdentityUser>(
      provider_->requestCredential(sha256Hex(nonce)),
      [identity, nonce](const QFuture<AppleIdCredential>& done) -> QFuture<IdentityUser> {
        if (auto error = futureError(done)) return failedFuture<IdentityUser>(error);
        const AppleIdCredential apple = done.result();
        // Without this check the dereference further down would read an empty optional.
        if (!apple.identityToken) {
          return failedFuture<IdentityUser>(std::make_exception_ptr(IdentityException(
              QStringLiteral("missing-identity-token"), QStringLiteral("Apple did not return an identity token."))));
        }
        IdentityCredential credential;
        credential.providerId = QStringLiteral("apple.com");
        credential.idToken = *apple.identityToken;
        credential.accessToken = apple.authorizationCode;
        credential.rawNonce = nonce;
        return auth_async::then<IdentityUser>(
            identity->signInWithCredential(credential),
            [identity, apple](const QFuture<IdentityUser>& signedIn) -> QFuture<IdentityUser> {
              if (auto error = futureError(signedIn)) return failedFuture<IdentityUser>(error);
              const IdentityUser user = signedIn.result();
              const auto name = backfillDisplayName(user.displayName, apple);
              if (!name) return readyFuture(user);
              // A name that cannot be set or reloaded does not undo the sign-in.
              return auth_async::then<IdentityUser>(
                  identity->updateDisplayName(*name), [identity, user](const QFuture<void>& named) {
                    if (futureError(named)) return readyFuture(user);
                    // The reload's own error is not looked at; if there is no current user
                    // afterwards, the user from the sign-in is returned.
                    return auth_async::then<IdentityUser>(identity->reload(), [identity, user](const QFuture<void>&) {
                      return readyFuture(identity->currentUser().value_or(user));
                    });
                  });
            });
      });
}

}  // namespace quorvi
