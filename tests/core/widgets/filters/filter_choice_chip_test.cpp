/*
 * Checks the filter chip and the option tile, two controls that report a tap but leave their
 * selection to the screen. The owner changes it through setSelected(), and the checked state and
 * the mark follow. The chip tests also cover the room before the label, which depends on the mark
 * and slides between its two values when motion is on, and the size that grows with the chip's
 * parts.
 */
#include "core/widgets/filters/filter_choice_chip.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/icons/huge_icon.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class FilterChoiceChipTest : public uikit::UiKitTest {};

TEST_F(FilterChoiceChipTest, ASelectedChipShowsTheCheckMarkInsteadOfItsIcon) {
  struct Case {
    bool selected;
    bool withIcon;
    FilterChoiceChip::Mark mark;
    double startInset;
  };
  // Selection wins over the icon, so the first two rows both show the check mark. The start inset
  // is 10 with either mark and 14 with none.
  const Case cases[] = {
      {true, true, FilterChoiceChip::Mark::check, 10},
      {true, false, FilterChoiceChip::Mark::check, 10},
      {false, true, FilterChoiceChip::Mark::icon, 10},
      {false, false, FilterChoiceChip::Mark::none, 14},
  };
  for (const Case& c : cases) {
    FilterChoiceChip chip({.label = u"الصف الأول"_s,
                           .selected = c.selected,
                           .icon = c.withIcon ? KitIcon(HugeIcons::userGroup) : KitIcon()});
    EXPECT_EQ(chip.mark(), c.mark);
    EXPECT_DOUBLE_EQ(chip.startInset(), c.startInset);
    EXPECT_EQ(chip.isChecked(), c.selected);
  }
}

TEST_F(FilterChoiceChipTest, ATapReportsAndLeavesTheSelectionToTheScreen) {
  int taps = 0;
  auto* chip = place(new FilterChoiceChip({.label = u"Grade 1"_s, .onTap = [&] { ++taps; }, .count = 4}));
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // A plain checkable Qt button would toggle itself on the click. Here it must stay unchecked
  // until setSelected() is called, or chip and screen could disagree.
  EXPECT_FALSE(chip->isSelected());
  EXPECT_FALSE(chip->isChecked());
  // The count is part of the accessible name, so a screen reader gets it along with the label.
  EXPECT_EQ(chip->accessibleName(), u"Grade 1 4"_s);
  chip->setSelected(true);
  EXPECT_TRUE(chip->isChecked());
  QTest::keyClick(chip, Qt::Key_Space);
  EXPECT_EQ(taps, 2);
}

TEST_F(FilterChoiceChipTest, WithoutOnTapItDoesNotReact) {
  auto* chip = place(new FilterChoiceChip({.label = u"All"_s}));
  QTest::mouseClick(chip, Qt::LeftButton);
  // A chip without a callback is disabled, so the click has nothing to trigger.
  EXPECT_FALSE(chip->isEnabled());
  EXPECT_FALSE(chip->isChecked());
}

TEST_F(FilterChoiceChipTest, TheInsetBeforeTheLabelAnimatesOver160Ms) {
  ReduceMotion::setEnabled(false);
  auto* chip = place(new FilterChoiceChip({.label = u"Grade 2"_s, .onTap = [] {}}));
  chip->setSelected(true);
  // Catches the inset strictly between 14 and 10, which a jump would never show. The wait is
  // shorter than the 160 ms run, so the value has to be seen while it is moving.
  ASSERT_TRUE(uikit::waitUntil([&] { return chip->startInset() < 14 && chip->startInset() > 10; }, 150));
  // The comparison is exact, so the animation has to land on 10 itself and not just close to it.
  ASSERT_TRUE(uikit::waitUntil([&] { return chip->startInset() == 10; }, 1000));
}

TEST_F(FilterChoiceChipTest, TheChipsSizeFollowsItsParts) {
  // All three share one label, so a difference in width can come only from the count or the check
  // mark.
  FilterChoiceChip plain({.label = u"Grade"_s});
  FilterChoiceChip counted({.label = u"Grade"_s, .count = 12});
  FilterChoiceChip marked({.label = u"Grade"_s, .selected = true});
  EXPECT_GT(counted.sizeHint().width(), plain.sizeHint().width());
  EXPECT_GT(marked.sizeHint().width(), plain.sizeHint().width());
  EXPECT_GE(plain.sizeHint().height(), 2 * 6 + 15);
}

class FilterOptionTileTest : public uikit::UiKitTest {};

TEST_F(FilterOptionTileTest, ATapReportsAndTheCheckMarkFollowsTheSelection) {
  int taps = 0;
  auto* tile = place(new FilterOptionTile({.label = u"يناير ٢٠٢٥"_s, .onTap = [&] { ++taps; }}));
  EXPECT_DOUBLE_EQ(tile->selectionProgress(), 0);
  QTest::mouseClick(tile, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // As with the chip, the tap alone must not select the tile; setSelected() below does.
  EXPECT_FALSE(tile->isChecked());
  tile->setSelected(true);
  EXPECT_TRUE(tile->isChecked());
  EXPECT_DOUBLE_EQ(tile->selectionProgress(), 1);  // motion is reduced in these tests
}

}  // namespace
}  // namespace quorvi
