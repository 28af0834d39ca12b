#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"

#include "core/layout/desktop_shell_layout.h"
#include "core/widgets/buttons/floating_add_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "guide_test_support.h"
#include "l10n/app_localizations.h"
#include "test_support.h"

#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using guidetest::settle;
using namespace Qt::StringLiterals;

class QuorviGuideLauncherTest : public ::testing::Test {
protected:
  void build(QSize size = QSize(1000, 700), Qt::LayoutDirection direction = Qt::LeftToRight,
             const QString& start = QStringLiteral("/dashboard"), bool withSidebar = false) {
    settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    prefs = std::make_unique<QuorviGuidePreferences>(*settings);
    router = guidetest::plainRouter({QStringLiteral("/chat"), QStringLiteral("/quick-attendance")}, start);
    if (withSidebar) {
      // The shell's frame: the navigation sidebar at the start side.
      router->setShellBuilder([this](AppRouter&, QWidget* branchHost, QWidget* parent) -> QWidget* {
        shellLayout = new DesktopShellLayout(branchHost, parent);
        return shellLayout;
      });
    }
    host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->setLayoutDirection(direction);
    host->resize(size);
    host->show();
    QWidget* view = router->createView(host.get());
    // The view follows the window, as the routed application's does.
    auto* fill = new QVBoxLayout(host.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view);
    view->setGeometry(host->rect());
    view->show();
    QuorviGuideLauncher::Options options;
    options.preferences = prefs.get();
    options.timers = timers.factory();
    options.openSheet = [this](GuidePage page, const QStringList& tabs, std::function<void()> closed) {
      if (failOpen) throw std::runtime_error("no sheet");
      opened.push_back(page);
      openedTabs = tabs;
      closeSheet = std::move(closed);
    };
    launcher = new QuorviGuideLauncher(*router, host.get(), options);
    ++launchersMade;
    settle();
  }
  // A new launcher beside the shell's sidebar, on a fresh store, without
  // motion so that places are read at once.
  void rebuildBesideSidebar(Qt::LayoutDirection direction) {
    ReduceMotion::setEnabled(true);
    delete launcher;
    launcher = nullptr;
    QFile::remove(folder.filePath(QStringLiteral("guide.ini")));
    build(QSize(1280, 720), direction, QStringLiteral("/dashboard"), true);
  }
  // The intro timer of the newest launcher (each makes two timers).
  [[nodiscard]] std::size_t newestIntroTimer() const { return 2 * (launchersMade - 1) + kIntroTimer; }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    delete launcher;
    QuorviGuideNavigatorObserver::instance().attach(nullptr);
  }
  // Timers in order of making: the page timer, then the intro timer.
  static constexpr std::size_t kPageTimer = 0;
  static constexpr std::size_t kIntroTimer = 1;
  [[nodiscard]] QVariant stored(const char* key) const {
    QSettings file(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    return file.value(QLatin1String(key));
  }

  testing::TempDir folder;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<QuorviGuidePreferences> prefs;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<QWidget> host;
  guidetest::ManualTimers timers;
  QuorviGuideLauncher* launcher = nullptr;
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
  EXPECT_EQ(area, QRectF(QPointF(10, 64), QPointF(1000 - 10 - 58, 700 - 96 - 58)));
  EXPECT_TRUE(launcher->isButtonVisible());
  EXPECT_DOUBLE_EQ(launcher->corner().x(), area.left());
  EXPECT_DOUBLE_EQ(launcher->corner().y(), area.top() + area.height() * 0.72);
  EXPECT_TRUE(launcher->isOnLeftSide());

  ASSERT_TRUE(timers.at(kIntroTimer).pending);
  EXPECT_EQ(timers.at(kIntroTimer).ms, 2000);
  EXPECT_FALSE(launcher->isIntroShowing());
  timers.fire(kIntroTimer);
  EXPECT_TRUE(launcher->isIntroShowing());
  EXPECT_TRUE(launcher->callout()->isVisible());
  EXPECT_EQ(launcher->callout()->text(), AppLocalizations::current().pick(u"اسأل مرشد كورفي", u"Ask Quorvi Guide"));
  EXPECT_EQ(timers.at(kIntroTimer).ms, 6000);
  EXPECT_FALSE(stored("quorviGuide.introSeen").toBool());
  timers.fire(kIntroTimer);
  EXPECT_FALSE(launcher->isIntroShowing());
  EXPECT_TRUE(stored("quorviGuide.introSeen").toBool());
}

TEST_F(QuorviGuideLauncherTest, TheCalloutSpeaksTheScreensLanguageAndFollowsASwitch) {
  for (const char* first : {"ar", "en"}) {
    build();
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
  router->push(QStringLiteral("/groups/7"));
  settle();
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, QPoint(35, 35));
  EXPECT_FALSE(launcher->isIntroShowing());
  EXPECT_FALSE(timers.at(kIntroTimer).pending);
  EXPECT_TRUE(stored("quorviGuide.introSeen").toBool());
  ASSERT_EQ(opened, std::vector<GuidePage>{GuidePage::groupDetail});  // no screen found: the path decides
  EXPECT_TRUE(launcher->isSheetOpen());
  EXPECT_FALSE(launcher->isButtonVisible());
  EXPECT_TRUE(launcher->face()->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, QPoint(35, 35));
  EXPECT_EQ(opened.size(), 1u);  // no second sheet
  closeSheet();
  EXPECT_TRUE(launcher->isButtonVisible());
}

