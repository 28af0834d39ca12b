#include "core/database/migration/database_indexes.h"

#include "core/database/database_connection.h"

namespace quorvi {

QString DatabaseIndex::createSql() const {
  QString sql = unique ? QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ") : QStringLiteral("CREATE INDEX IF NOT EXISTS ");
  sql += QLatin1StringView(name) + QStringLiteral(" ON ") + QLatin1StringView(table) + u'(' +
         QLatin1StringView(columns) + u')';
  if (where != nullptr) sql += QStringLiteral(" WHERE ") + QLatin1StringView(where);
  return sql;
}

const std::vector<DatabaseIndex>& databaseIndexes() {
  // clang-format off
  static const std::vector<DatabaseIndex> indexes{
      {"idx_sessions_scheduled_at", false, "sessions", "scheduled_at", nullptr},
      {"idx_sessions_student_id", false, "sessions", "student_id", "student_id IS NOT NULL"},
      {"idx_sessions_group_id", false, "sessions", "group_id", "group_id IS NOT NULL"},
      {"idx_sessions_group_scheduled", false, "sessions", "group_id, scheduled_at", "group_id IS NOT NULL"},
      {"idx_sessions_group_status_scheduled", false, "sessions", "group_id, status, scheduled_at", "group_id IS NOT NULL"},
      {"idx_sessions_teacher_id", false, "sessions", "teacher_id", nullptr},
      {"idx_sessions_status", false, "sessions", "status, scheduled_at", nullptr},
      {"idx_sessions_recurring", false, "sessions", "recurring_schedule_id", "recurring_schedule_id IS NOT NULL"},
      {"idx_sessions_origin", false, "sessions", "origin_session_id", "origin_session_id IS NOT NULL"},
      // One live occurrence per schedule and time.
      {"idx_sessions_occurrence_identity", true, "sessions", "recurring_schedule_id, scheduled_at",
       "recurring_schedule_id IS NOT NULL AND is_deleted = 0"},
      {"idx_recurring_teacher", false, "recurring_schedules", "teacher_id, is_active", nullptr},
      // One active weekly slot per owner, day, start and length; a missing
      // owner column counts as the empty text so NULLs do not escape it.
      {"idx_recurring_schedules_owner_slot", true, "recurring_schedules",
       "COALESCE(group_id, ''), COALESCE(student_id, ''), day_of_week, start_time, duration_minutes",
       "is_active = 1 AND is_deleted = 0"},
      {"idx_recurring_day", false, "recurring_schedules", "day_of_week", nullptr},
      {"idx_recurring_student", false, "recurring_schedules", "student_id", "student_id IS NOT NULL"},
      {"idx_recurring_group", false, "recurring_schedules", "group_id", "group_id IS NOT NULL"},
      {"idx_attendance_session", false, "group_session_attendance", "session_id", nullptr},
      {"idx_attendance_student", false, "group_session_attendance", "student_id", nullptr},
      // The attendance log's "today" lists: group rows by when they were
      // taken, private lessons by when they were recorded.
      {"idx_attendance_created_at", false, "group_session_attendance", "created_at", "is_deleted = 0"},
      {"idx_sessions_private_updated", false, "sessions", "updated_at",
       "group_id IS NULL AND student_id IS NOT NULL AND is_deleted = 0"},
      {"idx_group_members_id", true, "group_members", "id", "id IS NOT NULL"},
      // A period's follow-up read: the students' private lessons and
      // memberships, the lessons' exams and those exams' scores.
      {"idx_sessions_student_scheduled", false, "sessions", "student_id, scheduled_at", "student_id IS NOT NULL"},
      {"idx_group_members_student", false, "group_members", "student_id", nullptr},
      {"idx_exams_session", false, "exams", "session_id", "session_id IS NOT NULL"},
      {"idx_exam_scores_exam", false, "exam_scores", "exam_id", nullptr},
      {"idx_exceptions_schedule", false, "schedule_exceptions", "recurring_schedule_id", nullptr},
      {"idx_students_teacher", false, "students", "teacher_id, status", nullptr},
      {"idx_group_transfers_student_date", false, "student_group_transfers", "student_id, membership_transfer_date", nullptr},
      {"idx_payments_student", false, "payments", "student_id, paid_at", nullptr},
      {"idx_payments_billing_period", false, "payments", "target_year, target_month, category", "is_deleted = 0"},
      {"idx_payments_group", false, "payments", "group_id, paid_at", "group_id IS NOT NULL AND is_deleted = 0"},
      {"idx_payments_canonical_credit", false, "payments", "student_id, currency, paid_at",
       "is_deleted = 0 AND finance_ledger_version IS NOT NULL"},
      // The credit list's match of allocations to payments, both in id order.
      {"idx_payments_ledger_owner", false, "payments", "id, student_id, currency",
       "is_deleted = 0 AND finance_ledger_version IS NOT NULL"},
      {"idx_payments_operation_id", true, "payments", "payment_operation_id", "payment_operation_id IS NOT NULL"},
      // A period's payments by when they were paid or by the month they pay
      // for. Full indexes: a month-or-dates read takes one for each side of
      // its OR, and SQLite cannot use a partial one there.
      {"idx_payments_paid_at", false, "payments", "paid_at", nullptr},
      {"idx_payments_target_period", false, "payments", "target_year, target_month", nullptr},
      // The few removed payments the allocation sums leave out.
      {"idx_payments_removed", false, "payments", "is_deleted, id", "is_deleted = 1"},
      {"idx_obligations_student_period", false, "billing_obligations", "student_id, target_year, target_month, category",
       "is_deleted = 0"},
      {"idx_obligations_group_period", false, "billing_obligations", "group_id, target_year, target_month, category",
       "group_id IS NOT NULL AND is_deleted = 0"},
      {"idx_obligations_session", false, "billing_obligations", "session_id", "session_id IS NOT NULL AND is_deleted = 0"},
      // The open dues of the overdue lists.
      {"idx_obligations_lifecycle", false, "billing_obligations", "lifecycle", "is_deleted = 0"},
      {"idx_allocations_payment", false, "payment_allocations", "payment_id", "is_deleted = 0"},
      {"idx_allocations_payment_amount", false, "payment_allocations", "payment_id, amount", "is_deleted = 0"},
      // A payment's allocation history, removed rows included: without a
      // full index that read scans every allocation of the account.
      {"idx_allocations_payment_history", false, "payment_allocations", "payment_id", nullptr},
      {"idx_allocations_obligation", false, "payment_allocations", "obligation_id", "is_deleted = 0"},
      {"idx_payment_reversals_payment", false, "payment_reversals", "payment_id", "is_deleted = 0"},
      {"idx_allocation_reversals_allocation", false, "payment_allocation_reversals", "payment_allocation_id", "is_deleted = 0"},
      {"idx_consumptions_obligation_session", true, "obligation_consumptions", "obligation_id, session_id", "is_deleted = 0"},
      {"idx_cycle_obligation_identity", true, "billing_obligations", "student_id, source_id, billing_cycle_index",
       "source_id IS NOT NULL AND billing_cycle_index IS NOT NULL AND billing_mode IN "
       "('prepaid_session_package', 'postpaid_session_cycle', 'specific_sessions')"},
      {"idx_additional_due_obligation_identity", true, "billing_obligations", "source_id",
       "source_type = 'additional_due' AND source_id IS NOT NULL"},
      {"idx_cycle_anomalies_cycle", false, "session_cycle_anomalies", "cycle_id, created_at", nullptr},
      {"idx_reset_markers_student", false, "finance_reset_markers", "student_id", "student_id IS NOT NULL"},
      {"idx_reset_markers_group", false, "finance_reset_markers", "group_id", "group_id IS NOT NULL"},
      {"idx_reset_markers_period", false, "finance_reset_markers", "period_year, period_month", "period_year IS NOT NULL"},
      {"idx_reset_markers_scope", false, "finance_reset_markers", "scope_type", nullptr},
      {"idx_parent_report_logs_group", false, "parent_report_logs", "group_id", "group_id IS NOT NULL"},
      {"idx_parent_report_logs_student", false, "parent_report_logs", "student_id", "student_id IS NOT NULL"},
      // A lesson's live attendance rows counted from the index alone: the
      // follow-up home counts a week of lessons, each of whose rows would
      // otherwise be read from the table to see that it is live.
      {"idx_attendance_live_session", false, "group_session_attendance", "session_id", "is_deleted = 0"},
      // The follow-up home's week of lessons from one range of the index:
      // through idx_sessions_scheduled_at each lesson is a table page of its own.
      {"idx_sessions_live_summary", false, "sessions", "scheduled_at, group_id, student_id, status, id",
       "is_deleted = 0"},
  };
  // clang-format on
  return indexes;
}

void createDatabaseIndexes(DatabaseConnection& db) {
  // Run uncached: each statement runs once per opening.
  for (const DatabaseIndex& index : databaseIndexes()) db.executeScript(index.createSql());
}

}  // namespace quorvi
