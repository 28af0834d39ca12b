// The dashboard page: its loads, the bell, the top bar's routes and the start
// prompts, over recording loads and the real prompt services.

#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/dashboard/presentation/pages/dashboard_top_bar.h"

#include "core/services/analytics_service.h"
#include "core/services/app_rating_dialog.h"
#include "core/services/app_rating_service.h"
#include "core/services/nuvaris_promo_dialog.h"
#include "core/services/nuvaris_promo_service.h"
#include "core/services/user_idle_gate.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/help/page_help_button.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"

#include "dashboard_test_support.h"
#include "memory_preference_store.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// A fixed time for the prompt services, so that what is due and which dates are stored do not
// depend on the day the test runs.
const QDateTime kDashboardNow(QDate(2026, 3, 10), QTime(9, 0));

// Runs the page over loads that only write their name to a log, so a test can compare which loads
// ran, in which order and how often.
class DashboardScreenTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useDashboardLanguage("en"); }
  void TearDown() override {
    // The page goes first, while the log and the unread callback its lambdas reach through the
    // fixture still exist.
    screen.reset();
    testing::processEvents();
    testing::useDashboardLanguage("ar");
  }

  DashboardScreen::Dependencies deps() {
    // The recorders capture the fixture, which must outlive the page. Each test gets a fresh set
    // and may add prompts or sections before opening.
    DashboardScreen::Dependencies d;
    DashboardScreen::Loads& l = d.loads;
    // The exclamation mark records a forced load, so the log tells a refresh from an ordinary
    // load.
    l.loadToday = [this](bool force) { log << (force ? QStringLiteral("today!") : QStringLiteral("today")); };
    l.startUnrecorded = [this] { log << QStringLiteral("start"); };
    l.recheckUnrecorded = [this] { log << QStringLiteral("recheck"); };
    // The answer flips once loadStudents has run; the groups below work the same way. This is how
    // a second opening can skip both loads.
    l.studentsNeverLoaded = [this] { return !studentsLoaded; };
    l.loadStudents = [this](bool showLoading) {
      log << (showLoading ? QStringLiteral("students+spinner") : QStringLiteral("students"));
      studentsLoaded = true;
    };
    l.groupsNeverLoaded = [this] { return !groupsLoaded; };
    l.loadGroups = [this](bool showLoading) {
      log << (showLoading ? QStringLiteral("groups+spinner") : QStringLiteral("groups"));
      groupsLoaded = true;
    };
    d.watchUnread = [this](std::function<void(qint64)> onCount) {
      // Keeping the callback lets a test play the source by calling unread with a count. The
      // subscription's cancel function empties it, so an empty callback shows that the page ended
      // its watch.
      unread = std::move(onCount);
      return Subscription([this] { unread = nullptr; });
    };
    // Only the location is noted and no page opens, so a test can press several buttons of the
    // same page in a row.
    d.context.push = [this](const QString& location, std::any, auto) { pushed << location; };
    return d;
  }

  void open(DashboardScreen::Dependencies d) {
    // The page has no parent and is not shown here; a test that needs a first frame or a real
    // layout shows it itself.
    screen = std::make_unique<DashboardScreen>(std::move(d));
    screen->resize(1000, 700);
  }

  QStringList log;
  bool studentsLoaded = false;
  bool groupsLoaded = false;
  std::function<void(qint64)> unread;
  QStringList pushed;
  QWidget window;
  // Declared after the window and therefore destroyed before it. A page parented to the window is
  // thus deleted by this pointer first and has already left the window's children when the window
  // goes.
  std::unique_ptr<DashboardScreen> screen;
};

