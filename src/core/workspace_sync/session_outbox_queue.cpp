#include "core/workspace_sync/session_outbox_queue.h"

#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_lists.h"

namespace quorvi {

int queueLessonsForWorkspaceSync(DatabaseConnection& db, const QStringList& sessionIds) {
  constexpr qsizetype kLessonIdsPerQuery = 500;
  WorkspaceOutboxDao& outbox = db.dao<WorkspaceOutboxDao>();
  int queued = 0;
  for (qsizetype from = 0; from < sessionIds.size(); from += kLessonIdsPerQuery) {
    const QStringList chunk = sessionIds.mid(from, kLessonIdsPerQuery);
    SqlArgs args;
    appendTextArgs(args, chunk);
    std::vector<std::pair<QString, QString>> found;
    db.forEachRow(QStringLiteral("SELECT id, workspace_id FROM sessions WHERE workspace_id IS NOT NULL AND "
                                 "workspace_id <> '' AND id IN (%1)")
                      .arg(sqlPlaceholders(chunk.size())),
                  args, [&](const RowReader& r) { found.emplace_back(r.get<QString>(0), r.get<QString>(1)); });
    for (const auto& [id, workspace] : found) {
      outbox.enqueue(id, QStringLiteral("sessions"), workspace);
      ++queued;
    }
  }
  return queued;
}

}  // namespace quorvi
