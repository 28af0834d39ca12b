/*
 * Carries out a tapped action in two stages: first pick the account scope to work in, then change
 * the lesson and its notice there. notificationTapBackground sorts the cases in order: the user's
 * scope is live, another scope is in the way, the running app has not opened one yet, or the
 * container is fresh. Each case that acts ends in runStartNoticeAction, which finds its services
 * through the global locator and so must run only while the right account's scope is live.
 */
#include "features/notifications/navigation/notification_tap_background.h"

#include "core/di/async_support.h"
#include "core/di/revision_notifier.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/scheduler_service.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/navigation/local_notification_taps.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/sessions_repository.h"

#include <QDebug>
#include <QObject>
#include <QPromise>
#include <QSettings>
#include <QTimer>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

struct StartNoticeLesson {
  QString sessionId;
  QString name;
};

// Splits "id|name": "s1|Algebra" gives id "s1" and name "Algebra", while "s1" alone gives an empty
// second part and so the general word for a lesson. Parts after the second are ignored.
StartNoticeLesson startNoticeLessonOf(const QString& payload) {
  const QStringList parts = payload.split(u'|');
  StartNoticeLesson lesson{parts.value(0), parts.value(1)};
  if (lesson.name.isEmpty()) lesson.name = QStringLiteral("الحصة");
  return lesson;
}

void startNoticeLog(const QString& message) { qDebug().noquote() << message; }

// Turns a failed update into an exception, so a caller's later steps are skipped unless it
// catches; runStartNoticeAction relies on this for both actions.
void markStartNoticeLessonAttended(const QString& sessionId) {
  const auto updated = sl().get<SessionsRepository>().updateSessionStatus(sessionId, SessionStatus::kAttended);
  if (!updated) throw std::runtime_error(toLogString(updated.error()).toStdString());
}

SchedulerService& startNoticeScheduler() {
  SchedulerService& scheduler = sl().get<SchedulerService>();
  // A scope opened for this task has not started the engine.
  if (!scheduler.isInitialised()) scheduler.init();
  return scheduler;
}

// The notice carries the same payload on, so its end button comes back with the same lesson id.
// Its own id is built from kLessonStarted and the lesson id, and the cancel in
// runStartNoticeAction must use the same pair to hit it.
void showLessonInProgress(const StartNoticeLesson& lesson, const QString& payload) {
  NotificationHelper& helper = sl().get<NotificationHelper>();
  SchedulerService& scheduler = startNoticeScheduler();
  const bool english = helper.getL10n() == NotificationLanguage::english;
  const QString title = english ? lesson.name + QStringLiteral(" lesson started")
                                : QStringLiteral("حان الآن موعد حصة ") + lesson.name + QStringLiteral(" 🚀");
  const QString body = english ? QStringLiteral("The lesson is in progress. Tap \"End lesson\" when it is over.")
                               : QStringLiteral("الحصة جارية الآن. اضغط \"إنهاء الحصة\" عند انتهائها.");
  const NotificationSoundFlags flags = helper.globalSoundFlags();
  scheduler.showInstant(NotificationHelper::stableId(NotificationSettingKeys::kLessonStarted, lesson.sessionId), title,
                        body, payload, NotificationPriority::kHigh, flags.sound, flags.vibration,
                        {{kEndSessionAction, QStringLiteral("إنهاء الحصة")}});
}

// Runs in the signed-in account's live scope; every failure ends in the log.
void runStartNoticeAction(const QString& payload, const QString& action) {
  try {
    const StartNoticeLesson lesson = startNoticeLessonOf(payload);
    if (action == kStartSessionAction) {
      // The status is written first: when that throws, no "in progress" notice appears for a
      // lesson that was not marked.
      markStartNoticeLessonAttended(lesson.sessionId);
      showLessonInProgress(lesson, payload);
    } else if (action == kEndSessionAction) {
      // The failure is parked here so that the cancel below still runs, then rethrown to reach the
      // log.
      std::exception_ptr failure;
      try {
        markStartNoticeLessonAttended(lesson.sessionId);
      } catch (...) {
        failure = std::current_exception();
      }
      // The notice goes also when the status could not be written.
      startNoticeScheduler().cancel(
          NotificationHelper::stableId(NotificationSettingKeys::kLessonStarted, lesson.sessionId));
      if (failure) std::rethrow_exception(failure);
    }
  } catch (...) {
    startNoticeLog(QStringLiteral("notificationTapBackground failed: ") + errorText(std::current_exception()) +
                   u'\n');
  }
}

