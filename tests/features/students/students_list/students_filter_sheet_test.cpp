/*
 * Checks how the students filter sheet, the bar of active filter pills and the helpers behind them
 * read and change one shared StudentsCubit. A test sets filters on the cubit or clicks a widget,
 * then reads the loaded state, the labels or the counts back. Sheet and bar meet in the cubit, so
 * a pill removed in the bar has to show in the sheet's dropdown. The fixture starts with a search
 * in place, which lets tests show that clearing filters leaves the search alone. Language is
 * shared by the whole program, so it is set before widgets are built and put back afterwards.
 */
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/filters/kit_buttons.h"
#include "features/students/presentation/widgets/filters/students_filter_options.h"
#include "features/students/presentation/widgets/filters/students_filter_sheet.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "l10n/app_localizations.h"

#include "students_list_test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::listStudent;

// The grades exercise the trimming: " 10 " and "10" fall together, while Nour's blank grade and
// Ali's missing one give no chip. That leaves two students for 10 and one for 9.
std::vector<Student> filterRoster() {
  std::vector<Student> roster{listStudent(QStringLiteral("s1"), QStringLiteral("Sara"), QStringLiteral(" 10 ")),
                              listStudent(QStringLiteral("s2"), QStringLiteral("Omar"), QStringLiteral("9")),
                              listStudent(QStringLiteral("s3"), QStringLiteral("Laila"), QStringLiteral("10")),
                              listStudent(QStringLiteral("s4"), QStringLiteral("Nour"), QStringLiteral("   ")),
                              listStudent(QStringLiteral("s5"), QStringLiteral("Ali"))};
  roster[0].groupIds = {QStringLiteral("g1")};
  return roster;
}

class StudentsFilterSheetTest : public ::testing::Test {
protected:
  // Loading comes before the search because the tests need a loaded state to read. The search for
  // "a" leaves four of the five students, as Nour has no such letter.
  void SetUp() override {
    testing::useGroupsLanguage("en");
    env.cubit->loadStudents();
    env.cubit->search(QStringLiteral("a"));
  }
  // Runs after a failed assertion too, so later tests in the same program find Arabic again.
  void TearDown() override { testing::useGroupsLanguage("ar"); }

  // Dereferences without a check, so the cubit must already be in a loaded state. Tests call it
  // anew after a change instead of keeping the reference.
  [[nodiscard]] const StudentsLoaded& shown() const { return *loadedStudentsOf(env.cubit->state()); }
  // Gives null if the scaffold is of another type. The first test asserts against that; later ones
  // use the result directly.
  [[nodiscard]] FilterSheetScaffold* scaffoldOf(StudentsFilterSheet& sheet) const {
    return qobject_cast<FilterSheetScaffold*>(sheet.scaffold());
  }

  // googletest builds a new fixture for each test, so filters set on this cubit do not reach the
  // next test.
  testing::StudentsListHarness env{filterRoster()};
};

using Choose = std::function<void(StudentsCubit&)>;

// Sets seven separate choices, so the active count is 7. The sort order counts as one of them.
void setAllSeven(StudentsCubit& c) {
  c.filterByEnrollmentType(QStringLiteral("group_only"));
  c.filterByGroup(QStringLiteral("g1"));
  c.filterByGrade(QStringLiteral("10"));
  c.filterByFinancialStatus(QStringLiteral("paid"));
  c.filterByPaymentType(QStringLiteral("monthly"));
  c.filterByStatus(QStringLiteral("active"));
  c.setSortBy(StudentSortOption::oldest);
}

