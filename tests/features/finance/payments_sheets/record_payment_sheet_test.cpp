/*
 * Exercises the sheet where dues are ticked and one amount is spread over them, down to the rows
 * in the ledger. What the sheet lists and what the ledger holds are separate: inputs() feeds the
 * sheet, and a test that expects a payment must also add matching dues to the ledger. A submit
 * reports back through the cubit's state, the sheet's messages and the number of stored rows,
 * which the tests compare. Tests about focus, visible messages and notices put the sheet in a
 * shown window, while the others use it on its own.
 */
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "core/input/whole_amount_input_formatter.h"

#include "payment_sheets_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
namespace {


// Nothing has been paid yet, so the amount and the remainder are equal.
ObligationBalance recordSheetBalance(const QString& id, qint64 remaining) {
  return ObligationBalance{.obligationId = id, .amount = remaining, .paid = 0, .remaining = remaining};
}

class RecordPaymentSheetTest : public testing::PaymentSheetsFixture {
protected:
  // d1 600 and d2 700 in EGP, u1 300 in USD, in that order.
  RecordPaymentSheet::Inputs inputs(QStringList preselected = {}) {
    RecordPaymentSheet::Inputs in;
    in.studentId = QStringLiteral("s1");
    in.studentName = QStringLiteral("Ali");
    in.obligations = {testing::sheetDue("d1"), testing::sheetDue("d2"), testing::sheetDue("u1", "USD")};
    in.balances = {recordSheetBalance("d1", 600), recordSheetBalance("d2", 700), recordSheetBalance("u1", 300)};
    in.preselectedObligationIds = std::move(preselected);
    return in;
  }
  // Must keep the ids, amounts and currencies of inputs(). Only tests whose payment should reach
  // the ledger call it; the refusal test depends on these rows being absent.
  void addLedgerDues() {
    addDue(Due{.id = "d1", .amount = 600});
    addDue(Due{.id = "d2", .amount = 700});
    addDue(Due{.id = "u1", .amount = 300, .currency = "USD"});
  }
  void SetUp() override {
    // The base comes first because newRecordCubit dereferences the lossy repository that it
    // creates.
    PaymentSheetsFixture::SetUp();
    cubit = newRecordCubit();
  }
  // As a member of the derived class it is destroyed before the fixture's repositories, which it
  // uses. A sheet only borrows it.
  std::unique_ptr<RecordPaymentCubit> cubit;
};

TEST_F(RecordPaymentSheetTest, SpreadsTheAmountOverTickedDuesInListOrder) {
  const std::vector<BillingObligation> dues{testing::sheetDue("d1"), testing::sheetDue("d2"), testing::sheetDue("z")};
  const QHash<QString, ObligationBalance> balances{
      {"d1", recordSheetBalance("d1", 600)}, {"d2", recordSheetBalance("d2", 700)}, {"z", recordSheetBalance("z", 0)}};
  struct Case {
    qint64 amount;
    QStringList ticked;
    std::vector<AllocationRequest> expected;
  };
  // Each due takes up to its remainder before the next gets any: of 1000, d1 takes 600 and d2 the
  // 400 left. A due that would get nothing yields no entry, so z with 0 remaining and the unknown
  // id are skipped instead of producing allocations of 0.
  const Case cases[] = {
      {1000, {"d1", "d2"}, {{"d1", 600}, {"d2", 400}}},
      {2000, {"d1", "d2"}, {{"d1", 600}, {"d2", 700}}},  // 700 stays as credit
      {300, {"d1", "d2"}, {{"d1", 300}}},
      {1000, {"d2", "d1"}, {{"d1", 600}, {"d2", 400}}},  // list order, not tick order
      {500, {"z", "missing"}, {}},                      // nothing remaining: all credit
      {500, {"z", "d2"}, {{"d2", 500}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordPaymentSheet::spread(c.amount, dues, balances, c.ticked), c.expected) << c.amount;
}

TEST_F(RecordPaymentSheetTest, KeepsOneCurrencyInTheSelection) {
  struct Case {
    QStringList preselected;
    QStringList expected;
    QString currency;
  };
  // The first preselected due that exists sets the currency, and dues in another currency are
  // dropped: with d1 first u1 falls out, with u1 first d1 does. An unknown id such as "gone" has
  // no say in it. With nothing ticked the currency is EGP.
  const Case cases[] = {
      {{"d1", "u1", "d2"}, {"d1", "d2"}, "EGP"},
      {{"u1", "d1"}, {"u1"}, "USD"},
      {{"gone", "d2"}, {"d2"}, "EGP"},
      {{}, {}, "EGP"},  // three payable dues: nothing ticked at start
  };
  for (const auto& c : cases) {
    RecordPaymentSheet sheet(inputs(c.preselected), *cubit, QStringLiteral("op"));
    EXPECT_EQ(sheet.selectedIds(), c.expected);
    EXPECT_EQ(sheet.paymentCurrency(), c.currency);
  }

  RecordPaymentSheet sheet(inputs({"d1", "d2"}), *cubit, QStringLiteral("op"));
  // The prefilled amount is the sum of what the ticked dues still owe, 600 plus 700.
  EXPECT_EQ(sheet.amountField()->text(), "1300");
  // Ticking a due in another currency replaces the selection and does not mix the two, so the
  // amount drops from 1300 to the 300 of u1.
  sheet.toggle("u1", true);
  EXPECT_EQ(sheet.selectedIds(), QStringList{"u1"});
  EXPECT_EQ(sheet.amountField()->text(), "300");
  EXPECT_EQ(sheet.findChild<QLabel*>("record-payment-remaining")->text(), "Remaining: 300 $");
  // With no due ticked the amount falls to 0 and there is no remainder to fill in.
  sheet.toggle("u1", false);
  EXPECT_EQ(sheet.amountField()->text(), "0");
  EXPECT_FALSE(sheet.fillRemainingButton()->isEnabled());

  // In Arabic the amount is written as every Arabic amount is.
  useLanguage("ar");
  // A new sheet is built because the check is about one opened in Arabic, not about switching an
  // open sheet.
  RecordPaymentSheet arabic(inputs({"d1", "d2"}), *cubit, QStringLiteral("op"));
  EXPECT_EQ(arabic.findChild<QLabel*>("record-payment-remaining")->text(), QStringLiteral(u"المتبقي: ١,٣٠٠ ج.م"));
}

TEST_F(RecordPaymentSheetTest, OpensWithTheOnlyPayableDueAndReadsWholeAmounts) {
  auto in = inputs();
  // Only d1 stays listed. The balances of the other two remain, which shows that a balance without
  // its due does not count as payable.
  in.obligations.resize(1);
  RecordPaymentSheet sheet(std::move(in), *cubit, QStringLiteral("op"));
  EXPECT_EQ(sheet.selectedIds(), QStringList{"d1"});
  EXPECT_EQ(sheet.amountField()->text(), "600");

  struct Case {
    QString typed;
    std::optional<qint64> read;
  };
  // A sign or a decimal point is kept as typed and read as no amount:
  // never 5 for "-5" or 125 for "12.5".
  const Case cases[] = {{QStringLiteral(u"١٢٣"), 123}, {"1,500", 1500}, {"-5", std::nullopt}, {"12.5", std::nullopt},
                        {"abc", std::nullopt}, {"99999999999999999999", std::nullopt}, {"", std::nullopt}};
  // Arabic digits read like Latin ones, and the comma in 1,500 is taken as grouping. The number of
  // twenty nines does not fit in a qint64 and must read as no amount, not as a wrapped or clipped
  // one.
  for (const auto& c : cases) {
    sheet.amountField()->clear();
    // Characters arrive one at a time as key presses, so the field handles them as it does typing,
    // where setText would replace the text in one go.
    for (const QChar ch : c.typed) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(sheet.amountField(), &press);
    }
    EXPECT_EQ(paymentSheetAmount(sheet.amountField()), c.read) << c.typed.toStdString();
    // The length is compared with the normalized text, so a change made by normalize is allowed
    // while a character lost in typing is caught. The overlong number is left out of this check.
    if (!c.typed.isEmpty() && c.typed != "99999999999999999999") {
      EXPECT_EQ(sheet.amountField()->text().size(), WholeAmountInputFormatter::normalize(c.typed).size())
          << c.typed.toStdString() << ": nothing typed is dropped";
    }
  }
}

TEST_F(RecordPaymentSheetTest, ConfirmSaysWhyNothingCanBeRecorded) {
  useLanguage("en");
  struct Case {
    const char* name;
    QStringList dues;  // of the inputs, kept
    QStringList ticked;
    QString amount;
    QString problem;
  };
  // Each case has one reason to be refused, and the message must name that one. Problems of the
  // amount come with a ticked due; problems of the dues come with a valid 100.
  const Case cases[] = {
      {"an amount of 0", {"d1"}, {"d1"}, "0", "A payment of 0 cannot be recorded: enter at least 1."},
      {"a decimal amount", {"d1"}, {"d1"}, "12.5", "Amounts are whole numbers: remove the decimal point."},
      {"a negative amount", {"d1"}, {"d1"}, "-50", "Enter the amount without a sign."},
      {"no amount", {"d1"}, {"d1"}, "", "Enter a valid amount"},
      {"nothing owed", {}, {}, "100", "Nothing is owed: there is no due to record this payment for."},
      {"no due ticked", {"d1", "d2"}, {}, "100", "Choose the dues this payment is for."},
  };
  for (const Case& c : cases) {
    auto in = inputs();
    // Removing all dues gives "nothing owed", which must read differently from dues that are
    // listed but not ticked.
    std::erase_if(in.obligations, [&](const BillingObligation& o) { return !c.dues.contains(o.id); });
    RecordPaymentSheet sheet(std::move(in), *cubit, QStringLiteral("op"));
    // The sheet may tick a due by itself, as it does when only one is payable, so the selection is
    // brought down to what the case wants.
    for (const QString& id : sheet.selectedIds())
      if (!c.ticked.contains(id)) sheet.toggle(id, false);
    // Set after the ticks, since toggling a due rewrites the amount.
    sheet.amountField()->setText(c.amount);
    sheet.submit();
    EXPECT_EQ(sheet.submitProblem(), c.problem) << c.name;
    // The counter runs on through all cases, so 0 here also covers the ones before.
    EXPECT_EQ(lossy->recordCalls, 0) << c.name;
  }
}

TEST_F(RecordPaymentSheetTest, ADoublePressRecordsOnceAndConfirmIsOffWhileSaving) {
  addLedgerDues();
  RecordPaymentSheet sheet(inputs({"d1", "d2"}), *cubit, QStringLiteral("11111111-1111-4111-8111-111111111111"));
  sheet.amountField()->setText("1000");
  std::vector<bool> confirmEnabledWhileSaving;
  // The saving state is over by the time submit returns, so the button can only be observed from a
  // listener.
  auto sub = cubit->listen([&](const RecordPaymentState& s) {
    if (std::holds_alternative<RecordPaymentSaving>(s))
      confirmEnabledWhileSaving.push_back(sheet.confirmButton()->isEnabled());
  });
  sheet.submit();
  // The first submit has already finished here, as the whole road runs inside the call. The second
  // must still be ignored, or the same entries would be sent again.
  sheet.submit();
  // One call, not two: the sheet itself stops the second press and does not lean on the ledger to
  // recognise a repeated operation id.
  EXPECT_EQ(lossy->recordCalls, 1);
  EXPECT_EQ(confirmEnabledWhileSaving, std::vector<bool>{false});
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocatedTo("d1"), 600);
  EXPECT_EQ(allocatedTo("d2"), 400);
}

TEST_F(RecordPaymentSheetTest, ARetryAfterALostAnswerReusesTheOperationIdAndLeavesOneRow) {
  addLedgerDues();
  const QString op = QStringLiteral("22222222-2222-4222-8222-222222222222");
  // The operation id is fixed when the sheet is built, which is what lets a later submit count as
  // the same payment.
  RecordPaymentSheet sheet(inputs({"d1"}), *cubit, op);
  lossy->answerFailureOnce = true;
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentError>(cubit->state()));
  // After a failure the sheet must stay ready for a retry: the button is on and the 600 is still
  // in the field.
  EXPECT_TRUE(sheet.confirmButton()->isEnabled());
  EXPECT_EQ(sheet.amountField()->text(), "600");
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(cubit->state()));
  // Unlike the double press, both submits reach the repository here. The single row comes from the
  // ledger recognising the operation id.
  EXPECT_EQ(lossy->recordCalls, 2);
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(sheet.buildRequest(600).operationId, op);
}

