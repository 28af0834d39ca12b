// The certificates from the real app's sidebar: signed up through the local
// identity service, the routed application and its desktop shell.
#include "core/layout/sidebar_destination.h"
#include "core/router/route_placeholder_page.h"
#include "features/certificates/presentation/pages/certificate_settings_page.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"

#include "local_app_road.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Drives the whole app to the certificates screens: sign up, click the sidebar entry, check the
// routed page, then push the settings route. Each step changes routes or widgets asynchronously,
// so the test polls with waitUntilRoad before relying on the result. English is chosen before the
// app is built because the sidebar entry is found by its English label.
TEST(CertificateRoadTest, TheSidebarOpensTheHistoryAndItsSettings) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 860));
  ASSERT_TRUE(app.showAndSignUp(u"Mona"_s, u"certs@example.com"_s));
  SidebarDestination* entry = nullptr;
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    // The search reruns on each poll, since the entry may not be visible yet when sign-up returns.
    // A hidden entry is skipped because the click needs one on screen.
    for (auto* d : app.window()->findChildren<SidebarDestination*>()) {
      if (d->label() == u"Certificates & Awards"_s && d->isVisible()) entry = d;
    }
    return entry != nullptr;
  }));
  QTest::mouseClick(entry, Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return app.router().location() == u"/certificates"_s; }))
      << app.router().location().toStdString();
  QWidget* top = app.router().topPage();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(dynamic_cast<RoutePlaceholderPage*>(top), nullptr);
  auto* home = dynamic_cast<CertificatesHomePage*>(top);
  ASSERT_NE(home, nullptr) << top->metaObject()->className() << " " << top->objectName().toStdString();
  // The new account has no certificates, so the history must settle on its empty body before the
  // screenshot.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return home->shownBody() == u"empty"_s; }));
  testing::renderToPng(*app.window(), testing::screenshotPath(u"certificate_road_history_en.png"_s));
  app.router().push(u"/certificates/settings"_s);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return dynamic_cast<CertificateSettingsPage*>(app.router().topPage()); }));
  app.finish();
}

}  // namespace
}  // namespace quorvi
