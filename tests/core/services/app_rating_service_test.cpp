/*
 * Drives AppRatingService through its whole cycle: counting opens and actions, deciding whether to
 * ask, showing the dialog and recording the answer. Time, storage, analytics and the review
 * facility are all test doubles that the fixture owns, so a test prepares stored values, calls the
 * service and reads back the store and the event list. The dialog is found as a child of the test
 * window and goes away asynchronously, hence the waits after a click or key press.
 */
#include "core/services/app_rating_service.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "core/services/analytics_service.h"
#include "core/services/app_rating_dialog.h"
#include "core/services/in_app_review.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "memory_preference_store.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// A local time, so its ISO text carries no trailing Z; a test below relies on that.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0));

// Stands in for the platform's review facility and counts what the service asks of it. With
// throwing set, the failure comes from isAvailable(), before any review is requested.
class ScriptedReview final : public InAppReview {
public:
  bool isAvailable() override {
    if (throwing) throw std::runtime_error("no review service");
    return available;
  }
  void requestReview() override { ++requests; }
  bool openStoreListing(const QString&) override {
    ++storeOpens;
    // The attempt is counted even though it reports false, so tests can check the fallback without
    // opening a store page.
    return false;
  }
  bool available = false;
  bool throwing = false;
  int requests = 0;
  int storeOpens = 0;
};

class AppRatingServiceTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    client = std::make_shared<testing::RecordingAnalyticsClient>();
    analytics = std::make_unique<AnalyticsService>(client);
    review = std::make_shared<ScriptedReview>();
    // Built last because it takes the store, the analytics object, the review double and the
    // clock, which must all exist by then.
    service = std::make_unique<AppRatingService>(store, *analytics, review, clock.fn());
  }
  void TearDown() override {
    // The service goes before the base class tears down its part, while the fixture members it was
    // given are still alive.
    service.reset();
    UiKitTest::TearDown();
  }
  void put(const char* key, const QString& value) { store.values.insert(QString::fromLatin1(key), value); }
  [[nodiscard]] QString value(const char* key) const { return store.values.value(QString::fromLatin1(key)); }
  // Asks for the dialog, lets pending events run and then looks for it in the window. The result
  // is null when the service decided not to ask, so callers must check it.
  AppRatingDialog* openDialog() {
    service->tryShowRatingDialog(window);
    testing::processEvents();
    return window->findChild<AppRatingDialog*>();
  }
  // Sets the counts to the lowest values that pass, 5 opens and 3 actions, with the first use four
  // days back, one more than needed. It leaves the answer keys alone, so an earlier rating or
  // refusal still blocks the prompt.
  void makeEligible() {
    put(AppRatingService::kFirstUseDateKey, kNow.addDays(-4).toString(Qt::ISODateWithMs));
    put(AppRatingService::kAppOpenCountKey, QStringLiteral("5"));
    put(AppRatingService::kActionCountKey, QStringLiteral("3"));
  }

  testing::FixedClock clock{kNow};
  testing::MemoryPreferenceStore store;
  std::shared_ptr<testing::RecordingAnalyticsClient> client;
  std::unique_ptr<AnalyticsService> analytics;
  std::shared_ptr<ScriptedReview> review;
  std::unique_ptr<AppRatingService> service;
};

