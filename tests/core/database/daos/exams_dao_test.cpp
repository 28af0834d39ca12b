/*
 * Checks how ExamsDao stores, reads, soft-deletes and merges exams and their scores. The tests
 * write through the DAO, then use raw SQL on the same connection for what its reads hide, such as
 * rows flagged as deleted. Ids tie the steps together: a score's id is derived from its exam and
 * student, so saving the same pair again hits the same row. An injected clock makes deletion times
 * exact.
 */
#include "core/database/daos/exams_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/database_exceptions.h"
#include "core/database/identity/exam_child_identity.h"

#include "lesson_fixture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Gives each test the group "g" and the lesson "lesson", which must exist before an exam refers to
// them. Students s1, s2 and s3 are expected to be there once LessonFixture::SetUp has run;
// "nobody" must stay unknown.
class ExamsDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2024, 1, 1));
    addLesson({.id = u"lesson"_s, .when = at(2024, 3, 5, 10), .group = u"g"_s});
    // With the DAO reading this clock, a test can move it and compare deletion stamps for equality
    // instead of a range.
    exams().setClock(clock.fn());
  }

  ExamsDao& exams() { return c().dao<ExamsDao>(); }

  /// A group exam; held in `session` when one is given, keyed as such an exam is.
  QString addExam(const QString& name, const QDateTime& date, const std::optional<QString>& session = std::nullopt,
                  const QString& group = u"g"_s) {
    auto e = ExamsCompanion::insert(name, 20);
    // Without a session the name doubles as the id, so names must differ within a test, and raw
    // SQL can look for 'Unit 1' directly. With a session the id is derived from it, so callers use
    // the returned value.
    e.id = session ? ExamChildIdentity::examId(*session) : name;
    e.groupId = std::optional(group);
    e.sessionId = session;
    e.date = date;
    (void)exams().insertExam(e);
    return e.id.value();
  }
  // Builds a score without saving it. An empty mark means that none was given, as for an absent
  // student.
  static ExamScoresCompanion score(const QString& exam, const QString& student, std::optional<double> mark) {
    auto s = ExamScoresCompanion::insert(exam, student);
    s.id = ExamChildIdentity::examScoreId(exam, student);
    s.score = mark;
    return s;
  }
  // Counts deleted rows too, which lets a test tell flagging a row from removing it.
  qint64 scoreRows() { return c().scalar("SELECT COUNT(*) FROM exam_scores")->toInt64(); }
};

TEST_F(ExamsDaoTest, ResavingScoresUnderTheirIdsReplacesTheRows) {
  const QString exam = addExam(u"Unit 1"_s, at(2024, 3, 5, 10), u"lesson"_s);
  EXPECT_EQ(exam, ExamChildIdentity::examId(u"lesson"_s));
  auto first = score(exam, u"s1"_s, 7.5);
  // A known creation time, so that its loss on the second save can be seen.
  first.createdAt = at(2024, 3, 5, 11);
  first.notes = std::optional(u"good"_s);
  auto absent = score(exam, u"s2"_s, std::nullopt);
  absent.isAbsent = true;
  exams().insertOrUpdateScores({first, absent});
  ASSERT_EQ(scoreRows(), 2);
  const auto stored = *exams().getScoreById(ExamChildIdentity::examScoreId(exam, u"s2"_s));
  EXPECT_TRUE(stored.isAbsent);
  EXPECT_EQ(stored.score, std::nullopt);

  // Same exam and student, hence the same id, but notes and createdAt are left unset. The count
  // stays at 2 because the row is replaced, not added.
  exams().insertOrUpdateScores({score(exam, u"s1"_s, 9.0)});
  EXPECT_EQ(scoreRows(), 2);
  const auto again = *exams().getScoreById(ExamChildIdentity::examScoreId(exam, u"s1"_s));
  EXPECT_EQ(again.score, 9.0);
  EXPECT_EQ(again.notes, std::nullopt) << "a replace drops every column it was not given";
  EXPECT_NE(again.createdAt, at(2024, 3, 5, 11)) << "re-saved without created_at: a new creation time";
}

