/*
 * Runs UpdateAlert against a checker with a preset result and looks for its dialog in the test
 * window. start() asks the checker, and the dialog appears if a newer version is reported. A new
 * alert is built for each scenario, because one instance checks a single time.
 */
#include "core/services/update_alert.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class FixedChecker final : public StoreVersionChecker {
public:
  QString languageCode() const override { return u"ar"_s; }
  QFuture<StoreVersionStatus> check() override {
    ++calls;
    if (failing) {
      return QtFuture::makeExceptionalFuture<StoreVersionStatus>(
          std::make_exception_ptr(StoreListingUnavailable("offline")));
    }
    return QtFuture::makeReadyFuture(status);
  }
  StoreVersionStatus status;
  bool failing = false;
  int calls = 0;
};

class UpdateAlertTest : public uikit::UiKitTest {
protected:
  // Null when no dialog is up; the tests rely on this for both appearing and closing.
  AppDialog* shownDialog() { return window->findChild<AppDialog*>(u"UpdateAlertDialog"_s); }
  FixedChecker checker;
};

TEST_F(UpdateAlertTest, AFailedCheckShowsNothingAndBlocksNothing) {
  checker.failing = true;
  UpdateAlert alert(window, checker);
  alert.start();
  // The repeated start() must not ask again, so the count below stays at 1.
  alert.start();
  testing::processEvents();
  EXPECT_EQ(checker.calls, 1);
  EXPECT_EQ(shownDialog(), nullptr);

  checker.failing = false;
  checker.status.updateAvailable = false;
  UpdateAlert upToDate(window, checker);
  upToDate.start();
  testing::processEvents();
  EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(UpdateAlertTest, ANewerVersionOffersTheUpdateAndARequiredOneNoLater) {
  checker.status = {u"1.2.0"_s, u"1.3.0"_s, true, false, QUrl(u"https://store.example/quorvi"_s)};
  QList<QUrl> opened;
  UpdateAlert alert(window, checker);
  // Set before start(), so the click is recorded and no browser opens.
  alert.setUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  alert.start();
  ASSERT_TRUE(uikit::waitUntil([&] { return shownDialog() != nullptr; }));
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"update_alert_ar.png"_s)));
  EXPECT_NE(shownDialog()->findChild<AppButton*>(u"laterButton"_s), nullptr);
  QTest::mouseClick(shownDialog()->findChild<AppButton*>(u"updateButton"_s), Qt::LeftButton);
  // The first dialog has to be gone before the second alert starts, or shownDialog() could return
  // the old one.
  ASSERT_TRUE(uikit::waitUntil([&] { return shownDialog() == nullptr; }));
  EXPECT_EQ(opened, QList<QUrl>{checker.status.storeLink});

  // check() hands out a copy of `status`, so this change reaches later checks only.
  checker.status.blocked = true;
  UpdateAlert required(window, checker);
  required.start();
  ASSERT_TRUE(uikit::waitUntil([&] { return shownDialog() != nullptr; }));
  // A required update offers no button for putting it off.
  EXPECT_EQ(shownDialog()->findChild<AppButton*>(u"laterButton"_s), nullptr);
}

}  // namespace
}  // namespace quorvi
