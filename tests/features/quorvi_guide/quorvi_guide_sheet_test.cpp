/*
 * Drives the guide's sheet as a user would: a fixture opens it over a router's view in a window
 * kept off the screen, and the tests find its parts by object name, click them and read back the
 * tab, speech, step or location. The pause after typing runs on hand-fired timers, so no test
 * waits for it, while animations run in real time and are waited for. Theme and reduced motion are
 * settings of the whole process, so tests that depend on them set them first. A sheet has to be
 * dismissed and settled before the next one opens in the same test.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/widgets/guide_phone_hint.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "guide_test_support.h"
#include "l10n/app_localizations.h"
#include "test_support.h"
#include "theme_colour_audit.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvi {
namespace {

using guidetest::settle;

// Dereferences the lookup's result without a check, so it is only for languages the app has texts
// for; the tests here pass "en" and "ar".
const AppLocalizations& sheetLanguage(const char* code) {
  return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
}

// Members are destroyed from the last to the first, so their order matters: the window, with the
// view and sheets in it, goes before the router and preferences they use, the preferences go
// before their QSettings, and the folder with the ini file goes last.
class QuorviGuideSheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
    prefs = std::make_unique<QuorviGuidePreferences>(*settings);
    prefs->load();
    router = guidetest::plainRouter({QStringLiteral("/chat"), QStringLiteral("/help")}, QStringLiteral("/dashboard"));
    // Set before show(): the window then counts as visible and is laid out, but never appears on
    // the desktop.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1000, 800);
    window.show();
    QWidget* view = router->createView(&window);
    // No layout ties the view to the window, so a test that resizes the window must set this
    // geometry again.
    view->setGeometry(window.rect());
    view->show();
    settle();
  }
  /// A sheet in its bottom sheet over the window, in `code`'s language.
  QuorviGuideSheet* open(GuidePage page, const QStringList& tabs = {}, const char* code = "en") {
    // Both are needed once a test opens a second sheet: a widget given a locale of its own no
    // longer inherits its parent's, so after the first call the view would keep the old language.
    window.setLocale(QLocale(QString::fromUtf8(code)));
    router->view()->setLocale(QLocale(QString::fromUtf8(code)));
    QuorviGuideSheet::Options options;
    options.preferences = prefs.get();
    // The manual timers are shared by every sheet a test opens. The tests that use index 0 open
    // one sheet only, so it is that sheet's question pause.
    options.timers = timers.factory();
    // `sheet` follows the latest sheet only, and turns null by itself when that one is deleted.
    // The pointer returned below does not, so it must not be used once the sheet has gone.
    sheet = showQuorviGuide(router->view(), page, router.get(), tabs, options);
    settle();
    return qobject_cast<QuorviGuideSheet*>(sheet->content());
  }
  // Searches the whole tree below the sheet and gives null when no child has both the name and the
  // type. Many checks use that null to show that a part is absent.
  template <typename T>
  T* find(QuorviGuideSheet* s, const char* name) {
    return s->findChild<T*>(QString::fromLatin1(name));
  }

  testing::TempDir folder;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<QuorviGuidePreferences> prefs;
  std::unique_ptr<AppRouter> router;
  QWidget window;
  guidetest::ManualTimers timers;
  QPointer<AppBottomSheet> sheet;
};

TEST_F(QuorviGuideSheetTest, OpenedForNoPageItOffersHowToAndAskAndWaves) {
  QuorviGuideSheet* s = open(GuidePage::general);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->tab(), QuorviGuideSheet::Tab::howTo);
  EXPECT_EQ(find<QToolButton>(s, "guide-tab-page"), nullptr);
  EXPECT_NE(find<QToolButton>(s, "guide-tab-howto"), nullptr);
  EXPECT_NE(find<QToolButton>(s, "guide-tab-ask"), nullptr);
  const auto [text, mood] = s->speech();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Hi there! I'm Quorvi Guide")));
  EXPECT_EQ(mood, GuideMood::wave);
  s->selectTab(QuorviGuideSheet::Tab::page);  // not offered: nothing changes
  EXPECT_EQ(s->tab(), QuorviGuideSheet::Tab::howTo);
  // The page's own walkthroughs first, then the rest in catalogue order.
  EXPECT_EQ(guideHowToList(GuidePage::studentDetail).front(), GuideHowTo::recordPayment);
  EXPECT_EQ(guideHowToList(GuidePage::studentDetail).at(1), GuideHowTo::parentReport);
  EXPECT_EQ(guideHowToList(GuidePage::studentDetail).at(2), GuideHowTo::addStudent);
  EXPECT_EQ(guideHowToList(GuidePage::studentDetail).size(), 10u);
}

TEST_F(QuorviGuideSheetTest, OpenTabsAreNamedInTheSentenceAndExplainedFirst) {
  struct Case {
    const char* code;
    GuidePage page;
    QStringList tabs;
    const char16_t* sentence;
    int texts;
    int headings;
  };
  // `texts` and `headings` count the explanations on the open tab's card. Two explained tabs get a
  // heading each, a single one gets none. The Arabic case opens two tabs but expects one text: a
  // name without an explanation still gets its chip, and the one text left needs no heading. A
  // null `sentence` leaves the exact wording unchecked.
  const Case cases[] = {
      {"en", GuidePage::finance, {QStringLiteral("Payment due")},
       u"Hi! You're on «Payments», in the «Payment due» tab. It's explained first below.", 1, 0},
      {"en", GuidePage::studentDetail, {QStringLiteral("Finance"), QStringLiteral("Sessions")},
       nullptr, 2, 2},
      {"ar", GuidePage::finance, {QStringLiteral("عليهم دفع"), QStringLiteral("لا يوجد")}, nullptr, 1, 0},
  };
  for (const Case& c : cases) {
    QuorviGuideSheet* s = open(c.page, c.tabs, c.code);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tab(), QuorviGuideSheet::Tab::page);
    const auto [text, mood] = s->speech();
    EXPECT_EQ(mood, GuideMood::wave);
    EXPECT_TRUE(text.contains(c.tabs.join(QStringLiteral(" › ")))) << text.toStdString();
    if (c.sentence != nullptr) {
      // "Payments" in the expected sentence stands in for the page's title, which is taken from
      // the translations so that a renamed page does not break the test. "Payment due" has no such
      // word in it and stays as it is.
      const QString title = guidePageText(sheetLanguage(c.code), c.page)->title;
      EXPECT_EQ(text, QString::fromUtf16(c.sentence).replace(QStringLiteral("Payments"), title));
    }
    QWidget* card = find<QWidget>(s, "guide-open-tab");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("guide-open-tab-chip")).size(), c.tabs.size());
    EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("guide-open-tab-text")).size(), c.texts);
    EXPECT_EQ(card->findChildren<QLabel*>(QStringLiteral("guide-open-tab-heading")).size(), c.headings);
    // Has to happen before the next open(), which points `sheet` at the new one and would leave
    // this one up behind it.
    sheet->dismiss();
    settle();
  }
  QuorviGuideSheet* plain = open(GuidePage::notes);
  EXPECT_EQ(find<QWidget>(plain, "guide-open-tab"), nullptr);
  EXPECT_EQ(plain->speech().first,
            QStringLiteral("Hi! You're on «My notes». Want me to walk you through this page, or do you have a question?"));
  // The notes page lists no walkthroughs.
  EXPECT_TRUE(plain->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^guide-howto-"))).isEmpty());
}

TEST_F(QuorviGuideSheetTest, AQuestionSettlesAfterThePauseAndKeepsAcrossTabs) {
  QuorviGuideSheet* s = open(GuidePage::home);
  s->selectTab(QuorviGuideSheet::Tab::ask);
  EXPECT_EQ(s->speech().second, GuideMood::idle);
  EXPECT_NE(find<QWidget>(s, "guide-popular-recordPayment"), nullptr);
  s->questionField()->setText(QStringLiteral("pa"));
  // Set twice without firing the timer, as two quick keys would: the one timer starts over, and
  // the query stays empty until it fires.
  s->questionField()->setText(QStringLiteral("pay"));
  EXPECT_TRUE(s->isSearching());
  EXPECT_EQ(s->speech(), std::make_pair(QStringLiteral("Looking…"), GuideMood::think));
  EXPECT_EQ(timers.at(0).ms, QuorviGuideSheet::kQuestionPauseMs);
  EXPECT_EQ(timers.at(0).starts, 2);  // each key pushes the pause back
  EXPECT_TRUE(s->query().isEmpty());
  timers.fire(0);
  EXPECT_FALSE(s->isSearching());
  EXPECT_EQ(s->query(), QStringLiteral("pay"));
  EXPECT_EQ(s->speech(), std::make_pair(QStringLiteral("Here's what I found"), GuideMood::talk));
  EXPECT_NE(find<QWidget>(s, "guide-howto-recordPayment"), nullptr);

  s->selectTab(QuorviGuideSheet::Tab::howTo);
  s->selectTab(QuorviGuideSheet::Tab::ask);
  // Both are kept: the text in the field and the settled query, so the answers are there without
  // another pause.
  EXPECT_EQ(s->questionField()->text(), QStringLiteral("pay"));
  EXPECT_EQ(s->query(), QStringLiteral("pay"));

  // A walkthrough from the answers, then back: the same answers.
  s->openHowTo(GuideHowTo::recordPayment);
  // isHidden() asks about the widget's own state, so the result does not depend on whether its
  // parents are on screen.
  EXPECT_TRUE(find<QWidget>(s, "guide-tabs")->isHidden());
  s->closeHowTo();
  EXPECT_EQ(s->tab(), QuorviGuideSheet::Tab::ask);
  EXPECT_FALSE(find<QWidget>(s, "guide-tabs")->isHidden());
  EXPECT_NE(find<QWidget>(s, "guide-howto-recordPayment"), nullptr);

  // Blanks alone are no question: the query settles as empty and the owl goes back to idle,
  // instead of reporting that nothing was found.
  s->questionField()->setText(QStringLiteral("   "));
  timers.fire(0);
  EXPECT_TRUE(s->query().isEmpty());
  EXPECT_EQ(s->speech().second, GuideMood::idle);

  // A settled question without a match shows the same mood as a running search, so the no-answer
  // card is what tells the two apart.
  s->questionField()->setText(QStringLiteral("xylophone"));
  timers.fire(0);
  EXPECT_EQ(s->speech().second, GuideMood::think);
  EXPECT_NE(find<QWidget>(s, "guide-no-answer"), nullptr);
}

TEST_F(QuorviGuideSheetTest, TheWalkthroughClampsItsStepAndFinishes) {
  QuorviGuideSheet* s = open(GuidePage::students);
  s->openHowTo(GuideHowTo::addStudent);
  EXPECT_EQ(s->body()->objectName(), QStringLiteral("walk-addStudent"));
  EXPECT_EQ(s->speech().second, GuideMood::talk);
  EXPECT_EQ(find<QPushButton>(s, "guide-previous"), nullptr);  // first step: no Back
  EXPECT_EQ(find<QPushButton>(s, "guide-next")->text(), QStringLiteral("Next"));
  EXPECT_EQ(find<QLabel>(s, "guide-step-badge")->text(), QStringLiteral("Step 1 of 4"));
  // Steps count from 0 in code and from 1 on the badge. This walkthrough has four, so 9 is pulled
  // back to 3, the last, and -3 further down to 0.
  s->setStep(9);
  EXPECT_EQ(s->shownStep(), 3);
  EXPECT_EQ(find<QPushButton>(s, "guide-next")->text(), QStringLiteral("Got it"));
  // The Back button comes and goes with the step, so each check looks the buttons up again instead
  // of keeping a pointer across a setStep().
  EXPECT_NE(find<QPushButton>(s, "guide-previous"), nullptr);
  ASSERT_NE(s->findChild<GuidePhoneHint*>(), nullptr);
  EXPECT_EQ(s->findChild<GuidePhoneHint*>()->visual(), (GuideHintVisual{GuideHint::saveButton, 0}));
  s->setStep(-3);
  EXPECT_EQ(s->shownStep(), 0);
  EXPECT_EQ(find<QPushButton>(s, "guide-previous"), nullptr);
  // Segments are numbered from 0 like the steps, and a click jumps straight to its step.
  find<QToolButton>(s, "guide-segment-2")->click();
  EXPECT_EQ(s->step(), 2);
  s->setStep(3);
  // On the last step the same button ends the walkthrough instead of moving on.
  find<QPushButton>(s, "guide-next")->click();
  EXPECT_TRUE(s->isFinished());
  EXPECT_NE(find<QWidget>(s, "guide-finished"), nullptr);
  EXPECT_EQ(s->speech(), std::make_pair(QStringLiteral("Now you know how. Want to try it right now?"), GuideMood::cheer));
  find<QPushButton>(s, "guide-again")->click();
  EXPECT_FALSE(s->isFinished());
  EXPECT_EQ(s->step(), 0);
}

TEST_F(QuorviGuideSheetTest, EveryWayOutClosesTheSheetFirstAndThenNavigates) {
  struct Case {
    std::function<void(QuorviGuideSheet&)> act;
    QString location;
    bool pushed;
  };
  // `pushed` tells how the place is reached. The chat, the help centre and today's sessions go on
  // top of the current page, so Back returns to it; the students page replaces it, which leaves
  // nothing to pop.
  const Case cases[] = {
      {[](QuorviGuideSheet& s) { s.askAi(); }, QStringLiteral("/chat"), true},
      {[](QuorviGuideSheet& s) { s.openHelpCenter(); }, QStringLiteral("/help"), true},
      {[](QuorviGuideSheet& s) { s.goTo(guideHowToCatalog(GuideHowTo::recordAttendance)); },
       QStringLiteral("/sessions/today"), true},
      {[](QuorviGuideSheet& s) { s.goTo(guideHowToCatalog(GuideHowTo::addStudent)); }, QStringLiteral("/students"), false},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh place; otherwise a page pushed by the case before would still
    // be there and canPop() would prove nothing.
    router->go(QStringLiteral("/groups"));
    settle();
    QuorviGuideSheet* s = open(GuidePage::groups);
    QPointer<AppBottomSheet> shown = sheet;
    bool closedFirst = false;
    // Runs at the moment the location changes, when the sheet may be finished but not yet deleted,
    // so either state counts as closed. With `s` as its context the connection ends when the
    // sheet's content is deleted, before the next case's go() could call a lambda that refers to
    // this round's variables.
    QObject::connect(router.get(), &AppRouter::locationChanged, s, [&] { closedFirst = shown.isNull() || shown->overlay()->isFinished(); });
    c.act(*s);
    EXPECT_EQ(router->location(), c.location);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(router->canPop(), c.pushed) << c.location.toStdString();
    settle();
    // The deletion itself may wait for the event loop, hence the settle() before it.
    EXPECT_TRUE(shown.isNull());
  }
}

TEST_F(QuorviGuideSheetTest, HidingTheGuideClosesTheSheetAndSurvivesARestart) {
  QuorviGuideSheet* s = open(GuidePage::home);
  find<QPushButton>(s, "guide-hide")->click();
  settle();
  EXPECT_TRUE(sheet.isNull());
  EXPECT_FALSE(prefs->enabled());
  // A second store and preferences object on the same file play the part of the next start.
  QSettings again(folder.filePath(QStringLiteral("guide.ini")), QSettings::IniFormat);
  QuorviGuidePreferences restarted(again);
  restarted.load();
  EXPECT_FALSE(restarted.enabled());
}

TEST_F(QuorviGuideSheetTest, APauseThatFiresAfterClosingChangesNothing) {
  QuorviGuideSheet* s = open(GuidePage::home);
  s->selectTab(QuorviGuideSheet::Tab::ask);
  s->questionField()->setText(QStringLiteral("pay"));
  s->closeSheet();
  // Checked before settle(), so it is the closing itself that cancels the pause, not the later
  // deletion of the sheet.
  EXPECT_FALSE(timers.fire(0));  // cancelled on closing
  settle();
}

TEST_F(QuorviGuideSheetTest, StepCountsFollowThePluralRules) {
  const AppLocalizations& en = sheetLanguage("en");
  const AppLocalizations& ar = sheetLanguage("ar");
  EXPECT_EQ(guideStepCountText(en, 1), QStringLiteral("1 step"));
  EXPECT_EQ(guideStepCountText(en, 4), QStringLiteral("4 steps"));
  // Arabic spells out one and two without a digit, uses the plural noun from 3 to 10 and the
  // singular from 11 on. 100 falls under another plural rule than 11 but reads the same way, so
  // both are checked.
  EXPECT_EQ(guideStepCountText(ar, 1), QStringLiteral("خطوة واحدة"));
  EXPECT_EQ(guideStepCountText(ar, 2), QStringLiteral("خطوتين"));
  EXPECT_EQ(guideStepCountText(ar, 3), QStringLiteral("3 خطوات"));
  EXPECT_EQ(guideStepCountText(ar, 11), QStringLiteral("11 خطوة"));
  EXPECT_EQ(guideStepCountText(ar, 100), QStringLiteral("100 خطوة"));
}

TEST_F(QuorviGuideSheetTest, TheHeaderTypesItsSentenceAndKeepsItForAMoodChange) {
  // 50 characters in 1100 ms is 22 ms each. At that rate 5 would take 110 ms and 200 would take
  // 4400 ms, so the first and last rows show the lower limit of 300 ms and the upper one of 2600
  // ms.
  EXPECT_EQ(guideTypingDurationMs(QString(5, u'x')), 300);
  EXPECT_EQ(guideTypingDurationMs(QString(50, u'x')), 1100);
  EXPECT_EQ(guideTypingDurationMs(QString(200, u'x')), 2600);
  EXPECT_EQ(guideTypedText(QStringLiteral("abcd"), 0.375), QStringLiteral("ab"));  // 1.5 rounds up
  EXPECT_EQ(guideTypedText(QStringLiteral("abcd"), 1.0), QStringLiteral("abcd"));

  // Typing only happens with motion on, so the test sets it rather than rely on what ran before.
  ReduceMotion::setEnabled(false);
  GuideHeader header({});
  header.setSpeech(QStringLiteral("A sentence that types"), GuideMood::wave);
  settle();
  EXPECT_TRUE(header.isTyping());
  // While a sentence is typed the owl talks, whatever friendly mood was asked for; the wave is
  // shown once the text is whole, as the last check of this test sees.
  EXPECT_EQ(header.shownMood(), GuideMood::talk);
  header.setSpeech(QStringLiteral("A sentence that types"), GuideMood::idle);
  EXPECT_TRUE(header.isTyping());  // same sentence: the typing goes on
  header.setSpeech(QStringLiteral("Thinking"), GuideMood::think);
  settle();
  EXPECT_EQ(header.shownMood(), GuideMood::think);  // a thinking owl never talks

  ReduceMotion::setEnabled(true);
  header.setSpeech(QStringLiteral("Whole at once"), GuideMood::wave);
  settle();
  EXPECT_EQ(header.typedText(), QStringLiteral("Whole at once"));
  EXPECT_FALSE(header.isTyping());
  EXPECT_EQ(header.shownMood(), GuideMood::wave);
}

TEST_F(QuorviGuideSheetTest, ASheetIsAtMost640WideAndFullWidthOnANarrowWindow) {
  open(GuidePage::home);
  EXPECT_EQ(sheet->overlay()->contentGeometry().width(), 640);
  // Centred in the 1000 pixel window, with the room left over split between both sides.
  EXPECT_EQ(sheet->overlay()->contentGeometry().center().x(), window.rect().center().x());
  sheet->dismiss();
  settle();
  window.resize(500, 800);
  router->view()->setGeometry(window.rect());
  open(GuidePage::home);
  EXPECT_EQ(sheet->overlay()->contentGeometry().width(), 500);
}

// Bodies cross-fade, a new step's card fades and grows in, tab cells and
// progress segments change colour over time; with reduce motion all jump.
TEST_F(QuorviGuideSheetTest, BodiesStepsTabsAndSegmentsMoveUnlessMotionIsReduced) {
  // Reads how far a tab or segment has moved to its active colour, from 0.0 to 1.0. The button
  // must exist, since the lookup is not checked, and a button without the property would read as
  // 0.0.
  const auto level = [&](QuorviGuideSheet* s, const char* key) {
    return find<QToolButton>(s, key)->property("guideLevel").toDouble();
  };
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "animated");
    ReduceMotion::setEnabled(reduced);
    QuorviGuideSheet* s = open(GuidePage::students);
    // The opening colour change must be over first, or the later checks would see it mixed with
    // the one they are about.
    EXPECT_TRUE(QTest::qWaitFor([&] { return level(s, "guide-tab-page") == 1.0; }, 10000))
        << "the open tab never took its colour";
    EXPECT_DOUBLE_EQ(level(s, "guide-tab-page"), 1.0);
    s->selectTab(QuorviGuideSheet::Tab::howTo);
    // Asked straight after the call, before the event loop runs again: an animated change has
    // started by then, and a reduced one is already complete.
    EXPECT_EQ(s->isTransitioning(), !reduced);
    if (!reduced) {
      // Caught on its way: the first frame that moves it, long before its end.
      EXPECT_TRUE(QTest::qWaitFor([&] { return level(s, "guide-tab-howto") > 0.0; }, 10000))
          << "the tab's colour never began to change";
      EXPECT_LT(level(s, "guide-tab-howto"), 1.0);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isTransitioning(); }, 10000)) << "the body's fade never ended";
    }
    EXPECT_FALSE(s->isTransitioning());
    EXPECT_DOUBLE_EQ(level(s, "guide-tab-howto"), 1.0);
    EXPECT_DOUBLE_EQ(level(s, "guide-tab-page"), 0.0);
    EXPECT_EQ(s->body()->graphicsEffect(), nullptr);  // the new body is shown plainly at the end

    s->openHowTo(GuideHowTo::addStudent);
    if (!reduced) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isTransitioning(); }, 10000))
          << "the walkthrough's fade never ended";
    }
    EXPECT_EQ(find<QToolButton>(s, "guide-segment-0")->height(), 6);
    s->setStep(2);
    EXPECT_EQ(s->isTransitioning(), !reduced);  // the step card, same body
    EXPECT_EQ(s->body()->objectName(), QStringLiteral("walk-addStudent"));
    // No event has been handled since setStep(), so an animated segment cannot have moved yet and
    // exactly 0.0 can be expected.
    const double segment = level(s, "guide-segment-2");
    EXPECT_EQ(segment, reduced ? 1.0 : 0.0);  // starts where step 1 left it
    if (!reduced) {
      // Waits for both, because the card's fade and the segment's colour need not end together.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isTransitioning() && level(s, "guide-segment-2") == 1.0; }, 10000))
          << "the step's fade never ended";
    }
    EXPECT_FALSE(s->isTransitioning());
    EXPECT_DOUBLE_EQ(level(s, "guide-segment-2"), 1.0);
    // At step 2 the segments up to 2 are filled, and the one after it stays empty.
    EXPECT_DOUBLE_EQ(level(s, "guide-segment-3"), 0.0);
    // An effect left on the card would keep it drawn through an extra pass after the fade.
    EXPECT_EQ(s->findChild<QWidget*>(QStringLiteral("step-2"))->graphicsEffect(), nullptr);
    sheet->dismiss();
    settle();
  }
  // Motion is a process-wide switch and the last round turned it off.
  ReduceMotion::setEnabled(false);
}

TEST_F(QuorviGuideSheetTest, TheOpenTabChainWrapsOnANarrowSheetAndTabsCarryIcons) {
  // Narrowed before the sheet opens, so that five tab names cannot fit on one line.
  window.resize(420, 800);
  router->view()->setGeometry(window.rect());
  const QStringList tabs = {QStringLiteral("Finance"), QStringLiteral("Payment due"), QStringLiteral("Additional Dues"),
                            QStringLiteral("Expenses"), QStringLiteral("Payment History")};
  QuorviGuideSheet* s = open(GuidePage::finance, tabs);
  settle();
  QWidget* chain = find<QWidget>(s, "guide-open-tab-chain");
  ASSERT_NE(chain, nullptr);
  QSet<int> rows;
  int last = -1;
  for (QLabel* chip : chain->findChildren<QLabel*>(QStringLiteral("guide-open-tab-chip"))) {
    // Chips on one line share their y, so the number of different values is the number of lines.
    rows.insert(chip->y());
    EXPECT_LE(chip->geometry().right(), chain->width());
    last = chip->y();
  }
  EXPECT_GE(rows.size(), 2);  // wrapped
  EXPECT_GT(last, 0);
  // Each line's items share its middle line: separators are as tall as chips.
  for (QLabel* item : chain->findChildren<QLabel*>()) {
    // Only chips carry an object name, so a label without one is a separator.
    if (item->objectName().isEmpty()) { EXPECT_EQ(item->height(), chain->findChild<QLabel*>(QStringLiteral("guide-open-tab-chip"))->height()); }
  }
  EXPECT_NE(find<QPushButton>(s, "guide-hide"), nullptr);
  // The sheet has risen and its scrim faded in: no slide or fade of the overlay runs.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Looks only at animations owned by the overlay itself; those deeper in the sheet do not
        // count. The picture below would otherwise catch the sheet halfway up.
        const auto own = sheet->overlay()->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
        return sheet->overlay()->contentOffset() == 0 &&
               std::none_of(own.begin(), own.end(),
                            [](const QAbstractAnimation* a) { return a->state() == QAbstractAnimation::Running; });
      },
      10000))
      << "the sheet never came to rest";
  EXPECT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("guide_open_tab_chain_en.png"))));
}

TEST_F(QuorviGuideSheetTest, TheHeadersTitlePillIsAsTallAsItsLineOfText) {
  window.resize(1280, 720);
  router->view()->setGeometry(window.rect());
  // Registered before the theme is applied, so that its font families can be found and the text is
  // measured in the real font.
  AppFonts::registerBundledFonts();
  for (const char* code : {"ar", "en"}) {
    SCOPED_TRACE(code);
    // The app's own theme and fonts, as the window shows them.
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QString::fromLatin1(code)), false));
    QuorviGuideSheet* s = open(GuidePage::home, {}, code);
    ASSERT_NE(s, nullptr);
    auto* pill = s->findChild<QLabel*>(QStringLiteral("guide-title-pill"));
    auto* close = s->findChild<QWidget*>(QStringLiteral("guide-close"));
    ASSERT_NE(pill, nullptr);
    ASSERT_NE(close, nullptr);
    // The height is compared with the bold form of the label's font, since a regular one can have
    // other metrics.
    QFont bold = pill->font();
    bold.setBold(true);
    EXPECT_EQ(pill->height(), QFontMetrics(bold).height() + 8);
    // Centred on the close button's row, not stretched to the row's height.
    EXPECT_LE(std::abs(pill->geometry().center().y() - close->geometry().center().y()), 1);
    s->closeSheet();
    settle();
  }
  // The theme belongs to the whole application and outlives the window, so this test ends on the
  // Arabic light one, like the others here that switch it.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
}

// The Ask tab's contact card is the same blue gradient with a white tile and
// white text in light and dark, though its blue is the light primary and
// white the light scheme's card: a switch each way leaves them as built.
// The Ask tab's tap cards are named by their titles, in the sheet's language.
TEST_F(QuorviGuideSheetTest, TheAskTabsCardsAreNamedByTheirTitles) {
  const struct {
    const char* code;
    QString ai;
    QString help;
  } cases[] = {{"ar", QStringLiteral("اسأل المساعد الذكي"), QStringLiteral("مركز المساعدة والتواصل")},
               {"en", QStringLiteral("Ask the smart assistant"), QStringLiteral("Help center & contact")}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.code);
    QuorviGuideSheet* s = open(GuidePage::home, {}, item.code);
    ASSERT_NE(s, nullptr);
    s->selectTab(QuorviGuideSheet::Tab::ask);
    settle();
    auto* ai = find<QWidget>(s, "guide-ask-ai");
    auto* help = find<QWidget>(s, "guide-help-center");
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(ai->accessibleName(), item.ai);
    EXPECT_EQ(help->accessibleName(), item.help);
    const QList<QWidget*> chips = s->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^guide-popular-")));
    ASSERT_FALSE(chips.isEmpty());
    for (QWidget* chip : chips) {
      // Takes the first label found inside the chip as its title, so a label added ahead of it
      // would change what is compared.
      auto* title = chip->findChild<QLabel*>();
      ASSERT_NE(title, nullptr) << chip->objectName().toStdString();
      EXPECT_FALSE(title->text().isEmpty());
      EXPECT_EQ(chip->accessibleName(), title->text()) << chip->objectName().toStdString();
    }
    sheet->dismiss();
    settle();
  }
}

// The header's speech bubble casts a shadow tinted with the primary: after
// a switch it is the one a sheet opened in the new look casts.
TEST_F(QuorviGuideSheetTest, TheSpeechBubblesShadowFollowsASwitchOfTheLook) {
  // Returns the colour of the first drop shadow in the sheet, or an invalid colour if there is
  // none. That is why validity is checked before any comparison.
  const auto shadowOf = [](QuorviGuideSheet* s) -> QColor {
    for (QWidget* w : s->findChildren<QWidget*>())
      if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(w->graphicsEffect())) return shadow->color();
    return {};
  };
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  ThemeApplier::apply(*qApp, light);
  QuorviGuideSheet* s = open(GuidePage::home);
  ASSERT_NE(s, nullptr);
  const QColor lightShadow = shadowOf(s);
  ASSERT_TRUE(lightShadow.isValid());
  // The sheet was built in light, so dark comes first: both rounds are then real switches of a
  // sheet that is already open.
  for (const AppTheme* theme : {&dark, &light}) {
    ThemeApplier::apply(*qApp, *theme);
    settle();
    QColor tint = theme->scheme.primary;
    tint.setAlphaF(0.12f);
    EXPECT_EQ(shadowOf(s), tint) << (theme == &dark ? "dark" : "light");
  }
  // After going there and back the colour equals the one it was built with, not just one worked
  // out from the scheme.
  EXPECT_EQ(shadowOf(s), lightShadow);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
}

// A page among the answers opens its steps from a header named as it reads.
TEST_F(QuorviGuideSheetTest, APageAnswersHeaderIsNamedAsItReads) {
  QuorviGuideSheet* s = open(GuidePage::home);
  s->selectTab(QuorviGuideSheet::Tab::ask);
  const QString title = guidePageText(sheetLanguage("en"), GuidePage::notes)->title;
  // Asking with the page's own title makes sure that page is among the answers, even if the title
  // is reworded.
  s->questionField()->setText(title);
  timers.fire(0);
  settle();
  auto* answer = find<QWidget>(s, "guide-page-answer-notes");
  ASSERT_NE(answer, nullptr);
  // The header, above the folded steps.
  QWidget* head = nullptr;
  // The header is recognised by what it is not: the direct child that is not the block of steps.
  // With a third direct child the last one would win.
  for (QWidget* w : answer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->objectName() != QStringLiteral("guide-page-answer-steps")) head = w;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->accessibleName(), QStringLiteral("About the «") + title + QStringLiteral("» page"));
}

TEST_F(QuorviGuideSheetTest, TheContactCardKeepsItsBlueAndWhiteThroughSwitches) {
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  ThemeApplier::apply(*qApp, light);
  QuorviGuideSheet* s = open(GuidePage::home);
  ASSERT_NE(s, nullptr);
  s->selectTab(QuorviGuideSheet::Tab::ask);
  settle();
  // fromRgb() ignores the alpha bits of the number, so this is a fully opaque blue.
  const QColor blue = QColor::fromRgb(0x2251C7);
  // This white is partly transparent, so the style sheet check below needs the colour form that
  // includes alpha.
  const QColor tile = QColor(255, 255, 255, 230);
  // The first round switches nothing, because light is already on, and so checks the card as
  // built. Three real switches follow, ending in dark for the leftovers check and the picture.
  for (const AppTheme* theme : {&light, &dark, &light, &dark}) {
    if (!(AppTheme::current() == *theme)) ThemeApplier::apply(*qApp, *theme);
    settle();
    SCOPED_TRACE(theme == &dark ? "dark" : "light");
    auto* card = find<QWidget>(s, "guide-ask-ai");
    auto* box = find<QWidget>(s, "guide-ask-ai-tile");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(card->styleSheet().contains(QStringLiteral("stop:0 ") + fixedColorCss(blue))) << card->styleSheet().toStdString();
    EXPECT_TRUE(box->styleSheet().contains(fixedColorCss(tile, QColor::HexArgb))) << box->styleSheet().toStdString();
    // The mark right after the digits is part of the match: a white written without it fails, even
    // though it would look the same in light.
    for (QLabel* text : card->findChildren<QLabel*>())
      EXPECT_TRUE(text->styleSheet().contains(QStringLiteral("ffffff") + kFixedColorMark))
          << text->text().toStdString() << ": " << text->styleSheet().toStdString();
    // Drawn so: the gradient starts in the blue.
    const QImage shot = card->grab().toImage();
    // Two pixels in from the left edge at half height: clear of the rounded corners, yet close
    // enough to the start of the gradient. The limit of 12 is for the three channels' differences
    // together and leaves room for the blend that has already begun.
    const QColor start = shot.pixelColor(2, shot.height() / 2);
    EXPECT_LE(std::abs(start.red() - blue.red()) + std::abs(start.green() - blue.green()) + std::abs(start.blue() - blue.blue()), 12)
        << start.name().toStdString();
  }
  const std::vector<QString> left = testing::themeColourLeftovers(light.scheme, dark.scheme);
  // Leftovers of other widgets are let through here. The name also matches the card's tile, whose
  // own name starts with it.
  for (const QString& line : left) EXPECT_FALSE(line.contains(QStringLiteral("guide-ask-ai"))) << line.toStdString();
  EXPECT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("guide_ask_contact_card_switched_dark_en.png"))));
  ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
}

}  // namespace
}  // namespace quorvi
