/*
 * Reads and writes exams and their scores, which are soft-deleted together. Most reads return live
 * rows only, while two lookups by id also return deleted ones. The reads that pair a score with
 * its exam share one joined query in results, to which each caller adds its own condition. Pulled
 * rows are written by id with the columns they bring, without the time stamps and the cleared sync
 * flag that a local deletion sets.
 */
#include "core/database/daos/exams_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/sql_lists.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const ExamsTable& exams() { return ExamsTable::instance(); }
const ExamScoresTable& scores() { return ExamScoresTable::instance(); }

// `alias."col" AS "alias.col", ...`: the columns of a joined table under
// names that do not clash with the other table's.
QString examColumnsPrefixed(const TableInfo& table, const QString& alias) {
  // For alias e, the column id becomes e."id" AS "e.id". Without this, columns that both tables
  // have, such as id and is_deleted, would share one name in the result.
  QStringList out;
  for (const auto& col : table.columns())
    out << alias + u".\""_s + col.sqlName + u"\" AS \""_s + alias + u'.' + col.sqlName + u'"';
  return out.join(u", "_s);
}

}  // namespace

qint64 ExamsDao::insertExam(const ExamsCompanion& exam) { return db().insert(exams(), exam); }

void ExamsDao::insertOrUpdateScores(const std::vector<ExamScoresCompanion>& list) {
  if (list.empty()) return;
  db().transaction([&] {
    for (const auto& score : list) db().insert(scores(), score, InsertMode::insertOrReplace);
  });
}

void ExamsDao::deleteExamById(const QString& examId) {
  // The clock is read once, before the transaction, so the exam and its scores carry equal times.
  const QDateTime stamp = now();
  db().transaction([&] {
    ExamsCompanion exam;
    exam.isDeleted = true;
    exam.deletedAt = std::optional(stamp);
    exam.updatedAt = stamp;
    // The flag is cleared in the same write, so the deletion does not pass for already synced.
    exam.isSynced = false;
    db().update(exams(), exam, "id = ?", {examId});
    ExamScoresCompanion score;
    score.isDeleted = true;
    score.deletedAt = std::optional(stamp);
    score.updatedAt = stamp;
    score.isSynced = false;
    // The condition is the exam id alone, so scores that were deleted earlier take the new time as
    // well. An id that matches nothing changes no rows and raises no error.
    db().update(scores(), score, "exam_id = ?", {examId});
  });
}

qint64 ExamsDao::applyRemoteExamUpsert(const ExamsCompanion& exam) {
  db().insertOnConflictUpdate(exams(), exam);
  return db().lastInsertRowId();
}

qint64 ExamsDao::applyRemoteScoreUpsert(const ExamScoresCompanion& score) {
  db().insertOnConflictUpdate(scores(), score);
  return db().lastInsertRowId();
}

std::optional<ExamData> ExamsDao::getExamById(const QString& examId) {
  return db().selectFirst(exams(), "SELECT * FROM exams WHERE id = ? AND is_deleted = 0", {examId});
}

std::optional<ExamData> ExamsDao::getExamByIdIncludingDeleted(const QString& examId) {
  return db().selectFirst(exams(), "SELECT * FROM exams WHERE id = ?", {examId});
}

std::optional<ExamData> ExamsDao::getExamBySessionId(const QString& sessionId) {
  auto rows = getExamsBySessionId(sessionId);
  // Two live exams for one lesson raise an error instead of one being picked, since the query has
  // no order that would make the choice stable.
  if (rows.size() > 1)
    throw LessonStateError(u"Expected at most one exam for session "_s + sessionId + u", found "_s +
                           QString::number(rows.size()));
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<ExamData> ExamsDao::getExamsBySessionId(const QString& sessionId) {
  return db().select(exams(), "SELECT * FROM exams WHERE session_id = ? AND is_deleted = 0", {sessionId});
}

std::vector<ExamData> ExamsDao::getExamsByGroupId(const QString& groupId) {
  return db().select(exams(), "SELECT * FROM exams WHERE group_id = ? AND is_deleted = 0 ORDER BY date DESC",
                     {groupId});
}

std::vector<ExamScoreData> ExamsDao::getScoresByExamId(const QString& examId) {
  return db().select(scores(), "SELECT * FROM exam_scores WHERE exam_id = ? AND is_deleted = 0", {examId});
}

std::optional<ExamScoreData> ExamsDao::getScoreById(const QString& scoreId) {
  return db().selectFirst(scores(), "SELECT * FROM exam_scores WHERE id = ?", {scoreId});
}

// The condition is appended as SQL text, so it must use the aliases es and e and leave its values
// to args, in placeholder order. The fixed part already ends in AND and is built once, on the
// first call.
std::vector<StudentExamResult> ExamsDao::results(const QString& where, const SqlArgs& args) {
  static const QString kSelect = u"SELECT es.*, "_s + examColumnsPrefixed(exams(), u"e"_s) +
                                 u" FROM exam_scores es JOIN exams e ON e.id = es.exam_id "
                                 u"WHERE es.is_deleted = 0 AND e.is_deleted = 0 AND "_s;
  std::vector<StudentExamResult> out;
  db().forEachRow(kSelect + where, args, [&](const RowReader& r) {
    // The score's columns keep their plain names; the exam's are read under the prefix e, which
    // must match the alias used in the select.
    out.push_back({scores().map(r), exams().map(r, u"e")});
  });
  return out;
}

std::vector<StudentExamResult> ExamsDao::getStudentScoresWithExams(const QString& studentId) {
  return results(u"es.student_id = ?"_s, {studentId});
}

std::vector<StudentExamResult> ExamsDao::getExamResultsForStudents(const QStringList& examIds,
                                                                   const QStringList& studentIds) {
  // With an empty list there would be no placeholders to put inside IN.
  if (examIds.isEmpty() || studentIds.isEmpty()) return {};
  SqlArgs args;
  // The arguments must follow the order of the two IN lists. For two exams and three students, the
  // first two of the five values bind to exam_id and the other three to student_id.
  appendTextArgs(args, examIds);
  appendTextArgs(args, studentIds);
  return results(u"es.exam_id IN ("_s + sqlPlaceholders(examIds.size()) + u") AND es.student_id IN ("_s +
                     sqlPlaceholders(studentIds.size()) + u")"_s,
                 args);
}

}  // namespace quorvi
