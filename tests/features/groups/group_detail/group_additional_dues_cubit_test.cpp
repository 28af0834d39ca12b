/*
 * Checks a group's additional dues from the read up to the tab. The fake store feeds a fake group
 * repository, the cubit loads from it through the real use case, and the loaded views are gathered
 * into rows by student and currency. The fixture records the index of each state the cubit emits,
 * so a test can tell a visible load from a silent one. The tab tests reuse that fixture and
 * replace the sheets with callbacks that note their arguments and answer at once.
 */
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"

#include "features/finance/domain/usecases/get_group_additional_dues.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_additional_dues_tab.h"

#include "additional_dues_store_fake.h"
#include "session_cycle_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QPromise>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The use case gets this fixed moment as its clock, so results don't depend on the day the tests
// run.
const QDateTime kGroupDuesNow(QDate(2026, 3, 20), QTime(12, 0));

// The store's assignments as the group's, or a refused read.
class GroupDuesStoreFake final : public GroupAdditionalDuesRepository {
public:
  // Only a reference is kept, so dues added to the store after construction show up in the next
  // read.
  explicit GroupDuesStoreFake(testing::AdditionalDuesStoreFake& store) : store_(store) {}
  bool fails = false;
  QStringList asked;
  // The id is noted before the failure check, so refused reads count as asked too. The answer is
  // the whole store whatever the id, including dues of students outside the list, and leaving
  // those out is up to the row building.
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString& groupId) override {
    asked << groupId;
    if (fails) return std::unexpected(DatabaseFailure(QStringLiteral("disk I/O error")));
    return store_.assignments;
  }

private:
  testing::AdditionalDuesStoreFake& store_;
};

Student groupDuesStudent(const char* id, const char* name) {
  Student s;
  s.id = QString::fromLatin1(id);
  s.name = QString::fromUtf8(name);
  s.groupIds = {QStringLiteral("g1")};
  return s;
}

// Turns each row into one string for comparison: s1 with the dues books and trip becomes
// "s1:books,trip". Order matters both between the rows and within a row.
QStringList rowKeys(const std::vector<GroupAdditionalDueRow>& rows) {
  QStringList keys;
  for (const auto& row : rows) {
    QStringList ids;
    for (const auto& v : row.views) ids << v.assignment.id;
    keys << row.student.id + u':' + ids.join(u',');
  }
  return keys;
}

class GroupAdditionalDuesCubitTest : public ::testing::Test {
protected:
  // Listening starts after the cubit is built and the initial state isn't recorded, so `states`
  // holds only what a test sets off.
  GroupAdditionalDuesCubitTest() {
    recording = cubit.listen([this](const GroupAdditionalDuesState& s) { states.push_back(s.index()); });
  }
  ~GroupAdditionalDuesCubitTest() override { cubit.close(); }

  // s1 Mona: books open, trip paid, a USD fee; s2 ahmed: notes half paid;
  // s9 (not in the list): an exam fee.
  void fillGroup() {
    store.add("books", "s1", "Books", 100);
    store.add("trip", "s1", "Trip", 50);
    store.pay("trip", "p1", 50);
    store.add("fee", "s1", "Exam fee", 20, QStringLiteral("USD"));
    store.add("notes", "s2", "Notes", 80);
    store.pay("notes", "p2", 40);
    store.add("exam", "s9", "Exam", 30);
  }
  // Gives an empty list in any state other than loaded, so a failed load and a group without dues
  // look the same here. Tests that care look at the state itself.
  std::vector<StudentAdditionalDueView> views() {
    const auto* loaded = std::get_if<GroupAdditionalDuesLoaded>(&cubit.state());
    return loaded ? loaded->views : std::vector<StudentAdditionalDueView>{};
  }

  testing::AdditionalDuesStoreFake store;
  // Declared after the store and before the cubit, because it refers to the first and is used by
  // the second. Changing the order would hand out references to members not yet built.
  GroupDuesStoreFake group{store};
  GroupAdditionalDuesCubit cubit{
      QStringLiteral("g1"), std::make_shared<GetGroupAdditionalDues>(group, store, [] { return kGroupDuesNow; })};
  std::vector<std::size_t> states;
  Subscription recording;
  std::vector<Student> students{groupDuesStudent("s1", "Mona"), groupDuesStudent("s2", "ahmed")};
};

