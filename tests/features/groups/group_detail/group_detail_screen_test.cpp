// The group page over recording fakes: the group it shows follows the
// groups state holder, its sections follow the group, and what it opens
// reloads it silently when it completes.
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_info.h"
#include "core/widgets/cards/quorvi_identity_header.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"

#include "group_detail_test_support.h"

#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Opens the page over the fixture's groups and students state holders. Navigation is recorded
// instead of performed, so a test can read what was pushed and later answer it as if the pushed
// page had closed.
class GroupDetailScreenTest : public testing::GroupDetailFixture {
protected:
  // Places a screen in the fixture's window and lets its first layout run. The groups, students,
  // push and back entries of `deps` are overwritten here; whatever else the caller put in is kept.
  GroupDetailScreen* open(StudentGroup group, GroupDetailScreen::Dependencies deps = {}) {
    deps.groups = groups;
    deps.students = students;
    deps.push = recorder();
    deps.back = [this] { ++backs; };
    auto* screen = place(new GroupDetailScreen(std::move(group), std::move(deps)));
    window->resize(900, 1000);
    testing::processEvents();
    return screen;
  }
  [[nodiscard]] static QString titleOf(const GroupDetailScreen& screen) {
    return screen.appBar()->findChild<QLabel*>(u"group-detail-title"_s)->text();
  }
  int backs = 0;
};

// Checks the choice first as a plain function over every kind of state, then on a live page. The
// shown group is the one in the loaded list with the same id, and in all other cases the group the
// page was opened with.
TEST_F(GroupDetailScreenTest, TheShownGroupIsTheLoadedVersionOnlyWhileTheGroupsAreLoaded) {
  const StudentGroup opened = testing::detailGroup();
  StudentGroup edited = opened;
  edited.name = u"Physics 3 (edited)"_s;
  StudentGroup stranger = testing::sampleGroup(u"g9"_s, u"Other"_s);
  struct Case {
    const char* what;
    GroupsState state;
    QString expected;
  };
  // The stranger stands first in the loaded list, so taking the first entry would fail the fourth
  // case. The last case has a loaded list without the group and must fall back to the opened one.
  const std::vector<Case> cases = {
      {"initial", GroupsInitial{}, opened.name},
      {"loading", GroupsLoading{}, opened.name},
      {"error", GroupsError{u"boom"_s}, opened.name},
      {"loaded with it", GroupsLoaded{.groups = {stranger, edited}}, edited.name},
      {"loaded without it", GroupsLoaded{.groups = {stranger}}, opened.name},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupDetailScreen::displayedGroupOf(opened, c.state).name, c.expected) << c.what;
  }

  // Live: an edit reloaded into the list renames the bar and the header.
  GroupDetailScreen* screen = open(opened);
  EXPECT_EQ(titleOf(*screen), opened.name);
  // Changing the fake repository has no effect on the page by itself; the new name arrives with
  // the loadGroups that follows.
  groupsEnv.repository->groups = {edited};
  groups->loadGroups();
  testing::processEvents();
  EXPECT_EQ(titleOf(*screen), edited.name);
  EXPECT_EQ(screen->headerCard()->info()->identity()->titleText()->text(), edited.name);
  // A failed reload shows the group as it was opened again.
  groupsEnv.repository->groupsFailure = DatabaseFailure(u"locked"_s);
  groups->loadGroups();
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<GroupsError>(groups->state()));
  EXPECT_EQ(titleOf(*screen), opened.name);
}

