// The guide in the app as it runs here: the floating button over the pages
// of the real router and shell, dragged and snapped, opening the sheet for
// the page on screen, answering a typed question offline, handing over to
// the chat and the help centre, hidden from the sheet and brought back from
// the help centre's card.
#include "app/routed_application.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_settings_card.h"

#include "local_app_road.h"

#include <QCheckBox>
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
  QTest::qWait(400);
  guideRoadShot(*window, "guide_road_button_snapped_en_light.png");

  // A tap opens the sheet for the dashboard.
  QTest::mouseClick(launcher->face(), Qt::LeftButton, {}, launcher->face()->rect().center());
  QuorviGuideSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = guideRoadSheet(window)) != nullptr; }));
  EXPECT_EQ(sheet->page(), GuidePage::home);
  EXPECT_FALSE(launcher->isButtonVisible());
  QTest::qWait(300);
  guideRoadShot(*window, "guide_road_sheet_home_en_light.png");

  // A typed question is answered offline after the pause.
  sheet->selectTab(QuorviGuideSheet::Tab::ask);
  sheet->questionField()->setText(QStringLiteral("qr"));
  ASSERT_TRUE(waitUntilRoad([&] { return sheet->query() == u"qr"; }));
  EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("guide-howto-quickAttendance")), nullptr);
  QTest::qWait(300);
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

}  // namespace
}  // namespace quorvi
