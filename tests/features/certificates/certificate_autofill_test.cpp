/*
 * Tests the service that fills the composer from the teacher's data: groups, students, exams,
 * results and the teacher's name. The fixture writes rows straight into the tables and the service
 * reads them back, so each test sets up its rows before it calls a loader. A student can belong to
 * a group through a membership row or through the group named on the student's own row, and
 * several tests turn on the difference between the two.
 */
#include "features/certificates/data/services/certificate_autofill_service.h"

#include "certificate_test_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

class CertificateAutofillServiceTest : public testing::CertificateDatabaseFixture {
protected:
  // The names run against the ids (g2 is "A group", g1 is "B group"), so a list sorted by id shows
  // up as a wrong order. Group gx is added normally and then marked deleted, which keeps its name
  // and subject readable.
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math'), ('sci', '1', 'Science')");
    group(u"g1"_s, u"B group"_s, u"math"_s, u"Grade 3"_s);
    group(u"g2"_s, u"A group"_s, std::nullopt, std::nullopt);
    group(u"gx"_s, u"Old group"_s, u"sci"_s, u"Grade 1"_s);
    c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'gx'");
    service_ = std::make_unique<CertificateAutofillService>(*db);
  }
  void group(const QString& id, const QString& name, std::optional<QString> subject, std::optional<QString> grade) {
    c().execute("INSERT INTO student_groups (id, teacher_id, name, subject_id, grade) VALUES (?, '1', ?, ?, ?)",
                {id, name, subject, grade});
  }
  // Sets the group on the student's own row and adds no membership; tests that need one call
  // member() as well.
  void student(const QString& id, const QString& name, std::optional<QString> groupId,
               std::optional<QString> grade = std::nullopt, std::optional<QString> subject = std::nullopt) {
    c().execute("INSERT INTO students (id, teacher_id, name, group_id, grade, subject_id) VALUES (?, '1', ?, ?, ?, ?)",
                {id, name, groupId, grade, subject});
  }
  // A time in left_at marks a member who has left; null marks a current one.
  void member(const QString& groupId, const QString& studentId, bool left = false) {
    c().execute("INSERT INTO group_members (group_id, student_id, left_at) VALUES (?, ?, ?)",
                {groupId, studentId, left ? SqlValue(qint64(1'700'000'000)) : SqlValue()});
  }
  static QStringList idsOf(const std::vector<CertificateStudentOption>& options) {
    QStringList ids;
    for (const auto& o : options) ids << o.id;
    return ids;
  }
  CertificateAutofillService& service() { return *service_; }
  std::unique_ptr<CertificateAutofillService> service_;
};

TEST_F(CertificateAutofillServiceTest, GroupsCountTheirCurrentMembers) {
  student(u"s1"_s, u"Sara"_s, u"g2"_s);  // in both groups; her row names only the last
  member(u"g1"_s, u"s1"_s);
  member(u"g2"_s, u"s1"_s);
  student(u"s2"_s, u"Omar"_s, u"g1"_s);
  member(u"g1"_s, u"s2"_s);
  student(u"s3"_s, u"Gone"_s, u"g1"_s);
  member(u"g1"_s, u"s3"_s);
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's3'");
  student(u"s4"_s, u"Left"_s, std::nullopt);
  member(u"g1"_s, u"s4"_s, true);
  const std::vector<CertificateGroupOption> groups = service().loadGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], (CertificateGroupOption{u"g2"_s, u"A group"_s, 1, std::nullopt, std::nullopt}));
  // Sara and Omar make the 2. The deleted student and the one who left are not counted, though
  // both still have a membership row.
  EXPECT_EQ(groups[1], (CertificateGroupOption{u"g1"_s, u"B group"_s, 2, u"Grade 3"_s, u"Math"_s}));

  // Sorted by name, so Omar (s2) comes before Sara (s1).
  EXPECT_EQ(idsOf(service().loadStudents(u"g1"_s)), (QStringList{u"s2"_s, u"s1"_s}));
  EXPECT_EQ(idsOf(service().loadStudents(u"g2"_s)), QStringList{u"s1"_s});
  const auto inG1 = service().loadStudents(u"g1"_s);
  EXPECT_EQ(inG1[1].groupId, u"g1"_s);  // listed under the group asked for
  EXPECT_EQ(inG1[1].groupName, u"B group"_s);
  // Without a group the list holds every student who is not deleted, by name: Left, Omar, Sara.
  // Leaving a group does not take a student off it.
  EXPECT_EQ(idsOf(service().loadStudents()), (QStringList{u"s4"_s, u"s2"_s, u"s1"_s}));
}

TEST_F(CertificateAutofillServiceTest, StudentFallsBackToItsGroupsGradeAndSubject) {
  student(u"a"_s, u"A"_s, u"g1"_s);                                    // no membership rows: its own group
  student(u"b"_s, u"B"_s, u"g1"_s, u""_s, u"sci"_s);                   // an empty grade stays empty
  student(u"c"_s, u"C"_s, u"gx"_s);                                    // a deleted group still names it
  const auto all = service().loadStudents();
  ASSERT_EQ(all.size(), 3u);
  // Grade and subject are missing on the student's own row, so both come from g1.
  EXPECT_EQ(all[0], (CertificateStudentOption{u"a"_s, u"A"_s, u"g1"_s, u"B group"_s, u"Grade 3"_s, u"Math"_s}));
  EXPECT_EQ(all[1].grade, u""_s);
  // The student's own subject wins over the group's Math.
  EXPECT_EQ(all[1].subjectName, u"Science"_s);
  EXPECT_EQ(all[2].groupName, u"Old group"_s);
  // With no membership rows at all, the group on the student's row decides who is listed.
  EXPECT_EQ(idsOf(service().loadStudents(u"g1"_s)), (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(CertificateAutofillServiceTest, ExamsAndRanksWithTies) {
  for (const char* id : {"s1", "s2", "s3", "s4", "s5", "s6"}) student(QString::fromLatin1(id), QString::fromLatin1(id), u"g1"_s);
  c().execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES "
              "('e1', 'g1', 'Quiz', 1700000000, 20), ('e2', 'g1', 'Final', 1800000000, 50), "
              "('e3', 'g1', 'Gone', 1900000000, 10)");
  c().execute("UPDATE exams SET is_deleted = 1 WHERE id = 'e3'");
  const auto exams = service().loadExams(u"g1"_s);
  ASSERT_EQ(exams.size(), 2u);
  // Newest first: the Final is dated later than the Quiz. The deleted exam is left out although
  // its date is the latest.
  EXPECT_EQ(exams[0].id, u"e2"_s);
  EXPECT_EQ(exams[0].maxScore, 50);

  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
              "('x1', 'e1', 's1', 18, 0), ('x2', 'e1', 's2', 17, 0), ('x3', 'e1', 's3', 17, 0), "
              "('x4', 'e1', 's4', 15, 0), ('x5', 'e1', 's5', 19, 1), ('x6', 'e1', 's6', NULL, 0)");
  const auto results = service().loadExamResults(u"e1"_s);
  // Scores 18, 17, 17, 15 give ranks 1, 2, 2, 4: a tie shares a rank and the next one skips ahead.
  // The absent s5 has the highest stored score, 19, but gets no rank and does not push s1 down; s6
  // has no score to rank.
  const std::pair<const char*, std::optional<int>> ranks[] = {{"s1", 1}, {"s2", 2}, {"s3", 2}, {"s4", 4},
                                                              {"s5", std::nullopt}, {"s6", std::nullopt}};
  for (const auto& [id, rank] : ranks) EXPECT_EQ(results.at(QString::fromLatin1(id)).rank, rank) << id;
  EXPECT_EQ(results.at(u"s5"_s).score, std::nullopt);  // absent: no score
  EXPECT_TRUE(results.at(u"s5"_s).isAbsent);
}

TEST_F(CertificateAutofillServiceTest, TeacherName) {
  c().execute("UPDATE teachers SET name = '  Mona  '");
  EXPECT_EQ(service().loadTeacherName(), u"Mona"_s);
  // A name of spaces is empty once trimmed, and that reads as no name rather than as an empty one.
  c().execute("UPDATE teachers SET name = '   '");
  EXPECT_EQ(service().loadTeacherName(), std::nullopt);
}

}  // namespace
}  // namespace quorvi