// Runs the three payment types and checks both that the card is present and that its factory was
// called, so a card that is built and merely hidden would fail too.
TEST_F(GroupDetailScreenTest, OnlyASessionCycleGroupGetsTheCycleCard) {
  for (const auto& [type, shown] : std::vector<std::pair<QString, bool>>{
           {u"monthly"_s, false}, {u"per_session"_s, false}, {u"specific_sessions"_s, true}}) {
    GroupDetailScreen::Dependencies deps;
    QStringList built;
    deps.cycleCard = [&built](const StudentGroup& g, QWidget* parent) {
      built << g.id;
      auto* card = new QWidget(parent);
      card->setObjectName(u"cycle-card"_s);
      return card;
    };
    GroupDetailScreen* screen = open(testing::detailGroup(type), std::move(deps));
    EXPECT_EQ(screen->cycleCard() != nullptr, shown) << type.toStdString();
    EXPECT_EQ(!built.isEmpty(), shown) << type.toStdString();
    // The factory holds a reference to this round's `built`, so the screen is destroyed before
    // that list goes out of scope.
    delete screen;
  }
}

// A missing, empty or all-space link must leave the callback empty. A link with spaces around it
// still counts, so blankness is judged after trimming.
TEST_F(GroupDetailScreenTest, TheStudentsPageOffersParentReportsOnlyForANonBlankLink) {
  for (const auto& [link, offered] : std::vector<std::pair<std::optional<QString>, bool>>{
           {std::nullopt, false}, {u""_s, false}, {u"   "_s, false}, {u" https://chat.whatsapp.com/AbC "_s, true}}) {
    GroupDetailScreen::Dependencies deps;
    std::function<void()> parentReports;
    // Stands in for the roster and keeps the callback it is handed. Whether that callback is empty
    // is how the page tells the roster to offer parent reports or not.
    deps.registeredStudents = [&parentReports](const StudentGroup&, std::function<void()> open, QWidget* parent) {
      parentReports = std::move(open);
      return new QWidget(parent);
    };
    // Cleared for each link, so pushes[0] below belongs to this round.
    pushes.clear();
    GroupDetailScreen* screen = open(testing::detailGroup(u"monthly"_s, link), std::move(deps));
    ASSERT_EQ(static_cast<bool>(parentReports), offered) << link.value_or(u"none"_s).toStdString();
    if (offered) {
      parentReports();
      ASSERT_EQ(pushes.size(), 1u);
      EXPECT_EQ(pushes[0].to, u"/groups/g1/parent-reports"_s);
      EXPECT_EQ(std::any_cast<StudentGroup>(pushes[0].extra).id, u"g1"_s);
    }
    delete screen;
  }
}

// Counts reads of the schedules. Opening the page makes the first, a save the second and a delete
// the third, while schedulesReloadCount goes from 1 to 2 because it leaves out the first read.
TEST_F(GroupDetailScreenTest, TheSchedulesAreReadAgainAfterASaveAndADelete) {
  int reads = 0;
  QStringList removed;
  GroupDetailScreen::Dependencies deps;
  deps.schedules = [&] {
    GroupSchedulesList::Dependencies d;
    d.read = [&reads](const QString& groupId) {
      ++reads;
      RecurringScheduleData row{};
      row.id = u"sc1"_s;
      row.groupId = groupId;
      row.dayOfWeek = 1;
      row.startTime = u"17:00"_s;
      row.durationMinutes = 60;
      return std::vector<RecurringScheduleData>{row};
    };
    d.remove = [&removed](const QString& id) { removed << id; };
    // Answers yes at once, so the delete runs through without a dialog.
    d.confirm = [](QWidget*, std::function<void(bool)> answer) { answer(true); };
    return d;
  };
  int sheets = 0;
  // Reports a save immediately, as if the sheet had been filled in and closed.
  deps.openAddSchedule = [&sheets](QWidget*, const StudentGroup&, std::function<void()> saved) {
    ++sheets;
    saved();
  };
  GroupDetailScreen* screen = open(testing::detailGroup(), std::move(deps));
  ASSERT_NE(screen->schedulesList(), nullptr);
  EXPECT_EQ(reads, 1);

  screen->findChild<QWidget*>(u"group-detail-add-schedule"_s)->setFocus();
  screen->openAddSchedule();
  testing::processEvents();
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(screen->schedulesReloadCount(), 1);
  EXPECT_EQ(reads, 2);

  screen->schedulesList()->deleteSchedule(u"sc1"_s);
  testing::processEvents();
  EXPECT_EQ(removed, QStringList{u"sc1"_s});
  EXPECT_EQ(screen->schedulesReloadCount(), 2);
  EXPECT_EQ(reads, 3);

  // A plain rebuild (a groups reload) keeps the list: no extra read.
  groups->loadGroups();
  testing::processEvents();
  EXPECT_EQ(reads, 3);
}

