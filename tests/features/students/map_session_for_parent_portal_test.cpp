/*
 * Checks how one lesson, its optional attendance row, the group's exams and the student's scores
 * become the JSON summary for the parent portal. The mapping tests start from small builders,
 * change the fields they are about and read the keys of the result; two further tests call the
 * projection and the date text directly. The build time is a constant, so whether a lesson is over
 * or still to come never depends on the clock.
 */
#include "features/students/data/services/parent_portal_session_summary.h"

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Plays the part of "now" in every mapping. Most lessons here lie five days earlier and so count
// as held.
const QDateTime kBuildTime(QDate(2026, 3, 15), QTime(12, 0));

// An attended lesson without an attendance row. Passing nullopt as the group makes it a private
// lesson.
SessionWithAttendance lessonAt(const QDateTime& at, std::optional<QString> group = u"g1"_s) {
  SessionWithAttendance entry;
  entry.session.id = u"lesson"_s;
  entry.session.scheduledAt = at;
  entry.session.groupId = std::move(group);
  entry.session.status = u"attended"_s;
  return entry;
}

// Sets the status and nothing else, so the optional values stay null and the fallback to the
// lesson row can be seen.
GroupAttendanceData attendanceRow(const QString& status = u"attended"_s) {
  GroupAttendanceData row;
  row.status = status;
  return row;
}

ExamData examOn(const QString& id, const QString& group, const QDateTime& date) {
  ExamData exam;
  exam.id = id;
  exam.groupId = group;
  exam.name = u"Exam "_s + id;
  exam.date = date;
  exam.maxScore = 20;
  return exam;
}

// Scores are looked up by exam id. The student is the same s1 that scoreRow() writes.
PortalSessionInputs inputsWith(std::vector<ExamData> exams = {}, QHash<QString, ExamScoreData> scores = {}) {
  return {.studentId = u"s1"_s, .buildTime = kBuildTime, .currentGroupExams = std::move(exams),
          .scoresByExamId = std::move(scores)};
}

// A row may exist without a mark (nullopt), and `absent` may be true beside a mark; the two are
// tested apart.
ExamScoreData scoreRow(const QString& examId, std::optional<double> value, bool absent = false) {
  ExamScoreData row;
  row.examId = examId;
  row.studentId = u"s1"_s;
  row.score = value;
  row.isAbsent = absent;
  return row;
}

