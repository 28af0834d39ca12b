#pragma once

#include "features/attendance/domain/session_homework_writer.h"

#include <memory>

namespace quorvi {

class DailyFollowUpDraftLoader;

/// The homework status through the follow-up's one write path; a failure
/// of the loader is thrown as it is.
class DailyFollowUpHomeworkWriter final : public SessionHomeworkWriter {
public:
  explicit DailyFollowUpHomeworkWriter(std::shared_ptr<DailyFollowUpDraftLoader> loader) : loader_(std::move(loader)) {}

  void saveHomeworkStatus(const QString& sessionId, HomeworkStatus status, const QString& studentId) override;

private:
  std::shared_ptr<DailyFollowUpDraftLoader> loader_;
};

}  // namespace quorvi
