// The guide in the app as it runs here: the floating button over the pages
// of the real router and shell, dragged and snapped, opening the sheet for
// the page on screen, answering a typed question offline, handing over to
// the chat and the help centre, hidden from the sheet and brought back from
// the help centre's card.
#include "app/routed_application.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/layout/desktop_navigation_sidebar.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_settings_card.h"

#include "local_app_road.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

QuorviGuideSheet* guideRoadSheet(QWidget* window) {
  for (auto* sheet : window->findChildren<QuorviGuideSheet*>()) {
    if (sheet->isVisible()) return sheet;
  }
  return nullptr;
}

// The button has reached its place (a move is animated).
bool guideAtRest(const QuorviGuideLauncher& launcher) {
  const QPointF shown = launcher.buttonRect().topLeft();
  return (shown - launcher.corner()).manhattanLength() <= 1.0;
}

void guideRoadShot(QWidget& window, const char* name) {
  ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QString::fromLatin1(name))));
}

TEST(QuorviGuideRoadTest, TheButtonFloatsOverThePagesOpensTheGuideAndIsBroughtBackFromTheHelpCentre) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 860));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona"), QStringLiteral("guide@example.com")));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  auto* routed = window->findChild<RoutedApplication*>();
  ASSERT_NE(routed, nullptr);
  QuorviGuideLauncher* launcher = routed->guideLauncher();
  ASSERT_NE(launcher, nullptr);
  QuorviGuidePreferences& prefs = QuorviGuidePreferences::instance();
  prefs.setEnabled(true);
  ASSERT_TRUE(waitUntilRoad([&] { return launcher->isButtonVisible() && launcher->isVisible(); }))
      << router.location().toStdString();
  EXPECT_EQ(launcher->parentWidget(), routed);

  // Drag the button across the window: it snaps to the right edge.
  QWidget* face = launcher->face();
  const QPoint start = face->rect().center();
  QTest::mousePress(face, Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start), face->mapToGlobal(QPointF(start)) + QPointF(900, -100),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(face, &move);
  QTest::mouseRelease(face, Qt::LeftButton, {}, start);
  EXPECT_FALSE(launcher->isOnLeftSide());
  EXPECT_DOUBLE_EQ(prefs.position().x(), 1.0);
  ASSERT_TRUE(waitUntilRoad([&] { return guideAtRest(*launcher); }));
  guideRoadShot(*window, "guide_road_button_snapped_en_light.png");

  // A tap opens the sheet for the dashboard.
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, launcher->face()->rect().center());
  QuorviGuideSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = guideRoadSheet(window)) != nullptr; }));
  EXPECT_EQ(sheet->page(), GuidePage::home);
  EXPECT_FALSE(launcher->isButtonVisible());
  ASSERT_TRUE(waitUntilRoad([&] { return !sheet->isTransitioning(); }));
  guideRoadShot(*window, "guide_road_sheet_home_en_light.png");

  // A typed question is answered offline after the pause.
  sheet->selectTab(QuorviGuideSheet::Tab::ask);
  sheet->questionField()->setText(QStringLiteral("qr"));
  ASSERT_TRUE(waitUntilRoad([&] { return sheet->query() == u"qr"; }));
  EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("guide-howto-quickAttendance")), nullptr);
  ASSERT_TRUE(waitUntilRoad([&] { return !sheet->isTransitioning(); }));
  guideRoadShot(*window, "guide_road_sheet_ask_en_light.png");

  // The smart assistant: the sheet closes and the chat opens; no button there.
  sheet->askAi();
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/chat"; }));
  EXPECT_TRUE(waitUntilRoad([&] { return guideRoadSheet(window) == nullptr; }));
  EXPECT_TRUE(waitUntilRoad([&] { return !launcher->isButtonShown(); }));
  router.pop();
  ASSERT_TRUE(waitUntilRoad([&] { return launcher->isButtonVisible(); }));

  // The help centre from the sheet.
  launcher->open();
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = guideRoadSheet(window)) != nullptr; }));
  sheet->openHelpCenter();
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/help"; }));
  QuorviGuideSettingsCard* card = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (card = window->findChild<QuorviGuideSettingsCard*>()) != nullptr; }));
  ASSERT_TRUE(waitUntilRoad([&] { return launcher->isButtonVisible(); }));
  guideRoadShot(*window, "guide_road_help_centre_en_light.png");

  // Hidden from the sheet: gone from every page; back from the card.
  launcher->open();
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = guideRoadSheet(window)) != nullptr; }));
  sheet->hideGuide();
  EXPECT_FALSE(prefs.enabled());
  EXPECT_TRUE(waitUntilRoad([&] { return !launcher->isButtonShown() && !launcher->isVisible(); }));
  EXPECT_FALSE(card->toggle()->isChecked());
  card->toggle()->click();
  EXPECT_TRUE(prefs.enabled());
  EXPECT_TRUE(waitUntilRoad([&] { return launcher->isButtonVisible(); }));
  app.finish();
}

