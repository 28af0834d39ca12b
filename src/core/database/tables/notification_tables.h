#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// notification_queue: mirror of what the notification engine handed to the
// system scheduler. Writers give the id (the notification's stable number) so
// that planning a notification again overwrites its row.
// clang-format off
#define QUORVI_NOTIFICATION_QUEUE_COLUMNS(X)                                                              \
  X(qint64,                 id,              column().autoIncrement())                                  \
  X(QString,                notificationKey, column())                                                  \
  X(QString,                category,        column())                                                  \
  X(QString,                priority,        column())                                                  \
  X(std::optional<qint64>,  sourceId,        column())                                                  \
  X(QDateTime,              scheduledFor,    column())                                                  \
  X(QString,                title,           column())                                                  \
  X(QString,                body,            column())                                                  \
  X(std::optional<QString>, payloadJson,     column())                                                  \
  X(bool,                   isRecurring,     column().defaultValue(false))                              \
  X(QString,                status,          column().defaultValue(u"pending"))                         \
  X(QDateTime,              createdAt,       column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(NotificationQueueTable, NotificationQueueData, NotificationQueueCompanion,
                     QUORVI_NOTIFICATION_QUEUE_COLUMNS,
                     [[nodiscard]] static NotificationQueueCompanion insert(QString notificationKey, QString category,
                                                                            QString priority, QDateTime scheduledFor,
                                                                            QString title, QString body);)

// notification_history: notifications that came due, for the notifications
// screen; was_tapped is the read mark.
// clang-format off
#define QUORVI_NOTIFICATION_HISTORY_COLUMNS(X)                                                            \
  X(qint64,                id,              column().autoIncrement())                                   \
  X(QString,               notificationKey, column())                                                   \
  X(QDateTime,             firedAt,         column())                                                   \
  X(QString,               title,           column())                                                   \
  X(QString,               body,            column())                                                   \
  X(bool,                  wasTapped,       column().defaultValue(false))                               \
  X(std::optional<qint64>, sourceId,        column())
// clang-format on

QUORVI_DECLARE_TABLE(NotificationHistoryTable, NotificationHistoryData, NotificationHistoryCompanion,
                     QUORVI_NOTIFICATION_HISTORY_COLUMNS,
                     [[nodiscard]] static NotificationHistoryCompanion insert(QString notificationKey,
                                                                              QDateTime firedAt, QString title,
                                                                              QString body);)

// notification_settings: one row per setting key; a key without a row counts
// as switched on with the defaults.
// clang-format off
#define QUORVI_NOTIFICATION_SETTINGS_COLUMNS(X)                                                           \
  X(QString,                key,                 column().primaryKey())                                 \
  X(bool,                   enabled,             column().defaultValue(true))                           \
  X(std::optional<qint64>,  customOffsetMinutes, column())                                              \
  X(std::optional<QString>, customTime,          column())                                              \
  X(bool,                   soundEnabled,        column().defaultValue(true))                           \
  X(bool,                   vibrationEnabled,    column().defaultValue(true))
// clang-format on

QUORVI_DECLARE_TABLE(NotificationSettingsTable, NotificationSetting, NotificationSettingsCompanion,
                     QUORVI_NOTIFICATION_SETTINGS_COLUMNS,
                     [[nodiscard]] static NotificationSettingsCompanion insert(QString key);)

// missed_payments: students the missed-payment scan has notified about, so
// that the scan does not repeat itself: one row per student, currency and
// overdue episode (a row without a currency, from before currencies were
// told apart, stands for every currency of its date). student_id
// deliberately carries no reference.
// clang-format off
#define QUORVI_MISSED_PAYMENTS_COLUMNS(X)                                                                 \
  X(qint64,    id,          column().autoIncrement())                                                   \
  X(QString,   studentId,   column())                                                                   \
  X(double,    amountDue,   column())                                                                   \
  X(QDateTime, dueDate,     column())                                                                   \
  X(qint64,    daysOverdue, column())                                                                   \
  X(bool,      notified,    column().defaultValue(false))                                               \
  X(std::optional<QString>, currency, column())
// clang-format on

QUORVI_DECLARE_TABLE(MissedPaymentsTable, MissedPayment, MissedPaymentsCompanion, QUORVI_MISSED_PAYMENTS_COLUMNS,
                     [[nodiscard]] static MissedPaymentsCompanion insert(QString studentId, double amountDue,
                                                                         QDateTime dueDate, qint64 daysOverdue);)

// notification_device_state: the engine's start-up bookkeeping, in at most
// one row found by reading it (no fixed id).
// clang-format off
#define QUORVI_NOTIFICATION_DEVICE_STATE_COLUMNS(X)                                                       \
  X(qint64,                   id,                        column().autoIncrement())                      \
  X(std::optional<QDateTime>, lastBootRecoveryAt,        column())                                      \
  X(std::optional<QDateTime>, lastRollingWindowFillAt,   column())                                      \
  X(std::optional<QString>,   lastKnownTimezone,         column())                                      \
  X(qint64,                   schemaNotificationVersion, column().defaultValue(1))
// clang-format on

QUORVI_DECLARE_TABLE(NotificationDeviceStateTable, NotificationDeviceStateData, NotificationDeviceStateCompanion,
                     QUORVI_NOTIFICATION_DEVICE_STATE_COLUMNS,
                     /// No column is required: the same as the plain constructor.
                     [[nodiscard]] static NotificationDeviceStateCompanion insert();)

}  // namespace quorvi
