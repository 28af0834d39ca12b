/*
 * Drives the sheets that apply, refund or correct a payment's credit, from typed amounts down to
 * the ledger rows. A sheet calls the actions made from a PaymentsManagementCubit, and the cubit
 * writes through a repository wrapper that can answer one call with a failure. The confirm dialog
 * and the student's dues are replaced in SetUp, so what a sheet shows and what the ledger holds
 * can be set apart on purpose. Retry tests submit the same sheet twice and then count what was
 * written.
 */
#include "features/finance/presentation/widgets/credit_sheets/credit_sheets.h"

#include "core/di/service_locator.h"
#include "core/error/app_error_kind.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"

#include "payment_sheets_fixture.h"
#include "backend_peer_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
namespace {


// Tests that need other dues or another correction impact replace that action before they build
// the sheet. The language is expected to be English unless a test switches it.
class CreditSheetsTest : public testing::PaymentSheetsFixture {
protected:
  void SetUp() override {
    PaymentSheetsFixture::SetUp();
    cubit = std::make_unique<PaymentsManagementCubit>(PaymentsManagementCubit::Dependencies{
        .payments = std::shared_ptr<PaymentRepository>(lossy.get(), [](PaymentRepository*) {})});
    actions = creditSheetActionsOf(*cubit);
    // Records the question and answers at once with the current confirmAnswer, which a test may
    // change between two submits. A destructive question gets a third part in the record.
    actions.confirm = [this](QWidget*, const QString& title, const QString& message, bool destructive) {
      asked << title + u'|' + message + (destructive ? "|destructive" : "");
      return QtFuture::makeReadyFuture(confirmAnswer);
    };
    // Open dues of the student: d1 owes 300, d2 owes 800, u1 is in USD.
    actions.studentFinance = [](const QString&) -> Result<StudentFinanceSnapshot> {
      // The student id is ignored. An EGP sheet has two reasons to drop a due here: u1 is in
      // another currency, and d0 has nothing left to pay.
      StudentFinanceSnapshot s;
      s.obligations = {testing::sheetDue("d1"), testing::sheetDue("u1", "USD"), testing::sheetDue("d2"), testing::sheetDue("d0")};
      s.balance.balances = {{.obligationId = "d1", .amount = 300, .remaining = 300},
                            {.obligationId = "u1", .amount = 900, .remaining = 900},
                            {.obligationId = "d2", .amount = 800, .remaining = 800},
                            {.obligationId = "d0", .amount = 100, .paid = 100, .remaining = 0}};
      return s;
    };
  }
  // Closed while the repository behind it still exists.
  void TearDown() override { cubit->close(); }