TEST_F(GroupAdditionalDuesCubitTest, LoadReadsTheGroupAndSilentLoadSkipsTheLoadingState) {
  fillGroup();
  EXPECT_TRUE(std::holds_alternative<GroupAdditionalDuesInitial>(cubit.state()));
  cubit.load();
  EXPECT_EQ(group.asked, QStringList{"g1"});
  // Index 1 is the loading state and 2 the loaded one. The silent load further down must give 2
  // alone.
  EXPECT_EQ(states, (std::vector<std::size_t>{1, 2}));
  ASSERT_EQ(views().size(), 5u);
  // The second view is the trip: 50 due less 50 paid leaves 0. A fully paid due is still loaded,
  // and only the row scope hides it.
  EXPECT_EQ(views()[1].balance.remaining, 0);

  store.add("late", "s2", "Late fee", 10);
  states.clear();
  cubit.load(true);
  EXPECT_EQ(states, (std::vector<std::size_t>{2}));
  EXPECT_EQ(views().size(), 6u);
}

TEST_F(GroupAdditionalDuesCubitTest, AFailedReadGivesTheErrorAndAClosedHolderStaysQuiet) {
  group.fails = true;
  cubit.load();
  const auto* error = std::get_if<GroupAdditionalDuesError>(&cubit.state());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->failure.message(), "disk I/O error");
  // The fixture's destructor closes the cubit again after this, so closing twice has to be
  // harmless.
  cubit.close();
  states.clear();
  cubit.load();
  EXPECT_TRUE(states.empty());
}

// Mona has two rows because her fee is in USD and can't be summed with books and trip. With only
// the remaining dues shown, the paid trip leaves her first row but the row stays, as books is
// still open.
TEST_F(GroupAdditionalDuesCubitTest, RowsGatherPerStudentAndCurrencyUnderScopeAndSearch) {
  fillGroup();
  cubit.load();
  const struct {
    const char* name;
    QString search;
    bool showAll;
    QStringList rows;
  } cases[] = {
      // Sorted by plain code order: "Mona" before "ahmed"; s9 is never shown.
      {"all dues", {}, true, {"s1:books,trip", "s1:fee", "s2:notes"}},
      {"remaining only", {}, false, {"s1:books", "s1:fee", "s2:notes"}},
      {"search trims and ignores case", QStringLiteral("  AHM "), true, {"s2:notes"}},
      {"no match", QStringLiteral("zz"), true, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowKeys(groupAdditionalDueRows(views(), students, c.search, c.showAll)), c.rows) << c.name;
  }
}

TEST_F(GroupAdditionalDuesCubitTest, RowFiguresSumTheirDuesAndOnlyOpenDuesArePayable) {
  fillGroup();
  cubit.load();
  const auto rows = groupAdditionalDueRows(views(), students, {}, true);
  ASSERT_EQ(rows.size(), 3u);
  // Books 100 and trip 50 make 150 expected. Only the trip's 50 is paid, which leaves 100.
  EXPECT_EQ(rows[0].expected(), 150);
  EXPECT_EQ(rows[0].paid(), 50);
  EXPECT_EQ(rows[0].remaining(), 100);
  EXPECT_EQ(rows[0].currency(), "EGP");
  ASSERT_EQ(rows[0].payableViews().size(), 1u);
  EXPECT_EQ(rows[0].payableViews()[0].assignment.id, "books");
  EXPECT_EQ(rows[1].currency(), "USD");
}

