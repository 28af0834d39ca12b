/*
 * Covers the summary of a period in two halves: how ParentReportPeriodAggregate is written to JSON
 * and read back, and how ParentReportPeriodAggregator computes it from the follow-up views of
 * single lessons. The JSON tests fix the exact text, including key order and nulls, and then
 * compare the value read back with the first one. The aggregator tests build lessons by hand, with
 * ties, blanks and missing scores, and check counts, averages, order and the newest values.
 * Lessons may be passed in any order, since the entries are sorted by time.
 */
#include "features/parent_reports/domain/parent_report_period_aggregate.h"
#include "features/parent_reports/domain/parent_report_period_aggregator.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Local time on purpose: the JSON carries no zone offset, so the expected texts hold in whatever
// zone the tests run.
QDateTime aggregateAt(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// The period ends on the last millisecond of its seventh day, so `to` still belongs to it.
ParentReportPeriodAggregate emptyWeek() {
  ParentReportPeriodAggregate a;
  a.type = ParentReportPeriodType::thisWeek;
  a.from = aggregateAt(2025, 3, 1);
  a.to = aggregateAt(2025, 3, 7, 23, 59, 59, 999);
  return a;
}

TEST(ParentReportPeriodAggregateTest, EmptyPeriodWritesEveryKeyAndReadsBackTheSame) {
  const ParentReportPeriodAggregate a = emptyWeek();
  // Empty values are written as 0, null or [] and no key is left out. The comparison is on text,
  // so a change in key order fails as well.
  EXPECT_EQ(report_json::compact(a.toJson()).toStdString(),
            R"({"type":"thisWeek","from":"2025-03-01T00:00:00.000","to":"2025-03-07T23:59:59.999",)"
            R"("sessionsCount":0,"presentCount":0,"lateCount":0,"absentCount":0,"excusedCount":0,)"
            R"("homeworkDoneCount":0,"homeworkEvaluatedCount":0,"averagePerformanceScore":null,)"
            R"("recitationAverageRatio":null,"examEntries":[],"customFieldSummaries":[],"notesCount":0,)"
            R"("mostRecentNote":null,"mostRecentNoteDate":null,"sessionEntries":[]})");
  EXPECT_EQ(ParentReportPeriodAggregate::fromJson(a.toJson()), a);
}

TEST(ParentReportPeriodAggregateTest, RatioIsAlwaysARealAndEntriesKeepTheirNulls) {
  ParentReportPeriodAggregate a = emptyWeek();
  // A whole ratio must still be written as 1.0, while the average score is an integer and is
  // written as 4.
  a.recitationAverageRatio = 1.0;
  a.averagePerformanceScore = 4;
  // A lesson with nothing recorded: its five optional values must appear as null, not vanish.
  a.sessionEntries = {{u"l1"_s, aggregateAt(2025, 3, 2, 17), SessionFollowUpAttendance::notRecorded, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
  // The option counts are a list of pairs but are written as an object, and they must keep their
  // order: reading them back sorted by key could break the equality below.
  a.customFieldSummaries = {{u"f1"_s, u"السلوك"_s, true, {{u"ممتاز"_s, 2}, {u"جيد"_s, 1}}, u"جيد"_s,
                             aggregateAt(2025, 3, 5, 17)}};
  const ParentReportJson json = a.toJson();
  const std::string text = report_json::compact(json).toStdString();
  EXPECT_NE(text.find(R"("averagePerformanceScore":4,"recitationAverageRatio":1.0,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"sessionId":"l1","sessionDate":"2025-03-02T17:00:00.000","attendance":"notRecorded",)"
                      R"("homeworkDone":null,"recitationScore":null,"recitationMaxScore":null,"performanceScore":null,)"
                      R"("note":null})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"({"fieldId":"f1","fieldLabel":"السلوك","isSelect":true,"optionCounts":{"ممتاز":2,"جيد":1},)"
                      R"("mostRecentValue":"جيد","mostRecentDate":"2025-03-05T17:00:00.000"})"),
            std::string::npos)
      << text;
  EXPECT_EQ(ParentReportPeriodAggregate::fromJson(json), a);
}

TEST(ParentReportPeriodAggregateTest, MissingOptionalKeysTakeTheirDefaults) {
  ParentReportJson json = emptyWeek().toJson();
  for (const char* key : {"examEntries", "customFieldSummaries", "sessionEntries", "notesCount"}) json.erase(key);
  // One summary with nothing but its id and label. The inner braces hold two key-value pairs,
  // which makes them a JSON object inside the array.
  json["customFieldSummaries"] = ParentReportJson::array({{{"fieldId", "f"}, {"fieldLabel", "Behaviour"}}});
  const ParentReportPeriodAggregate a = ParentReportPeriodAggregate::fromJson(json);
  EXPECT_EQ(a.notesCount, 0);
  EXPECT_TRUE(a.examEntries.empty() && a.sessionEntries.empty());
  ASSERT_EQ(a.customFieldSummaries.size(), 1u);
  EXPECT_FALSE(a.customFieldSummaries[0].isSelect);
  EXPECT_TRUE(a.customFieldSummaries[0].optionCounts.empty());

  ParentReportJson unknown = emptyWeek().toJson();
  // "week" is not a known name; the valid one is "thisWeek". An unknown type throws a state error
  // instead of falling back to some period.
  unknown["type"] = "week";
  EXPECT_THROW((void)ParentReportPeriodAggregate::fromJson(unknown), ParentReportStateError);
  ParentReportJson missingCount = emptyWeek().toJson();
  // Unlike notesCount, which reads as 0 when missing, the attendance counts are required, and a
  // missing one throws a type error.
  missingCount.erase("lateCount");
  EXPECT_THROW((void)ParentReportPeriodAggregate::fromJson(missingCount), ParentReportTypeError);
}

// The aggregator over hand-made follow-up views.
StudentSessionFollowUpProjection lesson(const QString& id, const QDateTime& at,
                                        SessionFollowUpAttendance attendance = SessionFollowUpAttendance::attended) {
  // Scores, homework and notes stay unset, so a test adds just what it wants counted.
  StudentSessionFollowUpProjection p;
  p.sessionId = id;
  p.studentId = u"s1"_s;
  p.sessionDate = at;
  p.attendance = attendance;
  return p;
}

// The lessons below store their custom values under the field's id ("sel"), not under its key
// ("custom_sel"). A select field gets two options, whose ids "a" and "b" stand for the labels
// "Calm" and "Busy".
FollowUpFieldConfig customField(const QString& id, FollowUpFieldValueType type) {
  FollowUpFieldConfig f;
  f.id = id;
  f.key = u"custom_"_s + id;
  f.name = u"Field "_s + id;
  f.valueType = type;
  if (type == FollowUpFieldValueType::select) f.options = {{u"a"_s, u"Calm"_s}, {u"b"_s, u"Busy"_s}};
  return f;
}

TEST(ParentReportPeriodAggregatorTest, NoLessonsGiveZerosAndEmptyLists) {
  // The configured field has no value in the period, so it gets no summary and the result equals
  // an aggregate with only type and dates set.
  const auto a = ParentReportPeriodAggregator::aggregate({customField(u"f"_s, FollowUpFieldValueType::text)},
                                                         aggregateAt(2025, 3, 1), {},
                                                         aggregateAt(2025, 3, 31, 23, 59, 59, 999),
                                                         ParentReportPeriodType::thisMonth);
  ParentReportPeriodAggregate expected;
  expected.type = ParentReportPeriodType::thisMonth;
  expected.from = aggregateAt(2025, 3, 1);
  expected.to = aggregateAt(2025, 3, 31, 23, 59, 59, 999);
  EXPECT_EQ(a, expected);
}

TEST(ParentReportPeriodAggregatorTest, CountsAveragesNotesEntriesAndFields) {
  using A = SessionFollowUpAttendance;
  auto first = lesson(u"l1"_s, aggregateAt(2025, 3, 3, 17), A::attended);
  first.performanceScore = 3;
  first.recitationScore = 7;
  first.recitationMaxScore = 10;
  // Partial homework counts as evaluated but not as done.
  first.homework = HomeworkStatus::partial;
  first.sessionNotes = u"  first note "_s;
  // The text value is blank and must not count as an answer.
  first.customValues = {{u"sel"_s, u"a"_s}, {u"txt"_s, u"  "_s}};
  // Same instant as the first lesson, to fix what happens on equal times.
  auto second = lesson(u"l2"_s, aggregateAt(2025, 3, 3, 17), A::late);
  second.performanceScore = 4;
  second.recitationScore = 10;
  second.recitationMaxScore = 10;
  second.sessionHomeworkDone = true;
  second.homework = HomeworkStatus::notDone;  // the lesson's own flag wins
  second.followUpNote = u"same time"_s;
  // "zz" is not an option of the field, so it has no label and is counted under its raw value.
  second.customValues = {{u"sel"_s, u"zz"_s}, {u"txt"_s, u"kind"_s}};
  // Passed third but dated first, so the result shows whether the lessons are sorted.
  auto earlier = lesson(u"l0"_s, aggregateAt(2025, 3, 1, 9), A::absent);
  earlier.recitationScore = 5;
  earlier.recitationMaxScore = 0;  // no maximum: not in the ratio
  earlier.customValues = {{u"sel"_s, u"a"_s}};
  ExamData quiz;
  quiz.id = u"e1"_s;
  quiz.name = u"Quiz"_s;
  quiz.maxScore = 20;
  // A copy of the quiz, so the oral exam has the maximum of 20 too.
  ExamData oral = quiz;
  oral.id = u"e2"_s;
  oral.name = u"Oral"_s;
  earlier.exams = {quiz, oral};
  StudentExamResult taken;
  taken.exam = quiz;
  taken.score.examId = u"e1"_s;
  taken.score.score = 15.0;
  StudentExamResult absent;
  absent.exam = oral;
  absent.score.examId = u"e2"_s;
  absent.score.score = 12.0;
  // Absence outweighs the score of 12 set above: the entry is marked not taken and carries no
  // score.
  absent.score.isAbsent = true;
  earlier.examResults = {taken, absent};
  const auto excused = lesson(u"l3"_s, aggregateAt(2025, 3, 4, 8), A::excused);
  const auto unknown = lesson(u"l4"_s, aggregateAt(2025, 3, 2, 8), A::notRecorded);

  const std::vector<FollowUpFieldConfig> fields = {customField(u"sel"_s, FollowUpFieldValueType::select),
                                                   customField(u"txt"_s, FollowUpFieldValueType::text),
                                                   customField(u"none"_s, FollowUpFieldValueType::text)};
  const auto a = ParentReportPeriodAggregator::aggregate(fields, aggregateAt(2025, 3, 1),
                                                         {first, second, earlier, excused, unknown},
                                                         aggregateAt(2025, 3, 31, 23, 59, 59, 999),
                                                         ParentReportPeriodType::thisMonth);
  // All five lessons count, while the four attendance counts add up to 4: the lesson with no
  // recorded attendance is in the total only.
  EXPECT_EQ(a.sessionsCount, 5);
  EXPECT_EQ(a.presentCount, 1);  // late is not present
  EXPECT_EQ(a.lateCount, 1);
  EXPECT_EQ(a.absentCount, 1);
  EXPECT_EQ(a.excusedCount, 1);
  // Only the first two lessons have homework: one partial, one done through its own flag.
  EXPECT_EQ(a.homeworkEvaluatedCount, 2);
  EXPECT_EQ(a.homeworkDoneCount, 1);
  EXPECT_EQ(a.averagePerformanceScore, 4);  // 3.5 rounds up
  ASSERT_TRUE(a.recitationAverageRatio);
  // 7 of 10 and 10 of 10 give 0.85; the score of 5 without a maximum is left out.
  EXPECT_DOUBLE_EQ(*a.recitationAverageRatio, 0.85);
  // Equal times: the note met first stays the most recent.
  EXPECT_EQ(a.notesCount, 2);
  // The note is trimmed, and the follow-up note of the second lesson counts as a note as well.
  EXPECT_EQ(a.mostRecentNote, u"first note"_s);
  EXPECT_EQ(a.mostRecentNoteDate, aggregateAt(2025, 3, 3, 17));

  ASSERT_EQ(a.examEntries.size(), 2u);
  EXPECT_EQ(a.examEntries[0], (PeriodExamEntry{u"l0"_s, aggregateAt(2025, 3, 1, 9), u"Quiz"_s, 20, 15.0, false}));
  EXPECT_EQ(a.examEntries[1], (PeriodExamEntry{u"l0"_s, aggregateAt(2025, 3, 1, 9), u"Oral"_s, 20, std::nullopt, true}));

  QStringList order;
  for (const auto& e : a.sessionEntries) order << e.sessionId;
  // By date: 1 March, 2 March, the two of 3 March in the order they were passed, then 4 March.
  EXPECT_EQ(order, (QStringList{u"l0"_s, u"l4"_s, u"l1"_s, u"l2"_s, u"l3"_s}));
  // The indexes below refer to this sorted order, so entry 2 is the first lesson and entry 1 the
  // one without attendance.
  EXPECT_EQ(a.sessionEntries[2].homeworkDone, false);
  EXPECT_EQ(a.sessionEntries[2].note, u"first note"_s);
  EXPECT_EQ(a.sessionEntries[3].homeworkDone, true);
  EXPECT_EQ(a.sessionEntries[1].attendance, SessionFollowUpAttendance::notRecorded);

  // The field "none" has no value in any lesson and gets no summary.
  ASSERT_EQ(a.customFieldSummaries.size(), 2u);
  const PeriodCustomFieldSummary& sel = a.customFieldSummaries[0];
  EXPECT_TRUE(sel.isSelect);
  // Two lessons chose "a", which is shown by its label as Calm 2; the unknown value follows with
  // 1.
  EXPECT_EQ(sel.optionCounts, (std::vector<std::pair<QString, int>>{{u"Calm"_s, 2}, {u"zz"_s, 1}}));
  // Sorted by time, the later of the two equal-time values is the newest.
  EXPECT_EQ(sel.mostRecentValue, u"zz"_s);
  EXPECT_EQ(sel.mostRecentDate, aggregateAt(2025, 3, 3, 17));
  const PeriodCustomFieldSummary& txt = a.customFieldSummaries[1];
  EXPECT_FALSE(txt.isSelect);
  EXPECT_TRUE(txt.optionCounts.empty());
  // The blank value of the first lesson is skipped, so "kind" is the only answer.
  EXPECT_EQ(txt.mostRecentValue, u"kind"_s);
  EXPECT_EQ(txt.fieldLabel, u"Field txt"_s);
}

TEST(ParentReportPeriodAggregatorTest, ExamWithoutResultOrScoreIsNotTaken) {
  auto p = lesson(u"l1"_s, aggregateAt(2025, 3, 3, 17));
  ExamData exam;
  exam.id = u"e"_s;
  exam.name = u"Final"_s;
  exam.maxScore = 50;
  p.exams = {exam};
  // The lesson lists the exam but holds no results at all.
  EXPECT_TRUE(ParentReportPeriodAggregator::examEntriesFor(p)[0].notTaken);
  StudentExamResult unscored;
  // A result is matched to its exam by the id in its score; its own `exam` is left unset here.
  unscored.score.examId = u"e"_s;
  StudentExamResult later = unscored;
  later.score.score = 40.0;
  // Both results are for the same exam. The first has no score, so the exam stays not taken and
  // the 40 of the second is ignored.
  p.examResults = {unscored, later};  // the first result counts
  const auto entries = ParentReportPeriodAggregator::examEntriesFor(p);
  EXPECT_TRUE(entries[0].notTaken);
  EXPECT_EQ(entries[0].score, std::nullopt);
}

}  // namespace
}  // namespace quorvi
