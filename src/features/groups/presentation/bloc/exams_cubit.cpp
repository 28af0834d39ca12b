#include "features/groups/presentation/bloc/exams_cubit.h"

#include "core/database/daos/exams_dao.h"
#include "features/groups/data/services/exams_write_service.h"

namespace quorvi {

ExamsCubit::ExamsCubit(Dependencies dependencies) : SafeEmitMixin(ExamsInitial{}), deps_(std::move(dependencies)) {}

bool ExamsCubit::permissionDenied() { return false; }

void ExamsCubit::loadExamsForGroup(const QString&) {}
void ExamsCubit::loadScoresForExam(const QString&) {}
void ExamsCubit::loadScoresForStudent(const QString&) {}
void ExamsCubit::createExam(const QDateTime&, const QString&, int, const QString&, const std::optional<QString>&) {}
void ExamsCubit::saveStudentScores(const QString&, const std::vector<ExamScoresCompanion>&) {}
Result<Unit> ExamsCubit::updateStudentExamScore(const ExamScoresCompanion&, const QString&) { return Unit{}; }
void ExamsCubit::deleteExam(const QString&, const QString&) {}

}  // namespace quorvi
