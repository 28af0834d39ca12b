#pragma once

#include "core/platform/identity_user.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvi {

class IdentityService;

/// What the platform's Sign in with Apple interface answers.
struct AppleIdCredential {
  std::optional<QString> identityToken;
  QString authorizationCode;
  std::optional<QString> givenName;
  std::optional<QString> familyName;
};

/// The platform's Sign in with Apple interface. Linux has none.
class AppleIdCredentialProvider {
public:
  virtual ~AppleIdCredentialProvider() = default;
  /// Asks for the e-mail and full-name scopes with the hashed nonce.
  [[nodiscard]] virtual QFuture<AppleIdCredential> requestCredential(const QString& hashedNonce) = 0;
};

/// The platform's "not supported" error: this system has no Sign in with Apple.
class PlatformNotSupportedError : public std::runtime_error {
public:
  PlatformNotSupportedError() : std::runtime_error("Sign in with Apple is not supported on this platform.") {}
  [[nodiscard]] static QString code() { return QStringLiteral("not-supported"); }
};

/// Sign in with Apple: a nonce-protected Apple ID credential handed to the
/// identity service. Without a platform provider it is not available.
class AppleAuthService {
public:
  explicit AppleAuthService(std::shared_ptr<AppleIdCredentialProvider> provider = nullptr,
                            IdentityService* identity = nullptr);

  [[nodiscard]] QFuture<bool> isAvailable() const;
  /// The signed-in user; fails with PlatformNotSupportedError here.
  [[nodiscard]] QFuture<IdentityUser> signIn();

  /// 32 characters from the system's secure generator, each uniform over
  /// 0-9, A-Z, a-z, "-", "." and "_".
  [[nodiscard]] static QString generateNonce();
  /// SHA-256 of the UTF-8 bytes as 64 lowercase hexadecimal characters.
  [[nodiscard]] static QString sha256Hex(const QString& text);
  /// "Given Family" of the non-blank parts, when the account has no name.
  [[nodiscard]] static std::optional<QString> backfillDisplayName(const QString& currentName,
                                                                  const AppleIdCredential& credential);

private:
  std::shared_ptr<AppleIdCredentialProvider> provider_;
  IdentityService* identity_;
};

}  // namespace quorvi
