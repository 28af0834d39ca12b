#pragma once

#include "core/platform/local_notifications.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

class QDBusInterface;

namespace quorvi {

/// Local notifications on the desktop: an in-app scheduler that shows each
/// one, when due, through the desktop's notification service (freedesktop
/// D-Bus), or only in the log when there is none. Scheduled ones live as
/// long as the process; the notification engine re-schedules at start.
class DesktopLocalNotifications final : public QObject, public LocalNotifications {
  Q_OBJECT
public:
  /// How one notification reaches the screen; returns whether it did.
  using Presenter = std::function<bool(const LocalNotification&)>;

  /// `clock` gives the time; `presenter` (tests) replaces the D-Bus service.
  explicit DesktopLocalNotifications(std::function<QDateTime()> clock = {}, Presenter presenter = {},
                                     QObject* parent = nullptr);
  ~DesktopLocalNotifications() override;

  QFuture<void> initialize() override;
  QFuture<bool> requestPermissions() override;
  void show(const LocalNotification& notification) override;
  void schedule(const LocalNotification& notification, const QDateTime& at) override;
  void cancel(int id) override;
  void cancelAll() override;
  QList<PendingNotification> pending() const override;
  QDateTime now() const override { return clock_(); }
  Subscription listenTaps(TapListener listener) override;
  Subscription listenActions(ActionListener listener) override;

  /// Shows what is due now and re-arms the timer (the timer calls it).
  void deliverDue();

private Q_SLOTS:
  void onActionInvoked(uint serverId, const QString& actionKey);
  void onNotificationClosed(uint serverId, uint reason);

private:
  bool presentOverDBus(const LocalNotification& notification);
  void closeShown(int id);
  void rearm();

  std::function<QDateTime()> clock_;
  Presenter presenter_;
  std::unique_ptr<QDBusInterface> dbus_;
  bool initialized_ = false;
  QTimer timer_;
  QList<PendingNotification> pending_;
  QHash<uint, QString> payloadByServerId_;
  // Our id of each notice on screen, by the server's id, and back.
  QHash<uint, int> idByServerId_;
  QHash<int, uint> serverIdById_;
  std::shared_ptr<std::map<int, TapListener>> tapListeners_;
  std::shared_ptr<std::map<int, ActionListener>> actionListeners_;
  int nextListener_ = 0;
};

}  // namespace quorvi
