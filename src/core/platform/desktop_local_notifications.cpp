#include "core/platform/desktop_local_notifications.h"

#include "core/utils/log.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariantMap>

#include <algorithm>

namespace quorvi {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The timer wakes at least hourly, so a changed system clock is noticed.
constexpr qint64 kMaxWaitMs = 60 * 60 * 1000;

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::function<QDateTime()> clock, Presenter presenter,
                                                     QObject* parent)
    : QObject(parent),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
      presenter_(std::move(presenter)),
      tapListeners_(std::make_shared<std::map<int, TapListener>>()) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &DesktopLocalNotifications::deliverDue);
}

DesktopLocalNotifications::~DesktopLocalNotifications() = default;

QFuture<void> DesktopLocalNotifications::initialize() {
  if (initialized_) return QtFuture::makeReadyFuture();
  initialized_ = true;
  if (!presenter_) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      dbus_ = std::make_unique<QDBusInterface>(kService, kPath, kService, bus);
      bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    }
    logEvent(u"Notification", {{u"desktopService", bus.isConnected() ? QStringLiteral("dbus")
                                                                     : QStringLiteral("none")}});
  }
  return QtFuture::makeReadyFuture();
}

// The desktop asks nobody: notifications may always be shown.
QFuture<bool> DesktopLocalNotifications::requestPermissions() { return QtFuture::makeReadyFuture(true); }

void DesktopLocalNotifications::show(const LocalNotification& notification) {
  const bool shown = presenter_ ? presenter_(notification) : presentOverDBus(notification);
  if (!shown) {
    logEvent(u"Notification", {{u"id", QString::number(notification.id)}, {u"shown", QStringLiteral("false")},
                               {u"reason", QStringLiteral("no desktop notification service")}});
  }
}

bool DesktopLocalNotifications::presentOverDBus(const LocalNotification& n) {
  if (!dbus_ || !dbus_->isValid()) return false;
  const QStringList actions{QStringLiteral("default"), n.title};
  QDBusReply<uint> reply =
      dbus_->call(QStringLiteral("Notify"), QStringLiteral("Quorvi"), uint(0), QString(), n.title, n.body, actions,
                  QVariantMap(), int(-1));
  if (!reply.isValid()) return false;
  if (!n.payload.isEmpty()) payloadByServerId_.insert(reply.value(), n.payload);
  return true;
}

void DesktopLocalNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
  if (actionKey != QLatin1String("default")) return;
  const QString payload = payloadByServerId_.take(serverId);
  if (payload.isEmpty()) return;
  const auto listeners = *tapListeners_;
  for (const auto& [id, fn] : listeners) {
    if (tapListeners_->count(id)) fn(payload);
  }
}

void DesktopLocalNotifications::schedule(const LocalNotification& notification, const QDateTime& at) {
  cancel(notification.id);
  pending_.append({notification, at});
  rearm();
  if (at <= clock_()) deliverDue();
}

void DesktopLocalNotifications::cancel(int id) {
  pending_.removeIf([id](const PendingNotification& p) { return p.notification.id == id; });
  rearm();
}

void DesktopLocalNotifications::cancelAll() {
  pending_.clear();
  rearm();
}

QList<PendingNotification> DesktopLocalNotifications::pending() const { return pending_; }

Subscription DesktopLocalNotifications::listenTaps(TapListener listener) {
  const int id = nextListener_++;
  (*tapListeners_)[id] = std::move(listener);
  std::weak_ptr<std::map<int, TapListener>> weak = tapListeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

void DesktopLocalNotifications::deliverDue() {
  const QDateTime now = clock_();
  QList<PendingNotification> due;
  pending_.removeIf([&](const PendingNotification& p) {
    if (p.at > now) return false;
    due.append(p);
    return true;
  });
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  for (const auto& p : due) show(p.notification);
  rearm();
}

void DesktopLocalNotifications::rearm() {
  timer_.stop();
  if (pending_.isEmpty()) return;
  const auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const auto& a, const auto& b) { return a.at < b.at; });
  const qint64 wait = std::clamp<qint64>(clock_().msecsTo(next->at), 0, kMaxWaitMs);
  timer_.start(int(wait));
}

}  // namespace quorvi
