#pragma once

#include "features/attendance/domain/session_homework_writer.h"

namespace quorvi {

class DatabaseConnection;
class WorkspaceOutboxDao;
class WorkspaceSessionsSyncService;

/// The homework field of the student's follow-up row of the lesson, queued
/// under the lesson's workspace; a sync starts when one is given.
class DailyFollowUpHomeworkWriter final : public SessionHomeworkWriter {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    WorkspaceSessionsSyncService* sessionsSync = nullptr;
  };

  explicit DailyFollowUpHomeworkWriter(Dependencies dependencies) : deps_(dependencies) {}

  void saveHomeworkStatus(const QString& sessionId, HomeworkStatus status, const QString& studentId) override;

private:
  Dependencies deps_;
};

}  // namespace quorvi
