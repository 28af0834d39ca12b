/*
 * Checks the group page's roster from search matching to the member menu. Students go from the
 * fixture's roster through the students holder into the page, which keeps the group's members,
 * filters them by the search text and shows one of several bodies. The tests read the result from
 * the list's model and the header's count. Dialogs are replaced by recorders that answer at once,
 * so a menu action can be followed through to the on-changed callback.
 */
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"

#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_header.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"

#include "roster_test_support.h"

#include <QLineEdit>
#include <QMenu>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Adds recorders for dialogs, opened students and changes to the roster fixture, and remembers the
// page made last for the helpers to read.
class GroupDetailRegisteredStudentsTest : public testing::RosterTest {
protected:
  // The dialogs are filled in only when the test gave none, but onChanged and onOpenStudent are
  // replaced in every case, so the counters here can be relied on.
  GroupDetailRegisteredStudents* make(GroupDetailRegisteredStudents::Options options = {}) {
    if (!options.openTransfer) options.openTransfer = recordDialog(u"transfer"_s);
    if (!options.openRemove) options.openRemove = recordDialog(u"remove"_s);
    options.onChanged = [this] { ++changes; };
    options.onOpenStudent = [this](const Student& s) { opened.append(s.id); };
    page = place(new GroupDetailRegisteredStudents(group(), students, groups, std::move(options)));
    return page;
  }
  GroupDetailRegisteredStudents::MemberDialog recordDialog(const QString& name) {
    return [this, name](QWidget*, const Student& s, const StudentGroup& g) {
      dialogs.append(name + u':' + s.id + u':' + g.id);
      // The answer is read when the dialog opens, not when the recorder is made, so a test can
      // change it between actions. The future is already finished when the page receives it.
      return QtFuture::makeReadyFuture(dialogAnswer);
    };
  }
  // Reads the ids row by row from the model, so it shows the filtered list in display order.
  [[nodiscard]] QStringList shownIds() const {
    QStringList ids;
    auto* model = page->listView()->membersModel();
    for (int row = 0; row < model->rowCount(); ++row) {
      ids.append(model->index(row).data(GroupRegisteredStudentsModel::idRole).toString());
    }
    return ids;
  }
  // Comes from the header's card and not from the list, which lets a test show that the two differ
  // while a search is on.
  [[nodiscard]] QString count() const { return page->header()->rosterCard()->countText(); }

  // Set by make() and not cleared by a delete, so make() has to run again before the helpers are
  // used.
  GroupDetailRegisteredStudents* page = nullptr;
  QStringList dialogs;
  QStringList opened;
  bool dialogAnswer = true;
  int changes = 0;
};

