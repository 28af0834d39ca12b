/*
 * Reads and writes the notification queue, history, settings and device state, plus the missed
 * payment rows that decide whether a due date still needs a notice. Most methods are one SQL
 * statement on the shared connection, so rows pass straight from the table to the caller and no
 * state is held here. Writes that depend on what is already stored run their read and their write
 * in one transaction. The missed payment methods compare a student's stored rows with the given
 * entries and report only what was not yet known.
 */
#include "core/database/daos/notification_dao.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

const NotificationQueueTable& NotificationDao::notificationQueue() const { return NotificationQueueTable::instance(); }
const NotificationHistoryTable& NotificationDao::notificationHistory() const {
  return NotificationHistoryTable::instance();
}
const NotificationSettingsTable& NotificationDao::notificationSettings() const {
  return NotificationSettingsTable::instance();
}
const MissedPaymentsTable& NotificationDao::missedPayments() const { return MissedPaymentsTable::instance(); }
const NotificationDeviceStateTable& NotificationDao::notificationDeviceState() const {
  return NotificationDeviceStateTable::instance();
}

qint64 NotificationDao::upsertQueueEntry(const NotificationQueueCompanion& entry) {
  db().insertOnConflictUpdate(NotificationQueueTable::instance(), entry);
  // An update leaves SQLite's last insert id alone: the entry's own id is the row's.
  return entry.id.present() ? entry.id.value() : db().lastInsertRowId();
}

std::optional<NotificationQueueData> NotificationDao::getQueueEntryById(qint64 id) {
  return db().selectFirst(NotificationQueueTable::instance(), "SELECT * FROM notification_queue WHERE id = ?", {id});
}

// The row is kept, but with its status no longer 'scheduled' it drops out of
// getScheduledNotifications.
qint64 NotificationDao::markAsFired(qint64 id) {
  return db().execute("UPDATE notification_queue SET status = 'fired' WHERE id = ?", {id});
}

// The category is matched along with the number, so a row of another category that has the same
// source id stays.
qint64 NotificationDao::deleteQueueEntriesBySourceId(qint64 sourceId) {
  return db().execute("DELETE FROM notification_queue WHERE category = 'lesson' AND source_id = ?", {sourceId});
}

std::vector<NotificationQueueData> NotificationDao::getScheduledNotifications() {
  return db().select(NotificationQueueTable::instance(), "SELECT * FROM notification_queue WHERE status = 'scheduled'");
}

qint64 NotificationDao::deleteQueueEntryById(qint64 id) {
  return db().execute("DELETE FROM notification_queue WHERE id = ?", {id});
}

qint64 NotificationDao::insertHistory(const NotificationHistoryCompanion& entry) {
  return db().insert(NotificationHistoryTable::instance(), entry);
}

// Only the newest 50 are returned. Older rows stay in the table and still count as unread in
// watchUnreadHistoryCount until they are marked or deleted.
std::vector<NotificationHistoryData> NotificationDao::getHistory() {
  return db().select(NotificationHistoryTable::instance(),
                     "SELECT * FROM notification_history ORDER BY fired_at DESC LIMIT 50");
}

qint64 NotificationDao::markAllHistoryAsRead() {
  return db().execute("UPDATE notification_history SET was_tapped = 1 WHERE was_tapped = 0");
}

QueryStream<qint64> NotificationDao::watchUnreadHistoryCount() {
  // The query captures this object, so it must outlive the stream.
  return db().watch([this]() -> qint64 {
    const auto count = db().scalar("SELECT COUNT(id) FROM notification_history WHERE was_tapped = 0");
    return count ? count->toInt64() : 0;
  });
}

qint64 NotificationDao::clearHistory() { return db().execute("DELETE FROM notification_history"); }

qint64 NotificationDao::deleteHistoryEntryById(qint64 id) {
  return db().execute("DELETE FROM notification_history WHERE id = ?", {id});
}

std::optional<NotificationSetting> NotificationDao::getSetting(const QString& key) {
  return db().selectFirst(NotificationSettingsTable::instance(), "SELECT * FROM notification_settings WHERE key = ?",
                          {key});
}

std::vector<NotificationSetting> NotificationDao::getAllSettings() {
  return db().select(NotificationSettingsTable::instance(), "SELECT * FROM notification_settings");
}

qint64 NotificationDao::upsertSetting(const NotificationSettingsCompanion& entry) {
  db().insertOnConflictUpdate(NotificationSettingsTable::instance(), entry);
  // Settings are found by their text key, and an update leaves the last insert id alone, so the
  // rowid is read back by key. The entry must therefore carry its key.
  const auto rowid = db().scalar("SELECT rowid FROM notification_settings WHERE key = ?", {entry.key.value()});
  return rowid ? rowid->toInt64() : 0;
}

