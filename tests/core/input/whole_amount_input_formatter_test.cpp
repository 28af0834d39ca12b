/*
 * Checks how typed text is turned into a whole amount, first as a plain mapping, then as an edit
 * that also places the cursor, and last as a validator that rewrites the field's text in place.
 * Text that is no whole amount stays exactly as typed and is refused, and the reason for it can be
 * turned into a message in either language.
 */
#include "core/input/whole_amount_input_formatter.h"

#include <gtest/gtest.h>

#include <QStringList>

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

TEST(WholeAmountInputFormatterTest, EditsAreKeptAsTypedOrNormalisedWithTheCursorAtTheEnd) {
  // The numbers after the text are the two ends of the selection, and equal numbers are a plain
  // cursor. The old value is the same for each case, so the result can differ only through the
  // typed one.
  const AmountFieldValue old{QStringLiteral("12"), 1, 1};
  const struct {
    const char* name;
    AmountFieldValue typed;
    AmountFieldValue shown;
  } cases[] = {
      {"arabic digits normalised, cursor at end", {QStringLiteral("١٢٥٠"), 2, 2}, {QStringLiteral("1250"), 4, 4}},
      {"comma separator pasted", {QStringLiteral("1,250"), 5, 5}, {QStringLiteral("1250"), 4, 4}},
      // Refused text is shown as typed, never shortened into another amount.
      {"decimal kept as typed", {QStringLiteral("12.5"), 4, 4}, {QStringLiteral("12.5"), 4, 4}},
      {"arabic decimal separator kept", {QStringLiteral("12٫5"), 4, 4}, {QStringLiteral("12٫5"), 4, 4}},
      {"minus kept", {QStringLiteral("-12"), 1, 1}, {QStringLiteral("-12"), 1, 1}},
      {"letter kept", {QStringLiteral("12a"), 3, 3}, {QStringLiteral("12a"), 3, 3}},
      {"all deleted", {QString(), 0, 0}, {QString(), 0, 0}},
      {"leading zeros kept", {QStringLiteral("007"), 3, 3}, {QStringLiteral("007"), 3, 3}},
      {"mid edit keeps the cursor", {QStringLiteral("192"), 2, 2}, {QStringLiteral("192"), 2, 2}},
      {"mid edit with a selection keeps it", {QStringLiteral("1923"), 1, 3}, {QStringLiteral("1923"), 1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAmountInputFormatter::formatEditUpdate(old, c.typed), c.shown) << c.name;
}

TEST(WholeAmountInputFormatterTest, AsAValidatorRefusesOrRewritesTheText) {
  WholeAmountInputFormatter formatter;
  // Dropping the comma turns five characters into four, so the cursor does not stay at 1 but moves
  // to the new end, 4.
  QString text = QStringLiteral("١,٢٥٠");
  int pos = 1;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  EXPECT_EQ(text, QStringLiteral("1250"));
  EXPECT_EQ(pos, 4);
  text = QStringLiteral("12.5");
  pos = 3;
  // A line edit keeps Intermediate text but does not report it as acceptable input; Invalid would
  // make it reject the keystroke.
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Intermediate) << "kept, but never an acceptable amount";
  EXPECT_EQ(text, QStringLiteral("12.5"));
  // Empty text is acceptable, so a caller that needs an amount has to check for emptiness itself.
  text = QString();
  pos = 0;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  text = QStringLiteral("150");
  pos = 1;
  EXPECT_EQ(formatter.validate(text, pos), QValidator::Acceptable);
  EXPECT_EQ(pos, 1);
}

TEST(WholeAmountInputFormatterTest, SaysWhyATextIsNotAWholeAmount) {
  const struct {
    QString text;
    // No value means empty text or a whole amount once digits are mapped and separators dropped.
    // The Arabic comma in the 12 and 5 case counts as a decimal separator, whereas the ASCII comma
    // only groups digits.
    std::optional<WholeAmountRefusal> refusal;
  } cases[] = {
      {QString(), std::nullopt},
      {QStringLiteral("1250"), std::nullopt},
      {QStringLiteral("١٢٥٠"), std::nullopt},
      {QStringLiteral("۱,۲۵۰"), std::nullopt},
      {QStringLiteral("12.5"), WholeAmountRefusal::decimalSeparator},
      {QStringLiteral("١٢٫٥"), WholeAmountRefusal::decimalSeparator},
      {QStringLiteral("12،5"), WholeAmountRefusal::decimalSeparator},
      {QStringLiteral("-50"), WholeAmountRefusal::sign},
      {QStringLiteral("+50"), WholeAmountRefusal::sign},
      {QStringLiteral("50 EGP"), WholeAmountRefusal::otherCharacter},
      {QStringLiteral("1e3"), WholeAmountRefusal::otherCharacter},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeAmountInputFormatter::refusalOf(c.text), c.refusal) << c.text.toStdString();
  for (const bool english : {true, false}) {
    QStringList messages;
    for (const auto refusal : {WholeAmountRefusal::decimalSeparator, WholeAmountRefusal::sign,
                               WholeAmountRefusal::otherCharacter})
      messages << WholeAmountInputFormatter::refusalMessage(refusal, english);
    // Two refusals with the same words would leave fewer than three messages here.
    messages.removeDuplicates();
    EXPECT_EQ(messages.size(), 3) << "each refusal has its own words";
  }
}

}  // namespace
}  // namespace quorvi