TEST_F(DashboardScreenTest, LoadsByTrigger) {
  enum class Trigger { opened, openedAgain, resumed, refreshButton, f5 };
  struct Case {
    const char* name;
    Trigger trigger;
    QStringList expected;
  };
  // Refresh forces today's lessons and reloads both lists without a spinner, as they are already
  // filled. Coming back to the app asks for today unforced and leaves the lists alone.
  const Case cases[] = {
      {"first opening in the scope", Trigger::opened,
       {"start", "today", "students+spinner", "groups+spinner"}},
      {"second opening", Trigger::openedAgain, {"start", "today"}},
      {"app active again", Trigger::resumed, {"today", "recheck"}},
      {"refresh button", Trigger::refreshButton, {"today!", "recheck", "students", "groups"}},
      {"F5", Trigger::f5, {"today!", "recheck", "students", "groups"}},
  };
  for (const Case& c : cases) {
    log.clear();
    // False for the first opening only; every other trigger starts with both lists loaded.
    studentsLoaded = groupsLoaded = c.trigger != Trigger::opened;
    open(deps());
    // Opening logs its own loads. They are dropped here so that only those of the trigger are
    // compared.
    if (c.trigger == Trigger::resumed || c.trigger == Trigger::refreshButton || c.trigger == Trigger::f5) {
      log.clear();
    }
    switch (c.trigger) {
      case Trigger::resumed:
        // Going inactive first gives the page a state to return from.
        screen->didChangeAppLifecycleState(Qt::ApplicationInactive);
        EXPECT_TRUE(log.isEmpty()) << "leaving the foreground loads nothing";
        screen->didChangeAppLifecycleState(Qt::ApplicationActive);
        break;
      case Trigger::refreshButton:
        screen->topBar()->refreshButton()->click();
        break;
      case Trigger::f5:
        QTest::keyClick(screen.get(), Qt::Key_F5);
        break;
      default:
        break;
    }
    EXPECT_EQ(log, c.expected) << c.name;
    screen.reset();
  }
}

TEST_F(DashboardScreenTest, TheBellShowsTheLiveUnreadCount) {
  open(deps());
  // The watch starts as the page is built; it has not been shown yet.
  ASSERT_TRUE(unread);
  DashboardBellButton* bell = screen->topBar()->bell();
  EXPECT_EQ(bell->toolTip(), QStringLiteral("Notifications"));
  struct Case {
    qint64 count;
    bool visible;
    const char* text;
  };
  // The cases sit on the edges: zero hides the badge and empties its text, 99 is the last count
  // written out, and 100 is the first to become 99+.
  const Case cases[] = {{0, false, ""}, {1, true, "1"}, {99, true, "99"}, {100, true, "99+"}, {120, true, "99+"}};
  for (const Case& c : cases) {
    unread(c.count);
    EXPECT_EQ(bell->badgeVisible(), c.visible) << c.count;
    EXPECT_EQ(bell->badgeText(), QLatin1String(c.text)) << c.count;
  }
  // An Arabic screen counts in its own digits.
  bell->setLocale(QLocale(QLocale::Arabic));
  // Sending a new count writes the badge again, now with the digits of the button's locale.
  unread(3);
  EXPECT_EQ(bell->badgeText(), u"٣"_s);
  screen.reset();
  EXPECT_FALSE(unread) << "the watch ends with the page";
}

TEST_F(DashboardScreenTest, TheTopBarOpensItsPagesOverTheDashboard) {
  open(deps());
  DashboardTopBar* bar = screen->topBar();
  bar->bell()->click();
  ASSERT_EQ(bar->backupButton()->objectName(), QStringLiteral("dashboard-backup-button"));
  EXPECT_EQ(bar->backupButton()->toolTip(), QStringLiteral("Data and Backup"));
  bar->backupButton()->click();
  EXPECT_EQ(pushed, (QStringList{QStringLiteral("/notifications"), QStringLiteral("/data-backup")}));
  EXPECT_EQ(bar->helpButton()->topic(), HelpTopic::home);
}