TEST_F(StudentsFilterSheetTest, CountsWithPluralSubtitlesInBothLanguages) {
  struct Case {
    const char* what;
    Choose choose;
    int count;
    QString english;
    QString arabic;
  };
  // The counts cover the Arabic forms for one, for two and for 3 to 10, where English needs just
  // singular and plural.
  const std::vector<Case> cases{
      {"nothing", [](StudentsCubit&) {}, 0, QString(), QString()},
      {"newest alone", [](StudentsCubit& c) { c.setSortBy(StudentSortOption::newest); }, 1,
       QStringLiteral("1 active filter"), QStringLiteral("فلتر واحد مفعّل")},
      {"two", [](StudentsCubit& c) {
         c.filterByStatus(QStringLiteral("paused"));
         c.filterByPaymentType(QStringLiteral("monthly"));
       }, 2, QStringLiteral("2 active filters"), QStringLiteral("فلتران مفعّلان")},
      {"three", [](StudentsCubit& c) {
         c.filterByStatus(QStringLiteral("paused"));
         c.filterByPaymentType(QStringLiteral("monthly"));
         c.filterByGrade(QStringLiteral("9"));
       }, 3, QStringLiteral("3 active filters"), QStringLiteral("٣ فلاتر مفعّلة")},
      {"all seven", setAllSeven, 7, QStringLiteral("7 active filters"), QStringLiteral("٧ فلاتر مفعّلة")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one cubit. Without this, the sort from "newest alone" would still be set
    // during "two" and the count would be 3 instead of 2.
    env.cubit->clearFilters();
    c.choose(*env.cubit);
    EXPECT_EQ(studentsActiveCount(shown()), c.count);
    for (const char* lang : {"en", "ar"}) {
      testing::useGroupsLanguage(lang);
      // Built after the language switch, and again for the second language, so its texts are made
      // in the language just set.
      StudentsFilterSheet sheet(*env.cubit, nullptr);
      FilterSheetScaffold* scaffold = scaffoldOf(sheet);
      ASSERT_NE(scaffold, nullptr);
      EXPECT_EQ(scaffold->header()->subtitle(), QString::fromLatin1(lang) == u"en" ? c.english : c.arabic);
      // The header has a reset button from a count of 1 upward and a null pointer at 0.
      EXPECT_EQ(scaffold->header()->resetButton() != nullptr, c.count > 0);
    }
    testing::useGroupsLanguage("en");
  }
  // Counts the state cannot reach still read by the language's rules.
  testing::useGroupsLanguage("ar");
  // Arabic changes its noun form again from 11, which seven filters can't reach, so the plural
  // rule is asked directly.
  EXPECT_EQ(AppLocalizations::current().plural(students_list_texts::activeFilters, 11),
            QStringLiteral("١١ فلترًا مفعّلًا"));
  testing::useGroupsLanguage("en");
  EXPECT_EQ(AppLocalizations::current().plural(students_list_texts::activeFilters, 11),
            QStringLiteral("11 active filters"));
}

TEST_F(StudentsFilterSheetTest, GradeChipsCountTrimmedGradesAndTheChipListsBoth) {
  EXPECT_EQ(studentGradeChoices(shown().students),
            (std::vector<StudentGradeChoice>{{QStringLiteral("10"), 2}, {QStringLiteral("9"), 1}}));
  env.cubit->search(QString());
  StudentsFilterSheet sheet(*env.cubit, nullptr);
  auto* chip = sheet.findChild<FilterChoiceChip*>(QStringLiteral("students-filter-grade-10"));
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->config().count, 2);
  chip->click();
  // " 10 " is stored untrimmed and still listed under the chip of "10".
  EXPECT_EQ(testing::studentsIds(shown().filteredStudents()), QStringLiteral("s3,s1"));
  // Searching from the current scaffold, after the click, keeps the lookup to the widgets under it
  // and leaves out other children of the sheet.
  auto* all = sheet.scaffold()->findChild<FilterChoiceChip*>(QStringLiteral("students-filter-grade-all"));
  ASSERT_NE(all, nullptr);
  // The label is expected in Arabic although the app language here is English.
  EXPECT_EQ(all->label(), QStringLiteral("جميع الصفوف"));
  all->click();
  EXPECT_FALSE(shown().filterGrade.has_value());
}

TEST_F(StudentsFilterSheetTest, NoGradeSectionWithoutGradesAndNoGroupSectionWithoutHolder) {
  testing::StudentsListHarness bare({listStudent(QStringLiteral("s1"), QStringLiteral("Sara"))});
  bare.cubit->loadStudents();
  StudentsFilterSheet sheet(*bare.cubit, nullptr);
  QStringList titles;
  // Titles are gathered in the order of the widget tree, so the comparisons below check the order
  // of the sections as well as their presence.
  for (FilterSection* s : sheet.findChildren<FilterSection*>()) titles << s->title();
  EXPECT_EQ(titles, (QStringList{"Student Type", "Financial Status", "Billing Method", "Status", "Sort by"}));
  // Declared before the sheet that gets its cubit as a raw pointer, so the sheet is destroyed
  // first and the pointer stays valid throughout.
  testing::GroupsScreenHarness groups({testing::groupOf(QStringLiteral("g1"), QStringLiteral("Physics"))});
  StudentsFilterSheet withGroups(*env.cubit, groups.cubit.get());
  titles.clear();
  for (FilterSection* s : withGroups.findChildren<FilterSection*>()) titles << s->title();
  EXPECT_EQ(titles, (QStringList{"Student Type", "Group", "Grade", "Financial Status", "Billing Method", "Status",
                                 "Sort by"}));
}

TEST_F(StudentsFilterSheetTest, ShowButtonFollowsTheFilteredCount) {
  StudentsFilterSheet sheet(*env.cubit, nullptr);
  // "a" matches Sara, Omar, Laila and Ali.
  EXPECT_EQ(scaffoldOf(sheet)->applyButton()->accessibleName(), QStringLiteral("Show 4 students"));
  sheet.findChild<FilterChoiceChip*>(QStringLiteral("students-filter-grade-9"))->click();
  // Grade 9 and the search apply together and leave Omar. No events are processed after the click,
  // so the button has to be up to date at once.
  EXPECT_EQ(scaffoldOf(sheet)->applyButton()->accessibleName(), QStringLiteral("Show 1 students"));
}

