// The adjust-due sheet and the settle flow over the balance adjustment
// service of a temp database (or a scripted write where the answer is
// the point).
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/widgets/student_finance/adjust_due_sheet.h"
#include "features/finance/presentation/widgets/student_finance/settle_balance_flow.h"

#include "student_finance_state_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;

// Describes a due that may already be discounted: original 100, adjusted 80 and paid 60 leave 20.
// Nothing is stored, so a test that saves through the service must add a matching due itself. The
// status is partial whatever the amounts say.
FinanceDetailItem adjustSheetItem(const QString& id, qint64 original, qint64 adjusted, qint64 paid,
                             const QString& currency = u"EGP"_s) {
  FinanceDetailItem item;
  item.obligation.id = id;
  item.obligation.studentId = u"s1"_s;
  item.obligation.originalAmount = original;
  item.obligation.adjustedAmount = adjusted;
  item.obligation.currency = currency;
  item.balance = ObligationBalance{id, adjusted, paid, std::max<qint64>(0, adjusted - paid), PaymentStatus::partial};
  return item;
}

class AdjustDueSheetTest : public testing::StudentFinanceStateFixture {
protected:
  // Sends the save to the real service over the fixture's database. Tests about the answer pass a
  // scripted write instead, and those that save nothing pass an empty one.
  AdjustDueSheet::SetDueAmount serviceWrite() {
    return [this](qint64 amount, const QString& due, const QString& student, const QString& op) {
      return adjustments->setDueAmount(amount, due, student, op);
    };
  }
  // Returns the content, not the sheet around it, and owns neither: once sheetGone is true the
  // pointer must not be used.
  AdjustDueSheet* open(const FinanceDetailItem& item, AdjustDueSheet::SetDueAmount write) {
    AppBottomSheet* sheet = showAdjustDueSheet(window.get(), item, u"s1"_s, u"Monthly fee"_s, std::move(write));
    // Clears what the previous sheet left behind, so that waiting for sheetGone speaks of the
    // sheet just opened.
    sheetGone = false;
    QObject::connect(sheet, &AppBottomSheet::finished, [this] { sheetGone = true; });
    return qobject_cast<AdjustDueSheet*>(sheet->content());
  }
  bool sheetGone = false;
};

TEST_F(AdjustDueSheetTest, NewAmount) {
  struct Case {
    const char* name;
    qint64 original;
    AdjustDueMode mode;
    const char* text;
    qint64 expected;
  };
  // The discount is rounded down, so the due keeps the fraction: 15 % of 250 is 37.5, taken as 37,
  // which leaves 213. A discount above the original stops at 0. Text that is no number means no
  // discount, but twenty digits, too many for 64 bits, still count as a huge number and give 0.
  // Blanks around the number are ignored.
  const Case cases[] = {
      {"15 % of 250 rounds the discount down", 250, AdjustDueMode::percentage, "15", 213},
      {"10 % from the original, not the discounted 80", 100, AdjustDueMode::percentage, "10", 90},
      {"empty field", 250, AdjustDueMode::percentage, "", 250},
      {"0 %", 250, AdjustDueMode::percentage, "0", 250},
      {"100 %", 250, AdjustDueMode::percentage, "100", 0},
      {"above 100 %", 250, AdjustDueMode::percentage, "150", 0},
      {"amount", 250, AdjustDueMode::fixed, " 40 ", 210},
      {"amount above the original", 250, AdjustDueMode::fixed, "900", 0},
      {"too many digits to read", 250, AdjustDueMode::fixed, "99999999999999999999", 0},
      {"not a number", 250, AdjustDueMode::fixed, "x", 250},
      {"exempt ignores the field", 250, AdjustDueMode::exempt, "15", 0},
  };
  for (const Case& k : cases)
    EXPECT_EQ(AdjustDueSheet::newAmountFor(k.original, k.mode, QString::fromLatin1(k.text)), k.expected) << k.name;

  // On the sheet: the typed number stays across modes and is read again;
  // exempt hides the field and hands all that was paid back to credit.
  AdjustDueSheet* sheet = open(adjustSheetItem(u"d1"_s, 100, 80, 60), {});
  sheet->field()->setText(u"10"_s);
  // Ten percent comes off the original 100 and not off the adjusted 80, which would give 72.
  EXPECT_EQ(sheet->newAmount(), 90);
  EXPECT_EQ(sheet->requiredText(), u"90 EGP"_s);
  // The 60 already paid fit under the new 90, so nothing goes back.
  EXPECT_TRUE(sheet->creditNoteText().isEmpty());
  sheet->setMode(AdjustDueMode::fixed);
  EXPECT_EQ(sheet->field()->text(), u"10"_s);
  // The same 10 is now an amount: 100 - 10 is 90 again.
  EXPECT_EQ(sheet->newAmount(), 90);
  sheet->field()->setText(u"50"_s);
  // 100 - 50 lowers the due to 50, and 60 were paid, so 10 are too much.
  EXPECT_EQ(sheet->creditNoteText(), u"10 EGP of the paid money returns to the student's credit."_s);
  sheet->setMode(AdjustDueMode::exempt);
  EXPECT_TRUE(sheet->field()->isHidden());
  EXPECT_EQ(sheet->newAmount(), 0);
  EXPECT_EQ(sheet->creditNoteText(), u"60 EGP of the paid money returns to the student's credit."_s);
}

