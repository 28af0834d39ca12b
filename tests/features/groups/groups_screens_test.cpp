/*
 * Checks the groups page, its list and cards, and the search and filter block against a fake
 * repository. A typical test sets the language, loads a harness, builds the widget over the
 * harness's cubit, changes something through the cubit or a click, and reads the outcome from the
 * widget, the state or the recorded calls. The language is shared by the whole process, so tests
 * that compare texts set it first. Widgets are declared after their harness and so are destroyed
 * before the cubit they refer to.
 */
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/swipe/swipe_action_pane.h"
#include "features/groups/presentation/groups_texts.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/groups/presentation/widgets/group_search_filter.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "l10n/app_localizations.h"

#include "groups_screen_test_support.h"
#include "text_ink.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::GroupsScreenHarness;
using testing::groupOf;
using testing::useGroupsLanguage;

// Ids and names count from 0, so three groups are g0 to g2; with n as 0 the list is empty.
std::vector<StudentGroup> manyGroups(int n) {
  std::vector<StudentGroup> out;
  for (int i = 0; i < n; ++i) out.push_back(groupOf(QStringLiteral("g%1").arg(i), QStringLiteral("Group %1").arg(i)));
  return out;
}

// Gives an empty string when the page has no hero, so a missing hero shows up as a wrong title and
// not as a crash.
QString heroTitleOf(const GroupsScreen& screen) {
  auto* panel = qobject_cast<QuorviInkPanel*>(screen.hero());
  return panel ? panel->titleText()->text() : QString();
}

// ---- GroupsScreen --------------------------------------------------------------

TEST(GroupsScreenTest, HeroTitleFollowsThePluralRulesOfEachLanguage) {
  // Arabic has separate forms for one, two, 3 to 10, and 11 upwards, which is why 1, 2, 5 and 11
  // are tried. One and two are written without a digit. English only sets one apart from the rest.
  struct Case {
    const char* lang;
    int n;
    QString title;
  };
  const Case cases[] = {
      {"en", 1, QStringLiteral("One group")},      {"en", 2, QStringLiteral("2 groups")},
      {"en", 5, QStringLiteral("5 groups")},       {"en", 11, QStringLiteral("11 groups")},
      {"ar", 1, QStringLiteral("مجموعة واحدة")},   {"ar", 2, QStringLiteral("مجموعتين")},
      {"ar", 5, QStringLiteral("5 مجموعات")},      {"ar", 11, QStringLiteral("11 مجموعة")},
  };
  for (const Case& c : cases) {
    useGroupsLanguage(c.lang);
    GroupsScreenHarness env(manyGroups(c.n));
    GroupsScreen screen(*env.cubit, {});
    EXPECT_EQ(heroTitleOf(screen), c.title) << c.lang << ' ' << c.n;
  }
  for (const char* lang : {"en", "ar"}) {
    useGroupsLanguage(lang);
    const AppLocalizations& l10n = AppLocalizations::current();
    // A text for zero exists, yet the page does not show it: without groups there is no hero at
    // all, as the last check of this loop requires. The comparison with std::string compares the
    // letters and not the pointers.
    EXPECT_EQ(l10n.plural(groups_texts::heroTitle, 0),
              QString::fromUtf8(lang == std::string("en") ? "No groups yet" : "لسه مفيش مجموعات"));
    GroupsScreenHarness env;
    GroupsScreen screen(*env.cubit, {});
    EXPECT_EQ(screen.hero(), nullptr);
  }
}