TEST_F(GroupDetailRegisteredStudentsTest, SearchIgnoresCaseSpacesAndArabicLetterVariants) {
  Student s = testing::rosterStudent(u"s1"_s, u"أحمد مصطفى Salama"_s, {u"g1"_s});
  s.phone = u"01012345678"_s;
  s.parentPhone = u"01298765432"_s;
  s.code = u"A17"_s;
  // The second student has a name with other letter variants and no phone or code set here.
  Student hamza = testing::rosterStudent(u"s2"_s, u"إسراء فاطمة"_s, {u"g1"_s});
  struct Case {
    const Student* student;
    const char* query;
    bool expected;
  };
  const Case cases[] = {
      {&s, "", true},
      {&s, "احمد", true},         // أ typed as ا
      {&hamza, "اسراء", true},    // إ typed as ا
      {&hamza, "آسراء", true},    // آ matches إ
      {&hamza, "فاطمه", true},    // ة and ه
      {&s, "مصطفي", true},        // ى and ي
      {&s, "SALAMA", true},       // case
      {&s, "  salama  ", true},   // spaces around
      {&s, "98765", true},        // part of the parent's phone
      {&s, "0101234", true},      // own phone
      {&s, "a17", true},          // code, any case
      {&s, "#A17", false},        // the tile's "#" is not part of the code
      {&s, "٠١٠١٢", true},        // Arabic-Indic digits read as digits
      {&s, "احْمَد", true},          // diacritics dropped
      {&s, "محمود", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // The query is normalized by the caller before matches() sees it, so case, outer spaces,
    // digits and letter variants must be evened out at this step.
    const QString query = GroupDetailRegisteredStudents::normalize(QString::fromUtf8(c.query));
    EXPECT_EQ(GroupDetailRegisteredStudents::matches(*c.student, query), c.expected);
  }
}

TEST_F(GroupDetailRegisteredStudentsTest, ListsAndCountsOnlyCurrentMembersInTheHoldersOrder) {
  roster = {testing::rosterStudent(u"s3"_s, u"Zeina"_s, {u"g2"_s, u"g1"_s}),
            testing::rosterStudent(u"s1"_s, u"Omar"_s, {u"g2"_s}),  // left g1: no open membership
            testing::rosterStudent(u"s2"_s, u"Adam"_s, {u"g1"_s})};
  // The student still has an enrollment record for g1 but no g1 in the group ids. Such a record
  // alone must not make a member.
  roster[1].groupEnrollments.insert(u"g1"_s, GroupEnrollment{.groupId = u"g1"_s});
  students->loadStudents();
  // Made after the load, so the page has to take up a state that was already there and not wait
  // for the next change.
  make();
  EXPECT_EQ(count(), u"2"_s);
  // s3 comes before s2 although Adam sorts before Zeina: the page keeps the holder's order and
  // doesn't sort.
  EXPECT_EQ(shownIds(), (QStringList{u"s3"_s, u"s2"_s}));
  EXPECT_EQ(page->listView()->membersModel()->index(0).data(GroupRegisteredStudentsModel::keyRole).toString(),
            u"groupStudentTile-s3"_s);

  // A keystroke filters the list; the count stays the member count.
  QTest::keyClicks(page->searchField(), u"ADA"_s);
  EXPECT_EQ(shownIds(), QStringList{u"s2"_s});
  EXPECT_EQ(count(), u"2"_s);
  page->setSearchText(u"nobody"_s);
  EXPECT_EQ(page->bodyName(), u"noMatch"_s);
  // The field stays visible when nothing matches, so the user can still change the search.
  EXPECT_TRUE(page->searchField()->isVisibleTo(window));
}

TEST_F(GroupDetailRegisteredStudentsTest, TheBodyFollowsTheStudentsState) {
  const std::vector<Student> members{testing::rosterStudent(u"s1"_s, u"Omar"_s, {u"g1"_s})};
  const std::vector<Student> others{testing::rosterStudent(u"s2"_s, u"Adam"_s, {u"g9"_s})};
  struct Case {
    const char* label;
    std::vector<Student> roster;
    std::optional<Failure> failure;
    QString body;
    bool searchShown;
    QString count;
  };
  // No members and an error both count 0, but they have different bodies, and both hide the search
  // field. The error case has a member in its roster, so its 0 comes from the failure.
  const Case cases[] = {
      {"list", members, std::nullopt, u"list"_s, true, u"1"_s},
      {"no members", others, std::nullopt, u"empty"_s, false, u"0"_s},
      {"error", members, ServerFailure(u"boom"_s), u"nothing"_s, false, u"0"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Gives each case a new holder in its initial state. It must come before make(), which hands
    // the current holder to the page.
    makeStudents();
    make();
    EXPECT_EQ(page->bodyName(), u"nothing"_s);  // initial
    roster = c.roster;
    loadFailure = c.failure;
    QString bodyWhileLoading;
    QString countWhileLoading;
    // Runs while the load is under way, the one moment when the loading body can be seen, and
    // keeps what it saw for the checks below.
    duringLoad = [&] {
      bodyWhileLoading = page->bodyName();
      countWhileLoading = count();
    };
    students->loadStudents();
    // The hook refers to locals of this pass, so it is removed before they go.
    duringLoad = nullptr;
    EXPECT_EQ(bodyWhileLoading, u"loading"_s);
    EXPECT_EQ(countWhileLoading, u"0"_s);
    EXPECT_EQ(page->bodyName(), c.body);
    EXPECT_EQ(page->searchField()->isVisibleTo(window), c.searchShown);
    EXPECT_EQ(count(), c.count);
    delete page;
  }
}

TEST_F(GroupDetailRegisteredStudentsTest, TheMemberMenuOpensEachDialogAndAChangeReloads) {
  roster = {testing::rosterStudent(u"s1"_s, u"Omar"_s, {u"g1"_s})};
  students->loadStudents();
  make();
  // The changes column is a running total, not a count per case: transfer makes it 1, a confirmed
  // remove 2, and the cancelled remove leaves it at 2.
  struct Case {
    const char* action;
    bool answer;
    QString dialog;
    int changes;
  };
  const Case cases[] = {
      {"transfer", true, u"transfer:s1:g1"_s, 1},
      {"remove", true, u"remove:s1:g1"_s, 2},
      {"remove", false, u"remove:s1:g1"_s, 2},  // cancelled: no reload
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    dialogs.clear();
    dialogAnswer = c.answer;
    QMenu* menu = page->openMemberMenu(roster[0], {});
    // The actions are found by object name, so the check doesn't depend on the language of their
    // texts.
    auto* action = menu->findChild<QAction*>(QString::fromUtf8(c.action));
    ASSERT_NE(action, nullptr);
    action->trigger();
    // Triggering an action from code doesn't close the menu, so it is closed by hand. Processing
    // events afterwards lets the dialog's answer reach the page.
    menu->close();
    testing::processEvents();
    EXPECT_EQ(dialogs, QStringList{c.dialog});
    EXPECT_EQ(changes, c.changes);
  }

  // A click on the card opens the student; one on its dots opens the menu.
  auto* view = page->listView();
  // The centre of the card lies outside the dots' area, so this click counts as one on the
  // student.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
  EXPECT_EQ(opened, QStringList{u"s1"_s});
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->menuRectOf(0).center());
  auto* menu = page->findChild<QMenu*>(u"groupStudentMenu"_s);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->close();
  // Still 1 after the second click: the dots open the menu without opening the student as well.
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(GroupDetailRegisteredStudentsTest, ParentReportsOnlyWithItsCallback) {
  int reports = 0;
  GroupDetailRegisteredStudents::Options options;
  options.onParentReports = [&] { ++reports; };
  make(options);
  AppButton* button = page->header()->rosterCard()->parentReportsButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->objectName(), u"groupStudentsParentReports"_s);
  button->click();
  EXPECT_EQ(reports, 1);
  delete page;
  make();
  // Without the callback the button doesn't exist at all; it is not merely hidden or disabled.
  EXPECT_EQ(page->header()->rosterCard()->parentReportsButton(), nullptr);
}

TEST_F(GroupDetailRegisteredStudentsTest, Screenshots) {
  roster = {testing::rosterStudent(u"s1"_s, u"مريم عادل"_s, {u"g1"_s}),
            testing::rosterStudent(u"s2"_s, u"Youssef Kamal"_s, {u"g1"_s}),
            testing::rosterStudent(u"s3"_s, u"سلمى إبراهيم عبد الرحمن"_s, {u"g1"_s})};
  // One student without a phone and one without a code, so the pictures also show tiles with
  // missing details.
  roster[1].phone.reset();
  roster[2].code.reset();
  students->loadStudents();
  // Two languages times two themes give four pictures, from group_roster_ar_light to
  // group_roster_en_dark.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Set along with the language and before the page is made, so that the Arabic pictures are
      // laid out from right to left.
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      GroupDetailRegisteredStudents::Options options;
      options.onParentReports = [] {};
      make(options);
      const QString name = u"group_roster_"_s + (english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      // Checks only that the picture could be written; its content is not compared with anything.
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name + u".png"_s), QSize(420, 620)));
      delete page;
    }
  }
}

}  // namespace
}  // namespace quorvi