TEST_F(AppRatingServiceTest, AsksOnlyWhenEveryRuleHolds) {
  // An empty optional or a null pointer means the key is not stored at all, which differs from
  // storing an unreadable value.
  struct Case {
    const char* name;
    std::optional<QString> firstUse;  // none: not stored
    const char* opens;
    const char* actions;
    std::optional<QString> later;
    const char* rated;
    const char* declined;
    bool shown;
  };
  // Gives the stored form of a moment that many seconds before kNow.
  auto ago = [](qint64 secs) { return std::optional<QString>(kNow.addSecs(-secs).toString(Qt::ISODateWithMs)); };
  const qint64 day = 24 * 3600;
  // The rows sit on both sides of each limit. Three days are 259200 seconds: exactly that passes
  // and 259199 does not. A "later" answer blocks at six days and no longer at seven. Unreadable
  // dates differ by key: a corrupt first use blocks the prompt, a corrupt "later" date is ignored.
  const Case cases[] = {
      {"all rules hold", ago(3 * day), "5", "3", std::nullopt, nullptr, nullptr, true},
      {"first day, whatever the counts", ago(3600), "50", "50", std::nullopt, nullptr, nullptr, false},
      {"a second short of three days", ago(3 * day - 1), "5", "3", std::nullopt, nullptr, nullptr, false},
      {"no first-use date", std::nullopt, "5", "3", std::nullopt, nullptr, nullptr, false},
      {"corrupt first-use date", QStringLiteral("yesterday"), "5", "3", std::nullopt, nullptr, nullptr, false},
      {"four opens", ago(10 * day), "4", "3", std::nullopt, nullptr, nullptr, false},
      {"two scans", ago(10 * day), "5", "2", std::nullopt, nullptr, nullptr, false},
      {"unreadable count counts as 0", ago(10 * day), "many", "3", std::nullopt, nullptr, nullptr, false},
      {"later six days ago", ago(10 * day), "5", "3", ago(6 * day), nullptr, nullptr, false},
      {"later seven days ago", ago(10 * day), "5", "3", ago(7 * day), nullptr, nullptr, true},
      {"unreadable later date", ago(10 * day), "5", "3", QStringLiteral("??"), nullptr, nullptr, true},
      {"rated", ago(10 * day), "5", "3", std::nullopt, "true", nullptr, false},
      {"declined", ago(10 * day), "5", "3", std::nullopt, nullptr, "true", false},
      {"a flag other than exactly true", ago(10 * day), "5", "3", std::nullopt, "TRUE", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys a row leaves out must really be absent, not left over from the row before.
    store.values.clear();
    if (c.firstUse) put(AppRatingService::kFirstUseDateKey, *c.firstUse);
    put(AppRatingService::kAppOpenCountKey, QString::fromLatin1(c.opens));
    put(AppRatingService::kActionCountKey, QString::fromLatin1(c.actions));
    if (c.later) put(AppRatingService::kLastPromptDateKey, *c.later);
    if (c.rated) put(AppRatingService::kHasRatedKey, QString::fromLatin1(c.rated));
    if (c.declined) put(AppRatingService::kHasDeclinedKey, QString::fromLatin1(c.declined));
    EXPECT_EQ(service->shouldShowPrompt(), c.shown);
  }
}

TEST_F(AppRatingServiceTest, CountsOpensAndActionsAndStoresTheFirstUseOnce) {
  service->recordAppOpen();
  const QString firstUse = value(AppRatingService::kFirstUseDateKey);
  EXPECT_EQ(firstUse, kNow.toString(Qt::ISODateWithMs));
  // The date is stored in local time, without a UTC marker.
  EXPECT_FALSE(firstUse.endsWith(u'Z'));
  // An hour passes, so a second write of the first-use date would show up as a different value.
  clock.advanceSecs(3600);
  service->recordAppOpen();
  EXPECT_EQ(value(AppRatingService::kFirstUseDateKey), firstUse);
  EXPECT_EQ(value(AppRatingService::kAppOpenCountKey), QStringLiteral("2"));

  // An unreadable count is taken as 0, so the next action stores 1 and counting recovers by
  // itself.
  put(AppRatingService::kActionCountKey, QStringLiteral("garbage"));
  service->recordMeaningfulAction();
  EXPECT_EQ(value(AppRatingService::kActionCountKey), QStringLiteral("1"));
}

TEST_F(AppRatingServiceTest, AFailingStoreMeansNoCountingAndNoPrompt) {
  // The stored values alone would allow the prompt, so the refusals below can only come from the
  // failing store.
  makeEligible();
  store.failing = true;
  EXPECT_NO_THROW(service->recordAppOpen());
  EXPECT_NO_THROW(service->recordMeaningfulAction());
  EXPECT_FALSE(service->shouldShowPrompt());
  EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(AppRatingServiceTest, TheThirdScanMakesTheNextDashboardShowTheDialog) {
  // First use and opens already satisfy their rules, and two actions are one short. The single
  // recorded action then tips the decision from no dialog to a dialog.
  put(AppRatingService::kFirstUseDateKey, kNow.addDays(-3).toString(Qt::ISODateWithMs));
  put(AppRatingService::kAppOpenCountKey, QStringLiteral("5"));
  put(AppRatingService::kActionCountKey, QStringLiteral("2"));
  EXPECT_EQ(openDialog(), nullptr);
  service->recordMeaningfulAction();
  AppRatingDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(service->isPromptShowing());
  EXPECT_EQ(client->events, QStringList{QStringLiteral("rating_prompt_shown")});

  // A second request while it is open does nothing.
  service->tryShowRatingDialog(window);
  testing::processEvents();
  EXPECT_EQ(window->findChildren<AppRatingDialog*>().size(), 1);
}

// Each button must write its own key and log its own event. Rate and never store a plain flag,
// while later stores the current time, from which the waiting period is counted.
TEST_F(AppRatingServiceTest, EachAnswerRecordsItsKeyAndEvent) {
  struct Case {
    const char* name;
    const char* button;
    const char* event;
    const char* key;
    QString stored;
  };
  const Case cases[] = {
      {"rate", "rateButton", "rating_prompt_rate_clicked", AppRatingService::kHasRatedKey, QStringLiteral("true")},
      {"later", "laterButton", "rating_prompt_later_clicked", AppRatingService::kLastPromptDateKey,
       kNow.toString(Qt::ISODateWithMs)},
      {"never", "neverButton", "rating_prompt_never_clicked", AppRatingService::kHasDeclinedKey,
       QStringLiteral("true")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag stored by the previous answer would keep the next dialog from opening.
    store.values.clear();
    // With the list emptied, index 0 is the event for showing the dialog and index 1 the one for
    // the answer checked below.
    client->events.clear();
    makeEligible();
    AppRatingDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The dialog does not vanish within the click itself, so the state is read only once it has
    // left the window.
    ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<AppRatingDialog*>() == nullptr; }));
    EXPECT_FALSE(service->isPromptShowing());
    EXPECT_EQ(value(c.key), c.stored);
    EXPECT_EQ(client->events.value(1), QString::fromLatin1(c.event));
  }
  // Rated and declined are final; later waits seven days.
  EXPECT_FALSE(service->shouldShowPrompt());
}

