/*
 * Tests the service that joins a lesson with its roster, attendance, follow-up, exam and custom
 * field rows into one projection per student. The fixture writes one group lesson and one private
 * lesson into an account database, and the tests read them back for one student, one lesson or
 * many lessons at once. Reading also writes: a group lesson's missing roster rows are stored on
 * the way, so the order of reads and the roster counts matter. The later tests take the per-lesson
 * read as the reference and require the read of many lessons to equal it.
 */
#include "features/daily_followup/data/daily_follow_up_projection_service.h"

#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/lesson_errors.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Group Alpha (from 1 March 2024) with Ali (s1) and Badr (s2); Camil (s3)
// has a private lesson and Alpha as his own group. The group lesson g1 has
// two exams, created out of name order, and a custom field value for Ali.
class DailyFollowUpProjectionServiceTest : public LessonFixture {
protected:
  // The base SetUp has to come first, since the statements after it update teacher and student
  // rows that must already exist. An UPDATE that matches no row raises no error in SQLite; a wrong
  // id here would show up only as a failed expectation in a test.
  void SetUp() override {
    LessonFixture::SetUp();
    // The padded name shows that the projection trims the teacher's name: the first test expects
    // plain "Mona".
    c().execute("UPDATE teachers SET name = '  Mona  '");
    // Two subjects, so that a result tells where it came from: the group gets 'math' and Ali
    // himself 'art'.
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math'), ('art', '1', 'Art')");
    addGroup(u"gA"_s, at(2024, 3, 1));
    c().execute("UPDATE student_groups SET subject_id = 'math', whatsapp_group_link = 'https://chat/x' WHERE id = 'gA'");
    c().execute("UPDATE students SET parent_phone = '0100', subject_id = 'art' WHERE id = 's1'");
    // This sets Camil's own group but adds no membership, so he is not a student of g1.
    c().execute("UPDATE students SET group_id = 'gA' WHERE id = 's3'");
    // Both memberships start a month before the group does. A lesson in late February is thus
    // inside the membership but outside the group's time, which the "early" lesson relies on.
    addMember(u"gA"_s, u"s1"_s, at(2024, 2, 1));
    addMember(u"gA"_s, u"s2"_s, at(2024, 2, 1));

    addLesson({.id = u"g1"_s, .when = at(2024, 3, 5, 18), .group = u"gA"_s, .status = u"completed"_s});
    // Ali alone gets an attendance row on g1; Badr stays without one. The row's id is session and
    // student joined by a colon, which the next UPDATE uses as 'g1:s1'.
    addAttendance(u"g1"_s, u"s1"_s, false, u"late"_s);
    c().execute("UPDATE group_session_attendance SET performance_score = 4, is_homework_done = 0, notes = '  ', "
                "recitation_score = 7, recitation_max_score = 10 WHERE id = 'g1:s1'");
    addFollowUp(u"g1"_s, u"s1"_s, u"good"_s, u"done"_s, u"active"_s, u" well done "_s);
    // The capital E is deliberate test data: stored level names are matched by exact case.
    addFollowUp(u"g1"_s, u"s2"_s, u"Excellent"_s, u"partial"_s, std::nullopt, std::nullopt);

    addExam(u"eB"_s, u"g1"_s, u"B quiz"_s, 10);
    addExam(u"eA"_s, u"g1"_s, u"A quiz"_s, 20);
    // eB has a row for each boy, while eA has none. A student therefore sees two exams but one
    // result. Badr's row has a null score with the absent flag set.
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
                "('eB:s1', 'eB', 's1', 8, 0), ('eB:s2', 'eB', 's2', NULL, 1)");

    // customField keeps the id returned by the DAO, not the key "custom_abcdefgh", because
    // projections map custom values by that id.
    auto& fields = c().dao<FollowUpFieldDao>();
    customField = fields.addCustomField(u"custom_abcdefgh"_s, u"Tajweed"_s, {}, u"text"_s);
    fields.upsertValuesBulk({{customField, u"g1"_s, u"s1"_s, u"clear"_s}});

