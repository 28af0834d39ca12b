/*
 * Ties the notification handlers together behind calls that return futures, and keeps their plans
 * in step with the clock. Each call does its work before it returns and reports an exception
 * through its future. Starting up prepares the scheduler and the time zone, re-arms and plans
 * notices, recovers lessons where needed, and finally starts a timer that looks for a new day, a
 * clock jump or a moved zone. An adapter at the end passes session changes on to the engine and
 * logs failures instead of throwing them.
 */
#include "features/notifications/data/notification_engine.h"

#include "core/database/daos/notification_dao.h"
#include "core/di/async_support.h"
#include "features/notifications/data/fixed_schedule_handler.h"
#include "features/notifications/data/lesson_notification_handler.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/scheduler_service.h"
#include "features/notifications/data/timezone_service.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>

namespace quorvi {

namespace {

// Runs the function at once on the calling thread, so the returned future is already finished.
// Callers may therefore capture their reference parameters in the lambda, which never outlives the
// call.
template <class Fn>
QFuture<void> engineStep(Fn&& fn) {
  try {
    fn();
    return QtFuture::makeReadyFuture();
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

// The watch wakes every minute; a wall clock that moved more than this
// beyond the elapsed time jumped.
constexpr qint64 kEngineClockCheckMs = 60 * 1000;
constexpr qint64 kEngineJumpToleranceMs = 90 * 1000;

}  // namespace

// Owns the dependencies and the handlers built on them. The handlers hold references to the helper
// and to the sources inside deps, so a Parts object must stay at one address; the engine keeps it
// behind a unique_ptr.
struct NotificationEngine::Parts {
  explicit Parts(Dependencies d)
      : deps(std::move(d)),
        helper(NotificationHelper::Dependencies{
            .dao = deps.dao,
            .scheduler = deps.scheduler,
            .timezone = deps.timezone,
            .clock = deps.clock ? deps.clock : std::function<QDateTime()>([] { return QDateTime::currentDateTimeUtc(); }),
            .storedLocale = deps.storedLocale}),
        lessons(helper, deps.sources),
        fixed(helper, deps.sources),
        scanners(helper, deps.sources) {}

  // The declaration order matters: members are built from top to bottom, so deps and helper exist
  // before the handlers that refer to them, and are destroyed after them.
  Dependencies deps;
  NotificationHelper helper;
  LessonNotificationHandler lessons;
  FixedScheduleHandler fixed;
  PeriodicScanners scanners;
  QTimer watch;
  QElapsedTimer elapsed;
  // Together with elapsed and lastLocalDate this is the baseline of the clock check; markClock
  // renews all three from one reading.
  QDateTime lastWall;
  QDate lastLocalDate;

  void recover() {
    lessons.recoverAfterBoot();
    helper.reconcileFiredNotifications();
  }
  void markClock() {
    lastWall = helper.now();
    lastLocalDate = deps.timezone->toLocal(lastWall).date();
    elapsed.restart();
  }
};

NotificationEngine::NotificationEngine(Dependencies deps) : parts_(std::make_unique<Parts>(std::move(deps))) {}

// Defined here because the unique_ptr needs the complete Parts type to delete it.
NotificationEngine::~NotificationEngine() = default;

NotificationHelper& NotificationEngine::helper() const { return parts_->helper; }

QFuture<void> NotificationEngine::init() {
  return engineStep([this] {
    Parts& p = *parts_;
    // The scheduler and the time zone come first, since the planning below uses both.
    p.deps.scheduler->init();
    p.deps.timezone->init();
    // The desktop keeps nothing planned between runs: hand back what is ahead.
    p.helper.rearmScheduled();
    p.fixed.registerFixedDailyNotifications();
    const auto state = p.deps.dao->getDeviceState();
    const QDateTime now = p.helper.now();
    if (p.deps.timezone->hasTimezoneChanged(state ? state->lastKnownTimezone : std::nullopt)) {
      // The cancel also takes the fixed notices just planned: plan them again.
      p.deps.scheduler->cancelAll();
      p.fixed.registerFixedDailyNotifications();
      p.recover();
    } else if (!state || !state->lastBootRecoveryAt || state->lastBootRecoveryAt->secsTo(now) / 3600 > 24) {
      // The gap is counted in whole hours, so 24 h 59 min still gives 24 and recovery waits until
      // 25 hours have passed. A first start without stored state also recovers.
      p.recover();
      NotificationDeviceStateCompanion recovered;
      recovered.lastBootRecoveryAt = std::optional<QDateTime>(now);
      p.deps.dao->upsertDeviceState(recovered);
    }
    // Stored after the planning. If a step above throws, the old zone stays in the table and the
    // next start detects the change again.
    NotificationDeviceStateCompanion zone;
    zone.lastKnownTimezone = std::optional<QString>(p.deps.timezone->currentZoneId());
    p.deps.dao->upsertDeviceState(zone);
    // The last step, so a failed start does not begin the watch and its error travels in the
    // future.
    startDailyReplan();
  });
}

QFuture<void> NotificationEngine::requestPermissions() {
  return engineStep([this] { parts_->deps.scheduler->requestPermissions(); });
}

QFuture<void> NotificationEngine::recoverAfterBoot() {
  return engineStep([this] { parts_->recover(); });
}

QFuture<void> NotificationEngine::registerFixedDailyNotifications() {
  return engineStep([this] {
    // A fixed notice that came due moves to the history before its row is
    // planned for the next occurrence.
    parts_->helper.reconcileFiredNotifications();
    parts_->fixed.registerFixedDailyNotifications();
  });
}

QFuture<void> NotificationEngine::rescheduleLessonNotifications(const Session& session) {
  return engineStep([this, &session] { parts_->lessons.rescheduleLessonNotifications(session); });
}

QFuture<void> NotificationEngine::cancelLessonNotifications(const QString& sessionId) {
  return engineStep([this, &sessionId] { parts_->lessons.cancelLessonNotifications(sessionId); });
}

QFuture<void> NotificationEngine::scanStudentAbsences() {
  return engineStep([this] { parts_->scanners.scanStudentAbsences(); });
}

QFuture<void> NotificationEngine::scanFinancials() {
  return engineStep([this] { parts_->scanners.scanFinancials(); });
}

QFuture<void> NotificationEngine::switchOff(const QString& key) {
  return engineStep([this, &key] { parts_->helper.cancelScheduledForKey(key); });
}

QFuture<void> NotificationEngine::replanAfterZoneChange() {
  return engineStep([this] {
    Parts& p = *parts_;
    // The zone has to be refreshed before planning, otherwise the local times would still be
    // computed in the old one.
    p.deps.timezone->init();
    p.deps.scheduler->cancelAll();
    p.fixed.registerFixedDailyNotifications();
    p.recover();
    NotificationDeviceStateCompanion zone;
    zone.lastKnownTimezone = std::optional<QString>(p.deps.timezone->currentZoneId());
    p.deps.dao->upsertDeviceState(zone);
    // Renews the baseline, so the next check does not take the changed local date for a new day
    // and plan again.
    p.markClock();
  });
}

void NotificationEngine::startDailyReplan() {
  Parts& p = *parts_;
  p.markClock();
  // A second start renews the baseline but must not connect the handler again, or checkClock would
  // run twice per tick.
  if (p.watch.isActive()) return;
  p.watch.setInterval(int(kEngineClockCheckMs));
  p.watch.callOnTimeout([this] { checkClock(); });
  p.watch.start();
}

void NotificationEngine::checkClock() {
  Parts& p = *parts_;
  if (p.deps.timezone->machineZoneMoved()) {
    // The future is already finished, so waiting does not block; it rethrows the stored exception.
    QFuture<void> moved = replanAfterZoneChange();
    try {
      moved.waitForFinished();
    } catch (const std::exception& e) {
      qInfo().noquote() << QStringLiteral("Notification re-plan failed: ") + QString::fromUtf8(e.what());
    }
    return;
  }
  const QDateTime now = p.helper.now();
  const QDate today = p.deps.timezone->toLocal(now).date();
  // Compares how far the wall clock moved with how much time really passed. A clock set one hour
  // ahead during a 60 s tick moves 3660 s, so the drift is 3600 s and exceeds the 90 s allowed. A
  // merely late tick lengthens both sides alike, and the absolute value also catches a clock set
  // back.
  const qint64 drift = std::llabs(p.lastWall.msecsTo(now) - p.elapsed.elapsed());
  const bool replan = today != p.lastLocalDate || drift > kEngineJumpToleranceMs;
  try {
    // Notices that came due are listed in the history (before a re-plan
    // moves their rows on to the next occurrence).
    p.helper.reconcileFiredNotifications();
    if (replan) {
      // What the periodic task does elsewhere: the next day's fixed notices
      // and the lessons of the new six days.
      p.fixed.registerFixedDailyNotifications();
      p.lessons.recoverAfterBoot();
    }
  } catch (const std::exception& e) {
    qInfo().noquote() << QStringLiteral("Notification re-plan failed: ") + QString::fromUtf8(e.what());
  }
  // Runs after a caught failure too, so the next tick measures from this moment.
  p.markClock();
}

NotificationEngineSessionScheduler::NotificationEngineSessionScheduler(NotificationEngine& engine)
    : engine_(engine) {}

namespace {

// Waits for the result and logs a failure of whatever type, so the code that changed the session
// sees no exception from its notices.
void sessionSchedulerGuard(QFuture<void> done) {
  try {
    done.waitForFinished();
  } catch (...) {
    qInfo().noquote() << QStringLiteral("Session notification update skipped: ") +
                             errorText(std::current_exception());
  }
}

}  // namespace

void NotificationEngineSessionScheduler::reconcile(const Session& session) {
  // The session reference needs to stay valid just for this call, since the engine's work is done
  // before its future is returned.
  sessionSchedulerGuard(engine_.rescheduleLessonNotifications(session));
}

void NotificationEngineSessionScheduler::cancel(const QString& sessionId) {
  sessionSchedulerGuard(engine_.cancelLessonNotifications(sessionId));
}

}  // namespace quorvi
