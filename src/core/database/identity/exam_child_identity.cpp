/*
 * Derives an exam's id from its session's id alone, so a session has one exam id, and score ids
 * build on that.
 */
#include "core/database/identity/exam_child_identity.h"

#include "core/database/identity/deterministic_uuid.h"

namespace quorvi {

QString ExamChildIdentity::examId(const QString& sessionId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.exam:") + sessionId);
}

QString ExamChildIdentity::examScoreId(const QString& examId, const QString& studentId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.examscore:") + examId + u':' + studentId);
}

}  // namespace quorvi