TEST_F(AdjustDueSheetTest, AFailedSaveSaysSoAndKeepsTheSheetOpen) {
  struct Case {
    const char* name;
    Result<bool> answer;
    SnackBarType notice;
    // Left empty where the wording is not pinned down; then the type of the notice is checked and
    // its text is not.
    QString message;
    bool closes;
  };
  // Both true and false are successes: false says the due already had that amount, and the sheet
  // closes just the same. An error is what keeps it open.
  const Case cases[] = {
      {"changed", true, SnackBarType::success, u"Due updated"_s, true},
      {"already that amount", false, SnackBarType::success, u"Due updated"_s, true},
      {"gone", failed<bool>(ValidationFailure(u"This due no longer exists."_s)), SnackBarType::error,
       u"This due no longer exists."_s, false},
      {"refused", failed<bool>(WorkspacePermissionFailure::instance()), SnackBarType::error,
       WorkspacePermissionFailure::constantMessage(), false},
      {"database error", failed<bool>(DatabaseFailure(u"database is locked"_s)), SnackBarType::error, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QStringList ops;
    // The scripted write notes the operation id of each save. It captures ops and the case by
    // reference, which holds because the sheet is closed before the iteration ends.
    AdjustDueSheet* sheet = open(adjustSheetItem(u"d1"_s, 250, 250, 0), [&](qint64, const QString&, const QString&,
                                                                          const QString& op) {
      ops << op;
      return k.answer;
    });
    // Turns null when the sheet is deleted, so the test can check for that before it touches the
    // plain pointer again.
    QPointer<AdjustDueSheet> alive(sheet);
    sheet->field()->setText(u"15"_s);
    sheet->save();
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->type(), k.notice);
    if (!k.message.isEmpty()) { EXPECT_EQ(notice()->message(), k.message); }
    // For the failing rows sheetGone is false from the start, so this does not wait; the check of
    // alive below shows that the sheet is still there.
    ASSERT_TRUE(waitFor([&] { return sheetGone == k.closes; }));
    if (k.closes) continue;
    ASSERT_TRUE(alive);
    // A failed save must leave the saving state and free the button, or the user could not try
    // again.
    EXPECT_FALSE(sheet->isSaving());
    EXPECT_TRUE(sheet->saveButton()->isInteractive());
    sheet->save();  // the retry carries the same operation id
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0], ops[1]);
    EXPECT_EQ(ops[0], sheet->operationId());
    // Closed by hand and awaited, so the next case starts without this sheet on the window.
    AppBottomSheet::closeEnclosing(sheet);
    ASSERT_TRUE(waitFor([&] { return sheetGone; }));
  }
}

