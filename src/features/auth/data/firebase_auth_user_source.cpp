/*
 * Turns the identity service's current user and ID token into the small snapshots that the
 * post-login check works on. Without a signed-in user the two asynchronous calls return ready
 * futures at once and leave the service's reload and token calls alone.
 */
#include "features/auth/data/firebase_auth_user_source.h"

#include "core/platform/identity_service.h"
#include "features/auth/domain/auth_async.h"

namespace quorvi {

std::optional<FirebaseUserSnapshot> FirebaseAuthUserSource::currentUser() const {
  const auto user = identity_.currentUser();
  if (!user) return std::nullopt;
  FirebaseUserSnapshot snapshot;
  snapshot.uid = user->uid;
  // Only a null string becomes an absent e-mail. An empty but non-null one is passed on as
  // present, so callers still have to test for blank text.
  if (!user->email.isNull()) snapshot.email = user->email;
  snapshot.emailVerified = user->emailVerified;
  snapshot.providerIds = user->providerIds;
  if (!user->displayName.isNull()) snapshot.displayName = user->displayName;
  return snapshot;
}

QFuture<void> FirebaseAuthUserSource::reload() {
  if (!identity_.currentUser()) return readyFuture();
  return identity_.reload();
}

QFuture<FirebaseTokenRefreshSnapshot> FirebaseAuthUserSource::forceRefreshIdToken() {
  if (!identity_.currentUser()) return readyFuture(FirebaseTokenRefreshSnapshot{});
  return auth_async::then<FirebaseTokenRefreshSnapshot>(
      identity_.idTokenResult(true),
      [](const QFuture<IdentityTokenResult>& done) -> QFuture<FirebaseTokenRefreshSnapshot> {
        if (auto error = futureError(done)) return failedFuture<FirebaseTokenRefreshSnapshot>(error);
        const IdentityTokenResult result = done.result();
        FirebaseTokenRefreshSnapshot snapshot;
        snapshot.tokenAvailable = !result.token.isEmpty();
        // A missing role claim reads as empty text and gives false. The comparison is exact, so
        // "Authenticated" gives false too.
        snapshot.authenticatedRole = result.claims.value(u"role").toString() == u"authenticated";
        return readyFuture(snapshot);
      });
}

}  // namespace quorvi