TEST_F(ExamsDaoTest, AScoreBatchFailsAsOneUnit) {
  const QString exam = addExam(u"Unit 1"_s, at(2024, 3, 5, 10));
  exams().insertOrUpdateScores({score(exam, u"s1"_s, 5.0)});
  // The first two scores are valid and only the unknown student fails. Afterwards s1 still has 5.0
  // rather than 6.0 and s2 has no row, so the entries ahead of the failure were undone.
  EXPECT_THROW(exams().insertOrUpdateScores({score(exam, u"s1"_s, 6.0), score(exam, u"s2"_s, 6.0),
                                             score(exam, u"nobody"_s, 6.0)}),
               SqliteException);
  EXPECT_EQ(scoreRows(), 1);
  EXPECT_EQ(exams().getScoresByExamId(exam).front().score, 5.0);
}

TEST_F(ExamsDaoTest, DeletingAnExamSoftDeletesItAndAllItsScoresAtOneInstant) {
  const QString exam = addExam(u"Unit 1"_s, at(2024, 3, 5, 10));
  const QString other = addExam(u"Unit 2"_s, at(2024, 3, 6, 10));
  exams().insertOrUpdateScores({score(exam, u"s1"_s, 5.0), score(exam, u"s2"_s, 6.0), score(other, u"s1"_s, 7.0)});
  // Gives the score of s2 an old deletion stamp of 1, to show below that deleting the exam
  // overwrites it.
  c().execute("UPDATE exam_scores SET is_deleted = 1, deleted_at = 1 WHERE id = ?",
              {ExamChildIdentity::examScoreId(exam, u"s2"_s)});
  // Both tables start as synced, otherwise the 0 expected after the deletion would prove nothing.
  // The untouched exam has to keep its 1.
  c().execute("UPDATE exams SET is_synced = 1");
  c().execute("UPDATE exam_scores SET is_synced = 1");

  clock.set(at(2024, 3, 7, 8, 0));
  exams().deleteExamById(exam);
  EXPECT_EQ(exams().getExamById(exam), std::nullopt);
  const auto row = *exams().getExamByIdIncludingDeleted(exam);
  EXPECT_TRUE(row.isDeleted);
  EXPECT_FALSE(row.isSynced);
  EXPECT_EQ(row.deletedAt, at(2024, 3, 7, 8, 0));
  EXPECT_EQ(row.updatedAt, at(2024, 3, 7, 8, 0));
  EXPECT_TRUE(exams().getScoresByExamId(exam).empty());
  // Raw SQL is needed because the DAO read no longer returns these rows. Both must read 1|T|T|0,
  // with T the epoch seconds of 08:00 on 7 March.
  EXPECT_EQ(rowsOf(c(), u"SELECT is_deleted, deleted_at, updated_at, is_synced FROM exam_scores "
                        u"WHERE exam_id = 'Unit 1' ORDER BY student_id"_s),
            QStringList(2, u"1|%1|%1|0"_s.arg(at(2024, 3, 7, 8, 0).toSecsSinceEpoch())))
      << "the already deleted score too, at the same instant";
  EXPECT_EQ(exams().getScoresByExamId(other).size(), 1u);
  EXPECT_TRUE(exams().getExamById(other)->isSynced);
  EXPECT_EQ(scoreRows(), 3) << "no row is removed";
}

TEST_F(ExamsDaoTest, ReadsSkipDeletedRowsAndKeepTheirOrder) {
  addLesson({.id = u"twice"_s, .when = at(2024, 3, 6, 10), .group = u"g"_s});
  addGroup(u"h"_s, at(2024, 1, 1));
  const QString older = addExam(u"older"_s, at(2024, 3, 1));
  const QString newer = addExam(u"newer"_s, at(2024, 3, 20));
  // Has the latest date, so it would lead the group's list if deleted exams were not skipped.
  const QString gone = addExam(u"gone"_s, at(2024, 3, 25));
  const QString held = addExam(u"held"_s, at(2024, 3, 5), u"lesson"_s);
  (void)addExam(u"otherGroup"_s, at(2024, 3, 5), std::nullopt, u"h"_s);
  exams().deleteExamById(gone);

  QStringList ids;
  for (const auto& e : exams().getExamsByGroupId(u"g"_s)) ids << e.id;
  // Newest date first: 20, 5 and 1 March. The insertion order was older, newer, held, so it can't
  // explain the result.
  EXPECT_EQ(ids, (QStringList{newer, held, older}));
  EXPECT_EQ(exams().getExamBySessionId(u"lesson"_s)->id, held);
  EXPECT_EQ(exams().getExamBySessionId(u"none"_s), std::nullopt);

  (void)addExam(u"first"_s, at(2024, 3, 6), u"twice"_s);
  // Built by hand because addExam derives the id from the session, and a second exam of "twice"
  // would collide with the first.
  auto second = ExamsCompanion::insert(u"second"_s, 10);
  second.id = u"second"_s;
  second.sessionId = std::optional(u"twice"_s);
  (void)exams().insertExam(second);
  EXPECT_EQ(exams().getExamsBySessionId(u"twice"_s).size(), 2u);
  // The single-exam read refuses to choose between two exams of a session, while for a session
  // without an exam it returns nothing.
  EXPECT_THROW((void)exams().getExamBySessionId(u"twice"_s), LessonStateError);
  EXPECT_THROW((void)exams().insertExam(second), SqliteException) << "the id is taken";
}