    addLesson({.id = u"p1"_s, .when = at(2024, 3, 4, 10), .student = u"s3"_s, .status = u"attended"_s});
    // A private lesson holds these values on its own sessions row, with homework as text instead
    // of a 0/1 flag. No recitation maximum is set, so the score of 9 must come back without one.
    c().execute("UPDATE sessions SET homework = 'not_done', performance_score = 5, notes = 'n', "
                "recitation_score = 9 WHERE id = 'p1'");
    addFollowUp(u"p1"_s, u"s3"_s, u"weak"_s, u"done"_s, u"weak"_s, u"note"_s);
  }

  // The four optional arguments share a type and are bound by position, so swapping two of them
  // still compiles. An empty optional is stored as NULL.
  void addFollowUp(const QString& session, const QString& student, std::optional<QString> memorization,
                   std::optional<QString> homework, std::optional<QString> interaction, std::optional<QString> note) {
    c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction, note) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {session + u':' + student, session, student, memorization, homework, interaction, note});
  }
  // The group is fixed to gA, so an exam for a lesson of another group needs its own INSERT.
  void addExam(const QString& id, const QString& session, const QString& name, qint64 max) {
    c().execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES (?, 'gA', ?, ?, ?)",
                {id, session, name, max});
  }

  // Each call builds a new service over the same database, so a second read in a test cannot lean
  // on members filled by the first.
  DailyFollowUpProjectionService service() { return DailyFollowUpProjectionService(*db); }

  QString customField;
};

// Follows one student through every source. Stored values come back raw: the blank attendance
// notes and the padded follow-up note keep their spaces, and trimming them is left to the report.
TEST_F(DailyFollowUpProjectionServiceTest, GroupStudentWithAttendanceFollowUpExamsAndCustomValues) {
  const auto p = service().resolveProjection(u"g1"_s, u"s1"_s);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->sessionId, u"g1"_s);
  EXPECT_EQ(p->studentId, u"s1"_s);
  EXPECT_EQ(p->sessionDate, at(2024, 3, 5, 18));
  EXPECT_TRUE(p->isGroupSession);
  EXPECT_EQ(p->groupId, u"gA"_s);
  EXPECT_EQ(p->groupName, u"Group gA"_s);
  // Ali's own subject is Art, so Math proves that the group's subject wins in a group lesson.
  EXPECT_EQ(p->subjectName, u"Math"_s);
  EXPECT_EQ(p->studentName, u"Ali"_s);
  EXPECT_EQ(p->teacherName, u"Mona"_s);
  EXPECT_EQ(p->parentPhone, u"0100"_s);
  EXPECT_EQ(p->whatsappGroupLink, u"https://chat/x"_s);
  EXPECT_EQ(p->attendance, SessionFollowUpAttendance::late);
  EXPECT_EQ(p->performanceScore, 4);
  EXPECT_EQ(p->sessionHomeworkDone, false);
  EXPECT_EQ(p->recitationScore, 7);
  EXPECT_EQ(p->recitationMaxScore, 10);
  EXPECT_EQ(p->sessionNotes, u"  "_s);
  EXPECT_EQ(p->memorization, MemorizationLevel::good);
  EXPECT_EQ(p->homework, HomeworkStatus::done);
  EXPECT_EQ(p->interaction, InteractionLevel::active);
  EXPECT_EQ(p->followUpNote, u" well done "_s);
  // exams lists what the lesson has, and examResults what the student has a score row for: two
  // against one here, as eA has no row. The order of exams is not checked.
  ASSERT_EQ(p->exams.size(), 2u);
  ASSERT_EQ(p->examResults.size(), 1u);
  EXPECT_EQ(p->examResults[0].exam.id, u"eB"_s);
  EXPECT_EQ(p->examResults[0].score.score, 8.0);
  EXPECT_EQ(p->customValues, (std::map<QString, std::optional<QString>>{{customField, u"clear"_s}}));
}

// With no attendance row, the values taken from it are empty rather than zero or false, and the
// status is notRecorded, which is different from absent. The follow-up row is still read.
TEST_F(DailyFollowUpProjectionServiceTest, GroupStudentWithoutAttendanceKeepsOnlyTheFollowUp) {
  const auto p = service().resolveProjection(u"g1"_s, u"s2"_s);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->attendance, SessionFollowUpAttendance::notRecorded);
  EXPECT_EQ(p->performanceScore, std::nullopt);
  EXPECT_EQ(p->sessionHomeworkDone, std::nullopt);
  EXPECT_EQ(p->recitationScore, std::nullopt);
  EXPECT_EQ(p->sessionNotes, std::nullopt);
  EXPECT_EQ(p->homework, HomeworkStatus::partial);
  // A level name in another letter case reads as no level.
  EXPECT_EQ(p->memorization, std::nullopt);
  EXPECT_EQ(p->parentPhone, std::nullopt);
  ASSERT_EQ(p->examResults.size(), 1u);
  EXPECT_TRUE(p->examResults[0].score.isAbsent);
  EXPECT_TRUE(p->customValues.empty());
}

