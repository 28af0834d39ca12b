// The notice of cloud changes over a page, and the queue of the snack-bar
// host it relies on.
#include "features/settings/presentation/cloud_backup/cloud_change_notice.h"

#include "core/services/cloud_backup_service.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

CloudChangeAlert noticeTestAlert(bool conflict, std::optional<QString> label) {
  CloudChangeAlert alert;
  alert.metadata.lastModifiedTime = QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
  alert.metadata.deviceLabel = std::move(label);
  alert.isConflict = conflict;
  return alert;
}

class CloudChangeNoticeTest : public uikit::UiKitTest {
protected:
  void TearDown() override {
    cloudChangeAlert().setValue(std::nullopt);
    UiKitTest::TearDown();
  }

  // A notice over a page, not yet laid out in the window.
  CloudChangeNotice* make() {
    CloudChangeNotice::Dependencies deps;
    deps.alert = &cloudChangeAlert();
    deps.push = [this](const QString& location) { pushed << location; };
    page = new QWidget;
    page->setObjectName(u"Page"_s);
    return new CloudChangeNotice(page, std::move(deps), window);
  }
  CloudChangeNotice* open() { return place(make()); }

  [[nodiscard]] AppSnackBarHost& host() const { return AppSnackBarHost::of(window); }

  // The notice showing once its entrance is over.
  AppSnackBarNotice* showing() {
    uikit::waitUntil([this] { return host().current() != nullptr && host().current()->isVisible(); });
    return host().current();
  }

  // Whether the notice's fade-in ends (its effect goes with it).
  static bool fadedIn(const AppSnackBarNotice* notice) {
    return uikit::waitUntil([notice] { return notice->graphicsEffect() == nullptr; });
  }

  void pressAction(AppSnackBarNotice* notice) {
    notice->findChild<QPushButton*>(u"action"_s)->click();
    testing::processEvents();
  }

  QStringList pushed;
  QWidget* page = nullptr;
};

// Raised during start-up, before the notice exists: shown once the event
// loop turns, then cleared, never shown again.
TEST_F(CloudChangeNoticeTest, AnAlertRaisedBeforeTheNoticeIsShownOnce) {
  struct Case {
    bool english;
    bool conflict;
    std::optional<QString> label;
    const char16_t* message;
    const char16_t* action;
  };
  const Case cases[] = {
      {true, true, std::nullopt, u"This device and the cloud have different changes (another device)", u"Review"},
      {true, false, u"Windows"_s, u"A newer cloud backup is available (Windows)", u"Review"},
      {false, true, u""_s, u"تعارض بين هذا الجهاز والسحابة (جهاز آخر)", u"مراجعة"},
      {false, false, std::nullopt, u"توجد نسخة أحدث على السحابة (جهاز آخر)", u"مراجعة"},
  };
  host().setDisplayDurationMs(100);
  for (const Case& c : cases) {
    uikit::useTheme(c.english, false);
    cloudChangeAlert().setValue(noticeTestAlert(c.conflict, c.label));
    CloudChangeNotice* notice = make();
    EXPECT_EQ(notice->child(), page);
    EXPECT_EQ(host().current(), nullptr) << "not before the loop turns";
    place(notice);
    AppSnackBarNotice* shown = showing();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message(), QString::fromUtf16(c.message));
    EXPECT_EQ(shown->actionLabel(), QString::fromUtf16(c.action));
    EXPECT_EQ(cloudChangeAlert().value(), std::nullopt);
    // It persists past its display time, which would count from the end of
    // the fade-in (shortened above, so the wait is short).
    ASSERT_TRUE(fadedIn(shown)) << "the notice never finished fading in";
    QTest::qWait(2 * host().displayDurationMs());
    EXPECT_EQ(host().current(), shown);
    host().hideCurrent();
    delete notice;
    uikit::waitUntil([this] { return window->findChildren<AppSnackBarNotice*>().isEmpty(); });
  }
  EXPECT_TRUE(pushed.isEmpty());
}

