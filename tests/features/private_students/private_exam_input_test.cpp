/*
 * Checks the handling of typed exam numbers: filtering characters, parsing them, and validating
 * the total and the score. Parsing accepts Western and Eastern Arabic digits, and the error
 * functions take the raw text together with a flag for the English or Arabic message.
 */
#include "features/private_students/domain/private_exam_input.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(PrivateExamInputTest, ReadsEasternDigitsAndTheArabicDecimalSeparator) {
  const std::vector<std::pair<QString, std::optional<double>>> cases = {
      {u"١٢٫٥"_s, 12.5}, {u" 12.5 "_s, 12.5}, {u"٢٠"_s, 20.0}, {u""_s, std::nullopt},
      {u"."_s, std::nullopt}, {u"1.2.3"_s, std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(PrivateExamInput::number(text), value) << text.toStdString();
  // Filtering drops letters and the minus sign but neither converts digits nor limits separators,
  // so its result can still be text that number() rejects.
  EXPECT_EQ(PrivateExamInput::filtered(u"1a2-٣٫b.4e"), u"12٣٫.4");
}

TEST(PrivateExamInputTest, TotalIsAtLeastOneAndRoundsHalfAwayFromZero) {
  // 0.6 would round to 1, yet it is refused because the minimum applies to the typed value before
  // rounding.
  EXPECT_TRUE(PrivateExamInput::totalError(u"0.6", true).has_value());
  EXPECT_EQ(PrivateExamInput::totalError(u"", true), u"Please enter a valid total score"_s);
  EXPECT_EQ(PrivateExamInput::totalError(u"0", false), u"يرجى إدخال درجة نهائية صحيحة"_s);
  EXPECT_FALSE(PrivateExamInput::totalError(u"1.4", true).has_value());
  EXPECT_EQ(PrivateExamInput::roundedTotal(1.4), 1);
  EXPECT_EQ(PrivateExamInput::roundedTotal(2.5), 3);
  EXPECT_EQ(PrivateExamInput::roundedTotal(10.4), 10);
}

TEST(PrivateExamInputTest, ScoreIsCheckedAgainstTheTypedTotal) {
  EXPECT_FALSE(PrivateExamInput::scoreError(u"10.3", u"10.4", false, true).has_value())
      << "the sheet lets it through; the service refuses it against the stored total";
  EXPECT_FALSE(PrivateExamInput::scoreError(u"99", u"20", true, true).has_value()) << "absent: not checked";
  // A blank score is accepted as not entered, while text that is no number gets the range message.
  EXPECT_FALSE(PrivateExamInput::scoreError(u"  ", u"20", false, true).has_value());
  EXPECT_EQ(PrivateExamInput::scoreError(u"21", u"20", false, true), u"The score must be between 0 and 20"_s);
  EXPECT_EQ(PrivateExamInput::scoreError(u"x", u"20", false, false), u"الدرجة يجب أن تكون بين ٠ و٢٠"_s);
}

}  // namespace
}  // namespace quorvi
