/*
 * Passes notices on to the platform service, with one flag as the gate in front of it. Only a
 * successful init opens the gate; until then the other calls return silently, so callers get no
 * sign that a notice was dropped. The vibration argument is accepted but not used, as the notice
 * built here carries only urgency and sound.
 */
#include "features/notifications/data/scheduler_service.h"

#include "core/platform/local_notifications.h"

namespace quorvi {

namespace {

LocalNotification schedulerNotice(int id, const QString& title, const QString& body, const QString& payload,
                                  const QString& priority, bool sound) {
  LocalNotification n{id, title, body, payload};
  // The desktop has three urgencies: a critical notice stays until dismissed.
  if (priority == u"critical") {
    n.urgency = LocalNotificationUrgency::critical;
  } else if (priority == u"low") {
    n.urgency = LocalNotificationUrgency::low;
  } else {
    // "high", "medium" and any unknown text share this urgency.
    n.urgency = LocalNotificationUrgency::normal;
  }
  n.sound = sound;
  return n;
}

}  // namespace

SchedulerService::SchedulerService(std::shared_ptr<LocalNotifications> platform) : platform_(std::move(platform)) {}

SchedulerService::~SchedulerService() = default;

void SchedulerService::init() {
  if (!platform_) throw std::runtime_error("no local notification service");
  QFuture<void> ready = platform_->initialize();
  ready.waitForFinished();  // rethrows the platform's error
  // Reached only when the wait did not throw, so a failed start keeps the gate closed.
  initialised_ = true;
}

void SchedulerService::scheduleZoned(int id, const QString& title, const QString& body, const QDateTime& localTime,
                                     const QString& payload, const QString& priority, bool sound, bool) {
  if (!initialised_) return;
  platform_->schedule(schedulerNotice(id, title, body, payload, priority, sound), localTime);
}

void SchedulerService::showInstant(int id, const QString& title, const QString& body, const QString& payload,
                                   const QString& priority, bool sound, bool,
                                   const QList<NotificationActionButton>& actions) {
  if (!initialised_) return;
  LocalNotification n = schedulerNotice(id, title, body, payload, priority, sound);
  // Buttons exist on instant notices only; scheduleZoned has no way to pass them.
  for (const auto& action : actions) n.actions.append({action.id, action.label});
  platform_->show(n);
}

void SchedulerService::cancel(int id) {
  if (initialised_) platform_->cancel(id);
}

void SchedulerService::cancelAll() {
  if (initialised_) platform_->cancelAll();
}

void SchedulerService::requestPermissions() {
  if (!initialised_) return;
  QFuture<bool> asked = platform_->requestPermissions();
  // Blocks the calling thread until the request is finished. The answer is not handed on, so a
  // refusal looks the same to the caller as a grant.
  asked.waitForFinished();
}

}  // namespace quorvi
