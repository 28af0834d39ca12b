/*
 * Checks the text rows a private student's billing plan card derives from the student's payment
 * type, adjustment and cycle settings. A shared builder makes the card with a fixed clock, so a
 * plan's start date is reliably past or future, and the last test renders two plans in each look.
 */
#include "features/private_students/presentation/widgets/private_billing_plan_card.h"

#include "private_screens_test_support.h"
#include "test_support.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

Student planCardStudent() {
  Student s;
  s.id = u"s1"_s;
  s.paymentType = u"per_session"_s;
  s.sessionPrice = 200;
  s.currency = u"EGP"_s;
  return s;
}

// The clock stands at 10 March 2026, 09:00. Tests of the "Applies from" text choose their dates
// around that moment, so moving it changes their outcome.
std::unique_ptr<PrivateBillingPlanCard> planCard(const Student& s, bool english = true) {
  PrivateBillingPlanCard::Dependencies d;
  d.clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); };
  auto card = std::make_unique<PrivateBillingPlanCard>(s, d);
  card->setLocale(english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic));
  card->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
  return card;
}

TEST(PrivateBillingPlanCardTest, RowsFollowThePlanAndAdjustment) {
  auto standard = planCard(planCardStudent());
  ASSERT_EQ(standard->rows().size(), 1);
  // Just the start is compared, which leaves the way the currency is written after the amount
  // open.
  EXPECT_TRUE(standard->rows()[0].startsWith(u"Price charged → 200 ")) << standard->rows()[0].toStdString();

  // An exemption turns one row into four: the base price of 200 stays visible, the charged price
  // drops to 0, and the method and reason follow. The spaces around the reason are trimmed.
  auto exemptStudent = planCardStudent();
  exemptStudent.billingAdjustment = u"exempt"_s;
  exemptStudent.billingAdjustmentReason = u"  orphan  "_s;
  auto exempt = planCard(exemptStudent);
  const QStringList rows = exempt->rows();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_TRUE(rows[0].startsWith(u"Base price → 200"));
  EXPECT_TRUE(rows[1].startsWith(u"Price charged → 0 "));
  EXPECT_EQ(rows[2], u"Fee calculation method → Exempt from payment");
  EXPECT_EQ(rows[3], u"Reason → orphan");

  // A fixed discount of 0 changes no price, so the card treats the student as having no
  // adjustment. It shows the single price row and leaves out the reason, although one is stored.
  auto zero = planCardStudent();
  zero.billingAdjustment = u"discount"_s;
  zero.discountType = u"fixed"_s;
  zero.discountValue = 0;
  zero.billingAdjustmentReason = u"sibling"_s;
  EXPECT_EQ(planCard(zero)->rows().size(), 1) << "no method and no reason without a discount";
}

TEST(PrivateBillingPlanCardTest, CyclePlanShowsSizeTimingAndAppliesFrom) {
  auto s = planCardStudent();
  s.paymentType = u"specific_sessions"_s;
  s.sessionsPerBillingCycle = 8;
  s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  // 1 April lies after the card's clock of 10 March, so the start is announced. Further down, 1
  // March is already past and the text is empty.
  s.billingConfigEffectiveAt = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
  auto card = planCard(s);
  EXPECT_EQ(card->planLabel(), u"Every N sessions");
  const QStringList rows = card->rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[0].endsWith(u" per 8 lessons")) << rows[0].toStdString();
  EXPECT_EQ(rows[1], u"Sessions in billing cycle → 8");
  EXPECT_EQ(rows[2], u"Collection timing → Before the cycle starts");
  EXPECT_TRUE(card->appliesFromText().startsWith(u"Applies from "));

  s.billingConfigEffectiveAt = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
  EXPECT_TRUE(planCard(s)->appliesFromText().isEmpty());
}

TEST(PrivateBillingPlanCardTest, RendersInBothLanguages) {
  auto s = planCardStudent();
  s.billingAdjustment = u"discount"_s;
  s.discountType = u"percentage"_s;
  s.discountValue = 25;
  s.billingAdjustmentReason = u"Sibling"_s;
  s.billingConfigEffectiveAt = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
  // Copied after the discount is set, so both pictured plans carry the 25 percent discount and its
  // reason.
  auto cycle = s;
  cycle.paymentType = u"specific_sessions"_s;
  cycle.sessionsPerBillingCycle = 8;
  cycle.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    for (const auto& [student, name] : {std::pair{s, "per_session"}, std::pair{cycle, "cycle"}}) {
      auto card = planCard(student, look.english);
      // The file name joins plan and look, so the pictures don't overwrite one another. The height
      // is the larger of the size hint and the height needed at width 420, so that wrapped rows
      // fit; heightForWidth gives -1 when a widget has no such dependency, and then the hint wins.
      EXPECT_TRUE(quorvi::testing::renderToPng(
          *card, quorvi::testing::screenshotPath(u"private_plan_card_%1_%2.png"_s.arg(QString::fromLatin1(name), look.suffix())),
          QSize(420, std::max(card->sizeHint().height(), card->heightForWidth(420)))));
    }
  });
}

}  // namespace
}  // namespace quorvi
