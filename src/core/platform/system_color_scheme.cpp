/*
 * Tells whether the desktop prefers dark, from the settings portal on D-Bus, with the palette's
 * answer for when the portal gives no preference. The constructor subscribes to changes and then
 * makes a read that blocks for a limited time; an answer that comes too late is asked for again
 * asynchronously. Read replies and change signals both end in take(), which stores the preference
 * and emits changed() if the resulting answer flips. A counter of accepted signals keeps a late
 * reply from overwriting a newer setting.
 */
#include "core/platform/system_color_scheme.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDebug>
#include <QGuiApplication>
#include <QPalette>

namespace quorvi {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

QDBusMessage readMessage(bool readOne) {
  QDBusMessage message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                        readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
  message << kAppearance << kColorScheme;
  return message;
}

bool isError(const QDBusMessage& reply, QDBusError::ErrorType type) {
  return reply.type() == QDBusMessage::ErrorMessage && QDBusError(reply).type() == type;
}

// The error types that mean no answer came in time. A missing portal service fails with another
// type and so is not asked again.
bool timedOut(const QDBusMessage& reply) {
  return isError(reply, QDBusError::NoReply) || isError(reply, QDBusError::Timeout) ||
         isError(reply, QDBusError::TimedOut);
}

}  // namespace

SystemColorScheme::SystemColorScheme(const QDBusConnection& bus, bool paletteDark, QObject* parent)
    : QObject(parent), bus_(bus), paletteDark_(paletteDark), followsBus_(bus.isConnected()) {
  if (!followsBus_) {
    qDebug() << "[SystemColorScheme] bus=none source=palette";
    return;
  }
  // Listening first: a change while the first read is on its way is not lost.
  // The slot's variant type must be known before any message has named it.
  qRegisterMetaType<QDBusVariant>();
  // The SLOT text is matched by signature at run time, so it has to follow the parameter types of
  // onSettingChanged(). A failed subscription is only logged, and the read below still takes
  // place.
  if (!bus_.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
    qWarning() << "[SystemColorScheme] subscribe=failed error=" << bus_.lastError().message();
  }
  readAtStart();
}

// No connection is registered under this name, so the bus counts as not connected and the palette
// decides.
SystemColorScheme::SystemColorScheme(bool paletteDark, QObject* parent)
    : SystemColorScheme(QDBusConnection(QStringLiteral("quorvi-no-bus")), paletteDark, parent) {}

SystemColorScheme::~SystemColorScheme() {
  if (followsBus_ && bus_.isConnected()) {
    bus_.disconnect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QString, QString, QDBusVariant)));
  }
}

bool SystemColorScheme::paletteIsDark() {
  // Worked out once per process: the first call fixes the answer, and later palette changes do not
  // alter it. Lightness runs from 0 to 255, so 127 is dark and 128 is light.
  static const bool dark = [] {
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
  }();
  return dark;
}

bool SystemColorScheme::prefersDark() const {
  if (portal_ == Preference::dark) return true;
  if (portal_ == Preference::light) return false;
  return paletteDark_;
}

void SystemColorScheme::readAtStart() {
  // Bounded: the window's first look waits for it, but never for long.
  const QDeadlineTimer deadline(kStartReadLimitMs);
  // Both methods share one deadline. With a limit of 100 ms, say, a ReadOne that takes 60 ms
  // leaves 40 ms for Read; with nothing left, the method whose turn it is goes out asynchronously.
  for (const Method method : {Method::readOne, Method::read}) {
    const auto left = deadline.remainingTime();
    if (left <= 0) {
      readLater(method);
      return;
    }
    // QDBus::Block waits without running an event loop, so no other event of the application is
    // handled in the middle of construction.
    const QDBusMessage reply = bus_.call(readMessage(method == Method::readOne), QDBus::Block, int(left));
    if (timedOut(reply)) {
      qDebug() << "[SystemColorScheme] start_read=late limit_ms=" << kStartReadLimitMs;
      readLater(method);
      return;
    }
    if (takeReply(reply, method)) return;
  }
}

void SystemColorScheme::readLater(Method method) {
  // Remembered at sending, so the callback can tell whether a signal was accepted while the call
  // was under way.
  const quint64 changesAtSend = changes_;
  auto* watcher = new QDBusPendingCallWatcher(
      bus_.asyncCall(readMessage(method == Method::readOne), kLateReadLimitMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, method, changesAtSend] {
    watcher->deleteLater();
    // The signal told of a newer setting than this answer may hold.
    if (changes_ != changesAtSend) return;
    // This repeats at most once: takeReply() returns false for ReadOne alone, and the second call
    // uses Read.
    if (!takeReply(watcher->reply(), method)) readLater(Method::read);
  });
}

// True means the question is settled, false that Read should be tried. Errors other than an
// unknown ReadOne settle it too and leave the stored preference as it was.
bool SystemColorScheme::takeReply(const QDBusMessage& reply, Method method) {
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // An older portal has Read only.
    if (method == Method::readOne && isError(reply, QDBusError::UnknownMethod)) return false;
    qDebug() << "[SystemColorScheme] portal=none error=" << reply.errorName() << "source=palette";
    return true;
  }
  (void)take(reply.arguments().value(0), "read");
  // Settled even when take() refuses the value, as it does with the invalid variant that a reply
  // without arguments gives.
  return true;
}

bool SystemColorScheme::take(const QVariant& value, const char* source) {
  // Read wraps the value in a variant; older portals wrap it twice.
  QVariant inner = value;
  // Unwraps at most three layers. A 1 wrapped twice loses both wrappers and arrives below as a
  // plain uint, meaning dark.
  for (int depth = 0; depth < 3 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
    inner = inner.value<QDBusVariant>().variant();
  }
  // The type must be exactly uint; anything else keeps the previous preference.
  if (inner.metaType() != QMetaType::fromType<uint>()) {
    qWarning() << "[SystemColorScheme] ignored=value source=" << source << "type=" << inner.metaType().name();
    return false;
  }
  const uint number = inner.toUInt();
  // Values the interface does not define count as no preference.
  const Preference preference = number == 1 ? Preference::dark : number == 2 ? Preference::light : Preference::none;
  // Taken before the new preference is stored. With a dark palette, going from no preference to 1
  // stays dark and emits nothing; going on to 2 turns light and emits changed().
  const bool wasDark = prefersDark();
  portal_ = preference;
  qDebug() << "[SystemColorScheme] source=" << source << "color_scheme=" << number;
  if (prefersDark() != wasDark) Q_EMIT changed();
  return true;
}

void SystemColorScheme::onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
  if (ns != kAppearance || key != kColorScheme) return;
  // Only accepted values count. A signal with an unusable value must not make readLater() throw
  // away a good answer.
  if (take(QVariant::fromValue(value), "signal")) ++changes_;
}

}  // namespace quorvi