TEST_F(RecordPaymentSheetTest, AsksForTheMissingRateInPlaceThenRecordsWithTheSameEntries) {
  struct Case {
    const char* lang;
    QString currency;
    QString typedRate;
    QString expectedText;
  };
  const Case cases[] = {
      {"en", "JPY", "0.33", "No exchange rate is known for JPY to EGP"},
      {"ar", "CNY", QStringLiteral(u"٦٫٨"), QStringLiteral(u"لا يوجد سعر صرف معروف من CNY إلى EGP")},
  };
  // Both cases write to the same database, so the expected row count carries over from one to the
  // next.
  qint64 recorded = 0;
  for (const auto& c : cases) {
    useLanguage(c.lang);
    const QString due = QStringLiteral("due-") + c.currency;
    addDue(Due{.id = due, .amount = 5000, .currency = c.currency});
    // The listed dues and balances are replaced just below. Only the student and the preselected
    // id are kept from here.
    RecordPaymentSheet::Inputs in = inputs({due});
    in.obligations = {testing::sheetDue(due, c.currency)};
    in.balances = {recordSheetBalance(due, 5000)};
    auto local = newRecordCubit();
    // The first letters of the currency complete the id and make it differ between the cases. With
    // a shared id the second payment would pass for a retry of the first.
    RecordPaymentSheet sheet(in, *local, QStringLiteral("33333333-3333-4333-8333-3333333333") + c.currency.left(2));
    sheet.amountField()->setText("3000");
    sheet.submit();
    // Points into the cubit's current state, so it is read before Apply moves the cubit on.
    const auto* error = std::get_if<RecordPaymentError>(&local->state());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->missingRate, (MissingExchangeRate{c.currency, "EGP"}));
    auto* box = sheet.findChild<PaymentRateRequestBox*>();
    ASSERT_FALSE(box->isHidden());
    EXPECT_TRUE(box->messageText().contains(c.expectedText)) << box->messageText().toStdString();
    // A missing rate stops the payment before anything is stored.
    EXPECT_EQ(paymentCount(), recorded);
    ASSERT_TRUE(testing::renderToPng(
        sheet, testing::screenshotPath(QStringLiteral("record_payment_sheet_rate_%1.png").arg(c.lang)), {420, 760}));
    box->rateField()->setText("0");
    box->applyButton()->click();  // not above 0: nothing is stored or sent
    EXPECT_EQ(paymentCount(), recorded);
    // The Arabic case types 6.8 with Arabic digits and the Arabic decimal sign, so the rate field
    // has to read those as well.
    box->rateField()->setText(c.typedRate);
    box->applyButton()->click();
    ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(local->state()));
    EXPECT_EQ(paymentCount(), ++recorded);
    EXPECT_EQ(sheet.amountField()->text(), "3000");
    // The allocation is the 3000 typed, in the currency of the due; the rate does not change it.
    EXPECT_EQ(allocatedTo(due), 3000);
  }
  useLanguage("en");
}