TEST_F(AdjustDueSheetTest, ARetryAfterAFailureChangesTheDueOnce) {
  addDue(u"d1"_s, 250);
  // The due is paid in full, so any cut in its amount must give money back.
  pay(u"p1"_s, 250, {{u"d1"_s, 250}});
  AdjustDueSheet* sheet = open(adjustSheetItem(u"d1"_s, 250, 250, 250), serviceWrite());
  sheet->setMode(AdjustDueMode::fixed);
  sheet->field()->setText(u"100"_s);

  // Writes to this due fail until restoreDueWrites, which makes the first save fail inside the
  // real service.
  failDueWrites(u"d1"_s);
  sheet->save();
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_FALSE(sheetGone);
  // Price and publish count are as before the save, so the failure left nothing half done.
  EXPECT_EQ(pricing(u"d1"_s), u"250|-|-|0"_s);
  EXPECT_EQ(publishes, 0);

  restoreDueWrites(u"d1"_s);
  // Read before the save, since a successful one closes the sheet and the pointer may then be
  // dead.
  const QString op = sheet->operationId();
  sheet->save();
  EXPECT_EQ(notice()->message(), u"Due updated"_s);
  ASSERT_TRUE(waitFor([&] { return sheetGone; }));
  // 250 - 100 leaves 150, set by hand with a discount of 100.
  EXPECT_EQ(pricing(u"d1"_s), u"150|manual|100|0"_s);
  // 250 were paid on a due that is now 150, so 100 of payment p1 are taken back from it.
  EXPECT_EQ(reversalsOf(u"d1"_s), QStringList{u"p1|100|manual_adjustment"_s});
  // The same request again (a double press that got through) writes nothing.
  EXPECT_EQ(adjustments->setDueAmount(150, u"d1"_s, u"s1"_s, op), true);
  EXPECT_EQ(reversalsOf(u"d1"_s), QStringList{u"p1|100|manual_adjustment"_s});
  // One publish in total: neither the failed save nor the repeated request added one.
  EXPECT_EQ(publishes, 1);
  expectSound();
}

TEST_F(AdjustDueSheetTest, AGoneDueIsAFailureNotUnchanged) {
  // The row is there but marked deleted, which differs from the id that was never stored, tried at
  // the end.
  addDue(Due{.id = u"gone"_s, .amount = 250, .deleted = true});
  AdjustDueSheet* sheet = open(adjustSheetItem(u"gone"_s, 250, 250, 0), serviceWrite());
  // Asks for a real change, so the failure cannot be confused with a due that already has that
  // amount.
  sheet->field()->setText(u"10"_s);
  sheet->save();
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), u"This due no longer exists."_s);
  EXPECT_FALSE(sheetGone);
  // An unknown id gets the same kind of failure, asked of the service directly.
  EXPECT_EQ(adjustments->setDueAmount(10, u"missing"_s, u"s1"_s).error().kind(), FailureKind::Validation);
}

TEST_F(AdjustDueSheetTest, Renders) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      useLanguage(lang, dark);
      // The write is empty because the test never saves.
      AdjustDueSheet* sheet = open(adjustSheetItem(u"d1"_s, 250, 250, 200), {});
      sheet->field()->setText(u"30"_s);
      testing::processEvents();
      // A picture taken during the slide-in would show the sheet part way and differ from run to
      // run.
      ASSERT_TRUE(testing::waitForAnimationsToEnd(*window)) << "the sheet's slide-in ends";
      const QString name = u"student_finance_adjust_sheet_%1_%2.png"_s.arg(QString::fromLatin1(lang),
                                                                           dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name)));
      AppBottomSheet::closeEnclosing(sheet);
      // Awaited before the next sheet opens, because open resets sheetGone and the old sheet would
      // then be lost track of.
      ASSERT_TRUE(waitFor([&] { return sheetGone; }));
    }
  }
}

class ConfirmSettleBalanceTest : public testing::StudentFinanceStateFixture {
protected:
  // The future finishes when the flow is over, dialog included, so a test keeps it, answers the
  // dialog and then waits.
  QFuture<void> settle() { return confirmSettleBalance(window.get(), u"EGP"_s, u"s1"_s, actions()); }
  SettleBalanceActions actions() {
    return SettleBalanceActions{
        .preview = [this](const QString& s) { return adjustments->previewSettlement(s); },
        .settle = [this](const QString& s) { return adjustments->settleBalance(s); },
    };
  }
  // Waits for the dialog to be visible and gives null when none shows in time, so callers assert
  // on it before they press anything.
  ConfirmationDialog* dialog() {
    ConfirmationDialog* d = nullptr;
    waitFor([&] { return (d = shown<ConfirmationDialog>()) != nullptr; });
    return d;
  }
};

