#pragma once

// Offered for reuse by other features.

#include "core/di/account_maintenance_services.h"

#include <QFuture>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class SchedulerService;
enum class NotificationTapSource;

/// A remote message as the platform hands it over.
struct RemotePushMessage {
  std::optional<QString> messageId;
  QVariantMap data;
};

/// One open message stream of the platform; `cancel` ends it.
struct RemotePushSubscription {
  std::function<QFuture<void>()> cancel;
};

/// What the platform's set-up opens: the foreground messages, the taps on
/// remote notices and the device token refreshes. An empty one is absent.
struct RemotePushSubscriptions {
  std::optional<RemotePushSubscription> foregroundMessages;
  std::optional<RemotePushSubscription> openedMessages;
  std::optional<RemotePushSubscription> tokenRefresh;
};

/// The platform's remote push: registers the device and opens the streams.
class RemotePushPlatform {
public:
  /// Told about a tapped remote notice.
  using TapHandler = std::function<void(const RemotePushMessage&, NotificationTapSource)>;

  virtual ~RemotePushPlatform() = default;
  [[nodiscard]] virtual QFuture<RemotePushSubscriptions> setUp(TapHandler onTap) = 0;
};

/// The desktop build has no remote push: the set-up completes at once,
/// registers nothing and opens no stream.
class DesktopRemotePushPlatform final : public RemotePushPlatform {
public:
  [[nodiscard]] QFuture<RemotePushSubscriptions> setUp(TapHandler onTap) override;
};

/// Remote push of the open account: one shared set-up at a time, the
/// streams it opened, and taps handed to the notification navigation.
class RemotePushService {
public:
  using Opener = std::function<void(const QVariantMap& data, const std::optional<QString>& messageId,
                                    NotificationTapSource source)>;

  struct Dependencies {
    SchedulerService* scheduler = nullptr;
    std::shared_ptr<RemotePushPlatform> platform;
    /// The navigation coordinator's remote handler; the process's own when empty.
    Opener openThroughCoordinator;
  };

  explicit RemotePushService(Dependencies dependencies);
  ~RemotePushService();
  RemotePushService(const RemotePushService&) = delete;
  RemotePushService& operator=(const RemotePushService&) = delete;

  /// Concurrent callers share the set-up in progress.
  [[nodiscard]] QFuture<void> initialize();
  /// Cancels every open stream, one after the other, then forgets them.
  [[nodiscard]] QFuture<void> unregister();
  /// Hands a tapped remote notice to the navigation coordinator.
  void openThroughCoordinator(const RemotePushMessage& message, NotificationTapSource source);

  [[nodiscard]] bool isSettingUp() const;
  /// How many streams are open.
  [[nodiscard]] int subscriptionCount() const;

private:
  struct State;
  Dependencies deps_;
  std::shared_ptr<State> state_;
};

/// The account's remote push as the use cases see it.
class RemotePushRepository {
public:
  virtual ~RemotePushRepository() = default;
  [[nodiscard]] virtual QFuture<void> initializeForAuthenticatedUser() = 0;
  [[nodiscard]] virtual QFuture<void> unregisterCurrentDevice() = 0;
};

class RemotePushRepositoryImpl final : public RemotePushRepository {
public:
  explicit RemotePushRepositoryImpl(RemotePushService& service) : service_(service) {}
  [[nodiscard]] QFuture<void> initializeForAuthenticatedUser() override;
  [[nodiscard]] QFuture<void> unregisterCurrentDevice() override;

private:
  RemotePushService& service_;
};

/// Sets remote push up for the signed-in account; the post-sign-in steps
/// run it after the notification engine.
class StartRemotePush final : public MaintenanceRemotePush {
public:
  explicit StartRemotePush(RemotePushRepository& repository) : repository_(repository) {}
  [[nodiscard]] QFuture<void> call();
  [[nodiscard]] QFuture<void> start() override { return call(); }

private:
  RemotePushRepository& repository_;
};

/// Stops remote push for this device (signing out, choosing another account).
class UnregisterRemotePush final {
public:
  explicit UnregisterRemotePush(RemotePushRepository& repository) : repository_(repository) {}
  [[nodiscard]] QFuture<void> call();

private:
  RemotePushRepository& repository_;
};

/// UnregisterRemotePush of the open account scope; done at once without one.
[[nodiscard]] QFuture<void> unregisterRemotePushOfOpenAccount();

}  // namespace quorvi