// The ledger's refusal reaches the teacher as its reason and what to do,
// in the sheet's language; the log keeps the ledger's own words.
TEST_F(RecordPaymentSheetTest, ALedgerRefusalSaysWhyInTheSheetsLanguage) {
  struct Case {
    const char* lang;
    QString expected;
  };
  const Case cases[] = {
      {"en", QStringLiteral("This student owes no lesson fee right now, so there is nothing to record this payment "
                            "against. Record it once a fee is due.")},
      {"ar", QStringLiteral(u"لا توجد على هذا الطالب رسوم دروس مستحقة الآن، فلا يوجد ما تُسجَّل عليه هذه الدفعة. "
                            u"سجّلها عندما تستحق عليه رسوم.")},
  };
  // The sheet still lists d1, which the ledger no longer holds as open.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    // The notice is looked up through the window, so the sheet needs a real parent here.
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(480, 760);
    auto* layout = new QVBoxLayout(&window);
    auto local = newRecordCubit();
    auto* sheet = new RecordPaymentSheet(inputs({"d1"}), *local, QStringLiteral("op-") + c.lang, &window);
    layout->addWidget(sheet);
    window.show();
    // Capture starts right before the submit, so that the refusal is logged while it runs.
    testing::LogCapture log;
    sheet->submit();
    AppSnackBarNotice* notice = AppSnackBarHost::of(&window).current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), c.expected);
    EXPECT_TRUE(log.contains(QStringLiteral("[PaymentWrite] refused write=record code=noPayableObligation "
                                            "kind=ValidationFailure message=\"No payable lesson obligation exists.\"")))
        << log.lines().join(u'\n').toStdString();
    // A refusal leaves no row behind, and the sheet keeps its amount with Confirm on, so the
    // payment can be tried again.
    EXPECT_EQ(paymentCount(), 0);
    EXPECT_TRUE(sheet->confirmButton()->isEnabled());
    EXPECT_EQ(sheet->amountField()->text(), "600");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->graphicsEffect() == nullptr; }));  // faded in
    ASSERT_TRUE(testing::renderToPng(
        window, testing::screenshotPath(QStringLiteral("record_payment_sheet_refused_%1.png").arg(c.lang))));
  }
  useLanguage("en");
}