// A private lesson borrows the name and subject of the student's own group, but groupId and the
// group's chat link stay empty, although gA has a link.
TEST_F(DailyFollowUpProjectionServiceTest, PrivateLessonReadsTheSessionRowAndTheStudentsOwnGroup) {
  const auto p = service().resolveProjection(u"p1"_s, u"s3"_s);
  ASSERT_TRUE(p.has_value());
  EXPECT_FALSE(p->isGroupSession);
  EXPECT_EQ(p->groupId, std::nullopt);
  EXPECT_EQ(p->groupName, u"Group gA"_s);
  EXPECT_EQ(p->subjectName, u"Math"_s);
  EXPECT_EQ(p->whatsappGroupLink, std::nullopt);
  EXPECT_EQ(p->attendance, SessionFollowUpAttendance::attended);
  // The text 'not_done' on the sessions row becomes false here, the same value a group lesson gets
  // from is_homework_done = 0.
  EXPECT_EQ(p->sessionHomeworkDone, false);
  EXPECT_EQ(p->performanceScore, 5);
  EXPECT_EQ(p->recitationScore, 9);
  EXPECT_EQ(p->recitationMaxScore, std::nullopt);
  EXPECT_EQ(p->sessionNotes, u"n"_s);
  EXPECT_EQ(p->memorization, MemorizationLevel::weak);
  EXPECT_TRUE(p->exams.empty());
}

// Three outcomes to keep apart: a student who is not part of the lesson gives nullopt, a lesson
// with neither group nor student gives an empty list, and a lesson that is absent or soft-deleted
// throws.
TEST_F(DailyFollowUpProjectionServiceTest, StudentsOutsideTheLessonAndMissingLessons) {
  EXPECT_EQ(service().resolveProjection(u"g1"_s, u"s3"_s), std::nullopt);
  EXPECT_EQ(service().resolveProjection(u"p1"_s, u"s1"_s), std::nullopt);
  addLesson({.id = u"p2"_s, .when = at(2024, 3, 6, 10)});
  EXPECT_TRUE(service().projectionsForSession(u"p2"_s).empty());

  // s1 is this lesson's own student, so the error comes from the deletion and not from his being
  // an outsider.
  addLesson({.id = u"gone"_s, .when = at(2024, 3, 6, 10), .student = u"s1"_s, .deleted = true});
  for (const auto& id : {u"gone"_s, u"nope"_s}) {
    try {
      (void)service().resolveProjection(id, u"s1"_s);
      // Without this line a call that returned normally would let the test pass.
      ADD_FAILURE() << "no error for " << id.toStdString();
    } catch (const LessonStateError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), u"Session not found: "_s + id);
    }
  }
}

TEST_F(DailyFollowUpProjectionServiceTest, RosterKeepsASoftDeletedStudentAndSkipsAMissingRow) {
  // This read stores the roster, which must happen while Badr is still active; the test is about a
  // student deleted after he was put on it.
  auto first = service().projectionsForSession(u"g1"_s);
  ASSERT_EQ(first.size(), 2u);
  c().execute("UPDATE students SET is_deleted = 1, deleted_at = 1 WHERE id = 's2'");
  c().execute("PRAGMA foreign_keys = OFF");
  c().execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('g1:ghost', 'g1', 'ghost')");
  c().execute("PRAGMA foreign_keys = ON");
  const auto again = service().projectionsForSession(u"g1"_s);
  // Sorting leaves the roster order out of this test, which is about who is listed.
  QStringList ids;
  for (const auto& p : again) ids << p.studentId;
  ids.sort();
  EXPECT_EQ(ids, (QStringList{u"s1"_s, u"s2"_s}));
}

TEST_F(DailyFollowUpProjectionServiceTest, GroupLessonOutsideTheWindowHasNoStudents) {
  // 20 February lies after the memberships began (1 February) but before the group started (1
  // March), so nobody is due in the lesson.
  addLesson({.id = u"early"_s, .when = at(2024, 2, 20, 18), .group = u"gA"_s});
  EXPECT_TRUE(service().projectionsForSession(u"early"_s).empty());
}

}  // namespace
}  // namespace quorvi::testing

