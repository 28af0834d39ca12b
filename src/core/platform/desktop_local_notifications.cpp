/*
 * Keeps scheduled notices in a list watched by one single-shot timer, and shows them through the
 * presenter or, without one, over D-Bus. Each change to the list ends in rearm(), which aims the
 * timer at the earliest entry; when it fires, deliverDue() shows what is due and arms it again.
 * Notices shown over D-Bus are tracked by both our id and the server's, so that the server's
 * signals can be led back to a payload and on to the listeners. initialize() has to run before
 * show() can reach the D-Bus service.
 */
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
// The timer wakes at least every minute, so a jump of the wall clock
// (suspend, a changed system clock) is noticed within a minute.
constexpr qint64 kMaxWaitMs = 60 * 1000;

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::function<QDateTime()> clock, Presenter presenter,
                                                     QObject* parent)
    : QObject(parent),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
      presenter_(std::move(presenter)),
      tapListeners_(std::make_shared<std::map<int, TapListener>>()),
      actionListeners_(std::make_shared<std::map<int, ActionListener>>()) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &DesktopLocalNotifications::deliverDue);
}

DesktopLocalNotifications::~DesktopLocalNotifications() = default;

QFuture<void> DesktopLocalNotifications::initialize() {
  // A second call must not connect the D-Bus signals again, or each tap would be reported twice.
  if (initialized_) return QtFuture::makeReadyFuture();
  initialized_ = true;
  if (!presenter_) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      dbus_ = std::make_unique<QDBusInterface>(kService, kPath, kService, bus);
      bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
      bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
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
  // The service expects a flat list of key and label pairs, such as "default", title, then id,
  // label for each further action. The "default" key is the one reported for a click on the notice
  // itself.
  QStringList actions{QStringLiteral("default"), n.title};
  for (const auto& action : n.actions) actions << action.id << action.label;
  QVariantMap hints;
  // The notification protocol defines urgency as a byte, so the value is wrapped as uchar; a plain
  // int would travel as another D-Bus type.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(n.urgency)));
  if (!n.sound) hints.insert(QStringLiteral("suppress-sound"), true);
  // The same id shown again replaces the notice on screen.
  const uint replaces = serverIdById_.value(n.id, 0);
  // A replaces value of 0 asks for a new notice, and the final -1 leaves the display time to the
  // server.
  QDBusReply<uint> reply = dbus_->call(QStringLiteral("Notify"), QStringLiteral("Quorvi"), replaces, QString(),
                                       n.title, n.body, actions, hints, int(-1));
  if (!reply.isValid()) return false;
  const uint serverId = reply.value();
  // The server may answer with a new id. If our notice 7 was 40 and is now 41, the entries for 40
  // are dropped so that a late signal for it finds nothing.
  if (replaces != 0 && replaces != serverId) {
    payloadByServerId_.remove(replaces);
    idByServerId_.remove(replaces);
  }
  serverIdById_.insert(n.id, serverId);
  idByServerId_.insert(serverId, n.id);
  if (!n.payload.isEmpty()) {
    payloadByServerId_.insert(serverId, n.payload);
  } else {
    // A replaced notice can keep its server id, so the payload of the earlier one has to go when
    // the new one has none.
    payloadByServerId_.remove(serverId);
  }
  return true;
}

void DesktopLocalNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
  const QString payload = payloadByServerId_.value(serverId);
  // A notice without a payload, or one no longer tracked, is reported to no listener, whichever
  // action was chosen.
  if (payload.isEmpty()) return;
  const bool onNotice = actionKey == QLatin1String("default");
  const QString actionId = onNotice ? QString() : actionKey;
  const int id = idByServerId_.value(serverId, 0);
  // Iterates over a copy because a listener may subscribe or unsubscribe while it runs; the
  // count() check skips one that was removed earlier in the same round.
  const auto actionListeners = *actionListeners_;
  for (const auto& [listener, fn] : actionListeners) {
    if (actionListeners_->count(listener)) fn(id, payload, actionId);
  }
  // A click on the notice reaches the action listeners with an empty action id and then the tap
  // listeners too; a button reaches the action listeners only.
  if (!onNotice) return;
  const auto listeners = *tapListeners_;
  for (const auto& [id, fn] : listeners) {
    if (tapListeners_->count(id)) fn(payload);
  }
}