// Typing into a prefilled amount replaces it, whether the field was reached
// by a click or by Tab: 400 typed over 400 is 400, not 400400.
TEST_F(RecordPaymentSheetTest, ATypedAmountReplacesThePrefilledOneAfterAClickOrTab) {
  for (const bool byTab : {true, false}) {
    SCOPED_TRACE(byTab ? "tab" : "click");
    QWidget window;
    // Unlike the other windows this one really appears on the screen, because keyboard focus needs
    // an active window.
    window.resize(480, 900);
    auto* layout = new QVBoxLayout(&window);
    auto in = inputs();
    in.obligations.resize(1);
    // Prefilled and typed amounts are the same on purpose: a replaced text reads 400 and an
    // appended one 400400, so the two cannot be confused.
    in.balances = {recordSheetBalance("d1", 400)};
    auto* sheet = new RecordPaymentSheet(std::move(in), *cubit, QStringLiteral("op"), &window);
    layout->addWidget(sheet);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As on the page, nothing in the sheet has focus until the teacher reaches it.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QLineEdit* amount = sheet->amountField();
    ASSERT_EQ(amount->text(), "400");
    if (byTab) {
      // From the control before it in the sheet's tab order.
      QWidget* before = amount->previousInFocusChain();
      // Walks back past controls that Tab would skip: hidden, disabled or without tab focus.
      // Coming round to the amount field ends the loop, and the check after it then fails.
      while (before != amount && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() && before->isEnabled()))
        before = before->previousInFocusChain();
      ASSERT_NE(before, amount);
      // Focus is placed here by code, so that the key press below is the only Tab and it is what
      // enters the amount field.
      before->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(before, Qt::Key_Tab);
    } else {
      QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
    }
    ASSERT_TRUE(amount->hasFocus());
    // The selection may follow the focus a moment later, so it is waited for before typing starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return amount->selectedText() == "400"; })) << amount->selectedText().toStdString();
    QTest::keyClicks(amount, "400");
    EXPECT_EQ(amount->text(), "400");
    EXPECT_EQ(paymentSheetAmount(amount), 400);
    // A second click in the focused field places the cursor as usual.
    QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
    // Lets a delayed selection happen first; otherwise the check could pass too early.
    testing::processEvents();
    EXPECT_FALSE(amount->hasSelectedText()) << amount->selectedText().toStdString();
  }
}