namespace quorvi::testing {
namespace {

// The period read equals the per-lesson read, field by field, and writes
// the same rosters: g2 has none yet, and Badr's attendance row on it is deleted.
TEST_F(DailyFollowUpProjectionServiceTest, ManyLessonsReadEqualsTheReadOfEachLesson) {
  addLesson({.id = u"g2"_s, .when = at(2024, 3, 7, 18), .group = u"gA"_s, .status = u"completed"_s});
  addAttendance(u"g2"_s, u"s2"_s, true, u"absent"_s);
  addAttendance(u"g2"_s, u"s1"_s, false, u"attended"_s);
  // A maximum of 0 with a score of 3 is an odd pair that both reads have to pass on alike.
  addExam(u"eC"_s, u"g2"_s, u"C quiz"_s, 0);
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES ('eC:s2', 'eC', 's2', 3, 0)");
  addLesson({.id = u"p2"_s, .when = at(2024, 3, 8, 10), .student = u"s3"_s, .status = u"absent"_s});

  QStringList ids = {u"g1"_s, u"p1"_s, u"g2"_s, u"p2"_s};
  std::vector<SessionData> lessons;
  for (const auto& id : ids) lessons.push_back(*sessions().getSessionById(id));
  // The read of many lessons must come first. Had the per-lesson reads run before it, they would
  // have written g2's roster and left this call nothing to add.
  const auto many = service().projectionsForSessions(lessons);
  const qint64 rosterAfterMany = c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64();
  EXPECT_GT(rosterAfterMany, 0);
  ASSERT_EQ(many.size(), ids.size());
  // Results stand in the order of the lessons passed in, so many[i] belongs to lessons[i]. The mix
  // of group and private lessons would show a shifted index.
  for (size_t i = 0; i < lessons.size(); ++i) {
    const auto one = service().projectionsForSession(lessons[i].id);
    EXPECT_FALSE(one.empty()) << lessons[i].id.toStdString();
    EXPECT_EQ(many[i], one) << lessons[i].id.toStdString();
  }
  // An unchanged count shows that the per-lesson reads found every roster row already written.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster")->toInt64(), rosterAfterMany);
  // Complete rosters are read as they are; a member who joined since is added.
  EXPECT_EQ(service().projectionsForSessions(lessons), many);
  addMember(u"gA"_s, u"s3"_s, at(2024, 2, 1));
  const auto grown = service().projectionsForSessions(lessons);
  ASSERT_EQ(grown.size(), lessons.size());
  // g1 stands first in the list: its two students become three once Camil joins.
  EXPECT_EQ(grown[0].size(), many[0].size() + 1);
  for (size_t i = 0; i < lessons.size(); ++i)
    EXPECT_EQ(grown[i], service().projectionsForSession(lessons[i].id)) << lessons[i].id.toStdString();
  EXPECT_TRUE(service().projectionsForSessions({}).empty());
}

// The students and groups met while checking the rosters are not read again;
// the lesson's other roster students (one who left, one inactive) and the
// groups only a student names are read on their own. Both give the rows the
// per-lesson read gives, with the lesson's group among those read or not.
TEST_F(DailyFollowUpProjectionServiceTest, RowsMetCheckingRostersEqualThoseReadAlone) {
  // Dina has no group of her own, and Eman's own group is gA although she attends gB. Both must be
  // shown under the lesson's group.
  c().execute("INSERT INTO students (id, teacher_id, name, status, group_id, parent_phone) VALUES "
              "('s4', '1', 'Dina', 'active', NULL, '0144'), ('s5', '1', 'Eman', 'inactive', 'gA', '0155')");
  addGroup(u"gB"_s, at(2024, 3, 1));
  c().execute("UPDATE student_groups SET whatsapp_group_link = 'https://chat/b' WHERE id = 'gB'");
  addMember(u"gB"_s, u"s1"_s, at(2024, 2, 1));
  // The last date is when Dina left: 20 March, after the lesson of 6 March.
  addMember(u"gB"_s, u"s4"_s, at(2024, 2, 1), at(2024, 3, 20));
  addMember(u"gB"_s, u"s5"_s, at(2024, 2, 1));
  addLesson({.id = u"b1"_s, .when = at(2024, 3, 6, 18), .group = u"gB"_s, .status = u"completed"_s});
  // The roster is written by hand, since it holds students whom a check of current members might
  // not bring in.
  c().execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES "
              "('b1:s1', 'b1', 's1'), ('b1:s4', 'b1', 's4'), ('b1:s5', 'b1', 's5')");
  addAttendance(u"b1"_s, u"s4"_s, false, u"absent"_s);

