/*
 * Builds the dashboard's section of today's lessons over a real database and reads what its
 * widgets show: the current body, the header's marks, the card layout, texts and colours. Tests
 * store lessons, call loadToday on the cubit they share with the section, and run processEvents
 * before they expect the answer. The cubit's state picks the body: placeholder, list, empty
 * message or Retry. A status picked on a card travels the other way, through a SessionsBloc into
 * the table, and returns to the card by the watched day. Language and theme are set before a
 * section is made; two tests then switch them under an open one.
 */
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"

#include "core/widgets/motion/circular_spinner.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/sessions/presentation/pages/today_sessions_screen.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include "../sessions/sessions_screen_test_support.h"
#include "colour_contrast.h"
#include "today_sessions_test_support.h"

#include "core/widgets/cards/elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds what the section reaches outside itself: a bloc for status changes, and a push that records
// the path instead of opening a page.
class TodaySessionsWidgetTest : public testing::TodaySessionsFixture {
protected:
  // The bloc goes first, while the cubit and the database fixture below it are still up.
  void TearDown() override {
    if (bloc) bloc->close();
    bloc.reset();
    testing::TodaySessionsFixture::TearDown();
  }

  // Uses the cubit the test has made, or makes one. A test that wants a fresh cubit must call
  // makeCubit before this, or the section listens to the old one.
  TodaySessionsWidget::Dependencies widgetDependencies() {
    if (!cubit) makeCubit();
    TodaySessionsWidget::Dependencies deps;
    deps.today = cubit;
    // `bloc` stays null until a section asks for it, which the status test relies on. The fixture
    // keeps ownership and hands out a plain pointer.
    deps.sessionsBloc = [this] {
      if (!bloc) bloc = std::make_unique<SessionsBloc>(sessionsBlocDependencies());
      return bloc.get();
    };
    deps.push = [this](const QString& to, std::any) { pushed << to; };
    deps.clock = [this] { return now; };
    deps.card = testing::quietCardEnvironment(now);
    return deps;
  }

  // Reads the column itself, past the bloc and the watched day, to prove that a change was stored.
  QString storedStatus(const QString& id) {
    return testing::rowsOf(c(), u"SELECT status FROM sessions WHERE id = '"_s + id + u"'"_s).value(0);
  }

  std::unique_ptr<SessionsBloc> bloc;
  QStringList pushed;
};

TEST_F(TodaySessionsWidgetTest, ShowsThePlaceholderUntilTheDayAnswersThenTheEmptyMessage) {
  const struct {
    const char* lang;
    QString title;
    QString empty;
  } cases[] = {{"en", u"Today's Sessions"_s, u"No sessions remaining today"_s},
               {"ar", u"حصص اليوم"_s, u"لا توجد حصص متبقية اليوم"_s}};
  for (const auto& c : cases) {
    testing::useSessionsLanguage(c.lang);
    // A used cubit would already know its day, so each language starts with a new one to see the
    // placeholder again.
    makeCubit();
    TodaySessionsWidget section(widgetDependencies());
    section.resize(700, 400);
    section.show();
    cubit->loadToday();
    // Checked before events run: once the query has answered, the placeholder is gone.
    EXPECT_EQ(section.currentBody(), section.skeleton()) << c.lang;
    EXPECT_EQ(section.skeleton()->height(), TodaySessionsSkeleton::kSectionCardHeight);
    testing::processEvents();
    EXPECT_EQ(section.currentBody(), section.emptyView()) << c.lang;
    EXPECT_EQ(section.emptyView()->title(), c.empty);
    EXPECT_EQ(section.title()->text(), c.title);
    // makeCubit replaces the pointer and TearDown closes just the last cubit, so each pass closes
    // its own.
    cubit->close();
  }
}