TEST_F(DashboardScreenTest, StartPromptsRunOnceInOrderAfterTheFirstFrame) {
  testing::FixedClock clock(kDashboardNow);
  testing::MemoryPreferenceStore store;
  AnalyticsService analytics;
  AppRatingService rating(store, analytics, {}, clock.fn());
  // The last argument stands in for opening the address: it reports success and opens nothing.
  NuvarisPromoService promo(store, QUrl(QStringLiteral("https://example.org/app")), clock.fn(),
                            [](const QUrl&) { return true; });
  // The rating is due; the invitation is due on this check (its fifth).
  store.values.insert(QString::fromLatin1(AppRatingService::kFirstUseDateKey),
                      kDashboardNow.addDays(-10).toString(Qt::ISODate));
  // Both services start from four stored openings. The page's check adds one, so the rating's
  // count read after the first frame is 5.
  store.values.insert(QString::fromLatin1(AppRatingService::kAppOpenCountKey), QStringLiteral("4"));
  store.values.insert(QString::fromLatin1(AppRatingService::kActionCountKey), QStringLiteral("3"));
  store.values.insert(QString::fromLatin1(NuvarisPromoService::kAppOpenCountKey), QStringLiteral("4"));

  window.resize(1000, 700);
  DashboardScreen::Dependencies d = deps();
  d.rating = &rating;
  d.promo = &promo;
  // With no quiet time required and a poll every 5 ms, the invitation can follow the rating well
  // within the wait below.
  d.promoIdle.quietMs = 0;
  d.promoIdle.pollMs = 5;
  screen = std::make_unique<DashboardScreen>(std::move(d), &window);
  EXPECT_EQ(store.values.value(QString::fromLatin1(AppRatingService::kAppOpenCountKey)), QStringLiteral("4"))
      << "nothing before the first frame";
  // Showing the window shows the page inside it, which gives the first frame the prompts wait for.
  window.show();
  testing::processEvents();
  EXPECT_EQ(store.values.value(QString::fromLatin1(AppRatingService::kAppOpenCountKey)), QStringLiteral("5"));
  auto* ratingDialog = window.findChild<AppRatingDialog*>();
  ASSERT_NE(ratingDialog, nullptr) << "the rating first";
  EXPECT_EQ(window.findChild<NuvarisPromoDialog*>(), nullptr) << "one dialog at a time";

  // Closing the rating is what lets the invitation come up; it arrives through polling, so it is
  // awaited.
  ratingDialog->laterButton()->click();
  NuvarisPromoDialog* promoDialog = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (promoDialog = window.findChild<NuvarisPromoDialog*>()) != nullptr; }, 3000));
  ASSERT_NE(promoDialog, nullptr) << "the invitation after the rating closed";
  EXPECT_TRUE(promo.isShowing());

  // A tap outside counts as "later": the last-shown time is stored.
  auto* overlay = qobject_cast<AppDialogOverlay*>(promoDialog->parentWidget());
  ASSERT_NE(overlay, nullptr);
  overlay->dismissByBarrier();
  testing::processEvents(6);
  EXPECT_FALSE(promo.isShowing());
  // Sixteen characters of the ISO text reach to the minute, 2026-03-10T09:00, leaving out seconds
  // and any zone suffix.
  EXPECT_EQ(store.values.value(QString::fromLatin1(NuvarisPromoService::kLastShownDateKey)).left(16),
            kDashboardNow.toString(Qt::ISODate).left(16));

  // Shown again (another page on top and back): the prompts do not rerun.
  screen->hide();
  screen->show();
  testing::processEvents();
  // A second run of the prompts would have raised the count to 6.
  EXPECT_EQ(store.values.value(QString::fromLatin1(AppRatingService::kAppOpenCountKey)), QStringLiteral("5"));
}

TEST_F(DashboardScreenTest, EverySectionSharesThePagesOneSessionsBloc) {
  int made = 0;
  DashboardScreen::Dependencies d = deps();
  // Counts how often the page asks for a bloc, since equal pointers alone would not show an extra
  // one made and dropped.
  d.makeBloc = [&made] {
    ++made;
    return std::make_unique<SessionsBloc>(SessionsBloc::Dependencies{});
  };
  std::vector<SessionsBloc*> used;
  auto section = [&used](DashboardContext& context, QWidget* parent) -> QWidget* {
    used.push_back(context.sessionsBloc());
    return new QWidget(parent);
  };
  d.quickActions = section;
  d.todaySessions = section;
  d.missedAlert = section;
  open(std::move(d));
  // Stops the test here if a section was not built, as the lines below index into the list.
  ASSERT_EQ(used.size(), 3u);
  EXPECT_EQ(made, 1);
  // Three null pointers would be equal too, so the first one must be a real bloc.
  EXPECT_NE(used[0], nullptr);
  EXPECT_EQ(used[0], used[1]);
  EXPECT_EQ(used[1], used[2]);
  EXPECT_EQ(screen->sessionsBloc(), used[0]);
}