TEST_F(StudentsFilterSheetTest, PillsInOrderEachRemovingItsOwnFilter) {
  testing::GroupsScreenHarness groups({testing::groupOf(QStringLiteral("g1"), QStringLiteral("Physics"))});
  setAllSeven(*env.cubit);
  // Supplies the name behind an id: the filter holds "g1" and the pill reads "Physics". An empty
  // optional stands for having no groups holder.
  const auto groupOptions = std::optional<QList<GroupFilterOption>>(QList<GroupFilterOption>{{"g1", "Physics"}});
  QList<ActiveFilter> pills = studentsActiveFilters(shown(), AppLocalizations::current(), *env.cubit, groupOptions);
  QStringList labels;
  for (const ActiveFilter& f : pills) labels << f.label;
  EXPECT_EQ(labels, (QStringList{"Groups", "Physics", "10", "Paid", "Monthly", "Active", "Sort: Oldest"}));
  // Each pill, taken in turn, lowers the count by one.
  for (int left = 7; left > 0; --left) {
    // Pills are made afresh from the state on each turn, and the size check keeps front() off an
    // empty list. The first turn goes from 7 to 6, the last from 1 to 0.
    pills = studentsActiveFilters(shown(), AppLocalizations::current(), *env.cubit, groupOptions);
    ASSERT_EQ(pills.size(), left);
    pills.front().onRemove();
    EXPECT_EQ(studentsActiveCount(shown()), left - 1);
  }
  EXPECT_EQ(shown().searchQuery, QStringLiteral("a"));

  // Without a groups holder, or for an unknown id, the group pill says "Group".
  env.cubit->filterByGroup(QStringLiteral("gone"));
  // The loop above removed the other filters, so the group pill is alone and front() is sure to be
  // it.
  EXPECT_EQ(studentsActiveFilters(shown(), AppLocalizations::current(), *env.cubit, groupOptions).front().label,
            QStringLiteral("Group"));
  EXPECT_EQ(studentsActiveFilters(shown(), AppLocalizations::current(), *env.cubit, std::nullopt).front().label,
            QStringLiteral("Group"));
  testing::useGroupsLanguage("ar");
  env.cubit->setSortBy(StudentSortOption::newest);
  // The group filter "gone" is still set, but the sort pill comes last, so back() finds it.
  EXPECT_EQ(studentsActiveFilters(shown(), AppLocalizations::current(), *env.cubit, std::nullopt).back().label,
            QStringLiteral("الترتيب: الأحدث"));
}

TEST_F(StudentsFilterSheetTest, BothClearAllsKeepTheSearch) {
  setAllSeven(*env.cubit);
  StudentsFilterSheet sheet(*env.cubit, nullptr);
  scaffoldOf(sheet)->header()->resetButton()->click();
  EXPECT_EQ(studentsActiveCount(shown()), 0);
  EXPECT_EQ(shown().searchQuery, QStringLiteral("a"));

  // The reset button has just emptied the filters, so they are set again for the bar's own clear
  // button.
  setAllSeven(*env.cubit);
  StudentsActiveFiltersBar bar(*env.cubit, nullptr);
  ASSERT_EQ(bar.bar()->pills().size(), 7);
  bar.bar()->clearAllButton()->click();
  EXPECT_EQ(studentsActiveCount(shown()), 0);
  EXPECT_TRUE(bar.bar()->pills().isEmpty());
  EXPECT_EQ(shown().searchQuery, QStringLiteral("a"));
}

TEST_F(StudentsFilterSheetTest, RemovingTheGroupPillResetsTheDropdown) {
  testing::GroupsScreenHarness groups({testing::groupOf(QStringLiteral("g1"), QStringLiteral("Physics"))});
  env.cubit->filterByGroup(QStringLiteral("g1"));
  StudentsFilterSheet sheet(*env.cubit, groups.cubit.get());
  StudentsActiveFiltersBar bar(*env.cubit, groups.cubit.get());
  EXPECT_EQ(sheet.scaffold()->findChild<GroupFilterDropdown*>()->shownText(), QStringLiteral("Physics"));
  // One pill, for the group: the search "a" gets none.
  ASSERT_EQ(bar.bar()->pills().size(), 1);
  bar.bar()->pills().front()->click();
  // Lets pending events run, so the sheet can follow the change made through the bar. The dropdown
  // is then looked up again, not reused from before the click.
  testing::processEvents();
  EXPECT_EQ(sheet.scaffold()->findChild<GroupFilterDropdown*>()->shownText(), QStringLiteral("All Groups"));
}

}  // namespace
}  // namespace quorvi
