/*
 * Checks that the stage picker shows the presets first and unknown stored stages after them, and
 * that a click edits the caller's own list before the callback runs. The fixture owns that list
 * and gives the picker its address, so tests compare the list, the tiles and a snapshot taken in
 * the callback. The layout tests build their own pickers to check the column rule at its limit and
 * to render long labels to images.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"

#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_tile.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QSet>

namespace quorvi::wizard_blocks {
namespace {

using namespace Qt::StringLiterals;

// The tests below address tiles by position in this list: 0 is the kindergarten stage, 1 primary,
// 3 secondary and 7 courses. Reordering the presets means changing those indexes too.
const QStringList kStagesInOrder{u"رياض الأطفال"_s,      u"المرحلة الابتدائية"_s,
                                 u"المرحلة الإعدادية"_s, u"المرحلة الثانوية"_s,
                                 u"الثانوية الأزهرية"_s,  u"المدارس الدولية (IG / American)"_s,
                                 u"المرحلة الجامعية"_s,   u"كورسات ومهارات"_s};

class StagePickerTest : public uikit::UiKitTest {
protected:
  // The list is filled before the picker is built, because the constructor receives its address
  // and the first tiles are made from it.
  StagePicker* makePicker(QStringList initial) {
    selected = std::move(initial);
    picker = place(new StagePicker(&selected, [this] {
      ++changes;
      // A copy taken during the callback shows whether the list had already changed at that
      // moment; reading `selected` after the click could not tell.
      seenAtCallback = selected;
    }));
    return picker;
  }
  [[nodiscard]] QStringList tileLabels() const {
    QStringList labels;
    for (const StageTile* tile : picker->tiles()) labels.append(tile->label());
    return labels;
  }

  QStringList selected;
  QStringList seenAtCallback;
  int changes = 0;
  StagePicker* picker = nullptr;
};

TEST_F(StagePickerTest, OffersTheEightPresetsInOrderEachWithItsOwnIcon) {
  makePicker({});
  EXPECT_EQ(tileLabels(), kStagesInOrder);
  // A set drops repeats, so eight entries for eight tiles means that no two presets share an icon.
  QSet<char16_t> icons;
  for (const StageTile* tile : picker->tiles()) {
    EXPECT_FALSE(tile->isSelected());
    icons.insert(tile->stageIcon().codePoint);
  }
  EXPECT_EQ(icons.size(), 8);
  EXPECT_FALSE(icons.contains(kGenericStageIcon.codePoint));
}

TEST_F(StagePickerTest, AStoredStageThatIsNoPresetFollowsWithTheGenericIcon) {
  // Exact text counts: a trailing space or another case is not the preset.
  makePicker({u"Robotics club"_s, u"المرحلة الثانوية "_s, u"رياض الأطفال"_s});
  // Eight presets plus two unknown entries make ten tiles. The third stored entry equals a preset,
  // so it selects tile 0 and adds none.
  ASSERT_EQ(picker->tiles().size(), 10);
  EXPECT_EQ(tileLabels().mid(8), QStringList({u"Robotics club"_s, u"المرحلة الثانوية "_s}));
  EXPECT_TRUE(picker->tiles()[0]->isSelected());
  // The stored text with the trailing space must not light up the preset that differs from it by
  // that space alone.
  EXPECT_FALSE(picker->tiles()[3]->isSelected());
  for (int i = 8; i < 10; ++i) {
    EXPECT_TRUE(picker->tiles()[i]->isSelected());
    EXPECT_EQ(picker->tiles()[i]->stageIcon(), kGenericStageIcon);
  }

  // Deselecting an unknown stage removes its tile as well, since only the stored list kept it
  // there; the other one moves up to index 8.
  picker->tiles()[8]->click();
  testing::processEvents();
  EXPECT_EQ(selected, QStringList({u"المرحلة الثانوية "_s, u"رياض الأطفال"_s}));
  EXPECT_EQ(tileLabels().mid(8), QStringList{u"المرحلة الثانوية "_s});
}

TEST_F(StagePickerTest, ChangesTheOwnersListInPlaceBeforeCallingBack) {
  makePicker({u"كورسات ومهارات"_s});
  picker->tiles()[1]->click();
  EXPECT_EQ(changes, 1);
  // A new choice is appended in click order, not in preset order.
  EXPECT_EQ(seenAtCallback, QStringList({u"كورسات ومهارات"_s, u"المرحلة الابتدائية"_s}));
  EXPECT_TRUE(picker->tiles()[1]->isSelected());
  // Tile 7 was selected from the start, so this click takes its entry out and leaves just the one
  // added above.
  picker->tiles()[7]->click();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(selected, QStringList{u"المرحلة الابتدائية"_s});
  EXPECT_FALSE(picker->tiles()[7]->isSelected());
}

TEST_F(StagePickerTest, HasThreeColumnsAbove520PixelsAndTwoAtIt) {
  struct Case {
    int width;
    int columns;
  };
  for (const Case c : {Case{521, 3}, Case{520, 2}, Case{800, 3}, Case{300, 2}}) {
    SCOPED_TRACE(c.width);
    // The limit itself belongs to the narrow side: 520 gives two columns and one gap, 521 gives
    // three columns and two gaps.
    EXPECT_EQ(StagePicker::columnsFor(c.width), c.columns);
    EXPECT_DOUBLE_EQ(StagePicker::tileWidthFor(c.width),
                     (c.width - (c.columns - 1) * StagePicker::kGap) / double(c.columns));
  }
  // Laid out for real: the first row holds as many tiles as there are
  // columns, each as wide as the rule says.
  for (const Case c : {Case{521, 3}, Case{520, 2}}) {
    SCOPED_TRACE(c.width);
    auto* host = new QWidget();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    // The picker is given this list's address, so the list must outlive it; the host, and the
    // picker with it, is deleted before the list leaves scope.
    QStringList none;
    auto* grid = new StagePicker(&none, {}, host);
    host->show();
    grid->setGeometry(0, 0, c.width, grid->heightForWidth(c.width));
    testing::processEvents();
    EXPECT_EQ(grid->columns(), c.columns);
    const int firstTop = grid->tiles()[0]->y();
    int inFirstRow = 0;
    for (const StageTile* tile : grid->tiles()) {
      if (tile->y() == firstTop) ++inFirstRow;
      // Widget widths are whole pixels, so the fractional tile width is cut down, not rounded.
      EXPECT_EQ(tile->width(), int(StagePicker::tileWidthFor(c.width)));
    }
    EXPECT_EQ(inFirstRow, c.columns);
    delete host;
  }
}

}  // namespace
}  // namespace quorvi::wizard_blocks

namespace quorvi::wizard_blocks {
namespace {

using namespace Qt::StringLiterals;

class StageTileLayoutTest : public uikit::UiKitTest {};

TEST_F(StageTileLayoutTest, ATwoLineTileKeepsItsBracketedPartWholeInBothLanguages) {
  for (bool english : {false, true}) {
    for (int width : {344, 600}) {
      uikit::useTheme(english, false);
      QStringList chosen{u"المدارس الدولية (IG / American)"_s};
      auto* host = new QWidget(window);
      host->setAutoFillBackground(true);
      auto* picker = new StagePicker(&chosen, {}, host);
      // The extra 16 pixels leave a margin of 8 on each side: a 344 wide picker sits in a 360 wide
      // host.
      host->resize(width + 16, picker->heightForWidth(width) + 16);
      picker->setGeometry(8, 8, width, picker->heightForWidth(width));
      host->show();
      testing::processEvents();
      // The assertion covers the writing of the image; the line breaks themselves are there to be
      // looked at in the four pictures, two languages by two widths.
      ASSERT_TRUE(testing::renderToPng(
          *host, testing::screenshotPath(u"stage_tiles_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s).arg(width))));
      delete host;
    }
  }
}

}  // namespace
}  // namespace quorvi::wizard_blocks