TEST(GroupsScreenTest, EmptyNoMatchAndErrorForms) {
  useGroupsLanguage("en");
  {
    GroupsScreenHarness env;
    GroupsScreen screen(*env.cubit, {});
    auto* empty = qobject_cast<AppEmptyState*>(screen.emptyView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->titleText()->text(), QStringLiteral("No groups currently"));
    ASSERT_NE(empty->messageText(), nullptr);
    // The screen is never shown here, so isVisible would be false for its children; isVisibleTo
    // asks whether the block would appear if the screen did. Search stays available even without
    // groups.
    EXPECT_TRUE(screen.searchFilter()->isVisibleTo(&screen));
  }
  {
    GroupsScreenHarness env({groupOf(QStringLiteral("g1"), QStringLiteral("Math"))});
    GroupsScreen screen(*env.cubit, {});
    // The search changes after the screen is built, so the screen has to follow the cubit by
    // itself.
    env.cubit->search(QStringLiteral("zzz"));
    auto* empty = qobject_cast<AppEmptyState*>(screen.emptyView());
    ASSERT_NE(empty, nullptr);
    // Both forms use the same widget class, and the object name tells them apart. The no-match
    // form also has no message line, unlike the form for a teacher without groups.
    EXPECT_EQ(empty->objectName(), QStringLiteral("GroupsNoMatch"));
    EXPECT_EQ(empty->messageText(), nullptr);
    EXPECT_EQ(heroTitleOf(screen), QStringLiteral("One group"));  // still counts every group
    // Clearing the search brings the list back without another load.
    env.cubit->search(QString());
    EXPECT_EQ(screen.emptyView(), nullptr);
    EXPECT_EQ(screen.list()->groupsModel()->rowCount(), 1);
  }
  {
    GroupsScreenHarness env;
    // The failure is set after the harness has loaded once, so a second load is needed to bring
    // the cubit into its error state before the screen is built.
    env.h.repository->groupsFailure = DatabaseFailure(QStringLiteral("Failed to fetch groups: disk I/O error"));
    env.cubit->loadGroups();
    GroupsScreen screen(*env.cubit, {});
    ASSERT_NE(screen.errorView(), nullptr);
    // The failure must be removed before the next load, or the fake would report it again. The
    // screen then has to drop its error view and list both groups.
    env.h.repository->groupsFailure.reset();
    env.h.repository->groups = manyGroups(2);
    env.cubit->loadGroups();  // what the retry calls
    EXPECT_EQ(screen.errorView(), nullptr);
    EXPECT_EQ(screen.list()->groupsModel()->rowCount(), 2);
  }
}

TEST(GroupsScreenTest, PrivateStatisticOnlyWithPrivateGroups) {
  useGroupsLanguage("en");
  // Builds a page for the given groups and returns its statistics as value and label in turn. The
  // list is returned by value because the page and its harness end with the call.
  auto statsOf = [](std::vector<StudentGroup> groups) {
    GroupsScreenHarness env(std::move(groups));
    GroupsScreen screen(*env.cubit, {});
    return qobject_cast<QuorviInkPanel*>(screen.hero())->property("heroStats").toStringList();
  };
  // The students are 4 + 3 = 7, with one group of each type. No private pair is added, because no
  // group is private.
  EXPECT_EQ(statsOf({groupOf(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("center"), {}, 4),
                     groupOf(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("online"), {}, 3)}),
            (QStringList{"7", "students", "1", "Center", "1", "Online"}));
  // private_student and private_group are counted together, which makes 2, and the unknown type
  // "odd" counts as Center. The students are 1 + 2 + 0 = 3, and Online stays in the list even with
  // 0.
  EXPECT_EQ(statsOf({groupOf(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("private_student"), {}, 1),
                     groupOf(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("private_group"), {}, 2),
                     groupOf(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("odd"), {}, 0)}),
            (QStringList{"3", "students", "1", "Center", "0", "Online", "2", "private"}));
}