void DesktopLocalNotifications::onNotificationClosed(uint serverId, uint) {
  payloadByServerId_.remove(serverId);
  const auto id = idByServerId_.find(serverId);
  if (id == idByServerId_.end()) return;
  // Erased only while our id still points at this server id, so a newer notice under the same id
  // keeps its entry.
  if (serverIdById_.value(*id) == serverId) serverIdById_.remove(*id);
  idByServerId_.erase(id);
}

void DesktopLocalNotifications::closeShown(int id) {
  const auto serverId = serverIdById_.find(id);
  if (serverId == serverIdById_.end()) return;
  const uint server = *serverId;
  // The entries go before the server is asked to close, so the NotificationClosed signal that
  // follows finds nothing left to remove.
  serverIdById_.erase(serverId);
  idByServerId_.remove(server);
  payloadByServerId_.remove(server);
  if (dbus_ && dbus_->isValid()) dbus_->call(QStringLiteral("CloseNotification"), server);
}

void DesktopLocalNotifications::schedule(const LocalNotification& notification, const QDateTime& at) {
  // Replaces the pending one; a notice already on screen stays until shown anew.
  const int id = notification.id;
  pending_.removeIf([id](const PendingNotification& p) { return p.notification.id == id; });
  pending_.append({notification, at});
  rearm();
  // Something already due is shown before schedule() returns, without waiting for the timer.
  if (at <= clock_()) deliverDue();
}

void DesktopLocalNotifications::cancel(int id) {
  pending_.removeIf([id](const PendingNotification& p) { return p.notification.id == id; });
  closeShown(id);
  rearm();
}

void DesktopLocalNotifications::cancelAll() {
  pending_.clear();
  // keys() gives a separate list, which is needed because closeShown() erases from the hash during
  // the loop.
  const auto shown = serverIdById_.keys();
  for (int id : shown) closeShown(id);
  rearm();
}

QList<PendingNotification> DesktopLocalNotifications::pending() const { return pending_; }

Subscription DesktopLocalNotifications::listenTaps(TapListener listener) {
  const int id = nextListener_++;
  (*tapListeners_)[id] = std::move(listener);
  // The subscription holds the map weakly, so ending it after this object is gone does nothing.
  std::weak_ptr<std::map<int, TapListener>> weak = tapListeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

Subscription DesktopLocalNotifications::listenActions(ActionListener listener) {
  const int id = nextListener_++;
  (*actionListeners_)[id] = std::move(listener);
  std::weak_ptr<std::map<int, ActionListener>> weak = actionListeners_;
  return Subscription([weak, id] {
    if (auto l = weak.lock()) l->erase(id);
  });
}

void DesktopLocalNotifications::deliverDue() {
  const QDateTime now = clock_();
  QList<PendingNotification> due;
  // Due entries leave the pending list before the first is shown, so none of them can be delivered
  // a second time.
  pending_.removeIf([&](const PendingNotification& p) {
    if (p.at > now) return false;
    due.append(p);
    return true;
  });
  // After a late wake-up several may be due: they appear in order of time, and equal times keep
  // the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  for (const auto& p : due) show(p.notification);
  rearm();
}

void DesktopLocalNotifications::rearm() {
  timer_.stop();
  if (pending_.isEmpty()) return;
  const auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const auto& a, const auto& b) { return a.at < b.at; });
  // A notice 10 minutes away gives 600000 ms, cut to 60000; that wake-up finds nothing due and
  // arms again. An overdue one gives a negative wait, raised to 0.
  const qint64 wait = std::clamp<qint64>(clock_().msecsTo(next->at), 0, kMaxWaitMs);
  timer_.start(int(wait));
}

}  // namespace quorvi
