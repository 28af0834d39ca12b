#pragma once

#include "core/database/app_database_file.h"
#include "core/database/database_connection.h"
#include "core/database/migration/migration_strategy.h"
#include "core/database/table.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quorvi {

class AppPreferencesTable;
class AttachmentsTable;
class CertificateReasonPresetsTable;
class CertificateSettingsTable;
class CertificatesTable;
class ChatMessagesTable;
class CurrenciesTable;
class DailyFollowUpsTable;
class ExamScoresTable;
class ExamsTable;
class FollowUpFieldDefinitionsTable;
class FollowUpFieldValuesTable;
class GroupMembersTable;
class GroupSessionAttendanceTable;
class GroupSessionRosterTable;
class ParentPortalLinksTable;
class PaymentsTable;
class BillingObligationsTable;
class PaymentAllocationsTable;
class PaymentReversalsTable;
class PaymentAllocationReversalsTable;
class ObligationConsumptionsTable;
class RecurringSchedulesTable;
class ScheduleExceptionsTable;
class SessionCycleAnomaliesTable;
class FinanceResetMarkersTable;
class FinanceReleaseReviewsTable;
class ExchangeRatesTable;
class ExpensesTable;
class MonthlySummariesTable;
class CenterCommissionsTable;
class AdditionalDueTypesTable;
class AdditionalDueIssuesTable;
class AdditionalDueAssignmentsTable;
class FinancialReportsCacheTable;
class MissedPaymentsTable;
class NotificationDeviceStateTable;
class NotificationHistoryTable;
class NotificationQueueTable;
class NotificationSettingsTable;
class NotificationsLogTable;
class ParentDailyReportSnapshotsTable;
class ParentReportConfigurationsTable;
class ParentReportDeliveryAttemptsTable;
class ParentReportLogsTable;
class ParentReportPresetsTable;
class ReminderTemplatesTable;
class SessionsTable;
class StudentGroupTransfersTable;
class StudentGroupsTable;
class StudentNotesTable;
class StudentsTable;
class SubjectsTable;
class SyncQueueTable;
class TeacherNotesTable;
class TeachersTable;
class WorkspaceServerRevisionsTable;
class TeacherDao;
class TeacherNotesDao;
class StudentDao;
class SessionDao;
class PaymentDao;
class BillingDao;
class FinanceResetMarkerDao;
class FinanceReleaseReviewDao;
class AdditionalDuesDao;
class ExchangeRatesDao;
class ExpensesDao;
class MonthlySummariesDao;
class ParentPortalLinksDao;
class NotificationDao;
class ChatMessagesDao;
class ParentReportLogsDao;
class ParentDailyReportsDao;
class ParentReportConfigurationDao;
class CertificatesDao;
class ReportsDao;
class RecurringSchedulesDao;
class ScheduleExceptionsDao;
class ExamsDao;
class GroupSessionAttendanceDao;
class GroupSessionRosterDao;
class DailyFollowUpDao;
class FollowUpFieldDao;
class WorkspaceOutboxDao;
class WorkspaceServerRevisionDao;

/// Sets up every raw connection of an account file: "PRAGMA busy_timeout =
/// 5000", then "PRAGMA journal_mode = WAL".
void configureAppDatabaseConnection(DatabaseConnection& db);

struct AppDatabaseOptions {
  MigrationStrategy strategy = buildMigrationStrategy();
  /// Called before each step of a legacy adoption (tests fail steps with it).
  std::function<void(AdoptionStep)> beforeAdoptionStep;
};

/// The database of one signed-in account: the file tavrin_<uid>.sqlite in
/// the documents folder, behind one connection that opens at the first
/// statement (adopting the legacy file, creating or upgrading the schema
/// and running the opening steps). Used from the UI thread; long jobs take
/// a connection of their own (openWorkerConnection()).
class AppDatabase final {
public:
  static constexpr int schemaVersion = 67;

  /// Touches nothing on disk. Throws InvalidArgumentException for a uid that
  /// is blank or not made of letters, digits, '-' and '_'.
  [[nodiscard]] static std::unique_ptr<AppDatabase> forUser(const QString& uid);
  AppDatabase(QString uid, AppDatabaseOptions options);
  ~AppDatabase();
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  [[nodiscard]] const QString& uid() const { return uid_; }
  /// The account's connection (UI thread).
  [[nodiscard]] DatabaseConnection& connection() { return *connection_; }
  /// Closes the connection; later statements fail.
  void close();

