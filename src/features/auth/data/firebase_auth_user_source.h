#pragma once

#include "features/auth/domain/post_login_auth_gateway.h"

namespace quorvi {

class IdentityService;

/// FirebaseUserSource over the identity service; every read is a new copy.
class FirebaseAuthUserSource final : public FirebaseUserSource {
public:
  explicit FirebaseAuthUserSource(IdentityService& identity) : identity_(identity) {}

  std::optional<FirebaseUserSnapshot> currentUser() const override;
  QFuture<void> reload() override;
  /// A newly issued token (never a cached one); both flags false without a
  /// user.
  QFuture<FirebaseTokenRefreshSnapshot> forceRefreshIdToken() override;

private:
  IdentityService& identity_;
};

}  // namespace quorvi
