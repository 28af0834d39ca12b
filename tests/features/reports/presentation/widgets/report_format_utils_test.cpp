// Report numbers: en-US separators, halves away from zero, digits by language.
#include "features/reports/presentation/widgets/common/report_format_utils.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Rows run through four formatters that differ in shape: amounts round to whole numbers with
// separators, percentages get none (1234 becomes "1234%"), and decimals keep one digit even for 3.
// A value that rounds to zero loses its minus sign, so -0.4 gives "0" and -0.04 gives "0.0", while
// -0.5 still reaches "-1%".
TEST(ReportFormatUtilsTest, WritesEachOperationInBothLanguages) {
  enum class Op { amount, withCurrency, percent, decimal };
  struct Case {
    Op op;
    double value;
    const char16_t* language;
    const char16_t* expected;
  };
  const Case cases[] = {
      {Op::amount, 1234567, u"en", u"1,234,567"},
      {Op::amount, 1234567, u"ar", u"١,٢٣٤,٥٦٧"},
      {Op::amount, -1234567, u"en", u"-1,234,567"},
      {Op::amount, 999.5, u"en", u"1,000"},
      {Op::amount, -2.5, u"en", u"-3"},
      {Op::amount, -0.4, u"en", u"0"},
      {Op::amount, 0, u"ar", u"٠"},
      {Op::withCurrency, 1500, u"ar", u"١,٥٠٠ EGP"},
      {Op::withCurrency, 1500, u"en", u"1,500 EGP"},
      {Op::percent, 87.6, u"en", u"88%"},
      {Op::percent, 86.5, u"en", u"87%"},
      {Op::percent, 5, u"ar", u"٥%"},
      {Op::percent, 1234, u"en", u"1234%"},
      {Op::percent, -0.4, u"en", u"0%"},
      {Op::percent, -0.5, u"en", u"-1%"},
      {Op::decimal, 1234.56, u"en", u"1,234.6"},
      {Op::decimal, 3, u"ar", u"٣.٠"},
      {Op::decimal, -0.04, u"en", u"0.0"},
      {Op::decimal, -12.25, u"en", u"-12.3"},
      {Op::decimal, 0.05, u"en", u"0.1"},
  };
  for (const Case& c : cases) {
    const QString lang = QString::fromUtf16(c.language);
    QString got;
    switch (c.op) {
      case Op::amount: got = ReportFormatUtils::amount(c.value, lang); break;
      case Op::withCurrency: got = ReportFormatUtils::amountWithCurrency(c.value, u"EGP", lang); break;
      case Op::percent: got = ReportFormatUtils::percent(c.value, lang); break;
      case Op::decimal: got = ReportFormatUtils::decimal(c.value, lang); break;
    }
    // A failing row is named by its operation's index (0 amount, 1 withCurrency, 2 percent, 3
    // decimal), its value and its language, since the loop shares one assertion.
    EXPECT_EQ(got, QString::fromUtf16(c.expected)) << int(c.op) << " " << c.value << " " << lang.toStdString();
  }
}

// The conversion works in both directions: under "en" an Arabic-Indic digit in the label turns
// Western, under "ar" a Western one turns Arabic-Indic.
TEST(ReportFormatUtilsTest, TheLabelIsLocalisedTooAndOtherLanguagesGetWesternDigits) {
  // The whole text goes through the digit conversion, the label included.
  EXPECT_EQ(ReportFormatUtils::amountWithCurrency(10, u"٣ج", u"en"), u"10 3ج"_s);
  // The 1 belongs to the label, not the amount, yet it changes too.
  EXPECT_EQ(ReportFormatUtils::amountWithCurrency(10, u"L1", u"ar"), u"١٠ L١"_s);
  EXPECT_EQ(ReportFormatUtils::amount(42, u"fr"), u"42"_s);
}

}  // namespace
}  // namespace quorvi
