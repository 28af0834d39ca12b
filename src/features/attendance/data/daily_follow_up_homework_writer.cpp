#include "features/attendance/data/daily_follow_up_homework_writer.h"

#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QDebug>

#include <exception>

namespace quorvi {

void DailyFollowUpHomeworkWriter::saveHomeworkStatus(const QString& sessionId, HomeworkStatus status,
                                                     const QString& studentId) {
  DatabaseConnection& db = *deps_.db;
  db.transaction([&] {
    db.dao<DailyFollowUpDao>().upsertFollowUp(sessionId, studentId,
                                              std::optional<QString>(homeworkStatusName(status)));
    if (!deps_.outbox) return;
    const std::optional<SqlValue> rowId = db.scalar(
        "SELECT id FROM daily_follow_ups WHERE session_id = ? AND student_id = ?", {sessionId, studentId});
    if (!rowId || rowId->isNull()) return;
    const std::optional<SessionData> lesson = db.dao<SessionDao>().getSessionById(sessionId);
    deps_.outbox->enqueue(rowId->toText(), QStringLiteral("daily_follow_ups"),
                          lesson ? lesson->workspaceId : std::nullopt, std::nullopt);
  });
  if (!deps_.sessionsSync) return;
  try {
    deps_.sessionsSync->syncNow();
  } catch (const std::exception& e) {
    qDebug().noquote() << "[AttendanceHomework] event=sync_start_failed error=" << e.what();
  }
}

}  // namespace quorvi
