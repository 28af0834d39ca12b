/*
 * Binds each support table's column list to its SQL name, then builds the insert companions for
 * the four tables that declare one. Each insert form takes exactly the columns that are neither
 * nullable nor defaulted and moves them into a new companion. It writes nothing itself; the caller
 * can still set the remaining columns on the result.
 */
#include "core/database/tables/support_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(AttachmentsTable, "attachments", QUORVI_ATTACHMENTS_COLUMNS)
QUORVI_DEFINE_TABLE(NotificationsLogTable, "notifications_log", QUORVI_NOTIFICATIONS_LOG_COLUMNS)
QUORVI_DEFINE_TABLE(SyncQueueTable, "sync_queue", QUORVI_SYNC_QUEUE_COLUMNS)
QUORVI_DEFINE_TABLE(SyncPullSetAsideTable, "sync_pull_set_aside", QUORVI_SYNC_PULL_SET_ASIDE_COLUMNS)
QUORVI_DEFINE_TABLE(WorkspaceServerRevisionsTable, "workspace_server_revisions",
                    QUORVI_WORKSPACE_SERVER_REVISIONS_COLUMNS)
QUORVI_DEFINE_TABLE(ParentReportLogsTable, "parent_report_logs", QUORVI_PARENT_REPORT_LOGS_COLUMNS)
QUORVI_DEFINE_TABLE(ReminderTemplatesTable, "reminder_templates", QUORVI_REMINDER_TEMPLATES_COLUMNS)
QUORVI_DEFINE_TABLE(FinancialReportsCacheTable, "financial_reports_cache", QUORVI_FINANCIAL_REPORTS_CACHE_COLUMNS)
QUORVI_DEFINE_TABLE(ChatMessagesTable, "chat_messages", QUORVI_CHAT_MESSAGES_COLUMNS)
QUORVI_DEFINE_TABLE(AppPreferencesTable, "app_preferences", QUORVI_APP_PREFERENCES_COLUMNS)

SyncQueueCompanion SyncQueueCompanion::insert(QString targetTable, QString recordId, QString operation,
                                              QString payload) {
  // No lookup for an already queued record happens here, and the defaulted id differs per row, so
  // a repeated table and record pair would not collide on the key.
  SyncQueueCompanion c;
  c.targetTable = std::move(targetTable);
  c.recordId = std::move(recordId);
  c.operation = std::move(operation);
  c.payload = std::move(payload);
  return c;
}

// Table and record form the primary key together, so one pair has one revision row.
WorkspaceServerRevisionsCompanion WorkspaceServerRevisionsCompanion::insert(QString targetTable, QString recordId,
                                                                            QString serverUpdatedAt) {
  WorkspaceServerRevisionsCompanion c;
  c.targetTable = std::move(targetTable);
  c.recordId = std::move(recordId);
  c.serverUpdatedAt = std::move(serverUpdatedAt);
  return c;
}

// Neither id nor createdAt has a default here, unlike in sync_queue; an unset content becomes
// empty text.
ChatMessagesCompanion ChatMessagesCompanion::insert(QString id, QString sessionId, QString role, QDateTime createdAt) {
  ChatMessagesCompanion c;
  c.id = std::move(id);
  c.sessionId = std::move(sessionId);
  c.role = std::move(role);
  c.createdAt = std::move(createdAt);
  return c;
}

// Numbers must already be text when passed in.
AppPreferencesCompanion AppPreferencesCompanion::insert(QString key, QString value) {
  AppPreferencesCompanion c;
  c.key = std::move(key);
  c.value = std::move(value);
  return c;
}

}  // namespace quorvi
