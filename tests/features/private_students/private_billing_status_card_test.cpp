/*
 * Checks what a private student's billing status card shows for each kind of plan, how it
 * animates, and what its payment button sets off. The fixture's fields stand in for the database:
 * a StudentFinanceCubit reads dues, cycles, credit or a failure from them on load, and the card
 * redraws from that cubit. A test therefore sets the fields first, loads, and then inspects the
 * card's lines or child widgets. Payment sheets and notices are replaced by functions that append
 * to `events`, so both the choice of sheet and the order of the steps can be compared.
 */
#include "features/private_students/presentation/widgets/private_billing_status_card.h"

#include "core/error/failures.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/presentation/widgets/private_billing_status_parts.h"
#include "l10n/app_localizations.h"

#include "private_screens_test_support.h"
#include "test_support.h"

#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Formats for English, so it fits expectations for the English card; the Arabic card writes its
// amounts with other digits.
QString statusMoney(qint64 amount) { return CurrencyFormatter::format(amount, u"EGP", u"en"); }

// The defaults describe an unpaid lesson due of 100 for March, the month of the fixture's clock,
// so `{u"a"_s}` alone is a complete debt. Monthly dues set `month` to 2 to stand for an earlier
// month.
struct StatusDue {
  QString id;
  BillingSourceType source = BillingSourceType::session;
  qint64 amount = 100;
  qint64 paid = 0;
  int month = 3;
};

// Builds a cycle worth 400. `paid` and `outstanding` are separate because an unpaid cycle need not
// be due yet: paid 0 with outstanding 0 leaves 400 remaining, a lifecycle of upcoming and canPay
// false.
SessionCycleSummary statusCycle(qint64 count, qint64 consumed, qint64 paid = 0, qint64 outstanding = 400) {
  SessionCycleSummary c;
  c.id = u"cyc"_s;
  c.studentId = u"s1"_s;
  c.sourceId = u"private:s1"_s;
  c.isCurrent = true;
  c.cycleIndex = 2;
  c.unitCount = count;
  c.consumedUnits = consumed;
  c.adjustedAmount = c.originalAmount = 400;
  c.currency = u"EGP"_s;
  c.paidAmount = paid;
  c.remainingAmount = 400 - paid;
  c.outstandingAmount = outstanding;
  // Settlement follows the paid amount alone: 0 is unpaid, 150 is partial, and 400 or more is
  // paid.
  c.settlement = paid >= 400 ? SessionCycleSettlement::paid
                             : (paid > 0 ? SessionCycleSettlement::partial : SessionCycleSettlement::unpaid);
  c.lifecycle = outstanding > 0 ? BillingObligationLifecycle::due : BillingObligationLifecycle::upcoming;
  c.canPay = outstanding > 0;
  return c;
}

