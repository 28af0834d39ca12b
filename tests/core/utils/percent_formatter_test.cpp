#include "core/utils/percent_formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvi {
namespace {

TEST(PercentFormatterTest, FormatTable) {
  struct Case {
    double value;
    const char* language;
    QString expected;
  };
  const Case cases[] = {
      {75, "ar", "٧٥٪"},       {75, "en", "75%"},        {62.5, "ar", "٦٣٪"},   {62.5, "en", "63%"},
      {62.4, "en", "62%"},     {0, "ar", "٠٪"},          {100, "ar", "١٠٠٪"},   {-2.5, "en", "-3%"},
      {std::nan(""), "en", "0%"}, {std::numeric_limits<double>::infinity(), "ar", "٠٪"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentFormatter::format(c.value, QString::fromLatin1(c.language)), c.expected)
        << c.value << " " << c.language;
  }
  EXPECT_EQ(PercentFormatter::formatWhole(80, u"ar"), "٨٠٪");
  EXPECT_EQ(PercentFormatter::sign(u"ar"), "٪");
  EXPECT_EQ(PercentFormatter::sign(u"en"), "%");
}

}  // namespace
}  // namespace quorvi
