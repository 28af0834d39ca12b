#pragma once

#include "features/notifications/domain/notification_target.h"
#include "features/notifications/navigation/notification_destination.h"
#include "features/notifications/navigation/notification_navigator.h"

#include <QDateTime>
#include <QFuture>
#include <QMetaObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QObject;

namespace quorvi {

class AppRouter;
class RevisionNotifier;

/// How a remote tap arrived; written to the log only.
enum class NotificationTapSource { foreground, background, launch };
[[nodiscard]] QString notificationTapSourceName(NotificationTapSource source);

/// Takes every notification tap, drops duplicates, holds the latest one until
/// the router and the account are ready, resolves its target to a route and
/// navigates there, or opens an outside link at once. Navigations and link
/// openings run one at a time, in the order submitted; a navigation whose
/// lookup ends after a newer one was dispatched gives way to it. UI thread.
class NotificationNavigationCoordinator final {
public:
  static constexpr std::chrono::seconds kDuplicateWindow{30};
  static constexpr std::chrono::seconds kPendingLifetime{300};
  /// A tap waits while the current location starts with one of these.
  static const QStringList& startupGateLocations();

  struct Dependencies {
    /// Resolves one target; a new resolver for every navigation.
    std::function<QFuture<NotificationDestination>(const NotificationTarget&)> resolve;
    /// A user is signed in and the account scope is open.
    std::function<bool()> isAccountReady;
    /// Opens the link in an outside application; whether it opened.
    std::function<bool(const QUrl&)> openExternal;
    /// Raised at every change of the account scope.
    RevisionNotifier* readiness = nullptr;
    std::function<QDateTime()> clock;
    /// Takes the message without the "[Notification] " prefix.
    std::function<void(const QString&)> log;
    /// Records a non-fatal error ("Notification navigation failed").
    std::function<void(const QString& error)> reportError;
  };

  /// The process's own collaborators: the open account's repositories, the
  /// identity service and account scope, the desktop's URL opener, the clock.
  [[nodiscard]] static Dependencies defaultDependencies();

  explicit NotificationNavigationCoordinator(Dependencies dependencies = defaultDependencies());
  ~NotificationNavigationCoordinator();
  NotificationNavigationCoordinator(const NotificationNavigationCoordinator&) = delete;
  NotificationNavigationCoordinator& operator=(const NotificationNavigationCoordinator&) = delete;

  /// A tapped remote notice. Returns at once; the work goes on the chain.
  void handleRemoteMessage(const QVariantMap& data, const std::optional<QString>& messageId,
                           NotificationTapSource source);
  /// A tapped local notification (a JSON payload; `actionId` for a tapped
  /// button), de-duplicated under "local:" + id + payload.
  void handleLocalNotification(int notificationId, const QString& payload, const std::optional<QString>& actionId);

  /// Starts following the navigator (replacing an earlier one) and checks
  /// whether a held tap can go now.
  void attachNavigator(std::shared_ptr<NotificationNavigator> navigator);
  [[nodiscard]] NotificationNavigator* navigator() const { return navigator_.get(); }

  /// Whether a tap is held for readiness.
  [[nodiscard]] bool hasPendingTap() const { return pending_.has_value(); }
  /// Whether no step of the work chain waits or runs.
  [[nodiscard]] bool isIdle() const { return !workRunning_ && work_.empty(); }

private:
  struct PendingTap {
    NotificationTarget target;
    QDateTime receivedAt;
  };
  struct WorkStep {
    std::function<QFuture<void>()> run;
    std::function<void(std::exception_ptr)> onError;
  };

  void submit(const NotificationParseResult& result, const QString& key);
  void onReadinessChanged();
  [[nodiscard]] std::optional<QString> notReadyReason() const;
  [[nodiscard]] QFuture<void> navigate(const NotificationTarget& target, int generation);
  void finishNavigation(const NotificationTarget& target, int generation, const NotificationDestination& destination);
  [[nodiscard]] QFuture<void> launchExternal(const NotificationTarget& target);
  void detachListeners();
  void guard(const std::function<void()>& action);
  void appendWork(WorkStep step);
  void runNextWork();
  void log(const QString& message) const;
  void report(const QString& error) const;

  Dependencies deps_;
  std::unique_ptr<QObject> context_;
  std::shared_ptr<NotificationNavigator> navigator_;
  Subscription locationSubscription_;
  QMetaObject::Connection readinessConnection_;
  std::optional<PendingTap> pending_;
  std::map<QString, QDateTime> recentKeys_;
  int generation_ = 0;
  std::deque<WorkStep> work_;
  bool workRunning_ = false;
};

/// The process-wide coordinator, made on first use; lives until the process ends.
[[nodiscard]] NotificationNavigationCoordinator& notificationNavigation();

/// Reads the notification that launched the process, once per process. The
/// desktop has none, so it only marks itself done.
QFuture<void> captureNotificationLaunch();

/// Hands the router to the process-wide coordinator (once per router).
void attachNotificationNavigation(AppRouter& router);

}  // namespace quorvi