TEST_F(TodaySessionsWidgetTest, CardsStackBelow650PixelsAndFlowInRowsFromThere) {
  testing::useSessionsLanguage("en");
  addTodayLesson(u"a"_s, 10);
  addTodayLesson(u"b"_s, 12);
  addTodayLesson(u"c"_s, 14);
  TodaySessionsWidget section(widgetDependencies());
  cubit->loadToday();
  testing::processEvents();
  ASSERT_EQ(section.currentBody(), section.list());
  ASSERT_EQ(section.list()->cards().size(), 3u);
  EXPECT_EQ(section.list()->cards().front()->session().id, u"a"_s);
  section.resize(900, 600);
  section.show();
  // 650, 649, 651 crosses the limit in both directions on one section, so the layout has to change
  // to a stack and back again.
  for (const auto& [width, rows] : {std::pair{650, true}, std::pair{649, false}, std::pair{651, true}}) {
    section.resize(width, 600);
    testing::processEvents();
    // The list spans the whole section, so the limit applies to the same width as the one set
    // here.
    ASSERT_EQ(section.list()->width(), width);
    EXPECT_EQ(section.list()->isGrid(), rows) << width;
    // In rows a card is 380 wide; stacked, it fills the list, so at 649 the card is 649 wide.
    EXPECT_EQ(section.list()->cards().front()->width(), rows ? 380 : width) << width;
  }
}

TEST_F(TodaySessionsWidgetTest, HeaderShowsTheRefreshAndTheWarningAndViewAllOpensTheDayPage) {
  testing::useSessionsLanguage("en");
  addTodayLesson(u"a"_s, 10);
  TodaySessionsWidget section(widgetDependencies());
  section.resize(700, 500);
  section.show();
  cubit->loadToday();
  testing::processEvents();
  EXPECT_FALSE(section.refreshIndicator()->isVisible());
  EXPECT_FALSE(section.warningIcon()->isVisible());

  cubit->refresh();
  // The mark is there as soon as refresh returns and is gone once the answer has arrived.
  EXPECT_TRUE(section.refreshIndicator()->isVisible());
  EXPECT_EQ(section.currentBody(), section.list()) << "the list stays while it refreshes";
  testing::processEvents();
  EXPECT_FALSE(section.refreshIndicator()->isVisible());

  // A failure over a shown list leaves the card in place and turns on the warning in the header.
  breakSessionsTable(true);
  cubit->refresh();
  testing::processEvents();
  EXPECT_TRUE(section.warningIcon()->isVisible());
  EXPECT_EQ(section.warningIcon()->toolTip(), u"An error occurred"_s);
  EXPECT_EQ(section.currentBody(), section.list());
  EXPECT_EQ(section.list()->cards().size(), 1u);

  QAbstractButton* viewAll = section.viewAllButton();
  EXPECT_EQ(viewAll->text(), u"View All"_s);
  EXPECT_GE(viewAll->width(), 48);
  EXPECT_GE(viewAll->height(), 48);
  // The click goes to the recording push, so the path can be checked without a router.
  viewAll->click();
  EXPECT_EQ(pushed, QStringList{u"/sessions/today"_s});
}

TEST_F(TodaySessionsWidgetTest, RetryAfterAFailedFirstLoadBringsBackThePlaceholder) {
  testing::useSessionsLanguage("en");
  TodaySessionsWidget section(widgetDependencies());
  section.resize(700, 400);
  section.show();
  // Broken before the first load, so there is no list to fall back on and Retry becomes the body.
  breakSessionsTable(true);
  cubit->loadToday();
  testing::processEvents();
  // The button sits in a container, and that container is the section's current body.
  ASSERT_EQ(section.currentBody(), section.retryButton()->parentWidget());
  EXPECT_EQ(section.retryButton()->text(), u"Retry"_s);
  EXPECT_FALSE(section.warningIcon()->isVisible()) << "no error text or mark beside Retry";

  breakSessionsTable(false);
  // Stored before the click, so that the retried query answers with a list and not with the empty
  // message.
  addTodayLesson(u"a"_s, 10);
  section.retryButton()->click();
  // The click asks again at once, and the placeholder replaces Retry before the query has
  // answered.
  EXPECT_EQ(section.currentBody(), section.skeleton());
  testing::processEvents();
  EXPECT_EQ(section.currentBody(), section.list());
}