// The free space under the last section is there to scroll it clear of the
// window's foot. While the sections fit, it adds no blank to scroll and no
// scroll bar; once they run past the foot, by a pixel even, the whole space
// follows them.
TEST_F(DashboardScreenTest, AScrollBarShowsOnlyWhereTheSectionsRunPastTheFoot) {
  // Goes through the same scaling as the screen, so the expected numbers hold at any scale factor.
  const int freeSpace = int(ScreenScaling::instance().h(120));
  // The overhang is how far the section ends past the foot, negative when it stops short. With a
  // free space of 120, one pixel past gives a range of 121, while ending at the foot gives none.
  const struct {
    const char* name;
    int overhang;
    int range;
  } cases[] = {{"fits with room to spare", -30, 0}, {"ends at the foot", 0, 0}, {"one pixel past", 1, 1 + freeSpace}};
  for (const char* lang : {"ar", "en"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + c.name);
      testing::useDashboardLanguage(lang);
      QWidget* section = nullptr;
      DashboardScreen::Dependencies d = deps();
      d.quickActions = [&section](DashboardContext&, QWidget* parent) -> QWidget* { return section = new QWidget(parent); };
      open(std::move(d));
      // Lets Qt lay the page out and treat it as visible without putting it on the desktop.
      screen->setAttribute(Qt::WA_DontShowOnScreen);
      screen->resize(1028, 720);
      screen->show();
      testing::processEvents();
      ASSERT_NE(section, nullptr);
      QScrollArea* scroll = screen->scrollArea();
      // Sized only after the first layout, when the area's height and the section's top are known.
      // In an area 640 high with the section at 40, an overhang of 1 gives a height of 601, ending
      // at 641.
      section->setFixedHeight(scroll->height() - section->y() + c.overhang);
      testing::processEvents();
      QScrollBar* bar = scroll->verticalScrollBar();
      EXPECT_EQ(bar->maximum(), c.range);
      EXPECT_EQ(bar->isVisible(), c.range > 0);
      bar->setValue(bar->maximum());
      testing::processEvents();
      // Mapped into the viewport after scrolling to the end, so this is where the section's lower
      // edge is seen.
      const int sectionEnd = section->mapTo(scroll->viewport(), QPoint(0, section->height())).y();
      // When scrolled, the gap under the section is the whole free space. When everything fits, it
      // is the room left over: an overhang of -30 leaves 30.
      EXPECT_EQ(scroll->viewport()->height() - sectionEnd, c.range > 0 ? freeSpace : -c.overhang);
      screen.reset();
    }
  }
}

// A section that shows itself as it is built (the missed-lessons button when
// lessons wait to be recorded) stays inside the page: no window of its own
// flashes up and takes the keyboard from the app's window.
TEST_F(DashboardScreenTest, ASectionShownAsItIsBuiltOpensNoWindowOfItsOwn) {
  window.resize(1000, 700);
  window.show();
  window.activateWindow();
  // The window must really be active first, or the check at the end could not tell whether
  // something took the activation away.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto shown = [](DashboardContext&, QWidget* parent) -> QWidget* {
    auto* section = new QWidget(parent);
    // A widget made visible before it has a parent becomes a window of its own, so the sections
    // need the page as parent from the moment they are built.
    section->setVisible(true);
    return section;
  };
  DashboardScreen::Dependencies d = deps();
  d.overdue = shown;
  d.quickActions = shown;
  d.todaySessions = shown;
  d.missedAlert = shown;
  // Held by a plain pointer and not by the fixture, so it is deleted by hand at the end, before
  // the window.
  auto* page = new DashboardScreen(std::move(d), &window);
  page->show();
  testing::processEvents();
  QWidgetList windows;
  // Qt also lists hidden top-level widgets here; only the visible ones could have flashed up.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows << w;
  EXPECT_EQ(windows, QWidgetList{&window});
  EXPECT_EQ(QApplication::activeWindow(), &window);
  delete page;
}