// The window at the desktop size the issue was seen at, in one language:
// the button and its callout beside the sidebar, never on it, and the
// sheet's dim over everything it blocks, the sidebar included.
void guideDesktopRoad(bool english) {
  testing::useEnglishRoad();
  const QString code = english ? QStringLiteral("en") : QStringLiteral("ar");
  if (!english) {
    localeNotifier().setValue(QLocale(code));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
  }
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 720));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona"), QStringLiteral("desk-%1@example.com").arg(code)));
  QWidget* window = app.window();
  auto* routed = window->findChild<RoutedApplication*>();
  ASSERT_NE(routed, nullptr);
  QuorviGuideLauncher* launcher = routed->guideLauncher();
  QuorviGuidePreferences& prefs = QuorviGuidePreferences::instance();
  prefs.setEnabled(true);
  // The first start's place, whatever an earlier run stored.
  prefs.setPosition(QPointF(QuorviGuidePreferences::kDefaultX, QuorviGuidePreferences::kDefaultY));
  ASSERT_TRUE(waitUntilRoad([&] { return launcher->isButtonVisible() && launcher->isVisible(); }));
  ASSERT_TRUE(waitUntilRoad([&] { return guideAtRest(*launcher); }));
  DesktopNavigationSidebar* sidebar = window->findChild<DesktopNavigationSidebar*>();
  ASSERT_NE(sidebar, nullptr);
  ASSERT_TRUE(sidebar->isVisible());
  const QRect side(sidebar->mapTo(routed, QPoint(0, 0)), sidebar->size());
  const auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(routed, QPoint(0, 0)), w->size()); };
  EXPECT_FALSE(inWindow(launcher).intersects(side)) << code.toStdString();
  guideRoadShot(*window, qPrintable(QStringLiteral("guide_desktop_rest_%1_light.png").arg(code)));
  // The callout comes 2 s after the first start (a first start only: each
  // test runs in its own process under CTest).
  if (!prefs.introSeen()) {
    ASSERT_TRUE(waitUntilRoad([&] { return launcher->isIntroShowing() && launcher->callout()->isVisible(); }));
    EXPECT_FALSE(inWindow(launcher->callout()).intersects(side)) << code.toStdString();
    EXPECT_FALSE(inWindow(launcher).intersects(side)) << code.toStdString();
    guideRoadShot(*window, qPrintable(QStringLiteral("guide_desktop_callout_%1_light.png").arg(code)));
  }
  // Dragged to the end side, it stays in the content area too.
  launcher->beginDrag();
  launcher->dragBy(QPointF(english ? 3000 : -3000, 0));
  launcher->endDrag();
  ASSERT_TRUE(waitUntilRoad([&] { return guideAtRest(*launcher); }));
  EXPECT_FALSE(inWindow(launcher).intersects(side)) << code.toStdString();
  EXPECT_TRUE(routed->rect().contains(inWindow(launcher))) << code.toStdString();
  guideRoadShot(*window, qPrintable(QStringLiteral("guide_desktop_end_side_%1_light.png").arg(code)));
  prefs.setPosition(QPointF(QuorviGuidePreferences::kDefaultX, QuorviGuidePreferences::kDefaultY));

  // The sheet dims every part of the window it blocks, the sidebar too.
  ASSERT_TRUE(waitUntilRoad([&] { return guideAtRest(*launcher); }));
  const QPoint probe = sidebar->mapTo(window, QPoint(sidebar->width() / 2, sidebar->height() - 40));
  const QColor plain = window->grab().toImage().pixelColor(probe);
  launcher->open();
  QuorviGuideSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = guideRoadSheet(window)) != nullptr; }));
  // The scrim fades in: wait until the sidebar under it reads darker.
  const auto probeLightness = [&] { return window->grab().toImage().pixelColor(probe).lightness(); };
  (void)waitUntilRoad([&] { return probeLightness() < plain.lightness(); });
  auto* overlay = window->findChild<AppDialogOverlay*>();
  ASSERT_NE(overlay, nullptr);
  const QRect dimmed(overlay->mapTo(window, QPoint(0, 0)), overlay->size());
  EXPECT_TRUE(dimmed.contains(QRect(sidebar->mapTo(window, QPoint(0, 0)), sidebar->size()))) << code.toStdString();
  guideRoadShot(*window, qPrintable(QStringLiteral("guide_desktop_sheet_%1_light.png").arg(code)));
  const QColor shown = window->grab().toImage().pixelColor(probe);
  EXPECT_LT(shown.lightness(), plain.lightness()) << code.toStdString() << ": the sidebar under the sheet is not dimmed";
  QWidget* top = window->childAt(probe);
  EXPECT_TRUE(top == overlay || overlay->isAncestorOf(top)) << (top ? top->metaObject()->className() : "none") << " "
                                                            << (top ? qPrintable(top->objectName()) : "");
  // The cheering owl of a finished walkthrough.
  sheet->openHowTo(GuideHowTo::addStudent);
  sheet->finishWalkthrough();
  ASSERT_TRUE(waitUntilRoad([&] { return !sheet->isTransitioning(); }));
  guideRoadShot(*window, qPrintable(QStringLiteral("guide_desktop_cheer_%1_light.png").arg(code)));
  sheet->closeSheet();
  app.finish();
}

TEST(QuorviGuideRoadTest, AtTheDesktopSizeTheGuideKeepsOffTheSidebarAndItsSheetDimsItInArabic) { guideDesktopRoad(false); }

TEST(QuorviGuideRoadTest, AtTheDesktopSizeTheGuideKeepsOffTheSidebarAndItsSheetDimsItInEnglish) { guideDesktopRoad(true); }

}  // namespace
}  // namespace quorvi