TEST_F(TodaySessionsWidgetTest, APickedStatusGoesToTheDashboardBlocAndTheCardFollowsTheDay) {
  testing::useSessionsLanguage("en");
  // The section and the cubit read `now`, while the repository has a clock of its own; both must
  // say 09:00 for the 08:00 lesson.
  clock.set(now);  // the repository's: the lesson has started
  addTodayLesson(u"a"_s, 8);
  TodaySessionsWidget section(widgetDependencies());
  section.resize(700, 500);
  section.show();
  cubit->loadToday();
  testing::processEvents();
  ASSERT_EQ(section.list()->cards().size(), 1u);
  // Kept to compare after the change: the same card must be updated in place, not replaced by a
  // new one.
  SessionCardWidget* card = section.list()->cards().front();

  QFuture<bool> applied = card->applyStatus(SessionStatus::kAttended);
  testing::processEvents();
  // Must come before result(), which would block on a future that has not finished.
  ASSERT_TRUE(applied.isFinished());
  EXPECT_TRUE(applied.result());
  ASSERT_NE(bloc, nullptr) << "the dashboard's bloc, made on first use";
  // On a failure the bloc's own error text is printed with the test's output.
  EXPECT_TRUE(std::holds_alternative<SessionActionSuccess>(bloc->state()))
      << (std::holds_alternative<SessionsError>(bloc->state()) ? std::get<SessionsError>(bloc->state()).message.toStdString()
                                                                  : "");
  EXPECT_EQ(storedStatus(u"a"_s), u"attended"_s);
  EXPECT_EQ(section.list()->cards().front(), card);
  EXPECT_EQ(card->session().status, u"attended"_s) << "the watched day brought the change";
}

TEST_F(TodaySessionsWidgetTest, RetranslatesWhenTheLanguageChanges) {
  testing::useSessionsLanguage("en");
  TodaySessionsWidget section(widgetDependencies());
  section.show();
  cubit->loadToday();
  testing::processEvents();
  ASSERT_EQ(section.emptyView()->title(), u"No sessions remaining today"_s);

  testing::useSessionsLanguage("ar");
  // Qt's application passes a language change on to the top-level widgets by posting it, so the
  // texts are new only after processEvents.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(qApp, &change);
  testing::processEvents();
  EXPECT_EQ(section.title()->text(), u"حصص اليوم"_s);
  EXPECT_EQ(section.viewAllButton()->text(), u"الكل"_s);
  // The warning and Retry are hidden behind the empty message, but they must be translated too, as
  // they can appear later without another language change.
  EXPECT_EQ(section.warningIcon()->toolTip(), u"حدث خطأ"_s);
  EXPECT_EQ(section.retryButton()->text(), u"إعادة المحاولة"_s);
  EXPECT_EQ(section.emptyView()->title(), u"لا توجد حصص متبقية اليوم"_s);
}

