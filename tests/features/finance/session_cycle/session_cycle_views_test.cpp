/*
 * Builds the session cycle widgets directly and checks their rows, labels, buttons and callbacks,
 * mostly in English. The fixture switches the language, layout direction and theme, which are
 * application-wide, before and after each test. The round panel gets its status, renewal and
 * confirmation from RoundRoad, which logs each call so that a test can compare the whole sequence.
 * The last test renders the widgets together in one column to an image per language.
 */
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/forms/session_cycle_auto_renew_switch.h"
#include "features/finance/presentation/widgets/session_cycle/cycle_status_badge.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_arrears_banner.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_progress_bar.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_round_panel.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"

#include "session_cycle_test_support.h"
#include "test_support.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace session_cycle_testing;
using Rows = std::vector<std::pair<QString, QString>>;

// The aliases below reuse this one fixture under a separate suite name for each widget.
class SessionCycleViewsTestBase : public ::testing::Test {
protected:
  void SetUp() override { useLanguage("en"); }
  // The language outlives the test, so each test hands Arabic on to the next one, even after a
  // failed assertion.
  void TearDown() override { useLanguage("ar"); }
};

using SessionCycleSummaryCardTest = SessionCycleViewsTestBase;

TEST_F(SessionCycleSummaryCardTest, AmountRowsFollowDiscountAndLifecycle) {
  auto discounted = withPaid(cycle(), 50);
  // Raised after withPaid, so what is owed still follows the adjusted 300: 300 - 50 = 250. An
  // original amount above the adjusted one replaces the single value row with two.
  discounted.originalAmount = 400;
  const struct {
    const char* name;
    SessionCycleSummary summary;
    Rows rows;
  } cases[] = {
      {"due, no discount", withPaid(cycle(), 100),
       {{"Cycle value", "300 EGP"}, {"Paid", "100 EGP"}, {"Due now", "200 EGP"}}},
      {"due, discounted", discounted,
       {{"Original value", "400 EGP"}, {"After discount", "300 EGP"}, {"Paid", "50 EGP"}, {"Due now", "250 EGP"}}},
      {"running", withPaid(upcoming(), 0), {{"Cycle value", "300 EGP"}, {"Paid", "0 EGP"}, {"Remaining", "300 EGP"}}},
  };
  for (const auto& c : cases) {
    SessionCycleSummaryCard card(c.summary, QStringLiteral("Ali"), [] {});
    EXPECT_EQ(card.amountRows(), c.rows) << c.name;
  }
}

TEST_F(SessionCycleSummaryCardTest, ProgressOfAUsedUpCycle) {
  auto over = cycle();
  // More lessons than the cycle holds: the text shows the real 6 / 4, while the bar stops at 1.0.
  over.consumedUnits = 6;
  SessionCycleSummaryCard card(over, QStringLiteral("Ali"));
  EXPECT_EQ(card.progressText(), "6 / 4");
  EXPECT_EQ(card.lessonsLeftText(), "Cycle complete");
  EXPECT_DOUBLE_EQ(card.progressBar()->value(), 1.0);
  EXPECT_EQ(card.progressBar()->fillColor(), AppTheme::current().scheme.secondary);
  auto empty = cycle();
  // A cycle without lessons must give an empty bar instead of dividing by zero.
  empty.unitCount = 0;
  EXPECT_DOUBLE_EQ(SessionCycleSummaryCard(empty, "Ali").progressBar()->value(), 0.0);
}

TEST_F(SessionCycleSummaryCardTest, PayButtonOnlyWithACallbackAndRunsIt) {
  int paid = 0;
  // The running cycle with 100 of 300 paid is payable through canPayEarly, so the card has a
  // button although nothing is due.
  SessionCycleSummaryCard card(withPaid(upcoming(), 100), QStringLiteral("Ali"), [&] { ++paid; });
  ASSERT_NE(card.payButton(), nullptr);
  EXPECT_EQ(card.payButton()->label(), "Complete payment");
  EXPECT_EQ(card.badge()->look().text, "Early partial payment");
  QTest::mouseClick(card.payButton(), Qt::LeftButton);
  EXPECT_EQ(paid, 1);
  // The cycle is due and payable, so the missing callback is the only reason for having no button.
  EXPECT_EQ(SessionCycleSummaryCard(cycle(), QStringLiteral("Ali")).payButton(), nullptr);
}

using SessionCycleArrearsBannerTest = SessionCycleViewsTestBase;

