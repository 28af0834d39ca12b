/*
 * Drives the desktop shell with a fake router and watches both ends: the calls that the shell
 * makes and the rows, shortcuts and page geometry that it shows. A key press or click reaches the
 * fake, which logs it and, when its location moves, emits changed() so that the shell can update
 * its selection. The workspace context and the teacher profile come from fixture members through
 * callbacks, so a test changes a member and then causes a rebuild. A test calls makeShell() or
 * remakeShellIn() before it uses the shell or the sidebar.
 */
#include "app/shell/desktop_shell.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "core/layout/desktop_navigation_sidebar.h"
#include "core/layout/desktop_shell_layout.h"
#include "core/layout/shell_navigator.h"
#include "core/layout/sidebar_destination.h"
#include "core/layout/sidebar_teacher_card.h"
#include "core/widgets/cards/styled_text.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

/// A router stand-in: five branches, each with its initial location, and a
/// log of what the shell asked for.
class FakeNavigator final : public ShellNavigator {
public:
  int currentBranchIndex() const override { return branch; }
  // Logs the call, then picks the location: the initial one if asked for or if nothing is stored
  // for the branch, otherwise the stored one. After setLocation("/groups/g1", 1), going to branch
  // 1 as left gives /groups/g1, and with initialLocation it gives /groups.
  void goBranch(int index, bool initialLocation) override {
    calls << QStringLiteral("goBranch(%1,%2)").arg(index).arg(initialLocation ? "initial" : "asLeft");
    branch = index;
    where = initialLocation || !left.contains(index) ? kInitial[index] : left.value(index);
    Q_EMIT changed();
  }
  QString location() const override { return where; }
  void go(const QString& location) override {
    calls << u"go "_s + location;
    setLocation(location);
  }
  // Only logged: the location and branch stay as they are and changed() is not emitted, so tests
  // of pushed pages look at the calls.
  void push(const QString& location) override { calls << u"push "_s + location; }

  // Moves the router without logging a call, as if something other than the shell had navigated. A
  // negative inBranch keeps the current branch.
  void setLocation(const QString& location, int inBranch = -1) {
    where = location;
    if (inBranch >= 0) branch = inBranch;
    // The branch has to be switched before this, or the location would be stored for the branch
    // just left.
    left.insert(branch, location);
    Q_EMIT changed();
  }

  // Indexed by branch number, so the order has to agree with the goBranch calls that the tests
  // expect: 2 is /students and 4 is /finance.
  static inline const QStringList kInitial{u"/dashboard"_s, u"/groups"_s, u"/students"_s, u"/sessions"_s,
                                           u"/finance"_s};
  int branch = 0;
  QString where = u"/dashboard"_s;
  // The last location set in each branch; a branch without an entry opens at its initial one.
  QHash<int, QString> left;
  QStringList calls;
};

// An active member's context, in which viewStudents is the one permission that the tests vary.
WorkspaceContext assistant(bool viewStudents) {
  WorkspaceContext context;
  context.workspaceId = u"w1"_s;
  context.role = WorkspaceRole::assistant;
  context.status = WorkspaceMemberStatus::active;
  if (viewStudents) context.permissions.insert(WorkspacePermission::viewStudents);
  return context;
}

