/*
 * Checks the pure functions that turn lesson and exam rows into what the student report shows:
 * which rows are listed and in what order, their labels, colours and dates, and the homework and
 * exam figures. The helpers build rows in memory with just the fields a case needs, so no database
 * or widget takes part. Selections are compared by row id, which pins membership and order at
 * once. Time enters through a fixed clock and a fixed zone, so results don't depend on the day or
 * machine of the run.
 */
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include "core/theme/app_theme.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include "../../../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Builds an attended lesson unless told otherwise, so a case spells out a status only when the
// status is what it tests.
SessionData lessonRow(QString id, QDateTime when, QString status = u"attended"_s) {
  SessionData s;
  s.id = std::move(id);
  s.scheduledAt = std::move(when);
  s.status = std::move(status);
  return s;
}

std::vector<QString> rowIds(const std::vector<SessionData>& rows) {
  std::vector<QString> out;
  for (const SessionData& r : rows) out.push_back(r.id);
  return out;
}

// The day sets the exam's date within March 2026 and matters only where exams are sorted. A
// missing score and an absence are separate inputs, so a case can combine absence with a score.
StudentExamResult examResult(qint64 maxScore, std::optional<double> score, bool absent = false, int day = 1) {
  StudentExamResult r;
  r.exam.maxScore = maxScore;
  r.exam.date = at(2026, 3, day, 10);
  r.score.score = score;
  r.score.isAbsent = absent;
  return r;
}

TEST(StudentReportViewDataTest, SelectionsOfTheRows) {
  ScopedTimeZone cairo("Africa/Cairo");
  // Noon on 10 March is the cut-off: laterToday, at 18:00 the same day, has not happened yet and
  // must be left out although its status is attended.
  const QDateTime now = at(2026, 3, 10, 12);
  const auto clock = [now] { return now; };

  std::vector<SessionData> rows = {
      lessonRow(u"old"_s, at(2026, 3, 1, 9)),
      lessonRow(u"laterToday"_s, at(2026, 3, 10, 18)),
      lessonRow(u"late"_s, at(2026, 3, 5, 9), u"late"_s),
      lessonRow(u"absent"_s, at(2026, 3, 6, 9), u"absent"_s),
      lessonRow(u"excused"_s, at(2026, 3, 7, 9), u"excused"_s),
      lessonRow(u"scheduled"_s, at(2026, 3, 8, 9), u"scheduled"_s),
      lessonRow(u"cancelled"_s, at(2026, 3, 9, 9), u"cancelled"_s),
      lessonRow(u"deleted"_s, at(2026, 3, 9, 10)),
  };
  // Otherwise this row would qualify, being attended and in the past, so its absence from the
  // result can come only from the deletion flag.
  rows.back().isDeleted = true;
  // Attended, late, absent and excused count as recorded, while scheduled and cancelled do not.
  // The newest comes first: 7, 6, 5, then 1 March.
  EXPECT_EQ(rowIds(StudentReportViewData::recordedSessions(rows, clock)),
            (std::vector<QString>{u"excused"_s, u"absent"_s, u"late"_s, u"old"_s}));

  std::vector<SessionData> hw = {lessonRow(u"a"_s, at(2026, 3, 1)), lessonRow(u"b"_s, at(2026, 3, 2)), lessonRow(u"c"_s, at(2026, 3, 3)),
                                 lessonRow(u"d"_s, at(2026, 3, 4))};
  hw[0].homework = u"done "_s;
  hw[1].homework = u"   "_s;
  hw[2].homework = u"page 12"_s;
  hw[3].homework = u"done"_s;
  hw[3].isDeleted = true;
  // Homework made of spaces counts as none, which drops b, and d is deleted. The other two come
  // newest first.
  EXPECT_EQ(rowIds(StudentReportViewData::homeworkSessions(hw)), (std::vector<QString>{u"c"_s, u"a"_s}));

  std::vector<SessionData> ev = {lessonRow(u"rated"_s, at(2026, 3, 1)), lessonRow(u"spaces"_s, at(2026, 3, 2)),
                                 lessonRow(u"noted"_s, at(2026, 3, 3)), lessonRow(u"gone"_s, at(2026, 3, 4))};
  ev[0].performanceScore = 4;
  ev[1].notes = u"  "_s;
  ev[2].notes = u"good"_s;
  ev[3].performanceScore = 5;
  ev[3].isDeleted = true;
  // A score or a note is enough to count as an evaluation: rated has just the first, noted just
  // the second. Notes of spaces alone don't qualify.
  EXPECT_EQ(rowIds(StudentReportViewData::evaluatedSessions(ev)), (std::vector<QString>{u"noted"_s, u"rated"_s}));
  EXPECT_EQ(ev[0].id, u"rated"_s);  // the input is left alone
}

