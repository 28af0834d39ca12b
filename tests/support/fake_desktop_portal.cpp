/*
 * Plays the desktop portal's settings service on a given bus, so a client can read a colour scheme
 * and be told of changes. The object lives on its own thread, where the bus library runs its read
 * slots, while the test's thread sets values and reads the counters; a mutex guards what both
 * touch. Both read slots count the call, then share one routine that builds the reply and sends it
 * by hand, at once or after a delay.
 */
#include "fake_desktop_portal.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QMutexLocker>
#include <QTimer>

namespace quorvi::testing {

namespace {
const QString kFakePortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kFakePortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kFakeSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kFakePortalConnection = QStringLiteral("fake-desktop-portal");
}  // namespace

FakeDesktopPortal::FakeDesktopPortal(const QString& address, QVariant colorScheme, Options options)
    : connection_(QDBusConnection::connectToBus(address, kFakePortalConnection)),
      options_(options),
      colorScheme_(std::move(colorScheme)) {
  thread_.start();
  moveToThread(&thread_);
  // Stops at the first step that fails, so this is true only with a connection, the name and the
  // object all in place.
  registered_ = connection_.isConnected() && connection_.registerService(kFakePortalService) &&
                connection_.registerObject(kFakePortalPath, this, QDBusConnection::ExportAllSlots);
}

FakeDesktopPortal::~FakeDesktopPortal() {
  connection_.unregisterObject(kFakePortalPath);
  connection_.unregisterService(kFakePortalService);
  QDBusConnection::disconnectFromBus(kFakePortalConnection);
  // The thread has to end before its QThread member is destroyed.
  thread_.quit();
  thread_.wait();
}

void FakeDesktopPortal::setColorScheme(const QVariant& value) {
  QMutexLocker lock(&mutex_);
  colorScheme_ = value;
}

void FakeDesktopPortal::changeSetting(const QString& ns, const QString& key, const QVariant& value) {
  QDBusMessage signal = QDBusMessage::createSignal(kFakePortalPath, kFakeSettingsInterface,
                                                   QStringLiteral("SettingChanged"));
  signal << ns << key << QVariant::fromValue(QDBusVariant(value));
  connection_.send(signal);
}

void FakeDesktopPortal::changeColorScheme(const QVariant& value) {
  // Stored before the signal goes out, so a client that reads again on hearing it gets the new
  // value.
  setColorScheme(value);
  changeSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), value);
}

int FakeDesktopPortal::readOneCalls() const {
  QMutexLocker lock(&mutex_);
  return readOneCalls_;
}

int FakeDesktopPortal::readCalls() const {
  QMutexLocker lock(&mutex_);
  return readCalls_;
}

QDBusVariant FakeDesktopPortal::ReadOne(const QString& ns, const QString& key) {
  if (!options_.readOne) {
    // What the bus library answers for a method the object lacks.
    sendErrorReply(QDBusError::UnknownMethod,
                   QStringLiteral("No such method 'ReadOne' in interface '%1'").arg(kFakeSettingsInterface));
    return {};
  }
  {
    // Released before answer(), which takes the same non-recursive mutex and would otherwise
    // deadlock.
    QMutexLocker lock(&mutex_);
    ++readOneCalls_;
  }
  return answer(ns, key, false);
}

QDBusVariant FakeDesktopPortal::Read(const QString& ns, const QString& key) {
  {
    QMutexLocker lock(&mutex_);
    ++readCalls_;
  }
  return answer(ns, key, true);
}

QDBusVariant FakeDesktopPortal::answer(const QString& ns, const QString& key, bool twice) {
  QVariant value;
  {
    QMutexLocker lock(&mutex_);
    value = colorScheme_;
  }
  QDBusMessage reply;
  if (ns != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme") ||
      !value.isValid()) {
    reply = message().createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                       QStringLiteral("Requested setting not found"));
  } else {
    QDBusVariant once(value);
    // For a stored 1u, ReadOne sends a variant holding 1u, and Read a variant holding a variant
    // holding 1u.
    reply = message().createReply(twice ? QVariant::fromValue(QDBusVariant(QVariant::fromValue(once)))
                                        : QVariant::fromValue(once));
  }
  // Keeps the library from sending the slot's empty return value as a second reply.
  setDelayedReply(true);
  if (options_.answerDelayMs <= 0) {
    connection_.send(reply);
  } else {
    QDBusConnection connection = connection_;
    // The timer leaves the thread free for other calls meanwhile; errors wait just as long as
    // values.
    QTimer::singleShot(options_.answerDelayMs, this, [connection, reply]() mutable { connection.send(reply); });
  }
  return {};
}

}  // namespace quorvi::testing
