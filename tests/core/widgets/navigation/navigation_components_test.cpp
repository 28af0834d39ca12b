/*
 * Checks the stat tiles, segmented tab bar, range navigator bar and status avatar by reading back
 * their geometry, state and signals. The fixture tests run on the 800 by 600 page of UiKitTest, in
 * Arabic light with motion off, so positions are right to left unless a test switches the
 * language. place() activates the page's layout before it returns, which is why sizes can be read
 * straight after it. Widgets left on the page are deleted with the window in TearDown. The plain
 * tests need no page and check plain values or a widget that is not shown.
 */
#include "core/widgets/navigation/center_stat_tiles.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/navigation/status_avatar.h"
#include "core/widgets/navigation/status_tone.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_icon_button.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

TEST(InitialsFromTest, TakesTheFirstLettersOfTheFirstTwoWords) {
  // Runs of spaces around and between words count as one gap, and words past the second are
  // ignored: "  ahmed   ali hassan " gives A and A. Latin letters come out in capitals, Arabic
  // ones as they are. A name that is empty or all whitespace gives "?", so the result is not
  // blank.
  const std::pair<QString, QString> cases[] = {
      {u"  ahmed   ali hassan "_s, u"AA"_s}, {u"منى"_s, u"م"_s}, {u""_s, u"?"_s}, {u"   \t "_s, u"?"_s},
      {u"omar"_s, u"O"_s},                  {u"سارة أحمد علي"_s, u"سأ"_s}};
  for (const auto& [name, initials] : cases) EXPECT_EQ(initialsFrom(name), initials) << name.toStdString();
}

TEST(StatusToneColorsTest, PairsComeFromTheScheme) {
  const AppColorScheme& s = AppColorScheme::light();
  EXPECT_EQ(StatusToneColors::colors(StatusTone::success, s), (StatusToneColorPair{s.primaryContainer, s.onPrimaryContainer}));
  EXPECT_EQ(StatusToneColors::colors(StatusTone::warning, s), (StatusToneColorPair{s.tertiaryContainer, s.onTertiaryContainer}));
  EXPECT_EQ(StatusToneColors::colors(StatusTone::error, s), (StatusToneColorPair{s.errorContainer, s.onErrorContainer}));
  EXPECT_EQ(StatusToneColors::colors(StatusTone::neutral, s), (StatusToneColorPair{s.surfaceContainerHigh, s.onSurfaceVariant}));
  // Works on a copy, as `s` refers to the scheme AppColorScheme::light() hands out. Both container
  // roles are made invalid colours, and success must then fall back to the primary pair.
  AppColorScheme sparse = s;
  sparse.primaryContainer = QColor();
  sparse.onPrimaryContainer = QColor();
  EXPECT_EQ(StatusToneColors::colors(StatusTone::success, sparse), (StatusToneColorPair{s.primary, s.onPrimary}));
}

class QuorviSegmentedTabBarTest : public uikit::UiKitTest {};

