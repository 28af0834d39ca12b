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

}  // namespace
}  // namespace quorvi
