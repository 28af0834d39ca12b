/*
 * Tests the static functions that turn level names, numbers, exam results and dues into the Arabic
 * texts of a report. They need no database, so each test feeds plain values, mostly from a table,
 * and compares the exact string. Input that is absent or unknown has a text of its own instead of
 * an error.
 */
#include "features/daily_followup/domain/daily_follow_up_report_text_renderer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

ExamData examRow(const QString& id, const QString& name, qint64 max) {
  ExamData e;
  e.id = id;
  e.name = name;
  e.maxScore = max;
  return e;
}

// The exam's id is copied into the score so that the two halves of a result agree. The default
// score type is optional, which lets a row exist without a score.
StudentExamResult resultOf(const ExamData& exam, std::optional<double> score, bool absent = false) {
  StudentExamResult r;
  r.exam = exam;
  r.score.examId = exam.id;
  r.score.studentId = u"s1"_s;
  r.score.score = score;
  r.score.isAbsent = absent;
  return r;
}

// Every name goes through all three functions, since a name may be valid for one kind only: "weak"
// is a memorization and an interaction level but no homework status. Matching is exact, so
// "Excellent" and the database's own spelling "not_done" are not recognised.
TEST(DailyFollowUpReportTextRendererTest, LevelNamesGiveTheirReportLabels) {
  const struct {
    std::optional<QString> name;
    QString memorization, interaction, homework;
  } cases[] = {
      {u"excellent"_s, u"ممتاز"_s, u"غير مسجل"_s, u"غير مسجل"_s},
      {u"weak"_s, u"ضعيف"_s, u"ضعيف"_s, u"غير مسجل"_s},
      {u"average"_s, u"غير مسجل"_s, u"متوسط"_s, u"غير مسجل"_s},
      {u"notDone"_s, u"غير مسجل"_s, u"غير مسجل"_s, u"لم يُنجز"_s},
      {u"partial"_s, u"غير مسجل"_s, u"غير مسجل"_s, u"جزئي"_s},
      {u"Excellent"_s, u"غير مسجل"_s, u"غير مسجل"_s, u"غير مسجل"_s},
      {u"not_done"_s, u"غير مسجل"_s, u"غير مسجل"_s, u"غير مسجل"_s},
      {u""_s, u"غير مسجل"_s, u"غير مسجل"_s, u"غير مسجل"_s},
      {std::nullopt, u"غير مسجل"_s, u"غير مسجل"_s, u"غير مسجل"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.value_or(u"<none>"_s).toStdString());
    EXPECT_EQ(DailyFollowUpReportTextRenderer::memorization(c.name), c.memorization);
    EXPECT_EQ(DailyFollowUpReportTextRenderer::interaction(c.name), c.interaction);
    EXPECT_EQ(DailyFollowUpReportTextRenderer::homework(c.name), c.homework);
  }
}

// 8.0 loses its point, and one third prints as many digits as are needed to read back the same
// double.
TEST(DailyFollowUpReportTextRendererTest, NumbersAreWholeWithoutAPointElseShortest) {
  const struct {
    double value;
    QString text;
  } cases[] = {{8.0, u"8"_s}, {7.5, u"7.5"_s}, {0.0, u"0"_s}, {-3.0, u"-3"_s},
               {0.1, u"0.1"_s}, {17.25, u"17.25"_s}, {1.0 / 3.0, u"0.3333333333333333"_s}};
  for (const auto& c : cases) EXPECT_EQ(DailyFollowUpReportTextRenderer::number(c.value), c.text) << c.value;
}

TEST(DailyFollowUpReportTextRendererTest, ExamsLineListsEachExamByNameWithScoreOrAbsence) {
  const ExamData quran = examRow(u"e1"_s, u"Quran"_s, 20);
  const ExamData arabic = examRow(u"e2"_s, u"Arabic"_s, 10);
  const ExamData beta = examRow(u"e3"_s, u"beta"_s, 5);
  const ExamData zed = examRow(u"e4"_s, u"Zed"_s, 5);
  // An exam reads as not taken for any of three reasons: the absent flag, which beats a score of
  // 15, no result row, or a row without a score.
  const struct {
    const char* label;
    std::vector<ExamData> exams;
    std::vector<StudentExamResult> results;
    QString text;
  } cases[] = {
      {"no exams", {}, {}, u"لا يوجد"_s},
      {"fraction", {quran}, {resultOf(quran, 17.5)}, u"Quran: 17.5/20"_s},
      {"whole", {quran}, {resultOf(quran, 18.0)}, u"Quran: 18/20"_s},
      {"absent", {quran}, {resultOf(quran, 15.0, true)}, u"Quran: لم يؤدِ الامتحان"_s},
      {"no row", {quran}, {}, u"Quran: لم يؤدِ الامتحان"_s},
      {"no score", {quran}, {resultOf(quran, std::nullopt)}, u"Quran: لم يؤدِ الامتحان"_s},
      {"name order", {quran, arabic}, {resultOf(quran, 20.0), resultOf(arabic, 9.0)},
       u"Arabic: 9/10، Quran: 20/20"_s},
      // Code units: upper-case Latin before lower-case.
      {"code units", {beta, zed}, {}, u"Zed: لم يؤدِ الامتحان، beta: لم يؤدِ الامتحان"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DailyFollowUpReportTextRenderer::exams(c.exams, c.results), c.text) << c.label;
  }
}

TEST(DailyFollowUpReportTextRendererTest, MonthlyDuesInArabicCurrencyOrNoneDue) {
  EXPECT_EQ(DailyFollowUpReportTextRenderer::monthlyDues(1500, u"EGP"_s), u"١,٥٠٠ ج.م"_s);
  // Dues are shown without a fraction: the .4 disappears.
  EXPECT_EQ(DailyFollowUpReportTextRenderer::monthlyDues(1234567.4, u"EGP"_s), u"١,٢٣٤,٥٦٧ ج.م"_s);
  // Zero and negative balances share one text, so a credit of 20 is not printed as an amount.
  EXPECT_EQ(DailyFollowUpReportTextRenderer::monthlyDues(0, u"EGP"_s), u"لا يوجد مستحقات"_s);
  EXPECT_EQ(DailyFollowUpReportTextRenderer::monthlyDues(-20, u"EGP"_s), u"لا يوجد مستحقات"_s);
}

}  // namespace
}  // namespace quorvi