SessionCycleArrearsSnapshot twoUnpaidCycles() {
  SessionCycleArrearsSnapshot s;
  s.studentId = QStringLiteral("s1");
  s.sourceId = QStringLiteral("group:g1");
  // The first cycle owes 300 - 100 = 200 and the second its full 300, which gives the 500 EGP
  // expected in the banner.
  auto first = withPaid(cycle("c1"), 100);
  auto second = withPaid(cycle("c2"), 0);
  second.cycleIndex = 2;
  // Newest first, the order in which the arrears calculator lists the other cycles. No current
  // cycle is set, so the whole debt is historical.
  s.otherCycles = {second, first};
  s.historicalCycles = s.otherCycles;
  return s;
}

TEST_F(SessionCycleArrearsBannerTest, CountAmountAndToggle) {
  int toggles = 0;
  SessionCycleArrearsBanner banner(twoUnpaidCycles(), false, [&] { ++toggles; });
  EXPECT_EQ(banner.titleText(), "Previous arrears");
  EXPECT_EQ(banner.countText(), "2 unpaid cycles");
  EXPECT_EQ(banner.amountText(), "500 EGP");
  EXPECT_EQ(banner.toggleButton()->label(), "View details");
  QTest::mouseClick(banner.toggleButton(), Qt::LeftButton);
  // Gives the banner, which is never shown, a known size so that the point (10, 10) lies inside it
  // and away from its centre.
  banner.resize(320, 90);
  QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(10, 10));
  // One toggle from the button and one from the banner's own surface.
  EXPECT_EQ(toggles, 2);

  useLanguage("ar");
  // Constructed after the language switch, expanded and without a callback. The amount is expected
  // in Arabic digits, while the count is spelled out as a dual.
  SessionCycleArrearsBanner arabic(twoUnpaidCycles(), true, {});
  EXPECT_EQ(arabic.countText(), QString::fromUtf8("دورتان غير مدفوعتين"));
  EXPECT_EQ(arabic.amountText(), QString::fromUtf8("٥٠٠ ج.م"));
  EXPECT_EQ(arabic.toggleButton()->label(), QString::fromUtf8("إخفاء التفاصيل"));
}

// The round service as the panel sees it.
struct RoundRoad {
  std::optional<SessionCycleRoundStatus> status;
  QStringList calls;
  bool renewFails = false;
  bool answer = true;
  // The functions capture this, so the RoundRoad must stay in place and alive for as long as a
  // panel may call them. They read answer, status and renewFails at call time, which lets a test
  // change these between steps.
  SessionCycleRoundPanel::Dependencies deps() {
    return {.status =
                [this](const std::optional<QString>& g, const std::optional<QString>& s) {
                  // An absent group or student is logged as "-", so a private student's read
                  // appears as status:-:s1.
                  calls << QStringLiteral("status:") + g.value_or("-") + u':' + s.value_or("-");
                  return status;
                },
            .renew =
                [this](const std::optional<QString>& g, const std::optional<QString>& s) {
                  calls << QStringLiteral("renew:") + g.value_or("-") + u':' + s.value_or("-");
                  // Thrown after logging but before the status changes, so a failed renewal leaves
                  // the round used up.
                  if (renewFails) throw std::runtime_error("schedule engine failed");
                  // Makes the next status read report a fresh round. It needs a status to be set.
                  status->consumedLessons = 0;
                },
            .confirm =
                [this](QWidget*, const QString& title, const QString& message, const QString&) {
                  calls << title + u'|' + message;
                  // The future is already finished, so no dialog has to be answered; the tests
                  // only process events before they look at the outcome.
                  return QtFuture::makeReadyFuture(answer);
                }};
  }
};

using SessionCycleRoundPanelTest = SessionCycleViewsTestBase;