TEST_F(QuorviGuideLauncherTest, AFailureOpeningTheSheetBringsTheButtonBack) {
  build();
  failOpen = true;
  EXPECT_NO_THROW(launcher->open());
  EXPECT_FALSE(launcher->isSheetOpen());
  EXPECT_TRUE(launcher->isButtonVisible());
}

TEST_F(QuorviGuideLauncherTest, ADropSnapsToTheNearerSideAndStoresTheSideForTheDirection) {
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
    if (launcher) {
      delete launcher;
      launcher = nullptr;
    }
    QFile::remove(folder.filePath(QStringLiteral("guide.ini")));
    build(QSize(1000, 700), c.direction);
    const QRectF area = launcher->freeArea();
    launcher->beginDrag();
    const QPointF from = launcher->corner();
    launcher->dragBy(QPointF(area.center().x() + c.dropX - from.x(), area.top() + area.height() * 0.5 - from.y()));
    launcher->endDrag();
    EXPECT_DOUBLE_EQ(stored("quorviGuide.x").toDouble(), c.storedX);
    EXPECT_NEAR(stored("quorviGuide.y").toDouble(), 0.5, 1e-9);
    EXPECT_EQ(launcher->isOnLeftSide(), c.left);
    EXPECT_DOUBLE_EQ(launcher->corner().x(), c.left ? area.left() : area.right());
  }
}

TEST_F(QuorviGuideLauncherTest, ADragStaysInsideTheFreeArea) {
  build();
  launcher->beginDrag();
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
  EXPECT_FALSE(launcher->isButtonShown());
  EXPECT_FALSE(launcher->isVisible());
  prefs->setEnabled(true);
  EXPECT_TRUE(launcher->isButtonShown());
  EXPECT_EQ(launcher->corner(), place);
}

TEST_F(QuorviGuideLauncherTest, AWindowTooSmallShowsNoButton) {
  build(QSize(800, 64 + 96 + 58));
  EXPECT_TRUE(launcher->freeArea().isEmpty());
  EXPECT_FALSE(launcher->isButtonShown());
  host->resize(800, 64 + 96 + 58 + 1);
  settle();
  EXPECT_TRUE(launcher->isButtonShown());
}

// ---- Beside the shell's sidebar ---------------------------------------------

QRect launcherTestRectIn(const QWidget* w, const QWidget* in) {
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
    EXPECT_EQ(launcher->freeArea(), QRectF(QPointF(content.left() + 10, content.top() + 64),
                                           QPointF(content.left() + content.width() - 68,
                                                   content.top() + content.height() - 96 - 58)));
    // At rest at the start side, which in both directions is the sidebar's side.
    EXPECT_TRUE(content.contains(launcher->buttonRect()));
    EXPECT_FALSE(launcher->geometry().intersects(sidebar));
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
    QTRY_VERIFY_WITH_TIMEOUT(shellLayout->sidebar()->width() == DesktopNavigationSidebar::kCollapsedWidth, 2000);
    settle();
    const QRect sidebar = launcherTestRectIn(shellLayout->sidebar(), host.get());
    const QRect content = launcherTestRectIn(router->branchStackHost(), host.get());
    EXPECT_EQ(launcher->contentArea(), content);
    EXPECT_TRUE(content.contains(launcher->geometry())) << launcher->geometry().x() << " in " << content.x();
    EXPECT_FALSE(launcher->geometry().intersects(sidebar));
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
    add->move(x, page->height() - 90 - add->height() / 2);
    add->show();
    prefs->setPosition(QPointF(1.0, 1.0));  // the end side, at the bottom
    settle();
    const QRect fab = launcherTestRectIn(add, host.get());
    EXPECT_FALSE(launcher->buttonRect().intersects(fab));
    EXPECT_FALSE(launcher->geometry().intersects(fab));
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
      const int y = before.top() - launcherTestRectIn(page, host.get()).top() - 40 + 50 * i;
      b->setGeometry(direction == Qt::RightToLeft ? page->width() - 150 : 0, y, 150, 44);
      b->show();
      buttons.push_back(b);
      settle();
    }
    for (QPushButton* b : buttons) {
      const QRect r = launcherTestRectIn(b, host.get());
      EXPECT_FALSE(launcher->geometry().intersects(r)) << b->text().toStdString();
    }
    // Still in the content area, at the nearest clear height of its side.
    const QRectF area = launcher->freeArea();
    EXPECT_TRUE(area.contains(launcher->buttonRect().topLeft()));
    EXPECT_EQ(launcher->buttonRect().left(), before.left());
    EXPECT_EQ(prefs->position(), QPointF(0.0, 0.72));
    // With the buttons gone it goes back to its own place.
    delete rows;
    settle();
    EXPECT_EQ(launcher->buttonRect(), before);
  }
}

}  // namespace
}  // namespace quorvi