// The page's finance state holder over a read that answers what the test set.
class PrivateBillingStatusCardTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    student.id = u"s1"_s;
    student.name = u"Laila"_s;
    student.currency = u"EGP"_s;
    student.paymentType = u"per_session"_s;
    StudentFinanceCubit::Dependencies d;
    // The function looks at the fixture's fields when it is called. Changing `dues` or `credit`
    // therefore has no effect on a card until the next load.
    d.readFinance = [this](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
      ++reads;
      // A set failure comes before any data, so the dues don't need clearing to test the error.
      if (failure) return std::unexpected(DatabaseFailure(*failure));
      return snapshot();
    };
    d.readCycleHistory = [this](const QString&) -> Result<std::vector<SessionCycleSummary>> { return cycles; };
    d.clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); };
    finance = std::make_unique<StudentFinanceCubit>(std::move(d));
  }
  // Runs after the test body's local cards are gone, so no card is left holding the cubit when it
  // closes.
  void TearDown() override { finance->close(); }

  StudentFinanceSnapshot snapshot() const {
    StudentFinanceSnapshot s;
    s.balance.credit = credit;
    // Each due yields an obligation and a balance under the same id, and the two lists must stay
    // matched. The remainder stops at zero: 130 paid on 100 gives remaining 0, not -30, while
    // `paid` keeps the full 130.
    for (const auto& d : dues) {
      BillingObligation o;
      o.id = d.id;
      o.studentId = u"s1"_s;
      o.sourceType = d.source;
      o.adjustedAmount = o.originalAmount = d.amount;
      o.currency = u"EGP"_s;
      o.targetYear = 2026;
      o.targetMonth = d.month;
      s.obligations.push_back(o);
      s.balance.balances.push_back({.obligationId = d.id,
                                    .amount = d.amount,
                                    .paid = d.paid,
                                    .remaining = std::max<qint64>(0, d.amount - d.paid)});
    }
    return s;
  }

  // Builds the card without loading, which leaves it in its first state. It gets a raw pointer to
  // the cubit, so the cubit has to outlive it.
  std::unique_ptr<PrivateBillingStatusCard> card(bool english = true) {
    PrivateBillingStatusCard::Dependencies d;
    d.finance = finance.get();
    // Records the ids of the dues offered to the sheet, joined by commas, so a test can tell which
    // debts the payment would cover.
    d.actions.recordPayment = [this](QWidget*, RecordPaymentSheet::Inputs inputs) {
      QStringList ids;
      for (const auto& o : inputs.obligations) ids << o.id;
      events << u"sheet:"_s + ids.join(u',');
      // The future is already finished and carries the value `sheetSaves` has at the moment of the
      // click: true for a saved payment, false for a sheet closed without saving.
      return QtFuture::makeReadyFuture(sheetSaves);
    };
    d.actions.payCycle = [this](QWidget*, const SessionCycleSummary& c, const QString&) {
      events << u"cycle:"_s + c.id;
      return QtFuture::makeReadyFuture(sheetSaves);
    };
    d.actions.showSuccess = [this](QWidget*, const QString& m) { events << u"success:"_s + m; };
    auto c = std::make_unique<PrivateBillingStatusCard>(student, QHash<QString, QString>{}, [this] { events << u"details"_s; },
                                                        [this] { events << u"after"_s; }, d);
    c->setLocale(english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic));
    c->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    return c;
  }
  // The card exists before the load starts, so it receives the result as a change of state, as it
  // would on an open page.
  std::unique_ptr<PrivateBillingStatusCard> loadedCard(bool english = true) {
    auto c = card(english);
    finance->load(u"s1"_s);
    return c;
  }

  // Handed to the card when it is built. Tests that change the plan afterwards pass the student on
  // again with setStudent.
  Student student;
  std::vector<StatusDue> dues;
  std::vector<SessionCycleSummary> cycles;
  qint64 credit = 0;
  std::optional<QString> failure;
  bool sheetSaves = true;
  QStringList events;
  int reads = 0;
  std::unique_ptr<StudentFinanceCubit> finance;
};

TEST_F(PrivateBillingStatusCardTest, SkeletonWhileLoadingThenTheCompactErrorWithItsMessage) {
  auto c = card();
  // Nothing has been loaded yet, so the card has neither data nor an error to show.
  EXPECT_EQ(c->shows(), PrivateBillingStatusCard::Shows::skeleton);
  EXPECT_NE(c->findChild<PrivateBillingSkeleton*>(), nullptr);
  EXPECT_EQ(c->objectName(), u"private-billing-status");
  failure = u"disk I/O error"_s;
  finance->load(u"s1"_s);
  EXPECT_EQ(c->shows(), PrivateBillingStatusCard::Shows::error);
  auto* error = c->findChild<AppErrorState*>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->retryButton(), nullptr) << "no retry action";
  // The failure's message reaches the card word for word and is its single line.
  EXPECT_EQ(c->lines(), QStringList{u"disk I/O error"_s});
  failure.reset();
  // The reload passes true, as the tests here do when they load again for a card that has already
  // loaded.
  finance->load(u"s1"_s, true);
  EXPECT_EQ(c->shows(), PrivateBillingStatusCard::Shows::loaded);
}

// `lines` lists the card's full text from top to bottom, with " | " between the parts of one row
// and the pay button's label included. `payButton` checks separately that the button itself
// exists.
struct StatusCardCase {
  const char* name;
  QString paymentType;
  std::vector<StatusDue> dues;
  std::vector<SessionCycleSummary> cycles;
  qint64 credit;
  QStringList lines;
  bool payButton;
};

