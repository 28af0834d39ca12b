/*
 * Holds the account database's fixed table order twice, once as SQL names and once as pointers to
 * the table declarations, and hands both out by const reference. accountTableOrder() and
 * allTables() each build their list on the first call and return that same object afterwards;
 * allSchemaEntities() forwards to allTables(). The two lists are tied only by position, so entry n
 * of one describes entry n of the other, and a change to one needs the matching change in the
 * other. No SQL runs here.
 */
#include "core/database/tables/table_registry.h"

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



namespace quorvi {

using namespace Qt::Literals::StringLiterals;

// Plain names, so the order can be read without touching a TableInfo. Positions must match
// allTables(): payments is the 18th name, index 17, and allTables()[17] is the PaymentsTable
// entry, numbered 18 there because those numbers count from 1. A name inserted before payments
// would move it to index 18 here, so the pointer list has to get its new line in the same place.
const QStringList& accountTableOrder() {
  // Built on the first call and kept until the program ends; when several threads make the first
  // call at once, C++ lets one build it and the others wait. Being local to the function, it is
  // also ready for a static initialiser in another source file, which a namespace-scope list would
  // not guarantee.
  static const QStringList order{
      u"teachers"_s,
      u"subjects"_s,
      u"teacher_notes"_s,
      u"student_groups"_s,
      u"students"_s,
      u"group_members"_s,
      u"student_group_transfers"_s,
      u"student_notes"_s,
      u"parent_portal_links"_s,
      u"recurring_schedules"_s,
      u"schedule_exceptions"_s,
      u"sessions"_s,
      u"group_session_attendance"_s,
      u"group_session_roster"_s,
      u"daily_follow_ups"_s,
      u"follow_up_field_definitions"_s,
      u"follow_up_field_values"_s,
      u"payments"_s,
      u"billing_obligations"_s,
      u"payment_allocations"_s,
      u"payment_reversals"_s,
      u"payment_allocation_reversals"_s,
      u"obligation_consumptions"_s,
      u"session_cycle_anomalies"_s,
      u"finance_reset_markers"_s,
      u"finance_release_reviews"_s,
      u"currencies"_s,
      u"exchange_rates"_s,
      u"expenses"_s,
      u"monthly_summaries"_s,
      u"center_commissions"_s,
      u"additional_due_types"_s,
      u"additional_due_issues"_s,
      u"additional_due_assignments"_s,
      u"attachments"_s,
      u"notifications_log"_s,
      u"sync_queue"_s,
      u"workspace_server_revisions"_s,
      u"exams"_s,
      u"exam_scores"_s,
      u"parent_report_logs"_s,
      u"notification_queue"_s,
      u"notification_history"_s,
      u"notification_settings"_s,
      u"reminder_templates"_s,
      u"financial_reports_cache"_s,
      u"missed_payments"_s,
      u"notification_device_state"_s,
      u"chat_messages"_s,
      u"certificates"_s,
      u"certificate_settings"_s,
      u"certificate_reason_presets"_s,
      u"app_preferences"_s,
      u"parent_daily_report_snapshots"_s,
      u"parent_report_delivery_attempts"_s,
      u"parent_report_configurations"_s,
      u"parent_report_presets"_s,
      u"sync_pull_set_aside"_s,
  };
  // The reference stays valid for the program's normal run. A caller that needs a filtered or
  // extended list takes its own copy, which is cheap because QStringList shares its data until one
  // side is modified.
  return order;
}

// The vector stores addresses and owns nothing, so no caller may delete an entry. The first call
// runs instance() for every listed table, from top to bottom. None of those functions may call
// allTables() in turn, since entering the initialisation of a local static again from within
// itself is undefined behaviour. If one of them throws, the vector does not count as built and the
// next call starts over.
const std::vector<const TableInfo*>& allTables() {
  // One line per table, in the order above; a table not yet declared keeps
  // its commented slot.
  static const std::vector<const TableInfo*> tables{
      &TeachersTable::instance(),  // 1 teachers
      &SubjectsTable::instance(),  // 2 subjects
      &TeacherNotesTable::instance(),  // 3 teacher_notes
      &StudentGroupsTable::instance(),  // 4 student_groups
      &StudentsTable::instance(),  // 5 students
      &GroupMembersTable::instance(),  // 6 group_members
      &StudentGroupTransfersTable::instance(),  // 7 student_group_transfers
      &StudentNotesTable::instance(),  // 8 student_notes
      &ParentPortalLinksTable::instance(),  // 9 parent_portal_links
      &RecurringSchedulesTable::instance(),  // 10 recurring_schedules
      &ScheduleExceptionsTable::instance(),  // 11 schedule_exceptions
      &SessionsTable::instance(),  // 12 sessions
      &GroupSessionAttendanceTable::instance(),  // 13 group_session_attendance
      &GroupSessionRosterTable::instance(),  // 14 group_session_roster
      &DailyFollowUpsTable::instance(),  // 15 daily_follow_ups
      &FollowUpFieldDefinitionsTable::instance(),  // 16 follow_up_field_definitions
      &FollowUpFieldValuesTable::instance(),  // 17 follow_up_field_values
      &PaymentsTable::instance(),  // 18 payments
      &BillingObligationsTable::instance(),  // 19 billing_obligations
      &PaymentAllocationsTable::instance(),  // 20 payment_allocations
      &PaymentReversalsTable::instance(),  // 21 payment_reversals
      &PaymentAllocationReversalsTable::instance(),  // 22 payment_allocation_reversals
      &ObligationConsumptionsTable::instance(),  // 23 obligation_consumptions
      &SessionCycleAnomaliesTable::instance(),  // 24 session_cycle_anomalies
      &FinanceResetMarkersTable::instance(),  // 25 finance_reset_markers
      &FinanceReleaseReviewsTable::instance(),  // 26 finance_release_reviews
      &CurrenciesTable::instance(),  // 27 currencies
      &ExchangeRatesTable::instance(),  // 28 exchange_rates
      &ExpensesTable::instance(),  // 29 expenses
      &MonthlySummariesTable::instance(),  // 30 monthly_summaries
      &CenterCommissionsTable::instance(),  // 31 center_commissions
      &AdditionalDueTypesTable::instance(),  // 32 additional_due_types
      &AdditionalDueIssuesTable::instance(),  // 33 additional_due_issues
      &AdditionalDueAssignmentsTable::instance(),  // 34 additional_due_assignments
      &AttachmentsTable::instance(),  // 35 attachments
      &NotificationsLogTable::instance(),  // 36 notifications_log
      &SyncQueueTable::instance(),  // 37 sync_queue
      &WorkspaceServerRevisionsTable::instance(),  // 38 workspace_server_revisions
      &ExamsTable::instance(),  // 39 exams
      &ExamScoresTable::instance(),  // 40 exam_scores
      &ParentReportLogsTable::instance(),  // 41 parent_report_logs
      &NotificationQueueTable::instance(),  // 42 notification_queue
      &NotificationHistoryTable::instance(),  // 43 notification_history
      &NotificationSettingsTable::instance(),  // 44 notification_settings
      &ReminderTemplatesTable::instance(),  // 45 reminder_templates
      &FinancialReportsCacheTable::instance(),  // 46 financial_reports_cache
      &MissedPaymentsTable::instance(),  // 47 missed_payments
      &NotificationDeviceStateTable::instance(),  // 48 notification_device_state
      &ChatMessagesTable::instance(),  // 49 chat_messages
      &CertificatesTable::instance(),  // 50 certificates
      &CertificateSettingsTable::instance(),  // 51 certificate_settings
      &CertificateReasonPresetsTable::instance(),  // 52 certificate_reason_presets
      &AppPreferencesTable::instance(),  // 53 app_preferences
      &ParentDailyReportSnapshotsTable::instance(),  // 54 parent_daily_report_snapshots
      &ParentReportDeliveryAttemptsTable::instance(),  // 55 parent_report_delivery_attempts
      &ParentReportConfigurationsTable::instance(),  // 56 parent_report_configurations
      &ParentReportPresetsTable::instance(),  // 57 parent_report_presets
      &SyncPullSetAsideTable::instance(),  // 58 sync_pull_set_aside
  };
  // Both the vector and the tables it points to are const for callers, so a table gets into the
  // list only through a line above, not by registration at run time.
  return tables;
}

// Returns the same vector object as allTables(), not a copy: a table added there shows up here at
// once, and code that walks both lists meets each table twice. An entity that is not a table would
// need a list of its own here, because putting it into allTables() would break the match by
// position with accountTableOrder().
const std::vector<const TableInfo*>& allSchemaEntities() { return allTables(); }

}  // namespace quorvi
