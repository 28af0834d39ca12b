#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// attachments: a file attached to a student or a session. Kept by the schema
// with nothing writing it; only read for the session ids it references.
// clang-format off
#define QUORVI_ATTACHMENTS_COLUMNS(X)                                                                     \
  X(QString,                  id,        column().primaryKey().uuidV4Default())                         \
  X(std::optional<QString>,   studentId, column().references("students", "id", OnDelete::setNull))       \
  X(std::optional<QString>,   sessionId, column().references("sessions", "id", OnDelete::setNull))       \
  X(QString,                  filePath,  column())                                                      \
  X(QString,                  fileName,  column())                                                      \
  X(QString,                  fileType,  column())                                                      \
  X(qint64,                   fileSize,  column())                                                      \
  X(QDateTime,                createdAt, column().defaultNow())                                         \
  X(QDateTime,                updatedAt, column().defaultNow())                                         \
  X(bool,                     isDeleted, column().defaultValue(false))                                  \
  X(std::optional<QDateTime>, deletedAt, column())                                                      \
  X(bool,                     isSynced,  column().defaultValue(false))
// clang-format on

// Nothing inserts or updates this table, so its companion has no insert form.
QUORVI_DECLARE_TABLE(AttachmentsTable, Attachment, AttachmentsCompanion, QUORVI_ATTACHMENTS_COLUMNS)

