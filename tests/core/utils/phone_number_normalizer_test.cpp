#include "core/utils/phone_number_normalizer.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

constexpr QChar kLrm(0x200E);

struct PhoneCase {
  const char16_t* input;
  QString normalized;
  QString displayed;  // without the leading U+200E; null when shown as ""
};

// Inputs as typed on Arabic and English keyboards and as pasted from chat
// apps, with their invisible direction and format marks.
const PhoneCase kCases[] = {
    {u"+20 100 123 4567", "+201001234567", "+20 100 123 4567"},
    {u"+20-100-123-4567", "+201001234567", "+20 100 123 4567"},
    {u"+201001234567", "+201001234567", "+20 100 123 4567"},
    {u"  +20 (100) 123-4567  ", "+201001234567", "+20 100 123 4567"},
    {u"00201001234567", "00201001234567", "00201001234567"},
    {u"01001234567", "01001234567", "010 0123 4567"},
    {u"010-0123-4567", "01001234567", "010 0123 4567"},
    {u"010 0123 4567", "01001234567", "010 0123 4567"},
    {u"٠١٠٠١٢٣٤٥٦٧", "01001234567", "010 0123 4567"},
    {u"۰۱۰۰۱۲۳۴۵۶۷", "01001234567", "010 0123 4567"},
    {u"+٢٠ ١٠٠ ١٢٣ ٤٥٦٧", "+201001234567", "+20 100 123 4567"},
    // Copied from chat apps: direction marks around and inside the number.
    {u"\u200E+20 100 123 4567", "+201001234567", "+20 100 123 4567"},
    {u"\u202A+20 100 123 4567\u202C", "+201001234567", "+20 100 123 4567"},
    {u"\u2066+201001234567\u2069", "+201001234567", "+20 100 123 4567"},
    {u"\u200F\u202B+20\u00A0100\u00A0123\u00A04567\u202C", "+201001234567", "+20 100 123 4567"},
    {u"\uFEFF\u200B+20 100\u200D 123 4567", "+201001234567", "+20 100 123 4567"},
    {u" \u202D +20 100 123 4567 \u202E", "+201001234567", "+20 100 123 4567"},
    {u"\u200E010\u200E-0123-4567\u200E", "01001234567", "010 0123 4567"},
    // Other shapes keep their digits unspaced.
    {u"0100123456", "0100123456", "0100123456"},
    {u"+966 50 123 4567", "+966501234567", "+966501234567"},
    {u"tel: 0100 123 4567 (home)", "01001234567", "010 0123 4567"},
    {u"20+1001234567", "201001234567", "201001234567"},
    // Nothing to keep.
    {u"+", "", ""},
    {u"abc", "", ""},
    {u"   ", "", QString()},
    {u"\u200E\u200F", "", QString()},
    {u"", "", QString()},
};

TEST(PhoneNumberNormalizerTest, NormalizeAndDisplayTable) {
  for (const PhoneCase& c : kCases) {
    const QString input = QString::fromUtf16(c.input);
    const std::string label = input.toStdString();
    EXPECT_EQ(PhoneNumberNormalizer::normalize(input), c.normalized) << label;

    const QString shown = PhoneNumberNormalizer::formatForDisplay(input);
    if (c.displayed.isNull()) {
      EXPECT_EQ(shown, "") << label;
    } else {
      EXPECT_EQ(shown, kLrm + c.displayed) << label;
    }
    // The display form stores back to the same number.
    EXPECT_EQ(PhoneNumberNormalizer::normalize(shown), c.normalized) << label;
  }
}

TEST(PhoneNumberNormalizerTest, SanitizeBiDiRemovesOnlyDirectionMarks) {
  const QString text = QStringLiteral("\u200E+20\u200F 100\u202A\u202B\u202C 123\u2066\u2067\u2068\u2069 4567");
  EXPECT_EQ(PhoneNumberNormalizer::sanitizeBiDi(text), "+20 100 123 4567");
  EXPECT_EQ(PhoneNumberNormalizer::sanitizeBiDi(PhoneNumberNormalizer::formatForDisplay(u"01001234567")),
            "010 0123 4567");
  EXPECT_EQ(PhoneNumberNormalizer::sanitizeBiDi(u"أحمد 0100"), "أحمد 0100");
}

}  // namespace
}  // namespace quorvi