TEST_F(TodaySessionsWidgetTest, CardTextsMeetTheThemesContrastInBothThemesAndAfterASwitch) {
  addLesson({u"group"_s, QDateTime(now.date(), QTime(18, 0)), u"g"_s, std::nullopt});
  addLesson({u"private"_s, QDateTime(now.date(), QTime(19, 0)), std::nullopt, u"s2"_s});
  // Every text a card shows, against the card's own fill.
  const auto checkCards = [](TodaySessionsWidget& section, const char* when) {
    // Read on each call, so the check after a switch uses the new theme's colours.
    const AppColorScheme& s = AppTheme::current().scheme;
    // A scheme may leave the card colour unset; the plain surface is then the fill to measure
    // against.
    const QColor fill = s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface;
    // A failed ASSERT leaves just this lambda; the test goes on with its next step.
    ASSERT_NE(section.list(), nullptr) << when;
    ASSERT_FALSE(section.list()->cards().empty()) << when;
    for (SessionCardWidget* card : section.list()->cards()) {
      // Counts the labels really measured, so a card whose labels were all skipped cannot pass.
      int texts = 0;
      for (QLabel* label : card->findChildren<QLabel*>()) {
        // Hidden or empty labels show no text, so they are neither measured nor counted.
        if (!label->isVisibleTo(card) || label->text().isEmpty()) continue;
        ++texts;
        const QColor ink = label->palette().color(label->foregroundRole());
        // A translucent ink is first blended over the fill, because the reader sees the blend and
        // not the raw colour.
        EXPECT_GE(testing::contrastRatio(testing::flattenedOver(ink, fill), fill), 4.5)
            << when << ": \"" << label->text().toStdString() << "\" " << ink.name().toStdString() << " on "
            << fill.name().toStdString();
      }
      // The time, the day period, the name and the duration.
      EXPECT_GE(texts, 4) << when;
    }
  };
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    // Each pass checks cards made in one theme and then the same section after the switch, so two
    // languages and two themes give eight checks, with both directions of the switch.
    for (bool dark : {false, true}) {
      testing::useSessionsLanguage(lang, dark);
      makeCubit();
      TodaySessionsWidget section(widgetDependencies());
      section.resize(900, 500);
      section.show();
      cubit->loadToday();
      testing::processEvents();
      checkCards(section, dark ? "made dark" : "made light");
      // The theme switched while the dashboard is open.
      testing::useSessionsLanguage(lang, !dark);
      testing::processEvents();
      checkCards(section, dark ? "switched to light" : "switched to dark");
      cubit->close();
    }
  }
}

TEST_F(TodaySessionsWidgetTest, AGroupNameHasTheWidthOfItsCardAt1280) {
  // At 16:30 the 16:00 lesson has begun, while those at 18:00 and 19:30 are still ahead.
  now = QDateTime(now.date(), QTime(16, 30));
  addLesson({u"live"_s, QDateTime(now.date(), QTime(16, 0)), u"g"_s, std::nullopt});
  addLesson({u"soon"_s, QDateTime(now.date(), QTime(18, 0)), u"g"_s, std::nullopt});
  addLesson({u"later"_s, QDateTime(now.date(), QTime(19, 30)), std::nullopt, u"s2"_s});
  // A make-up lesson carries its badge beside the name; a cycle-billed one
  // its cycle line under it.
  c().execute("UPDATE sessions SET session_type = 'makeup' WHERE id = 'soon'");
  // Written straight to the table, and before loadToday, so that the day's first answer already
  // carries it.
  c().execute("UPDATE sessions SET billing_type = 'specific_sessions' WHERE id = 'live'");
  const QString groupName = u"Physics 3 – Evening"_s;
  for (const char* lang : {"en", "ar"}) {
    SCOPED_TRACE(lang);
    testing::useSessionsLanguage(lang);
    makeCubit();
    TodaySessionsWidget::Dependencies deps = widgetDependencies();
    // Answers any group id with the same long name, so the cards of both group lessons have to fit
    // it.
    deps.card.group = [groupName](const QString& id) -> std::optional<StudentGroup> {
      StudentGroup g;
      g.id = id;
      g.name = groupName;
      return g;
    };
    // The dashboard's column beside the open sidebar of a 1280-pixel window.
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(24, 24, 24, 24);
    // The page owns the section as its Qt parent, so both go at the end of the pass.
    auto* section = new TodaySessionsWidget(std::move(deps), &page);
    column->addWidget(section);
    column->addStretch();
    // 1280 - 252 leaves 1028, and the two 24-pixel margins leave 980 for the section: above 650,
    // so the cards flow in rows.
    page.resize(1280 - 252, 720);
    page.show();
    cubit->loadToday();
    testing::processEvents();
    ASSERT_EQ(section->currentBody(), section->list());
    ASSERT_TRUE(section->list()->isGrid());
    int named = 0;
    for (SessionCardWidget* card : section->list()->cards()) {
      for (ElidedLabel* label : card->findChildren<ElidedLabel*>()) {
        if (label->text() != groupName) continue;
        ++named;
        EXPECT_FALSE(label->isElided()) << "shown as " << label->shownText().toStdString() << " in "
                                        << label->width() << " px";
        // Measured in the label's own font, so the full name fits by its width and not just by the
        // label's own word.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(groupName));
      }
      // A wrapped line makes a card taller at a given width; its real height must follow, or lines
      // would be cut or gaps left.
      EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << "the card is as tall as its lines";
    }
    // Two of the three lessons belong to the group. The count keeps the loop from passing when no
    // label carries the name.
    EXPECT_EQ(named, 2);
    EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(u"dashboard_today_1280_%1.png"_s.arg(
                                               QString::fromLatin1(lang)))));
    cubit->close();
  }
}