  /// A further connection to the opened file for a long job on a worker
  /// thread: it opens lazily on its first statement (in that thread), with
  /// the same pragmas and per-connection steps, and its commits reach the
  /// query streams of this database. Opens this database first.
  [[nodiscard]] std::unique_ptr<DatabaseConnection> openWorkerConnection();

  template <class F>
  decltype(auto) transaction(F&& body) {
    return connection_->transaction(std::forward<F>(body));
  }

  /// The data-access object of type Dao over the account's connection, made once.
  template <class Dao>
  [[nodiscard]] Dao& dao() {
    return connection_->dao<Dao>();
  }

  // Tables, in the fixed table order.
  [[nodiscard]] const TeachersTable& teachers() const;
  [[nodiscard]] const SubjectsTable& subjects() const;
  [[nodiscard]] const TeacherNotesTable& teacherNotes() const;
  [[nodiscard]] const StudentGroupsTable& studentGroups() const;
  [[nodiscard]] const StudentsTable& students() const;
  [[nodiscard]] const GroupMembersTable& groupMembers() const;
  [[nodiscard]] const StudentGroupTransfersTable& studentGroupTransfers() const;
  [[nodiscard]] const StudentNotesTable& studentNotes() const;
  [[nodiscard]] const ParentPortalLinksTable& parentPortalLinks() const;
  [[nodiscard]] const RecurringSchedulesTable& recurringSchedules() const;
  [[nodiscard]] const ScheduleExceptionsTable& scheduleExceptions() const;
  [[nodiscard]] const SessionsTable& sessions() const;
  [[nodiscard]] const GroupSessionAttendanceTable& groupSessionAttendance() const;
  [[nodiscard]] const GroupSessionRosterTable& groupSessionRoster() const;
  [[nodiscard]] const DailyFollowUpsTable& dailyFollowUps() const;
  [[nodiscard]] const FollowUpFieldDefinitionsTable& followUpFieldDefinitions() const;
  [[nodiscard]] const FollowUpFieldValuesTable& followUpFieldValues() const;
  [[nodiscard]] const PaymentsTable& payments() const;
  [[nodiscard]] const BillingObligationsTable& billingObligations() const;
  [[nodiscard]] const PaymentAllocationsTable& paymentAllocations() const;
  [[nodiscard]] const PaymentReversalsTable& paymentReversals() const;
  [[nodiscard]] const PaymentAllocationReversalsTable& paymentAllocationReversals() const;
  [[nodiscard]] const ObligationConsumptionsTable& obligationConsumptions() const;
  [[nodiscard]] const SessionCycleAnomaliesTable& sessionCycleAnomalies() const;
  [[nodiscard]] const FinanceResetMarkersTable& financeResetMarkers() const;
  [[nodiscard]] const FinanceReleaseReviewsTable& financeReleaseReviews() const;
  [[nodiscard]] const CurrenciesTable& currencies() const;
  [[nodiscard]] const ExchangeRatesTable& exchangeRates() const;
  [[nodiscard]] const ExpensesTable& expenses() const;
  [[nodiscard]] const MonthlySummariesTable& monthlySummaries() const;
  [[nodiscard]] const CenterCommissionsTable& centerCommissions() const;
  [[nodiscard]] const AdditionalDueTypesTable& additionalDueTypes() const;
  [[nodiscard]] const AdditionalDueIssuesTable& additionalDueIssues() const;
  [[nodiscard]] const AdditionalDueAssignmentsTable& additionalDueAssignments() const;
  [[nodiscard]] const AttachmentsTable& attachments() const;
  [[nodiscard]] const NotificationsLogTable& notificationsLog() const;
  [[nodiscard]] const SyncQueueTable& syncQueue() const;
  [[nodiscard]] const WorkspaceServerRevisionsTable& workspaceServerRevisions() const;
  [[nodiscard]] const ExamsTable& exams() const;
  [[nodiscard]] const ExamScoresTable& examScores() const;
  [[nodiscard]] const ParentReportLogsTable& parentReportLogs() const;
  [[nodiscard]] const NotificationQueueTable& notificationQueue() const;
  [[nodiscard]] const NotificationHistoryTable& notificationHistory() const;
  [[nodiscard]] const NotificationSettingsTable& notificationSettings() const;
  [[nodiscard]] const ReminderTemplatesTable& reminderTemplates() const;
  [[nodiscard]] const FinancialReportsCacheTable& financialReportsCache() const;
  [[nodiscard]] const MissedPaymentsTable& missedPayments() const;
  [[nodiscard]] const NotificationDeviceStateTable& notificationDeviceState() const;
  [[nodiscard]] const ChatMessagesTable& chatMessages() const;
  [[nodiscard]] const CertificatesTable& certificates() const;
  [[nodiscard]] const CertificateSettingsTable& certificateSettings() const;
  [[nodiscard]] const CertificateReasonPresetsTable& certificateReasonPresets() const;
  [[nodiscard]] const AppPreferencesTable& appPreferences() const;
  [[nodiscard]] const ParentDailyReportSnapshotsTable& parentDailyReportSnapshots() const;
  [[nodiscard]] const ParentReportDeliveryAttemptsTable& parentReportDeliveryAttempts() const;
  [[nodiscard]] const ParentReportConfigurationsTable& parentReportConfigurations() const;
  [[nodiscard]] const ParentReportPresetsTable& parentReportPresets() const;

