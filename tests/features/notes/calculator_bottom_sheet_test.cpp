/*
 * Checks the calculator sheet's arithmetic, its buttons and its drawing. A table of key sequences
 * is fed straight into the sheet and compared with the expression and result texts; a second test
 * clicks the real buttons inside the bottom sheet shell. The last two render the sheet in both
 * languages and themes and compare a sheet that went through a theme switch with one built in the
 * final theme.
 */
#include "features/notes/presentation/widgets/calculator_bottom_sheet.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// One sequence and the two texts it leaves. "=" updates the result but is not added to the
// expression, and later keys go on extending that expression: "2 + 3 = 4" leaves 2+34 with the
// result still 5, and another "=" makes it 36.
struct CalculatorCase {
  const char16_t* keys;  // presses separated by blanks
  const char16_t* expression;
  const char16_t* result;
};

// The sheet's key sequences and the result texts, each from a fresh sheet.
const CalculatorCase kCalculatorCases[] = {
    // Remainder, never negative, at the rank of × and ÷; by zero, NaN.
    {u"7 % 3 =", u"7%3", u"1"},
    {u"- 7 % 3 =", u"-7%3", u"2"},
    {u"7 % - 3 =", u"7%-3", u"1"},
    {u"- 6 % 3 =", u"-6%3", u"0"},
    {u"5 % 0 =", u"5%0", u"NaN"},
    {u"1 + 7 % 4 =", u"1+7%4", u"4"},
    {u"2 × 7 % 4 =", u"2×7%4", u"2"},
    // Division by zero is a value, not an error.
    {u"5 ÷ 0 =", u"5÷0", u"Infinity"},
    {u"- 5 ÷ 0 =", u"-5÷0", u"-Infinity"},
    // A lone "0" is replaced by the next key, operators included.
    {u"0 ÷ 0 =", u"÷0", u"Error"},
    {u"0 × - 1 =", u"×-1", u"Error"},
    {u"- 0 × 1 =", u"-0×1", u"-0"},
    {u"2 + =", u"2+", u"Error"},
    {u". =", u".", u"Error"},
    {u". 5 + 1 =", u".5+1", u"1.5"},
    {u"1 . 2 . 3 =", u"1.2.3", u"Error"},
    {u"5 . =", u"5.", u"5"},
    {u"00", u"00", u"0"},
    {u"00 7 =", u"007", u"7"},
    {u"00 ⌫", u"0", u"0"},
    {u"⌫", u"0", u"0"},
    {u"2 + 3 = 4", u"2+34", u"5"},
    {u"2 + 3 = 4 =", u"2+34", u"36"},
    {u"5 × - 2 =", u"5×-2", u"-10"},
    {u"+ 5 =", u"+5", u"5"},
    {u"- - 5 =", u"--5", u"Error"},
    {u"8 - - 2 =", u"8--2", u"10"},
    {u"2 + 3 × 4 =", u"2+3×4", u"14"},
    {u"8 ÷ 2 ÷ 2 =", u"8÷2÷2", u"2"},
    {u"3 - 2 - 1 =", u"3-2-1", u"0"},
    {u"2 + = C", u"0", u"0"},
    {u"9 = ⌫ ⌫", u"0", u"9"},
    // The result's text: shortest round trip, whole numbers without a point.
    {u"4 ÷ 2 =", u"4÷2", u"2"},
    {u"10 ÷ 4 =", u"10÷4", u"2.5"},
    {u". 1 + . 2 =", u".1+.2", u"0.30000000000000004"},
    {u"1 ÷ 3 =", u"1÷3", u"0.3333333333333333"},
    {u"1 00 00 00 00 00 00 00 00 00 00 =", u"100000000000000000000", u"100000000000000000000"},
    {u"1 00 00 00 00 00 00 00 00 00 00 0 =", u"1000000000000000000000", u"1e+21"},
    {u"- 1 00 00 00 00 00 00 00 00 00 00 0 × 1 5 =", u"-1000000000000000000000×15", u"-1.5e+22"},
    {u"0 . 00000 1 =", u".000001", u"0.000001"},
    {u"1 . 5 ÷ 1 00 00 00 0 =", u"1.5÷10000000", u"1.5e-7"},
    {u"1 ÷ 1 00 00 00 0 =", u"1÷10000000", u"1e-7"},
    {u"- 1 ÷ 1 00 00 00 00 00 00 00 =", u"-1÷100000000000000", u"-1e-14"},
};

// Splits a sequence into single presses. "00000" is shorthand and not a key: it becomes 00, 00 and
// 0, so "0 . 00000 1" types .000001, the point having replaced the lone 0.
std::vector<QString> calculatorKeys(const char16_t* keys) {
  std::vector<QString> out;
  for (const QString& k : QString::fromUtf16(keys).split(u' ', Qt::SkipEmptyParts)) {
    if (k == u"00000") {
      for (int i = 0; i < 2; ++i) out.push_back(u"00"_s);
      out.push_back(u"0"_s);
    } else {
      out.push_back(k);
    }
  }
  return out;
}

class CalculatorBottomSheetTest : public uikit::UiKitTest {};

TEST_F(CalculatorBottomSheetTest, KeySequencesAndTheirTexts) {
  for (const CalculatorCase& k : kCalculatorCases) {
    SCOPED_TRACE(QString::fromUtf16(k.keys).toStdString());
    // Built inside the loop, because a sheet keeps its expression and result between presses and
    // one case would leak into the next.
    CalculatorBottomSheet sheet;
    EXPECT_EQ(sheet.expression(), u"0");
    EXPECT_EQ(sheet.result(), u"0");
    for (const QString& key : calculatorKeys(k.keys)) sheet.buttonPressed(key);
    EXPECT_EQ(sheet.expression(), QString::fromUtf16(k.expression));
    // Without "=" the result keeps its starting 0, as in the "00" case. Backspace leaves it alone
    // too: "9 = ⌫ ⌫" ends with expression 0 and result 9.
    EXPECT_EQ(sheet.result(), QString::fromUtf16(k.result));
  }
}