// ---- screenshots ------------------------------------------------------------

TEST_F(TodaySessionsWidgetTest, ScreenshotsInBothLanguagesAndThemes) {
  // With `now` at 16:30 the pictures hold a lesson already attended, one under way and one to
  // come.
  now = QDateTime(now.date(), QTime(16, 30));
  addTodayLesson(u"ended"_s, 14);
  c().execute("UPDATE sessions SET status = 'attended' WHERE id = 'ended'");
  addLesson({u"live"_s, QDateTime(now.date(), QTime(16, 0)), u"g"_s, std::nullopt});
  addLesson({u"soon"_s, QDateTime(now.date(), QTime(18, 0)), std::nullopt, u"s2"_s});
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useSessionsLanguage(lang, dark);
      // The section on a padded page, as the dashboard holds it.
      const auto shot = [&](TodaySessionsWidget::Dependencies deps, const QString& what, QSize size) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(24, 24, 24, 24);
        column->addWidget(new TodaySessionsWidget(std::move(deps), &page));
        column->addStretch();
        // Lets the answer of a load or refresh started just before reach the section, so callers
        // need not run events themselves.
        testing::processEvents();
        ASSERT_TRUE(testing::renderToPng(page, testing::sessionsShot(u"dashboard_today_"_s + what, lang, dark), size));
      };
      // A holder with no day query stays on its placeholder.
      TodaySessionsWidget::Dependencies waiting = widgetDependencies();
      // Replaces the fixture's cubit in these dependencies. On later passes that one was already
      // closed at the end of the pass before.
      waiting.today = std::make_shared<TodaySessionsCubit>(nullptr, [this] { return now; });
      waiting.today->loadToday();
      shot(waiting, u"loading"_s, QSize(720, 220));

      makeCubit();
      cubit->loadToday();
      // The margins take 48 pixels: a 600-pixel page leaves 552, so the cards stack, while 1100
      // leaves 1052 and gives rows.
      shot(widgetDependencies(), u"list"_s, QSize(600, 900));
      shot(widgetDependencies(), u"rows"_s, QSize(1100, 560));
      breakSessionsTable(true);
      cubit->refresh();
      shot(widgetDependencies(), u"refresh_error"_s, QSize(1100, 560));
      // Mended before the next day is loaded; otherwise that day would fail too and show Retry
      // instead of the empty message.
      breakSessionsTable(false);
      // The lessons stay on the old date, so the same cubit moves to a day without any.
      now = now.addDays(1);
      cubit->loadToday();
      shot(widgetDependencies(), u"empty"_s, QSize(720, 420));
      // Put back, so that the next pass finds the lessons on its own day again.
      now = now.addDays(-1);
      cubit->close();

      // A new cubit has no list for this day, so the failure gives Retry and not a warning over a
      // list.
      makeCubit();
      breakSessionsTable(true);
      cubit->loadToday();
      shot(widgetDependencies(), u"retry"_s, QSize(720, 220));
      // The next pass renames the table again, which needs it back under its usual name.
      breakSessionsTable(false);
      cubit->close();
    }
  }
}

}  // namespace
}  // namespace quorvi
