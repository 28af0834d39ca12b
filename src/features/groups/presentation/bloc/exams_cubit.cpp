/*
 * Turns exam reads and writes into a sequence of emitted states. Reads go to the DAO between a
 * loading state and either the data or an error, with exceptions caught here and put into the
 * message. Writes go to the repository after the permission check and report failure through a
 * Result instead. A successful write ends by calling the matching load, so the last state shown is
 * the stored data or that load's error.
 */
#include "features/groups/presentation/bloc/exams_cubit.h"

#include "core/database/daos/exams_dao.h"
#include "core/error/current_exception_text.h"
#include "features/groups/domain/exams/exams_write_repository.h"

namespace quorvi {

namespace {

// The messages are Arabic whatever the interface language; screens choose how to show them.
const QString kExamsPermissionMessage = QStringLiteral("ليس لديك صلاحية إدارة الامتحانات");
const QString kExamNotFoundMessage = QStringLiteral("الامتحان غير موجود");

}  // namespace

ExamsCubit::ExamsCubit(Dependencies dependencies) : SafeEmitMixin(ExamsInitial{}), deps_(std::move(dependencies)) {}

// A missing write repository counts as a refusal, so code after a false answer may use
// deps_.writes without a null check.
bool ExamsCubit::permissionDenied() {
  if (deps_.writes && deps_.writes->mayManageExams()) return false;
  emit(ExamsError{kExamsPermissionMessage});
  return true;
}

void ExamsCubit::loadExamsForGroup(const QString& groupId) {
  emit(ExamsLoading{});
  try {
    emit(ExamsLoaded{deps_.exams->getExamsByGroupId(groupId)});
  } catch (...) {
    emit(ExamsError{QStringLiteral("فشل في تحميل الامتحانات: ") + currentExceptionText()});
  }
}

void ExamsCubit::loadScoresForExam(const QString& examId) {
  emit(ExamsLoading{});
  try {
    std::optional<ExamData> exam = deps_.exams->getExamById(examId);
    if (!exam) {
      emit(ExamsError{kExamNotFoundMessage});
      return;
    }
    // Built in full before it is emitted, so a failure in the score read shows the error and no
    // exam without its scores.
    emit(ExamScoresLoaded{std::move(*exam), deps_.exams->getScoresByExamId(examId)});
  } catch (...) {
    emit(ExamsError{QStringLiteral("فشل في تحميل درجات الطلاب: ") + currentExceptionText()});
  }
}

void ExamsCubit::loadScoresForStudent(const QString& studentId) {
  emit(ExamsLoading{});
  try {
    emit(StudentExamsLoaded{deps_.exams->getStudentScoresWithExams(studentId)});
  } catch (...) {
    emit(ExamsError{QStringLiteral("فشل في تحميل امتحانات الطالب: ") + currentExceptionText()});
  }
}

void ExamsCubit::createExam(const QDateTime& date, const QString& groupId, int totalScore, const QString& name,
                            const std::optional<QString>& sessionId) {
  if (permissionDenied()) return;
  emit(ExamsLoading{});
  const Result<QString> created = deps_.writes->createExam(date, groupId, totalScore, name, sessionId);
  if (!created) {
    emit(ExamsError{QStringLiteral("فشل في إضافة الامتحان: ") + created.error().message()});
    return;
  }
  // Short-lived: the reload replaces it with loading and then the list, so the message has to be
  // picked up when this state is emitted.
  emit(ExamsOperationSuccess{QStringLiteral("تم إضافة الامتحان بنجاح")});
  loadExamsForGroup(groupId);
}

// examId only chooses what is reloaded; the rows are handed to the repository as given in scores.
void ExamsCubit::saveStudentScores(const QString& examId, const std::vector<ExamScoresCompanion>& scores) {
  if (permissionDenied()) return;
  emit(ExamsLoading{});
  const Result<Unit> saved = deps_.writes->saveScores(scores);
  if (!saved) {
    emit(ExamsError{QStringLiteral("فشل في حفظ الدرجات: ") + saved.error().message()});
    return;
  }
  emit(ExamsOperationSuccess{QStringLiteral("تم حفظ الدرجات بنجاح")});
  loadScoresForExam(examId);
}

Result<Unit> ExamsCubit::updateStudentExamScore(const ExamScoresCompanion& score, const QString& studentId) {
  // A refusal fails the result too: the caller must not report it as saved.
  if (permissionDenied()) return failed<Unit>(Failure(FailureKind::WorkspacePermission, kExamsPermissionMessage));
  emit(ExamsLoading{});
  Result<Unit> saved = deps_.writes->saveScores({score});
  if (!saved) {
    emit(ExamsError{QStringLiteral("فشل في حفظ الدرجات: ") + saved.error().message()});
    return saved;
  }
  // No success state here: the caller learns the outcome from the result, which stays a success
  // even when this reload ends in ExamsError.
  loadScoresForStudent(studentId);
  return saved;
}

void ExamsCubit::deleteExam(const QString& examId, const QString& groupId) {
  if (permissionDenied()) return;
  emit(ExamsLoading{});
  const Result<Unit> deleted = deps_.writes->deleteExam(examId);
  if (!deleted) {
    emit(ExamsError{QStringLiteral("فشل في حذف الامتحان: ") + deleted.error().message()});
    return;
  }
  emit(ExamsOperationSuccess{QStringLiteral("تم حذف الامتحان بنجاح")});
  loadExamsForGroup(groupId);
}

}  // namespace quorvi