// Checks that the reload waits for the pushed page to finish: opening it reads nothing, its result
// reads the students once, and no loading state is shown meanwhile.
TEST_F(GroupDetailScreenTest, BackFromThePaymentsPageReloadsTheStudentsSilently) {
  students->loadStudents();
  GroupDetailScreen* screen = open(testing::detailGroup());
  // The counters have already moved during the first load, so the checks compare against the
  // values noted here.
  const int loadsBefore = studentLoads;
  const int loadingBefore = studentsLoadingStates;
  // "Record Payment", the fourth tile, opens the payments page.
  screen->quickActions()->tiles().at(3)->click();
  ASSERT_EQ(pushedPaths(), QStringList{u"/groups/g1/payments"_s});
  EXPECT_EQ(std::any_cast<StudentGroup>(pushes[0].extra).id, u"g1"_s);
  EXPECT_EQ(studentLoads, loadsBefore);

  // Running the recorded result callback plays the part of the payments page being closed.
  pushes[0].onResult({});
  testing::processEvents();
  EXPECT_EQ(studentLoads, loadsBefore + 1);
  EXPECT_EQ(studentsLoadingStates, loadingBefore);

  // Closed before the page came back: nothing is touched.
  screen->quickActions()->tiles().at(3)->click();
  // The callback is copied out and called after the screen is gone. It must notice that and start
  // no read, so the count stays at one above the start.
  auto late = pushes.back().onResult;
  delete screen;
  late({});
  EXPECT_EQ(studentLoads, loadsBefore + 1);
}

// A task begun from a quick action can outlast changes to the lists behind it. The choice sheet is
// held open while both lists reload, and its answer must still reach the next step.
TEST_F(GroupDetailScreenTest, AQuickActionsTaskStillReportsBackWhenTheListsChangeWhileItIsOpen) {
  students->loadStudents();
  GroupDetailScreen::Dependencies deps;
  std::function<void(std::optional<GroupAddStudentAction>)> choose;
  int existingSheets = 0;
  std::vector<QString> scanned;
  deps.quickActions.chooseAddStudent = [&](QWidget*, const StudentGroup&,
                                           std::function<void(std::optional<GroupAddStudentAction>)> done) {
    // The answer is stored instead of given, which keeps the sheet open for as long as the test
    // likes.
    choose = std::move(done);
  };
  deps.quickActions.addExistingStudents = [&](QWidget*, const StudentGroup&,
                                              std::function<void(std::optional<GroupMembershipBatchResult>)>) {
    ++existingSheets;
  };
  deps.quickActions.openQuickAttendance = [&](QWidget*, const StudentGroup&, std::vector<Student> members,
                                              std::function<void()>) {
    scanned.clear();
    for (const Student& s : members) scanned.push_back(s.id);
  };
  GroupDetailScreen* screen = open(testing::detailGroup(), std::move(deps));
  // "Add Student", the third tile, opens the choice sheet.
  screen->quickActions()->tiles().at(2)->click();
  ASSERT_TRUE(choose);

  // While it is open a roster read and a groups read land.
  Student joined = testing::listStudent(u"s4"_s, u"Nada Samir"_s);
  // The new student belongs to g1, so the next read makes her a member of the shown group.
  joined.groupIds = {u"g1"_s};
  roster.push_back(joined);
  students->loadStudents(false);
  groups->loadGroups(false);
  testing::processEvents();
  // Widgets that the reloads replaced are destroyed here, before the stored answer is used. An
  // answer tied to a discarded widget would be lost at this point.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  choose(GroupAddStudentAction::selectExisting);
  EXPECT_EQ(existingSheets, 1) << "the choice reaches the add-existing sheet";
  // The row shows the new members to the tasks it starts next.
  screen->quickActions()->tiles().at(0)->click();
  // s1 and s2 were members before the reload and s4 came with it, so the task receives the fresh
  // members and not those from when the page opened.
  EXPECT_EQ(scanned, (std::vector<QString>{u"s1"_s, u"s2"_s, u"s4"_s}));
}