std::optional<NotificationDeviceStateData> NotificationDao::getDeviceState() {
  return db().selectFirst(NotificationDeviceStateTable::instance(), "SELECT * FROM notification_device_state LIMIT 1");
}

void NotificationDao::upsertDeviceState(const NotificationDeviceStateCompanion& entry) {
  // Read and write share a transaction, so two calls cannot both insert.
  db().transaction([&] {
    const auto current = getDeviceState();
    if (!current) {
      db().insert(NotificationDeviceStateTable::instance(), entry);
      return;
    }
    // The row is addressed by the id just read, so the entry needs no id to hit it, and a second
    // row is not added.
    db().update(NotificationDeviceStateTable::instance(), entry, "id = ?", {current->id});
  });
}

// The bound is strict: a payment due exactly at `since` is left out.
std::vector<MissedPayment> NotificationDao::getMissedPaymentsSince(const QDateTime& since) {
  return db().select(MissedPaymentsTable::instance(), "SELECT * FROM missed_payments WHERE due_date > ?", {since});
}

// Only a row with notified = 1 for exactly this due date counts; the currency is not compared.
bool NotificationDao::wasNotifiedForEpisode(const QString& studentId, const QDateTime& dueDate) {
  const auto found = db().scalar(
      "SELECT EXISTS (SELECT 1 FROM missed_payments WHERE student_id = ? AND due_date = ? AND notified = 1)",
      {studentId, dueDate});
  return found && found->toInt64() != 0;
}

bool NotificationDao::recordMissedPaymentNotice(const MissedPaymentsCompanion& entry) {
  return db().transaction([&] {
    const QString& studentId = entry.studentId.value();
    if (wasNotifiedForEpisode(studentId, entry.dueDate.value())) return false;
    // Rows of every due date go, not just this one, so the student is left with the single row
    // inserted next. A repeat is recognised only if that row was stored with notified = 1.
    db().execute("DELETE FROM missed_payments WHERE student_id = ?", {studentId});
    db().insert(MissedPaymentsTable::instance(), entry);
    return true;
  });
}

// Makes the stored rows match `open` and returns the entries that were new. With 1 March EUR and 1
// April without currency stored, and 1 April USD, 1 May EUR and 1 May EUR open, the March row is
// deleted, the April row covers the USD entry, and 1 May is inserted and returned once. The
// entries must belong to `studentId`, since only that student's rows are compared.
std::vector<MissedPaymentsCompanion> NotificationDao::recordMissedPaymentEpisodes(
    const QString& studentId, const std::vector<MissedPaymentsCompanion>& open) {
  return db().transaction([&] {
    std::vector<MissedPaymentsCompanion> fresh;
    const auto rows =
        db().select(MissedPaymentsTable::instance(), "SELECT * FROM missed_payments WHERE student_id = ?", {studentId});
    const auto currencyOf = [](const MissedPaymentsCompanion& e) {
      return e.currency.present() ? e.currency.value() : std::optional<QString>();
    };
    // A row without a currency was written before currencies were told apart.
    const auto covers = [](const MissedPayment& row, const QDateTime& date, const std::optional<QString>& currency) {
      return row.dueDate == date && (!row.currency || row.currency == currency);
    };
    for (const auto& row : rows) {
      const bool stillOpen = std::any_of(open.begin(), open.end(), [&](const MissedPaymentsCompanion& e) {
        return covers(row, e.dueDate.value(), currencyOf(e));
      });
      // Once its row is gone, an episode that opens again later counts as new.
      if (!stillOpen) db().execute("DELETE FROM missed_payments WHERE id = ?", {row.id});
    }
    for (const auto& entry : open) {
      const QDateTime& date = entry.dueDate.value();
      const std::optional<QString> currency = currencyOf(entry);
      // `rows` still holds the rows deleted above, which is harmless: they covered no open entry,
      // so they cannot match here.
      const bool known =
          std::any_of(rows.begin(), rows.end(), [&](const MissedPayment& r) { return covers(r, date, currency); }) ||
          std::any_of(fresh.begin(), fresh.end(), [&](const MissedPaymentsCompanion& f) {
            // Among new entries the currency must be equal, so an entry without one does not
            // absorb a EUR entry of the same date.
            return f.dueDate.value() == date && currencyOf(f) == currency;
          });
      if (known) continue;
      db().insert(MissedPaymentsTable::instance(), entry);
      fresh.push_back(entry);
    }
    return fresh;
  });
}

}  // namespace quorvi
