/*
 * Tests a group dropdown whose shown entry is decided by its owner. The static shownValue works
 * out that entry from the groups, the selected id and whether an "all" entry exists, so it is
 * tested without a window. The widget tests follow the round trip: a choice goes out through
 * onChanged, with "all" turned into an empty optional, and the shown entry moves once
 * setSelectedGroupId brings the choice back. The reports list collects what goes out.
 */
#include "core/widgets/filters/group_filter_dropdown.h"

#include "../motion/ui_kit_test_support.h"

#include <QAbstractItemView>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

const QList<GroupFilterOption> kGroups = {{u"g1"_s, u"الصف الأول"_s}, {u"g2"_s, u"الصف الثاني"_s}};

TEST(GroupFilterDropdownTest, ShownValueFallsBackInOrder) {
  struct Case {
    QList<GroupFilterOption> groups;
    std::optional<QString> selected;
    bool hasAll;
    std::optional<QString> shown;
  };
  const QString all = QString::fromUtf16(GroupFilterDropdown::kAllValue);
  // The order is the selected id if it is listed, then "all" if it is offered, then the first
  // group, then nothing. So "gone" gives "all" with hasAll, g1 without it, and an empty optional
  // when there are no groups either.
  const Case cases[] = {
      {kGroups, u"g2"_s, true, u"g2"_s},
      {kGroups, u"g2"_s, false, u"g2"_s},
      {kGroups, u"gone"_s, true, all},
      {kGroups, std::nullopt, true, all},
      {kGroups, u"gone"_s, false, u"g1"_s},
      {{}, u"gone"_s, false, std::nullopt},
      {{}, std::nullopt, true, all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupFilterDropdown::shownValue(c.groups, c.selected, c.hasAll), c.shown);
  }
  EXPECT_EQ(all, u"__all__"_s);
}

class GroupFilterDropdownWidgetTest : public uikit::UiKitTest {
protected:
  GroupFilterDropdown* dropdown(std::optional<QString> selected, std::optional<QString> allLabel) {
    return place(new GroupFilterDropdown({.groups = kGroups,
                                          .selectedGroupId = std::move(selected),
                                          .onChanged = [this](std::optional<QString> id) { reports.append(id); },
                                          .allLabel = std::move(allLabel)}));
  }
  QList<std::optional<QString>> reports;
};

TEST_F(GroupFilterDropdownWidgetTest, OffersAllFirstAndReportsAChoiceOfAllAsNoGroup) {
  GroupFilterDropdown* d = dropdown(u"g1"_s, u"كل المجموعات"_s);
  ASSERT_EQ(d->count(), 3);
  EXPECT_EQ(d->itemText(0), u"كل المجموعات"_s);
  EXPECT_EQ(d->shownText(), u"الصف الأول"_s);
  EXPECT_TRUE(d->isHighlighted());
  EXPECT_EQ(d->height(), 48);

  // The keyboard moves to "all": reported as no group, never as "__all__".
  d->setFocus();
  // g1 sits at index 1 below the "all" entry, so one step up lands on index 0.
  QTest::keyClick(d, Qt::Key_Up);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0], std::nullopt);
  // The shown entry waits for the screen to pass the selection back.
  EXPECT_EQ(d->shownText(), u"الصف الأول"_s);
  d->setSelectedGroupId(std::nullopt);
  EXPECT_EQ(d->shownText(), u"كل المجموعات"_s);
  EXPECT_FALSE(d->isHighlighted());

  // This step starts from "all" because the selection was passed back above; had g1 still been
  // current, Down would have led to g2.
  QTest::keyClick(d, Qt::Key_Down);
  ASSERT_EQ(reports.size(), 2);
  EXPECT_EQ(reports[1], std::optional<QString>(u"g1"_s));
}

TEST_F(GroupFilterDropdownWidgetTest, AnUnlistedSelectionShowsAllOrTheFirstGroupWithoutReporting) {
  GroupFilterDropdown* withAll = dropdown(u"deleted"_s, u"All Groups"_s);
  EXPECT_EQ(withAll->shownText(), u"All Groups"_s);
  GroupFilterDropdown* withoutAll = dropdown(u"deleted"_s, std::nullopt);
  EXPECT_EQ(withoutAll->shownText(), u"الصف الأول"_s);
  // Falling back changes only what is shown. A report here would alter the owner's filter without
  // a choice by the user.
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(GroupFilterDropdownWidgetTest, WithoutAnAllEntryItIsNeverHighlighted) {
  GroupFilterDropdown* d = dropdown(u"g2"_s, std::nullopt);
  EXPECT_EQ(d->count(), 2);
  EXPECT_EQ(d->shownText(), u"الصف الثاني"_s);
  EXPECT_FALSE(d->isHighlighted());
}

TEST_F(GroupFilterDropdownWidgetTest, WithoutGroupsNothingIsShown) {
  auto* d = place(new GroupFilterDropdown({.onChanged = [](std::optional<QString>) {}}));
  // Neither groups nor an "all" label are given, so the list is empty and the index is -1, Qt's
  // value for no current item.
  EXPECT_EQ(d->currentIndex(), -1);
  EXPECT_TRUE(d->shownText().isEmpty());
}

// The list's font and sheet, set by hand from the theme, follow a language
// and theme switch while the dropdown shows.
TEST_F(GroupFilterDropdownWidgetTest, TheListFollowsALanguageAndThemeSwitchWhileShown) {
  GroupFilterDropdown* shown = dropdown(u"g1"_s, u"All"_s);
  uikit::acrossLanguageAndThemeSwitches(*window, u"group_filter_dropdown_switch"_s, [&](const char* when) {
    // Read inside the callback so that each check compares with the theme in force at that moment.
    const AppTheme& t = AppTheme::current();
    EXPECT_EQ(shown->view()->font().families(), t.textTheme.bodyMedium.withWeight(600).font().families()) << when;
    EXPECT_TRUE(shown->view()->styleSheet().contains(t.scheme.onSurface.name())) << when;
    EXPECT_EQ(shown->shownText(), kGroups.first().name) << when;
  });
}

}  // namespace
}  // namespace quorvi
