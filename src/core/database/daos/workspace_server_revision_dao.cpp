/*
 * Reads and upserts one revision text per pair of table and record through the connection's cached
 * statements, joining whatever transaction the caller has open.
 */
#include "core/database/daos/workspace_server_revision_dao.h"

#include "core/database/tables/support_tables.h"

namespace quorvi {

std::optional<QString> WorkspaceServerRevisionDao::get(const QString& recordId, const QString& targetTable) {
  const auto value = db().scalar(
      "SELECT server_updated_at FROM workspace_server_revisions WHERE target_table = ? AND record_id = ?",
      {targetTable, recordId});
  // A missing row gives an empty optional, a stored NULL an engaged one; both count as no
  // revision.
  if (!value || value->isNull()) return std::nullopt;
  return value->toText();
}

void WorkspaceServerRevisionDao::put(const QString& recordId, const QString& serverUpdatedAt,
                                     const QString& targetTable) {
  db().insertOnConflictUpdate(WorkspaceServerRevisionsTable::instance(),
                              WorkspaceServerRevisionsCompanion::insert(targetTable, recordId, serverUpdatedAt));
}

}  // namespace quorvi