TEST_F(QuorviSegmentedTabBarTest, FewLabelsShareTheWidthAndManyScrollFromTheStart) {
  auto* few = place(new QuorviSegmentedTabBar({u"اليوم"_s, u"الأسبوع"_s, u"الشهر"_s}));
  EXPECT_EQ(few->height(), QuorviSegmentedTabBar::kPreferredHeight);
  EXPECT_FALSE(few->isScrolling());
  // Rectangles come in the order of the labels, not from left to right: r[0] is the first label
  // wherever it is drawn.
  const auto r = few->tabRects();
  EXPECT_DOUBLE_EQ(r[0].width(), r[1].width());
  EXPECT_DOUBLE_EQ(r[1].width(), r[2].width());
  EXPECT_GT(r[0].left(), r[2].left()) << "right to left: the first tab on the right";

  QStringList many;
  // Twelve long labels together need more than the page's width, which is what turns scrolling on.
  for (int i = 1; i <= 12; ++i) many << u"تبويب طويل رقم %1"_s.arg(i);
  auto* lots = place(new QuorviSegmentedTabBar(many));
  EXPECT_TRUE(lots->isScrolling());
  // Positions are in the bar's own coordinates with the scrolling applied. A tab beyond the left
  // edge therefore has a negative left, and the list has to be fetched again after a scroll.
  const auto m = lots->tabRects();
  // Aligned to the start (the right edge in Arabic), inside the track.
  const int trackStart = lots->width() - lots->outerPadding().right() - QuorviSegmentedTabBar::kTrackPadding;
  EXPECT_NEAR(m[0].right(), trackStart, 1.0);
  EXPECT_LT(m[11].left(), 0) << "the last tabs are off screen until scrolled";

  // Selecting a far tab scrolls it into view.
  lots->setCurrentIndex(11);
  // With motion off the offset is read right after the selection, without waiting for an
  // animation.
  EXPECT_GT(lots->scrollOffset(), 0);
  EXPECT_GE(lots->tabRects()[11].left(), lots->outerPadding().left());
}

TEST_F(QuorviSegmentedTabBarTest, ScrollRuleFollowsTheOfferedWidth) {
  // This bar is not placed or shown: shouldScroll() gets the offered width as its argument, so no
  // layout is needed. A negative width stands for an unbounded one.
  QuorviSegmentedTabBar bar({u"أ"_s, u"ب"_s, u"ج"_s});
  EXPECT_FALSE(bar.shouldScroll(-1)) << "an unbounded width never scrolls";
  EXPECT_FALSE(bar.shouldScroll(2000));
  EXPECT_TRUE(bar.shouldScroll(60));
  QuorviSegmentedTabBar::Options forced;
  // The option wins over the width: even one short label in an unbounded width scrolls.
  forced.scrollable = true;
  EXPECT_TRUE(QuorviSegmentedTabBar({u"أ"_s}, forced).shouldScroll(-1));
  QuorviSegmentedTabBar::Options icons;
  // Icons narrow the padding of a label from 28 to 22.
  icons.icons = {QuorviGlyph::students};
  EXPECT_DOUBLE_EQ(QuorviSegmentedTabBar({u"أ"_s}, icons).labelPadding(), 22);
  EXPECT_DOUBLE_EQ(bar.labelPadding(), 28);
}

TEST_F(QuorviSegmentedTabBarTest, ClicksAndArrowKeysSwitchTabsAndDriveTheController) {
  auto* bar = place(new QuorviSegmentedTabBar({u"اليوم"_s, u"الأسبوع"_s, u"الشهر"_s}));
  auto* stack = new QStackedWidget(window);
  // The pages go in before the stack becomes the controller, so that it has indexes 0 to 2 to
  // follow. QStackedWidget makes the first page added the current one, which matches the bar's
  // first tab.
  for (int i = 0; i < 3; ++i) stack->addWidget(new QWidget());
  bar->setController(stack);
  // The count starts here: the click goes to 2, the key to 1 and the stack's own change to 0,
  // which makes three signals. Bar and stack drive each other, so an echo reported as a change of
  // its own would raise the count.
  QSignalSpy changed(bar, &QuorviSegmentedTabBar::currentChanged);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRects()[2].center().toPoint());
  EXPECT_EQ(bar->currentIndex(), 2);
  EXPECT_EQ(stack->currentIndex(), 2);
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Right);  // right to left: Right goes back
  EXPECT_EQ(bar->currentIndex(), 1);
  stack->setCurrentIndex(0);
  EXPECT_EQ(bar->currentIndex(), 0);
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(QuorviSegmentedTabBarTest, AScreenReaderSeesEachTabByItsTextAndTheSelectedOneNamesTheBar) {
  auto* bar = place(new QuorviSegmentedTabBar({u"اليوم"_s, u"الأسبوع"_s, u"الشهر"_s}));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  ASSERT_EQ(list->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface* tab = list->child(i);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), bar->labels()[i]);
    EXPECT_EQ(tab->state().selected, i == 0);
    EXPECT_EQ(list->indexOfChild(tab), i);
    // Both rect() and childAt() of an accessible interface use screen coordinates, so a tab's
    // centre can be passed back unchanged to find the same tab.
    EXPECT_EQ(list->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
  }
  // With no name of its own the bar answers with the selected tab's text, so the name follows the
  // selection. A name set explicitly takes over from then on.
  EXPECT_EQ(list->text(QAccessible::Name), u"اليوم"_s);
  bar->setCurrentIndex(2);
  EXPECT_EQ(list->text(QAccessible::Name), u"الشهر"_s);
  EXPECT_TRUE(list->child(2)->state().selected);
  bar->setAccessibleName(u"الفترة"_s);
  EXPECT_EQ(list->text(QAccessible::Name), u"الفترة"_s);
}