// notifications_log: a notification about a student or a session. Kept by
// the schema with nothing writing it.
// clang-format off
#define QUORVI_NOTIFICATIONS_LOG_COLUMNS(X)                                                               \
  X(QString,                  id,           column().primaryKey().uuidV4Default())                      \
  X(std::optional<QString>,   studentId,    column().references("students", "id", OnDelete::setNull))    \
  X(std::optional<QString>,   sessionId,    column().references("sessions", "id", OnDelete::setNull))    \
  X(QString,                  type,         column())                                                   \
  X(QString,                  title,        column())                                                   \
  X(QString,                  body,         column())                                                   \
  X(bool,                     isRead,       column().defaultValue(false))                               \
  X(std::optional<QDateTime>, scheduledFor, column())                                                   \
  X(QDateTime,                createdAt,    column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(NotificationsLogTable, NotificationsLogData, NotificationsLogCompanion,
                     QUORVI_NOTIFICATIONS_LOG_COLUMNS)

// sync_queue: the workspace outbox, one row per record whose changes still
// have to be pushed. At most one row per (target_table, record_id), kept by
// the writers rather than by a key.
// clang-format off
#define QUORVI_SYNC_QUEUE_COLUMNS(X)                                                                      \
  X(QString,                id,          column().primaryKey().uuidV4Default())                         \
  X(QString,                targetTable, column())                                                      \
  X(QString,                recordId,    column())                                                      \
  X(QString,                operation,   column())                                                      \
  X(QString,                payload,     column())                                                      \
  X(QDateTime,              createdAt,   column().defaultNow())                                         \
  X(qint64,                 retryCount,  column().defaultValue(0))                                      \
  X(std::optional<QString>, lastError,   column())
// clang-format on

QUORVI_DECLARE_TABLE(SyncQueueTable, SyncQueueEntry, SyncQueueCompanion, QUORVI_SYNC_QUEUE_COLUMNS,
                     [[nodiscard]] static SyncQueueCompanion insert(QString targetTable, QString recordId,
                                                                    QString operation, QString payload);)

// sync_pull_set_aside: pulled workspace rows this device could not apply,
// so that the table's pull can move past them: `state` "failing" (the
// cursor still waits below it), "set_aside" (failed three times; tried
// again on a sync the teacher asks for) or "waiting" (its student or
// group is not on this device yet; tried again on every sync). One row per
// table, workspace and record; `row` is the remote row as JSON text.
// clang-format off
#define QUORVI_SYNC_PULL_SET_ASIDE_COLUMNS(X)                                                             \
  X(QString,                targetTable,     column().primaryKey())                                     \
  X(QString,                workspaceId,     column().primaryKey())                                     \
  X(QString,                recordId,        column().primaryKey())                                     \
  X(QString,                remoteUpdatedAt, column())                                                  \
  X(QString,                row,             column())                                                  \
  X(QString,                state,           column())                                                  \
  X(qint64,                 failures,        column().defaultValue(0))                                  \
  X(std::optional<QString>, lastError,       column())                                                  \
  X(QDateTime,              updatedAt,       column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(SyncPullSetAsideTable, SyncPullSetAsideEntry, SyncPullSetAsideCompanion,
                     QUORVI_SYNC_PULL_SET_ASIDE_COLUMNS)

// workspace_server_revisions: the backend's last known `updated_at` of each
// synced record, kept as opaque text.
// clang-format off
#define QUORVI_WORKSPACE_SERVER_REVISIONS_COLUMNS(X)                                                      \
  X(QString, targetTable,     column().primaryKey())                                                    \
  X(QString, recordId,        column().primaryKey())                                                    \
  X(QString, serverUpdatedAt, column())
// clang-format on

QUORVI_DECLARE_TABLE(WorkspaceServerRevisionsTable, WorkspaceServerRevisionEntry, WorkspaceServerRevisionsCompanion,
                     QUORVI_WORKSPACE_SERVER_REVISIONS_COLUMNS,
                     [[nodiscard]] static WorkspaceServerRevisionsCompanion insert(QString targetTable,
                                                                                   QString recordId,
                                                                                   QString serverUpdatedAt);)

// parent_report_logs: a record of a parent report over a period. Kept by the
// schema with nothing writing it; rows go with their student or group.
// clang-format off
#define QUORVI_PARENT_REPORT_LOGS_COLUMNS(X)                                                              \
  X(QString,                id,         column().primaryKey().uuidV4Default())                          \
  X(std::optional<QString>, studentId,  column().references("students", "id", OnDelete::cascade))        \
  X(std::optional<QString>, groupId,    column().references("student_groups", "id", OnDelete::cascade))  \
  X(QString,                reportMode, column())                                                       \
  X(QString,                periodType, column())                                                       \
  X(QDateTime,              periodFrom, column())                                                       \
  X(QDateTime,              periodTo,   column())                                                       \
  X(QString,                action,     column())                                                       \
  X(std::optional<QString>, channel,    column())                                                       \
  X(QDateTime,              createdAt,  column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(ParentReportLogsTable, ParentReportLogEntry, ParentReportLogsCompanion,
                     QUORVI_PARENT_REPORT_LOGS_COLUMNS)

// reminder_templates: a notification text template per key and language.
// Kept by the schema with nothing writing it.
// clang-format off
#define QUORVI_REMINDER_TEMPLATES_COLUMNS(X)                                                              \
  X(qint64,  id,              column().autoIncrement())                                                 \
  X(QString, notificationKey, column())                                                                 \
  X(QString, titleTemplate,   column())                                                                 \
  X(QString, bodyTemplate,    column())                                                                 \
  X(QString, locale,          column().defaultValue(u"ar"))
// clang-format on

QUORVI_DECLARE_TABLE(ReminderTemplatesTable, ReminderTemplate, ReminderTemplatesCompanion,
                     QUORVI_REMINDER_TEMPLATES_COLUMNS)

// financial_reports_cache: cached totals of one finance report period, as
// real numbers. Kept by the schema with nothing writing it.
// clang-format off
#define QUORVI_FINANCIAL_REPORTS_CACHE_COLUMNS(X)                                                         \
  X(qint64,    id,               column().autoIncrement())                                              \
  X(QString,   periodType,       column())                                                              \
  X(QDateTime, periodStart,      column())                                                              \
  X(QDateTime, periodEnd,        column())                                                              \
  X(double,    totalCollected,   column())                                                              \
  X(double,    totalOutstanding, column())                                                              \
  X(qint64,    paymentsCount,    column())                                                              \
  X(QDateTime, generatedAt,      column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(FinancialReportsCacheTable, FinancialReportsCacheData, FinancialReportsCacheCompanion,
                     QUORVI_FINANCIAL_REPORTS_CACHE_COLUMNS)

// chat_messages: one message of an assistant conversation; a conversation is
// the set of rows sharing a session_id. The id is the caller's.
// clang-format off
#define QUORVI_CHAT_MESSAGES_COLUMNS(X)                                                                   \
  X(QString,                id,            column().primaryKey())                                       \
  X(QString,                sessionId,     column())                                                    \
  X(QString,                role,          column())                                                    \
  X(QString,                content,       column().defaultValue(u""))                                  \
  X(std::optional<QString>, toolCallsJson, column())                                                    \
  X(QDateTime,              createdAt,     column())
// clang-format on

QUORVI_DECLARE_TABLE(ChatMessagesTable, ChatMessagesData, ChatMessagesCompanion, QUORVI_CHAT_MESSAGES_COLUMNS,
                     [[nodiscard]] static ChatMessagesCompanion insert(QString id, QString sessionId, QString role,
                                                                       QDateTime createdAt);)

// app_preferences: per-account key-value markers and counters, every value
// as text.
// clang-format off
#define QUORVI_APP_PREFERENCES_COLUMNS(X)                                                                 \
  X(QString, key,   column().primaryKey())                                                              \
  X(QString, value, column())
// clang-format on

QUORVI_DECLARE_TABLE(AppPreferencesTable, AppPreferenceEntry, AppPreferencesCompanion, QUORVI_APP_PREFERENCES_COLUMNS,
                     [[nodiscard]] static AppPreferencesCompanion insert(QString key, QString value);)

}  // namespace quorvi
