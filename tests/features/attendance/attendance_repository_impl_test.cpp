// Student lookups (literal search texts, a shared code), the scan context of
// a student and the merged attendance log.
#include "features/attendance/data/attendance_repository_impl.h"

#include "features/attendance/domain/attendance_use_cases.h"

#include "attendance_test_support.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

class AttendanceRepositoryImplTest : public AttendanceRecorderFixture {
protected:
  // A failed lookup is recorded as a test failure and gives an empty list instead of stopping the
  // test, so a check for "no hits" cannot pass on a read that broke.
  QStringList ids(const Result<std::vector<Student>>& students) {
    EXPECT_TRUE(students.has_value());
    QStringList out;
    if (students)
      for (const Student& s : *students) out << s.id;
    return out;
  }
  void setStudent(const QString& id, const char* column, const QString& value) {
    // A column name cannot be bound as a parameter, so it is put into the SQL text; callers must
    // pass only a literal column name. The value and the id are bound.
    c().execute(QStringLiteral("UPDATE students SET %1 = ? WHERE id = ?").arg(QString::fromLatin1(column)), {value, id});
  }
};

TEST_F(AttendanceRepositoryImplTest, ABarcodeFindsByCodeOrIdAndNeverADeletedStudent) {
  setStudent(u"s1"_s, "code", u"C-100"_s);
  const auto byCode = attendanceRepository->getStudentByBarcode(u"C-100"_s);
  ASSERT_TRUE(byCode.has_value());
  // Two layers are opened here: the outer Result says whether the read worked, the inner optional
  // whether a student was found.
  EXPECT_EQ((*byCode)->id, u"s1"_s);
  EXPECT_EQ((*byCode)->groupIds, QStringList{u"g"_s});
  EXPECT_EQ((*attendanceRepository->getStudentByBarcode(u"s2"_s))->name, u"Badr"_s);
  // An unknown code is a successful read with an empty optional, so has_value() is asked of the
  // optional inside the Result.
  EXPECT_FALSE(attendanceRepository->getStudentByBarcode(u"C-999"_s)->has_value());
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's2'");
  EXPECT_FALSE(attendanceRepository->getStudentByBarcode(u"s2"_s)->has_value());
}

TEST_F(AttendanceRepositoryImplTest, ACodeOfTwoStudentsMarksNoOne) {
  setStudent(u"s1"_s, "code", u"DUP"_s);
  setStudent(u"s2"_s, "code", u"DUP"_s);
  const auto found = attendanceRepository->getStudentByBarcode(u"DUP"_s);
  // Two holders of one code give a Validation failure, not the first row found, so no mark can go
  // to the wrong student.
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error().kind(), FailureKind::Validation);
  EXPECT_EQ(found.error().message(), u"More than one student has this code."_s);
  // An id is unique: a code equal to another student's id still finds that one.
  setStudent(u"s3"_s, "code", u"s1"_s);
  EXPECT_EQ((*attendanceRepository->getStudentByBarcode(u"s1"_s))->id, u"s1"_s);
}

TEST_F(AttendanceRepositoryImplTest, SearchTextsAreTakenLiterally) {
  setStudent(u"s1"_s, "name", u"Ali 100%"_s);
  setStudent(u"s2"_s, "name", u"Badr_x"_s);
  setStudent(u"s3"_s, "name", u"C\\amil"_s);
  // As an SQL LIKE wildcard, % would match all three names; taken literally it is found only in
  // "Ali 100%". The underscore and backslash checks below work the same way.
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"%"_s)), QStringList{u"s1"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"_"_s)), QStringList{u"s2"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"\\"_s)), QStringList{u"s3"_s});
  // The capital A of "Ali" is hit by a small a, so the search ignores case.
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"a"_s)), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  // A quote put straight into the SQL text would end the string literal there; as a plain search
  // text it just matches no name.
  EXPECT_TRUE(ids(attendanceRepository->searchStudentByName(u"' OR 1=1 --"_s)).isEmpty());
}

TEST_F(AttendanceRepositoryImplTest, APhoneSearchCoversTheParentsPhoneWithoutNormalising) {
  setStudent(u"s1"_s, "phone", u"01001234567"_s);
  setStudent(u"s2"_s, "parent_phone", u"01119876543"_s);
  // The four digits end the parent's number 01119876543, so the match may lie anywhere in the
  // number and in either column.
  EXPECT_EQ(ids(attendanceRepository->searchStudentByPhone(u"6543"_s)), QStringList{u"s2"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByPhone(u"0100"_s)), QStringList{u"s1"_s});
  // Without its space the text would be 0100123, which begins the number of s1. The space is kept,
  // so nothing matches.
  EXPECT_TRUE(ids(attendanceRepository->searchStudentByPhone(u"0100 123"_s)).isEmpty());
}

TEST_F(AttendanceRepositoryImplTest, SearchesFoldArabicSpellingsAndDigits) {
  setStudent(u"s1"_s, "name", u"أحمد سامي"_s);
  setStudent(u"s2"_s, "name", u"محمد على"_s);
  setStudent(u"s3"_s, "name", u"فاطمة"_s);
  setStudent(u"s3"_s, "phone", u"01012345678"_s);
  // The stored name has a hamza on its alef and the query has none; two lines down from here in
  // the test the query carries extra vowel signs instead. Both the stored name and the typed text
  // therefore have to be folded.
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"احمد"_s)), QStringList{u"s1"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"علي"_s)), QStringList{u"s2"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"فاطمه"_s)), QStringList{u"s3"_s});
  EXPECT_EQ(ids(attendanceRepository->searchStudentByName(u"أَحْمَد"_s)), QStringList{u"s1"_s});
  // Arabic-Indic digits are read as 010, which begins the number of s3.
  EXPECT_EQ(ids(attendanceRepository->searchStudentByPhone(u"٠١٠"_s)), QStringList{u"s3"_s});
}