TEST_F(AppRatingServiceTest, RatingAsksForTheReviewOnlyAfterTheDialogHasClosed) {
  makeEligible();
  review->available = true;
  AppRatingDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->rateButton(), Qt::LeftButton);
  // The request is not expected right after the click; it arrives later, so the test waits for it.
  ASSERT_TRUE(uikit::waitUntil([&] { return review->requests == 1; }));
  EXPECT_TRUE(client->events.contains(QStringLiteral("rating_native_review_requested")));
  EXPECT_EQ(review->storeOpens, 0);

  // Without a review facility (or when asking fails) the store page is tried.
  for (const bool throwing : {false, true}) {
    review->available = false;
    review->throwing = throwing;
    service->requestReview();
  }
  // One attempt for the facility that is not available and one for the facility that throws.
  EXPECT_EQ(review->storeOpens, 2);
}

TEST_F(AppRatingServiceTest, EscapeClosesWithoutRecordingAnything) {
  makeEligible();
  AppRatingDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Tapping outside the card does not close it.
  ASSERT_FALSE(dialog->cardRect().contains(QPoint(3, 3)));
  // The point must lie outside the card, which the assertion above makes sure of; otherwise the
  // click would prove nothing.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  testing::processEvents();
  EXPECT_NE(window->findChild<AppRatingDialog*>(), nullptr);
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<AppRatingDialog*>() == nullptr; }));
  // Leaving by Escape is no answer: no "later" date is stored, so the waiting period does not
  // start and the prompt may show again at once.
  EXPECT_FALSE(store.values.contains(QString::fromLatin1(AppRatingService::kLastPromptDateKey)));
  EXPECT_TRUE(service->shouldShowPrompt());
}

TEST_F(AppRatingServiceTest, Screenshots) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    // The second round can open the dialog again because Escape in the first left no answer in the
    // store.
    makeEligible();
    AppRatingDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(
                                                  english ? u"app_rating_dialog_en.png"_s : u"app_rating_dialog_ar.png"_s)));
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<AppRatingDialog*>() == nullptr; }));
  }
}

// The question's texts follow a language switch while it shows, and its
// quiet answer the font of the theme applied with it.
TEST_F(AppRatingServiceTest, TheDialogFollowsALanguageAndThemeSwitchWhileShown) {
  makeEligible();
  AppRatingDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  uikit::acrossLanguageAndThemeSwitches(*window, u"app_rating_dialog_switch"_s, [&](const char* when) {
    // The expected language is read from the notifier at each call, so one set of checks serves
    // both sides of a switch.
    const bool english = localeNotifier().value().language() == QLocale::English;
    EXPECT_EQ(dialog->titleText()->text(),
              english ? u"Is Quorvi making your work easier?"_s : u"هل Quorvi سهّل عليك شغلك؟"_s) << when;
    EXPECT_EQ(dialog->message()->text().startsWith(english ? u"If Quorvi"_s : u"لو Quorvi"_s), true) << when;
    EXPECT_EQ(dialog->rateButton()->label(), english ? u"Rate Quorvi"_s : u"قيّم التطبيق"_s) << when;
    EXPECT_EQ(dialog->laterButton()->label(), english ? u"Maybe later"_s : u"لاحقًا"_s) << when;
    EXPECT_EQ(dialog->neverButton()->text(), english ? u"Don't ask again"_s : u"عدم السؤال مرة أخرى"_s) << when;
    // Compared with the theme in force at that moment, so a font kept from the earlier theme would
    // fail here.
    EXPECT_EQ(dialog->neverButton()->font().families(), AppTheme::current().textTheme.labelLarge.font().families())
        << when;
  });
}

}  // namespace
}  // namespace quorvi