class RangeNavigatorBarTest : public uikit::UiKitTest {};

TEST_F(RangeNavigatorBarTest, AMissingActionDisablesItsButtonAndChevronsPointOutwards) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    int previous = 0;
    // The empty second callback is the missing action: next must be disabled while previous works.
    auto* bar = place(new RangeNavigatorBar(u"مايو ٢٠٢٥"_s, [&] { ++previous; }, {}, u"السابق"_s, u"التالي"_s));
    EXPECT_EQ(bar->height(), 44);
    EXPECT_FALSE(bar->nextButton()->isEnabled());
    QTest::mouseClick(bar->previousButton(), Qt::LeftButton);
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    // Still 1 after both clicks: the one on the disabled button did not reach the other action.
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(bar->previousButton()->toolTip(), u"السابق"_s);
    const int prevX = bar->previousButton()->geometry().center().x();
    // One comparison covers both directions: previous must be in the left half exactly when the
    // language is English.
    EXPECT_EQ(prevX < bar->width() / 2, english) << "previous at the start edge";
    EXPECT_TRUE(bar->previousButton()->materialIcon().matchTextDirection) << "the chevron mirrors, pointing outwards";
    // Deleting the bar also takes it out of the layout, so the next language starts with an empty
    // page.
    delete bar;
  }
}

class CenterStatTilesTest : public uikit::UiKitTest {};

TEST_F(CenterStatTilesTest, EmptyTakesNoSpaceAndTilesShareTheRow) {
  auto* none = place(new CenterStatTiles({}));
  EXPECT_EQ(none->sizeHint(), QSize(0, 0));
  EXPECT_EQ(none->height(), 0);
  auto* tiles = place(new CenterStatTiles({{&HugeIcons::userGroup, u"١٢"_s, u"طلاب"_s, StatusTone::success},
                                           {&HugeIcons::alert02, u"٣"_s, u"متأخر"_s, StatusTone::error}}));
  ASSERT_EQ(tiles->tileCount(), 2);
  EXPECT_NEAR(tiles->tiles()[0]->width(), tiles->tiles()[1]->width(), 1);
  // QRect::right() is x + width - 1, hence the extra 1. With the second tile over 0 to 395 and the
  // first from 404, 404 - 395 - 1 gives a gap of 8. The sum holds only right to left, where the
  // first tile is the right one.
  EXPECT_EQ(std::abs(tiles->tiles()[0]->x() - tiles->tiles()[1]->geometry().right()) - 1, 8);
}

TEST(StatusAvatarTest, IsAFortyPixelCircle) {
  StatusAvatar a(StatusTone::warning, u"AA"_s);
  // Read without showing or laying out the avatar, so the size has to be set by the constructor.
  EXPECT_EQ(a.size(), QSize(40, 40));
  EXPECT_EQ(a.initials(), u"AA"_s);
}

}  // namespace
}  // namespace quorvi
