/*
 * Drives the guide's launcher button through its preferences, timers, router and drag calls, and
 * checks where it rests, when it shows and what it opens. The fixture builds a launcher over a
 * plain router in a host window that is kept off screen; tests act on one side (fire a timer, move
 * a route, store a position), let events settle, then read the launcher's state and the stored
 * settings. Most places are compared in the host's coordinates, against the free area, the sidebar
 * or the page's own controls. The last two tests leave the fixture's window aside and walk a whole
 * application with a seeded account, once in Arabic and once in English.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"

#include "core/layout/desktop_shell_layout.h"
#include "core/widgets/buttons/floating_add_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"
#include "app/routed_application.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/preferences/locale_notifier.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/quorvi_page_hero.h"
#include "core/widgets/cards/quorvi_stat_tile.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/painted_items.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_statistics_tab.h"
#include "features/reports/presentation/pages/reports_screen.h"
#include "features/reports/presentation/widgets/performance_report/performance_overview_section.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "guide_test_support.h"
#include "busy_indicators.h"
#include "l10n/app_localizations.h"
#include "layout_audit.h"
#include "local_app_road.h"
#include "test_support.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QSettings>
#include <QUuid>
#include <QTest>
#include <QVBoxLayout>

#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using guidetest::settle;
using namespace Qt::StringLiterals;

// Holds one launcher at a time, with what it is built on: settings in a temporary folder,
// preferences over them, a router, a host window and timers moved by hand. A test calls build()
// itself, since there is no SetUp, and one that builds twice deletes the old launcher first,
// because build() replaces the router and preferences that launcher was given.
class QuorviGuideLauncherTest : public ::testing::Test {
protected:
  // Puts the parts together in the order they depend on each other: settings, preferences, router,
  // host, view, and the launcher last. A direction set on the host before the view is made is the
  // one the launcher finds when it works out its first resting place.
  void build(QSize size = QSize(1000, 700), Qt::LayoutDirection direction = Qt::LeftToRight,
             const QString& start = QStringLiteral("/dashboard"), bool withSidebar = false) {
    settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    prefs = std::make_unique<QuorviGuidePreferences>(*settings);
    router = guidetest::plainRouter({QStringLiteral("/chat"), QStringLiteral("/quick-attendance")}, start);
    // The builder has to be set before createView() below, so that the view is made with the
    // sidebar around the branch pages. It also keeps the shell layout for the tests that measure
    // or hide the sidebar.
    if (withSidebar) {
      // The shell's frame: the navigation sidebar at the start side.
      router->setShellBuilder([this](AppRouter&, QWidget* branchHost, QWidget* parent) -> QWidget* {
        shellLayout = new DesktopShellLayout(branchHost, parent);
        return shellLayout;
      });
    }
    host = std::make_unique<QWidget>();
    // With this attribute Qt treats the host as shown, so layouts, visibility and mouse events
    // work, while no window appears on the screen.
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->setLayoutDirection(direction);
    host->resize(size);
    host->show();
    QWidget* view = router->createView(host.get());
    // The view follows the window, as the routed application's does.
    auto* fill = new QVBoxLayout(host.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view);
    // The layout alone would size the view only once its events are handled. Setting the geometry
    // here gives the view its full size before the launcher is made.
    view->setGeometry(host->rect());
    view->show();
    QuorviGuideLauncher::Options options;
    options.preferences = prefs.get();
    options.timers = timers.factory();
    // Stands in for the real sheet. It notes the page and tabs it was asked for and keeps the
    // closing callback, so the sheet counts as open until the test calls closeSheet(). With
    // failOpen set it throws before noting anything, which leaves `opened` as it was.
    options.openSheet = [this](GuidePage page, const QStringList& tabs, std::function<void()> closed) {
      if (failOpen) throw std::runtime_error("no sheet");
      opened.push_back(page);
      openedTabs = tabs;
      closeSheet = std::move(closed);
    };
    launcher = new QuorviGuideLauncher(*router, host.get(), options);
    // Counted because the timers outlive a launcher: slots from earlier launchers stay in
    // `timers`, and newestIntroTimer() needs the count to find the latest pair.
    ++launchersMade;
    settle();
  }
  // A new launcher beside the shell's sidebar, on a fresh store, without
  // motion so that places are read at once.
  void rebuildBesideSidebar(Qt::LayoutDirection direction) {
    // Reduced motion is a static switch and not part of the fixture, so it would carry over into
    // later tests; TearDown turns it off again.
    ReduceMotion::setEnabled(true);
    delete launcher;
    launcher = nullptr;
    // The stored position and the mark that the intro was seen live in this file. Left in place,
    // they would give the second direction of a loop the first one's state, and its callout might
    // not be due.
    QFile::remove(folder.filePath(QStringLiteral("guide.ini")));
    build(QSize(1280, 720), direction, QStringLiteral("/dashboard"), true);
  }
  // The intro timer of the newest launcher (each makes two timers).
  [[nodiscard]] std::size_t newestIntroTimer() const { return 2 * (launchersMade - 1) + kIntroTimer; }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    // The launcher goes while the host, router and preferences it was given still exist; the
    // fixture's members are destroyed only after TearDown. Deleting null is fine for a test that
    // never called build().
    delete launcher;
    // The observer is one shared instance that outlives the fixture's router, so it is detached
    // here and the next test starts with nothing attached.
    QuorviGuideNavigatorObserver::instance().attach(nullptr);
  }
  // Timers in order of making: the page timer, then the intro timer.
  static constexpr std::size_t kPageTimer = 0;
  static constexpr std::size_t kIntroTimer = 1;
  [[nodiscard]] QVariant stored(const char* key) const {
    QSettings file(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    return file.value(QLatin1String(key));
  }

  // Members are destroyed from the last to the first, so the order here matters: the host with its
  // widgets goes before the router, the router before the preferences, and the preferences before
  // the settings they refer to.
  testing::TempDir folder;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<QuorviGuidePreferences> prefs;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<QWidget> host;
  guidetest::ManualTimers timers;
  QuorviGuideLauncher* launcher = nullptr;
  // Set by the shell builder, so it stays null in a test that builds without the sidebar. A
  // rebuild points it at the new shell.
  DesktopShellLayout* shellLayout = nullptr;
  std::size_t launchersMade = 0;
  std::vector<GuidePage> opened;
  QStringList openedTabs;
  std::function<void()> closeSheet;
  bool failOpen = false;
};

TEST_F(QuorviGuideLauncherTest, AFirstStartRestsAtTheStartSideAndShowsTheCalloutFromTwoToEightSeconds) {
  build();
  const QRectF area = launcher->freeArea();
  // The free area holds the places the button's top left corner may take, not the ground the
  // button covers. For 1000 by 700 it runs from (10, 64) to (932, 546), so at its right end a
  // corner at 932 still has 68 to the window's edge.
  EXPECT_EQ(area, QRectF(QPointF(10, 64), QPointF(1000 - 10 - 58, 700 - 96 - 58)));
  EXPECT_TRUE(launcher->isButtonVisible());
  EXPECT_DOUBLE_EQ(launcher->corner().x(), area.left());
  // The area is 482 high, so the default height is 64 + 482 * 0.72 = 411.04. The corner keeps the
  // fraction; the widget itself can only sit on whole pixels.
  EXPECT_DOUBLE_EQ(launcher->corner().y(), area.top() + area.height() * 0.72);
  EXPECT_TRUE(launcher->isOnLeftSide());

  ASSERT_TRUE(timers.at(kIntroTimer).pending);
  EXPECT_EQ(timers.at(kIntroTimer).ms, 2000);
  EXPECT_FALSE(launcher->isIntroShowing());
  // One timer serves both steps. Its first firing shows the callout and starts the same slot again
  // with 6000, and this works because ManualTimers::fire() clears the slot before it runs the
  // callback, so a start from inside the callback is kept.
  timers.fire(kIntroTimer);
  EXPECT_TRUE(launcher->isIntroShowing());
  EXPECT_TRUE(launcher->callout()->isVisible());
  EXPECT_EQ(launcher->callout()->text(), AppLocalizations::current().pick(u"اسأل مرشد كورفي", u"Ask Quorvi Guide"));
  EXPECT_EQ(timers.at(kIntroTimer).ms, 6000);
  // The intro is marked as seen when it ends, not when it appears, so at this point the store does
  // not have the mark yet.
  EXPECT_FALSE(stored("quorviGuide.introSeen").toBool());
  timers.fire(kIntroTimer);
  EXPECT_FALSE(launcher->isIntroShowing());
  EXPECT_TRUE(stored("quorviGuide.introSeen").toBool());
}

TEST_F(QuorviGuideLauncherTest, TheCalloutSpeaksTheScreensLanguageAndFollowsASwitch) {
  for (const char* first : {"ar", "en"}) {
    build();
    // The callout's language comes from the launcher's widget locale, which it inherits from the
    // host. Changing the locale does not itself send a LanguageChange, so the test sends one by
    // hand to make the launcher read its text again.
    host->setLocale(QLocale(QString::fromLatin1(first)));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(launcher, &change);
    timers.fire(kIntroTimer);
    const bool arabic = QLatin1String(first) == QLatin1String("ar");
    EXPECT_EQ(launcher->callout()->text(), arabic ? u"اسأل مرشد كورفي"_s : u"Ask Quorvi Guide"_s) << first;
    EXPECT_EQ(launcher->callout()->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight) << first;

    // The switch reaches every widget as a language change.
    host->setLocale(QLocale(QString::fromLatin1(arabic ? "en" : "ar")));
    QCoreApplication::sendEvent(launcher, &change);
    EXPECT_EQ(launcher->callout()->text(), arabic ? u"Ask Quorvi Guide"_s : u"اسأل مرشد كورفي"_s) << first;
    delete launcher;
    launcher = nullptr;
  }
}

TEST_F(QuorviGuideLauncherTest, TappingDuringTheCalloutEndsItOpensTheSheetAndHidesTheButtonUntilItCloses) {
  build();
  timers.fire(kIntroTimer);
  ASSERT_TRUE(launcher->isIntroShowing());
  // The route moves while the callout is showing. The pages of the plain router are bare widgets
  // with a label, so the launcher finds no known screen in them and has to take the page from the
  // path.
  router->push(QStringLiteral("/groups/7"));
  settle();
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, QPoint(35, 35));
  EXPECT_FALSE(launcher->isIntroShowing());
  // The tap has to stop the six second timer as well as hide the callout. A timer left pending
  // would later end an intro that is already over.
  EXPECT_FALSE(timers.at(kIntroTimer).pending);
  EXPECT_TRUE(stored("quorviGuide.introSeen").toBool());
  ASSERT_EQ(opened, std::vector<GuidePage>{GuidePage::groupDetail});  // no screen found: the path decides
  EXPECT_TRUE(launcher->isSheetOpen());
  EXPECT_FALSE(launcher->isButtonVisible());
  // A hidden button must also let clicks through, or it would swallow those meant for what lies
  // beneath it.
  EXPECT_TRUE(launcher->face()->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, QPoint(35, 35));
  EXPECT_EQ(opened.size(), 1u);  // no second sheet
  // The launcher learns that the sheet has closed only through this callback; until it runs, the
  // button stays away.
  closeSheet();
  EXPECT_TRUE(launcher->isButtonVisible());
}

TEST_F(QuorviGuideLauncherTest, AFailureOpeningTheSheetBringsTheButtonBack) {
  build();
  failOpen = true;
  // The opener throws "no sheet" here. open() has to catch that itself and undo its open state,
  // because otherwise the button would stay hidden with no sheet whose closing could bring it
  // back.
  EXPECT_NO_THROW(launcher->open());
  EXPECT_FALSE(launcher->isSheetOpen());
  EXPECT_TRUE(launcher->isButtonVisible());
}

TEST_F(QuorviGuideLauncherTest, ADropSnapsToTheNearerSideAndStoresTheSideForTheDirection) {
  // The stored x is counted along the reading direction, 0 for the start side and 1 for the end
  // side, while the drop and the resting edge are physical. The same left edge is therefore 0.0 in
  // a left-to-right window and 1.0 in a right-to-left one.
  struct Case {
    Qt::LayoutDirection direction;
    double dropX;  // offset from the free area's centre
    double storedX;
    bool left;
  };
  const Case cases[] = {
      {Qt::LeftToRight, -1.0, 0.0, true},
      {Qt::LeftToRight, +1.0, 1.0, false},
      {Qt::RightToLeft, -1.0, 1.0, true},  // in Arabic the left edge is the end side
      {Qt::RightToLeft, +1.0, 0.0, false},
  };
  for (const Case& c : cases) {
    // A new launcher for each case keeps the resting place of the last drop from leaking into the
    // next. It is deleted before build() swaps the router and preferences under it.
    if (launcher) {
      delete launcher;
      launcher = nullptr;
    }
    QFile::remove(folder.filePath(QStringLiteral("guide.ini")));
    build(QSize(1000, 700), c.direction);
    const QRectF area = launcher->freeArea();
    launcher->beginDrag();
    const QPointF from = launcher->corner();
    // The drag is given as a distance, so the target has the current corner taken off it. In the
    // first case the free area's centre is x = 471 and the target 470; from a corner at 10 that is
    // a move of 460. One pixel either side of the centre is enough to settle which edge wins.
    launcher->dragBy(QPointF(area.center().x() + c.dropX - from.x(), area.top() + area.height() * 0.5 - from.y()));
    launcher->endDrag();
    EXPECT_DOUBLE_EQ(stored("quorviGuide.x").toDouble(), c.storedX);
    // The height is turned from a fraction into pixels and back, so it is compared with a
    // tolerance. A drop changes only x to an edge; the height stays where the button was let go.
    EXPECT_NEAR(stored("quorviGuide.y").toDouble(), 0.5, 1e-9);
    EXPECT_EQ(launcher->isOnLeftSide(), c.left);
    EXPECT_DOUBLE_EQ(launcher->corner().x(), c.left ? area.left() : area.right());
  }
}

TEST_F(QuorviGuideLauncherTest, ADragStaysInsideTheFreeArea) {
  build();
  launcher->beginDrag();
  // Both moves are far larger than the window, so the corner must be held at the free area's own
  // corners during the drag, not only when it ends.
  launcher->dragBy(QPointF(-500, -500));
  EXPECT_EQ(launcher->corner(), launcher->freeArea().topLeft());
  launcher->dragBy(QPointF(5000, 5000));
  EXPECT_EQ(launcher->corner(), launcher->freeArea().bottomRight());
  launcher->endDrag();
  EXPECT_DOUBLE_EQ(stored("quorviGuide.y").toDouble(), 1.0);
}

TEST_F(QuorviGuideLauncherTest, ADialogHidesTheButtonAndItCannotBeTapped) {
  build();
  auto* dialog = AppDialogOverlay::open(host.get(), new QLabel(QStringLiteral("dialog")));
  settle();
  // Two states are told apart here. isButtonShown() says whether the path, the window size and the
  // setting allow a button; isButtonVisible() also turns false while a dialog or the sheet covers
  // it. A dialog changes only the second.
  EXPECT_TRUE(launcher->isButtonShown());
  EXPECT_FALSE(launcher->isButtonVisible());
  EXPECT_TRUE(launcher->face()->testAttribute(Qt::WA_TransparentForMouseEvents));
  dialog->dismiss();
  settle();
  EXPECT_TRUE(launcher->isButtonVisible());
}

TEST_F(QuorviGuideLauncherTest, HiddenPathsHaveNoButtonButAScannedStudentsSessionsDo) {
  build();
  router->go(QStringLiteral("/chat"));
  settle();
  EXPECT_FALSE(launcher->isButtonShown());
  EXPECT_FALSE(launcher->isVisible());
  router->go(QStringLiteral("/quick-attendance"));
  settle();
  EXPECT_FALSE(launcher->isButtonShown());
  // The hub is placed inside the page the router has on top, which is where the launcher looks for
  // a known screen. The path stays /quick-attendance, hidden a moment ago, so it is the screen
  // found that brings the button back.
  QWidget* desk = router->topPage();
  AttendanceScanResolution resolution;
  resolution.student.name = QStringLiteral("Omar");
  auto* hub = new StudentSessionHubScreen(resolution, [] {}, [] { return QDateTime::currentDateTime(); }, desk);
  hub->show();
  settle();
  EXPECT_EQ(launcher->screenPage(), GuidePage::sessionHub);
  EXPECT_TRUE(launcher->isButtonShown());
  // Detection runs again 450 ms after the last change.
  EXPECT_TRUE(timers.at(kPageTimer).pending);
  EXPECT_EQ(timers.at(kPageTimer).ms, 450);
}

TEST_F(QuorviGuideLauncherTest, SwitchingOffRemovesTheButtonAndOnBringsItBackAtItsPlace) {
  build();
  prefs->setPosition(QPointF(1.0, 0.25));
  settle();
  const QPointF place = launcher->corner();
  prefs->setEnabled(false);
  // Checked without settle(), so the setting has to reach the launcher during setEnabled() itself
  // and not through a later event.
  EXPECT_FALSE(launcher->isButtonShown());
  EXPECT_FALSE(launcher->isVisible());
  prefs->setEnabled(true);
  EXPECT_TRUE(launcher->isButtonShown());
  EXPECT_EQ(launcher->corner(), place);
}

TEST_F(QuorviGuideLauncherTest, AWindowTooSmallShowsNoButton) {
  // The height is 218, exactly what is taken off above and below, so the free area is 0 high and
  // counts as empty. One more pixel in the resize below gives a height of 1, and the button
  // appears.
  build(QSize(800, 64 + 96 + 58));
  EXPECT_TRUE(launcher->freeArea().isEmpty());
  EXPECT_FALSE(launcher->isButtonShown());
  host->resize(800, 64 + 96 + 58 + 1);
  settle();
  EXPECT_TRUE(launcher->isButtonShown());
}

// ---- Beside the shell's sidebar ---------------------------------------------

QRect launcherTestRectIn(const QWidget* w, const QWidget* in) {
  // Goes through global coordinates, so the two widgets need not be parent and child. The result
  // keeps the full size of `w`; parts cut off by a parent are not removed.
  return QRect(in->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
}

TEST_F(QuorviGuideLauncherTest, TheButtonAndItsCalloutLiveInTheContentAreaBesideTheSidebarInBothDirections) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    ASSERT_NE(shellLayout, nullptr);
    const QRect sidebar = launcherTestRectIn(shellLayout->sidebar(), host.get());
    const QRect content = launcherTestRectIn(router->branchStackHost(), host.get());
    ASSERT_GT(sidebar.width(), 0);
    EXPECT_EQ(launcher->contentArea(), content);
    // The same margins as in a window without a sidebar, now measured from the content area: 68 is
    // the 10 at the side plus 58. The sum left() + width() is used because QRect::right() is one
    // less than that.
    EXPECT_EQ(launcher->freeArea(), QRectF(QPointF(content.left() + 10, content.top() + 64),
                                           QPointF(content.left() + content.width() - 68,
                                                   content.top() + content.height() - 96 - 58)));
    // At rest at the start side, which in both directions is the sidebar's side.
    EXPECT_TRUE(content.contains(launcher->buttonRect()));
    EXPECT_FALSE(launcher->geometry().intersects(sidebar));
    // fire() returns false for a timer that is not pending, so this also proves that the new
    // launcher has its callout still to come. Without it the checks below would look at a callout
    // that never appeared.
    ASSERT_TRUE(timers.fire(newestIntroTimer()));
    ASSERT_TRUE(launcher->callout()->isVisible());
    EXPECT_FALSE(launcherTestRectIn(launcher->callout(), host.get()).intersects(sidebar));
    EXPECT_TRUE(content.contains(launcher->geometry()));
    ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(QStringLiteral("guide_launcher_callout_beside_sidebar_%1.png")
                                                                       .arg(direction == Qt::RightToLeft ? u"rtl" : u"ltr"))));
    // Dropped at the end side, it rests by the window's edge, still inside.
    prefs->setPosition(QPointF(1.0, 1.0));
    settle();
    EXPECT_TRUE(content.contains(launcher->geometry()));
    EXPECT_FALSE(launcher->geometry().intersects(sidebar));
  }
}

TEST_F(QuorviGuideLauncherTest, AStoredPlaceFollowsTheContentAreaWhenTheWindowOrTheSidebarChanges) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    prefs->setPosition(QPointF(0.0, 1.0));
    settle();
    // Narrower than the sidebar's collapse width, and shorter.
    host->resize(900, 560);
    // The sidebar may need several rounds of events to reach its collapsed width, so this waits
    // for it, up to two seconds. Measuring earlier would compare the launcher with a content area
    // that is still changing.
    QTRY_VERIFY_WITH_TIMEOUT(shellLayout->sidebar()->width() == DesktopNavigationSidebar::kCollapsedWidth, 2000);
    settle();
    const QRect sidebar = launcherTestRectIn(shellLayout->sidebar(), host.get());
    const QRect content = launcherTestRectIn(router->branchStackHost(), host.get());
    EXPECT_EQ(launcher->contentArea(), content);
    EXPECT_TRUE(content.contains(launcher->geometry())) << launcher->geometry().x() << " in " << content.x();
    EXPECT_FALSE(launcher->geometry().intersects(sidebar));
    // Reads the free area anew at each call, so the same helper gives the right place again after
    // the sidebar has gone and the area has widened. The corner is rounded because the button's
    // rectangle has whole pixels.
    const auto startBottom = [&] {
      const QRectF area = launcher->freeArea();
      return QPointF(direction == Qt::RightToLeft ? area.right() : area.left(), area.bottom()).toPoint();
    };
    EXPECT_EQ(launcher->buttonRect().topLeft(), startBottom());
    // The sidebar goes (a member with one destination): the area widens.
    shellLayout->setSidebarShown(false);
    settle();
    EXPECT_EQ(launcher->contentArea(), launcherTestRectIn(router->branchStackHost(), host.get()));
    EXPECT_EQ(launcher->buttonRect().topLeft(), startBottom());
    // A drag under way when the window shrinks stays inside too.
    shellLayout->setSidebarShown(true);
    host->resize(1280, 720);
    settle();
    launcher->beginDrag();
    launcher->dragBy(QPointF(0, 5000));
    // The height drops from 720 to 500 with the button held at the bottom of the old area. The
    // check comes before endDrag(), because the drop places the button afresh and would hide a
    // corner left outside.
    host->resize(1100, 500);
    settle();
    EXPECT_TRUE(launcher->freeArea().contains(launcher->corner()));
    launcher->endDrag();
  }
}

TEST_F(QuorviGuideLauncherTest, AtRestItKeepsClearOfThePagesOwnFloatingButton) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    QWidget* page = router->topPage();
    ASSERT_NE(page, nullptr);
    // An add button in the page's bottom end corner, as the list pages place theirs.
    auto* add = new FloatingAddButton(HugeIcons::userAdd01, QStringLiteral("test-add"), page);
    const int x = direction == Qt::RightToLeft ? 24 : page->width() - 24 - add->width();
    // This puts the add button's centre 90 above the page's bottom and its edge 24 in from the end
    // side. The stored place (1.0, 1.0) would put the launcher's corner 68 in from the end side
    // and 154 up from the bottom of the content area, right beside it.
    add->move(x, page->height() - 90 - add->height() / 2);
    add->show();
    prefs->setPosition(QPointF(1.0, 1.0));  // the end side, at the bottom
    settle();
    const QRect fab = launcherTestRectIn(add, host.get());
    EXPECT_FALSE(launcher->buttonRect().intersects(fab));
    EXPECT_FALSE(launcher->geometry().intersects(fab));
    // The way out is upwards: the button keeps to its side and ends above the add button, not next
    // to it.
    EXPECT_LE(launcher->buttonRect().bottom(), fab.top());
    // The stored place is the user's: only the shown place moves.
    EXPECT_EQ(prefs->position(), QPointF(1.0, 1.0));
    // At the start side nothing is in the way: the stored height holds.
    prefs->setPosition(QPointF(0.0, 1.0));
    settle();
    const QRectF area = launcher->freeArea();
    EXPECT_EQ(launcher->buttonRect().topLeft(),
              QPointF(direction == Qt::RightToLeft ? area.right() : area.left(), area.bottom()).toPoint());
  }
}

// A page's own buttons where the button would rest, including one the page
// adds once it is shown (its rows arrive after it opened), and the callout
// of the first seconds: the button takes the nearest place that covers none.
TEST_F(QuorviGuideLauncherTest, AtRestItCoversNoneOfThePagesControls) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    QWidget* page = router->topPage();
    ASSERT_NE(page, nullptr);
    prefs->setPosition(QPointF(0.0, 0.72));
    settle();
    const QRect before = launcher->buttonRect();
    // A column of buttons down the page's start edge, around the rest place,
    // the last one added into a holder after the page showed.
    auto* rows = new QWidget(page);
    rows->setGeometry(page->rect());
    rows->show();
    settle();
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
      auto* b = new QPushButton(u"row %1"_s.arg(i), rows);
      // `before` is in the host's coordinates and the buttons are placed in the page's, so the
      // page's top is taken off. Measured from the old resting top, the three buttons cover -40 to
      // 4, 10 to 54 and 60 to 104. The gaps of 6 between them are too narrow to rest in, so the
      // launcher has to leave the whole column.
      const int y = before.top() - launcherTestRectIn(page, host.get()).top() - 40 + 50 * i;
      b->setGeometry(direction == Qt::RightToLeft ? page->width() - 150 : 0, y, 150, 44);
      b->show();
      buttons.push_back(b);
      // Settling after each button makes the launcher find its place again three times, the later
      // ones from a place it had already moved to.
      settle();
    }
    for (QPushButton* b : buttons) {
      const QRect r = launcherTestRectIn(b, host.get());
      EXPECT_FALSE(launcher->geometry().intersects(r)) << b->text().toStdString();
    }
    // Still in the content area, at the nearest clear height of its side.
    const QRectF area = launcher->freeArea();
    EXPECT_TRUE(area.contains(launcher->buttonRect().topLeft()));
    // Only the height gives way: the left edge is the same as before, and the stored position
    // stays at 0.72, so the move is not saved as if the user had made it.
    EXPECT_EQ(launcher->buttonRect().left(), before.left());
    EXPECT_EQ(prefs->position(), QPointF(0.0, 0.72));
    // With the buttons gone it goes back to its own place.
    delete rows;
    settle();
    EXPECT_EQ(launcher->buttonRect(), before);
  }
}


// A list whose rows are painted by its delegate: no widget per row.
class LauncherTestRowDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // A fixed height makes the gaps between rows predictable, whatever the font or the style of the
  // machine.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {200, 44}; }
};

// A custom-painted strip of cards that says where they are.
class LauncherTestPaintedCards final : public QWidget, public PaintedItemSource {
public:
  using QWidget::QWidget;
  // In this widget's own coordinates. Changing the list tells nobody, so the test calls
  // paintedItemsChanged() after it sets new cards.
  QList<QRect> cards;
  // Gives the cards that meet `shown` in full, not cut to it, so a card half outside the shown
  // part still reports its real edges.
  [[nodiscard]] QList<QRect> paintedItemRects(const QRect& shown) const override {
    QList<QRect> out;
    for (const QRect& c : cards)
      if (c.intersects(shown)) out << c;
    return out;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (const QRect& c : cards) p.fillRect(c, Qt::darkCyan);
  }
};

// The rows a list paints and the cards a custom-painted widget paints, down
// the page's start edge around the rest place: the button rests on none of
// them, and moves off them when they scroll, arrive or say they moved.
TEST_F(QuorviGuideLauncherTest, AtRestItCoversNoItemAListOrAPaintedWidgetDraws) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    QWidget* page = router->topPage();
    ASSERT_NE(page, nullptr);
    prefs->setPosition(QPointF(0.0, 0.72));
    settle();
    const QRect before = launcher->buttonRect();
    const QRect pageRect = launcherTestRectIn(page, host.get());
    const auto startEdge = [&](int width) {
      return direction == Qt::RightToLeft ? page->width() - width : 0;
    };
    // Rows of 44 with 120 between them, filled after the page showed.
    auto* list = new QListView(page);
    auto* model = new QStringListModel(list);
    list->setModel(model);
    list->setItemDelegate(new LauncherTestRowDelegate(list));
    list->setSpacing(60);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setGeometry(startEdge(320), 0, 320, page->height());
    list->show();
    settle();
    EXPECT_EQ(launcher->buttonRect(), before) << "an empty list leaves the button where it is";
    QStringList rows;
    for (int i = 0; i < 30; ++i) rows << u"row %1"_s.arg(i);
    model->setStringList(rows);
    settle();
    // Lists the rows that lie under the button, in the host's coordinates. A row must also meet
    // the viewport, because visualRect() gives places for rows that are scrolled out of sight, and
    // those cover nothing.
    const auto itemsUnderButton = [&] {
      QStringList hit;
      for (int i = 0; i < model->rowCount(); ++i) {
        const QRect item = list->visualRect(model->index(i, 0)).translated(list->viewport()->mapTo(host.get(), QPoint()));
        if (item.intersects(list->viewport()->rect().translated(list->viewport()->mapTo(host.get(), QPoint()))) &&
            item.intersects(launcher->buttonRect()))
          hit << model->index(i, 0).data().toString();
      }
      return hit;
    };
    EXPECT_EQ(itemsUnderButton(), QStringList());
    EXPECT_TRUE(launcher->freeArea().contains(launcher->buttonRect().topLeft()));
    // Scrolled a little at a time: at every stop it rests between the rows.
    for (int step = 1; step <= 6; ++step) {
      list->verticalScrollBar()->setValue(step * 23);
      settle();
      EXPECT_EQ(itemsUnderButton(), QStringList()) << "scrolled " << step * 23;
    }
    delete list;
    settle();
    EXPECT_EQ(launcher->buttonRect(), before);

    // Cards painted by a plain widget, moved by it.
    auto* cards = new LauncherTestPaintedCards(page);
    cards->setGeometry(startEdge(300), 0, 300, page->height());
    cards->show();
    const int restY = before.top() - pageRect.top();
    // The card runs from 30 above the old resting top to 70 below it, straight across the button,
    // which therefore has to move.
    cards->cards = {QRect(0, restY - 30, 300, 100)};
    paintedItemsChanged(cards);
    settle();
    const auto cardsUnderButton = [&] {
      int hit = 0;
      for (const QRect& c : cards->cards)
        if (c.translated(cards->mapTo(host.get(), QPoint())).intersects(launcher->buttonRect())) ++hit;
      return hit;
    };
    EXPECT_EQ(cardsUnderButton(), 0);
    EXPECT_NE(launcher->buttonRect(), before);
    // The cards now end 160 above the old resting top and begin again 140 below it. That leaves
    // 300 clear around the place, so the button has to return to it exactly.
    cards->cards = {QRect(0, restY - 260, 300, 100), QRect(0, restY + 140, 300, 100)};
    paintedItemsChanged(cards);
    settle();
    EXPECT_EQ(launcher->buttonRect(), before) << "back at its place once the cards moved off it";
    EXPECT_EQ(prefs->position(), QPointF(0.0, 0.72));
    delete cards;
    settle();
  }
}

// The exam statistics at the desktop size, below the screen's header and
// tabs: the result panel and its pills are content the button keeps off
// wherever the page leaves it ground, in both directions.
TEST_F(QuorviGuideLauncherTest, AtRestItKeepsOffTheExamStatisticsPanelAndPills) {
  StudentGroup group;
  group.id = u"g"_s;
  group.name = u"Group g"_s;
  ExamData exam;
  exam.id = u"e1"_s;
  exam.groupId = u"g"_s;
  exam.name = u"Quiz"_s;
  exam.maxScore = 20;
  std::vector<Student> roster;
  std::vector<ExamScoreData> scores;
  for (int i = 0; i < 6; ++i) {
    Student st;
    st.id = u"s%1"_s.arg(i);
    st.name = u"Student %1"_s.arg(i);
    st.groupIds = {group.id};
    roster.push_back(st);
    ExamScoreData row;
    row.id = u"r%1"_s.arg(i);
    row.examId = exam.id;
    row.studentId = st.id;
    // The scores run 8, 10, 12, 14, 16 and 18 out of 20, so the statistics have a spread of
    // results to show.
    row.score = 8.0 + 2 * i;
    scores.push_back(row);
  }
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
    rebuildBesideSidebar(direction);
    QWidget* page = router->topPage();
    ASSERT_NE(page, nullptr);
    prefs->setPosition(QPointF(QuorviGuidePreferences::kDefaultX, QuorviGuidePreferences::kDefaultY));
    auto* tab = new ExamStatisticsTab(group, exam, roster, scores, {}, page);
        // The screen's title and its two tabs above the statistics, as the exam
    // scores screen shows them.
    for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->hide();
    auto* title = new QLabel(u"Quiz"_s, page);
    title->setGeometry(16, 8, page->width() - 32, 48);
    title->show();
    auto* tabs = new QTabBar(page);
    tabs->addTab(u"Scores"_s);
    tabs->addTab(u"Statistics"_s);
    tabs->setExpanding(true);
    tabs->setGeometry(16, 64, page->width() - 32, 72);
    tabs->show();
    tab->setGeometry(0, 147, page->width(), page->height() - 147);
    tab->show();
    settle();
    ASSERT_TRUE(testing::renderToPng(
        *host, testing::screenshotPath(
                   u"guide_exam_statistics_%1.png"_s.arg(direction == Qt::RightToLeft ? u"ar"_s : u"en"_s))));
    const QRect button = launcher->buttonRect();
    QList<QWidget*> panels;
    for (QWidget* w : tab->findChildren<ExamPanelPill*>()) panels << w;
    for (QWidget* w : tab->findChildren<ExamBrandPanel*>()) panels << w;
    // Makes sure the loop below has something to check; with no panels found it would pass without
    // testing anything.
    ASSERT_GE(panels.size(), 3);
    for (QWidget* w : panels) {
      const QRect r = launcherTestRectIn(w, host.get());
      EXPECT_FALSE(button.intersects(r)) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                         << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                         << " under the button at " << button.x() << "," << button.y();
    }
    delete tab;
    delete title;
    delete tabs;
    settle();
  }
}

// ---------------------------------------------------------------------------
// The button over the app's own pages, on an account with a page's worth of
// groups, dues and lessons.

QString guidePagesId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Twelve groups of four students: each with a schedule, five past lessons
// with attendance, and this month's dues, some paid.
void seedGuidePagesAccount(DatabaseConnection& c, const QString& teacher, bool english) {
  // The counts matter to the walk below: 12 groups make the 12 rows the groups page waits for, and
  // 12 * 4 students with one due each make the 48 rows the finance page waits for. The group start
  // of 60 days ago lies before the lessons, which go back 15 days at most.
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime started = now.addDays(-60);
  const QDate month(now.date().year(), now.date().month(), 1);
  for (int g = 0; g < 12; ++g) {
    const QString group = guidePagesId();
    const QString name = english ? u"Group %1"_s.arg(g + 1) : u"مجموعة %1"_s.arg(g + 1);
    c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price,"
              " currency, group_start_date, created_at, updated_at) VALUES (?, ?, ?, ?, 'center', 'monthly', 300,"
              " 'EGP', ?, ?, ?)",
              {group, teacher, name, english ? u"Grade 12"_s : u"الصف الثالث الثانوي"_s, started, started, started});
    const QString schedule = guidePagesId();
    c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, duration_minutes,"
              " session_price, currency, starts_on, created_at, updated_at) VALUES (?, ?, ?, ?, '18:00', 90, 300,"
              " 'EGP', ?, ?, ?)",
              {schedule, teacher, group, (g % 7), started, started, started});
    QStringList members;
    for (int m = 0; m < 4; ++m) {
      const QString id = guidePagesId();
      members << id;
      // Group and member numbers make the codes and phone numbers unique: group index 3 and member
      // 2 give the code G032 and a phone number ending in 0302.
      const QString code = u"G%1%2"_s.arg(g, 2, 10, QLatin1Char('0')).arg(m);
      const QString student = (english ? u"Student %1-%2"_s : u"طالب %1-%2"_s).arg(g + 1).arg(m + 1);
      const QString phone = u"0101234%1%2"_s.arg(g, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
      c.execute("INSERT INTO students (id, teacher_id, code, name, phone, grade, enrollment_type, group_id,"
                " session_price, currency, payment_type, start_date, created_at, updated_at)"
                " VALUES (?, ?, ?, ?, ?, 'g', 'group', ?, 300, 'EGP', 'monthly', ?, ?, ?)",
                {id, teacher, code, student, phone, group, started, started, started});
      c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
                {guidePagesId(), group, id, started});
      const QString due = guidePagesId();
      c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
                " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
                " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
                " 'finance.monthlyTuition', 300, 300, 'EGP', ?, ?, ?, ?, ?)",
                {due, id, group, month.month(), month.year(), month.startOfDay().addDays(4), month.startOfDay(),
                 month.startOfDay()});
      // Members 1 and 3 get no payment, so half of the 48 dues stay unpaid and the finance page
      // has both kinds.
      if (m % 2 == 1) continue;
      // The payment is set for ten in the morning on the 2nd, but no later than an hour ago. On
      // the 15th that gives the 2nd; at noon on the 1st it gives eleven that morning, so no
      // payment lies in the future.
      const QDateTime paidAt = std::min(month.startOfDay().addDays(1).addSecs(36000), now.addSecs(-3600));
      const QString payment = guidePagesId();
      c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
                " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
                " created_at, updated_at) VALUES (?, ?, ?, 300, 'EGP', 300, 1.0, 1, 'subscription', ?, ?, ?, 'cash', ?,"
                " ?)",
                {payment, id, group, month.month(), month.year(), paidAt, paidAt, paidAt});
      c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                " VALUES (?, ?, ?, 300, 'EGP', ?)",
                {guidePagesId(), payment, due, paidAt});
    }
    // The index (member + week + group) % 4 shifts the pattern, so one student does not have the
    // same status at all five lessons. For member 1 in week 2 of group 0 it is 3, "attended".
    const char* attendance[] = {"attended", "late", "absent", "attended"};
    for (int w = 0; w < 5; ++w) {
      const QString lesson = guidePagesId();
      // The lessons lie three days apart and begin one to three days back, depending on the group.
      // The latest is yesterday and the earliest 12 + 1 + 2 = 15 days ago, so they are all past,
      // whatever the hour of the run.
      const QDateTime when(now.date().addDays(-3 * w - 1 - g % 3), QTime(18, 0));
      c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
                " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 90, 'attended', 'EGP',"
                " 1, ?, ?)",
                {lesson, teacher, group, schedule, when, started, when.addSecs(600)});
      for (int m = 0; m < members.size(); ++m)
        c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
                  " VALUES (?, ?, ?, ?, ?)",
                  {guidePagesId(), lesson, members[m], attendance[(m + w + g) % 4], when.addSecs(600)});
    }
  }
}

// The launcher's resting place over the app's pages in one language.
class GuidePagesRoad {
public:
  // Sets up the English state first and then changes it for Arabic. The locale has to be set
  // before the theme is applied, since the theme is chosen from the notifier's value, and all of
  // it comes before the application is made.
  explicit GuidePagesRoad(bool english) : english_(english) {
    testing::useEnglishRoad();
    if (!english) {
      localeNotifier().setValue(QLocale(u"ar"_s));
      QApplication::setLayoutDirection(Qt::RightToLeft);
      ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
    }
    // The first start's callout would stand beside the button for seconds
    // of the walk and move it.
    (void)QuorviGuidePreferences::instance().markIntroSeen();
    app_ = std::make_unique<testing::LocalAppRoad>(u"/login/email"_s, QSize(1280, 720));
  }
  ~GuidePagesRoad() {
    // The application goes first, so its widgets do not see the motion setting change while they
    // are still alive.
    app_.reset();
    ReduceMotion::setEnabled(false);
  }
  [[nodiscard]] bool start() {
    // Signing up has to come first: it gives the account whose teacher id the seeded rows carry.
    // The language code in the address keeps the accounts of the two runs apart.
    if (!app_->showAndSignUp(u"Mona"_s, u"pages-%1@example.com"_s.arg(code()))) return false;
    seedGuidePagesAccount(sl().get<AppDatabase>().connection(), storedTeacherId(app_->settings()), english_);
    // The rows were written straight to the database, past the cubit, so it is told to load the
    // groups again.
    sl().get<GroupsCubit>().loadGroups();
    auto* routed = app_->window()->findChild<RoutedApplication*>();
    if (routed == nullptr) return false;
    launcher_ = routed->guideLauncher();
    // These preferences are a shared instance and may hold what an earlier test left. They are put
    // back to the defaults because the walk later works out the stored place from kDefaultY.
    QuorviGuidePreferences& prefs = QuorviGuidePreferences::instance();
    prefs.setEnabled(true);
    prefs.markIntroSeen();
    prefs.setPosition(QPointF(QuorviGuidePreferences::kDefaultX, QuorviGuidePreferences::kDefaultY));
    return launcher_ != nullptr;
  }
  [[nodiscard]] QString code() const { return english_ ? u"en"_s : u"ar"_s; }
  [[nodiscard]] QWidget* window() const { return app_->window(); }
  [[nodiscard]] AppRouter& router() const { return app_->router(); }
  [[nodiscard]] QuorviGuideLauncher* launcher() const { return launcher_; }
  /// Opens `location` and waits until the page shows what `ready` asks and
  /// the button has come to rest.
  [[nodiscard]] bool open(const QString& location, const std::function<bool()>& ready) {
    router().go(location);
    if (!testing::waitUntilRoad([&] { return router().location() == location && ready(); })) return false;
    return rested();
  }
  /// Waits until the events posted so far have been handled and the button
  /// has come to rest.
  [[nodiscard]] bool rested() {
    // Events are handled once before the wait. Otherwise the button, still at rest in its old
    // place, would satisfy the condition before it had heard of the change.
    QCoreApplication::processEvents();
    return testing::waitUntilRoad([&] {
      // The rectangle has whole pixels while the corner may hold a fraction, so rounding alone can
      // part them by up to 0.5 on each axis. A sum of 1.0 allows for that and still tells a button
      // on the move from one at rest.
      return launcher_->isButtonVisible() && (launcher_->buttonRect().topLeft() - launcher_->corner()).manhattanLength() <= 1.0;
    });
  }
  /// The button's rectangle in the window's coordinates.
  [[nodiscard]] QRect button() const {
    // The launcher's rectangle is relative to its parent, which need not be the window, so it is
    // shifted by the parent's place in the window.
    const QWidget* p = launcher_->parentWidget();
    return launcher_->buttonRect().translated(window()->mapFromGlobal(p->mapToGlobal(QPoint(0, 0))));
  }

private:
  bool english_;
  std::unique_ptr<testing::LocalAppRoad> app_;
  QuorviGuideLauncher* launcher_ = nullptr;
};

// What a person taps in `window`, as the layout audit reads it, with the
// items that lists paint in place of the lists themselves (their empty
// parts react to nothing); each with its class for a message.
std::vector<std::pair<QRect, QString>> guidePagesTargets(QWidget& window, const QuorviGuideLauncher& launcher) {
  std::vector<std::pair<QRect, QString>> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // Leaves out the launcher and its own children, which would otherwise be reported as lying
    // under themselves, and disabled widgets, which take no tap.
    if (!w->isVisibleTo(&window) || !w->isEnabled() || w == &launcher || launcher.isAncestorOf(w)) continue;
    const QRect vis = testing::LayoutAudit::visibleRect(*w, window);
    // Slivers under 4 pixels either way, such as the edge of a control scrolled almost out of
    // sight, are too thin to count as something to tap.
    if (vis.width() < 4 || vis.height() < 4) continue;
    const QString name = QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName();
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      if (view->model() == nullptr) continue;
      const QRect port = testing::LayoutAudit::visibleRect(*view->viewport(), window);
      const QPoint at = view->viewport()->mapTo(&window, QPoint());
      for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        // The row is moved into the window's coordinates and cut to the visible part of the
        // viewport, so a row scrolled away comes out empty and is dropped.
        const QRect item = view->visualRect(view->model()->index(row, 0, view->rootIndex())).translated(at) & port;
        if (!item.isEmpty()) out.emplace_back(item, name + u" row %1"_s.arg(row));
      }
      continue;
    }
    if (testing::LayoutAudit::isInteractive(*w)) out.emplace_back(vis, name);
  }
  return out;
}

// The cards and texts of `window` that meet `button`, each with its class.
QStringList guidePagesContentUnder(QWidget& window, const QuorviGuideLauncher& launcher, const QRect& button) {
  QStringList out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // Unlike guidePagesTargets(), this keeps disabled widgets, since a card or a text is there to
    // be read and covering it matters all the same.
    if (!w->isVisibleTo(&window) || w == &launcher || launcher.isAncestorOf(w)) continue;
    const auto* label = qobject_cast<QLabel*>(w);
    const auto* text = qobject_cast<StyledText*>(w);
    const bool card = qobject_cast<AppCard*>(w) || qobject_cast<QuorviInkPanel*>(w) ||
                      qobject_cast<QuorviPageHero*>(w) || qobject_cast<QuorviStatTile*>(w);
    if (!card && !(label && !label->text().isEmpty()) && !(text && !text->text().isEmpty())) continue;
    if (testing::LayoutAudit::visibleRect(*w, window).intersects(button))
      out << QString::fromLatin1(w->metaObject()->className()) + u' ' +
                 (label ? label->text() : text ? text->text() : w->objectName());
  }
  return out;
}

// The groups, finance and reports pages full of an account's data, at the
// desktop size, in one language: the button at rest lies on no control and
// no item a list paints, and the place it would have taken on the first
// group card opens the group.
void guidePagesRoad(bool english) {
  GuidePagesRoad road(english);
  ASSERT_TRUE(road.start());
  QWidget* window = road.window();
  QuorviGuideLauncher* launcher = road.launcher();
  // An ASSERT inside this lambda leaves only the lambda, so a picture that cannot be written ends
  // the check of one page and the walk goes on.
  const auto check = [&](const QString& page, bool groundFree = false) {
    SCOPED_TRACE((page + u' ' + road.code()).toStdString());
    ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"guide_pages_%1_%2.png"_s.arg(page, road.code()))));
    const QRect button = road.button();
    EXPECT_TRUE(QRect(QPoint(), window->size()).contains(button));
    // Where the page leaves some of its ground free, the button hides no
    // card and no text there (the finance and reports pages fill the edges
    // it rests by at this size).
    if (groundFree) { EXPECT_EQ(guidePagesContentUnder(*window, *launcher, button), QStringList()); }
    for (const auto& [rect, name] : guidePagesTargets(*window, *launcher))
      EXPECT_FALSE(rect.intersects(button)) << name.toStdString() << " at " << rect.x() << "," << rect.y() << " "
                                            << rect.width() << "x" << rect.height() << " under the button at "
                                            << button.x() << "," << button.y();
  };

  GroupsList* groups = nullptr;
  // The condition also sets `groups`, so after a successful wait the pointer is the list that was
  // found full. The page is created by the navigation, which is why the lookup is repeated inside
  // the wait.
  ASSERT_TRUE(road.open(u"/groups"_s, [&] {
    groups = window->findChild<GroupsList*>();
    return groups != nullptr && groups->isVisible() && groups->model()->rowCount() == 12;
  }));
  check(u"groups"_s, true);
  // Taken while the page is unscrolled and kept for the click at the end, which returns to the
  // same unscrolled page.
  const QRect firstCard = groups->cardRectOf(0).translated(groups->viewport()->mapTo(window, QPoint()));
  EXPECT_GE(groups->columns(), 2);
  // The page scrolled: the cards and the summary pass by the place it had found.
  QAbstractScrollArea* scroller = nullptr;
  // The list does not scroll by itself here; an ancestor does. This climbs from the list's parent
  // to the nearest scroll area, and the walk stops with a failure if there is none.
  for (QWidget* w = groups->parentWidget(); w != nullptr && scroller == nullptr; w = w->parentWidget())
    scroller = qobject_cast<QAbstractScrollArea*>(w);
  ASSERT_NE(scroller, nullptr);
  const QRect unscrolled = road.button();
  scroller->verticalScrollBar()->setValue(280);
  ASSERT_TRUE(road.rested());
  check(u"groups_scrolled"_s, true);
  scroller->verticalScrollBar()->setValue(0);
  ASSERT_TRUE(road.rested());
  // The resting place depends on what the page shows now and not on the way there: back at the
  // top, the button must take the same rectangle again.
  EXPECT_EQ(road.button(), unscrolled);

  ASSERT_TRUE(road.open(u"/finance"_s, [&] {
    for (auto* list : window->findChildren<QListView*>(u"payments-dues-list"_s))
      if (list->isVisible() && list->model()->rowCount() == 48) return true;
    return false;
  }));
  check(u"finance"_s);

  ASSERT_TRUE(road.open(u"/reports"_s, [&] {
    // The reports count as ready only when the screen is visible, no busy indicator is showing and
    // the overview section exists; before that the button would be checked against a page still
    // loading.
    auto* screen = window->findChild<ReportsScreen*>();
    return screen != nullptr && screen->isVisible() && testing::shownBusyIndicator(*screen) == nullptr &&
           !screen->findChildren<PerformanceOverviewSection*>().isEmpty();
  }));
  check(u"reports"_s);

  // Where the button rested before it knew the cards: on the first group
  // card. A click there now opens that group.
  ASSERT_TRUE(road.open(u"/groups"_s, [&] {
    groups = window->findChild<GroupsList*>();
    return groups != nullptr && groups->isVisible() && groups->model()->rowCount() == 12;
  }));
  const QRectF area = launcher->freeArea();
  // The place the button would take if nothing were in its way: the start edge of the free area,
  // left in English and right in Arabic, at the default height. It is then moved into the window's
  // coordinates.
  const QPoint stored = launcher->parentWidget()->mapTo(
      window, QPointF(english ? area.left() : area.right(), area.top() + area.height() * QuorviGuidePreferences::kDefaultY)
                  .toPoint());
  // Half the button's size on both axes turns the corner into the centre, where a tap on the
  // button would land.
  const QPoint spot = stored + QPoint(QuorviGuideLauncher::kButtonSize / 2, QuorviGuideLauncher::kButtonSize / 2);
  ASSERT_TRUE(firstCard.contains(spot)) << "the stored place lies on the first card";
  // Asks the window what lies at the spot. It must be the list's viewport; a widget of the
  // launcher here would mean the button still took the clicks meant for the card.
  QWidget* under = window->childAt(spot);
  ASSERT_NE(under, nullptr);
  EXPECT_TRUE(under == groups->viewport()) << under->metaObject()->className();
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, spot));
  // The id is copied at once, so the wait below does not depend on the model staying as it is
  // while the group's page opens.
  const QString opened = groups->groupsModel()->groups().front().id;
  EXPECT_TRUE(testing::waitUntilRoad([&] { return road.router().location() == u"/groups/"_s + opened; }))
      << road.router().location().toStdString();
  EXPECT_FALSE(launcher->isSheetOpen());
}

TEST_F(QuorviGuideLauncherTest, OnTheGroupsFinanceAndReportsPagesItRestsOnNoControlOrPaintedItemInArabic) {
  // The walk makes its own application and launcher, so the fixture's build() is not called and
  // its launcher stays null.
  guidePagesRoad(false);
}

TEST_F(QuorviGuideLauncherTest, OnTheGroupsFinanceAndReportsPagesItRestsOnNoControlOrPaintedItemInEnglish) {
  guidePagesRoad(true);
}
}  // namespace
}  // namespace quorvi
