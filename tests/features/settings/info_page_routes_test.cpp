// The help, about and privacy routes open their pages, and back leaves them.
#include "features/settings/presentation/help/about_app_screen.h"
#include "features/settings/presentation/help/help_center_screen.h"
#include "features/settings/presentation/help/privacy_policy_screen.h"

#include "core/theme/app_fonts.h"
#include "core/widgets/motion/reduce_motion.h"

#include "routed_app_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Pushes each route onto a router that starts at /dashboard, checks the screen on top, then clicks
// its back button and expects /dashboard again. One window serves all six routes, so a page that
// back failed to remove would upset the location check. The short form of a route and its
// /settings form must give the same screen.
TEST(AppRouteTableTest, TheHelpAboutAndPrivacyRoutesOpenTheirPages) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  testing::RoutedAppWindow app(u"/dashboard"_s);
  const std::pair<QString, const char*> cases[] = {
      {u"/help"_s, "HelpCenterScreen"},         {u"/settings/help"_s, "HelpCenterScreen"},
      {u"/about"_s, "AboutAppScreen"},          {u"/settings/about"_s, "AboutAppScreen"},
      {u"/privacy"_s, "PrivacyPolicyScreen"},   {u"/settings/privacy"_s, "PrivacyPolicyScreen"},
  };
  for (const auto& [route, type] : cases) {
    app.router.push(route);
    testing::processEvents();
    QWidget* page = app.router.topPage();
    ASSERT_NE(page, nullptr) << route.toStdString();
    // The routed page may wrap the screen; each screen is named after its type.
    QWidget* screen = page->objectName() == QLatin1String(type) ? page : page->findChild<QWidget*>(QLatin1String(type));
    ASSERT_NE(screen, nullptr) << route.toStdString();
    // The object name is only a label, so the class is checked as well. Qt's meta-object name
    // includes the namespace: for /help the string is quorvi::HelpCenterScreen.
    EXPECT_TRUE(screen->inherits(("quorvi::" + std::string(type)).c_str())) << route.toStdString();
    auto* back = page->findChild<QWidget*>(u"InfoPageBack"_s);
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    testing::processEvents();
    EXPECT_EQ(app.router.location(), u"/dashboard"_s) << route.toStdString();
  }
}

}  // namespace
}  // namespace quorvi
