/*
 * Plays the desktop's notification service on a D-Bus connection and logs the calls it gets. The
 * slots run on the object's own thread while a test reads the log from another, so the mutex
 * guards both lists and the id counter.
 */
#include "fake_notification_server.h"

#include "detached_copy.h"

#include <QDBusMessage>
#include <QMutexLocker>

namespace quorvi::testing {

namespace {
const QString kFakeNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kFakeNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

FakeNotificationServer::FakeNotificationServer(const QString& address)
    : connection_(QDBusConnection::connectToBus(address, QStringLiteral("fake-notification-server"))) {
  thread_.start();
  // The object moves before it is registered, so no call can arrive while it still belongs to the
  // constructing thread.
  moveToThread(&thread_);
  registered_ = connection_.isConnected() && connection_.registerService(kFakeNotifyService) &&
                connection_.registerObject(kFakeNotifyPath, this, QDBusConnection::ExportAllSlots);
}

FakeNotificationServer::~FakeNotificationServer() {
  // Calls are cut off before the thread stops, and wait() lets it end before the members go, since
  // destroying a running QThread aborts the program.
  connection_.unregisterObject(kFakeNotifyPath);
  connection_.unregisterService(kFakeNotifyService);
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-notification-server"));
  thread_.quit();
  thread_.wait();
}

QList<ReceivedNotice> FakeNotificationServer::notices() const {
  QMutexLocker lock(&mutex_);
  return detachedCopy(notices_);
}

QList<uint> FakeNotificationServer::closed() const {
  QMutexLocker lock(&mutex_);
  return detachedCopy(closed_);
}

void FakeNotificationServer::invokeAction(uint serverId, const QString& actionKey) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kFakeNotifyPath, kFakeNotifyService, QStringLiteral("ActionInvoked"));
  signal << serverId << actionKey;
  connection_.send(signal);
}

uint FakeNotificationServer::Notify(const QString&, uint replacesId, const QString&, const QString& summary,
                                    const QString& body, const QStringList& actions, const QVariantMap& hints,
                                    int) {
  QMutexLocker lock(&mutex_);
  // A replacement keeps its id but is logged as a new entry: calls replacing 0, 1 and 0 return 1,
  // 1 and 2 and leave three notices.
  const uint id = replacesId != 0 ? replacesId : nextId_++;
  notices_.append({id, replacesId, summary, body, actions, hints});
  return id;
}

void FakeNotificationServer::CloseNotification(uint id) {
  {
    QMutexLocker lock(&mutex_);
    closed_.append(id);
  }
  QDBusMessage signal =
      QDBusMessage::createSignal(kFakeNotifyPath, kFakeNotifyService, QStringLiteral("NotificationClosed"));
  // The cast makes D-Bus carry an unsigned value; a bare 3 would go out as a signed one.
  signal << id << uint(3);
  connection_.send(signal);
}

QStringList FakeNotificationServer::GetCapabilities() {
  return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")};
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
  vendor = QStringLiteral("quorvi-tests");
  version = QStringLiteral("1");
  specVersion = QStringLiteral("1.2");
  return QStringLiteral("fake");
}

}  // namespace quorvi::testing
