/*
 * Inserts text into a line edit through the validator and checks what the field then shows: both
 * ranges of Arabic digits turn into ASCII ones, while letters, spaces and empty text stay as they
 * are and still count as acceptable input.
 */
#include "core/input/digit_input_filter.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace quorvi {
namespace {

TEST(DigitInputFilterTest, TypedArabicDigitsBecomeAsciiAndTheRestStays) {
  struct Case {
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {"١٢٠", "120"}, {"۱۲۰", "120"}, {"120", "120"}, {"٣٠ د", "30 د"}, {"", ""}, {"abc", "abc"},
  };
  for (const Case& c : cases) {
    QLineEdit field;
    field.setValidator(new DigitInputFilter(&field));
    field.insert(c.typed);
    EXPECT_EQ(field.text(), c.shown) << c.typed.toStdString();
    EXPECT_TRUE(field.hasAcceptableInput()) << c.typed.toStdString();
  }
  EXPECT_EQ(DigitInputFilter::toAsciiDigits(QStringLiteral("٠١٢٣٤٥٦٧٨٩ ۰۱۲۳۴۵۶۷۸۹")), u"0123456789 0123456789");
}

}  // namespace
}  // namespace quorvi
