/*
 * Drives the chip row and the titled section in a live test window and checks where their parts
 * land in pixels. The row helper lets the event loop run before it returns, because the scroll to
 * the selected chip happens after the first layout and not in the constructor. Chip positions in
 * the row are mostly read through mapTo into the viewport, so they already include the scroll
 * offset and the reading direction. useTheme affects widgets that exist as well as later ones, so
 * it matters whether a test calls it before or after row().
 */
#include "core/widgets/filters/filter_section.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/filters/filter_choice_chip.h"

#include <QScrollBar>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

QList<QWidget*> chips(int count) {
  QList<QWidget*> out;
  for (int i = 0; i < count; ++i) {
    out.append(new FilterChoiceChip({.label = u"المجموعة رقم %1"_s.arg(i), .onTap = [] {}}));
  }
  return out;
}

class FilterChipRowTest : public uikit::UiKitTest {
protected:
  // The default of 12 chips overflows the fixed 320 pixels, which the scroll tests rely on, while
  // 3 chips fit. The width is fixed before place so that the first layout already uses it.
  FilterChipRow* row(std::optional<int> selected, int count = 12) {
    auto* r = new FilterChipRow(chips(count), selected);
    r->setFixedWidth(320);
    place(r);
    testing::processEvents(5);
    return r;
  }
  // Signed distance from the viewport's middle to the chip's middle, negative when the chip lies
  // to the left. Both middles are whole pixels, so a centred chip can come out as 1 instead of 0.
  int centreOffset(FilterChipRow* r, int index) {
    QWidget* chip = r->chips()[index];
    return chip->mapTo(r->viewport(), chip->rect().center()).x() - r->viewport()->width() / 2;
  }
};

TEST_F(FilterChipRowTest, ARowWithTheFirstOrNoChipSelectedNeverScrolls) {
  for (std::optional<int> selected : {std::optional<int>(), std::optional<int>(0)}) {
    FilterChipRow* r = row(selected);
    EXPECT_EQ(r->scrollOffset(), 0);
    EXPECT_EQ(r->height(), 36);
    // There must be room to scroll, otherwise an offset of 0 would prove nothing.
    EXPECT_GT(r->horizontalScrollBar()->maximum(), 0);
  }
}

TEST_F(FilterChipRowTest, ALaterSelectedChipIsCentredOnceAfterTheFirstLayout) {
  for (bool english : {true, false}) {
    uikit::useTheme(english, false);
    FilterChipRow* r = row(6);
    EXPECT_NE(r->scrollOffset(), 0);
    EXPECT_LE(std::abs(centreOffset(r, 6)), 1) << (english ? "ltr" : "rtl");
    // Later changes of the selection do not scroll it again.
    const int offset = r->scrollOffset();
    // The static casts hold because chips() fills the row with FilterChoiceChip objects; another
    // widget type here would be undefined behaviour.
    static_cast<FilterChoiceChip*>(r->chips()[6])->setSelected(false);
    static_cast<FilterChoiceChip*>(r->chips()[10])->setSelected(true);
    testing::processEvents(5);
    EXPECT_EQ(r->scrollOffset(), offset);
  }
}

// A chip whose label's line is taller in one language than the row still
// shows whole in the row: the row does not cut it at its foot.
TEST_F(FilterChipRowTest, ChipsShowWholeInTheRowInEitherLanguage) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    FilterChipRow* r = row(std::nullopt, 3);
    EXPECT_EQ(r->height(), FilterChipRow::kHeight);
    for (QWidget* chip : r->chips()) {
      const int top = chip->mapTo(r->viewport(), QPoint()).y();
      EXPECT_GE(top, 0);
      EXPECT_LE(top + chip->height(), r->viewport()->height()) << top << "+" << chip->height();
    }
    delete r;
  }
}

