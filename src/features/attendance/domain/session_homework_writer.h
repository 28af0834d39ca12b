#pragma once

#include "core/error/result.h"
#include "features/attendance/domain/homework_status.h"

#include <QString>

namespace quorvi {

/// Writes only the homework field of a student's follow-up of one lesson,
/// queues it for the workspace and starts a sync.
class SessionHomeworkWriter {
public:
  virtual ~SessionHomeworkWriter() = default;
  /// Throws on a database error.
  virtual void saveHomeworkStatus(const QString& sessionId, HomeworkStatus status, const QString& studentId) = 0;
};

}  // namespace quorvi
