/*
 * Builds the SQL of the capture triggers from the financeSyncTables() descriptors and keeps the
 * two one-row tables that switch them on and off. A write to a finance table fires its trigger,
 * whose WHEN clause checks the apply guard, the context row, the member's permission and the row's
 * workspace; if all hold, the body stamps the workspace and queues the row. The conditions read
 * both tables at firing time, so writeContext(), clearContext() and runApplyingRemote() take
 * effect without new triggers. install() has to run first on a connection, since the guard table
 * is temporary.
 */
#include "core/database/migration/finance_change_capture.h"

#include "core/database/database_connection.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/access/workspace_context.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

namespace {

// The names below come from the fixed descriptor list, never from input.
QString sqlQuoted(const QString& name) { return u'"' + name + u'"'; }

// Yields null when there is no context row, and a comparison with null is not true, so nothing
// matches.
const QString kWorkspace = u"(SELECT workspace_id FROM main.workspace_finance_sync_context WHERE id = 1)"_s;

// For {addPayments, editPayments} the test is is_owner = 1, or either name found, so one
// permission is enough. An empty list means owner only, not open to everyone.
QString permissionCondition(const FinanceSyncTable& t) {
  if (t.ownerOnly || t.permissions.isEmpty()) {
    return u"(SELECT is_owner FROM main.workspace_finance_sync_context WHERE id = 1) = 1"_s;
  }
  QString any = u"is_owner = 1"_s;
  // The permission text is ",a,b,": a name between two commas is held.
  for (const QString& p : t.permissions) any += u" OR instr(permissions, ',"_s + p + u",') > 0"_s;
  return u"EXISTS (SELECT 1 FROM main.workspace_finance_sync_context WHERE id = 1 AND ("_s + any + u"))"_s;
}

QString scopeCondition(const FinanceSyncTable& t) {
  if (const auto* s = std::get_if<StudentScope>(&t.scope)) {
    const QString exists = u"EXISTS (SELECT 1 FROM main.students WHERE id = NEW."_s + sqlQuoted(s->column) +
                           u" AND workspace_id = "_s + kWorkspace + u')';
    // A null column finds no student, so without nullAllowed such a row queues nothing.
    if (!s->nullAllowed) return exists;
    return u"(NEW."_s + sqlQuoted(s->column) + u" IS NULL OR "_s + exists + u')';
  }
  if (const auto* p = std::get_if<ParentScope>(&t.scope)) {
    // Only the direct parent is checked, by its own workspace_id. A parent that is not stamped yet
    // does not match, so it has to carry the workspace before its children are written.
    return u"EXISTS (SELECT 1 FROM main."_s + sqlQuoted(p->table) + u" WHERE id = NEW."_s + sqlQuoted(p->column) +
           u" AND workspace_id = "_s + kWorkspace + u')';
  }
  return u"1"_s;
}

QString commonCondition(const FinanceSyncTable& t) {
  // An empty guard table would make this test null and stop all capture, hence the row that
  // install() puts there.
  return u"(SELECT active FROM temp.workspace_finance_apply_guard LIMIT 1) = 0"
         u" AND EXISTS (SELECT 1 FROM main.workspace_finance_sync_context WHERE id = 1)"
         u" AND "_s +
         permissionCondition(t) + u" AND "_s + scopeCondition(t);
}

// Statements inside a trigger may not name a schema; no temporary table
// shadows these names.
QString body(const FinanceSyncTable& t) {
  const QString table = t.localTable;
  // The queue insert is skipped while the record already waits: three edits, with the first still
  // queued, leave one queue row. The payload holds the workspace but no column values.
  return u" BEGIN UPDATE "_s + sqlQuoted(table) + u" SET workspace_id = "_s + kWorkspace +
         u" WHERE id = NEW.id AND workspace_id IS NULL;"
         u" INSERT INTO sync_queue (id, target_table, record_id, operation, payload, created_at, retry_count)"
         u" SELECT 'fin-' || lower(hex(randomblob(16))), '"_s +
         table + u"', NEW.id, 'upsert', json_object('w', "_s + kWorkspace +
         u", 'f', NULL), CAST(strftime('%s', 'now') AS INTEGER), 0"
         u" WHERE NOT EXISTS (SELECT 1 FROM main.sync_queue WHERE target_table = '"_s +
         table + u"' AND record_id = NEW.id); END"_s;
}

}  // namespace