// The cycle cases turn on whether the current cycle is the whole debt. A due of 400 for the cycle
// alone repeats what the cycle rows say, so no owed-now line appears; another due of 50 brings one
// with 450. An unpaid cycle that isn't due yet still offers the button, so it can be paid early.
TEST_F(PrivateBillingStatusCardTest, PlansTellWhatIsOwedInTheirOwnWords) {
  const QString pill = u"Per Session"_s;
  // In the per-lesson cases, 100 plus the open 60 of a part-paid lesson gives 160, and no
  // breakdown is needed because lessons make up all of it. With a lesson of 50 and a monthly due
  // of 100 the total is 150, so the lessons' 50 gets its own line. In the monthly cases 130 paid
  // on 100 counts as paid in full and offers no button.
  const std::vector<StatusCardCase> cases = {
      {"per lesson, all settled, no credit",
       u"per_session"_s,
       {{u"a"_s, BillingSourceType::session, 100, 100}},
       {},
       0,
       {pill, u"Currently owed | "_s + statusMoney(0), u"Nothing owed — all settled"_s},
       false},
      {"per lesson, the whole debt is lessons: no extra line",
       u"per_session"_s,
       {{u"a"_s}, {u"b"_s, BillingSourceType::session, 100, 40}},
       {},
       0,
       {pill, u"Currently owed | "_s + statusMoney(160), u"2 unpaid lessons"_s, u"Record Payment"_s},
       true},
      {"per lesson with a monthly due too: the lessons' part",
       u"per_session"_s,
       {{u"a"_s, BillingSourceType::session, 50}, {u"m"_s, BillingSourceType::monthlyPeriod, 100}},
       {},
       30,
       {pill, u"Currently owed | "_s + statusMoney(150), u"1 unpaid lesson"_s,
        u"1 unpaid lesson | "_s + statusMoney(50), u"Student credit | "_s + statusMoney(30), u"Record Payment"_s},
       true},
      {"monthly, nothing this month, an earlier month unpaid",
       u"monthly"_s,
       {{u"feb"_s, BillingSourceType::monthlyPeriod, 100, 0, 2}},
       {},
       0,
       {u"Monthly"_s, u"Currently owed | "_s + statusMoney(100), u"No dues in March 2026"_s,
        u"Still owed from earlier months | "_s + statusMoney(100), u"Record Payment"_s},
       true},
      {"monthly, paid more than the month's due",
       u"monthly"_s,
       {{u"mar"_s, BillingSourceType::monthlyPeriod, 100, 130}},
       {},
       0,
       {u"Monthly"_s, u"March 2026 dues | Month paid in full"_s,
        statusMoney(130) + u" paid of "_s + statusMoney(100)},
       false},
      {"monthly, partly paid",
       u"monthly"_s,
       {{u"mar"_s, BillingSourceType::monthlyPeriod, 100, 40}},
       {},
       0,
       {u"Monthly"_s, u"March 2026 dues | "_s + statusMoney(60) + u" | Remaining"_s,
        statusMoney(40) + u" paid of "_s + statusMoney(100), u"Record Payment"_s},
       true},
      {"cycle plan, the only debt is the current cycle: no owed-now line",
       u"specific_sessions"_s,
       {{u"cyc"_s, BillingSourceType::cycle, 400}},
       {statusCycle(8, 3)},
       0,
       {u"Every N sessions"_s, u"Cycle #2 | 3 of 8 sessions"_s, u"Payment falls due after lesson 8"_s,
        u"Cycle value | "_s + statusMoney(400), u"Remaining | Due now | "_s + statusMoney(400), u"Record Payment"_s},
       true},
      {"cycle plan with another due: the owed-now line",
       u"specific_sessions"_s,
       {{u"cyc"_s, BillingSourceType::cycle, 400}, {u"x"_s, BillingSourceType::additionalDue, 50}},
       {statusCycle(8, 3)},
       0,
       {u"Every N sessions"_s, u"Cycle #2 | 3 of 8 sessions"_s, u"Payment falls due after lesson 8"_s,
        u"Cycle value | "_s + statusMoney(400), u"Remaining | Due now | "_s + statusMoney(400),
        u"Currently owed | "_s + statusMoney(450), u"Record Payment"_s},
       true},
      {"cycle plan, paid cycle",
       u"specific_sessions"_s,
       {},
       {statusCycle(4, 1, 400, 0)},
       0,
       {u"Every N sessions"_s, u"Cycle #2 | 1 of 4 sessions"_s, u"Payment falls due after lesson 4"_s,
        u"Cycle value | "_s + statusMoney(400), u"Paid | "_s + statusMoney(400)},
       false},
      {"cycle plan, a running cycle not yet due, payable early",
       u"specific_sessions"_s,
       {},
       {statusCycle(4, 1, 0, 0)},
       0,
       {u"Every N sessions"_s, u"Cycle #2 | 1 of 4 sessions"_s, u"Payment falls due after lesson 4"_s,
        u"Cycle value | "_s + statusMoney(400), u"Remaining | Not due yet | "_s + statusMoney(400),
        u"Record Payment"_s},
       true},
      {"cycle plan, postpaid, no cycle yet",
       u"specific_sessions"_s,
       {},
       {},
       0,
       {u"Every N sessions"_s, u"Currently owed | "_s + statusMoney(0),
        u"The session cycle has not started yet · It will start automatically when the first attendance is recorded."_s},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field a case depends on is overwritten before the card is built, so nothing carries
    // over from the case before.
    student.paymentType = c.paymentType;
    dues = c.dues;
    cycles = c.cycles;
    credit = c.credit;
    auto shown = loadedCard();
    ASSERT_EQ(shown->shows(), PrivateBillingStatusCard::Shows::loaded);
    EXPECT_EQ(shown->lines(), c.lines) << shown->lines().join(u'\n').toStdString();
    EXPECT_EQ(shown->payButton() != nullptr, c.payButton);
  }
}

TEST_F(PrivateBillingStatusCardTest, ColoursKeysAndTheExemptPill) {
  student.paymentType = u"monthly"_s;
  student.billingAdjustment = u"exempt"_s;
  // February is wholly unpaid and March wholly paid, so one card shows the owed colour on the
  // earlier dues and the settled colour on the month, its full meter and the credit.
  dues = {{u"feb"_s, BillingSourceType::monthlyPeriod, 100, 0, 2}, {u"mar"_s, BillingSourceType::monthlyPeriod, 100, 100}};
  credit = 25;
  auto c = loadedCard();
  EXPECT_EQ(c->lines().value(0), u"Monthly | Exempt from payment");
  std::vector<PrivateBillingPill*> pills;
  for (auto* p : c->findChildren<PrivateBillingPill*>()) pills.push_back(p);
  ASSERT_GE(pills.size(), 2u);
  // The first pill names the plan and the second the exemption, so this index relies on the order
  // in which the card creates them.
  EXPECT_EQ(pills[1]->colour(), PrivateBillingTones::settled());
  auto* previous = c->findChild<PrivateBillingBalanceLine*>(u"finance-previous-dues"_s);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->valueColour(), PrivateBillingTones::owed());
  auto* creditLine = c->findChild<PrivateBillingBalanceLine*>(u"finance-available-credit"_s);
  ASSERT_NE(creditLine, nullptr);
  EXPECT_EQ(creditLine->valueColour(), PrivateBillingTones::settled());
  auto* paidInFull = c->findChild<PrivateBillingHeadline*>();
  ASSERT_NE(paidInFull, nullptr);
  EXPECT_EQ(paidInFull->value()->colour(), PrivateBillingTones::settled());
  auto* meter = c->findChild<PrivateBillingMeter*>(u"private-billing-month-meter"_s);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->fraction(), 1.0);
  EXPECT_EQ(meter->colour(), PrivateBillingTones::settled());

  // A theme switch draws the meaning colours of the new theme.
  testing::usePrivateScreenLook({.english = false, .dark = true});
  // Looked up again because the switch may have rebuilt the card's rows, and a pointer taken
  // earlier could then be dangling.
  previous = c->findChild<PrivateBillingBalanceLine*>(u"finance-previous-dues"_s);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->valueColour(), AppTheme::current().scheme.error);
  EXPECT_TRUE(AppTheme::current().isDark());
  // The look is shared by the whole process, so the default is put back before the rest of this
  // test and the tests after it.
  testing::usePrivateScreenLook({});

  auto* details = c->findChild<AppButton*>(u"private-billing-details"_s);
  ASSERT_NE(details, nullptr);
  details->click();
  EXPECT_EQ(events, QStringList{u"details"_s});
}