  std::unique_ptr<PaymentsManagementCubit> cubit;
  CreditSheetActions actions;
  QStringList asked;
  bool confirmAnswer = true;
};

TEST_F(CreditSheetsTest, ApplySheetPrefillsDuesOfThePaymentCurrencyAndBoundsTheTotal) {
  ApplyCreditToObligationSheet sheet(actions, 500, "EGP", "p1", "s1", "op-apply");
  EXPECT_EQ(sheet.rowIds(), (QStringList{"d1", "d2"}));
  // A row is prefilled with the smaller of its remainder and the whole credit, without regard to
  // the other rows: d1 gets 300 of 300, and d2 gets 500 of 800.
  EXPECT_EQ(sheet.amountText("d1"), "300");
  EXPECT_EQ(sheet.amountText("d2"), "500");
  sheet.setTicked("d1", true);
  sheet.setTicked("d2", true);
  // The ticked rows ask for 300 + 500 = 800 against a credit of 500. The sheet shows the shortfall
  // as -300, and submit refuses it without calling the repository.
  EXPECT_EQ(sheet.remainingBalance(), -300);
  EXPECT_TRUE(sheet.findChild<QLabel*>("apply-credit-remaining")->text().startsWith("-300"));
  sheet.submit();
  EXPECT_EQ(sheet.errorText(), "Amount exceeds available credit");
  EXPECT_EQ(lossy->recordCalls, 0);
  sheet.setAmountText("d2", "");
  sheet.setAmountText("d1", "");
  sheet.submit();  // every ticked row empty: nothing happens
  // The text is still the one from the refused submit above; a submit with nothing entered neither
  // clears nor replaces it.
  EXPECT_EQ(sheet.errorText(), "Amount exceeds available credit");

  // None of the dues is in SAR, so the list is empty, a label takes its place and there is nothing
  // to confirm.
  ApplyCreditToObligationSheet usd(actions, 500, "SAR", "p1", "s1", "op-apply");
  EXPECT_TRUE(usd.rowIds().isEmpty());
  EXPECT_NE(usd.findChild<QLabel*>("apply-credit-empty"), nullptr);
  EXPECT_FALSE(usd.confirmButton()->isEnabled());
}

TEST_F(CreditSheetsTest, ApplySheetReadsTheStudentFinanceTheContainerMakes) {
  // The container makes a new student-finance read per request (a factory).
  ExchangeRateService rates(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
  FinanceReadRepositoryImpl reads({.database = &c(), .rates = &rates});
  BillingRepositoryImpl billing(c());
  // A scope of its own keeps this registration away from other tests. The factory captures locals
  // by reference, so the scope is popped at the end while they are still alive.
  sl().pushNewScope(QStringLiteral("credit-sheets-test"));
  sl().registerFactory<GetStudentFinance>([&] {
    return std::make_unique<GetStudentFinance>(GetStudentFinance::Dependencies{.reads = &reads, .billing = &billing});
  });
  // Fresh actions are used here because the fixture's own have their student read replaced.
  const CreditSheetActions container = creditSheetActionsOf(*cubit);
  EXPECT_TRUE(container.studentFinance(QStringLiteral("s1")).has_value());
  ApplyCreditToObligationSheet sheet(container, 500, "EGP", "p1", "s1", "op-apply");
  EXPECT_TRUE(sheet.loadErrorText().isEmpty()) << sheet.loadErrorText().toStdString();
  ASSERT_TRUE(testing::waitForFuture(sl().popScope(), std::chrono::seconds(5)));
}

TEST_F(CreditSheetsTest, RefusalsReadTheirOwnReason) {
  struct Case {
    Failure failure;
    bool english;
    QString expected;
  };
  // Both refusals have the same failure kind, so the text has to be chosen by the refusal code.
  const Failure exceeds = paymentRefusalFailure(FailureKind::Database, PaymentRefusal::exceedsAvailableCredit,
                                                "Amount exceeds available credit.");
  const Failure overpaid = paymentRefusalFailure(FailureKind::Database, PaymentRefusal::obligationOverpaid,
                                                 "Allocation exceeds the obligation balance.");
  const Case cases[] = {
      {exceeds, true, "Amount exceeds available credit"},
      {exceeds, false, QStringLiteral(u"المبلغ أكبر من الرصيد المتاح")},
      {overpaid, true,
       "A due has less left on it than the amount given to it; it may have been paid meanwhile. Lower the amount, "
       "or open the sheet again."},
      {overpaid, false,
       QStringLiteral(u"المتبقي على أحد المستحقات أقل من المبلغ الموزع عليه، وربما دُفع في هذه الأثناء. قلّل "
                      u"المبلغ أو افتح النافذة من جديد.")},
      {WorkspacePermissionFailure::instance(), true,
       "Changing recorded payments needs the “Edit payments” permission. Ask the workspace owner for it."},
      // A text the ledger names no code for is not shown as it stands.
      {ValidationFailure("You do not have permission to edit payments."), true, "The finance change could not be saved."},
      {ValidationFailure("You do not have permission to edit payments."), false, QStringLiteral(u"تعذر حفظ التغيير المالي.")},
      {DatabaseFailure("SqliteException: database is locked"), true,
       AppErrorCopy::of(u"en", *AppErrorClassifier::classify("SqliteException: database is locked")).message},
  };
  // The lock error is expected to read as the app's general error copy does, while an uncoded
  // validation text gives way to a general sentence in the chosen language.
  for (const auto& c : cases) EXPECT_EQ(creditRefusalText(c.failure, c.english), c.expected) << c.failure.message().toStdString();
}

// Against the ledger: a due paid meanwhile refuses the settlement, and the
// sheet says why and what to do in its own language.
TEST_F(CreditSheetsTest, ALedgerRefusalOfTheApplySheetSaysWhyInItsLanguage) {
  // The ledger has 100 on d1 while the sheet is told 300. The credit of 500 covers the 300, so the
  // sheet's own limit passes it and the ledger is what refuses.
  addDue(Due{.id = "d1", .amount = 100});
  pay("p1", 500, {});
  const struct {
    const char* lang;
    QString expected;
  } cases[] = {
      {"en", "A due has less left on it than the amount given to it; it may have been paid meanwhile. Lower the "
             "amount, or open the sheet again."},
      {"ar", QStringLiteral(u"المتبقي على أحد المستحقات أقل من المبلغ الموزع عليه، وربما دُفع في هذه الأثناء. قلّل "
                            u"المبلغ أو افتح النافذة من جديد.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    // The sheet was read when d1 still owed 300.
    ApplyCreditToObligationSheet sheet(actions, 500, "EGP", "p1", "s1", QStringLiteral("op-apply-") + c.lang);
    sheet.setTicked("d1", true);
    ASSERT_EQ(sheet.amountText("d1"), "300");
    // The capture has to exist before the submit whose log line it checks.
    testing::LogCapture log;
    sheet.submit();
    EXPECT_EQ(sheet.errorText(), c.expected);
    EXPECT_TRUE(log.contains("[PaymentWrite] refused write=credit code=obligationOverpaid kind=DatabaseFailure"))
        << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(sheet.confirmButton()->isEnabled());
    // Nothing of the refused amount was written, so the Arabic round starts from the same ledger
    // as the English one.
    EXPECT_EQ(allocatedTo("d1"), 0);
    ASSERT_TRUE(testing::renderToPng(
        sheet, testing::screenshotPath(QStringLiteral("credit_apply_refused_%1.png").arg(c.lang)), {420, 520}));
  }
  useLanguage("en");
}

// The refund starts as the whole credit; a click and typing replace it.
TEST_F(CreditSheetsTest, TypingAfterAClickReplacesThePrefilledRefund) {
  QWidget window;
  window.resize(480, 500);
  auto* layout = new QVBoxLayout(&window);
  auto* sheet = new RefundCreditSheet(actions, 500, "p1", "op-refund-typed", &window);
  layout->addWidget(sheet);
  window.show();
  window.activateWindow();
  // A widget gets keyboard focus only in an active window, and the click below depends on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // As on the page, nothing in the sheet has focus until the teacher reaches it.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  QLineEdit* amount = sheet->amountField();
  QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
  ASSERT_TRUE(amount->hasFocus());
  // The selection may arrive after the click has been handled, so the test waits for it. Typing
  // without a selection would insert the digits into 500 instead of replacing it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return amount->selectedText() == "500"; })) << amount->selectedText().toStdString();
  QTest::keyClicks(amount, "200");
  EXPECT_EQ(amount->text(), "200");
}

TEST_F(CreditSheetsTest, ApplyRetryAfterALostAnswerSettlesOnce) {
  addDue(Due{.id = "d1", .amount = 300});
  pay("p1", 500, {});
  // One due that matches the ledger row above, so the amounts on the sheet are amounts the ledger
  // can accept.
  actions.studentFinance = [](const QString&) -> Result<StudentFinanceSnapshot> {
    StudentFinanceSnapshot s;
    s.obligations = {testing::sheetDue("d1")};
    s.balance.balances = {{.obligationId = "d1", .amount = 300, .remaining = 300}};
    return s;
  };
  ApplyCreditToObligationSheet sheet(actions, 500, "EGP", "p1", "s1", "44444444-4444-4444-8444-444444444444");
  bool done = false;
  QObject::connect(&sheet, &ApplyCreditToObligationSheet::succeeded, [&] { done = true; });
  sheet.setTicked("d1", true);
  // The first submit is answered with a failure. The sheet must then stay open for another try,
  // with its button enabled and an error that does not blame the amount.
  lossy->answerFailureOnce = true;
  sheet.submit();
  EXPECT_FALSE(done);
  EXPECT_FALSE(sheet.errorText().isEmpty());
  EXPECT_NE(sheet.errorText(), "Amount exceeds available credit");  // a technical failure says so
  EXPECT_TRUE(sheet.confirmButton()->isEnabled());
  sheet.submit();
  EXPECT_TRUE(done);
  // Two submits settle 300 once: d1 holds 300 and not 600, and 500 - 300 = 200 of the payment is
  // still free. The sheet was built once, so both tries carry the same id.
  EXPECT_EQ(allocatedTo("d1"), 300);
  EXPECT_EQ(billing().availableCreditForPayment("p1"), 200);
  EXPECT_FALSE(cubit->state().isBusy);
}

TEST_F(CreditSheetsTest, RefundBoundsAndARetryRefundsOnce) {
  pay("p1", 500, {});
  RefundCreditSheet sheet(actions, 500, "p1", "55555555-5555-4555-8555-555555555555");
  bool done = false;
  QObject::connect(&sheet, &RefundCreditSheet::succeeded, [&] { done = true; });
  EXPECT_EQ(sheet.amountField()->text(), "500");
  // One above the credit, empty and zero are refused with the same text. 500 itself, the whole
  // credit, is allowed further down.
  for (const QString& bad : {QStringLiteral("501"), QStringLiteral(""), QStringLiteral("0")}) {
    sheet.amountField()->setText(bad);
    sheet.submit();
    EXPECT_EQ(sheet.errorText(), "Amount exceeds available credit") << bad.toStdString();
  }
  EXPECT_TRUE(asked.isEmpty());  // refused before any dialog
  // Declining must leave the credit at 500. The fields keep their contents, so the later submits
  // send the same refund again.
  confirmAnswer = false;
  sheet.amountField()->setText("500");
  sheet.reasonField()->setText("   ");
  sheet.submit();
  // What follows the confirm answer may run on a later turn of the event loop, so events are
  // processed before the result is checked.
  testing::processEvents();
  // A refund has the same title and message and is not marked destructive, unlike a correction.
  EXPECT_EQ(asked, QStringList{"Refund to student|Refund to student"});
  EXPECT_FALSE(done);
  EXPECT_EQ(billing().availableCreditForPayment("p1"), 500);

  confirmAnswer = true;
  lossy->answerFailureOnce = true;
  sheet.submit();
  testing::processEvents();
  EXPECT_FALSE(done);
  sheet.submit();
  testing::processEvents();
  EXPECT_TRUE(done);
  EXPECT_EQ(billing().availableCreditForPayment("p1"), 0);
  // After one failed answer and one success there is a single reversal for the payment, and its
  // credit has gone from 500 to 0.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payment_reversals WHERE payment_id = 'p1'")->toInt64(), 1);
  // The reason typed above was three spaces, which is stored as NULL and not as blank text.
  EXPECT_TRUE(c().scalar("SELECT reason FROM payment_reversals WHERE payment_id = 'p1'")->isNull());
}

TEST_F(CreditSheetsTest, CorrectionWalksTheFreeCreditThenTheDuesInOrder) {
  // The parts add up: 700 allocated and 200 free make the 900 paid, and the two dues hold 300 +
  // 400 of the allocated part.
  const PaymentCorrectionImpact impact{.paymentAmount = 900, .allocatedAmount = 700, .availableCredit = 200,
                                       .currency = "EGP",
                                       .affectedObligations = {{"d1", "First", 300}, {"d2", "Second", 400}}};
  using Share = CorrectPaymentSheet::AffectedShare;
  struct Case {
    qint64 entered;
    std::vector<Share> expected;
  };
  // The free 200 is used first, so 150 and 200 touch no due and 201 takes 1 from d1. For 700, 500
  // is left after the credit: 300 from d1, then 200 from d2. With 5000 the shares stop at what the
  // dues hold.
  const Case cases[] = {
      {150, {}},
      {200, {}},
      {201, {{"d1", "First", 1}}},
      {700, {{"d1", "First", 300}, {"d2", "Second", 200}}},
      {5000, {{"d1", "First", 300}, {"d2", "Second", 400}}},
  };
  for (const auto& c : cases) EXPECT_EQ(CorrectPaymentSheet::affectedShares(impact, c.entered), c.expected) << c.entered;

  actions.impact = [&](const QString&) { return std::optional(impact); };
  CorrectPaymentSheet sheet(actions, 200, "EGP", 900, "p1", "op-correct");
  EXPECT_EQ(sheet.amountField()->text(), "900");
  // In order: the payment, its allocated part, its free credit, and what the payment would be
  // after the correction. The field starts at the full 900, so the last is 0; typing 150 makes it
  // 750.
  EXPECT_EQ(sheet.summaryValues(), (QStringList{"900 EGP", "700 EGP", "200 EGP", "0 EGP"}));
  sheet.amountField()->setText("150");
  EXPECT_EQ(sheet.summaryValues().last(), "750 EGP");
  EXPECT_TRUE(sheet.affectedLines().isEmpty());
  sheet.amountField()->setText("700");
  EXPECT_EQ(sheet.affectedLines(), (QStringList{QStringLiteral(u"First — 300 EGP"), QStringLiteral(u"Second — 200 EGP")}));
  // Both a missing reason and one of blanks keep the button off.
  EXPECT_FALSE(sheet.confirmButton()->isEnabled());  // no reason yet
  sheet.reasonField()->setText("  ");
  EXPECT_FALSE(sheet.confirmButton()->isEnabled());
  // One more than the payment of 900. The limit is the payment itself, not its free credit of 200,
  // since amounts on dues can be taken back too.
  sheet.amountField()->setText("901");
  sheet.submit();
  EXPECT_EQ(sheet.errorText(), "Amount exceeds available credit");

  // When the impact cannot be read, the limit falls back to the credit given to the sheet, 200,
  // and the allocated part shows as 0. The amount field still starts at 900.
  actions.impact = [](const QString&) { return std::optional<PaymentCorrectionImpact>(); };
  CorrectPaymentSheet failed(actions, 200, "EGP", 900, "p1", "op-correct");
  EXPECT_EQ(failed.amountField()->text(), "900");
  EXPECT_EQ(failed.correctableMaximum(), 200);
  EXPECT_EQ(failed.summaryValues(), (QStringList{"900 EGP", "0 EGP", "200 EGP", "0 EGP"}));
}

TEST_F(CreditSheetsTest, ACorrectionRetryAgainstTheLedgerReversesOnce) {
  addDue(Due{.id = "d1", .amount = 300});
  // 300 of the 500 lies on d1, which leaves 200 free. The impact action is not replaced here, so
  // the sheet works from these ledger rows.
  pay("p1", 500, {{"d1", 300}});
  CorrectPaymentSheet sheet(actions, 200, "EGP", 500, "p1", "66666666-6666-4666-8666-666666666666");
  bool done = false;
  QObject::connect(&sheet, &CorrectPaymentSheet::succeeded, [&] { done = true; });
  EXPECT_EQ(sheet.amountField()->text(), "500");
  // A correction of 300 uses the free 200 and needs 100 more, which is why one due is listed.
  sheet.amountField()->setText("300");
  EXPECT_EQ(sheet.affectedLines().size(), 1);
  sheet.reasonField()->setText("Typed twice");
  lossy->answerFailureOnce = true;
  sheet.submit();
  testing::processEvents();
  EXPECT_FALSE(done);
  EXPECT_TRUE(asked.last().endsWith("|destructive"));
  sheet.submit();
  testing::processEvents();
  EXPECT_TRUE(done);
  // The retry adds no second reversal, and the free credit ends at 0 rather than going below it.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM payment_reversals WHERE payment_id = 'p1'")->toInt64(), 1);
  EXPECT_EQ(billing().availableCreditForPayment("p1"), 0);
  // 200 came from the free credit, 100 back from the due.
  EXPECT_EQ(c().scalar("SELECT COALESCE(SUM(r.amount), 0) FROM payment_allocation_reversals r JOIN payment_allocations a "
                       "ON a.id = r.payment_allocation_id WHERE a.obligation_id = 'd1'")
                ->toInt64(),
            100);
}

// Pictures for both languages, in states worth seeing: a ticked due, a refused refund and a
// correction that reaches two dues. No sheet gets as far as writing, so they can share one id.
TEST_F(CreditSheetsTest, RendersEverySheetInBothLanguages) {
  const PaymentCorrectionImpact impact{.paymentAmount = 900, .allocatedAmount = 700, .availableCredit = 200,
                                       .currency = "EGP",
                                       .affectedObligations = {{"d1", "First", 300}, {"d2", "Second", 400}}};
  actions.impact = [&](const QString&) { return std::optional(impact); };
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    CreditSettlementActionSheet chooser;
    ASSERT_TRUE(testing::renderToPng(chooser, testing::screenshotPath(QStringLiteral("credit_chooser_%1.png").arg(lang)), {420, 260}));
    ApplyCreditToObligationSheet apply(actions, 500, "EGP", "p1", "s1", "op");
    apply.setTicked("d1", true);
    ASSERT_TRUE(testing::renderToPng(apply, testing::screenshotPath(QStringLiteral("credit_apply_%1.png").arg(lang)), {420, 520}));
    RefundCreditSheet refund(actions, 500, "p1", "op");
    refund.amountField()->setText("600");
    // 600 is above the credit of 500, so this submit puts the error text into the picture.
    refund.submit();
    ASSERT_TRUE(testing::renderToPng(refund, testing::screenshotPath(QStringLiteral("credit_refund_%1.png").arg(lang)), {420, 380}));
    CorrectPaymentSheet correct(actions, 200, "EGP", 900, "p1", "op");
    correct.amountField()->setText("700");
    ASSERT_TRUE(testing::renderToPng(correct, testing::screenshotPath(QStringLiteral("credit_correct_%1.png").arg(lang)), {420, 640}));
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