// The tab over the same holder, its sheets answered by the test.
class GroupAdditionalDuesTabTest : public GroupAdditionalDuesCubitTest {
protected:
  // The callbacks capture the fixture and return futures that are already finished, so a test can
  // check the effect right after the call without running the event loop.
  GroupAdditionalDuesTab::Actions recordingActions() {
    GroupAdditionalDuesTab::Actions a;
    a.openDetail = [this](QWidget*, const StudentAdditionalDueView& v, const QString& name) {
      opened << v.assignment.id + u'@' + name;
      return QtFuture::makeReadyFuture(true);
    };
    a.pickDue = [this](QWidget*, const std::vector<StudentAdditionalDueView>& v, const QString&) {
      picked = int(v.size());
      // Answers with the last due offered, which makes the choice visible: for Mona's first row
      // that is the trip and not books. The list must not be empty.
      return QtFuture::makeReadyFuture(std::optional<StudentAdditionalDueView>(v.back()));
    };
    a.pay = [this](QWidget*, const GroupAdditionalDueRow&, const std::vector<StudentAdditionalDueView>& payable,
                   const QString& groupId, const QString&) {
      QStringList ids;
      for (const auto& v : payable) ids << v.assignment.id;
      paid << groupId + u':' + ids.join(u',');
      return QtFuture::makeReadyFuture(true);
    };
    a.addDue = [this](QWidget*, const QString& groupId, const QString& groupName) {
      added << groupId + u'/' + groupName;
      return QtFuture::makeReadyFuture(true);
    };
    return a;
  }
  QStringList opened, paid, added;
  int picked = 0;
};

TEST_F(GroupAdditionalDuesTabTest, CardsShowFiguresAndButtonsByTheirDues) {
  session_cycle_testing::useLanguage("en");
  fillGroup();
  cubit.load();
  GroupAdditionalDuesTab tab({"g1", "Physics", students, {}, true}, &cubit, recordingActions());
  const auto cards = tab.cards();
  ASSERT_EQ(cards.size(), 3u);
  // Two dues: totals, details and pay.
  EXPECT_EQ(cards[0]->subtitle(), "2 additional dues");
  ASSERT_EQ(cards[0]->figures().size(), 2u);
  EXPECT_EQ(cards[0]->figures()[0].first, "Total dues");
  EXPECT_NE(cards[0]->detailsButton(), nullptr);
  ASSERT_NE(cards[0]->payButton(), nullptr);
  // One due: three figures and no details button.
  EXPECT_EQ(cards[2]->subtitle(), "Notes");
  EXPECT_EQ(cards[2]->figures().size(), 3u);
  EXPECT_EQ(cards[2]->detailsButton(), nullptr);

  // Paying hands over the open dues only, so the paid trip is missing from the call. Opening the
  // details offers both, hence the count of 2.
  tab.pay(tab.rows()[0]);
  EXPECT_EQ(paid, QStringList{"g1:books"});
  tab.openDetails(tab.rows()[0]);
  EXPECT_EQ(picked, 2);
  tab.openDetails(tab.rows()[2]);
  EXPECT_EQ(opened, (QStringList{"trip@Mona", "notes@ahmed"}));
}

TEST_F(GroupAdditionalDuesTabTest, APaidOnlyCardHasNoPayButtonAndAnEmptyListOffersAddingADue) {
  session_cycle_testing::useLanguage("en");
  store.add("trip", "s1", "Trip", 50);
  store.pay("trip", "p1", 50);
  cubit.load();
  GroupAdditionalDuesTab tab({"g1", "Physics", students, {}, true}, &cubit, recordingActions());
  ASSERT_EQ(tab.cards().size(), 1u);
  EXPECT_EQ(tab.cards()[0]->payButton(), nullptr);
  // The only due is fully paid, so narrowing the tab to remaining dues leaves no card at all.
  // Adding a due must still pass on the group's id and name.
  tab.setShowAll(false);
  EXPECT_TRUE(tab.cards().empty());
  tab.addDue();
  EXPECT_EQ(added, QStringList{"g1/Physics"});
}

TEST_F(GroupAdditionalDuesTabTest, ScreenshotsInBothLanguagesAndThemes) {
  fillGroup();
  cubit.load();
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      session_cycle_testing::useLanguage(lang, dark);
      GroupAdditionalDuesTab tab({"g1", "Physics", students, {}, true}, &cubit, recordingActions());
      tab.setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
      const QString path = testing::screenshotPath(QStringLiteral("group_additional_dues_tab_%1_%2.png")
                                                       .arg(QString::fromLatin1(lang), dark ? "dark" : "light"));
      EXPECT_TRUE(testing::renderToPng(tab, path, QSize(420, 560)));
    }
  }
  // The last pass ends in English with the dark theme on. This call leaves the flag out and so
  // returns to the helper's default.
  session_cycle_testing::useLanguage("en");
}

}  // namespace
}  // namespace quorvi