TEST_F(PrivateBillingStatusCardTest, ATrackOfSegmentsUpToSixteenLessonsAMeterAbove) {
  student.paymentType = u"specific_sessions"_s;
  student.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  // Sixteen is the last count drawn as segments and 17 the first drawn as a meter. A count of 0
  // yields neither, so the track must cope with an empty cycle.
  for (const auto& [count, meter, segments] :
       std::vector<std::tuple<qint64, bool, int>>{{16, false, 16}, {17, true, 0}, {0, false, 0}}) {
    SCOPED_TRACE(count);
    cycles = {statusCycle(count, 5)};
    auto c = loadedCard();
    auto* track = c->findChild<PrivateBillingCycleTrack*>(u"private-billing-cycle-track"_s);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->usesMeter(), meter);
    EXPECT_EQ(track->segmentCount(), segments);
    EXPECT_EQ(track->accessibleName(), u"5 of %1 sessions"_s.arg(count));
    if (segments) {
      // Segments count from zero: with 5 lessons used, 0 to 4 are filled and 5 is the first empty
      // one.
      EXPECT_TRUE(track->segmentFilled(4));
      EXPECT_FALSE(track->segmentFilled(5));
    }
    if (meter) { EXPECT_DOUBLE_EQ(track->meter()->fraction(), 5.0 / 17.0); }
    // Collection before the cycle replaces the sentence about falling due after the last lesson.
    EXPECT_TRUE(c->lines().contains(u"Paid upfront, before the cycle starts"_s));
  }
}

