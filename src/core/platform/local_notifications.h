#pragma once

#include "core/bloc/cubit.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>

namespace quorvi {

/// An action button of a notification.
struct LocalNotificationAction {
  QString id;
  QString label;
  friend bool operator==(const LocalNotificationAction&, const LocalNotificationAction&) = default;
};

/// How insistently a notification is presented.
enum class LocalNotificationUrgency { low = 0, normal = 1, critical = 2 };

/// One local notification.
struct LocalNotification {
  int id = 0;
  QString title;
  QString body;
  /// Given back when the user opens the notification.
  QString payload;
  QList<LocalNotificationAction> actions;
  LocalNotificationUrgency urgency = LocalNotificationUrgency::normal;
  bool sound = true;

  friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

/// A notification waiting for its time.
struct PendingNotification {
  LocalNotification notification;
  QDateTime at;

  friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

/// The platform's local notifications: shown now or at a time, cancelled by
/// id, and the payload of an opened one reported back.
class LocalNotifications {
public:
  using TapListener = std::function<void(const QString& payload)>;
  /// The notification's id, its payload and the id of the tapped action
  /// button (empty for the notice).
  using ActionListener = std::function<void(int id, const QString& payload, const QString& actionId)>;

  virtual ~LocalNotifications() = default;

  /// Prepares the service; later calls do nothing.
  [[nodiscard]] virtual QFuture<void> initialize() = 0;
  /// Asks for permission to show notifications; the answer is whether they may.
  [[nodiscard]] virtual QFuture<bool> requestPermissions() = 0;

  virtual void show(const LocalNotification& notification) = 0;
  /// Shows it at `at` (at once when `at` has passed); replaces one with the same id.
  virtual void schedule(const LocalNotification& notification, const QDateTime& at) = 0;
  /// Removes the pending one and closes a shown one with that id.
  virtual void cancel(int id) = 0;
  virtual void cancelAll() = 0;
  [[nodiscard]] virtual QList<PendingNotification> pending() const = 0;
  /// The time the notifications are delivered by; planning reads it too.
  [[nodiscard]] virtual QDateTime now() const { return QDateTime::currentDateTime(); }

  /// Tells the listener the payload of every notification the user opens.
  [[nodiscard]] virtual Subscription listenTaps(TapListener listener) = 0;
  /// Tells the listener every tap, on the notice or on one of its buttons.
  [[nodiscard]] virtual Subscription listenActions(ActionListener listener) = 0;
};

}  // namespace quorvi