// Matches by name prefix, so it also finds a scope that exists while liveAccountUid() names no
// account.
bool anyAccountScopeExists() {
  const QStringList names = sl().scopeNames();
  return std::any_of(names.cbegin(), names.cend(),
                     [](const QString& name) { return name.startsWith(userScopeName(QString())); });
}

// The running app is opening the account (sign-in): the action runs once its
// scope is live, in that scope, or is given up after `limit`.
QFuture<void> runStartNoticeActionWhenOpen(const QString& uid, const QString& payload, const QString& action,
                                          std::chrono::milliseconds limit) {
  // Shared because QPromise cannot be copied, while both the signal handler and the timer need a
  // copy of `finish`.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  // Context of the connection and the timer: deleting it ends both. It has no parent, so `finish`
  // is what frees it.
  auto* waiting = new QObject();
  // deleteLater() takes effect only back in the event loop, and a queued call may still arrive
  // before that. The flag keeps the action from running twice and the promise from being finished
  // twice.
  auto done = std::make_shared<bool>(false);
  auto finish = [promise, waiting, done] {
    *done = true;
    waiting->deleteLater();
    promise->finish();
  };
  // Checked after the announcing change has finished, never inside it.
  QObject::connect(
      &accountScopeRevision(), &RevisionNotifier::changed, waiting,
      [=](int) {
        // Changes that do not make this account live are passed over, and the wait goes on.
        if (*done || !isLiveAccountScope(uid)) return;
        runStartNoticeAction(payload, action);
        finish();
      },
      Qt::QueuedConnection);
  QTimer::singleShot(limit, waiting, [=] {
    if (*done) return;
    startNoticeLog(QStringLiteral("notificationTapBackground skipped: the account did not open"));
    // Giving up finishes the future normally, so a caller cannot tell a timeout from a completed
    // action; only the log shows it.
    finish();
  });
  return future;
}

}  // namespace

StartNoticeActionEnvironment StartNoticeActionEnvironment::process() {
  StartNoticeActionEnvironment environment;
  environment.signedInUid = []() -> std::optional<QString> {
    if (const auto user = identityService().currentUser()) return user->uid;
    return std::nullopt;
  };
  // The qualifier is needed: inside this member function the plain name would find the data member
  // instead of the function.
  environment.initDependencies = [] { quorvi::initDependencies(); };
  return environment;
}

QFuture<void> notificationTapBackground(const NotificationActionResponse& response,
                                        const StartNoticeActionEnvironment& environment) {
  if (!response.payload) return readyFuture();
  const QString payload = *response.payload;
  const QString action = response.actionId.value_or(QString());
  if (action != kStartSessionAction && action != kEndSessionAction) return readyFuture();
  // Must be read before initDependencies, which registers the settings store. The kept value later
  // decides between waiting for the running app and opening a scope here.
  const bool freshContainer = !sl().isRegistered<QSettings>();
  if (freshContainer && environment.initDependencies) environment.initDependencies();
  const std::optional<QString> uid = environment.signedInUid ? environment.signedInUid() : std::nullopt;
  if (!uid) return readyFuture();

  // On the desktop the action arrives in the running app: its open scope is
  // the account's one, never to be opened a second time or closed here.
  if (isLiveAccountScope(*uid)) {
    runStartNoticeAction(payload, action);
    return readyFuture();
  }
  if (liveAccountUid() || anyAccountScopeExists()) {
    startNoticeLog(QStringLiteral("notificationTapBackground skipped: another account scope is open or changing"));
    return readyFuture();
  }
  if (!freshContainer) return runStartNoticeActionWhenOpen(*uid, payload, action, environment.accountWait);
  // A container of its own with no account scope: one for this task,
  // closed after it.
  const QString owner = *uid;
  return continueWith(initializeUserScope(owner), [payload, action, owner](std::exception_ptr opening) {
    if (opening) {
      startNoticeLog(QStringLiteral("notificationTapBackground failed: ") + errorText(opening) + u'\n');
      return readyFuture();
    }
    // Opening can end without error and still leave this account not live; then neither the action
    // nor the closing below may touch the scope.
    if (!isLiveAccountScope(owner)) return readyFuture();
    runStartNoticeAction(payload, action);
    // Reached also after a failed action, since runStartNoticeAction catches its own exceptions. A
    // closing error is logged and the returned future still finishes normally.
    return continueWith(disposeUserScope(), [](std::exception_ptr closing) {
      if (closing) startNoticeLog(QStringLiteral("notificationTapBackground close failed: ") + errorText(closing));
      return readyFuture();
    });
  });
}

}  // namespace quorvi