// Takes the page, the students tab and the menu in the four combinations of language and theme,
// which makes twelve pictures.
TEST_F(GroupDetailScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  groupsEnv.repository->groups = {testing::detailGroup(u"specific_sessions"_s, u"https://chat.whatsapp.com/AbC"_s)};
  groups->loadGroups();
  students->loadStudents();
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      GroupDetailScreen::Dependencies deps;
      deps.schedules = [] {
        GroupSchedulesList::Dependencies d;
        d.read = [](const QString& groupId) {
          RecurringScheduleData row{};
          row.id = u"sc1"_s;
          row.groupId = groupId;
          row.dayOfWeek = 0;
          row.startTime = u"17:00"_s;
          row.durationMinutes = 90;
          return std::vector<RecurringScheduleData>{row};
        };
        return d;
      };
      deps.registeredStudents = [this](const StudentGroup& g, std::function<void()> parentReports, QWidget* parent) {
        GroupDetailRegisteredStudents::Options options;
        options.onParentReports = std::move(parentReports);
        return new GroupDetailRegisteredStudents(g, students, groups, std::move(options), parent);
      };
      GroupDetailScreen* screen = open(testing::detailGroup(u"specific_sessions"_s), std::move(deps));
      window->resize(900, 1100);
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*window, testing::groupDetailShot(u"page"_s, english, dark)));
      screen->tabBar()->setCurrentIndex(1);
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*window, testing::groupDetailShot(u"students"_s, english, dark)));
      screen->tabBar()->setCurrentIndex(0);
      QMenu* menu = screen->appBar()->menu();
      // popup returns at once, whereas exec would block the test until the menu was closed.
      menu->popup(QPoint(0, 0));
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*menu, testing::groupDetailShot(u"menu"_s, english, dark)));
      // The menu is reached through the screen's app bar, so it is closed before the screen is
      // deleted.
      menu->close();
      delete screen;
      testing::processEvents();
    }
  }
}

// The tab labels follow a language switch while the page shows, and the
// chosen tab stays chosen.
TEST_F(GroupDetailScreenTest, TheTabLabelsFollowALanguageAndThemeSwitchWhileShown) {
  groupsEnv.repository->groups = {testing::detailGroup(u"specific_sessions"_s)};
  groups->loadGroups();
  students->loadStudents();
  GroupDetailScreen* screen = open(testing::detailGroup(u"specific_sessions"_s));
  // The second tab is chosen up front because index 0 could not tell a kept choice from one that
  // was reset.
  screen->tabBar()->setCurrentIndex(1);
  testing::processEvents();
  uikit::acrossLanguageAndThemeSwitches(*window, u"group_detail_tabs_switch"_s, [&](const char* when) {
    // The language is read inside the callback, so the expected labels and direction match
    // whatever is active at that moment.
    const bool english = localeNotifier().value().language() == QLocale::English;
    EXPECT_EQ(screen->tabBar()->labels(),
              english ? (QStringList{u"Details"_s, u"Students"_s}) : (QStringList{u"التفاصيل"_s, u"الطلاب"_s}))
        << when;
    EXPECT_EQ(screen->tabBar()->currentIndex(), 1) << when;
    EXPECT_EQ(screen->layoutDirection(), english ? Qt::LeftToRight : Qt::RightToLeft) << when;
  });
}

}  // namespace
}  // namespace quorvi
