#include "features/groups/data/services/exams_write_service.h"

namespace quorvi {

ExamsWriteService::ExamsWriteService(Dependencies dependencies) : deps_(std::move(dependencies)) {}

bool ExamsWriteService::mayManageExams() const { return false; }

Result<QString> ExamsWriteService::createExam(const QDateTime&, const QString&, int, const QString&,
                                              const std::optional<QString>&) {
  return QString();
}

Result<Unit> ExamsWriteService::saveScores(const std::vector<ExamScoresCompanion>&) { return Unit{}; }

Result<Unit> ExamsWriteService::deleteExam(const QString&) { return Unit{}; }

}  // namespace quorvi