TEST_F(ExamsDaoTest, StudentResultsJoinLiveScoresOfLiveExams) {
  const QString live = addExam(u"live"_s, at(2024, 3, 1));
  const QString gone = addExam(u"gone"_s, at(2024, 3, 2));
  const QString other = addExam(u"other"_s, at(2024, 3, 3));
  exams().insertOrUpdateScores({score(live, u"s1"_s, 8.0), score(live, u"s2"_s, 6.0), score(gone, u"s1"_s, 9.0),
                                score(other, u"s1"_s, 4.0), score(other, u"s3"_s, 3.0)});
  // Takes the exam's scores along. The next statement covers the other case, a deleted score whose
  // exam stays live.
  exams().deleteExamById(gone);
  c().execute("UPDATE exam_scores SET is_deleted = 1 WHERE id = ?", {ExamChildIdentity::examScoreId(other, u"s1"_s)});

  // Sorts the labels, so the checks don't depend on the order in which results come back.
  const auto names = [](const std::vector<StudentExamResult>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.exam.name + u'/' + r.score.studentId;
    out.sort();
    return out;
  };
  const auto mine = exams().getStudentScoresWithExams(u"s1"_s);
  EXPECT_EQ(names(mine), QStringList{u"live/s1"_s});
  EXPECT_EQ(mine.front().score.score, 8.0);
  EXPECT_EQ(mine.front().exam.id, live);

  // Of the five scores, live/s2 drops out because s2 was not asked for, gone/s1 with its exam and
  // other/s1 by its own flag. Two remain.
  EXPECT_EQ(names(exams().getExamResultsForStudents({live, gone, other}, {u"s1"_s, u"s3"_s})),
            (QStringList{u"live/s1"_s, u"other/s3"_s}));
  // An empty list on either side gives an empty result, not an error and not "no filter".
  EXPECT_TRUE(exams().getExamResultsForStudents({}, {u"s1"_s}).empty());
  EXPECT_TRUE(exams().getExamResultsForStudents({live}, {}).empty());
}

TEST_F(ExamsDaoTest, PulledRowsOverwriteLocalValuesById) {
  const QString exam = addExam(u"local"_s, at(2024, 3, 1));
  // Puts the local change time far ahead in 2030. The pulled values still win, so the upsert
  // doesn't keep a row for being newer.
  c().execute("UPDATE exams SET updated_at = ? WHERE id = ?", {at(2030, 1, 1), exam});
  auto pulled = ExamsCompanion::insert(u"pulled"_s, 50);
  pulled.id = exam;
  pulled.date = at(2024, 3, 2);
  pulled.isSynced = true;
  (void)exams().applyRemoteExamUpsert(pulled);
  const auto row = *exams().getExamById(exam);
  EXPECT_EQ(row.name, u"pulled"_s);
  EXPECT_EQ(row.maxScore, 50);
  EXPECT_EQ(row.date, at(2024, 3, 2));
  EXPECT_TRUE(row.isSynced);
  EXPECT_EQ(row.groupId, u"g"_s) << "a column the pulled row lacks keeps its value";

  auto pulledScore = score(exam, u"s1"_s, 3.0);
  (void)exams().applyRemoteScoreUpsert(pulledScore);
  // Same id with a new mark: the second upsert must update the row, leaving one score of 4.0.
  pulledScore.score = 4.0;
  (void)exams().applyRemoteScoreUpsert(pulledScore);
  EXPECT_EQ(exams().getScoresByExamId(exam).size(), 1u);
  EXPECT_EQ(exams().getScoresByExamId(exam).front().score, 4.0);
}

}  // namespace
}  // namespace quorvi::testing