TEST_F(PrivateBillingStatusCardTest, AnimationsRunToTheirEndAndARedrawStartsWhereTheLastEnded) {
  // With reduced motion switched on there might be no movement to observe, so the test turns it
  // off before any card is built.
  ReduceMotion::setEnabled(false);
  student.paymentType = u"specific_sessions"_s;
  cycles = {statusCycle(4, 2)};
  auto c = loadedCard();
  auto* track = c->findChild<PrivateBillingCycleTrack*>();
  ASSERT_NE(track, nullptr);
  // Read straight after the load, before the event loop has run, so the first segment can't have
  // finished filling.
  EXPECT_LT(track->segmentFill(0), 1.0) << "segments fill over time";
  EXPECT_TRUE(QTest::qWaitFor([&] { return track->segmentFill(1) == 1.0; }, 2000));
  // Two lessons are used, so the third segment stays empty even when the animation is over.
  EXPECT_EQ(track->segmentFill(2), 0.0);
  // Later segments take longer to fill: 180 ms for the first and 270 ms for the fourth, an average
  // of 30 ms more per step.
  EXPECT_EQ(PrivateBillingCycleTrack::segmentMs(0), 180);
  EXPECT_EQ(PrivateBillingCycleTrack::segmentMs(3), 270);

  // One more lesson: the lessons filled before stay filled from the start.
  cycles = {statusCycle(4, 3)};
  finance->load(u"s1"_s, true);
  // The reload can replace the track, so it is fetched again. The new one has to take over the two
  // finished segments and animate just the third.
  track = c->findChild<PrivateBillingCycleTrack*>();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->segmentFill(0), 1.0);
  EXPECT_EQ(track->segmentFill(1), 1.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return track->segmentFill(2) == 1.0; }, 2000));

  student.paymentType = u"monthly"_s;
  dues = {{u"mar"_s, BillingSourceType::monthlyPeriod, 200, 50}};
  // The card needs the new plan before the reload, so that the new data is drawn as a monthly
  // plan.
  c->setStudent(student);
  finance->load(u"s1"_s, true);
  auto* meter = c->findChild<PrivateBillingMeter*>(u"private-billing-month-meter"_s);
  ASSERT_NE(meter, nullptr);
  // 50 paid of 200 is 0.25, which a double holds exactly, so the end of the animation can be
  // compared with ==.
  EXPECT_TRUE(QTest::qWaitFor([&] { return meter->shownFraction() == 0.25; }, 2000));
}