// "Review" opens the data page once; a dismissal opens nothing.
TEST_F(CloudChangeNoticeTest, ReviewOpensTheDataPageAndADismissalNothing) {
  uikit::useTheme(true, false);
  open();
  cloudChangeAlert().setValue(noticeTestAlert(false, u"Windows"_s));
  AppSnackBarNotice* first = showing();
  ASSERT_NE(first, nullptr);
  pressAction(first);
  pressAction(first);
  EXPECT_EQ(pushed, QStringList{u"/data-backup"_s});
  uikit::waitUntil([this] { return host().current() == nullptr; });

  cloudChangeAlert().setValue(noticeTestAlert(true, std::nullopt));
  AppSnackBarNotice* second = showing();
  ASSERT_NE(second, nullptr);
  Q_EMIT second->dismissRequested();
  EXPECT_TRUE(uikit::waitUntil([this] { return host().current() == nullptr; }));
  EXPECT_EQ(pushed, QStringList{u"/data-backup"_s});
  EXPECT_EQ(cloudChangeAlert().value(), std::nullopt);
}

// A second alert while the first notice is on screen: shown after it.
TEST_F(CloudChangeNoticeTest, ASecondAlertWaitsForTheFirstNotice) {
  uikit::useTheme(true, false);
  open();
  cloudChangeAlert().setValue(noticeTestAlert(false, u"Windows"_s));
  AppSnackBarNotice* first = showing();
  ASSERT_NE(first, nullptr);
  cloudChangeAlert().setValue(noticeTestAlert(true, u"Laptop"_s));
  testing::processEvents();
  EXPECT_EQ(host().current(), first);
  EXPECT_EQ(host().queuedCount(), 1);

  Q_EMIT first->dismissRequested();
  AppSnackBarNotice* second = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    second = host().current();
    return second != nullptr && second != first && second->isVisible();
  }));
  EXPECT_EQ(second->message(), u"This device and the cloud have different changes (Laptop)"_s);
  EXPECT_EQ(host().queuedCount(), 0);
}

TEST_F(CloudChangeNoticeTest, ScreenshotsInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      CloudChangeNotice* notice = open();
      cloudChangeAlert().setValue(noticeTestAlert(!dark, dark ? std::optional(u"Windows"_s) : std::nullopt));
      AppSnackBarNotice* shown = showing();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(fadedIn(shown)) << "the notice never finished fading in";
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"cloud_notice_"_s + tag + u".png"_s)));
      host().hideCurrent();
      delete notice;
      uikit::waitUntil([this] { return window->findChildren<AppSnackBarNotice*>().isEmpty(); });
    }
  }
}

// A queued notice replaces nothing: a timed one finishes first; a plain
// notice shown later replaces the queued one showing, the next still waits.
TEST(AppSnackBarHostTest, AQueuedNoticeWaitsBehindTheOneShowing) {
  ReduceMotion::setEnabled(true);
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(600, 400);
  window.show();
  AppSnackBarHost& host = AppSnackBarHost::of(&window);
  host.setDisplayDurationMs(100);
  const auto waitFor = [&](const QString& message) {
    return uikit::waitUntil([&] { return host.current() && host.current()->message() == message && host.current()->isVisible(); });
  };
  const auto queue = [&](const QString& message) {
    host.enqueue(new AppSnackBarNotice(
        SnackBarContent{.type = SnackBarType::info, .title = u"t"_s, .message = message, .actionLabel = u"Go"_s},
        &window));
  };
  AppSnackBar::showInfo(&window, u"timed"_s);
  queue(u"queued one"_s);
  queue(u"queued two"_s);
  EXPECT_EQ(host.current()->message(), u"timed"_s);
  EXPECT_EQ(host.queuedCount(), 2);
  ASSERT_TRUE(waitFor(u"queued one"_s)) << "after the timed one hid itself";

  AppSnackBar::showSuccess(&window, u"plain"_s);
  ASSERT_TRUE(waitFor(u"plain"_s));
  EXPECT_EQ(host.queuedCount(), 1);
  ASSERT_TRUE(waitFor(u"queued two"_s));
  EXPECT_EQ(host.queuedCount(), 0);
  // Past the display time, counted from the end of its fade-in.
  AppSnackBarNotice* last = host.current();
  ASSERT_TRUE(uikit::waitUntil([&] { return last->graphicsEffect() == nullptr; })) << "it never finished fading in";
  QTest::qWait(2 * host.displayDurationMs());
  EXPECT_EQ(host.current(), last);
  EXPECT_EQ(host.current()->message(), u"queued two"_s) << "stays until acted on";
  ReduceMotion::setEnabled(false);
}

}  // namespace
}  // namespace quorvi
