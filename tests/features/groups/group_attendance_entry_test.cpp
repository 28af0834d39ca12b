// The attendance records: copy rules, value equality, stored-text mappings,
// the lesson exam and the summary counts.
#include "features/groups/domain/attendance/group_attendance_entry.h"
#include "features/groups/domain/attendance/group_attendance_summary.h"
#include "features/groups/domain/attendance/session_exam.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using Status = GroupAttendanceStatus;

// Each field has a value, so a copy that clears or loses one differs from the original.
GroupAttendanceEntry fullEntry() {
  return GroupAttendanceEntry{.studentId = QStringLiteral("s1"),
                              .status = Status::late,
                              .recitationScore = 7,
                              .recitationMaxScore = 10,
                              .performance = StudentPerformance::good,
                              .note = QStringLiteral("Keep going"),
                              .isHomeworkDone = true,
                              .examScore = 12.5,
                              .examNotTaken = true};
}

// Leaving a field out and giving it std::nullopt are two different requests: the first keeps the
// value, the second clears it. Status and examNotTaken are the exceptions, where std::nullopt
// keeps the value too.
TEST(GroupAttendanceEntryTest, CopyRulesNoneClearsLeftOutKeepsStatusAndExamNotTakenNeverClear) {
  struct Case {
    const char* name;
    GroupAttendanceEntryChanges changes;
    // Applies the expected effect to a fresh full entry. The comparison covers the whole entry, so
    // a copy that also disturbs another field fails.
    std::function<void(GroupAttendanceEntry&)> expected;
  };
  const std::vector<Case> cases = {
      {"nothing given keeps everything", {}, [](GroupAttendanceEntry&) {}},
      {"status none keeps the status", {.status = std::nullopt}, [](GroupAttendanceEntry&) {}},
      {"status replaced", {.status = Status::absent}, [](GroupAttendanceEntry& e) { e.status = Status::absent; }},
      {"recitation score none clears", {.recitationScore = std::nullopt},
       [](GroupAttendanceEntry& e) { e.recitationScore.reset(); }},
      {"recitation maximum none clears", {.recitationMaxScore = std::nullopt},
       [](GroupAttendanceEntry& e) { e.recitationMaxScore.reset(); }},
      {"performance none clears", {.performance = std::nullopt}, [](GroupAttendanceEntry& e) { e.performance.reset(); }},
      {"note none clears", {.note = std::nullopt}, [](GroupAttendanceEntry& e) { e.note.reset(); }},
      {"note replaced", {.note = QStringLiteral("New")}, [](GroupAttendanceEntry& e) { e.note = QStringLiteral("New"); }},
      {"homework none clears", {.isHomeworkDone = std::nullopt},
       [](GroupAttendanceEntry& e) { e.isHomeworkDone.reset(); }},
      {"homework replaced by no", {.isHomeworkDone = false}, [](GroupAttendanceEntry& e) { e.isHomeworkDone = false; }},
      {"exam score none clears", {.examScore = std::nullopt}, [](GroupAttendanceEntry& e) { e.examScore.reset(); }},
      {"exam not taken none keeps", {.examNotTaken = std::nullopt}, [](GroupAttendanceEntry&) {}},
      {"exam not taken replaced", {.examNotTaken = false}, [](GroupAttendanceEntry& e) { e.examNotTaken = false; }},
  };
  for (const Case& c : cases) {
    GroupAttendanceEntry expected = fullEntry();
    c.expected(expected);
    EXPECT_EQ(fullEntry().copyWith(c.changes), expected) << c.name;
  }
}

// Equality goes by value: a cleared note and a changed status that are both put back give an equal
// entry. The editor's dirty check relies on this.
TEST(GroupAttendanceEntryTest, EqualAgainAfterAChangeAndBack) {
  const GroupAttendanceEntry original = fullEntry();
  const GroupAttendanceEntry changed = original.copyWith({.status = Status::present, .note = std::nullopt});
  EXPECT_NE(changed, original);
  EXPECT_EQ(changed.copyWith({.status = Status::late, .note = QStringLiteral("Keep going")}), original);
  EXPECT_EQ(changed.studentId, original.studentId);
}

