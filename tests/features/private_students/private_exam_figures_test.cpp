/*
 * Checks how an exam result becomes a score text, a percentage and a tone, and how several results
 * become an average. Each case runs the same result through the English and Arabic texts, then
 * feeds the percentage, if there is one, to the text and tone functions.
 */
#include "features/private_students/domain/private_exam_figures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// An absent result may still carry a score, which lets the tests show that absence wins over it.
StudentExamResult figuresResult(std::optional<double> score, qint64 max, bool absent = false) {
  StudentExamResult r;
  r.exam.maxScore = max;
  r.score.score = score;
  r.score.isAbsent = absent;
  return r;
}

TEST(PrivateExamFiguresTest, ScoreTextPercentAndTone) {
  struct FigureCase {
    StudentExamResult result;
    const char16_t* english;
    const char16_t* arabic;
    std::optional<QString> percentEn;
    std::optional<PrivateExamTone> tone;
  };
  // 17.5 of 20 is 87.5 percent and reads 88%. The absent row holds a 14 that must not appear, and
  // a missing score gives a dash; neither has a percentage or a tone.
  const std::vector<FigureCase> cases = {
      {figuresResult(17.5, 20), u"17.5/20", u"١٧.٥/٢٠", u"88%"_s, PrivateExamTone::green},
      {figuresResult(10, 20), u"10/20", u"١٠/٢٠", u"50%"_s, PrivateExamTone::primary},
      {figuresResult(9, 20), u"9/20", u"٩/٢٠", u"45%"_s, PrivateExamTone::error},
      {figuresResult(14, 20, true), u"Absent", u"غائب", std::nullopt, std::nullopt},
      {figuresResult(std::nullopt, 20), u"—", u"—", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrivateExamFigures::scoreText(u"en", c.result), QString::fromUtf16(c.english));
    EXPECT_EQ(PrivateExamFigures::scoreText(u"ar", c.result), QString::fromUtf16(c.arabic));
    const auto p = PrivateExamFigures::percentOf(c.result);
    EXPECT_EQ(p ? std::optional<QString>(PrivateExamFigures::percentText(u"en", *p)) : std::nullopt, c.percentEn);
    EXPECT_EQ(p ? std::optional<PrivateExamTone>(PrivateExamFigures::toneOf(*p)) : std::nullopt, c.tone);
  }
}

TEST(PrivateExamFiguresTest, AverageNeedsTwoPercentages) {
  // The absent result yields no percentage, which leaves one value and therefore no average.
  EXPECT_FALSE(PrivateExamFigures::averageOf({figuresResult(10, 20), figuresResult(5, 20, true)}).has_value());
  const auto avg = PrivateExamFigures::averageOf({figuresResult(10, 20), figuresResult(15, 20), figuresResult(3, 20, true)});
  ASSERT_TRUE(avg.has_value());
  // The percentages 50 and 75 average to 62.5. Counting the absent result as zero would pull this
  // down to about 41.7.
  EXPECT_DOUBLE_EQ(*avg, 62.5);
  EXPECT_EQ(PrivateExamFigures::percentText(u"en", *avg), u"63%");
  EXPECT_EQ(PrivateExamFigures::percentText(u"ar", *avg), u"٦٣٪");
}

}  // namespace
}  // namespace quorvi