// Holds the state that the shell reads through its environment. An empty context stands for an
// owner, and the pointers to the page and the shell are null until makeShell() has run.
class DesktopShellTest : public uikit::UiKitTest {
protected:
  DesktopShell* makeShell(QSize size = {1280, 720}) {
    DesktopShellEnvironment env;
    env.workspaceContext = [this] { return context; };
    env.teacherProfile = [this] { return profile; };
    // The owner is the context object of the connection, so the callback is no longer called once
    // the owner is destroyed.
    env.watchWorkspace = [this](QObject* owner, std::function<void()> onChange) {
      QObject::connect(&workspaceChanged, &QObject::objectNameChanged, owner, [onChange] { onChange(); });
    };
    page = new QLabel(u"page"_s);
    page->setObjectName(u"branchHost"_s);
    shell = new DesktopShell(navigator, page, env);
    // Without margins the shell fills the window, so the window widths used in the tests are also
    // the shell's widths.
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    place(shell);
    // Shortcuts need a window that the platform has activated.
    if (window->testAttribute(Qt::WA_DontShowOnScreen)) {
      // The attribute is taken into account when a window is shown, so the window has to be
      // hidden, changed and shown again.
      window->hide();
      window->setAttribute(Qt::WA_DontShowOnScreen, false);
      window->show();
    }
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    // The keyboard focus is in the page, inside the shell.
    page->setFocusPolicy(Qt::StrongFocus);
    // The shortcuts act only while the focus is inside the shell, so without this the key presses
    // in the tests could go unanswered.
    page->setFocus();
    settle();
    return shell;
  }
  void resizeTo(int width) {
    window->resize(width, 720);
    settle();
  }
  void changeWorkspace(std::optional<WorkspaceContext> next) {
    context = std::move(next);
    // The context is stored first because the callback may read it at once. The name grows by one
    // character each time, since objectNameChanged is not emitted when a name is set to the value
    // it already has.
    workspaceChanged.setObjectName(workspaceChanged.objectName() + u'+');
    settle();
  }
  /// A new shell in the language's theme and direction.
  void remakeShellIn(bool english, bool dark = false, QSize size = {1280, 720}) {
    // Theme and direction come before the new shell, so that it is built and laid out under them
    // from the start.
    uikit::useTheme(english, dark);
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    // Deleting the widget also takes it out of the layout; otherwise the old and the new shell
    // would share the window and the expected widths would not hold.
    if (shell) delete shell;
    makeShell(size);
  }
  DesktopNavigationSidebar* sidebar() const { return shell->shellLayout()->sidebar(); }
  QStringList rowLabels(const QList<SidebarDestination*>& rows) const {
    QStringList labels;
    for (SidebarDestination* row : rows) labels << row->label();
    return labels;
  }
  // Sends the key to the widget that has the focus, as real typing would, so that the reach of the
  // shortcuts is tested too. Qt's digit keys follow one another, so digit 3 gives Key_3.
  void pressControl(int digit) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key(Qt::Key_0 + digit),
                    Qt::ControlModifier);
    testing::processEvents();
  }
  // Gives the position of the row, not its branch number. The two agree for an owner but not for
  // an assistant, whose second row stands for branch 2.
  std::optional<int> selectedRow() const {
    const auto& rows = sidebar()->destinationRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
      if (rows[i]->isSelected()) return int(i);
    }
    return std::nullopt;
  }

  FakeNavigator navigator;
  std::optional<WorkspaceContext> context;
  std::optional<TeacherCardProfile> profile = TeacherCardProfile{u"أحمد علي"_s, u"سنتر النور"_s};
  QObject workspaceChanged;  // its name changes stand for context changes
  QLabel* page = nullptr;
  DesktopShell* shell = nullptr;
};

TEST_F(DesktopShellTest, AnOwnerSeesFiveDestinationsTheToolsTheSectionsAndTheTeacherCard) {
  uikit::useTheme(true, false);
  makeShell();
  EXPECT_EQ(rowLabels(sidebar()->destinationRows()),
            (QStringList{u"Dashboard"_s, u"Groups"_s, u"Students"_s, u"Schedule"_s, u"Finance"_s}));
  const QStringList compact = rowLabels(sidebar()->compactRows());
  // The rows come as 6, 7 and 3, which makes 16: index 6 is the first one after the tools and
  // index 15 is the last.
  EXPECT_EQ(compact.size(), 6 + 7 + 3);
  EXPECT_EQ(compact.mid(0, 6), (QStringList{u"Reports"_s, u"Parent Reports"_s, u"Attendance Log"_s,
                                            u"Notifications"_s, u"Data and Backup"_s, u"Settings"_s}));
  EXPECT_EQ(compact.value(6), u"Smart Assistant"_s);
  EXPECT_EQ(compact.value(15), u"About & Privacy"_s);
  ASSERT_NE(shell->teacherCard(), nullptr);
  EXPECT_TRUE(shell->teacherCard()->isVisible());
  EXPECT_EQ(shell->shellLayout()->shortcuts().size(), 5);
  EXPECT_EQ(sidebar()->objectName(), u"windows-navigation-sidebar"_s);
  EXPECT_EQ(page->parentWidget(), shell->shellLayout()->contentArea());
}

