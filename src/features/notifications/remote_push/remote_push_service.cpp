/*
 * Opens the remote push streams through a platform object, hands tapped messages to a coordinator
 * callback and ends the streams on request. Calls of initialize() during a running set-up share
 * its future, and a successful set-up leaves its subscriptions in a shared state. unregister()
 * empties that state at once and then cancels the streams in turn. The repository and use-case
 * classes forward to these two calls.
 */
#include "features/notifications/remote_push/remote_push_service.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "features/notifications/navigation/notification_navigation_coordinator.h"

#include <QPromise>

namespace quorvi {

// Ignores the tap handler and returns an empty set in a finished future, so initialize() also
// completes normally with this platform.
QFuture<RemotePushSubscriptions> DesktopRemotePushPlatform::setUp(TapHandler) {
  return readyFuture(RemotePushSubscriptions{});
}

// Held by a shared pointer, so a set-up's callback can keep a weak one and notice that the service
// is gone.
struct RemotePushService::State {
  // Present while a set-up is running; initialize() returns it to further callers.
  std::optional<QFuture<void>> setUp;
  /// Counts set-ups, so a finished one forgets only itself.
  int generation = 0;
  std::array<std::optional<RemotePushSubscription>, 3> subscriptions;
};

RemotePushService::RemotePushService(Dependencies dependencies)
    : deps_(std::move(dependencies)), state_(std::make_shared<State>()) {
  // The defaults are filled in here so that the methods below can use both dependencies without
  // checking them.
  if (!deps_.platform) deps_.platform = std::make_shared<DesktopRemotePushPlatform>();
  if (!deps_.openThroughCoordinator) {
    deps_.openThroughCoordinator = [](const QVariantMap& data, const std::optional<QString>& messageId,
                                      NotificationTapSource source) {
      notificationNavigation().handleRemoteMessage(data, messageId, source);
    };
  }
}

RemotePushService::~RemotePushService() = default;

bool RemotePushService::isSettingUp() const { return state_->setUp.has_value(); }

int RemotePushService::subscriptionCount() const {
  int count = 0;
  for (const auto& subscription : state_->subscriptions) count += subscription.has_value() ? 1 : 0;
  return count;
}

void RemotePushService::openThroughCoordinator(const RemotePushMessage& message, NotificationTapSource source) {
  deps_.openThroughCoordinator(message.data, message.messageId, source);
}

QFuture<void> RemotePushService::initialize() {
  if (state_->setUp) return *state_->setUp;
  const int generation = ++state_->generation;
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> shared = promise->future();
  // Stored before the platform is called, so a callback that runs at once finds it and can clear
  // it.
  state_->setUp = shared;

  std::weak_ptr<State> weak = state_;
  // A copy, so the tap handler does not depend on the service still existing.
  Opener opener = deps_.openThroughCoordinator;
  QFuture<RemotePushSubscriptions> platformSetUp;
  try {
    platformSetUp = deps_.platform->setUp([opener](const RemotePushMessage& message, NotificationTapSource source) {
      opener(message.data, message.messageId, source);
    });
  } catch (...) {
    // An exception thrown directly takes the same path as a failed future; otherwise the promise
    // would stay unfinished.
    platformSetUp = failedFuture<RemotePushSubscriptions>(std::current_exception());
  }
  whenFinished(platformSetUp, [weak, promise, generation](const QFuture<RemotePushSubscriptions>& done) {
    const std::exception_ptr error = futureError(done);
    if (std::shared_ptr<State> state = weak.lock()) {
      // After a failed set-up the earlier subscriptions stay as they are.
      if (!error) {
        RemotePushSubscriptions opened = done.result();
        state->subscriptions = {std::move(opened.foregroundMessages), std::move(opened.openedMessages),
                                std::move(opened.tokenRefresh)};
      }
      // Cleared before the promise finishes, so a caller that reacts by calling initialize() again
      // starts a new set-up.
      if (state->generation == generation) state->setUp.reset();
    }
    if (error) {
      promise->setException(error);
    }
    promise->finish();
  });
  return shared;
}

QFuture<void> RemotePushService::unregister() {
  // Each stream is ended after the one before has finished ending; one that
  // fails to end does not keep the others open, and its error is reported.
  auto open = std::make_shared<std::vector<RemotePushSubscription>>();
  for (auto& subscription : state_->subscriptions) {
    if (subscription) open->push_back(std::move(*subscription));
    // A moved-from optional still counts as set, so it is reset to make subscriptionCount() drop
    // to 0.
    subscription.reset();
  }
  auto firstError = std::make_shared<std::exception_ptr>();
  QFuture<void> chain = readyFuture();
  for (std::size_t i = 0; i < open->size(); ++i) {
    chain = continueWith(chain, [open, i, firstError](std::exception_ptr error) -> QFuture<void> {
      // The error belongs to the step before: if stream 2 of 3 fails, it is noted here and stream
      // 3 is still cancelled.
      if (error && !*firstError) *firstError = error;
      const auto& cancel = (*open)[i].cancel;
      return cancel ? startGuarded(cancel) : readyFuture();
    });
  }
  // Collects the last stream's error, which no later step would see, and reports the first one
  // noted.
  return continueWith(chain, [firstError](std::exception_ptr error) -> QFuture<void> {
    if (error && !*firstError) *firstError = error;
    return *firstError ? failedFuture(*firstError) : readyFuture();
  });
}

QFuture<void> RemotePushRepositoryImpl::initializeForAuthenticatedUser() { return service_.initialize(); }

QFuture<void> RemotePushRepositoryImpl::unregisterCurrentDevice() { return service_.unregister(); }

QFuture<void> StartRemotePush::call() { return repository_.initializeForAuthenticatedUser(); }

QFuture<void> UnregisterRemotePush::call() { return repository_.unregisterCurrentDevice(); }

QFuture<void> unregisterRemotePushOfOpenAccount() {
  // Without a registration there is nothing to end, so this counts as success.
  if (!sl().isRegistered<UnregisterRemotePush>()) return readyFuture();
  return startGuarded([] { return sl().get<UnregisterRemotePush>().call(); });
}

}  // namespace quorvi