TEST_F(FilterChipRowTest, ChipsAreSixApart) {
  FilterChipRow* r = row(std::nullopt, 3);
  // The gap is measured from the right side of chip 0 to the left side of chip 1, which works only
  // when the chips run left to right, so the row is switched to English first.
  uikit::useTheme(true, false);
  settle();
  const QList<QWidget*>& c = r->chips();
  EXPECT_EQ(c[1]->x() - (c[0]->x() + c[0]->width()), FilterChipRow::kGap);
}

TEST_F(FilterChipRowTest, ChipsRunFromTheStartEdgeInReadingOrderWhenWiderThanTheRow) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    for (int count : {3, 12}) {  // narrower and wider than the row
      FilterChipRow* r = row(std::nullopt, count);
      const QList<QWidget*>& c = r->chips();
      // What the viewport shows, in its own coordinates.
      const auto left = [&](int i) { return c[i]->mapTo(r->viewport(), QPoint(0, 0)).x(); };
      for (int i = 1; i < count; ++i) {
        if (english) EXPECT_GT(left(i), left(i - 1)) << count << " " << i;
        else EXPECT_LT(left(i), left(i - 1)) << count << " " << i;
      }
      // The first chip is in view at the start edge.
      const int firstRight = left(0) + c[0]->width();
      if (english) EXPECT_EQ(left(0), 0) << count;
      else EXPECT_EQ(firstRight, r->viewport()->width()) << count;
      if (count == 12) {
        ASSERT_TRUE(testing::renderToPng(*r, testing::screenshotPath(english ? u"filter_chip_row_wide_en.png"_s
                                                                            : u"filter_chip_row_wide_ar.png"_s)));
      }
      delete r;
    }
  }
  // Made in one language, shown in the other: the same order from the new
  // start edge.
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "switched to ar" : "switched to en");
    uikit::useTheme(english, false);
    FilterChipRow* r = row(std::nullopt, 12);
    // The switch comes while the row exists, so the row must mirror both its order and its scroll
    // position. Here english names the language it was built in, which is why the expectations
    // below are reversed.
    uikit::useTheme(!english, false);
    testing::processEvents(5);
    const QList<QWidget*>& c = r->chips();
    const auto left = [&](int i) { return c[i]->mapTo(r->viewport(), QPoint(0, 0)).x(); };
    for (int i = 1; i < 12; ++i) {
      if (english) EXPECT_LT(left(i), left(i - 1)) << i;
      else EXPECT_GT(left(i), left(i - 1)) << i;
    }
    if (english) EXPECT_EQ(left(0) + c[0]->width(), r->viewport()->width());
    else EXPECT_EQ(left(0), 0);
    ASSERT_TRUE(testing::renderToPng(*r, testing::screenshotPath(english ? u"filter_chip_row_switched_ar.png"_s
                                                                        : u"filter_chip_row_switched_en.png"_s)));
    delete r;
  }
}

class FilterSectionTest : public uikit::UiKitTest {};

TEST_F(FilterSectionTest, ShowsTheTitleTheChoicesAndAnInfoMarkOnlyWithInfoText) {
  auto* plain = place(new FilterSection(u"الصف"_s, QuorviGlyph::grade, new QWidget));
  EXPECT_EQ(plain->title(), u"الصف"_s);
  // Without info text the button is null and not merely hidden, so callers have to check the
  // pointer.
  EXPECT_EQ(plain->infoButton(), nullptr);
  auto* withInfo =
      place(new FilterSection(u"Status"_s, QuorviGlyph::filter, new QWidget, u"Overdue means past the due date"_s));
  ASSERT_NE(withInfo->infoButton(), nullptr);
  EXPECT_EQ(withInfo->infoButton()->toolTip(), u"Overdue means past the due date"_s);
  EXPECT_EQ(withInfo->child()->width(), withInfo->width());
  EXPECT_EQ(FilterSectionGap().height(), FilterSectionGap::kHeight);
}

}  // namespace
}  // namespace quorvi
