#pragma once

#include "features/auth/domain/post_login_auth_gateway.h"

#include <memory>

namespace quorvi {

/// Refreshes the current user, checks uid, e-mail, provider and verified
/// e-mail, then forces a fresh ID token. Logs presence flags only, never the
/// uid, the e-mail or the token.
class FirebasePostLoginAuthService final : public PostLoginAuthGateway {
public:
  explicit FirebasePostLoginAuthService(std::shared_ptr<FirebaseUserSource> source) : source_(std::move(source)) {}

  QFuture<PostLoginAuthResult> prepareSignedInUser() override;

private:
  std::shared_ptr<FirebaseUserSource> source_;
};

}  // namespace quorvi
