/*
 * Compares an opened account database with a fixed picture of its schema and seed rows, and turns
 * its contents into text that tests can compare. expectHealthy gathers names, index texts and seed
 * rows through rowsOf and checks them against literals and the table registry. dumpDatabase takes
 * a full snapshot, with textOf marking the storage type of each cell, so a test can dump before
 * and after an operation and expect equal lists. The helpers keep no state and work on the
 * connection they are given, which has to be open with its migrations done.
 */
#include "schema_fixture.h"

#include "core/database/tables/table_registry.h"

#include <QSet>

namespace quorvi::testing {

using namespace Qt::Literals::StringLiterals;

// Kept apart from expectedIndexSql, so expectHealthy has to append it before comparing. The index
// is partial: a balance of 0 has no entry in it, while a balance of 5 does.
QString keptCreditIndexSql() {
  return u"CREATE INDEX idx_student_credit_balances_credit ON student_credit_balances(credit) WHERE credit > 0"_s;
}

// These strings are compared character for character with what SQLite keeps in sqlite_master. An
// index rewritten with the same meaning but other spacing or column order therefore fails the
// check, and a change to an index in the schema needs the same change here.
QStringList expectedIndexSql() {
  // The unique entries carry data rules, not just speed. idx_sessions_occurrence_identity allows
  // one live lesson per recurring schedule and time, and because of is_deleted = 0 a soft-deleted
  // lesson frees its slot. idx_recurring_schedules_owner_slot wraps its owner columns in COALESCE
  // because a unique index treats NULLs as different from each other: two active schedules for
  // group g1 at the same slot, both with a NULL student_id, would otherwise not collide.
  return {
      u"CREATE INDEX idx_sessions_scheduled_at ON sessions(scheduled_at)"_s,
      u"CREATE INDEX idx_sessions_student_id ON sessions(student_id) WHERE student_id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_group_id ON sessions(group_id) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_group_scheduled ON sessions(group_id, scheduled_at) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_group_status_scheduled ON sessions(group_id, status, scheduled_at) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_teacher_id ON sessions(teacher_id)"_s,
      u"CREATE INDEX idx_sessions_status ON sessions(status, scheduled_at)"_s,
      u"CREATE INDEX idx_sessions_recurring ON sessions(recurring_schedule_id) WHERE recurring_schedule_id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_origin ON sessions(origin_session_id) WHERE origin_session_id IS NOT NULL"_s,
      u"CREATE UNIQUE INDEX idx_sessions_occurrence_identity ON sessions(recurring_schedule_id, scheduled_at) WHERE recurring_schedule_id IS NOT NULL AND is_deleted = 0"_s,
      u"CREATE INDEX idx_recurring_teacher ON recurring_schedules(teacher_id, is_active)"_s,
      u"CREATE UNIQUE INDEX idx_recurring_schedules_owner_slot ON recurring_schedules(COALESCE(group_id, ''), COALESCE(student_id, ''), day_of_week, start_time, duration_minutes) WHERE is_active = 1 AND is_deleted = 0"_s,
      u"CREATE INDEX idx_recurring_day ON recurring_schedules(day_of_week)"_s,
      u"CREATE INDEX idx_recurring_student ON recurring_schedules(student_id) WHERE student_id IS NOT NULL"_s,
      u"CREATE INDEX idx_recurring_group ON recurring_schedules(group_id) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_attendance_session ON group_session_attendance(session_id)"_s,
      u"CREATE INDEX idx_attendance_student ON group_session_attendance(student_id)"_s,
      u"CREATE INDEX idx_attendance_created_at ON group_session_attendance(created_at) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_sessions_private_updated ON sessions(updated_at) WHERE group_id IS NULL AND student_id IS NOT NULL AND is_deleted = 0"_s,
      u"CREATE UNIQUE INDEX idx_group_members_id ON group_members(id) WHERE id IS NOT NULL"_s,
      u"CREATE INDEX idx_sessions_student_scheduled ON sessions(student_id, scheduled_at) WHERE student_id IS NOT NULL"_s,
      u"CREATE INDEX idx_group_members_student ON group_members(student_id)"_s,
      u"CREATE INDEX idx_exams_session ON exams(session_id) WHERE session_id IS NOT NULL"_s,
      u"CREATE INDEX idx_exam_scores_exam ON exam_scores(exam_id)"_s,
      u"CREATE INDEX idx_exceptions_schedule ON schedule_exceptions(recurring_schedule_id)"_s,
      u"CREATE INDEX idx_students_teacher ON students(teacher_id, status)"_s,
      u"CREATE INDEX idx_group_transfers_student_date ON student_group_transfers(student_id, membership_transfer_date)"_s,
      u"CREATE INDEX idx_payments_student ON payments(student_id, paid_at)"_s,
      u"CREATE INDEX idx_payments_billing_period ON payments(target_year, target_month, category) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_payments_group ON payments(group_id, paid_at) WHERE group_id IS NOT NULL AND is_deleted = 0"_s,
      u"CREATE INDEX idx_payments_canonical_credit ON payments(student_id, currency, paid_at) WHERE is_deleted = 0 AND finance_ledger_version IS NOT NULL"_s,
      u"CREATE INDEX idx_payments_ledger_owner ON payments(id, student_id, currency) WHERE is_deleted = 0 AND finance_ledger_version IS NOT NULL"_s,
      u"CREATE UNIQUE INDEX idx_payments_operation_id ON payments(payment_operation_id) WHERE payment_operation_id IS NOT NULL"_s,
      u"CREATE INDEX idx_payments_paid_at ON payments(paid_at)"_s,
      u"CREATE INDEX idx_payments_target_period ON payments(target_year, target_month)"_s,
      u"CREATE INDEX idx_payments_removed ON payments(is_deleted, id) WHERE is_deleted = 1"_s,
      u"CREATE INDEX idx_obligations_student_period ON billing_obligations(student_id, target_year, target_month, category) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_obligations_group_period ON billing_obligations(group_id, target_year, target_month, category) WHERE group_id IS NOT NULL AND is_deleted = 0"_s,
      u"CREATE INDEX idx_obligations_session ON billing_obligations(session_id) WHERE session_id IS NOT NULL AND is_deleted = 0"_s,
      u"CREATE INDEX idx_obligations_lifecycle ON billing_obligations(lifecycle) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_allocations_payment ON payment_allocations(payment_id) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_allocations_payment_amount ON payment_allocations(payment_id, amount) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_allocations_payment_history ON payment_allocations(payment_id)"_s,
      u"CREATE INDEX idx_allocations_obligation ON payment_allocations(obligation_id) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_payment_reversals_payment ON payment_reversals(payment_id) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_allocation_reversals_allocation ON payment_allocation_reversals(payment_allocation_id) WHERE is_deleted = 0"_s,
      u"CREATE UNIQUE INDEX idx_consumptions_obligation_session ON obligation_consumptions(obligation_id, session_id) WHERE is_deleted = 0"_s,
      u"CREATE UNIQUE INDEX idx_cycle_obligation_identity ON billing_obligations(student_id, source_id, billing_cycle_index) WHERE source_id IS NOT NULL AND billing_cycle_index IS NOT NULL AND billing_mode IN ('prepaid_session_package', 'postpaid_session_cycle', 'specific_sessions')"_s,
      u"CREATE UNIQUE INDEX idx_additional_due_obligation_identity ON billing_obligations(source_id) WHERE source_type = 'additional_due' AND source_id IS NOT NULL"_s,
      u"CREATE INDEX idx_cycle_anomalies_cycle ON session_cycle_anomalies(cycle_id, created_at)"_s,
      u"CREATE INDEX idx_reset_markers_student ON finance_reset_markers(student_id) WHERE student_id IS NOT NULL"_s,
      u"CREATE INDEX idx_reset_markers_group ON finance_reset_markers(group_id) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_reset_markers_period ON finance_reset_markers(period_year, period_month) WHERE period_year IS NOT NULL"_s,
      u"CREATE INDEX idx_reset_markers_scope ON finance_reset_markers(scope_type)"_s,
      u"CREATE INDEX idx_parent_report_logs_group ON parent_report_logs(group_id) WHERE group_id IS NOT NULL"_s,
      u"CREATE INDEX idx_parent_report_logs_student ON parent_report_logs(student_id) WHERE student_id IS NOT NULL"_s,
      u"CREATE INDEX idx_attendance_live_session ON group_session_attendance(session_id) WHERE is_deleted = 0"_s,
      u"CREATE INDEX idx_sessions_live_summary ON sessions(scheduled_at, group_id, student_id, status, id) WHERE is_deleted = 0"_s,
  };
}

namespace {

// Prefixes the value with its storage type, so that integer 1 ("i:1") and text 1 ("t:1") differ in
// a dump even though they print alike. The case numbers follow the order of alternatives in
// SqlValue's storage; reordering those would mislabel values here without a compile error.
QString textOf(const SqlValue& v) {
  switch (v.storage().index()) {
    case 0: return u"∅"_s;
    case 1: return u"i:"_s + v.toText();
    case 2: return u"r:"_s + v.toText();
    case 3: return u"t:"_s + v.toText();
    // Hex makes differences in unprintable bytes visible: the bytes 0A FF become "b:0aff".
    default: return u"b:"_s + QString::fromLatin1(v.toBlob().toHex());
  }
}

}  // namespace

// Rows come back in the order the query yields them, so a caller that compares lists needs an
// ORDER BY, a sort or a set. Types are not shown: integer 1 and text 1 both give "1", and a row of
// 1 and NULL gives "1|∅". Use dumpDatabase where the type matters.
QStringList rowsOf(DatabaseConnection& db, const QString& sql) {
  QStringList rows;
  for (const SqlRow& row : db.query(sql)) {
    QStringList cells;
    for (int i = 0; i < row.size(); ++i) cells << (row.at(i).isNull() ? u"∅"_s : row.at(i).toText());
    rows << cells.join(u'|');
  }
  return rows;
}

// Reads the schema first and then the rows of the tables found there, so added, dropped or altered
// objects show up as well as changed data. Temporary tables and triggers are not listed in
// sqlite_master, which lets a test add a temp trigger without disturbing its dumps.
QStringList dumpDatabase(DatabaseConnection& db) {
  QStringList dump;
  // The version is neither a row nor a schema object, so it needs its own line to be part of the
  // comparison.
  dump << u"user_version="_s + QString::number(db.userVersion());
  QStringList tables;
  // The sort makes the dump independent of the order in which objects were created.
  for (const SqlRow& row : db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")) {
    dump << row.value(u"type").toText() + u' ' + row.value(u"name").toText() + u' ' + row.value(u"sql").toText();
    // Internal sqlite_ tables are not filtered out here, unlike in expectHealthy, so their rows
    // count as content too.
    if (row.value(u"type").toText() == u"table") tables << row.value(u"name").toText();
  }
  for (const QString& table : tables) {
    // The fixed row order keeps two dumps of the same data equal. It relies on the table having a
    // rowid: a WITHOUT ROWID table would make this query fail. The quotes keep a table name that
    // is also a keyword valid.
    for (const SqlRow& row : db.query(u"SELECT * FROM \""_s + table + u"\" ORDER BY rowid"_s)) {
      QStringList cells;
      for (int i = 0; i < row.size(); ++i) cells << textOf(row.at(i));
      dump << table + u": "_s + cells.join(u'|');
    }
  }
  return dump;
}

// Pass the connection that opened the account: the temp triggers, the guard table and the
// foreign-key switch belong to a connection and are not stored in the file. The EXPECT checks do
// not stop at a mismatch, so one run can report several differences.
void expectHealthy(DatabaseConnection& db) {
  EXPECT_EQ(db.userVersion(), 67);

  QSet<QString> declared;
  for (const TableInfo* t : allTables()) declared.insert(t->sqlName());
  // Counted before the names below are added, and on a set, so this is the number of distinct
  // registered names. A new registered table needs this number raised.
  EXPECT_EQ(declared.size(), 58);
  // These six tables are expected in the file in addition to those the registry lists.
  declared.insert(u"workspace_finance_sync_context"_s);
  declared.insert(u"ledger_operation_requests"_s);
  declared.insert(u"student_credit_balances"_s);
  declared.insert(u"due_balances"_s);
  declared.insert(u"lesson_day_versions"_s);
  declared.insert(u"lesson_day_counter"_s);
  const QStringList tables = rowsOf(db, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"_s);
  // Compared as sets because creation order does not matter. An extra table fails as surely as a
  // missing one.
  EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()), declared);

  // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY constraints have a NULL sql and
  // are skipped.
  QStringList indexes = rowsOf(db, u"SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s);
  QStringList expected = expectedIndexSql();
  expected << keptCreditIndexSql();
  // Both lists are sorted instead of turned into sets, so order is ignored but a repeated index
  // text would still show.
  indexes.sort();
  expected.sort();
  EXPECT_EQ(indexes, expected);

  // Reading by rowid checks the seeding order as well as the codes.
  EXPECT_EQ(rowsOf(db, u"SELECT code FROM currencies ORDER BY rowid"_s),
            (QStringList{u"EGP"_s, u"USD"_s, u"SAR"_s, u"EUR"_s, u"AED"_s, u"KWD"_s, u"GBP"_s}));
  EXPECT_EQ(rowsOf(db, u"SELECT id, name FROM teachers"_s), QStringList{u"1|المعلم"_s});
  // A field seeded twice would appear as an extra row and break the equality.
  EXPECT_EQ(rowsOf(db, u"SELECT key, sort_order, is_built_in FROM follow_up_field_definitions ORDER BY sort_order, key"_s),
            (QStringList{u"attendance|0|1"_s, u"memorization|1|1"_s, u"homework|2|1"_s, u"interaction|3|1"_s,
                         u"exams|4|1"_s, u"teacher_note|5|1"_s, u"monthly_dues|6|1"_s}));

  // sqlite_temp_master lists the temp objects of this connection alone, so triggers made on
  // another connection would not be counted.
  EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE 'wsfin_%'")->toInt64(),
            26);
  // Exactly one guard row is expected, at rest with the value 0.
  EXPECT_EQ(rowsOf(db, u"SELECT active FROM temp.workspace_finance_apply_guard"_s), QStringList{u"0"_s});
  EXPECT_EQ(db.scalar("SELECT count(*) FROM workspace_finance_sync_context")->toInt64(), 0);

  // SQLite keeps this setting per connection, so it has to be switched on at each opening.
  EXPECT_EQ(db.scalar("PRAGMA foreign_keys")->toInt64(), 1);
  // integrity_check answers with the single row "ok" when it finds nothing, but it does not look
  // at foreign keys. foreign_key_check covers those and returns one row per violation, hence the
  // test for an empty result.
  EXPECT_EQ(rowsOf(db, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
  EXPECT_TRUE(db.query("PRAGMA foreign_key_check").empty());
}

}  // namespace quorvi::testing