TEST(GroupsScreenTest, CardsWrapFrom650Wide) {
  useGroupsLanguage("en");
  GroupsList list({});
  list.setGroups(manyGroups(3));
  list.show();
  // Only the width matters: the height of 10 is given up when the list sizes itself to its cards.
  // One pixel below the limit the cards stay in a single column as wide as the viewport.
  list.resize(649, 10);
  testing::processEvents();
  EXPECT_FALSE(list.isWrapping());
  EXPECT_EQ(list.columns(), 1);
  EXPECT_EQ(list.cardRectOf(0).width(), list.viewport()->width());
  // The list ends with its last card: no gap under it, nothing to scroll.
  EXPECT_EQ(list.height(), 3 * (GroupCard::kHeight + GroupsList::kGap) - GroupsList::kGap);
  EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
  list.resize(650, 10);
  testing::processEvents();
  // Wrapping and the number of columns are separate things: at 650 the wrapping layout is on, but
  // only one card of the fixed width fits in a row.
  EXPECT_TRUE(list.isWrapping());
  EXPECT_EQ(list.columns(), 1);
  list.resize(1000, 10);
  testing::processEvents();
  EXPECT_TRUE(list.isWrapping());
  EXPECT_EQ(list.cardRectOf(0).width(), GroupCard::kWideWidth);
  EXPECT_EQ(list.columns(), 2);
  // Three cards in two columns need two rows, so the height is two cards with one gap between
  // them.
  EXPECT_EQ(list.height(), 2 * (GroupCard::kHeight + GroupsList::kGap) - GroupsList::kGap);
  EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
  // QRect::bottom is the last row inside the rectangle, one less than top plus height, hence the 1
  // added before comparing with the list's height.
  EXPECT_EQ(list.cardRectOf(2).bottom() + 1, list.height());
}

TEST(GroupsScreenTest, AddReloadsOnlyAfterASaveAndCardsOpenTheirRoutes) {
  useGroupsLanguage("en");
  // A group without an id, to see which route its card opens: the id's place is taken by empty_id,
  // so the route keeps its shape.
  GroupsScreenHarness env({groupOf(QString(), QStringLiteral("No id"))});
  QStringList pushed;
  // Holds the callback of the last pushed page, so the test decides when that page closes and with
  // which result.
  std::function<void(const std::any&)> pending;
  GroupsScreen::Navigation nav;
  // Records the route in place of navigating and adds "+group" when a value travels with it, which
  // shows whether the next page receives the group.
  nav.push = [&](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
    pushed << to + (extra.has_value() ? QStringLiteral("+group") : QString());
    pending = std::move(onResult);
  };
  GroupsScreen screen(*env.cubit, nav);
  screen.resize(900, 700);
  screen.show();
  // The harness has already loaded once; clearing the record leaves only the calls that the page
  // makes from here on.
  env.h.calls.clear();
  screen.startCreate();
  pending(std::any());  // closed without saving
  EXPECT_TRUE(env.h.calls.isEmpty());
  screen.startCreate();
  // An empty result meant no reload; a result of true asks for exactly one, recorded as
  // getGroups(1).
  pending(std::any(true));
  EXPECT_EQ(env.h.calls, QStringList{QStringLiteral("getGroups(1)")});

  // A tap on the card opens the group and the pane's first action edits it. Both hand over the
  // group itself, while the two create routes before them carry nothing.
  screen.list()->tapAt(screen.list()->cardRectOf(0).center());
  SwipeActionPane* pane = screen.list()->openActions(0);
  ASSERT_NE(pane, nullptr);
  pane->actions().at(0)->click();
  EXPECT_EQ(pushed, (QStringList{"/groups/add", "/groups/add", "/groups/empty_id+group", "/groups/empty_id/edit+group"}));
}