  // Data-access objects, in the fixed DAO order.
  [[nodiscard]] TeacherDao& teacherDao();
  [[nodiscard]] TeacherNotesDao& teacherNotesDao();
  [[nodiscard]] StudentDao& studentDao();
  [[nodiscard]] SessionDao& sessionDao();
  [[nodiscard]] PaymentDao& paymentDao();
  [[nodiscard]] BillingDao& billingDao();
  [[nodiscard]] AdditionalDuesDao& additionalDuesDao();
  [[nodiscard]] FinanceResetMarkerDao& financeResetMarkerDao();
  [[nodiscard]] FinanceReleaseReviewDao& financeReleaseReviewDao();
  [[nodiscard]] ExchangeRatesDao& exchangeRatesDao();
  [[nodiscard]] ExpensesDao& expensesDao();
  [[nodiscard]] MonthlySummariesDao& monthlySummariesDao();
  [[nodiscard]] ReportsDao& reportsDao();
  [[nodiscard]] RecurringSchedulesDao& recurringSchedulesDao();
  [[nodiscard]] GroupSessionAttendanceDao& groupSessionAttendanceDao();
  [[nodiscard]] GroupSessionRosterDao& groupSessionRosterDao();
  [[nodiscard]] DailyFollowUpDao& dailyFollowUpDao();
  [[nodiscard]] FollowUpFieldDao& followUpFieldDao();
  [[nodiscard]] ScheduleExceptionsDao& scheduleExceptionsDao();
  [[nodiscard]] ExamsDao& examsDao();
  [[nodiscard]] NotificationDao& notificationDao();
  [[nodiscard]] ChatMessagesDao& chatMessagesDao();
  [[nodiscard]] ParentPortalLinksDao& parentPortalLinksDao();
  [[nodiscard]] ParentReportLogsDao& parentReportLogsDao();
  [[nodiscard]] ParentDailyReportsDao& parentDailyReportsDao();
  [[nodiscard]] ParentReportConfigurationDao& parentReportConfigurationDao();
  [[nodiscard]] CertificatesDao& certificatesDao();
  [[nodiscard]] WorkspaceOutboxDao& workspaceOutboxDao();
  [[nodiscard]] WorkspaceServerRevisionDao& workspaceServerRevisionDao();

  /// Empties the account's teaching and money data in one transaction,
  /// children first; keeps the teacher profile, settings and reference
  /// data. Queues nothing for the workspace.
  void clearAllUserData();

  [[nodiscard]] const std::vector<const TableInfo*>& allTables() const;
  [[nodiscard]] const std::vector<const TableInfo*>& allSchemaEntities() const;

private:
  void open(DatabaseConnection& db);

  QString uid_;
  AppDatabaseOptions options_;
  std::unique_ptr<DatabaseConnection> connection_;
};

}  // namespace quorvi