TEST_F(CalculatorBottomSheetTest, TheKeysTypeAndTheShellSheetStartsFromZero) {
  QPointer<AppBottomSheet> shown = CalculatorBottomSheet::show(window);
  testing::processEvents();
  ASSERT_FALSE(shown.isNull());
  EXPECT_TRUE(shown->options().transparentBackground);
  EXPECT_GT(shown->options().maxHeightFactor, 0.5);
  auto* sheet = qobject_cast<CalculatorBottomSheet*>(shown->content());
  ASSERT_NE(sheet, nullptr);
  // The expression goes 1, 12, 1, 1×, 1×3, and "=" then gives 3.
  for (const char16_t* key : {u"1", u"2", u"⌫", u"×", u"3", u"="}) {
    QAbstractButton* button = sheet->key(QString::fromUtf16(key));
    ASSERT_NE(button, nullptr) << QString::fromUtf16(key).toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(sheet->expression(), u"1×3");
  EXPECT_EQ(sheet->result(), u"3");
  // Typing writes nothing.
  QTest::keyClicks(sheet, u"45"_s);
  EXPECT_EQ(sheet->expression(), u"1×3");
  // The keys not clicked above; this loop checks just that a button can be found for each.
  for (const char16_t* key : {u"C", u"%", u"÷", u"7", u"8", u"9", u"-", u"4", u"5", u"6", u"+", u"00", u"0", u"."}) {
    EXPECT_NE(sheet->key(QString::fromUtf16(key)), nullptr) << QString::fromUtf16(key).toStdString();
  }
  testing::renderToPng(*window, testing::screenshotPath(u"calculator_sheet_ar.png"_s));
  // The dismissal is processed before the next opening, so the second sheet is not mixed up with
  // the first.
  shown->dismiss();
  testing::processEvents();

  // A new opening starts again from 0 and 0.
  QPointer<AppBottomSheet> again = CalculatorBottomSheet::show(window);
  testing::processEvents();
  auto* fresh = qobject_cast<CalculatorBottomSheet*>(again->content());
  EXPECT_EQ(fresh->expression(), u"0");
  EXPECT_EQ(fresh->result(), u"0");
  again->dismiss();
}

// Writes one picture for each pair of language and theme, four in all, for viewing. Nothing here
// compares pixels.
TEST_F(CalculatorBottomSheetTest, LooksInBothLanguagesAndThemes) {
  for (const bool english : {true, false}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      QPointer<AppBottomSheet> shown = CalculatorBottomSheet::show(window);
      testing::processEvents();
      auto* sheet = qobject_cast<CalculatorBottomSheet*>(shown->content());
      // Division binds first, so this is .1 + .05, whose floating-point sum prints as a long
      // decimal and fills the result line.
      for (const QString& key : calculatorKeys(u". 1 + . 2 ÷ 4 =")) sheet->buttonPressed(key);
      testing::processEvents();
      testing::renderToPng(*window, testing::screenshotPath(u"calculator_sheet_"_s + (english ? u"en"_s : u"ar"_s) +
                                                            (dark ? u"_dark.png"_s : u"_light.png"_s)));
      shown->dismiss();
      testing::processEvents();
    }
  }
}

// Pixels of two grabs of one sheet whose colours differ beyond anti-aliasing.
int calculatorDifferingPixels(const QImage& shownImage, const QImage& wantedImage) {
  // In this format a pixel is one 32-bit value, which is what allows the scan lines below to be
  // read as QRgb.
  const QImage shown = shownImage.convertToFormat(QImage::Format_RGB32);
  const QImage wanted = wantedImage.convertToFormat(QImage::Format_RGB32);
  // Images of different size count as differing everywhere, which also keeps the loops from
  // reading outside the smaller one.
  if (shown.size() != wanted.size()) return shown.width() * shown.height();
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      // The distance of two pixels is their largest channel difference, not the sum. (200, 200,
      // 200) against (200, 160, 200) gives 40 and is still tolerated; 41 would count.
      const int far = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (far > 40) ++differing;
    }
  }
  return differing;
}

// Catches colours that are read once at construction and not renewed when the theme changes. The
// language stays the same within a case; light and dark are what is switched.
TEST_F(CalculatorBottomSheetTest, OpenedInOneLookAndSwitchedDrawsAsOpenedInTheOther) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(english ? "English, " : "Arabic, ") + (dark ? "dark to light" : "light to dark"));
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      auto* built = place(new CalculatorBottomSheet(window));
      // Both sheets get the same fixed size, since a size difference alone would count as a full
      // mismatch.
      built->setFixedSize(420, 560);
      settle();
      uikit::useTheme(english, !dark);
      settle();
      const QImage switched = built->grab().toImage();
      // Removed before the second sheet is placed, so the two do not share the window. The image
      // was taken beforehand and outlives the widget.
      delete built;
      auto* fresh = place(new CalculatorBottomSheet(window));
      fresh->setFixedSize(420, 560);
      settle();
      const QImage wanted = fresh->grab().toImage();
      delete fresh;
      EXPECT_EQ(calculatorDifferingPixels(switched, wanted), 0);
    }
  }
}

}  // namespace
}  // namespace quorvi
