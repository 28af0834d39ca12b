#pragma once

#include "private_session_bus.h"

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <memory>

namespace quorvi::testing {

/// One Notify call as the server received it.
struct ReceivedNotice {
  uint serverId = 0;
  uint replacesId = 0;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
};

/// org.freedesktop.Notifications on a bus, answering on a thread of its own
/// (the client's calls block). Records what it is asked.
class FakeNotificationServer final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
  /// Connects to the bus at `address` and takes the service name.
  explicit FakeNotificationServer(const QString& address);
  ~FakeNotificationServer() override;
  [[nodiscard]] bool isRegistered() const { return registered_; }

  [[nodiscard]] QList<ReceivedNotice> notices() const;
  [[nodiscard]] QList<uint> closed() const;
  /// Sends ActionInvoked as a user's click would.
  void invokeAction(uint serverId, const QString& actionKey);

public Q_SLOTS:
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
  void CloseNotification(uint id);
  QStringList GetCapabilities();
  QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
  QThread thread_;
  QDBusConnection connection_;
  bool registered_ = false;
  mutable QMutex mutex_;
  QList<ReceivedNotice> notices_;
  QList<uint> closed_;
  uint nextId_ = 1;
};

}  // namespace quorvi::testing
