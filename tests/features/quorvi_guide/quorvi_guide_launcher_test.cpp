#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"

#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "guide_test_support.h"
#include "l10n/app_localizations.h"
#include "test_support.h"

#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using guidetest::settle;
using namespace Qt::StringLiterals;

class QuorviGuideLauncherTest : public ::testing::Test {
protected:
  void build(QSize size = QSize(1000, 700), Qt::LayoutDirection direction = Qt::LeftToRight,
             const QString& start = QStringLiteral("/dashboard")) {
    settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    prefs = std::make_unique<QuorviGuidePreferences>(*settings);
    router = guidetest::plainRouter({QStringLiteral("/chat"), QStringLiteral("/quick-attendance")}, start);
    host = std::make_unique<QWidget>();
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->setLayoutDirection(direction);
    host->resize(size);
    host->show();
    QWidget* view = router->createView(host.get());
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
    settle();
  }
  void TearDown() override {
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

}  // namespace
}  // namespace quorvi