TEST_F(AttendanceRepositoryImplTest, TheScanContextCarriesMarksHomeworkAndGroupNames) {
  addLessonRow(u"L0"_s, at(2024, 3, 3, 10, 0), u"g"_s, std::nullopt);
  addLessonRow(u"LX"_s, at(2024, 3, 10, 11, 0), u"g"_s, std::nullopt, u"cancelled"_s);
  addAttendance(u"L0"_s, u"s1"_s, false, u"late"_s);
  // A private lesson has no attendance row: its mark is the status of the session itself, and
  // updated_at serves as the time of the mark.
  c().execute("UPDATE sessions SET status = 'attended', updated_at = ? WHERE id = 'P1'", {at(2024, 3, 10, 9, 30)});
  c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, homework) VALUES "
              "('f1', 'L1', 's1', 'notDone'), ('f2', 'L0', 's1', 'bogus')");
  const auto sessions = attendanceRepository->getStudentScanSessions(student(u"s1"_s));
  ASSERT_TRUE(sessions.has_value());
  QStringList order;
  for (const AttendanceScanSession& s : *sessions) order << s.session.id;
  // Lessons come in order of their start, and the cancelled LX is still among them; dropping it is
  // left to the use case.
  EXPECT_EQ(order, (QStringList{u"L0"_s, u"P1"_s, u"L1"_s, u"LX"_s}));
  EXPECT_EQ((*sessions)[0].attendanceStatus, u"late"_s);
  // The stored homework word "bogus" is no known status. It is read as no homework status and does
  // not fail the whole lookup.
  EXPECT_FALSE((*sessions)[0].homeworkStatus.has_value());
  EXPECT_EQ((*sessions)[0].groupName, u"Group g"_s);
  EXPECT_EQ((*sessions)[1].attendanceStatus, u"attended"_s);
  EXPECT_EQ((*sessions)[1].recordedAt, at(2024, 3, 10, 9, 30));
  EXPECT_FALSE((*sessions)[1].groupName.has_value());
  EXPECT_EQ((*sessions)[2].homeworkStatus, HomeworkStatus::notDone);
  EXPECT_FALSE((*sessions)[2].attendanceStatus.has_value());

  // Through the use case: the cancelled lesson is dropped, L1 (10:00) ended.
  ResolveAttendanceScanUseCase resolve(*attendanceRepository, clock.fn());
  const auto resolution = resolve.call(student(u"s1"_s));
  ASSERT_TRUE(resolution.has_value());
  EXPECT_EQ(resolution->type, AttendanceScanResolutionType::endedToday);
  EXPECT_EQ(resolution->primary->session.id, u"L1"_s);
  EXPECT_EQ(resolution->sessions.size(), 3u);
}

TEST_F(AttendanceRepositoryImplTest, AFormerMemberKeepsRecordedLessonsOnly) {
  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's2'", {at(2024, 3, 5)});
  addLessonRow(u"L0"_s, at(2024, 3, 3, 10, 0), u"g"_s, std::nullopt);
  addLessonRow(u"L9"_s, at(2024, 3, 7, 10, 0), u"g"_s, std::nullopt);
  addAttendance(u"L9"_s, u"s2"_s);
  const auto sessions = attendanceRepository->getStudentScanSessions(student(u"s2"_s));
  ASSERT_TRUE(sessions.has_value());
  QStringList order;
  for (const AttendanceScanSession& s : *sessions) order << s.session.id;
  // s2 left on 5 March. L0 on 3 March lies before that and stays without a mark, L9 on 7 March
  // stays because it was marked, and the unmarked L1 on 10 March is gone.
  EXPECT_EQ(order, (QStringList{u"L0"_s, u"L9"_s}));
}

TEST_F(AttendanceRepositoryImplTest, TheLogMergesGroupRowsAndPrivateLessonsNewestFirst) {
  ASSERT_TRUE(recorder->record(student(u"s2"_s), u"L1"_s, std::nullopt, u"attended"_s).has_value());
  // The minute between the two marks fixes their order; with equal times, newest first would not
  // decide which comes on top.
  clock.advanceSecs(60);
  ASSERT_TRUE(recorder->record(student(u"s1"_s), u"P1"_s, std::nullopt, u"absent"_s).has_value());
  const auto today = attendanceRepository->getTodayAttendanceLog();
  ASSERT_TRUE(today.has_value());
  ASSERT_EQ(today->size(), 2u);
  // The record of a private lesson carries the id of its session.
  EXPECT_EQ((*today)[0].id, u"P1"_s);
  EXPECT_TRUE((*today)[0].isPrivateLesson());
  EXPECT_EQ((*today)[0].studentName, u"Ali"_s);
  EXPECT_EQ((*today)[0].status, u"absent"_s);
  EXPECT_FALSE((*today)[0].groupName.has_value());
  EXPECT_EQ((*today)[1].studentId, u"s2"_s);
  EXPECT_EQ((*today)[1].groupId, u"g"_s);
  EXPECT_EQ((*today)[1].groupName, u"Group g"_s);
  EXPECT_EQ(attendanceRepository->getAllAttendanceLog()->size(), 2u);
}

}  // namespace
}  // namespace quorvi::testing