TEST_F(SessionCycleRoundPanelTest, LinesByRoundState) {
  // The two manual rows differ only in the last value: 2 gives "2 of 4" and no button, 4 gives "4
  // of 4", the hint and the button. An automatic round gets neither, even when used up.
  const struct {
    const char* name;
    std::optional<SessionCycleRoundStatus> status;
    QStringList lines;
    bool button;
  } cases[] = {
      {"no plan", std::nullopt, {}, false},
      {"automatic, used up", SessionCycleRoundStatus{4, true, 0, 4}, {"Renewal: automatic"}, false},
      {"manual, running", SessionCycleRoundStatus{4, false, 4, 2}, {"Renewal: manual", "Current cycle lessons: 2 of 4"}, false},
      {"manual, used up",
       SessionCycleRoundStatus{4, false, 4, 4},
       {"Renewal: manual", "Current cycle lessons: 4 of 4", "This cycle's lessons are done. Renew the cycle to continue."},
       true},
  };
  for (const auto& c : cases) {
    RoundRoad road{.status = c.status};
    SessionCycleRoundPanel panel(QStringLiteral("g1"), std::nullopt, road.deps());
    EXPECT_EQ(panel.lines(), c.lines) << c.name;
    EXPECT_EQ(panel.renewButton() != nullptr, c.button) << c.name;
  }
  // With none of the functions supplied, the panel has to stay empty instead of calling them.
  SessionCycleRoundPanel missing(QStringLiteral("g1"), std::nullopt, {});
  EXPECT_TRUE(missing.lines().isEmpty());
}

TEST_F(SessionCycleRoundPanelTest, RenewalAsksThenRenewsAndReloads) {
  RoundRoad road{.status = SessionCycleRoundStatus{4, false, 4, 4}};
  int renewed = 0;
  SessionCycleRoundPanel panel(std::nullopt, QStringLiteral("s1"), road.deps(), [&] { ++renewed; });
  road.answer = false;
  panel.renewRound();
  testing::processEvents();
  // The first entry comes from constructing the panel. Nothing follows the refused question: no
  // renewal and no reload.
  EXPECT_EQ(road.calls, (QStringList{"status:-:s1", "Renew the cycle?|4 new lessons will be scheduled starting today."}));
  EXPECT_EQ(renewed, 0);

  road.answer = true;
  road.calls.clear();
  QTest::mouseClick(panel.renewButton(), Qt::LeftButton);
  testing::processEvents();
  EXPECT_EQ(road.calls, (QStringList{"Renew the cycle?|4 new lessons will be scheduled starting today.", "renew:-:s1",
                                     "status:-:s1"}));
  EXPECT_EQ(renewed, 1);
  // The reload after the renewal read 0 consumed lessons, so the button is gone.
  EXPECT_EQ(panel.renewButton(), nullptr);

  // Puts the round back to used up before setOwner, so that the panel has something to renew for
  // the new student.
  road.status->consumedLessons = 4;
  road.renewFails = true;
  panel.setOwner(std::nullopt, QStringLiteral("s2"));
  // Drops whatever the owner change logged, so that the last call checked below can only come from
  // the renewal.
  road.calls.clear();
  panel.renewRound();
  testing::processEvents();
  EXPECT_EQ(road.calls.last(), "status:-:s2");  // reloaded after the failure
  // Still 1 from the earlier success: the callback must not run for a failed renewal, and the
  // panel must not stay in its renewing state.
  EXPECT_EQ(renewed, 1);
  EXPECT_FALSE(panel.isRenewing());
}

// The cards among the other cycle views in a host column, as the group and
// private student billing cards will embed them.
TEST_F(SessionCycleSummaryCardTest, RendersAmongTheOtherCycleViewsInBothLanguages) {
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    QWidget host;
    host.setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    host.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&host);
    auto discounted = withPaid(cycle("c3"), 150);
    discounted.originalAmount = 400;
    // 3 of 4 lessons, a discount from 400 and 150 of 300 paid, so this card shows its partial
    // states all at once.
    discounted.consumedUnits = 3;
    column->addWidget(new SessionCycleArrearsBanner(twoUnpaidCycles(), true, [] {}));
    column->addWidget(new SessionCycleSummaryCard(discounted, QStringLiteral("Ali Hassan Mahmoud"), [] {}));
    column->addWidget(new SessionCycleSummaryCard(upcoming(), QStringLiteral("Badr"), [] {}));
    auto done = withPaid(cycle("c4"), 300);
    // No callback is passed, so this card covers the layout without a button.
    column->addWidget(new SessionCycleSummaryCard(done, QStringLiteral("Salma")));
    RoundRoad road{.status = SessionCycleRoundStatus{8, false, 8, 8}};
    column->addWidget(new SessionCycleRoundPanel(QStringLiteral("g1"), std::nullopt, road.deps()));
    column->addWidget(new SessionCycleAutoRenewSwitch(false, [](bool) {}));
    column->addStretch(1);
    // The language is part of the file name, so the second pass does not overwrite the first
    // image.
    ASSERT_TRUE(testing::renderToPng(
        host, testing::screenshotPath(QStringLiteral("session_cycle_views_%1.png").arg(lang)), QSize(420, 1040)));
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
