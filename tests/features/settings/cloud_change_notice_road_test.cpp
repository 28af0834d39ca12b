// The app's window as it runs here: the cloud-change notice over every page.
#include "features/settings/presentation/cloud_backup/cloud_change_notice.h"

#include "core/services/cloud_backup_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"

#include "local_app_road.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Signs up a local account, then raises a conflict alert the way any code would, by setting the
// shared cloudChangeAlert() value. The notice widget wraps the routed pages, so the alert surfaces
// as a snack bar in the window's one host, whatever page is on top. The sign-up comes first
// because the notice is looked up in the window afterwards. Clicking the action must push
// "/data-backup" rather than replace the page, which canPop() proves.
TEST(CloudChangeNoticeRoadTest, TheRoutedAppShowsTheNoticeOverItsPagesAndReviewOpensTheDataPage) {
  testing::useEnglishRoad();
  testing::LocalAppRoad road(u"/login/email"_s);
  ASSERT_TRUE(road.showAndSignUp(u"Mona"_s, u"mona@example.com"_s));
  auto* notice = road.window()->findChild<CloudChangeNotice*>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isAncestorOf(road.router().topPage()));

  CloudChangeAlert alert;
  alert.isConflict = true;
  cloudChangeAlert().setValue(alert);
  AppSnackBarHost& host = AppSnackBarHost::of(road.window());
  ASSERT_TRUE(testing::waitUntilRoad([&] { return host.current() != nullptr && host.current()->isVisible(); }));
  EXPECT_EQ(host.current()->message(), u"This device and the cloud have different changes (another device)"_s);
  host.current()->findChild<QPushButton*>(u"action"_s)->click();
  ASSERT_TRUE(testing::waitUntilRoad([&] { return road.router().location() == u"/data-backup"_s; }));
  EXPECT_TRUE(road.router().canPop()) << "on top of the page it came from";
  road.finish();
}

}  // namespace
}  // namespace quorvi
