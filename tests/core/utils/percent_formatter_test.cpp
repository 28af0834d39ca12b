#include "core/utils/percent_formatter.h"

#include <gtest/gtest.h>

#include <QTextLayout>
#include <QTextOption>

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

// Views that write every number in Western digits keep them in Arabic too,
// isolated so that a right-to-left line still draws the sign after the number.
TEST(PercentFormatterTest, WesternDigitsInBothLanguagesWithTheSignAfterTheNumber) {
  EXPECT_EQ(PercentFormatter::formatWestern(62.5, u"en"), "63%");
  EXPECT_EQ(PercentFormatter::formatWestern(std::nan(""), u"en"), "0%");
  EXPECT_EQ(PercentFormatter::formatWesternWhole(83, u"ar"), QStringLiteral("\u206683%\u2069"));
  QTextLayout layout(QStringLiteral("الحضور ") + PercentFormatter::formatWesternWhole(83, u"ar"));
  QTextOption option;
  option.setTextDirection(Qt::RightToLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  // Visually, left to right, the run reads "83%": the place between "8" and
  // "3" lies left of the place between "3" and the sign (places inside the
  // run, where the cursor's position is not ambiguous).
  const int signIndex = int(layout.text().indexOf(u'%'));
  const QTextLine line = layout.lineAt(0);
  EXPECT_LT(line.cursorToX(signIndex - 1), line.cursorToX(signIndex));
}

}  // namespace
}  // namespace quorvi