// The invitation never takes the keyboard from a field in use: it comes up
// only when no field has the focus and nothing was typed for a while, and
// Enter on it closes it ("later"), never opening the other app.
TEST_F(DashboardScreenTest, TheInvitationWaitsUntilNobodyIsTyping) {
  testing::FixedClock clock(kDashboardNow);
  testing::MemoryPreferenceStore store;
  // Collects every address the service tries to open; it has to stay empty to the end.
  std::vector<QUrl> opened;
  NuvarisPromoService promo(store, QUrl(QStringLiteral("https://example.org/app")), clock.fn(), [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  store.values.insert(QString::fromLatin1(NuvarisPromoService::kAppOpenCountKey), QStringLiteral("4"));
  window.resize(1000, 700);
  // A field of the window in use (a group's name being typed).
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 200, 30);
  // Quiet time is measured on this hand-driven counter and passes only where the test adds to it.
  // The fixed clock above serves the service's dates alone.
  qint64 ms = 1000;
  DashboardScreen::Dependencies d = deps();
  d.promo = &promo;
  d.promoIdle.quietMs = 3000;
  d.promoIdle.pollMs = 5;
  d.promoIdle.clock = [&ms] { return ms; };
  screen = std::make_unique<DashboardScreen>(std::move(d), &window);
  window.show();
  QApplication::setActiveWindow(&window);
  // The page was added to the window after the field and would cover it, so the field is brought
  // to the front.
  field->raise();
  field->setFocus();
  // The checks below rest on the field holding the focus, so the test goes no further without it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
  testing::processEvents();
  // The gate is how a due invitation waits; finding it proves that the refusals below come from
  // waiting and not from nothing being due.
  auto* gate = screen->findChild<UserIdleGate*>();
  ASSERT_NE(gate, nullptr) << "the invitation is due and waits";
  const auto shown = [&] { return window.findChild<NuvarisPromoDialog*>() != nullptr; };

  ms += 10000;  // long quiet, but the field has the focus
  QTest::keyClicks(field, QStringLiteral("Group"));
  EXPECT_FALSE(gate->poll());
  ms += 10000;
  EXPECT_FALSE(gate->poll()) << "a focused field is in use even when quiet";
  EXPECT_FALSE(shown());
  ms += 1000;
  QTest::keyClicks(field, QStringLiteral(" A"));
  field->clearFocus();
  // The focus is gone now, but 2000 ms since the last key is short of the 3000 required.
  ms += 2000;  // two seconds after the last key
  EXPECT_FALSE(gate->poll());
  EXPECT_FALSE(shown());
  // Every key typed while the invitation was waiting reached the field.
  EXPECT_EQ(field->text(), QStringLiteral("Group A"));
  // Now 3500 ms have passed since the last key. The test does not poll here: the gate's own timer
  // has to notice and open the dialog.
  ms += 1500;
  ASSERT_TRUE(QTest::qWaitFor(shown, 3000));
  EXPECT_TRUE(promo.isShowing());
  auto* dialog = window.findChild<NuvarisPromoDialog*>();
  // The default button is the one Enter presses, so it has to be the one that closes and not the
  // one that opens the other app.
  EXPECT_TRUE(dialog->laterButton()->isDefault());
  EXPECT_FALSE(dialog->tryButton()->isDefault());
  testing::renderToPng(window, testing::screenshotPath(QStringLiteral("dashboard_promo_idle_en.png")));
  // Enter closes it as "later".
  QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !promo.isShowing(); }, 3000));
  EXPECT_TRUE(opened.empty());
  // Closing as later stores the time it was shown but no permanent hide, which keeps the two
  // answers apart in the store.
  EXPECT_FALSE(store.values.contains(QString::fromLatin1(NuvarisPromoService::kPermanentHideKey)));
  EXPECT_FALSE(store.values.value(QString::fromLatin1(NuvarisPromoService::kLastShownDateKey)).isEmpty());
}

}  // namespace
}  // namespace quorvi