// The choice is made field by field: a value set on the attendance row wins, a null one leaves the
// lesson's. Recitation is the exception, as the lesson's 5 of 10 never reaches the summary.
TEST(MapSessionForParentPortalTest, AttendanceValuesWinOnlyWhenSetElseTheLessonRowCounts) {
  auto entry = lessonAt(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
  entry.session.performanceScore = 3;
  entry.session.notes = u"lesson note"_s;
  entry.session.homework = u"not_done"_s;
  entry.session.recitationScore = 5;
  entry.session.recitationMaxScore = 10;

  // No attendance row: the lesson row, and no recitation.
  auto summary = mapSessionForParentPortal(entry, inputsWith());
  EXPECT_EQ(summary["performance"], 3);
  EXPECT_EQ(summary["notes"], "lesson note");
  EXPECT_EQ(summary["homework"], false);
  EXPECT_TRUE(summary["recitationScore"].is_null());
  EXPECT_TRUE(summary["recitationMaxScore"].is_null());

  // An attendance row with nulls still falls back to the lesson row.
  entry.attendance = attendanceRow();
  summary = mapSessionForParentPortal(entry, inputsWith());
  EXPECT_EQ(summary["performance"], 3);
  EXPECT_EQ(summary["notes"], "lesson note");
  EXPECT_EQ(summary["homework"], false);
  EXPECT_TRUE(summary["recitationScore"].is_null());

  // Each value differs from the lesson's, so the result shows its source: 5 against 3, done
  // against not done, 8 of 9 against 5 of 10.
  entry.attendance->performanceScore = 5;
  entry.attendance->notes = u"row note"_s;
  entry.attendance->isHomeworkDone = true;
  entry.attendance->recitationScore = 8;
  entry.attendance->recitationMaxScore = 9;
  summary = mapSessionForParentPortal(entry, inputsWith());
  EXPECT_EQ(summary["performance"], 5);
  EXPECT_EQ(summary["notes"], "row note");
  EXPECT_EQ(summary["homework"], true);
  EXPECT_EQ(summary["recitationScore"], 8);
  EXPECT_EQ(summary["recitationMaxScore"], 9);
}

TEST(MapSessionForParentPortalTest, LessonHomeworkTextAndStatusMapping) {
  struct Case {
    std::optional<QString> homework;
    BackendJson expected;
  };
  // Only the two known words become a boolean. A partial or missing homework gives JSON null,
  // which isn't the same as false.
  for (const Case& k : {Case{u"done"_s, true}, Case{u"not_done"_s, false}, Case{u"partial"_s, nullptr},
                        Case{std::nullopt, nullptr}}) {
    // Without an attendance row the lesson's homework text alone decides.
    auto entry = lessonAt(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), std::nullopt);
    entry.session.homework = k.homework;
    EXPECT_EQ(mapSessionForParentPortal(entry, inputsWith())["homework"], k.expected)
        << k.homework.value_or(u"<null>"_s).toStdString();
  }

  struct StatusCase {
    QString status;
    BackendJson expected;
  };
  for (const StatusCase& k : {StatusCase{u"attended"_s, "present"}, StatusCase{u"absent"_s, "absent"},
                              StatusCase{u"late"_s, "late"}, StatusCase{u"excused"_s, "excused"},
                              StatusCase{u"scheduled"_s, nullptr}, StatusCase{u"other"_s, nullptr}}) {
    auto entry = lessonAt(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // The lesson itself stays attended in every case, so the result can only come from the
    // attendance row. For "scheduled" and "other" it is null and doesn't fall back to the lesson's
    // status.
    entry.session.status = u"attended"_s;
    entry.attendance = attendanceRow(k.status);
    EXPECT_EQ(mapSessionForParentPortal(entry, inputsWith())["status"], k.expected) << k.status.toStdString();
  }
}

TEST(MapSessionForParentPortalTest, FutureLessonIsUpcomingWithoutDailyScore) {
  // One minute after the build time is enough to be upcoming, even though the attendance row says
  // attended. The plain performance value of 5 is still passed on; only the daily score and its
  // category are held back.
  auto entry = lessonAt(kBuildTime.addSecs(60));
  entry.attendance = attendanceRow(u"attended"_s);
  entry.attendance->performanceScore = 5;
  const auto summary = mapSessionForParentPortal(entry, inputsWith());
  EXPECT_EQ(summary["status"], "upcoming");
  EXPECT_TRUE(summary["dailyPerformanceScore"].is_null());
  EXPECT_TRUE(summary["dailyPerformanceCategory"].is_null());
  EXPECT_EQ(summary["performance"], 5);

  // The same lesson held: it is scored.
  entry.session.scheduledAt = kBuildTime;
  const auto held = mapSessionForParentPortal(entry, inputsWith());
  EXPECT_EQ(held["status"], "present");
  EXPECT_TRUE(held["dailyPerformanceScore"].is_number());
  EXPECT_TRUE(held["dailyPerformanceCategory"].is_string());
}

TEST(MapSessionForParentPortalTest, FirstExamOfTheGroupOnTheLessonDayIsMatched) {
  const QDateTime lessonTime(QDate(2026, 3, 10), QTime(9, 0));
  // The order of the list decides, not the time of day: `first` at 23:30 is taken although
  // `second` at 8:00 is nearer to the lesson at 9:00. The calendar day counts too, so 23:59 on the
  // day before doesn't match although it is only about nine hours away.
  const std::vector<ExamData> exams{
      examOn(u"otherGroup"_s, u"g2"_s, lessonTime),
      examOn(u"dayBefore"_s, u"g1"_s, QDateTime(QDate(2026, 3, 9), QTime(23, 59))),
      examOn(u"first"_s, u"g1"_s, QDateTime(QDate(2026, 3, 10), QTime(23, 30))),
      examOn(u"second"_s, u"g1"_s, QDateTime(QDate(2026, 3, 10), QTime(8, 0))),
  };
  const QHash<QString, ExamScoreData> scores{{u"first"_s, scoreRow(u"first"_s, 12.5)},
                                             {u"second"_s, scoreRow(u"second"_s, 20)}};
  const auto summary = mapSessionForParentPortal(lessonAt(lessonTime), inputsWith(exams, scores));
  EXPECT_EQ(summary["examName"], "Exam first");
  EXPECT_EQ(summary["examScore"], 12.5);
  EXPECT_EQ(summary["examMaxScore"], 20);

  // A private lesson on the same day matches nothing.
  const auto alone = mapSessionForParentPortal(lessonAt(lessonTime, std::nullopt), inputsWith(exams, scores));
  EXPECT_TRUE(alone["examName"].is_null());
  EXPECT_TRUE(alone["examMaxScore"].is_null());
  EXPECT_EQ(alone["isGroupSession"], false);
}

TEST(MapSessionForParentPortalTest, MatchedExamScoreIsNullWhenAbsentOrUnrecorded) {
  const QDateTime lessonTime(QDate(2026, 3, 10), QTime(9, 0));
  const std::vector<ExamData> exams{examOn(u"e1"_s, u"g1"_s, lessonTime)};
  struct Case {
    const char* name;
    QHash<QString, ExamScoreData> scores;
  };
  // The absent student has a mark of 14 on record, and it must not show: absence outweighs it. The
  // exam's name appears in all three cases, because the match rests on group and day and not on a
  // score.
  for (const Case& k : {Case{"absent", {{u"e1"_s, scoreRow(u"e1"_s, 14, true)}}}, Case{"no row", {}},
                        Case{"empty score", {{u"e1"_s, scoreRow(u"e1"_s, std::nullopt)}}}}) {
    const auto summary = mapSessionForParentPortal(lessonAt(lessonTime), inputsWith(exams, k.scores));
    EXPECT_EQ(summary["examName"], "Exam e1") << k.name;
    EXPECT_TRUE(summary["examScore"].is_null()) << k.name;
  }
}

TEST(MapSessionForParentPortalTest, ProjectionCarriesTheMatchedExamAndItsResult) {
  const QDateTime lessonTime(QDate(2026, 3, 10), QTime(9, 0));
  auto entry = lessonAt(lessonTime);
  entry.attendance = attendanceRow(u"late"_s);
  entry.attendance->performanceScore = 4;
  entry.attendance->recitationScore = 3;
  entry.attendance->recitationMaxScore = 5;
  // The attendance row leaves homework unset, so the true expected below has to come from this
  // text.
  entry.session.homework = u"done"_s;
  const auto exam = examOn(u"e1"_s, u"g1"_s, lessonTime);
  const auto score = scoreRow(u"e1"_s, 10);

  // The exam and its score are passed as pointers, where null means there is none.
  const auto projection = parent_portal_session::projectionForPortalSession(entry, u"s1"_s, &exam, &score);
  EXPECT_EQ(projection.sessionId, u"lesson"_s);
  EXPECT_EQ(projection.studentId, u"s1"_s);
  EXPECT_EQ(projection.sessionDate, lessonTime);
  EXPECT_TRUE(projection.isGroupSession);
  EXPECT_EQ(projection.groupId, std::optional<QString>(u"g1"_s));
  EXPECT_EQ(projection.attendance, SessionFollowUpAttendance::late);
  EXPECT_EQ(projection.performanceScore, std::optional<qint64>(4));
  EXPECT_EQ(projection.sessionHomeworkDone, std::optional<bool>(true));
  EXPECT_EQ(projection.recitationScore, std::optional<qint64>(3));
  EXPECT_EQ(projection.recitationMaxScore, std::optional<qint64>(5));
  ASSERT_EQ(projection.exams.size(), 1u);
  ASSERT_EQ(projection.examResults.size(), 1u);
  // Compares the complete score row, not only the mark of 10.
  EXPECT_EQ(projection.examResults[0].score, score);
  // The projection is given no group name and no custom values, so both stay empty.
  EXPECT_TRUE(projection.groupName.isEmpty());
  EXPECT_TRUE(projection.customValues.empty());

  // An exam without a score row is the lesson's exam, with no result.
  const auto unscored = parent_portal_session::projectionForPortalSession(entry, u"s1"_s, &exam, nullptr);
  EXPECT_EQ(unscored.exams.size(), 1u);
  EXPECT_TRUE(unscored.examResults.empty());
}

TEST(MapSessionForParentPortalTest, DatesAreLocalWithMilliseconds) {
  // The text ends without an offset or a Z, so it reads as local time. The milliseconds keep three
  // digits even when they are zero.
  EXPECT_EQ(parent_portal_session::dateText(QDateTime(QDate(2025, 3, 1), QTime(0, 0))), "2025-03-01T00:00:00.000");
  EXPECT_EQ(parent_portal_session::dateText(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59, 999))),
            "2025-03-31T23:59:59.999");
}

}  // namespace
}  // namespace quorvi
