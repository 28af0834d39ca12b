/*
 * Checks the wording and arithmetic of SessionCycleTexts without creating a widget: badges, pay
 * button labels, counted phrases and progress. Each test walks a table of summaries made by the
 * shared builders and passes the English or Arabic texts in directly, so the application's current
 * language is not switched. The row's name or numbers are streamed into each expectation to
 * identify a failing case.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"

#include "session_cycle_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace session_cycle_testing;

TEST(SessionCycleTextsTest, BadgeFirstMatchingRuleWins) {
  // Matches two rules at once, exempt and a zero amount, so the expected text shows which of them
  // is asked first.
  auto exemptFree = cycle();
  exemptFree.exempt = true;
  exemptFree.adjustedAmount = 0;
  // Zero amounts and a cancelled lifecycle together: the missing price has to win over the
  // cancellation.
  auto noPrice = cycle();
  noPrice.originalAmount = noPrice.adjustedAmount = 0;
  noPrice.lifecycle = BillingObligationLifecycle::cancelled;
  // The lifecycle changes after withPaid, so the settlement stays paid and the cancelled rule has
  // to come before the paid one.
  auto cancelledPaid = withPaid(cycle(), 300);
  cancelledPaid.lifecycle = BillingObligationLifecycle::cancelled;
  const struct {
    const char* name;
    SessionCycleSummary summary;
    const char* en;
    const char* ar;
    CycleBadgeTone tone;
  } cases[] = {
      {"exempt beats no price", exemptFree, "Exempt", "معفى", CycleBadgeTone::muted},
      {"no price whatever the lifecycle", noPrice, "No price set", "بدون سعر", CycleBadgeTone::muted},
      {"cancelled though paid", cancelledPaid, "Cancelled", "ملغاة", CycleBadgeTone::muted},
      {"paid in full", withPaid(cycle(), 300), "Paid in full", "مدفوعة بالكامل", CycleBadgeTone::paid},
      {"due, part paid", withPaid(cycle(), 100), "Due now", "مستحق الآن", CycleBadgeTone::due},
      {"running, part paid", withPaid(upcoming(), 100), "Early partial payment", "دفع جزئي مبكر", CycleBadgeTone::open},
      {"running, nothing paid", upcoming(), "Not due yet", "غير مستحقة بعد", CycleBadgeTone::open},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SessionCycleTexts::badge(c.summary, texts("en")), (CycleBadgeLook{QString::fromUtf8(c.en), c.tone}))
        << c.name;
    // Only the text is compared here; the tone was already checked with the English look.
    EXPECT_EQ(SessionCycleTexts::badge(c.summary, texts("ar")).text, QString::fromUtf8(c.ar)) << c.name;
  }
}

TEST(SessionCycleTextsTest, ActionLabelFollowsPayabilityAndWhatWasPaid) {
  // canPayEarly is still true here, since withPaid does not touch it. The button must therefore
  // disappear because 0 remains, not because of the flag.
  auto paidUp = withPaid(upcoming(), 300);
  auto settled = withPaid(cycle(), 300);
  // The opposite case: 300 is still outstanding, but with canPay off the amount alone must not
  // produce a button.
  auto notPayable = cycle();
  notPayable.canPay = false;
  const struct {
    const char* name;
    SessionCycleSummary summary;
    bool callback;
    const char* en;  // nullptr: no button
    const char* ar;
  } cases[] = {
      {"early, nothing paid", upcoming(), true, "Pay early", "دفع مبكر"},
      {"early, part paid", withPaid(upcoming(), 120), true, "Complete payment", "استكمال الدفع"},
      {"due, nothing paid", cycle(), true, "Pay", "دفع"},
      {"due, part paid", withPaid(cycle(), 1), true, "Complete payment", "استكمال الدفع"},
      {"no callback", cycle(), false, nullptr, nullptr},
      {"nothing outstanding (early)", paidUp, true, nullptr, nullptr},
      {"nothing outstanding (due)", settled, true, nullptr, nullptr},
      {"neither payable nor early", notPayable, true, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto en = SessionCycleTexts::actionLabel(c.summary, c.callback, texts("en"));
    const auto ar = SessionCycleTexts::actionLabel(c.summary, c.callback, texts("ar"));
    if (!c.en) {
      EXPECT_FALSE(en.has_value()) << c.name;
      // Rows without a button have no label to compare, so the null pointers never reach the text
      // comparisons below.
      continue;
    }
    EXPECT_EQ(en, QString::fromUtf8(c.en)) << c.name;
    EXPECT_EQ(ar, QString::fromUtf8(c.ar)) << c.name;
  }
}

TEST(SessionCycleTextsTest, CountedTextsInBothLanguages) {
  // The counts cover the Arabic number forms: 1 and 2 have wordings without a digit, and the
  // lesson noun changes between 3 and 11. The unpaid phrase keeps one noun for 0, 3, 11 and 100.
  const struct {
    int count;
    const char* leftAr;
    const char* leftEn;
    const char* unpaidAr;
    const char* unpaidEn;
  } cases[] = {
      {0, "الدورة اكتملت", "Cycle complete", "0 دورات غير مدفوعة", "0 unpaid cycles"},
      {1, "باقي حصة واحدة", "1 lesson left", "دورة واحدة غير مدفوعة", "1 unpaid cycle"},
      {2, "باقي حصتين", "2 lessons left", "دورتان غير مدفوعتين", "2 unpaid cycles"},
      {3, "باقي 3 حصص", "3 lessons left", "3 دورات غير مدفوعة", "3 unpaid cycles"},
      {11, "باقي 11 حصة", "11 lessons left", "11 دورات غير مدفوعة", "11 unpaid cycles"},
      {100, "باقي 100 حصة", "100 lessons left", "100 دورات غير مدفوعة", "100 unpaid cycles"},
  };
  for (const auto& c : cases) {
    auto s = cycle();
    // A size of 200 leaves room for the largest count. For 11 left, 189 are consumed and 200 - 189
    // = 11.
    s.unitCount = 200;
    s.consumedUnits = 200 - c.count;
    EXPECT_EQ(SessionCycleTexts::lessonsLeftText(s, texts("ar")), QString::fromUtf8(c.leftAr)) << c.count;
    EXPECT_EQ(SessionCycleTexts::lessonsLeftText(s, texts("en")), QString::fromUtf8(c.leftEn)) << c.count;
    EXPECT_EQ(SessionCycleTexts::unpaidCycles(c.count, texts("ar")), QString::fromUtf8(c.unpaidAr)) << c.count;
    EXPECT_EQ(SessionCycleTexts::unpaidCycles(c.count, texts("en")), QString::fromUtf8(c.unpaidEn)) << c.count;
  }
}

TEST(SessionCycleTextsTest, ProgressAndLessonsLeftStayInBounds) {
  // 6 of 4 is capped at 1.0 with 0 left rather than 1.5 and -2, and 1 of 4 gives 0.25 with 3 left.
  // A size of 0 or below gives 0.0, so no division by the size may happen there.
  const struct {
    qint64 size;
    qint64 consumed;
    double progress;
    qint64 left;
  } cases[] = {{4, 4, 1.0, 0}, {4, 6, 1.0, 0}, {4, 1, 0.25, 3}, {0, 2, 0.0, 0}, {-1, 0, 0.0, 0}, {4, 0, 0.0, 4}};
  for (const auto& c : cases) {
    auto s = cycle();
    s.unitCount = c.size;
    s.consumedUnits = c.consumed;
    EXPECT_DOUBLE_EQ(SessionCycleTexts::progress(s), c.progress) << c.size << '/' << c.consumed;
    EXPECT_EQ(SessionCycleTexts::lessonsLeft(s), c.left) << c.size << '/' << c.consumed;
  }
}

}  // namespace
}  // namespace quorvi