TEST(GroupAttendanceEntryTest, StoredTextsAndRatingsReadBack) {
  // The stored word for present is "attended"; the enum name is not what goes into the table.
  EXPECT_EQ(groupAttendanceStatusText(Status::present), QStringLiteral("attended"));
  EXPECT_EQ(groupAttendanceStatusText(Status::late), QStringLiteral("late"));
  EXPECT_EQ(groupAttendanceStatusFromText(QStringLiteral("attended")), Status::present);
  EXPECT_EQ(groupAttendanceStatusFromText(QStringLiteral("excused")), Status::excused);
  EXPECT_EQ(groupAttendanceStatusFromText(QStringLiteral("late")), Status::late);
  // Texts without a status of their own, the empty one included, read as absent instead of
  // failing.
  for (const char* other : {"absent", "scheduled", "cancelled", ""})
    EXPECT_EQ(groupAttendanceStatusFromText(QString::fromLatin1(other)), Status::absent) << other;
  EXPECT_EQ(studentPerformanceScore(StudentPerformance::needsImprovement), 1);
  EXPECT_EQ(studentPerformanceScore(StudentPerformance::excellent), 5);
  EXPECT_EQ(studentPerformanceFromScore(1), StudentPerformance::needsImprovement);
  EXPECT_EQ(studentPerformanceFromScore(4), StudentPerformance::veryGood);
  // Ratings run from 1 to 5. A missing score, 0 and 7 give no rating; they are not moved to the
  // nearest end of the range.
  for (const std::optional<qint64> none : {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(7)})
    EXPECT_EQ(studentPerformanceFromScore(none), std::nullopt);
}

TEST(GroupAttendanceEntryTest, RecitationAndExamScoreValidity) {
  // Score and maximum belong together: both missing is valid, one without the other is not. When
  // both are given, the maximum must be above 0 and the score between 0 and the maximum, ends
  // included.
  const auto recitation = [](std::optional<int> score, std::optional<int> max) {
    return GroupAttendanceEntry{.studentId = QStringLiteral("s"), .recitationScore = score, .recitationMaxScore = max}
        .hasValidRecitation();
  };
  EXPECT_TRUE(recitation(std::nullopt, std::nullopt));
  EXPECT_TRUE(recitation(0, 10));
  EXPECT_TRUE(recitation(10, 10));
  EXPECT_FALSE(recitation(11, 10));
  EXPECT_FALSE(recitation(-1, 10));
  EXPECT_FALSE(recitation(5, 0));
  EXPECT_FALSE(recitation(5, std::nullopt));
  EXPECT_FALSE(recitation(std::nullopt, 10));
  // Checked against a maximum of 20: 20 itself passes and 20.5 does not. A missing score is valid,
  // since a student need not have one.
  const auto exam = [](std::optional<double> score) {
    return GroupAttendanceEntry{.studentId = QStringLiteral("s"), .examScore = score}.hasValidExamScore(20);
  };
  EXPECT_TRUE(exam(20));
  EXPECT_TRUE(exam(std::nullopt));
  EXPECT_FALSE(exam(20.5));
  EXPECT_FALSE(exam(-1));
}

TEST(SessionExamTest, ValidityCopyAndEquality) {
  // An exam needs a title that is not blank and a maximum above 0. The id plays no part: the third
  // exam has none and is valid.
  EXPECT_FALSE((SessionExam{std::nullopt, QStringLiteral("   "), 10}).isValid());
  EXPECT_FALSE((SessionExam{std::nullopt, QStringLiteral("Quiz"), 0}).isValid());
  EXPECT_TRUE((SessionExam{std::nullopt, QStringLiteral("Quiz"), 10}).isValid());
  EXPECT_FALSE(SessionExam::empty().isValid());
  const SessionExam stored{QStringLiteral("e1"), QStringLiteral("Quiz"), 10};
  // The id counts for equality, so a stored exam differs from an unsaved one with the same title
  // and maximum.
  EXPECT_NE(stored, (SessionExam{std::nullopt, QStringLiteral("Quiz"), 10}));
  // The arguments are the maximum and then the title. Here std::nullopt keeps the old value,
  // unlike the clearing fields of an attendance entry, and the id is carried over.
  EXPECT_EQ(stored.copyWith(20), (SessionExam{QStringLiteral("e1"), QStringLiteral("Quiz"), 20}));
  EXPECT_EQ(stored.copyWith(std::nullopt, QStringLiteral("Final")),
            (SessionExam{QStringLiteral("e1"), QStringLiteral("Final"), 10}));
}

// The roster size is taken as given and not counted from the entries. With 4 entries and a size of
// 9, the counts are 2 present, 1 late, 0 absent and 1 excused, and the 5 students without an entry
// are not added to the absent ones.
TEST(GroupAttendanceSummaryTest, CountsByStatusWithTheGivenRosterSize) {
  EXPECT_EQ(GroupAttendanceSummary::fromRoster({}, 5), (GroupAttendanceSummary{5, 0, 0, 0, 0}));
  const auto entry = [](Status s) { return GroupAttendanceEntry{.studentId = QStringLiteral("x"), .status = s}; };
  EXPECT_EQ(GroupAttendanceSummary::fromRoster(
                {entry(Status::present), entry(Status::present), entry(Status::late), entry(Status::excused)}, 9),
            (GroupAttendanceSummary{9, 2, 1, 0, 1}));
}

}  // namespace
}  // namespace quorvi