TEST_F(PrivateBillingStatusCardTest, HeightChangesAnimateAndEndFree) {
  ReduceMotion::setEnabled(false);
  auto c = card();
  c->resize(420, c->sizeHint().height());
  // Lets the widget go through showing and layout without a window appearing on the screen.
  c->setAttribute(Qt::WA_DontShowOnScreen);
  c->show();
  testing::processEvents();
  // The height of the skeleton, from which the movement to the loaded content starts.
  const int before = c->height();
  dues = {{u"a"_s}, {u"m"_s, BillingSourceType::monthlyPeriod, 100}};
  credit = 10;
  finance->load(u"s1"_s);
  // Equal minimum and maximum heights pin the card, so the layout can't jump to the new size while
  // the animation runs.
  EXPECT_EQ(c->minimumHeight(), c->maximumHeight()) << "held while it moves";
  EXPECT_EQ(c->height(), before);
  // QWIDGETSIZE_MAX is Qt's value for no upper limit. Reaching it shows that the card has let go
  // of its fixed height and can follow its content again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return c->maximumHeight() == QWIDGETSIZE_MAX; }, 2000));
  testing::processEvents();
  EXPECT_GT(c->height(), before);
}

TEST_F(PrivateBillingStatusCardTest, RecordPaymentOpensTheRightSheetAndRunsTheAfterAction) {
  dues = {{u"a"_s}, {u"g"_s}};
  auto c = loadedCard();
  ASSERT_NE(c->payButton(), nullptr);
  // Taken after the first load, so the difference counts just the reload that the payment causes.
  const int readsBefore = reads;
  c->payButton()->click();
  // "after" is the last step recorded, so waiting for it means the sheet, the notice and the
  // reload have had their turn.
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.contains(u"after"_s); }, 2000));
  EXPECT_EQ(reads, readsBefore + 1) << "the page's finance reloads after the payment";
  EXPECT_EQ(events.value(0), u"sheet:a,g");
  EXPECT_EQ(events.value(1), u"success:Payment recorded successfully.");

  events.clear();
  student.paymentType = u"specific_sessions"_s;
  dues = {};
  // All 8 lessons are used and the 400 is outstanding, so the button has a cycle to pay and opens
  // the cycle sheet instead of the one for dues.
  cycles = {statusCycle(8, 8)};
  c->setStudent(student);
  finance->load(u"s1"_s, true);
  sheetSaves = false;
  c->payButton()->click();
  // Gives any follow-up step a chance to run, since the next check is that none was recorded.
  testing::processEvents();
  EXPECT_EQ(events, QStringList{u"cycle:cyc"_s}) << "closed unsaved: no notice, no after-action";
}

// Arabic needs more forms than English: 0, 1 and 2 have phrases of their own, 3 to 10 take the
// plural and 11 to 99 a singular form. Above that the last two digits decide, so 103 reads like 3,
// while 100 has no small remainder and takes the singular.
TEST(PrivateBillingStatusPartsTest, UnpaidLessonsFollowThePluralRules) {
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QLocale::English));
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  const std::vector<std::tuple<const AppLocalizations*, qint64, QString>> cases = {
      {&en, 0, u"No unpaid lessons"_s},        {&en, 1, u"1 unpaid lesson"_s},
      {&en, 2, u"2 unpaid lessons"_s},         {&en, 11, u"11 unpaid lessons"_s},
      {&ar, 0, u"لا توجد حصص غير مدفوعة"_s},  {&ar, 1, u"حصة واحدة غير مدفوعة"_s},
      {&ar, 2, u"حصتان غير مدفوعتين"_s},      {&ar, 3, u"3 حصص غير مدفوعة"_s},
      {&ar, 10, u"10 حصص غير مدفوعة"_s},      {&ar, 11, u"11 حصة غير مدفوعة"_s},
      {&ar, 99, u"99 حصة غير مدفوعة"_s},      {&ar, 100, u"100 حصة غير مدفوعة"_s},
      {&ar, 103, u"103 حصص غير مدفوعة"_s},
  };
  for (const auto& [l10n, count, phrase] : cases)
    EXPECT_EQ(privateUnpaidLessonsPhrase(*l10n, count), phrase) << count;
}

