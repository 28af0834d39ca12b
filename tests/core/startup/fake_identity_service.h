/*
 * Implements the identity interface in memory, with public fields that a test sets and reads
 * directly. Assigning `user` changes what currentUser(), idToken() and idTokenResult() answer from
 * then on, but tells no listener; emitAuthState() has to be called for that. Listeners live in a
 * shared map, and the callback given to each Subscription holds it only weakly.
 */
#pragma once

#include "core/platform/identity_service.h"

#include <QTimer>

#include <map>
#include <memory>

namespace quorvi::testing {

/// An identity service whose user and events the test sets.
class FakeIdentityService final : public IdentityService {
public:
  bool hasApp() const override { return initialized; }
  QFuture<void> initializeApp(const IdentityAppOptions&) override {
    ++initializeCalls;
    initialized = true;
    return QtFuture::makeReadyFuture();
  }
  std::optional<IdentityUser> currentUser() const override { return user; }
  Subscription listenAuthState(AuthStateListener listener) override {
    // Ids only count up and are not reused, so erasing by id can't remove a listener registered
    // later.
    const int id = next++;
    (*listeners)[id] = std::move(listener);
    // If the fake is gone when this callback runs, lock() gives null and nothing is erased.
    std::weak_ptr<std::map<int, AuthStateListener>> weak = listeners;
    return Subscription([weak, id] {
      if (auto l = weak.lock()) l->erase(id);
    });
  }
  // Without a user the result is a null QString in a finished future, not a failed one. The bool
  // is ignored.
  QFuture<QString> idToken(bool) override { return QtFuture::makeReadyFuture(user ? token : QString()); }
  // A default-constructed future carries no result, so don't read a user from it. Tests sign in by
  // assigning `user`.
  QFuture<IdentityUser> signInWithEmailAndPassword(const QString&, const QString&) override { return {}; }
  QFuture<IdentityUser> createUserWithEmailAndPassword(const QString&, const QString&) override { return {}; }
  QFuture<void> updateDisplayName(const QString&) override { return QtFuture::makeReadyFuture(); }
  QFuture<void> reload() override { return QtFuture::makeReadyFuture(); }
  QFuture<void> signOut() override { return QtFuture::makeReadyFuture(); }
  QFuture<IdentityTokenResult> idTokenResult(bool) override {
    return QtFuture::makeReadyFuture(IdentityTokenResult{user ? token : QString(), {}});
  }
  QFuture<void> sendEmailVerification() override { return QtFuture::makeReadyFuture(); }
  QFuture<void> setLanguageCode(const QString&) override { return QtFuture::makeReadyFuture(); }
  QFuture<IdentityUser> signInWithCredential(const IdentityCredential&) override { return {}; }
  QFuture<void> linkWithCredential(const IdentityCredential&) override { return QtFuture::makeReadyFuture(); }
  QFuture<void> reauthenticateWithCredential(const IdentityCredential&) override {
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> updatePassword(const QString&) override { return QtFuture::makeReadyFuture(); }

  /// Tells every listener the current state.
  void emitAuthState() {
    // Iterating a copy lets a listener subscribe or unsubscribe while it is being called. A
    // listener removed during the loop is still called this once.
    const auto copy = *listeners;
    for (const auto& [id, fn] : copy) fn(user);
  }

  static IdentityUser userWithUid(const QString& uid) {
    IdentityUser u;
    u.uid = uid;
    u.email = uid + QStringLiteral("@example.com");
    u.emailVerified = true;
    u.providerIds = {QStringLiteral("password")};
    return u;
  }

  bool initialized = false;
  int initializeCalls = 0;
  std::optional<IdentityUser> user;
  QString token = QStringLiteral("token");
  std::shared_ptr<std::map<int, AuthStateListener>> listeners = std::make_shared<std::map<int, AuthStateListener>>();
  int next = 0;
};

}  // namespace quorvi::testing
