#include "core/utils/arabic_numerals.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(ArabicNumeralsTest, LocalizeTable) {
  struct Case {
    QString input;
    QString language;
    QString expected;
  };
  const Case cases[] = {
      {"10:30", "ar", "١٠:٣٠"},
      {"١٠:٣٠", "en", "10:30"},
      {"0123456789", "ar", "٠١٢٣٤٥٦٧٨٩"},
      {"٠١٢٣٤٥٦٧٨٩", "en", "0123456789"},
      // The thousands separator stays the ASCII comma in Arabic.
      {"1,234,567", "ar", "١,٢٣٤,٥٦٧"},
      {"بدون أرقام", "ar", "بدون أرقام"},
      {"no digits", "en", "no digits"},
      // Every language but Arabic gets ASCII digits.
      {"١٢", "fr", "12"},
      // Persian-style digits are not Eastern Arabic digits.
      {"۱۲", "en", "۱۲"},
      {"", "ar", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArabicNumerals::localize(c.input, c.language), c.expected)
        << c.input.toStdString() << " / " << c.language.toStdString();
  }
}

TEST(ArabicNumeralsTest, ConversionsRoundTrip) {
  const QString mixed = QStringLiteral("Lesson 3 at 17:45, room ٤");
  EXPECT_EQ(ArabicNumerals::toArabic(mixed), QStringLiteral("Lesson ٣ at ١٧:٤٥, room ٤"));
  EXPECT_EQ(ArabicNumerals::toWestern(mixed), QStringLiteral("Lesson 3 at 17:45, room 4"));
  EXPECT_EQ(ArabicNumerals::toWestern(ArabicNumerals::toArabic(mixed)),
            ArabicNumerals::toWestern(mixed));
}

// The digit rule of typed input reads both Arabic digit sets, one character
// for one, and leaves everything else (the Arabic decimal and thousands
// separators included) to the caller; toWestern, for display, still leaves
// the Extended digits alone.
TEST(ArabicNumeralsTest, ToAsciiDigitsReadsBothArabicDigitSets) {
  struct Case {
    QString input;
    QString expected;
  };
  const Case cases[] = {
      {"٠١٢٣٤٥٦٧٨٩", "0123456789"},
      {"۰۱۲۳۴۵۶۷۸۹", "0123456789"},
      {"12 ۳٤ 56", "12 34 56"},
      // The neighbours of both ranges are not digits.
      {QString(QChar(0x065F)) + QChar(0x066A) + QChar(0x06EF) + QChar(0x06FA),
       QString(QChar(0x065F)) + QChar(0x066A) + QChar(0x06EF) + QChar(0x06FA)},
      {"١٢٫٥ ١٬٠٠٠", "12٫5 1٬000"},
      {"حصة رقم ۷", "حصة رقم 7"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const QString out = ArabicNumerals::toAsciiDigits(c.input);
    EXPECT_EQ(out, c.expected) << c.input.toStdString();
    EXPECT_EQ(out.size(), c.input.size());
  }
  EXPECT_EQ(ArabicNumerals::asciiDigit(u'\u06F9'), u'9');
  EXPECT_EQ(ArabicNumerals::asciiDigit(u'\u0660'), u'0');
  EXPECT_EQ(ArabicNumerals::asciiDigit(u'x'), u'x');
  EXPECT_EQ(ArabicNumerals::toWestern(QStringLiteral("۱۲")), QStringLiteral("۱۲"));
}

}  // namespace
}  // namespace quorvi