TEST(GroupsScreenTest, DeleteAsksFirstAndCancelLeavesTheGroup) {
  useGroupsLanguage("en");
  GroupsScreenHarness env({groupOf(QStringLiteral("g1"), QStringLiteral("Math"))});
  GroupsScreen screen(*env.cubit, {});
  screen.resize(900, 700);
  screen.show();
  env.h.calls.clear();
  // Asks the question once and answers it. The group is taken from the current state at each call,
  // so a loaded list with at least one group is required.
  auto answer = [&](bool confirm) {
    screen.confirmDelete(loadedGroupsOf(env.cubit->state())->groups.front());
    testing::processEvents();
    auto* dialog = screen.window()->findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Delete"));
    (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
    testing::processEvents();
    // Objects given to deleteLater go away only when their deferred delete event is handled.
    // Sending it here makes sure that the second round finds its own dialog and not the one
    // already answered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  answer(false);
  // Cancelling must not reach the repository at all and must leave the state loaded; only the
  // confirmed round may record a delete.
  EXPECT_TRUE(env.h.calls.isEmpty());
  EXPECT_TRUE(std::holds_alternative<GroupsLoaded>(env.cubit->state()));
  answer(true);
  EXPECT_TRUE(env.h.calls.contains(QStringLiteral("deleteGroup(g1)")));
}

// ---- GroupCard -----------------------------------------------------------------

TEST(GroupCardTest, ColourTable) {
  // A colour that no text in the table spells, so a result equal to it can only be the fallback.
  const QColor primary(0x11, 0x22, 0x33);
  const QColor blue = QColor::fromRgb(0x25, 0x4f, 0x9d);
  struct Case {
    std::optional<QString> text;
    QColor colour;
  };
  // Six digits are an opaque colour. With eight digits the first two are the alpha, so 80254f9d is
  // the same blue at alpha 128 of 255. Text that is no colour, an empty text and a missing one all
  // give the primary colour.
  const Case cases[] = {{QStringLiteral("ff254f9d"), blue},
                        {QStringLiteral("254f9d"), blue},
                        {QStringLiteral("80254f9d"), QColor::fromRgba(0x80254f9d)},
                        {QStringLiteral("zz"), primary},
                        {QString(), primary},
                        {std::nullopt, primary}};
  for (const Case& c : cases) {
    EXPECT_EQ(GroupCard::parseGroupColor(c.text, primary), c.colour) << c.text.value_or(QStringLiteral("none")).toStdString();
  }
}

// Leading spaces are skipped, and a name with nothing else gives "#". The family is several
// characters held together by joiners and the flag is a pair of them, so taking the first QChar
// would cut a sign apart.
TEST(GroupCardTest, MonogramTakesTheFirstGrapheme) {
  EXPECT_EQ(GroupCard::monogram(QStringLiteral("   ")), QStringLiteral("#"));
  EXPECT_EQ(GroupCard::monogram(QStringLiteral("  رياضيات")), QStringLiteral("ر"));
  const QString family = QStringLiteral("👨‍👩‍👧 Family");
  EXPECT_EQ(GroupCard::monogram(family), QStringLiteral("👨‍👩‍👧"));
  EXPECT_EQ(GroupCard::monogram(QStringLiteral("🇪🇬 Egypt")), QStringLiteral("🇪🇬"));
}

TEST(GroupCardTest, BillingAndTypeLabelsInBothLanguages) {
  struct Case {
    const char* lang;
    QString paymentType;
    std::optional<qint64> cycle;
    QString label;
  };
  // A missing cycle is written as 0 sessions, and an unknown payment type gets the per-session
  // label.
  const Case cases[] = {
      {"en", "specific_sessions", 8, "per 8 sessions"}, {"ar", "specific_sessions", 8, "لكل 8 حصص"},
      {"en", "specific_sessions", std::nullopt, "per 0 sessions"}, {"en", "monthly", {}, "per month"},
      {"ar", "monthly", {}, "في الشهر"}, {"en", "per_session", {}, "per session"}, {"ar", "odd", {}, "للحصة"},
  };
  for (const Case& c : cases) {
    useGroupsLanguage(c.lang);
    StudentGroup g = groupOf(QStringLiteral("g"), QStringLiteral("G"));
    g.paymentType = c.paymentType;
    g.sessionsPerBillingCycle = c.cycle;
    EXPECT_EQ(GroupCard::billingLabel(AppLocalizations::current(), g), c.label) << c.lang << ' ' << c.paymentType.toStdString();
  }
  useGroupsLanguage("ar");
  const AppLocalizations& ar = AppLocalizations::current();
  EXPECT_EQ(GroupCard::typeName(ar, QStringLiteral("center")), QStringLiteral("سنتر"));
  // An unknown type is named like a center, in line with the page's statistics, which count it
  // there as well.
  EXPECT_EQ(GroupCard::typeName(ar, QStringLiteral("unexpected")), QStringLiteral("سنتر"));
  EXPECT_EQ(GroupCard::typeName(ar, QStringLiteral("private_student")), QStringLiteral("طالب برايفت"));
  StudentGroup noLink = groupOf(QStringLiteral("g"), QStringLiteral("G"));
  EXPECT_FALSE(GroupCard::whatsappButtonRect(QRectF(0, 0, 380, 244), noLink, Qt::LeftToRight));
  // The link is now present but empty, and that must hide the button just as a missing link does.
  noLink.whatsappGroupLink = QString();
  EXPECT_FALSE(GroupCard::whatsappButtonRect(QRectF(0, 0, 380, 244), noLink, Qt::LeftToRight));
}

TEST(GroupCardTest, CoverButtonOpensWhatsAppInsteadOfTheGroup) {
  useGroupsLanguage("ar");
  StudentGroup g = groupOf(QStringLiteral("g1"), QStringLiteral("G"));
  g.whatsappGroupLink = QStringLiteral("https://chat.whatsapp.com/AbCdEfGhIjKlMnOpQrStUv");
  QStringList acts;
  // Of the four callbacks only the first, which opens the group, and the last, which opens the
  // link, are given. Both write to one list, so their order and any extra call can be seen.
  GroupsList list({[&](const StudentGroup&) { acts << "open"; }, {}, {},
                   [&](const QString& link) { acts << link; }});
  list.setLayoutDirection(Qt::RightToLeft);
  list.setGroups({g});
  list.resize(900, 10);
  const QRect card = list.cardRectOf(0);
  // Computed from the card's place in the list, so the tap below lands on the button whatever
  // position the layout gives the card.
  const auto button = GroupCard::whatsappButtonRect(QRectF(card), g, Qt::RightToLeft);
  ASSERT_TRUE(button);
  EXPECT_LT(button->center().x(), card.center().x());  // the end side is the left in Arabic
  // The button lies inside the card, so a tap on it could also count as a tap on the card. The two
  // entries expected at the end show that each tap had one effect.
  list.tapAt(button->center().toPoint());
  list.tapAt(card.center());
  EXPECT_EQ(acts, (QStringList{*g.whatsappGroupLink, "open"}));
}

// The card's texts start at the start edge of their boxes in both languages:
// the right in Arabic, where a right-to-left painter must not mirror a side
// already chosen for the direction.
TEST(GroupCardTest, TitleAndTrayTextsStartAtTheStartEdge) {
  struct Box {
    const char* what;
    QRect fromLeft;  // as laid out left to right in a 380 x 244 card
  };
  // The grade box is included although the group has no grade: the card must still draw something
  // there.
  const Box boxes[] = {{"name", QRect(16, 112, 320, 26)},           {"grade", QRect(16, 138, 320, 20)},
                       {"students value", QRect(68, 179, 113, 20)}, {"students label", QRect(68, 199, 113, 18)},
                       {"price value", QRect(243, 179, 113, 20)},   {"price label", QRect(243, 199, 113, 18)}};
  for (const bool arabic : {true, false}) {
    useGroupsLanguage(arabic ? "ar" : "en");
    StudentGroup g = groupOf(QStringLiteral("g1"), arabic ? QStringLiteral("رياضيات تالتة") : QStringLiteral("Maths 3"),
                             QStringLiteral("center"), std::nullopt, 12);
    g.paymentType = QStringLiteral("monthly");
    g.sessionPrice = 200;
    GroupCard card(g);
    card.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    card.resize(GroupCard::kWideWidth, GroupCard::kHeight);
    const QImage image = testing::renderAsOnScreen(card);
    image.save(testing::screenshotPath(QStringLiteral("group_card_text_side_%1.png").arg(arabic ? "ar" : "en")));
    for (const Box& b : boxes) {
      // Mirrors the box inside the card. QRect::right is the last column inside, so the name's box
      // with left 16 and width 320 has right 335 and moves to 380 - 335 - 1 = 44, which leaves 16
      // free on the right.
      const QRect box = arabic ? QRect(GroupCard::kWideWidth - b.fromLeft.right() - 1, b.fromLeft.top(),
                                       b.fromLeft.width(), b.fromLeft.height())
                               : b.fromLeft;
      // The distance in pixels from the box's start edge to the first ink; a negative value means
      // that the box is empty. A short text such as "12" aligned to the wrong side of a 113 wide
      // box would begin far more than 4 pixels in.
      const int gap = testing::inkGapFromStart(image, box, arabic);
      EXPECT_GE(gap, 0) << b.what << (arabic ? " (ar): no ink" : " (en): no ink");
      EXPECT_LE(gap, 4) << b.what << (arabic ? " (ar)" : " (en)") << " starts " << gap << " px from its start edge";
    }
  }
  useGroupsLanguage("ar");
}

// ---- GroupSearchFilter ---------------------------------------------------------

TEST(GroupSearchFilterTest, PillsInOrderAndClearAllKeepsTheSearch) {
  useGroupsLanguage("en");
  GroupsScreenHarness env({groupOf("a", "Math A", "online", QStringLiteral("Grade 1")),
                           groupOf("b", "Math B", "center", QStringLiteral("Grade 1"))});
  GroupSearchFilter block(*env.cubit);
  EXPECT_EQ(block.filterButton()->activeCount(), 0);
  EXPECT_TRUE(block.filtersBar()->pills().isEmpty());
  QTest::keyClicks(block.searchField()->lineEdit(), QStringLiteral("math"));
  // The filters are set as grade, type, payment, while the pills are expected as payment, type,
  // grade. Their order is therefore fixed and does not follow the order of choosing.
  env.cubit->filterByGrade(QStringLiteral("Grade 1"));
  env.cubit->filterByType(QStringLiteral("online"));
  env.cubit->filterByPaymentType(QStringLiteral("monthly"));
  QStringList labels;
  for (auto* pill : block.filtersBar()->pills()) labels << pill->label();
  EXPECT_EQ(labels, (QStringList{"Monthly", "Online", "Grade 1"}));
  EXPECT_EQ(block.filterButton()->activeCount(), 3);
  // Clears the three filters and leaves the typed search alone. Both names contain "math", so both
  // groups are listed again.
  block.filtersBar()->clearAllButton()->click();
  const GroupsLoaded* loaded = loadedGroupsOf(env.cubit->state());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->searchQuery, QStringLiteral("math"));
  EXPECT_EQ(groupActiveFilterCount(*loaded), 0);
  EXPECT_EQ(loaded->filteredGroups().size(), 2u);
  EXPECT_EQ(block.searchField()->text(), QStringLiteral("math"));
  // A new block (the page opened again) starts from the held search.
  GroupSearchFilter again(*env.cubit);
  EXPECT_EQ(again.searchField()->text(), QStringLiteral("math"));
}

TEST(GroupSearchFilterTest, GradeChipsByTrimmedGradeAndCount) {
  // Grades are trimmed before counting, so "One " joins the two "One" and makes 3. Blank and
  // missing grades are left out, and the larger counts come first: 3, 2, 1.
  const auto counts = GroupFilterSheet::gradeCounts({
      groupOf("a", "A", "center", QStringLiteral("Two")),
      groupOf("b", "B", "center", QStringLiteral("One ")),
      groupOf("c", "C", "center", QStringLiteral("One")),
      groupOf("d", "D", "center", QStringLiteral("Three")),
      groupOf("e", "E", "center", QStringLiteral("One")),
      groupOf("f", "F", "center", QStringLiteral("Three")),
      groupOf("g", "G", "center", QStringLiteral("  ")),
      groupOf("h", "H", "center", std::nullopt),
  });
  EXPECT_EQ(counts, (std::vector<std::pair<QString, int>>{{"One", 3}, {"Three", 2}, {"Two", 1}}));
  EXPECT_TRUE(GroupFilterSheet::gradeCounts({groupOf("a", "A", "center", QStringLiteral(" "))}).empty());
}

TEST(GroupSearchFilterTest, SheetSummaryAndConfirmInBothLanguages) {
  // The summary counts the active filters, while the confirm button counts the groups that pass
  // them. The online filter already leaves only the first group, and the grade and payment filters
  // keep it, so the button stays at 1 as the summary grows.
  struct Case {
    const char* lang;
    int filters;
    QString summary;
    QString confirm;
  };
  const Case cases[] = {
      {"en", 0, "", "Show 2 groups"},
      {"en", 1, "1 active filter", "Show 1 groups"},
      {"en", 3, "3 active filters", "Show 1 groups"},
      {"ar", 1, "فلتر واحد مفعّل", "عرض 1 مجموعة"},
      {"ar", 2, "فلتران مفعّلان", "عرض 1 مجموعة"},
      {"ar", 3, "3 فلاتر مفعّلة", "عرض 1 مجموعة"},
  };
  for (const Case& c : cases) {
    useGroupsLanguage(c.lang);
    GroupsScreenHarness env({groupOf("a", "A", "online", QStringLiteral("G1")),
                             groupOf("b", "B", "center", QStringLiteral("G2"))});
    // The steps build on each other: a case with 3 filters also sets the first two. They are set
    // before the sheet is built, so the sheet has to take them from the state.
    if (c.filters >= 1) env.cubit->filterByType(QStringLiteral("online"));
    if (c.filters >= 2) env.cubit->filterByGrade(QStringLiteral("G1"));
    if (c.filters >= 3) env.cubit->filterByPaymentType(QStringLiteral("monthly"));
    GroupFilterSheet sheet(*env.cubit);
    auto* scaffold = sheet.findChild<FilterSheetScaffold*>();
    ASSERT_NE(scaffold, nullptr);
    EXPECT_EQ(scaffold->header()->subtitle(), c.summary) << c.lang << c.filters;
    // Without an active filter there is nothing to reset, and the header must not offer the
    // button.
    EXPECT_EQ(scaffold->header()->resetButton() != nullptr, c.filters > 0);
    EXPECT_EQ(scaffold->applyButton()->accessibleName(), c.confirm) << c.lang << c.filters;
  }
}

TEST(GroupSearchFilterTest, ChoosingOnlineThenAllLeavesNoTypePill) {
  useGroupsLanguage("en");
  GroupsScreenHarness env({groupOf("a", "A", "online"), groupOf("b", "B")});
  // The block and the sheet share only the cubit, so a pill that appears in the block after a
  // click in the sheet has travelled through the state.
  GroupSearchFilter block(*env.cubit);
  GroupFilterSheet sheet(*env.cubit);
  sheet.findChild<FilterChoiceChip*>(QStringLiteral("group-filter-online"))->click();
  EXPECT_EQ(block.filtersBar()->pills().size(), 1);
  // Chips replaced by the rebuild may still wait for their deferred delete. Sending it first keeps
  // them out of the search below, which expects exactly two "All" chips.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The sheet was rebuilt; the "All" chip of the type row comes after the billing row's.
  QList<FilterChoiceChip*> alls;
  for (auto* chip : sheet.findChildren<FilterChoiceChip*>(QStringLiteral("group-filter-all"))) alls << chip;
  ASSERT_EQ(alls.size(), 2);
  alls.at(1)->click();
  EXPECT_TRUE(block.filtersBar()->pills().isEmpty());
  // Choosing "All" stores the value "all" as the type, and the block must treat that as no filter
  // and show no pill.
  EXPECT_EQ(loadedGroupsOf(env.cubit->state())->filterType, QStringLiteral("all"));
}

}  // namespace
}  // namespace quorvi