TEST(StudentReportViewDataTest, LabelsColoursAndDates) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  struct Case {
    QString status, arabic, english;
    QColor colour;
  };
  // The last case is a status the labels don't know: it is shown as stored in both languages, with
  // the neutral colour, instead of an empty label.
  const std::vector<Case> cases = {
      {u"attended"_s, u"تم الحضور"_s, u"Attended"_s, QColor(0x1C9A66)},
      {u"absent"_s, u"غائب"_s, u"Absent"_s, scheme.error},
      {u"excused"_s, u"مُعتذر"_s, u"Excused"_s, QColor(0xE08E0B)},
      {u"postponed"_s, u"postponed"_s, u"postponed"_s, scheme.onSurfaceVariant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    EXPECT_EQ(StudentReportViewData::attendanceStatusLabel(c.status, ar), c.arabic);
    EXPECT_EQ(StudentReportViewData::attendanceStatusLabel(c.status, en), c.english);
    EXPECT_EQ(StudentReportViewData::attendanceStatusColor(c.status, scheme), c.colour);
  }
  EXPECT_EQ(StudentReportViewData::formatDate(u"en", at(2026, 3, 5, 10)), u"5 Mar 2026"_s);
  // Only the ending is compared, which shows that the year is written in Arabic-Indic digits.
  EXPECT_TRUE(StudentReportViewData::formatDate(u"ar", at(2026, 3, 5, 10)).endsWith(u"٢٠٢٦"_s));

  const QMap<QString, QString> groups{{u"g1"_s, u"Group A"_s}};
  SessionData s = lessonRow(u"x"_s, at(2026, 3, 1));
  // Three outcomes: no group gives the general label, a group found in the map gives its name, and
  // an id missing from the map (g9) gives the generic group label.
  EXPECT_EQ(StudentReportViewData::sessionLabel(s, groups, en), u"Study session"_s);
  s.groupId = u"g1"_s;
  EXPECT_EQ(StudentReportViewData::sessionLabel(s, groups, en), u"Group A"_s);
  s.groupId = u"g9"_s;
  EXPECT_EQ(StudentReportViewData::sessionLabel(s, groups, ar), u"حصة مجموعة"_s);
}

TEST(StudentReportViewDataTest, HomeworkAndExamStatistics) {
  std::vector<SessionData> hw(4, lessonRow(u"h"_s, at(2026, 3, 1)));
  hw[0].homework = u"done "_s;
  hw[1].homework = u"not_done"_s;
  hw[2].homework = u"read chapter 2"_s;
  hw[3].homework = u"done"_s;
  // "done " with its trailing space counts as done, making 2. Free text such as "read chapter 2"
  // is neither done nor not done, so it adds to the total alone and 2 + 1 stays below 4.
  EXPECT_EQ(StudentHomeworkStats::from(hw), (StudentHomeworkStats{.total = 4, .done = 2, .notDone = 1}));

  struct Case {
    const char* name;
    std::vector<StudentExamResult> results;
    StudentExamsStats expected;
  };
  // Expected values are the count, the mean percentage and the highest one. 10 of 20 and 100 of
  // 100 give (50 + 100) / 2 = 75, whereas pooling the points would give about 92. An absent
  // student's score of 3 is ignored, and with no usable percentage both figures are empty, not 0.
  const std::vector<Case> cases = {
      {"each exam weighs the same", {examResult(20, 10), examResult(100, 100)}, {2, 75.0, 100.0}},
      {"maximum 0 counts but has no percentage", {examResult(0, 5), examResult(10, 8)}, {2, 80.0, 80.0}},
      {"absent only", {examResult(10, std::nullopt, true), examResult(10, 3, true)}, {2, std::nullopt, std::nullopt}},
      {"none", {}, {0, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StudentExamsStats::from(c.results), c.expected);
  }

  // The exam of day 9 moves ahead of day 1, so its score of 2 is in front.
  const auto sorted = StudentReportViewData::sortedExams({examResult(10, 1, false, 1), examResult(10, 2, false, 9)});
  EXPECT_EQ(sorted.front().score.score, 2.0);
}

}  // namespace
}  // namespace quorvi::testing
