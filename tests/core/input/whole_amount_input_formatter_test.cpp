#include "core/input/whole_amount_input_formatter.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(WholeAmountInputFormatterTest, NormalizeMapsBothArabicDigitRangesAndDropsSeparators) {
  const struct {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("١٢٥٠"), QStringLiteral("1250")},
      {QStringLiteral("۱۲۵۰"), QStringLiteral("1250")},
      {QStringLiteral("٣۳3"), QStringLiteral("333")},
      {QStringLiteral("1,250"), QStringLiteral("1250")},
      {QStringLiteral("1 250\t"), QStringLiteral("1250")},
      {QStringLiteral("١٬٢٥٠"), QStringLiteral("1250")},
      {QStringLiteral("12.5"), QStringLiteral("12.5")},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAmountInputFormatter::normalize(c.in), c.out) << c.in.toStdString();
}

TEST(WholeAmountInputFormatterTest, EditsAreRefusedKeptOrNormalisedWithTheCursorAtTheEnd) {
  const AmountFieldValue old{QStringLiteral("12"), 1, 1};
  const struct {
    const char* name;
    AmountFieldValue typed;
    AmountFieldValue shown;
  } cases[] = {
      {"arabic digits normalised, cursor at end", {QStringLiteral("١٢٥٠"), 2, 2}, {QStringLiteral("1250"), 4, 4}},
      {"comma separator pasted", {QStringLiteral("1,250"), 5, 5}, {QStringLiteral("1250"), 4, 4}},
      {"decimal refused", {QStringLiteral("12.5"), 4, 4}, old},
      {"arabic decimal separator refused", {QStringLiteral("12٫5"), 4, 4}, old},
      {"minus refused", {QStringLiteral("-12"), 1, 1}, old},
      {"letter refused", {QStringLiteral("12a"), 3, 3}, old},
      {"all deleted", {QString(), 0, 0}, {QString(), 0, 0}},
      {"leading zeros kept", {QStringLiteral("007"), 3, 3}, {QStringLiteral("007"), 3, 3}},
      {"mid edit keeps the cursor", {QStringLiteral("192"), 2, 2}, {QStringLiteral("192"), 2, 2}},
      {"mid edit with a selection keeps it", {QStringLiteral("1923"), 1, 3}, {QStringLiteral("1923"), 1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAmountInputFormatter::formatEditUpdate(old, c.typed), c.shown) << c.name;
}

TEST(WholeAmountInputFormatterTest, AsAValidatorRefusesOrRewritesTheText) {
  WholeAmountInputFormatter formatter;
  QString text = QStringLiteral("١,٢٥٠");
  int pos = 1;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  EXPECT_EQ(text, QStringLiteral("1250"));
  EXPECT_EQ(pos, 4);
  text = QStringLiteral("12.5");
  pos = 3;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Invalid);
  text = QString();
  pos = 0;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  text = QStringLiteral("150");
  pos = 1;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  EXPECT_EQ(pos, 1);
}

}  // namespace
}  // namespace quorvi
