/*
 * Binds five notification and missed-payment tables to their SQL names and column lists, and
 * builds companions for new rows. Each factory starts from a default-constructed companion and
 * assigns just its arguments, leaving other columns for the caller to set on the returned value.
 * None of them validates its input or writes to the database.
 */
#include "core/database/tables/notification_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(NotificationQueueTable, "notification_queue", QUORVI_NOTIFICATION_QUEUE_COLUMNS)
QUORVI_DEFINE_TABLE(NotificationHistoryTable, "notification_history", QUORVI_NOTIFICATION_HISTORY_COLUMNS)
QUORVI_DEFINE_TABLE(NotificationSettingsTable, "notification_settings", QUORVI_NOTIFICATION_SETTINGS_COLUMNS)
QUORVI_DEFINE_TABLE(MissedPaymentsTable, "missed_payments", QUORVI_MISSED_PAYMENTS_COLUMNS)
QUORVI_DEFINE_TABLE(NotificationDeviceStateTable, "notification_device_state",
                    QUORVI_NOTIFICATION_DEVICE_STATE_COLUMNS)

NotificationQueueCompanion NotificationQueueCompanion::insert(QString notificationKey, QString category,
                                                              QString priority, QDateTime scheduledFor, QString title,
                                                              QString body) {
  // Five of the six parameters are QString, so arguments passed in the wrong order still compile
  // and land in the wrong columns.
  NotificationQueueCompanion c;
  c.notificationKey = std::move(notificationKey);
  c.category = std::move(category);
  c.priority = std::move(priority);
  c.scheduledFor = std::move(scheduledFor);
  c.title = std::move(title);
  c.body = std::move(body);
  return c;
}

NotificationHistoryCompanion NotificationHistoryCompanion::insert(QString notificationKey, QDateTime firedAt,
                                                                  QString title, QString body) {
  NotificationHistoryCompanion c;
  c.notificationKey = std::move(notificationKey);
  // The caller supplies the firing time; the clock is not read here.
  c.firedAt = std::move(firedAt);
  c.title = std::move(title);
  c.body = std::move(body);
  return c;
}

NotificationSettingsCompanion NotificationSettingsCompanion::insert(QString key) {
  NotificationSettingsCompanion c;
  c.key = std::move(key);
  return c;
}

MissedPaymentsCompanion MissedPaymentsCompanion::insert(QString studentId, double amountDue, QDateTime dueDate,
                                                        qint64 daysOverdue) {
  MissedPaymentsCompanion c;
  c.studentId = std::move(studentId);
  c.amountDue = amountDue;
  c.dueDate = std::move(dueDate);
  // Stored as given, not derived from dueDate: passing 3 keeps 3 whatever the date says.
  c.daysOverdue = daysOverdue;
  return c;
}

// Takes no arguments, so the companion comes back with no column assigned.
NotificationDeviceStateCompanion NotificationDeviceStateCompanion::insert() { return {}; }

}  // namespace quorvi