TEST_F(PrivateBillingStatusCardTest, ArabicDigitsAndScreenshotsOfEveryPlan) {
  struct Shot {
    const char* name;
    QString paymentType;
    SessionCycleCollectionTiming timing;
    std::vector<StatusDue> dues;
    std::vector<SessionCycleSummary> cycles;
    qint64 credit;
  };
  // The per-lesson entry owes 150 + 150 + 80 = 380 with two unpaid lessons, the figures the Arabic
  // checks below look for. The entries of 16 and 17 lessons picture both sides of the change from
  // segments to a meter, and the last one shows a cycle plan before its first cycle.
  const std::vector<Shot> shots = {
      {"per_session", u"per_session"_s, SessionCycleCollectionTiming::after,
       {{u"a"_s, BillingSourceType::session, 150}, {u"b"_s, BillingSourceType::session, 150},
        {u"m"_s, BillingSourceType::additionalDue, 80}}, {}, 20},
      {"monthly", u"monthly"_s, SessionCycleCollectionTiming::after,
       {{u"mar"_s, BillingSourceType::monthlyPeriod, 600, 250}, {u"feb"_s, BillingSourceType::monthlyPeriod, 600, 0, 2}},
       {}, 0},
      {"cycle16", u"specific_sessions"_s, SessionCycleCollectionTiming::after,
       {{u"cyc"_s, BillingSourceType::cycle, 400}}, {statusCycle(16, 11)}, 0},
      {"cycle17", u"specific_sessions"_s, SessionCycleCollectionTiming::before,
       {{u"cyc"_s, BillingSourceType::cycle, 400, 150}}, {statusCycle(17, 6, 150, 250)}, 0},
      {"cycle_none", u"specific_sessions"_s, SessionCycleCollectionTiming::before, {}, {}, 0},
  };
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    for (const auto& s : shots) {
      student.paymentType = s.paymentType;
      student.sessionCycleCollectionTiming = s.timing;
      dues = s.dues;
      cycles = s.cycles;
      credit = s.credit;
      auto c = loadedCard(look.english);
      // Two lessons call for the Arabic dual, which carries no number, while the amount above it
      // must appear in Arabic digits.
      if (!look.english && s.paymentType == u"per_session") {
        EXPECT_EQ(c->lines().value(2), u"حصتان غير مدفوعتين");
        EXPECT_TRUE(c->lines().value(1).startsWith(u"المستحق حاليًا | ٣٨٠")) << c->lines().value(1).toStdString();
      }
      if (!look.english && s.paymentType == u"specific_sessions" && !s.cycles.empty() && s.cycles[0].unitCount == 16) {
        EXPECT_EQ(c->lines().value(1), u"الدورة #٢ | ١١ من ١٦ حصة");
      }
      QWidget page;
      look.dress(page);
      page.setStyleSheet(QString());
      page.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&page);
      column->setContentsMargins(16, 16, 16, 16);
      c->setParent(&page);
      // release() passes ownership to the page, which deletes the card at the end of each round,
      // while the cubit it points to still exists.
      column->addWidget(c.release());
      // The stretch takes up the spare height, so the card keeps its natural size at the top of
      // the fixed 440 by 470 picture.
      column->addStretch(1);
      EXPECT_TRUE(quorvi::testing::renderToPng(
          page, quorvi::testing::screenshotPath(u"private_status_card_%1_%2.png"_s.arg(QString::fromLatin1(s.name), look.suffix())),
          QSize(440, 470)));
    }
  });
}

}  // namespace
}  // namespace quorvi