QStringList FinanceChangeCapture::triggerStatements(const FinanceSyncTable& t) {
  const QString insertTrigger = u"wsfin_"_s + t.localTable + u"_ai"_s;
  const QString updateTrigger = u"wsfin_"_s + t.localTable + u"_au"_s;
  QStringList changed;
  // IS NOT treats null as a value: null to 5 counts as a change and null to null does not, where
  // <> would give null for both.
  for (const auto& column : t.columns) changed << u"NEW."_s + sqlQuoted(column.first) + u" IS NOT OLD."_s + sqlQuoted(column.first);
  // The drops come first because CREATE TEMP TRIGGER fails on an existing name.
  return {
      u"DROP TRIGGER IF EXISTS temp."_s + insertTrigger,
      u"DROP TRIGGER IF EXISTS temp."_s + updateTrigger,
      u"CREATE TEMP TRIGGER "_s + insertTrigger + u" AFTER INSERT ON main."_s + sqlQuoted(t.localTable) + u" WHEN "_s +
          commonCondition(t) + body(t),
      // Only a change of a synchronised column queues the row, so marking it
      // synced or stamping its workspace does not queue it again.
      u"CREATE TEMP TRIGGER "_s + updateTrigger + u" AFTER UPDATE ON main."_s + sqlQuoted(t.localTable) + u" WHEN "_s +
          commonCondition(t) + u" AND ("_s + changed.join(u" OR "_s) + u") AND (NEW.workspace_id IS NULL OR NEW.workspace_id = "_s +
          kWorkspace + u')' + body(t),
  };
}

void FinanceChangeCapture::install(DatabaseConnection& db) {
  db.executeScript(
      "CREATE TABLE IF NOT EXISTS workspace_finance_sync_context ("
      "id INTEGER PRIMARY KEY CHECK (id = 1), workspace_id TEXT NOT NULL, "
      "is_owner INTEGER NOT NULL, permissions TEXT NOT NULL)");
  db.executeScript("CREATE TEMP TABLE IF NOT EXISTS workspace_finance_apply_guard (active INTEGER NOT NULL)");
  // Adds the row only to an empty table, so a second install() neither doubles nor resets it.
  db.execute(
      "INSERT INTO temp.workspace_finance_apply_guard (active) "
      "SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM temp.workspace_finance_apply_guard)");
  for (const FinanceSyncTable& table : financeSyncTables()) {
    for (const QString& statement : triggerStatements(table)) db.executeScript(statement);
  }
}

void FinanceChangeCapture::clearContext(DatabaseConnection& db) {
  db.execute("DELETE FROM workspace_finance_sync_context");
}

QString FinanceChangeCapture::permissionText(const QStringList& permissionNames) {
  return u',' + permissionNames.join(u',') + u',';
}

void FinanceChangeCapture::writeContext(DatabaseConnection& db, const std::optional<WorkspaceContext>& context) {
  if (!context || !context->isActive()) return clearContext(db);
  // The fixed id 1 makes a change of workspace or permissions overwrite the single row.
  db.execute(
      "INSERT INTO workspace_finance_sync_context (id, workspace_id, is_owner, permissions) VALUES (1, ?, ?, ?) "
      "ON CONFLICT(id) DO UPDATE SET workspace_id = excluded.workspace_id, is_owner = excluded.is_owner, "
      "permissions = excluded.permissions",
      {context->workspaceId, context->role == WorkspaceRole::owner, permissionText(toWire(context->permissions))});
}

void FinanceChangeCapture::runApplyingRemote(DatabaseConnection& db, const std::function<void()>& action) {
  db.transaction([&] {
    // A temporary table belongs to one connection, so writes made meanwhile on another connection
    // are still captured.
    db.execute("UPDATE temp.workspace_finance_apply_guard SET active = 1");
    try {
      action();
    } catch (...) {
      db.execute("UPDATE temp.workspace_finance_apply_guard SET active = 0");
      throw;
    }
    db.execute("UPDATE temp.workspace_finance_apply_guard SET active = 0");
  });
}

}  // namespace quorvi