  // In the first list gA is known only as Camil's own group; in the second g1 brings it in as a
  // lesson's group too. Both routes must give equal rows.
  for (const QStringList& ids : {QStringList{u"b1"_s, u"p1"_s}, QStringList{u"p1"_s, u"g1"_s, u"b1"_s}}) {
    std::vector<SessionData> lessons;
    for (const auto& id : ids) lessons.push_back(*sessions().getSessionById(id));
    const auto many = service().projectionsForSessions(lessons);
    ASSERT_EQ(many.size(), lessons.size());
    for (size_t i = 0; i < lessons.size(); ++i)
      EXPECT_EQ(many[i], service().projectionsForSession(lessons[i].id)) << ids.join(u',').toStdString();
  }
  const auto b1 = service().projectionsForSession(u"b1"_s);
  QStringList seen;
  // Name, group and phone are joined into one string per student, so a single comparison covers
  // them and a failure prints them all. The order is checked as well, though ids and names sort
  // alike here.
  for (const auto& p : b1) seen << p.studentId + u'=' + p.studentName + u'/' + p.groupName + u'/' + p.parentPhone.value_or(u""_s);
  EXPECT_EQ(seen, (QStringList{u"s1=Ali/Group gB/0100"_s, u"s4=Dina/Group gB/0144"_s, u"s5=Eman/Group gB/0155"_s}));
  EXPECT_EQ(b1.front().whatsappGroupLink, std::optional<QString>(u"https://chat/b"_s));
}

// Rosters of more lessons than one write takes are written in several
// transactions; the connection's page cache and checkpointing come back as
// they were, and what was written is in the database file, not only its log.
TEST_F(DailyFollowUpProjectionServiceTest, AManyBatchRosterRewriteLeavesTheConnectionAsItWas) {
  std::vector<SessionData> lessons;
  // One lesson a day for 450 days from 10 March 2024, all within both memberships, needs 450 x 2 =
  // 900 roster rows.
  for (int day = 0; day < 450; ++day) {
    const QString id = u"m"_s + QString::number(day);
    addLesson({.id = id, .when = at(2024, 3, 10, 18).addDays(day), .group = u"gA"_s, .status = u"completed"_s});
    lessons.push_back(*sessions().getSessionById(id));
  }
  const auto setting = [&](const char* pragma) { return c().scalar(pragma)->toInt64(); };
  const qint64 cacheSize = setting("PRAGMA cache_size");
  const qint64 autoCheckpoint = setting("PRAGMA wal_autocheckpoint");
  const qint64 fileBefore = QFileInfo(accountFile()).size();

  const auto projected = service().projectionsForSessions(lessons);
  ASSERT_EQ(projected.size(), lessons.size());
  for (size_t i = 0; i < lessons.size(); ++i) EXPECT_EQ(projected[i].size(), 2u) << lessons[i].id.toStdString();
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id LIKE 'm%'")->toInt64(), 900);
  EXPECT_EQ(setting("PRAGMA cache_size"), cacheSize);
  EXPECT_EQ(setting("PRAGMA wal_autocheckpoint"), autoCheckpoint);
  // The new rows' pages were copied from the log into the file.
  EXPECT_GT(QFileInfo(accountFile()).size(), fileBefore);

  // Inside a caller's transaction the rows are written all the same.
  c().execute("DELETE FROM group_session_roster");
  // The rosters were just emptied, so all 900 rows have to be written again. SQLite does not
  // accept BEGIN inside an open transaction, which makes this a separate path from the read above.
  c().transaction([&] { EXPECT_EQ(service().projectionsForSessions(lessons), projected); });
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM group_session_roster WHERE session_id LIKE 'm%'")->toInt64(), 900);
  EXPECT_EQ(setting("PRAGMA cache_size"), cacheSize);
  EXPECT_EQ(setting("PRAGMA wal_autocheckpoint"), autoCheckpoint);
}

}  // namespace
}  // namespace quorvi::testing
