/*
 * Passes a homework status to the follow-up loader and throws the error of a failed result, since
 * the void method returns none.
 */
#include "features/attendance/data/daily_follow_up_homework_writer.h"

#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"

namespace quorvi {

void DailyFollowUpHomeworkWriter::saveHomeworkStatus(const QString& sessionId, HomeworkStatus status,
                                                     const QString& studentId) {
  const Result<Unit> saved = loader_->saveHomeworkStatus(sessionId, status, studentId);
  if (!saved) throw saved.error();
}

}  // namespace quorvi
