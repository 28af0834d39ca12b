/*
 * Tests the button that opens the filters and the bar that lists the active ones as removable
 * pills. The button turns its count into a badge, a wider size hint and a longer announced name,
 * while text() stays the bare label. The bar builds its pills from the list given at creation or
 * through setFilters, and a tap on a pill runs the action that came with its filter. The bar's
 * height is 0 without filters and 44 with them, and the first bar test turns reduced motion off to
 * watch it move between the two.
 */
#include "core/widgets/filters/filter_trigger_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/icons/huge_icon.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class FilterTriggerButtonTest : public uikit::UiKitTest {};

TEST_F(FilterTriggerButtonTest, WithoutActiveFiltersItShowsNoBadgeAndAnnouncesOnlyItsLabel) {
  // A negative count behaves like 0 and does not make the button active.
  for (int count : {0, -2}) {
    FilterTriggerButton button({.icon = HugeIcons::filterHorizontal, .label = u"الفلاتر"_s, .activeCount = count});
    EXPECT_FALSE(button.isActive());
    EXPECT_EQ(button.accessibleName(), u"الفلاتر"_s);
    EXPECT_EQ(button.text(), u"الفلاتر"_s);
  }
}

TEST_F(FilterTriggerButtonTest, ActiveItAnnouncesTheCountAndGrowsByTheBadge) {
  int taps = 0;
  auto* button = place(new FilterTriggerButton(
      {.icon = HugeIcons::filterHorizontal, .label = u"Filters"_s, .onTap = [&] { ++taps; }}));
  const int plainWidth = button->sizeHint().width();
  button->setActiveCount(3);
  EXPECT_TRUE(button->isActive());
  EXPECT_EQ(button->accessibleName(), u"Filters (3)"_s);
  EXPECT_EQ(button->text(), u"Filters"_s);
  EXPECT_GE(button->sizeHint().width(), plainWidth + 8 + 20);
  EXPECT_EQ(button->sizeHint().height(), 48);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

class ActiveFiltersBarTest : public uikit::UiKitTest {
protected:
  ActiveFiltersBar* bar(QList<ActiveFilter> filters, std::function<void()> clearAll = {}) {
    return place(new ActiveFiltersBar({.filters = std::move(filters),
                                       .clearAllLabel = u"مسح الكل"_s,
                                       .onClearAll = std::move(clearAll),
                                       .removeTooltip = u"إزالة الفلتر"_s}));
  }
};

TEST_F(ActiveFiltersBarTest, WithoutFiltersItTakesNoHeightAndTheFirstFilterGrowsItOver200Ms) {
  // The heights between 0 and 44 exist only while the bar animates, so motion must not be reduced
  // here.
  ReduceMotion::setEnabled(false);
  ActiveFiltersBar* b = bar({});
  EXPECT_EQ(b->height(), 0);
  b->setFilters({{u"الصف الأول"_s, [] {}}});
  // Waits for an in-between height such as 20. The limit of 180 ms is shorter than the 200 ms
  // growth, and a bar that jumped straight to 44 would fail.
  ASSERT_TRUE(uikit::waitUntil([&] { return b->height() > 0 && b->height() < 44; }, 180));
  ASSERT_TRUE(uikit::waitUntil([&] { return b->height() == 44; }, 1000));
  b->setFilters({});
  ASSERT_TRUE(uikit::waitUntil([&] { return b->height() == 0; }, 1000));
}

TEST_F(ActiveFiltersBarTest, ATapOnAPillRemovesItsFilterAndClearAllClearsEverything) {
  QStringList removed;
  int cleared = 0;
  ActiveFiltersBar* b = bar({{u"Grade 1"_s, [&] { removed << u"grade"_s; }},
                             {u"Overdue"_s, [&] { removed << u"status"_s; }}},
                            [&] { ++cleared; });
  EXPECT_EQ(b->height(), 44);
  const QList<ActiveFilterPill*> pills = b->pills();
  ASSERT_EQ(pills.size(), 2);
  EXPECT_EQ(pills[0]->label(), u"Grade 1"_s);
  EXPECT_EQ(pills[0]->removeTooltip(), u"إزالة الفلتر"_s);
  EXPECT_EQ(pills[0]->height(), 34);
  // The second pill is tapped first, so the recorded order, status before grade, shows that each
  // pill runs its own action.
  QTest::mouseClick(pills[1], Qt::LeftButton, {}, QPoint(8, 17));                           // the label
  QTest::mouseClick(pills[0], Qt::LeftButton, {}, pills[0]->removeMarkRect().center().toPoint());  // the cross
  EXPECT_EQ(removed, (QStringList{u"status"_s, u"grade"_s}));
  QTest::mouseClick(b->clearAllButton(), Qt::LeftButton);
  EXPECT_EQ(cleared, 1);
}

TEST_F(ActiveFiltersBarTest, ReplacedPillsLeaveTheRowAtOnceBeforeTheirDeferredDeletion) {
  ActiveFiltersBar* b = bar({{u"Grade 1"_s, [] {}}, {u"Overdue"_s, [] {}}});
  const QList<ActiveFilterPill*> before = b->pills();
  ASSERT_EQ(before.size(), 2);
  // What a person sees: the pills still shown on the row, without letting
  // the event loop run the deferred deletion first.
  const auto shownLabels = [b] {
    QStringList labels;
    // findChildren also returns replaced pills that still await deletion; isVisibleTo sorts them
    // out.
    for (ActiveFilterPill* pill : b->findChildren<ActiveFilterPill*>()) {
      if (pill->isVisibleTo(b)) labels << pill->label();
    }
    return labels;
  };
  // No events run between this call and the check, so setFilters itself must take the old pills
  // out of view. With deleteLater alone, Grade 1 and Overdue would still be listed.
  b->setFilters({{u"Paid"_s, [] {}}});
  EXPECT_EQ(shownLabels(), QStringList{u"Paid"_s});
  b->setFilters({});
  EXPECT_TRUE(shownLabels().isEmpty());
  // Delivers the pending deletions without running the rest of the event queue. The pointers in
  // before must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(b->findChildren<ActiveFilterPill*>().isEmpty());
}

TEST_F(ActiveFiltersBarTest, ClearAllIsDisabledWithoutItsAction) {
  ActiveFiltersBar* b = bar({{u"Grade 1"_s, [] {}}});
  // Without an action the button stays in place with its label and is merely disabled.
  EXPECT_FALSE(b->clearAllButton()->isEnabled());
  EXPECT_EQ(b->clearAllButton()->text(), u"مسح الكل"_s);
}

TEST_F(ActiveFiltersBarTest, TheRemoveMarkSitsAtTheEndEdge) {
  ActiveFiltersBar* b = bar({{u"Grade 1"_s, [] {}}});
  ActiveFilterPill* pill = b->pills().first();
  EXPECT_LT(pill->removeMarkRect().center().x(), pill->width() / 2);  // Arabic: the end is the left
  // The same pill pointer is used after the switch, so the bar has to mirror the existing pill and
  // not build a new one.
  uikit::useTheme(true, false);
  settle();
  EXPECT_GT(pill->removeMarkRect().center().x(), pill->width() / 2);
}

}  // namespace
}  // namespace quorvi
