/*
 * Keeps each planned notice in two places under one integer id: as a pending notice at the
 * scheduler and as a "scheduled" queue row. Planning writes both, switching a key off removes
 * both, and re-arming rebuilds the scheduler's side from the rows. Rows whose time has passed are
 * copied to the history instead. Instant notices go straight to the scheduler and leave no row.
 * The scheduler, zone service and DAO are borrowed pointers used without a null check, so they
 * must be set and outlive the helper.
 */
#include "features/notifications/data/notification_helper.h"

#include "core/database/daos/notification_dao.h"
#include "features/notifications/data/timezone_service.h"
#include "features/notifications/domain/notification_setting_keys.h"

#include <stdexcept>

namespace quorvi {

// The sums rely on unsigned 32-bit wrap-around, and queue rows store ids made from the result, so
// changing a step would cut existing rows off from newly computed ids. For "a" the mixing ends at
// 0xCA2E9442, and the mask leaves 0x0A2E9442.
std::uint32_t notificationTextHash(const QString& text) {
  std::uint32_t h = 0;
  for (const QChar c : text) {
    h += c.unicode();
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  h &= 0x3FFFFFFFu;
  return h == 0 ? 1 : h;
}

NotificationHelper::NotificationHelper(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTimeUtc(); };
}

NotificationHelper::~NotificationHelper() = default;

int NotificationHelper::stableId(const QString& key, const QString& sourceId) {
  // The colon keeps pairs apart that would otherwise join to the same text, such as "ab" with "c"
  // and "a" with "bc". The hash already fits 30 bits, so the int is never negative.
  return int(notificationTextHash(key + QLatin1Char(':') + sourceId) & 0x7FFFFFFFu);
}

int NotificationHelper::stableId(const QString& key, qint64 sourceId) {
  // Goes through decimal text, so the number 42 and the string "42" give the same id for a key.
  return stableId(key, QString::number(sourceId));
}

int NotificationHelper::fixedId(const QString& key) { return int(notificationTextHash(key) & 0x7FFFFFFFu); }

QDateTime NotificationHelper::now() const { return deps_.clock(); }

void NotificationHelper::schedule(int id, const QString& key, const QString& category, const QString& priority,
                                  const QDateTime& time, const QString& title, const QString& body,
                                  const QString& payload, qint64 sourceId, bool sound, bool vibration) {
  // The scheduler comes first, so a throw there leaves no queue row behind. Before the scheduler
  // is initialised this call does nothing, yet the row is still written and a later rearmScheduled
  // can pick it up.
  deps_.scheduler->scheduleZoned(id, title, body, deps_.timezone->toLocal(time), payload, priority, sound, vibration);
  NotificationQueueCompanion row;
  row.id = qint64(id);
  row.notificationKey = key;
  row.category = category;
  row.priority = priority;
  row.sourceId = std::optional<qint64>(sourceId);
  row.scheduledFor = time.toUTC();
  row.title = title;
  row.body = body;
  // Kept so that the next start can hand the platform the same notice again.
  row.payloadJson = std::optional<QString>(payload);
  row.status = NotificationQueueStatus::kScheduled;
  deps_.dao->upsertQueueEntry(row);
}

NotificationSoundFlags NotificationHelper::globalSoundFlags() const {
  const auto global = deps_.dao->getSetting(NotificationSettingKeys::kGlobal);
  if (!global) return {};
  return {global->soundEnabled, global->vibrationEnabled};
}

bool NotificationHelper::isSwitchedOff(const QString& key) const {
  const auto row = deps_.dao->getSetting(key);
  // Looks at this one key only: a switched-off `global` row does not show here, so a caller that
  // cares has to ask for it as well.
  return row && !row->enabled;
}

void NotificationHelper::showInstant(const QString& key, const QString& priority, qint64 sourceId,
                                     const QString& title, const QString& body, const QString& payload) {
  const NotificationSoundFlags flags = globalSoundFlags();
  deps_.scheduler->showInstant(stableId(key, sourceId), title, body, payload, priority, flags.sound,
                               flags.vibration);
}

void NotificationHelper::showInstantWithDetails(int id, const QString& title, const QString& body,
                                                const QString& payload, const QString& priority, bool sound,
                                                bool vibration, const QList<NotificationActionButton>& actions) {
  deps_.scheduler->showInstant(id, title, body, payload, priority, sound, vibration, actions);
}

NotificationLanguage NotificationHelper::getL10n() const {
  // A missing callback and an unset value both end in Arabic. A stored empty text counts as set
  // and throws.
  const QString code = (deps_.storedLocale ? deps_.storedLocale() : std::nullopt).value_or(QStringLiteral("ar"));
  if (code == u"ar") return NotificationLanguage::arabic;
  if (code == u"en") return NotificationLanguage::english;
  throw std::runtime_error("Unsupported locale: " + code.toStdString());
}

void NotificationHelper::reconcileFiredNotifications() {
  const auto rows = deps_.dao->getScheduledNotifications();
  const QDateTime now = deps_.clock();
  for (const auto& row : rows) {
    // Strictly before: with the clock at 10:00 a row for 09:55 moves, while one for 10:00 stays
    // queued.
    if (!(row.scheduledFor < now)) continue;
    deps_.dao->markAsFired(row.id);
    // The history entry carries the planned time, not the moment of this pass.
    NotificationHistoryCompanion history =
        NotificationHistoryCompanion::insert(row.notificationKey, row.scheduledFor, row.title, row.body);
    history.sourceId = row.sourceId;
    deps_.dao->insertHistory(history);
  }
}

int NotificationHelper::rearmScheduled() {
  const auto rows = deps_.dao->getScheduledNotifications();
  const QDateTime now = deps_.clock();
  // Queue rows hold no sound or vibration, so re-armed notices take the global flags as they are
  // now, not those given when they were planned.
  const NotificationSoundFlags flags = globalSoundFlags();
  int armed = 0;
  for (const auto& row : rows) {
    // What came due while the app was closed is not shown late.
    if (!(row.scheduledFor > now)) continue;
    // Reuses the row's id, so a later cancel by that id still reaches the notice.
    deps_.scheduler->scheduleZoned(int(row.id), row.title, row.body, deps_.timezone->toLocal(row.scheduledFor),
                                   row.payloadJson.value_or(QString()), row.priority, flags.sound, flags.vibration);
    ++armed;
  }
  return armed;
}

void NotificationHelper::cancelScheduledForKey(const QString& key) {
  const bool all = key == NotificationSettingKeys::kGlobal;
  for (const auto& row : deps_.dao->getScheduledNotifications()) {
    // Keys must match in full: "lesson" does not take "lesson.started" with it.
    if (!all && row.notificationKey != key) continue;
    // Cancelled before the row goes: if the cancel throws, the row remains and a second call can
    // find the notice again.
    deps_.scheduler->cancel(int(row.id));
    deps_.dao->deleteQueueEntryById(row.id);
  }
}

}  // namespace quorvi