// A decimal amount is refused once, under the field, not again by Confirm.
TEST_F(RecordPaymentSheetTest, AWholeAmountRefusalIsSaidOnceUnderTheAmount) {
  useLanguage("ar");
  const QString refusal = QStringLiteral(u"المبالغ أرقام صحيحة: احذف العلامة العشرية.");
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(480, 760);
  auto* layout = new QVBoxLayout(&window);
  auto* sheet = new RecordPaymentSheet(inputs({"d1"}), *cubit, QStringLiteral("op"), &window);
  layout->addWidget(sheet);
  window.show();
  // Counts occurrences of the text in visible labels, so a repeat is caught both in a second label
  // and within one. Labels are only visible once the window is shown.
  const auto shownCount = [&] {
    int count = 0;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
      if (label->isVisible()) count += int(label->text().count(refusal));
    return count;
  };
  // The prefilled 600 is removed first, so that the field holds only what is typed.
  sheet->amountField()->clear();
  QTest::keyClicks(sheet->amountField(), "12.5");
  EXPECT_EQ(sheet->amountField()->text(), "12.5");
  EXPECT_EQ(shownCount(), 1);
  sheet->submit();
  EXPECT_EQ(shownCount(), 1);
  EXPECT_EQ(sheet->submitProblem(), refusal);  // said, once, by the field
  EXPECT_EQ(lossy->recordCalls, 0);
  ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("record_payment_sheet_decimal_ar.png"))));
  // An amount of 0 is the sheet's own problem, said under the field too.
  sheet->amountField()->setText("0");
  sheet->submit();
  EXPECT_EQ(sheet->findChild<QLabel*>("record-payment-problem")->isVisible(), true);
  // The decimal message must disappear with the text that caused it.
  EXPECT_EQ(shownCount(), 0);
  useLanguage("en");
}

TEST_F(RecordPaymentSheetTest, RendersInBothLanguagesAndThemes) {
  for (const char* lang : {"en", "ar"})
    for (const bool dark : {false, true}) {
      useLanguage(lang, dark);
      auto in = inputs({"d1", "d2"});
      // Only d1 belongs to a group, so the picture shows a due with a group name next to one
      // without.
      in.groupNames = {{"g1", "Group one"}};
      in.obligations[0].groupId = QStringLiteral("g1");
      RecordPaymentSheet sheet(std::move(in), *cubit, QStringLiteral("op"));
      const QString name = QStringLiteral("record_payment_sheet_%1_%2.png").arg(lang, dark ? "dark" : "light");
      ASSERT_TRUE(testing::renderToPng(sheet, testing::screenshotPath(name), {420, 720}));
    }
  // Also returns to the light theme, since `dark` is false by default.
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
