#include "core/database/app_database.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/finance_release_review_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/daos/additional_dues_dao.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/monthly_summaries_dao.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/daos/teacher_notes_dao.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/daos/chat_messages_dao.h"
#include "core/database/daos/parent_daily_reports_dao.h"
#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/parent_report_logs_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/schedule_exceptions_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/finance_tables.h"
#include "core/database/tables/subject_tables.h"
#include "core/database/tables/note_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/daily_followup_tables.h"
#include "core/database/tables/follow_up_field_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/additional_dues_tables.h"
#include "core/database/tables/certificate_tables.h"
#include "core/database/tables/notification_tables.h"
#include "core/database/tables/parent_report_tables.h"
#include "core/database/tables/support_tables.h"
#include "core/database/tables/table_registry.h"
#include "core/utils/log.h"

#include <QFileInfo>

namespace quorvi {

void configureAppDatabaseConnection(DatabaseConnection& db) {
  // Comes first so that the switch to write-ahead mode below, which may need a lock another
  // connection holds, already waits up to 5000 ms instead of failing at once as busy.
  db.execute("PRAGMA busy_timeout = 5000");
  (void)db.query("PRAGMA journal_mode = WAL");
  // 8 MB of pages per connection: a day's lessons with their attendance fit,
  // so the common reads are served from memory instead of the file.
  db.execute("PRAGMA cache_size = -8192");
}

// Uses the default options: the strategy from buildMigrationStrategy() and no adoption callback. A
// refused uid makes the constructor throw, so the caller gets no object at all.
std::unique_ptr<AppDatabase> AppDatabase::forUser(const QString& uid) {
  return std::make_unique<AppDatabase>(uid, AppDatabaseOptions{});
}

// The callbacks given to the connection capture `this`, so they read uid_ and options_ at opening
// time and not now. That holds because the object can be neither copied nor moved, and because
// connection_ is the last member declared: it is destroyed first, while the two members its
// callbacks read still exist.
AppDatabase::AppDatabase(QString uid, AppDatabaseOptions options)
    : uid_(std::move(uid)), options_(std::move(options)) {
  DatabaseConnection::Setup setup;
  setup.resolveFile = [this] {
    // Starts a new trace for this opening, so the trace logged by a failing open() doesn't carry
    // steps of an earlier one, for instance of another account opened before.
    MigrationTrace::reset();
    // May be a path in the legacy documents folder, when the account's file exists only there, or
    // a path where no file exists yet.
    const QString file = resolveUserDbFile(uid_);
    // Adoption is tried only when the account has no file in either folder. If there is nothing to
    // adopt, the path is returned all the same and the opening starts from an empty database,
    // which open() sees as version 0. An exception from the adoption leaves through this callback,
    // before open() has run.
    if (!QFileInfo::exists(file)) adoptLegacyDatabase(file, options_.beforeAdoptionStep);
    return file;
  };
  setup.configure = configureAppDatabaseConnection;
  // Only this connection gets an open callback. It is the one that creates and upgrades the
  // schema; worker connections leave the callback unset.
  setup.open = [this](DatabaseConnection& db) { open(db); };
  connection_ = std::make_unique<DatabaseConnection>(std::move(setup));
  // Checked after the connection exists, as it is lazy nothing was touched.
  validateUid(uid_);
}

AppDatabase::~AppDatabase() = default;

// The DatabaseConnection object itself stays alive, so references from connection() remain valid
// although the database behind them is closed.
void AppDatabase::close() { connection_->close(); }

// Brings the schema up to date by comparing the file's user_version with schemaVersion, then runs
// the opening steps, and records the new version at the end. Hooks the strategy leaves empty are
// skipped, but the version is still written. An error is logged with the migration trace and
// passed on, so the caller sees the opening fail.
void AppDatabase::open(DatabaseConnection& db) {
  try {
    const int stored = db.userVersion();
    Migrator migrator(db);
    // SQLite reports user_version 0 for a database in which it was never set, so 0 stands for a
    // new file here. An existing schema must therefore never be left at version 0, or onCreate
    // would run on it.
    if (stored == 0) {
      if (options_.strategy.onCreate) options_.strategy.onCreate(migrator);
    } else if (stored != schemaVersion) {
      // With schemaVersion 67, a file stored at 60 gives onUpgrade(migrator, 60, 67), one call
      // that covers the whole distance. A file already at 67 takes neither branch.
      if (options_.strategy.onUpgrade) options_.strategy.onUpgrade(migrator, stored, schemaVersion);
    }
    // A new file is reported with no earlier version: stored 0 gives {nullopt, 67}, stored 60
    // gives {60, 67} and stored 67 gives {67, 67}. The hook can thus tell a creation, an upgrade
    // and an ordinary opening apart.
    const OpeningDetails details{stored == 0 ? std::nullopt : std::optional<int>(stored), schemaVersion};
    // Runs at every opening, also when the version already matched, and after onCreate or
    // onUpgrade, so it can rely on their tables. What it does has to bear being repeated.
    if (options_.strategy.beforeOpen) options_.strategy.beforeOpen(db, details);
    MigrationTrace::complete();
    // Written last on purpose: if a hook above throws, this line isn't reached, the old number is
    // not replaced here, and the next opening takes the same branch again. Raising the version
    // earlier would make a half-finished upgrade look complete.
    if (stored != schemaVersion) db.setUserVersion(schemaVersion);
    // Logs the version found at the start, so an upgrade from 60 shows 60 here and the next
    // opening shows 67.
    logEvent(u"DB", {{u"event", QStringLiteral("opened")},
                     {u"uid", uid_},
                     {u"stored_version", QString::number(stored)}});
  } catch (const std::exception& e) {
    logEvent(u"DB", {{u"event", QStringLiteral("open_failed")},
                     {u"uid", uid_},
                     {u"trace", MigrationTrace::describe()},
                     {u"error", QString::fromUtf8(e.what())}});
    // A bare throw passes on the original exception with its own type, so callers can still catch
    // the specific database errors.
    throw;
  }
}

// Touches the account's own connection, so call it on the UI thread and hand the result to the
// worker. The caller owns the new connection.
std::unique_ptr<DatabaseConnection> AppDatabase::openWorkerConnection() {
  // Runs any pending adoption, creation or upgrade here, and settles the path that filePath()
  // returns below. Without it the worker could reach a file with no schema or an old one.
  connection_->ensureOpen();
  DatabaseConnection::Setup setup;
  // The path is captured by value, so the worker's later opening doesn't read this object from
  // another thread.
  setup.resolveFile = [file = connection_->filePath()] { return file; };
  setup.configure = [perConnection = options_.strategy.onConnection](DatabaseConnection& db) {
    configureAppDatabaseConnection(db);
    if (perConnection) perConnection(db);
  };
  return std::make_unique<DatabaseConnection>(std::move(setup));
}

// The table accessors return the shared description of a table, not its rows. They use neither the
// connection nor the uid, so they can be called before the database is opened and after close().
// They are defined here because the header only forward-declares the table classes.
const TeachersTable& AppDatabase::teachers() const { return TeachersTable::instance(); }
const SubjectsTable& AppDatabase::subjects() const { return SubjectsTable::instance(); }
const TeacherNotesTable& AppDatabase::teacherNotes() const { return TeacherNotesTable::instance(); }
const StudentGroupsTable& AppDatabase::studentGroups() const { return StudentGroupsTable::instance(); }
const StudentsTable& AppDatabase::students() const { return StudentsTable::instance(); }
const GroupMembersTable& AppDatabase::groupMembers() const { return GroupMembersTable::instance(); }
const StudentGroupTransfersTable& AppDatabase::studentGroupTransfers() const { return StudentGroupTransfersTable::instance(); }
const StudentNotesTable& AppDatabase::studentNotes() const { return StudentNotesTable::instance(); }
const ParentPortalLinksTable& AppDatabase::parentPortalLinks() const { return ParentPortalLinksTable::instance(); }
const RecurringSchedulesTable& AppDatabase::recurringSchedules() const { return RecurringSchedulesTable::instance(); }
const ScheduleExceptionsTable& AppDatabase::scheduleExceptions() const { return ScheduleExceptionsTable::instance(); }
const SessionsTable& AppDatabase::sessions() const { return SessionsTable::instance(); }
const GroupSessionAttendanceTable& AppDatabase::groupSessionAttendance() const { return GroupSessionAttendanceTable::instance(); }
const GroupSessionRosterTable& AppDatabase::groupSessionRoster() const { return GroupSessionRosterTable::instance(); }
const DailyFollowUpsTable& AppDatabase::dailyFollowUps() const { return DailyFollowUpsTable::instance(); }
const FollowUpFieldDefinitionsTable& AppDatabase::followUpFieldDefinitions() const { return FollowUpFieldDefinitionsTable::instance(); }
const FollowUpFieldValuesTable& AppDatabase::followUpFieldValues() const { return FollowUpFieldValuesTable::instance(); }
const PaymentsTable& AppDatabase::payments() const { return PaymentsTable::instance(); }
const BillingObligationsTable& AppDatabase::billingObligations() const { return BillingObligationsTable::instance(); }
const PaymentAllocationsTable& AppDatabase::paymentAllocations() const { return PaymentAllocationsTable::instance(); }
const PaymentReversalsTable& AppDatabase::paymentReversals() const { return PaymentReversalsTable::instance(); }
const PaymentAllocationReversalsTable& AppDatabase::paymentAllocationReversals() const { return PaymentAllocationReversalsTable::instance(); }
const ObligationConsumptionsTable& AppDatabase::obligationConsumptions() const { return ObligationConsumptionsTable::instance(); }
const SessionCycleAnomaliesTable& AppDatabase::sessionCycleAnomalies() const { return SessionCycleAnomaliesTable::instance(); }
const FinanceResetMarkersTable& AppDatabase::financeResetMarkers() const { return FinanceResetMarkersTable::instance(); }
const FinanceReleaseReviewsTable& AppDatabase::financeReleaseReviews() const { return FinanceReleaseReviewsTable::instance(); }
// Not among the tables clearAllUserData() empties, so the currencies stay when the account's data
// is wiped.
const CurrenciesTable& AppDatabase::currencies() const { return CurrenciesTable::instance(); }
const ExchangeRatesTable& AppDatabase::exchangeRates() const { return ExchangeRatesTable::instance(); }
const ExpensesTable& AppDatabase::expenses() const { return ExpensesTable::instance(); }
const MonthlySummariesTable& AppDatabase::monthlySummaries() const { return MonthlySummariesTable::instance(); }
const CenterCommissionsTable& AppDatabase::centerCommissions() const { return CenterCommissionsTable::instance(); }
const AdditionalDueTypesTable& AppDatabase::additionalDueTypes() const { return AdditionalDueTypesTable::instance(); }
const AdditionalDueIssuesTable& AppDatabase::additionalDueIssues() const { return AdditionalDueIssuesTable::instance(); }
const AdditionalDueAssignmentsTable& AppDatabase::additionalDueAssignments() const { return AdditionalDueAssignmentsTable::instance(); }
const AttachmentsTable& AppDatabase::attachments() const { return AttachmentsTable::instance(); }
const NotificationsLogTable& AppDatabase::notificationsLog() const { return NotificationsLogTable::instance(); }
// Emptied by clearAllUserData() together with the data, so changes still waiting in this table are
// dropped by a wipe.
const SyncQueueTable& AppDatabase::syncQueue() const { return SyncQueueTable::instance(); }
const WorkspaceServerRevisionsTable& AppDatabase::workspaceServerRevisions() const { return WorkspaceServerRevisionsTable::instance(); }
const ExamsTable& AppDatabase::exams() const { return ExamsTable::instance(); }
const ExamScoresTable& AppDatabase::examScores() const { return ExamScoresTable::instance(); }
const ParentReportLogsTable& AppDatabase::parentReportLogs() const { return ParentReportLogsTable::instance(); }
const NotificationQueueTable& AppDatabase::notificationQueue() const { return NotificationQueueTable::instance(); }
const NotificationHistoryTable& AppDatabase::notificationHistory() const { return NotificationHistoryTable::instance(); }
const NotificationSettingsTable& AppDatabase::notificationSettings() const { return NotificationSettingsTable::instance(); }
const ReminderTemplatesTable& AppDatabase::reminderTemplates() const { return ReminderTemplatesTable::instance(); }
const FinancialReportsCacheTable& AppDatabase::financialReportsCache() const { return FinancialReportsCacheTable::instance(); }
const MissedPaymentsTable& AppDatabase::missedPayments() const { return MissedPaymentsTable::instance(); }
const NotificationDeviceStateTable& AppDatabase::notificationDeviceState() const { return NotificationDeviceStateTable::instance(); }
const ChatMessagesTable& AppDatabase::chatMessages() const { return ChatMessagesTable::instance(); }
const CertificatesTable& AppDatabase::certificates() const { return CertificatesTable::instance(); }
const CertificateSettingsTable& AppDatabase::certificateSettings() const { return CertificateSettingsTable::instance(); }
const CertificateReasonPresetsTable& AppDatabase::certificateReasonPresets() const { return CertificateReasonPresetsTable::instance(); }
const AppPreferencesTable& AppDatabase::appPreferences() const { return AppPreferencesTable::instance(); }
const ParentDailyReportSnapshotsTable& AppDatabase::parentDailyReportSnapshots() const { return ParentDailyReportSnapshotsTable::instance(); }
const ParentReportDeliveryAttemptsTable& AppDatabase::parentReportDeliveryAttempts() const { return ParentReportDeliveryAttemptsTable::instance(); }
const ParentReportConfigurationsTable& AppDatabase::parentReportConfigurations() const { return ParentReportConfigurationsTable::instance(); }
const ParentReportPresetsTable& AppDatabase::parentReportPresets() const { return ParentReportPresetsTable::instance(); }

// The data-access accessors all go through dao<>(), which needs the complete class, hence the
// includes at the top. The objects belong to the account's connection, so a worker must not use
// them; it asks its own connection for a dao<>() instead.
TeacherDao& AppDatabase::teacherDao() { return dao<TeacherDao>(); }
TeacherNotesDao& AppDatabase::teacherNotesDao() { return dao<TeacherNotesDao>(); }
StudentDao& AppDatabase::studentDao() { return dao<StudentDao>(); }
SessionDao& AppDatabase::sessionDao() { return dao<SessionDao>(); }
PaymentDao& AppDatabase::paymentDao() { return dao<PaymentDao>(); }
BillingDao& AppDatabase::billingDao() { return dao<BillingDao>(); }
AdditionalDuesDao& AppDatabase::additionalDuesDao() { return dao<AdditionalDuesDao>(); }
FinanceResetMarkerDao& AppDatabase::financeResetMarkerDao() { return dao<FinanceResetMarkerDao>(); }
FinanceReleaseReviewDao& AppDatabase::financeReleaseReviewDao() { return dao<FinanceReleaseReviewDao>(); }
ExchangeRatesDao& AppDatabase::exchangeRatesDao() { return dao<ExchangeRatesDao>(); }
ExpensesDao& AppDatabase::expensesDao() { return dao<ExpensesDao>(); }
MonthlySummariesDao& AppDatabase::monthlySummariesDao() { return dao<MonthlySummariesDao>(); }
ReportsDao& AppDatabase::reportsDao() { return dao<ReportsDao>(); }
RecurringSchedulesDao& AppDatabase::recurringSchedulesDao() { return dao<RecurringSchedulesDao>(); }
GroupSessionAttendanceDao& AppDatabase::groupSessionAttendanceDao() { return dao<GroupSessionAttendanceDao>(); }
GroupSessionRosterDao& AppDatabase::groupSessionRosterDao() { return dao<GroupSessionRosterDao>(); }
DailyFollowUpDao& AppDatabase::dailyFollowUpDao() { return dao<DailyFollowUpDao>(); }
FollowUpFieldDao& AppDatabase::followUpFieldDao() { return dao<FollowUpFieldDao>(); }
ScheduleExceptionsDao& AppDatabase::scheduleExceptionsDao() { return dao<ScheduleExceptionsDao>(); }
ExamsDao& AppDatabase::examsDao() { return dao<ExamsDao>(); }
NotificationDao& AppDatabase::notificationDao() { return dao<NotificationDao>(); }
ChatMessagesDao& AppDatabase::chatMessagesDao() { return dao<ChatMessagesDao>(); }
ParentPortalLinksDao& AppDatabase::parentPortalLinksDao() { return dao<ParentPortalLinksDao>(); }
ParentReportLogsDao& AppDatabase::parentReportLogsDao() { return dao<ParentReportLogsDao>(); }
ParentDailyReportsDao& AppDatabase::parentDailyReportsDao() { return dao<ParentDailyReportsDao>(); }
ParentReportConfigurationDao& AppDatabase::parentReportConfigurationDao() {
  return dao<ParentReportConfigurationDao>();
}
CertificatesDao& AppDatabase::certificatesDao() { return dao<CertificatesDao>(); }
WorkspaceOutboxDao& AppDatabase::workspaceOutboxDao() { return dao<WorkspaceOutboxDao>(); }
WorkspaceServerRevisionDao& AppDatabase::workspaceServerRevisionDao() { return dao<WorkspaceServerRevisionDao>(); }

// Deletes only from the tables named in the list, so a new table is left alone until it is added.
// Its place matters: it goes before any listed table its rows refer to, as payment_allocations
// comes before payments and billing_obligations. Each name must exist in the current schema,
// because SQLite refuses a DELETE on an unknown table.
void AppDatabase::clearAllUserData() {
  // Children before the rows they point at, so no RESTRICT reference refuses a delete.
  static constexpr const char* kWiped[] = {
      "payment_allocation_reversals", "payment_allocations", "payment_reversals", "obligation_consumptions",
      "finance_release_reviews", "session_cycle_anomalies", "additional_due_assignments", "additional_due_issues",
      "additional_due_types", "group_session_attendance", "group_session_roster", "exam_scores",
      "parent_report_logs", "parent_report_presets", "certificates", "certificate_settings",
      "certificate_reason_presets", "group_members", "student_group_transfers", "student_notes",
      "parent_portal_links", "attachments", "notifications_log", "finance_reset_markers", "center_commissions",
      "payments", "billing_obligations", "exchange_rates", "expenses", "monthly_summaries", "exams",
      "schedule_exceptions", "sessions", "recurring_schedules", "students", "student_groups", "subjects",
      "teacher_notes", "sync_queue", "sync_pull_set_aside", "chat_messages", "notification_queue", "notification_history",
      "financial_reports_cache", "missed_payments", "parent_daily_report_snapshots",
      "parent_report_delivery_attempts", "ledger_operation_requests"};
  // One transaction around all the deletes, so a failure part-way doesn't leave children gone and
  // their parents still present.
  transaction([&] {
    // SQLite can't bind a table name as a parameter, so the name is joined into the statement; it
    // comes only from the constant list above. Without a WHERE clause the rows go and the table
    // itself stays.
    for (const char* table : kWiped) connection_->execute(std::string("DELETE FROM ") + table);
  });
}

// The namespace qualifier is needed: a plain allTables() would find this member first and call
// itself without end. The same holds for allSchemaEntities() below.
const std::vector<const TableInfo*>& AppDatabase::allTables() const { return quorvi::allTables(); }
const std::vector<const TableInfo*>& AppDatabase::allSchemaEntities() const { return quorvi::allSchemaEntities(); }

}  // namespace quorvi
