/*
 * Deletes the rows tied to one student or one group by running a fixed list of SQL statements in
 * order inside a transaction. Many statements find their rows through subqueries on other tables,
 * so a table has to be cleared before the tables its subquery reads, and the order of the lists
 * carries that rule. purgeStudent and purgeGroup each hand their list to run, which binds the id.
 * deleteAndPurgeStudent joins the soft delete of the student to the same purge.
 */
#include "core/database/services/entity_purge_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"

namespace quorvi {

// The service works on the connection alone and keeps no hold on the AppDatabase object.
EntityPurgeService::EntityPurgeService(AppDatabase& database) : db_(database.connection()) {}

// Only a reference is kept, so the connection must outlive the service.
EntityPurgeService::EntityPurgeService(DatabaseConnection& connection) : db_(connection) {}

// Links are looked up at the moment each statement runs. payment_allocation_reversals comes first
// because its rows are found only through payment_allocations, which are matched through payments
// and billing_obligations. Were payments deleted earlier, that part of the subquery would come
// back empty and reversals could stay behind. The same holds for exam_scores before exams,
// parent_report_delivery_attempts before parent_daily_report_snapshots, and schedule_exceptions
// before recurring_schedules.
const QStringList& EntityPurgeService::studentStatements() {
  // An allocation goes when either its payment or its obligation belongs to the student, so a
  // payment put on another student's dues is covered too. Sessions go late, since attendance,
  // roster, follow-up and consumption rows are also found through them. Attendance in a group
  // session is matched by student_id, while that session stays unless it carries the student's id
  // itself. The last statement empties financial_reports_cache for everyone. The list is built
  // once, on the first call, and shared afterwards.
  static const QStringList list{
      QStringLiteral("DELETE FROM payment_allocation_reversals WHERE payment_allocation_id IN (SELECT id FROM "
                     "payment_allocations WHERE payment_id IN (SELECT id FROM payments WHERE student_id = ?1) OR "
                     "obligation_id IN (SELECT id FROM billing_obligations WHERE student_id = ?1))"),
      QStringLiteral("DELETE FROM payment_allocations WHERE payment_id IN (SELECT id FROM payments WHERE student_id "
                     "= ?1) OR obligation_id IN (SELECT id FROM billing_obligations WHERE student_id = ?1)"),
      QStringLiteral(
          "DELETE FROM payment_reversals WHERE payment_id IN (SELECT id FROM payments WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM obligation_consumptions WHERE obligation_id IN (SELECT id FROM billing_obligations "
                     "WHERE student_id = ?1) OR session_id IN (SELECT id FROM sessions WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM finance_release_reviews WHERE student_id = ?1 OR obligation_id IN (SELECT id FROM "
                     "billing_obligations WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM additional_due_assignments WHERE student_id = ?1 OR obligation_id IN (SELECT id "
                     "FROM billing_obligations WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM session_cycle_anomalies WHERE student_id = ?1 OR cycle_id IN (SELECT id FROM "
                     "billing_obligations WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM finance_reset_markers WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM center_commissions WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM missed_payments WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM payments WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM billing_obligations WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM group_session_attendance WHERE student_id = ?1 OR session_id IN (SELECT id FROM "
                     "sessions WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM group_session_roster WHERE student_id = ?1 OR session_id IN (SELECT id FROM "
                     "sessions WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM daily_follow_ups WHERE student_id = ?1 OR session_id IN (SELECT id FROM sessions "
                     "WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM follow_up_field_values WHERE student_id = ?1 OR session_id IN (SELECT id FROM "
                     "sessions WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM exam_scores WHERE student_id = ?1 OR exam_id IN (SELECT id FROM exams WHERE "
                     "student_id = ?1)"),
      QStringLiteral("DELETE FROM exams WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM certificates WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM attachments WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM notifications_log WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM parent_report_logs WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM parent_report_delivery_attempts WHERE report_id IN (SELECT id FROM "
                     "parent_daily_report_snapshots WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM parent_daily_report_snapshots WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM student_notes WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM student_group_transfers WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM parent_portal_links WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM sessions WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM schedule_exceptions WHERE recurring_schedule_id IN (SELECT id FROM "
                     "recurring_schedules WHERE student_id = ?1)"),
      QStringLiteral("DELETE FROM recurring_schedules WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM group_members WHERE student_id = ?1"),
      QStringLiteral("DELETE FROM financial_reports_cache"),
  };
  return list;
}

// The ordering rule of studentStatements applies here with group_id as the key. Roster, attendance
// and follow-up rows are reached only through the group's sessions, and finance_release_reviews
// only through its obligations, so those parents must outlast them. additional_due_assignments are
// found by issue as well as by obligation, which is why additional_due_issues follows them.
const QStringList& EntityPurgeService::groupStatements() {
  // Students survive a group purge: the UPDATE only clears their group_id, and payments or
  // sessions that carry another group_id are not matched. A transfer row goes when the group is at
  // either end, so a move from A to B is removed by purging A or by purging B.
  static const QStringList list{
      QStringLiteral("DELETE FROM payment_allocation_reversals WHERE payment_allocation_id IN (SELECT id FROM "
                     "payment_allocations WHERE payment_id IN (SELECT id FROM payments WHERE group_id = ?1) OR "
                     "obligation_id IN (SELECT id FROM billing_obligations WHERE group_id = ?1))"),
      QStringLiteral("DELETE FROM payment_allocations WHERE payment_id IN (SELECT id FROM payments WHERE group_id = "
                     "?1) OR obligation_id IN (SELECT id FROM billing_obligations WHERE group_id = ?1)"),
      QStringLiteral(
          "DELETE FROM payment_reversals WHERE payment_id IN (SELECT id FROM payments WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM obligation_consumptions WHERE obligation_id IN (SELECT id FROM billing_obligations "
                     "WHERE group_id = ?1) OR session_id IN (SELECT id FROM sessions WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM finance_release_reviews WHERE obligation_id IN (SELECT id FROM billing_obligations "
                     "WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM additional_due_assignments WHERE issue_id IN (SELECT id FROM additional_due_issues "
                     "WHERE group_id = ?1) OR obligation_id IN (SELECT id FROM billing_obligations WHERE group_id = "
                     "?1)"),
      QStringLiteral("DELETE FROM additional_due_issues WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM session_cycle_anomalies WHERE cycle_id IN (SELECT id FROM billing_obligations WHERE "
                     "group_id = ?1) OR session_id IN (SELECT id FROM sessions WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM finance_reset_markers WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM payments WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM billing_obligations WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM group_session_attendance WHERE session_id IN (SELECT id FROM sessions WHERE "
                     "group_id = ?1)"),
      QStringLiteral(
          "DELETE FROM group_session_roster WHERE session_id IN (SELECT id FROM sessions WHERE group_id = ?1)"),
      QStringLiteral(
          "DELETE FROM daily_follow_ups WHERE session_id IN (SELECT id FROM sessions WHERE group_id = ?1)"),
      QStringLiteral(
          "DELETE FROM follow_up_field_values WHERE session_id IN (SELECT id FROM sessions WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM exam_scores WHERE exam_id IN (SELECT id FROM exams WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM exams WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM certificates WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM parent_report_logs WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM parent_report_delivery_attempts WHERE report_id IN (SELECT id FROM "
                     "parent_daily_report_snapshots WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM parent_daily_report_snapshots WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM student_group_transfers WHERE from_group_id = ?1 OR to_group_id = ?1"),
      QStringLiteral("DELETE FROM sessions WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM schedule_exceptions WHERE recurring_schedule_id IN (SELECT id FROM "
                     "recurring_schedules WHERE group_id = ?1)"),
      QStringLiteral("DELETE FROM recurring_schedules WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM group_members WHERE group_id = ?1"),
      QStringLiteral("UPDATE students SET group_id = NULL WHERE group_id = ?1"),
      QStringLiteral("DELETE FROM financial_reports_cache"),
  };
  return list;
}

// Keeps the order of the list. ?1 is a numbered parameter, so the single bound id fills each place
// where it appears, for example both subqueries of the payment_allocations statement.
void EntityPurgeService::run(const QString& id, const QStringList& statements) {
  db_.transaction([&] {
    for (const QString& sql : statements) {
      // A text without ?1 has no slot for the id, and SQLite rejects a bind to an index the
      // statement lacks. The cache clearing at the end of both lists takes the other branch.
      if (sql.contains(u"?1")) db_.execute(sql, {id});
      else db_.execute(sql);
    }
  });
}

// An id that matches no rows still empties financial_reports_cache.
void EntityPurgeService::purgeStudent(const QString& studentId) { run(studentId, studentStatements()); }

void EntityPurgeService::purgeGroup(const QString& groupId) { run(groupId, groupStatements()); }

// purgeStudent opens a transaction of its own through run, so this relies on db_.transaction being
// usable inside another one.
qint64 EntityPurgeService::deleteAndPurgeStudent(const QString& studentId, const std::optional<QString>& userId) {
  return db_.transaction([&] {
    // Only this count is returned. The purge runs whatever it is, so a result of 0 does not mean
    // that no dependent row was removed.
    const qint64 changed = db_.dao<StudentDao>().deleteStudentById(studentId, userId);
    purgeStudent(studentId);
    return changed;
  });
}

}  // namespace quorvi