TEST_F(ConfirmSettleBalanceTest, NothingOwedSaysSoWithoutAsking) {
  addMonthlyDue(u"paid"_s, 200, 0);
  pay(u"p1"_s, 200, {{u"paid"_s, 200}});
  addMonthlyDue(u"next"_s, 300, 1);  // a later month is not owed yet
  // The whole database is compared before and after, so a write to any table would show.
  const QStringList before = dumpDatabase(c());
  // Nothing is awaited: with nothing to settle, the notice has to be there when the call returns.
  settle();
  EXPECT_EQ(shown<ConfirmationDialog>(), nullptr);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::info);
  EXPECT_EQ(notice()->message(), u"Nothing is owed"_s);
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(ConfirmSettleBalanceTest, CancelWritesNothing) {
  addMonthlyDue(u"now"_s, 400, 0);
  const QStringList before = dumpDatabase(c());
  QFuture<void> done = settle();
  ConfirmationDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  d->cancelButton()->click();
  // The flow has ended before the dump is compared, so a write made after the cancel would still
  // be caught.
  ASSERT_TRUE(waitFor([&] { return done.isFinished(); }));
  EXPECT_EQ(dumpDatabase(c()), before);
  // Cancelling may leave no notice at all; what is ruled out is the one that claims success.
  EXPECT_TRUE(notice() == nullptr || notice()->message() != u"Balance settled"_s);
  EXPECT_EQ(publishes, 0);
}

TEST_F(ConfirmSettleBalanceTest, TwoCurrenciesAreNamedApartAndSettledTogether) {
  addMonthlyDue(u"egp"_s, 400, 0);
  // A due of last month, so it falls within what is owed up to this month.
  addDue(Due{.id = u"usd"_s, .amount = 30, .currency = u"USD"_s, .billingMode = u"monthly"_s,
             .month = monthFromNow(-1).month, .year = monthFromNow(-1).year});
  pay(u"p1"_s, 100, {{u"egp"_s, 100}});
  QFuture<void> done = settle();
  ConfirmationDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  auto* message = qobject_cast<StyledText*>(d->content());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(d->titleText()->text(), u"Settle student balance"_s);
  // 400 - 100 leaves 300 EGP, and the 30 dollars stand beside it. They are not added up to 330.
  EXPECT_TRUE(message->text().startsWith(u"The amount still owed up to this month (300 EGP, 30 $) will be waived"_s))
      << message->text().toStdString();
  EXPECT_EQ(d->confirmButton()->label(), u"Settle"_s);
  d->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return done.isFinished(); }));
  EXPECT_EQ(notice()->message(), u"Balance settled"_s);
  // Settling lowers a due to what was paid on it: 400 becomes 100 with a discount of 300. The USD
  // due had no payment, so it drops to 0 with its full 30 waived.
  EXPECT_EQ(pricing(u"egp"_s), u"100|manual|300|0"_s);
  EXPECT_EQ(pricing(u"usd"_s), u"0|manual|30|1"_s);
  // Two dues changed but there is one publish, since they are settled as a single write.
  EXPECT_EQ(publishes, 1);
  expectSound();
}

TEST_F(ConfirmSettleBalanceTest, AFailedSettleIsNeverReportedSettled) {
  addMonthlyDue(u"a"_s, 400, 0);
  addMonthlyDue(u"b"_s, 300, -1);
  // One of the two dues refuses its write, so a settlement that saved due by due would leave the
  // other one changed.
  failDueWrites(u"b"_s);
  // Taken after failDueWrites, so whatever that sets up is in both dumps and does not count as a
  // difference.
  const QStringList before = dumpDatabase(c());
  QFuture<void> done = settle();
  ConfirmationDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  d->confirmButton()->click();
  ASSERT_TRUE(waitFor([&] { return done.isFinished(); }));
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  // All or nothing: "a" is untouched although only "b" failed.
  EXPECT_EQ(dumpDatabase(c()), before);
  EXPECT_EQ(publishes, 0);
}

TEST_F(ConfirmSettleBalanceTest, Renders) {
  addMonthlyDue(u"egp"_s, 400, 0);
  addDue(Due{.id = u"usd"_s, .amount = 30, .currency = u"USD"_s, .billingMode = u"monthly"_s,
             .month = monthFromNow(0).month, .year = monthFromNow(0).year});
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      useLanguage(lang, dark);
      // Each pass cancels, so the dues stay owed and the four pictures show the same amounts.
      QFuture<void> done = settle();
      ConfirmationDialog* d = dialog();
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(testing::waitForAnimationsToEnd(*window)) << "the dialog's entrance ends";
      const QString name = u"student_finance_settle_dialog_%1_%2.png"_s.arg(QString::fromLatin1(lang),
                                                                            dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name)));
      d->cancelButton()->click();
      // Waits for the dialog to disappear as well as for the future: otherwise the next pass could
      // pick up this dialog while it is closing.
      ASSERT_TRUE(waitFor([&] { return done.isFinished() && shown<ConfirmationDialog>() == nullptr; }));
    }
  }
}

}  // namespace
}  // namespace quorvi
