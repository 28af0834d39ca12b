/*
 * Plans up to three notices per lesson: a reminder before it, one at its start, and one when it is
 * still unrecorded afterwards. Ids come from the notice key and the session id, and the rows of a
 * lesson share a hash of the session id, so cancelling needs no more than that id. Rescheduling
 * cancels and plans again, but carries over the row that proves the unrecorded notice was shown.
 * Boot recovery feeds the stored sessions of six local days through the same planning method.
 */
#include "features/notifications/data/lesson_notification_handler.h"

#include "core/database/daos/notification_dao.h"
#include "core/error/failures.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/timezone_service.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/domain/notification_target.h"
#include "features/sessions/domain/unrecorded_session_policy.h"

#include <QDebug>

namespace quorvi {

namespace {

namespace keys = NotificationSettingKeys;

struct LessonNoticeTexts {
  QString title;
  QString body;
};

// The offset printed in the body must be the one used to compute the notice time, so the caller
// passes the same value to both. A language other than English gets the Arabic texts.
LessonNoticeTexts lessonReminderTexts(NotificationLanguage language, const QString& name, qint64 offset) {
  if (language == NotificationLanguage::english) {
    return {name + QStringLiteral(" lesson starts soon"),
            name + QStringLiteral(" lesson is starting in ") + QString::number(offset) + QStringLiteral(" minutes.")};
  }
  return {QStringLiteral("تذكير: اقتراب موعد حصة ") + name + QStringLiteral(" ⏰"),
          QStringLiteral("تبدأ حصة '") + name + QStringLiteral("' بعد ") + QString::number(offset) +
              QStringLiteral(" دقيقة. يرجى الاستعداد.")};
}

LessonNoticeTexts lessonStartTexts(NotificationLanguage language, const QString& name) {
  if (language == NotificationLanguage::english) {
    return {name + QStringLiteral(" lesson started"), name + QStringLiteral(" lesson is starting now.")};
  }
  return {QStringLiteral("حان الآن موعد حصة ") + name + QStringLiteral(" 🚀"),
          QStringLiteral("حصة '") + name + QStringLiteral("' تبدأ الآن! لا تنسَ تسجيل حضور الطلاب.")};
}

LessonNoticeTexts lessonUnrecordedTexts(NotificationLanguage language, const QString& name) {
  if (language == NotificationLanguage::english) {
    return {QStringLiteral("Session Not Recorded"), name + QStringLiteral("'s session hasn't been recorded yet.")};
  }
  return {QStringLiteral("لم يتم تسجيل الحصة"),
          QStringLiteral("حصة ") + name + QStringLiteral(" لم يتم تسجيلها حتى الآن.")};
}

QString lessonErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// The helper and the sources are kept as references and must outlive the handler.
LessonNotificationHandler::LessonNotificationHandler(NotificationHelper& helper,
                                                     const NotificationDataSources& sources)
    : helper_(helper), sources_(sources) {}

QString LessonNotificationHandler::lessonName(const Session& session) const {
  QString name = QStringLiteral("الحصة");
  // The group takes precedence. When its lookup finds nothing or throws a standard exception, the
  // default name stays and the student is not tried; the student branch serves sessions without a
  // group id or a setup without a group source.
  if (session.groupId && sources_.groupName) {
    try {
      if (auto found = sources_.groupName(*session.groupId)) name = *found;
    } catch (const std::exception&) {
      // The default name stays.
    }
  } else if (session.studentId && sources_.studentName) {
    try {
      if (auto found = sources_.studentName(*session.studentId)) name = *found;
    } catch (const std::exception&) {
    }
  }
  return name;
}

void LessonNotificationHandler::scheduleLessonNotifications(const Session& session) {
  // A session with another status needs no notices. Notices planned earlier are not removed here;
  // that is the work of cancelLessonNotifications.
  if (session.status != SessionStatus::kScheduled) return;
  NotificationDao& dao = helper_.dao();
  const auto global = dao.getSetting(keys::kGlobal);
  if (global && !global->enabled) return;
  // Without a global row, sound and vibration are on.
  const bool sound = global ? global->soundEnabled : true;
  const bool vibration = global ? global->vibrationEnabled : true;

  const QDateTime now = helper_.now();
  const qint64 seconds = now.secsTo(session.scheduledAt);
  // Whole hours, rounded toward zero: a lesson 72 h 59 min away gives 72 and is planned, one 73 h
  // away is left for a later pass. The window reaches equally far into the past, because the
  // unrecorded notice may still be due for a lesson that is over.
  const qint64 hoursUntil = seconds / 3600;
  const qint64 hoursSince = -seconds / 3600;
  if (hoursUntil > 72 || hoursSince > 72) return;

  const QString name = lessonName(session);
  const NotificationLanguage language = helper_.getL10n();
  // Shared by the lesson's notices and used by cancelLessonNotifications to delete their queue
  // rows; both places must hash the same session id.
  const qint64 sourceId = notificationTextHash(session.id);
  const QDateTime& start = session.scheduledAt;

  const auto reminder = dao.getSetting(keys::kLessonBefore5Min);
  // Having no row means switched on, so this tests for a stored row that is disabled.
  if (!(reminder && !reminder->enabled)) {
    const qint64 offset = reminder && reminder->customOffsetMinutes ? *reminder->customOffsetMinutes : 5;
    const QDateTime at = start.addSecs(-offset * 60);
    // A reminder whose moment has passed is dropped, not shown late. For a 16:00 lesson with
    // offset 5 the moment is 15:55; when planned at 15:57 the lesson gets no reminder, but its
    // start notice is still planned.
    if (at > now) {
      const auto texts = lessonReminderTexts(language, name, offset);
      helper_.schedule(NotificationHelper::stableId(keys::kLessonBefore5Min, session.id), keys::kLessonBefore5Min,
                       NotificationCategory::kLesson, NotificationPriority::kCritical, at, texts.title, texts.body,
                       NotificationTarget{NotificationTargetType::session, session.id}.toPayload(), sourceId, sound,
                       vibration);
    }
  }

  const auto started = dao.getSetting(keys::kLessonStarted);
  if (!(started && !started->enabled) && start > now) {
    const auto texts = lessonStartTexts(language, name);
    // Unlike the reminder, this notice carries an action payload built from the session id and the
    // name.
    helper_.schedule(NotificationHelper::stableId(keys::kLessonStarted, session.id), keys::kLessonStarted,
                     NotificationCategory::kLesson, NotificationPriority::kHigh, start, texts.title, texts.body,
                     lessonActionPayload(session.id, name), sourceId, sound, vibration);
  }

  // Reached even when the two notices above are switched off or past, since this one has its own
  // switch and its own due time.
  scheduleUnrecordedReminder(session, name, now, sound, vibration);
}

// Either plans the notice for the moment the policy names or, when that moment has passed, shows
// it at once. The second path must happen just once per lesson, and the queue row under the
// notice's id is what remembers it.
void LessonNotificationHandler::scheduleUnrecordedReminder(const Session& session, const QString& name,
                                                           const QDateTime& now, bool sound, bool vibration) {
  NotificationDao& dao = helper_.dao();
  if (helper_.isSwitchedOff(keys::kLessonUnrecorded)) return;
  const QDateTime eligible = UnrecordedSessionPolicy::eligibleAt(session);
  const int id = NotificationHelper::stableId(keys::kLessonUnrecorded, session.id);
  const qint64 sourceId = notificationTextHash(session.id);
  const auto texts = lessonUnrecordedTexts(helper_.getL10n(), name);
  const QString payload = legacyUnrecordedPayload(session.id);
  if (eligible > now) {
    helper_.schedule(id, keys::kLessonUnrecorded, NotificationCategory::kLesson, NotificationPriority::kHigh, eligible,
                     texts.title, texts.body, payload, sourceId, sound, vibration);
    return;
  }
  // A row with this id blocks the notice whatever its status, so repeated recoveries do not show
  // it again.
  if (!UnrecordedSessionPolicy::shouldNotify(session, now) || dao.getQueueEntryById(id)) return;
  helper_.showInstantWithDetails(id, texts.title, texts.body, payload, NotificationPriority::kHigh, sound, vibration);
  // The row is written after the notice is shown. If showing throws, no row remains and a later
  // pass can try again.
  NotificationQueueCompanion row;
  row.id = qint64(id);
  row.notificationKey = keys::kLessonUnrecorded;
  row.category = NotificationCategory::kLesson;
  row.priority = NotificationPriority::kHigh;
  row.sourceId = std::optional<qint64>(sourceId);
  row.scheduledFor = eligible.toUTC();
  row.title = texts.title;
  row.body = texts.body;
  // Marked as fired from the start, because nothing is left to wait for.
  // rescheduleLessonNotifications looks for this status when it decides which row to keep.
  row.status = NotificationQueueStatus::kFired;
  dao.upsertQueueEntry(row);
}

void LessonNotificationHandler::cancelLessonNotifications(const QString& sessionId) {
  for (const QString& key : {keys::kLessonBefore5Min, keys::kLessonStarted, keys::kLessonUnrecorded}) {
    // The scheduler knows the notices by id and the queue table by source id, so both have to be
    // cleared. The ids are rebuilt from key and session id, with no lookup of what was planned.
    helper_.scheduler().cancel(NotificationHelper::stableId(key, sessionId));
  }
  // This also takes the row of an unrecorded notice already shown, which is why rescheduling reads
  // that row before it calls this method.
  helper_.dao().deleteQueueEntriesBySourceId(notificationTextHash(sessionId));
}

void LessonNotificationHandler::rescheduleLessonNotifications(const Session& session) {
  // A lesson still waiting for its record keeps the "fired" row of its
  // shown not-recorded notice, so a re-plan does not show it again.
  std::optional<NotificationQueueData> shownUnrecorded;
  if (session.status == SessionStatus::kScheduled) {
    const auto row =
        helper_.dao().getQueueEntryById(NotificationHelper::stableId(keys::kLessonUnrecorded, session.id));
    // A row that has not fired is left to be deleted, as its time may no longer fit the changed
    // session.
    if (row && row->status == NotificationQueueStatus::kFired) shownUnrecorded = row;
  }
  cancelLessonNotifications(session.id);
  // The row goes back between cancelling and planning: earlier it would be deleted, later the
  // planning would find no row and show the notice again. If the lesson has moved so that its due
  // time lies ahead, the notice is planned anyway, because that path does not look at the row.
  if (shownUnrecorded) {
    NotificationQueueCompanion keep;
    keep.id = shownUnrecorded->id;
    keep.notificationKey = shownUnrecorded->notificationKey;
    keep.category = shownUnrecorded->category;
    keep.priority = shownUnrecorded->priority;
    keep.sourceId = shownUnrecorded->sourceId;
    keep.scheduledFor = shownUnrecorded->scheduledFor;
    keep.title = shownUnrecorded->title;
    keep.body = shownUnrecorded->body;
    keep.status = NotificationQueueStatus::kFired;
    helper_.dao().upsertQueueEntry(keep);
  }
  // For a session that is no longer scheduled this returns at once, so the whole call amounts to a
  // cancel.
  scheduleLessonNotifications(session);
}

void LessonNotificationHandler::recoverAfterBoot() {
  const QDateTime now = helper_.now();
  const QDateTime localNow = helper_.timezone().toLocal(now);
  for (int offset = -3; offset <= 2; ++offset) {
    // Days are counted in the local zone and start at local midnight. On a Wednesday the loop
    // covers Sunday to Friday; sessions outside the 72-hour window are then dropped by the
    // planning method.
    const QDateTime day = localNow.date().addDays(offset).startOfDay(helper_.timezone().zone());
    Result<std::vector<Session>> sessions =
        sources_.sessionsByDate
            ? sources_.sessionsByDate(day)
            : Result<std::vector<Session>>(std::unexpected(DatabaseFailure(QStringLiteral("no sessions source"))));
    if (!sessions) {
      qInfo().noquote() << QStringLiteral("Failed to get sessions for boot recovery (day +%1): %2")
                               .arg(offset)
                               .arg(toLogString(sessions.error()));
      continue;
    }
    for (const Session& session : *sessions) {
      // Caught per session, so one that throws does not keep the rest of the day from being
      // planned.
      try {
        scheduleLessonNotifications(session);
      } catch (const std::exception& e) {
        qInfo().noquote() << QStringLiteral("Failed to schedule notification for session ") + session.id +
                                 QStringLiteral(": ") + lessonErrorText(e);
      }
    }
  }
  qInfo().noquote() << QStringLiteral("Boot recovery process completed");
}

}  // namespace quorvi
