#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// A copy of the identity service's current user at one moment.
struct FirebaseUserSnapshot {
  QString uid;
  std::optional<QString> email;
  bool emailVerified = false;
  QStringList providerIds;
  std::optional<QString> displayName;
};

/// The outcome of a forced ID-token refresh.
struct FirebaseTokenRefreshSnapshot {
  bool tokenAvailable = false;
  /// The claims hold role = "authenticated".
  bool authenticatedRole = false;
};

/// The identity-service operations the post-login decision needs.
class FirebaseUserSource {
public:
  virtual ~FirebaseUserSource() = default;
  [[nodiscard]] virtual std::optional<FirebaseUserSnapshot> currentUser() const = 0;
  [[nodiscard]] virtual QFuture<void> reload() = 0;
  [[nodiscard]] virtual QFuture<FirebaseTokenRefreshSnapshot> forceRefreshIdToken() = 0;
};

enum class PostLoginAuthStatus { authenticated, unverifiedEmail, authError };

/// The identity handed to the rest of the post-login sequence.
struct PostLoginUser {
  /// Trimmed, never empty.
  QString uid;
  /// Trimmed, never empty.
  QString email;
  /// As the identity service gives it.
  std::optional<QString> displayName;
};

struct PostLoginAuthResult {
  PostLoginAuthStatus status = PostLoginAuthStatus::authError;
  /// Only with `authenticated`.
  std::optional<PostLoginUser> user;
};

/// May the identity service's current user enter the application?
class PostLoginAuthGateway {
public:
  virtual ~PostLoginAuthGateway() = default;
  /// Never fails: every error becomes authError.
  [[nodiscard]] virtual QFuture<PostLoginAuthResult> prepareSignedInUser() = 0;
};

}  // namespace quorvi
