/*
 * Tests when the promo dialog may appear and what closing it stores. checkEligibility() both
 * raises the stored count and decides, the dialog marks the service as showing, and its buttons
 * write the last-shown date or the permanent hide flag. Time comes from a clock the tests move by
 * hand, preferences live in memory, and opened links are recorded instead of followed.
 */
#include "core/services/nuvaris_promo_service.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "core/services/nuvaris_promo_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "memory_preference_store.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

const QDateTime kPromoNow(QDate(2026, 12, 15), QTime(10, 0));
const QUrl kDownload(u"https://nuvaris.example/download"_s);

class NuvarisPromoServiceTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    service = std::make_unique<NuvarisPromoService>(store, kDownload, clock.fn(), [this](const QUrl& url) {
      opened << url;
      return true;
    });
  }
  void TearDown() override {
    service.reset();
    UiKitTest::TearDown();
  }
  void put(const char* key, const QString& value) { store.values.insert(QString::fromLatin1(key), value); }
  [[nodiscard]] QString value(const char* key) const { return store.values.value(QString::fromLatin1(key)); }
  NuvarisPromoDialog* show() {
    NuvarisPromoDialog::showFor(window, *service);
    testing::processEvents();
    // Null when no dialog was put up; the callers assert on that before using it.
    return window->findChild<NuvarisPromoDialog*>();
  }
  // The dialog may outlive the click that dismisses it, so this polls until the window has no such
  // child.
  bool closed() {
    return uikit::waitUntil([&] { return window->findChild<NuvarisPromoDialog*>() == nullptr; });
  }

  testing::FixedClock clock{kPromoNow};
  testing::MemoryPreferenceStore store;
  QList<QUrl> opened;
  // Declared last, so it is destroyed before the clock, store and list it was built with, even
  // without the reset in TearDown().
  std::unique_ptr<NuvarisPromoService> service;
};

TEST_F(NuvarisPromoServiceTest, EligibilityRules) {
  // A null `hidden` also means not stored. `countAfter` is the stored count after a single check.
  struct Case {
    const char* name;
    const char* countBefore;  // null: not stored
    std::optional<QString> lastShown;
    const char* hidden;
    bool showing;
    bool eligible;
    const char* countAfter;
  };
  // Goes back from the fixed time in whole seconds: 20.9 days is 1805760 seconds and 21 days is
  // 1814400, so the two cases fall on either side of the limit. An ISO date with milliseconds is
  // also the form the service writes.
  auto daysAgo = [](double days) {
    return std::optional<QString>(kPromoNow.addSecs(qint64(-days * 24 * 3600)).toString(Qt::ISODateWithMs));
  };
  // The count is raised before it is judged: a stored 3 becomes 4 and is too low, a stored 4
  // becomes 5 and passes. The 21st day itself is enough. A recent closing blocks the promo but
  // lets the count rise from 9 to 10, while a hidden or visible promo leaves it at 9.
  const Case cases[] = {
      {"fresh account", nullptr, std::nullopt, nullptr, false, false, "1"},
      {"fourth check", "3", std::nullopt, nullptr, false, false, "4"},
      {"fifth check", "4", std::nullopt, nullptr, false, true, "5"},
      {"unreadable count counts as 0", "lots", std::nullopt, nullptr, false, false, "1"},
      {"closed 20.9 days ago", "9", daysAgo(20.9), nullptr, false, false, "10"},
      {"closed 21 days ago", "9", daysAgo(21), nullptr, false, true, "10"},
      {"unreadable last-shown date", "9", QStringLiteral("not a date"), nullptr, false, true, "10"},
      {"hidden for good: the count stops", "9", std::nullopt, "true", false, false, "9"},
      {"on screen: the count stops", "9", std::nullopt, nullptr, true, false, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.values.clear();
    // markShowing() changes the instance, so a new one per case keeps that state from reaching the
    // next case.
    service = std::make_unique<NuvarisPromoService>(store, kDownload, clock.fn());
    if (c.countBefore) put(NuvarisPromoService::kAppOpenCountKey, QString::fromLatin1(c.countBefore));
    if (c.lastShown) put(NuvarisPromoService::kLastShownDateKey, *c.lastShown);
    if (c.hidden) put(NuvarisPromoService::kPermanentHideKey, QString::fromLatin1(c.hidden));
    if (c.showing) service->markShowing();
    EXPECT_EQ(service->checkEligibility(), c.eligible);
    EXPECT_EQ(value(NuvarisPromoService::kAppOpenCountKey), QString::fromLatin1(c.countAfter));
  }
  store.failing = true;
  EXPECT_FALSE(service->checkEligibility());
}

TEST_F(NuvarisPromoServiceTest, TheFifthDashboardSetUpShowsItAndATapOutsideCountsAsLater) {
  // These four checks bring the count to 4, and the next one reaches the required 5.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(service->checkEligibility());
  ASSERT_TRUE(service->checkEligibility());
  NuvarisPromoDialog* dialog = show();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(service->isShowing());
  // A point in the dialog widget's corner, away from its content, stands for the tap outside.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(closed());
  EXPECT_FALSE(service->isShowing());
  // The clock has not moved, so the closing time is exactly the start time.
  EXPECT_EQ(value(NuvarisPromoService::kLastShownDateKey), kPromoNow.toString(Qt::ISODateWithMs));
  // 20 days after closing is still too early; the extra day below completes the 21.
  clock.advanceSecs(20 * 24 * 3600);
  EXPECT_FALSE(service->checkEligibility());
  clock.advanceSecs(24 * 3600);
  EXPECT_TRUE(service->checkEligibility());
}

TEST_F(NuvarisPromoServiceTest, TryingTheAppHidesItForGoodAndOpensTheDownloadPage) {
  // show() puts the dialog up without an eligibility check, so no count has to be built up first.
  NuvarisPromoDialog* dialog = show();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->tryButton(), Qt::LeftButton);
  ASSERT_TRUE(closed());
  EXPECT_EQ(value(NuvarisPromoService::kPermanentHideKey), u"true"_s);
  EXPECT_EQ(opened, QList<QUrl>{kDownload});
  // Trying the app writes the last-shown date as well as the permanent flag.
  EXPECT_FALSE(value(NuvarisPromoService::kLastShownDateKey).isEmpty());
  clock.advanceSecs(400 * 24 * 3600);
  EXPECT_FALSE(service->checkEligibility());
}

TEST_F(NuvarisPromoServiceTest, OpensOnlyAnHttpsDownloadPage) {
  for (const QString& page : {u""_s, u"http://nuvaris.example/download"_s, u"file:///etc/passwd"_s}) {
    SCOPED_TRACE(page.toStdString());
    opened.clear();
    // The page is fixed at construction, so each address needs a service of its own. The recording
    // opener shows that a refused address is not passed on.
    NuvarisPromoService promo(store, QUrl(page), clock.fn(), [this](const QUrl& url) {
      opened << url;
      return true;
    });
    EXPECT_FALSE(promo.openAppStore());
    EXPECT_TRUE(opened.isEmpty());
  }
}

TEST_F(NuvarisPromoServiceTest, Screenshots) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    NuvarisPromoDialog* dialog = show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(testing::renderToPng(
        *window, testing::screenshotPath(english ? u"nuvaris_promo_dialog_en.png"_s : u"nuvaris_promo_dialog_ar.png"_s)));
    QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
    // The first dialog must be gone before the second language, or show() could find the old one
    // again.
    ASSERT_TRUE(closed());
  }
}

}  // namespace
}  // namespace quorvi