TEST_F(DesktopShellTest, ControlDigitsSelectTheDestinationsInOrder) {
  makeShell();
  pressControl(3);
  EXPECT_EQ(navigator.calls, QStringList{u"goBranch(2,asLeft)"_s});
  EXPECT_EQ(navigator.branch, 2);
  EXPECT_EQ(selectedRow(), 2);
  pressControl(5);
  EXPECT_EQ(navigator.calls.last(), u"goBranch(4,asLeft)"_s);
  // Only as many shortcuts as destinations.
  navigator.calls.clear();
  pressControl(6);
  EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(DesktopShellTest, ShortcutsActOnlyWhileTheFocusIsInsideTheShell) {
  makeShell();
  // A widget outside the shell, such as a full-window page over it.
  auto* outside = new QLineEdit(window);
  layout->addWidget(outside);
  settle();
  outside->setFocus();
  pressControl(3);
  EXPECT_TRUE(navigator.calls.isEmpty());
  // The same key works once the focus is back, which shows that the focus stopped the first press
  // and not a missing shortcut.
  page->setFocus();
  pressControl(3);
  EXPECT_EQ(navigator.calls, QStringList{u"goBranch(2,asLeft)"_s});
}

TEST_F(DesktopShellTest, SelectingTheCurrentBranchAgainGoesToItsInitialLocation) {
  makeShell();
  navigator.setLocation(u"/finance?mode=overdue"_s, 4);
  EXPECT_EQ(selectedRow(), 4);
  // Branch 4 is already current, so the shell asks for its initial location and the query is
  // dropped: /finance?mode=overdue becomes /finance.
  shell->onDestinationSelected(4);
  EXPECT_EQ(navigator.calls.last(), u"goBranch(4,initial)"_s);
  EXPECT_EQ(navigator.location(), u"/finance"_s);

  // Another branch comes back as it was left.
  navigator.setLocation(u"/groups/g1"_s, 1);
  // Another branch has to come in between, because selecting branch 1 while it is current would
  // reset it.
  shell->onDestinationSelected(2);
  shell->onDestinationSelected(1);
  EXPECT_EQ(navigator.calls.last(), u"goBranch(1,asLeft)"_s);
  EXPECT_EQ(navigator.location(), u"/groups/g1"_s);
}

TEST_F(DesktopShellTest, OnTheReportsPagesTheReportsToolIsSelectedAndNoDestination) {
  uikit::useTheme(true, false);
  makeShell();
  SidebarDestination* reports = sidebar()->compactRows().value(0);
  ASSERT_NE(reports, nullptr);
  QTest::mouseClick(reports, Qt::LeftButton);
  EXPECT_EQ(navigator.calls.last(), u"go /reports"_s);
  // The click left the fake in branch 0, so branch 4 is set by hand. The location then outweighs
  // the branch: the Reports tool is selected and the row of branch 4 is not.
  navigator.setLocation(u"/reports"_s, 4);
  EXPECT_EQ(shell->selectedIndex(), std::nullopt);
  EXPECT_EQ(selectedRow(), std::nullopt);
  EXPECT_TRUE(sidebar()->compactRows().value(0)->isSelected());

  // "/reportsx" is not below "/reports".
  navigator.setLocation(u"/reportsx"_s, 4);
  EXPECT_EQ(selectedRow(), 4);

  navigator.setLocation(u"/reports"_s, 4);
  // Branch 4 is still current, so this asks for the initial location. Going back as left would end
  // at /reports again, the last location stored for that branch.
  shell->onDestinationSelected(4);
  EXPECT_EQ(navigator.location(), u"/finance"_s);
  EXPECT_EQ(selectedRow(), 4);
  EXPECT_FALSE(sidebar()->compactRows().value(0)->isSelected());
}

TEST_F(DesktopShellTest, ToolsOpenTheirPages) {
  uikit::useTheme(true, false);
  makeShell();
  const QHash<QString, QString> expected{
      {u"Parent Reports"_s, u"push /reports/parent"_s}, {u"Attendance Log"_s, u"push /attendance/log"_s},
      {u"Notifications"_s, u"push /notifications"_s},   {u"Data and Backup"_s, u"push /data-backup"_s},
      {u"Settings"_s, u"push /profile"_s},              {u"Smart Assistant"_s, u"push /chat"_s},
      {u"Quick Attendance"_s, u"push /quick-attendance"_s}, {u"Today's Sessions"_s, u"push /sessions/today"_s},
      {u"My Notes"_s, u"push /notes"_s},                {u"Certificates & Awards"_s, u"push /certificates"_s},
      {u"Help Center"_s, u"push /help"_s},              {u"About & Privacy"_s, u"push /about"_s},
  };
  for (SidebarDestination* row : sidebar()->compactRows()) {
    // Rows without an entry are passed over, among them Reports, which uses go instead of push and
    // is checked above.
    if (!expected.contains(row->label())) continue;
    SCOPED_TRACE(row->label().toStdString());
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(navigator.calls.last(), expected.value(row->label()));
  }
  // A tap on the teacher card opens the profile.
  navigator.calls.clear();
  QTest::mouseClick(shell->teacherCard(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(navigator.calls, QStringList{u"push /profile"_s});
}

TEST_F(DesktopShellTest, AssistantLayoutsFollowTheWorkspaceContext) {
  uikit::useTheme(true, false);
  context = assistant(true);
  makeShell();
  EXPECT_EQ(rowLabels(sidebar()->destinationRows()), (QStringList{u"Dashboard"_s, u"Students"_s}));
  EXPECT_TRUE(sidebar()->compactRows().isEmpty());
  EXPECT_EQ(shell->teacherCard(), nullptr);
  // The digit counts the rows shown, while the call carries the branch number: the second row is
  // Students, which is branch 2.
  pressControl(2);
  EXPECT_EQ(navigator.calls.last(), u"goBranch(2,asLeft)"_s);
  navigator.calls.clear();
  pressControl(3);
  EXPECT_TRUE(navigator.calls.isEmpty());

  // Without viewStudents: no sidebar, no shortcuts, only the page.
  changeWorkspace(assistant(false));
  EXPECT_FALSE(shell->shellLayout()->isSidebarShown());
  EXPECT_FALSE(sidebar()->isVisible());
  EXPECT_TRUE(shell->shellLayout()->shortcuts().isEmpty());
  pressControl(1);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(page->isVisible());

  // A membership that is not active gets the owner's layout.
  WorkspaceContext pending = assistant(true);
  // Only the status differs from the assistant used at the start, so the change of layout can come
  // from nothing else.
  pending.status = WorkspaceMemberStatus::pending;
  changeWorkspace(pending);
  EXPECT_TRUE(sidebar()->isVisible());
  EXPECT_EQ(sidebar()->destinationRows().size(), 5);
  ASSERT_NE(shell->teacherCard(), nullptr);
}

TEST_F(DesktopShellTest, TheSidebarCollapsesBelow1000AndThePageCentresAbove1180) {
  uikit::useTheme(true, false);
  // 999 is the widest window that still collapses the sidebar; 1000, further down, is the first
  // that does not.
  makeShell({999, 720});
  EXPECT_TRUE(sidebar()->isCollapsed());
  EXPECT_EQ(sidebar()->width(), 84);
  // The brand name and the section labels do not exist while collapsed, so brandName() has to be
  // checked for null, whereas the teacher card exists and is only hidden.
  EXPECT_EQ(sidebar()->brandName(), nullptr);
  EXPECT_FALSE(shell->teacherCard()->isVisible());
  ASSERT_FALSE(sidebar()->destinationRows().isEmpty());
  EXPECT_TRUE(sidebar()->destinationRows()[0]->isCollapsed());
  // The tooltip takes over the label of a collapsed row. A destination adds its shortcut, a tool
  // has none to add.
  EXPECT_EQ(sidebar()->destinationRows()[0]->toolTip(), u"Dashboard  (Ctrl+1)"_s);
  EXPECT_EQ(sidebar()->compactRows()[0]->toolTip(), u"Reports"_s);
  EXPECT_TRUE(sidebar()->findChildren<SidebarSectionLabel*>().isEmpty());
  EXPECT_FALSE(sidebar()->findChildren<SidebarDivider*>().isEmpty());

  resizeTo(1000);
  EXPECT_FALSE(sidebar()->isCollapsed());
  EXPECT_EQ(sidebar()->width(), 252);
  EXPECT_NE(sidebar()->brandName(), nullptr);
  EXPECT_TRUE(shell->teacherCard()->isVisible());

  // Content width 1400: the page is 1180 wide with 110 on each side.
  resizeTo(252 + 1400);
  EXPECT_EQ(shell->shellLayout()->contentArea()->width(), 1400);
  EXPECT_EQ(page->geometry(), QRect(110, 0, 1180, 720));
  // At exactly 1180 no space is left over, so the page starts at 0 and fills the content area.
  resizeTo(252 + 1180);
  EXPECT_EQ(page->geometry(), QRect(0, 0, 1180, 720));
}

TEST_F(DesktopShellTest, TheSidebarStandsAtTheStartSide) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    remakeShellIn(english);
    const QRect bar = sidebar()->geometry();
    if (english) {
      EXPECT_EQ(bar.left(), 0);
    } else {
      // QRect::right() is left + width - 1, so in a shell 1280 wide the last column is 1279.
      EXPECT_EQ(bar.right(), shell->width() - 1);
    }
  }
}

// The columns where `w` paints anything, in its own coordinates.
std::pair<int, int> sidebarInkColumns(QWidget& w, int fromX, int toX) {
  // Painted with its window, as the screen paints it (a widget grabbed on
  // its own gets a painter of another direction).
  QWidget* top = w.window();
  const QImage image = top->grab(QRect(w.mapTo(top, QPoint(0, 0)), w.size())).toImage();
  if (image.isNull()) return {-1, -1};
  // Ink is what differs from the row's own background, taken at its top.
  const QRgb ground = image.pixel(image.width() / 2, 0);
  // The three channel differences are added up and must exceed 90, which keeps faint tints out: 30
  // in each channel makes exactly 90 and is not ink.
  const auto differs = [ground](QRgb c) {
    return qAbs(qRed(c) - qRed(ground)) + qAbs(qGreen(c) - qGreen(ground)) + qAbs(qBlue(c) - qBlue(ground)) > 90;
  };
  int first = -1;
  int last = -1;
  // Scans the columns from fromX up to but not including toX, clipped to the image. One differing
  // pixel is enough for a column, and if there is none both results stay -1.
  for (int x = qMax(0, fromX); x < qMin(image.width(), toX); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (differs(image.pixel(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// Labels, section titles and the brand start at the start side, next to
// their icon, in both directions.
TEST_F(DesktopShellTest, SidebarTextStartsNextToItsIcon) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    remakeShellIn(english);
    ASSERT_FALSE(sidebar()->isCollapsed());
    // The row's text begins this far from its start edge.
    const auto start = [&](QWidget& w, int inset) {
      // The scan leaves out the icon at the start side, except for 2 pixels of slack. English
      // looks from inset - 2 to the right end, Arabic at the mirrored range from 0 to width -
      // inset + 2.
      const auto [first, last] =
          english ? sidebarInkColumns(w, inset - 2, w.width()) : sidebarInkColumns(w, 0, w.width() - inset + 2);
      EXPECT_GE(first, 0) << "nothing painted";
      // Both directions give the distance from the start edge. In Arabic, a widget 200 wide whose
      // last inked column is 157 gives 200 - 1 - 157 = 42.
      return english ? first : w.width() - 1 - last;
    };
    for (SidebarDestination* row : sidebar()->findChildren<SidebarDestination*>()) {
      // A selected row's tint covers it; rows scrolled out of view show nothing.
      if (row->isSelected() || row->visibleRegion().boundingRect() != row->rect()) continue;
      const int labelInset =
          SidebarDestination::kSideInset + int(row->metrics().iconSize) + SidebarDestination::kIconGap;
      // The tolerance leaves room for the blank space that glyphs carry at their sides.
      EXPECT_NEAR(start(*row, labelInset), labelInset, 3) << row->label().toStdString();
    }
    const QList<SidebarSectionLabel*> sections = sidebar()->findChildren<SidebarSectionLabel*>();
    ASSERT_FALSE(sections.isEmpty());
    for (SidebarSectionLabel* section : sections) {
      if (section->visibleRegion().boundingRect() != section->rect()) continue;
      EXPECT_NEAR(start(*section, 12), 12, 3) << section->title().toStdString();
    }
    ASSERT_NE(sidebar()->brandName(), nullptr);
    EXPECT_NEAR(start(*sidebar()->brandName(), 0), 0, 3) << "the brand name";
  }
}

TEST_F(DesktopShellTest, TeacherCardShowsTheProfileAndNothingWithoutOne) {
  makeShell();
  SidebarTeacherCard* card = shell->teacherCard();
  EXPECT_EQ(card->avatar()->initial(), u"أ"_s);
  EXPECT_TRUE(card->centerText()->isVisible());

  // A name made only of spaces counts as no name, so the avatar falls back to a question mark and
  // the text beside it is hidden.
  profile = TeacherCardProfile{u"   "_s, QString()};
  navigator.setLocation(u"/groups"_s, 1);  // a rebuild reads the profile again
  EXPECT_EQ(card->avatar()->initial(), u"?"_s);
  EXPECT_FALSE(card->centerText()->isVisible());

  // Without a profile the card is not destroyed but shrinks to no height, so the pointer taken at
  // the start is still used below.
  profile.reset();
  navigator.setLocation(u"/students"_s, 2);
  EXPECT_FALSE(card->isShowingProfile());
  EXPECT_EQ(card->height(), 0);
}

TEST(TeacherAvatarTest, InitialIsTheFirstUserPerceivedCharacter) {
  EXPECT_EQ(TeacherAvatar::initialOf(u"  منى  "_s), u"م"_s);
  EXPECT_EQ(TeacherAvatar::initialOf(u"ahmed ali"_s), u"a"_s);
  // The letter and its combining accent are two code units but one character to a reader; the
  // emoji below is a surrogate pair. Taking just the first QChar would cut both apart.
  EXPECT_EQ(TeacherAvatar::initialOf(u"e\u0301mile"_s), u"e\u0301"_s);
  EXPECT_EQ(TeacherAvatar::initialOf(u"\U0001F600 smile"_s), u"\U0001F600"_s);
  EXPECT_EQ(TeacherAvatar::initialOf(u""_s), u"?"_s);
  EXPECT_EQ(TeacherAvatar::initialOf(u" \t "_s), u"?"_s);
}

TEST(SidebarTeacherCardTest, ShowsNothingWithoutAnAccountDatabase) {
  EXPECT_EQ(SidebarTeacherCard::accountProfileReader()(), std::nullopt);
  // An exception from the reader must not leave the constructor; it counts as having no profile.
  SidebarTeacherCard card([]() -> std::optional<TeacherCardProfile> { throw std::runtime_error("no such table"); },
                          {}, {});
  EXPECT_FALSE(card.isShowingProfile());
}

// A match has to end at a slash or at the end of the path, so a shared prefix alone is not enough.
TEST(PathIsWithinTest, MatchesWholeSegments) {
  EXPECT_TRUE(pathIsWithin(u"/reports"_s, u"/reports"_s));
  EXPECT_TRUE(pathIsWithin(u"/reports/parent"_s, u"/reports"_s));
  EXPECT_FALSE(pathIsWithin(u"/reportsx"_s, u"/reports"_s));
  EXPECT_FALSE(pathIsWithin(u"/finance"_s, u"/reports"_s));
}

// Writes twelve images, from two themes, two languages and three sizes, and checks only that each
// one is written, not how it looks. The two narrower sizes show the collapsed sidebar.
TEST_F(DesktopShellTest, Screenshots) {
  for (const bool dark : {false, true}) {
    for (const bool english : {false, true}) {
      for (const QSize size : {QSize(1280, 720), QSize(999, 720), QSize(800, 600)}) {
        remakeShellIn(english, dark, size);
        navigator.setLocation(u"/students"_s, 2);
        settle();
        // For example desktop_shell_en_1280x720_dark.png; the light theme adds no suffix.
        const QString name = QStringLiteral("desktop_shell_%1_%2x%3%4.png")
                                 .arg(english ? u"en"_s : u"ar"_s)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? u"_dark"_s : QString());
        EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name), size));
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
