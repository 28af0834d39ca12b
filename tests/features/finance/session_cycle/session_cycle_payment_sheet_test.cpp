/*
 * Exercises the payment sheet for one session cycle against the fixture's real ledger. A test
 * writes cycles and payments, opens a sheet, which asks for a quote straight away, then submits
 * and reads the ledger back. The repository wrapper in between can lose an answer and notes the
 * operation id of each payment sent, which tells a refusal in the sheet from one in the ledger.
 * Ledger rows, language and workspace context are shared within a test, so the loops over cases
 * reset what they change.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/forms/whole_amount_field.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "core/access/workspace_session_service.h"
#include "core/database/daos/ledger_money.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"

#include "../payments_sheets/payment_sheets_fixture.h"
#include "session_cycle_test_support.h"
#include "workspace_test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The real cycle road; `answerFailureOnce` writes the payment but answers a
// failure, as when the answer is lost.
class LossyCycleRoad final : public SessionCyclePaymentRepository {
public:
  // Keeps a reference, so the wrapped repository has to outlive this object.
  explicit LossyCycleRoad(SessionCyclePaymentRepository& inner) : inner_(inner) {}
  bool answerFailureOnce = false;
  // Noted before forwarding, so refused and lost attempts count too; an empty list means that the
  // sheet itself stopped the payment.
  QStringList operationIds;
  Result<SessionCyclePaymentQuote> getPaymentQuote(qint64 index, const std::optional<QString>& group,
                                                   const QString& obligation, const QString& source,
                                                   const QString& student) override {
    return inner_.getPaymentQuote(index, group, obligation, source, student);
  }
  Result<QString> recordCyclePayment(const SessionCyclePaymentRequest& r) override {
    operationIds << r.operationId;
    auto done = inner_.recordCyclePayment(r);
    // The flag is cleared only by a payment that was really written. If the ledger refuses, the
    // left side is false, the exchange is skipped and the loss stays armed for the next attempt.
    if (done && std::exchange(answerFailureOnce, false))
      return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
    return done;
  }

private:
  SessionCyclePaymentRepository& inner_;
};

class SessionCyclePaymentSheetTest : public testing::PaymentSheetsFixture {
protected:
  void SetUp() override {
    // The base goes first, because the wrapper is built on its repository.
    PaymentSheetsFixture::SetUp();
    road = std::make_unique<LossyCycleRoad>(*repository);
  }

  // Each call gives a new sheet with its own operation id. The summary stands for the card the
  // sheet was opened from and may disagree with the ledger on purpose. The quote is read during
  // construction, so showsFailure() is meaningful as soon as this returns, and the ledger must be
  // prepared beforehand.
  std::unique_ptr<SessionCyclePaymentSheet> openSheet(SessionCycleSummary summary = session_cycle_testing::cycle()) {
    auto sheet = std::make_unique<SessionCyclePaymentSheet>(
        std::move(summary), QStringLiteral("Ali"), std::make_shared<GetSessionCyclePaymentQuote>(*road),
        std::make_shared<RecordSessionCyclePayment>(*road),
        SessionCyclePaymentSheet::Options{.clock = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }});
    sheet->resize(420, 640);
    return sheet;
  }

  // Every due and payment gone, for the next case of a table.
  void resetLedger() {
    // Allocations go first, since they tie payments to dues.
    c().execute("DELETE FROM payment_allocations");
    c().execute("DELETE FROM payments");
    c().execute("DELETE FROM billing_obligations");
  }

  std::unique_ptr<LossyCycleRoad> road;
};

// With 300 due and 100 paid earlier, the sheet proposes 200. Paying it unchanged brings the
// cycle's allocations to 300 over two payments.
TEST_F(SessionCyclePaymentSheetTest, StartsWithTheRemainderAndPaysItInFull) {
  addCycle({.id = "c1", .amount = 300});
  payCycle({.amount = 100, .operationId = "earlier"});
  auto sheet = openSheet();
  ASSERT_FALSE(sheet->showsFailure());
  EXPECT_EQ(sheet->amountField()->text(), "200");
  EXPECT_EQ(sheet->formLines(),
            (QStringList{"Cycle payment", "Ali", "4 / 4", "Cycle value: 300 EGP", "Previously paid: 100 EGP",
                         "Remaining: 200 EGP", "Payment amount", "This amount is currently due."}));
  QSignalSpy recorded(sheet.get(), &SessionCyclePaymentSheet::paymentRecorded);
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  ASSERT_EQ(recorded.size(), 1);
  EXPECT_EQ(allocatedTo("c1"), 300);
  EXPECT_EQ(paymentCount(), 2);
  // Finds the new payment by the sheet's operation id, which proves that the id is stored with it
  // and that its amount is 200, not the full price.
  EXPECT_EQ(c().scalar("SELECT amount FROM payments WHERE payment_operation_id = ?", {sheet->operationId()})->toInt64(),
            200);
}

TEST_F(SessionCyclePaymentSheetTest, AmountsOutsideTheBoundsSendNothing) {
  addCycle({.id = "c1", .amount = 300});
  auto sheet = openSheet();
  // Nothing, zero and one more than the remaining 300: the accepted range is 1 to 300.
  for (const char* typed : {"", "0", "301"}) {
    sheet->amountField()->setText(QString::fromLatin1(typed));
    sheet->submit();
    EXPECT_EQ(sheet->errorText(), "Enter an amount greater than zero and no more than the remaining balance.") << typed;
    EXPECT_TRUE(sheet->payButton()->isEnabled()) << typed;
  }
  // The bounds are checked in the sheet, so no request reached the repository.
  EXPECT_TRUE(road->operationIds.isEmpty());
  EXPECT_EQ(paymentCount(), 0);

  // Arabic-Indic digits type as digits; letters and signs stay visible with
  // the field's refusal, and nothing is sent until they are gone.
  const auto typeInto = [&](const char* text) {
    sheet->amountField()->clear();
    for (const QChar ch : QString::fromUtf8(text)) {
      // Sends one key press per character with the character as its text. The key code is unknown,
      // so the field has only the text to go by, as with digits from another keyboard layout.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(sheet->amountField(), &press);
    }
  };
  typeInto("٢٥٠x-.");
  EXPECT_EQ(sheet->amountField()->text(), "250x-.");
  // Stops the test here if the field has no whole-amount helper, as the next lines dereference it.
  ASSERT_NE(WholeAmountField::of(sheet->amountField()), nullptr);
  EXPECT_FALSE(WholeAmountField::of(sheet->amountField())->message().isEmpty());
  sheet->submit();
  EXPECT_EQ(paymentCount(), 0);
  typeInto("٢٥٠");
  EXPECT_EQ(sheet->amountField()->text(), "250");
  EXPECT_TRUE(WholeAmountField::of(sheet->amountField())->message().isEmpty());
  sheet->submit();
  // A part payment is accepted: 250 of the 300.
  EXPECT_EQ(allocatedTo("c1"), 250);
}

// The operation id makes a retry harmless: the ledger recognises the id it has already stored and
// answers with success instead of writing again.
TEST_F(SessionCyclePaymentSheetTest, DoublePressAndRetryGiveOnePayment) {
  addCycle({.id = "c1", .amount = 300});
  auto sheet = openSheet();
  road->answerFailureOnce = true;
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  // Written, but the answer was lost: the sheet stays open and lets the
  // teacher press again.
  EXPECT_EQ(sheet->errorText(), "Enter an amount greater than zero and no more than the remaining balance.");
  EXPECT_TRUE(sheet->payButton()->isEnabled());
  // Attached after the first press, so it counts signals from the retry onwards.
  QSignalSpy recorded(sheet.get(), &SessionCyclePaymentSheet::paymentRecorded);
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  sheet->submit();
  EXPECT_EQ(recorded.size(), 1);
  // Two requests for four attempts: the lost one and the retry, both with the same id. The extra
  // click and the submit after success are stopped by the sheet.
  EXPECT_EQ(road->operationIds, (QStringList{sheet->operationId(), sheet->operationId()}));
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocatedTo("c1"), 300);
  EXPECT_FALSE(sheet->payButton()->isEnabled());
}

// The id belongs to the opening, not to the cycle or the amount. Two equal payments of 100 from
// two sheets are therefore both kept, and both fit within the 300.
TEST_F(SessionCyclePaymentSheetTest, EachOpeningHasItsOwnOperation) {
  addCycle({.id = "c1", .amount = 300});
  auto first = openSheet();
  auto second = openSheet();
  EXPECT_FALSE(first->operationId().isEmpty());
  EXPECT_NE(first->operationId(), second->operationId());
  first->amountField()->setText("100");
  first->submit();
  second->amountField()->setText("100");
  second->submit();
  EXPECT_EQ(paymentCount(), 2);
}

TEST_F(SessionCyclePaymentSheetTest, NoteTellsAnEarlyPaymentFromADueOne) {
  // The ledger row and the summary are both upcoming, so card and ledger agree.
  addCycle({.id = "c1", .amount = 300, .lifecycle = "upcoming"});
  auto early = openSheet(session_cycle_testing::upcoming());
  EXPECT_EQ(early->formLines().back(), "This is an early payment before the cycle becomes due.");
  // A second cycle beside c1, with index 2; the summary below takes the same index so that it
  // describes this row.
  addCycle({.id = "pkg", .index = 2, .amount = 200, .mode = "prepaid_session_package", .sourceType = "package"});
  auto package = session_cycle_testing::cycle("pkg");
  package.cycleIndex = 2;
  EXPECT_EQ(openSheet(package)->formLines().back(), "This amount is currently due.");
}

TEST_F(SessionCyclePaymentSheetTest, ACyclePaidMeanwhileShowsOnlyTheFailure) {
  addCycle({.id = "c1", .amount = 300});
  // Pays the cycle before the sheet opens, while the summary passed in still describes it as
  // unpaid. The quote from the ledger decides, not the card.
  payCycle({.amount = 300, .operationId = "elsewhere"});
  auto sheet = openSheet();
  EXPECT_TRUE(sheet->showsFailure());
  // In place of the form, why it cannot be paid.
  EXPECT_EQ(sheet->errorText(), "This cycle is already paid in full, so nothing is left to pay on it. If the student "
                                "paid more, record it with “New Payment”, where it is kept as the student's credit.");
  EXPECT_TRUE(sheet->formLines().isEmpty());
}

TEST_F(SessionCyclePaymentSheetTest, AQuoteThatCannotBeReadKeepsTheFixedFailureText) {
  addCycle({.id = "c1", .amount = 300});
  // Makes the quote fail with a database error rather than a refusal that has its own sentence, so
  // the general text is expected.
  c().execute("DROP TABLE payment_allocations");
  auto sheet = openSheet();
  ASSERT_TRUE(sheet->showsFailure());
  EXPECT_EQ(sheet->errorText(), "The payment could not be recorded. Check the amount and try again.");
}

// Every refusal the ledger can give this sheet, provoked on the real ledger:
// the teacher reads why and what to do in the sheet's language (in place of
// the form when the cycle cannot be quoted, under the amount when the
// payment is refused), nothing is recorded, and the log keeps the detail.
TEST_F(SessionCyclePaymentSheetTest, EachLedgerRefusalSaysWhyInTheSheetsLanguage) {
  using R = PaymentRefusal;
  struct Case {
    const char* name;
    std::function<void()> before;  // the ledger as the card was drawn
    // Left empty when nothing happens between quote and press; the loop uses that to decide
    // whether a refusal at opening is acceptable.
    std::function<void(SessionCyclePaymentSheet&)> meanwhile;  // after the quote, before "Pay"
    // Gives both the expected sentence and the code, kind and message expected in the log.
    Failure said;  // the refusal whose sentence is shown
    const char* english;
  };
  const auto refusal = [](R code, const char* message) { return paymentValidationRefusal(code, message); };
  // Copies the row into the closure, as it runs later and once per language.
  const auto cycleRow = [this](Cycle k) { return [this, k] { addCycle(k); }; };
  // Takes the sheet as an ignored argument to fit the "meanwhile" signature.
  const auto sql = [this](const char* statement) { return [this, statement](auto&) { c().execute(statement); }; };
  const Case cases[] = {
      {"gone", [] {}, {}, refusal(R::cycleGone, "Session cycle obligation does not exist."),
       "This cycle no longer exists: its plan was changed or removed meanwhile. Close the sheet to see the plan's "
       "cycles as they are now."},
      {"moved to another group", cycleRow({.id = "c1", .group = "g2"}), {},
       refusal(R::cycleIdentityMismatch, "Session cycle identity does not match."),
       "This cycle's student, plan, group or number no longer matches the card it was opened from. Close the sheet "
       "and open it again from the cycle's card."},
      {"a monthly due", cycleRow({.id = "c1", .mode = "monthly"}), {},
       refusal(R::notASessionCycle, "Obligation is not a session cycle."),
       "This due is not a session cycle, so it cannot be paid here. Record its payment with “New Payment” instead."},
      {"cancelled", cycleRow({.id = "c1", .lifecycle = "cancelled"}), {},
       refusal(R::cycleCancelled, "Cancelled session cycles cannot be paid."),
       "This cycle was cancelled, so nothing is owed on it. Pay the student's current cycle instead."},
      {"closed", cycleRow({.id = "c1", .lifecycle = "closed"}), {},
       refusal(R::cycleNotPayable, "Session cycle is not payable."),
       "This cycle is closed: it is neither due nor coming up, so it takes no payment. Pay the student's current "
       "cycle instead."},
      {"exempt", cycleRow({.id = "c1", .exempt = true}), {},
       refusal(R::cycleNoPayableBalance, "Session cycle has no payable balance."),
       "Nothing is owed on this cycle: the student is exempt from it or it has no price, so there is nothing to pay."},
      {"paid in full",
       [this] {
         addCycle({.id = "c1"});
         payCycle({.amount = 300, .operationId = "elsewhere"});
       },
       {}, refusal(R::cycleAlreadyPaid, "The session cycle is already paid."),
       "This cycle is already paid in full, so nothing is left to pay on it. If the student paid more, record it "
       "with “New Payment”, where it is kept as the student's credit."},
      // Refused when "Pay" is pressed.
      {"paid meanwhile", cycleRow({.id = "c1"}),
       [this](auto&) { payCycle({.paymentId = "other", .amount = 100, .operationId = "elsewhere"}); },
       refusal(R::cycleBalanceExceeded, "Payment exceeds the session cycle balance."),
       "Less is left on this cycle than this sheet shows: it was paid meanwhile. Open the sheet again to pay what "
       "remains, and record any extra with “New Payment”, where it is kept as the student's credit."},
      {"cancelled meanwhile", cycleRow({.id = "c1"}),
       sql("UPDATE billing_obligations SET lifecycle = 'cancelled' WHERE id = 'c1'"),
       refusal(R::cycleCancelled, "Cancelled session cycles cannot be paid."),
       "This cycle was cancelled, so nothing is owed on it. Pay the student's current cycle instead."},
      {"currency changed meanwhile", cycleRow({.id = "c1"}),
       sql("UPDATE billing_obligations SET currency = 'USD' WHERE id = 'c1'"),
       refusal(R::currencyMismatch, "Payment and session cycle currencies must match."),
       "The cycle's currency changed after this sheet opened. Close the sheet and open it again to pay in the "
       "cycle's currency."},
      {"no rate", cycleRow({.id = "c1", .currency = "JPY"}), {},
       refusal(R::noExchangeRate, "No exchange rate is known for JPY to EGP."),
       "No exchange rate is known for this cycle's currency, so the payment cannot be valued in your main "
       "currency. Try again once the rate can be fetched online, or enter it when a payment sheet asks for it."},
      {"malformed currency", cycleRow({.id = "c1", .currency = "egp"}), {},
       refusal(R::invalidCyclePayment, "Invalid session cycle payment."),
       "This cycle's record is incomplete (its currency, plan or number is missing or malformed), so no payment can "
       "be recorded against it. Check the billing settings of its group or student, then try again."},
      {"beyond the ledger", cycleRow({.id = "c1", .amount = kLedgerMoneyLimit * 2}), {},
       refusal(R::amountBeyondLimit, "Amount exceeds the largest amount the ledger holds."),
       "This amount is too large to be kept. Check it for extra digits."},
      {"no permission", cycleRow({.id = "c1"}),
       [this](auto&) {
         // Switches to an assistant who may only view students, after the sheet has opened, so the
         // refusal comes at the press.
         session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                            {WorkspacePermission::viewStudents}));
       },
       WorkspacePermissionFailure::instance(),
       "Recording payments needs the “Add payments” permission. Ask the workspace owner for it."},
      {"another amount after a lost answer", cycleRow({.id = "c1"}),
       [this](SessionCyclePaymentSheet& sheet) {
         // The first submit saves the proposed amount under the sheet's operation id. The press in
         // the loop then sends 100 under the same id, which the ledger must report as a conflict
         // rather than answer as a repeat.
         road->answerFailureOnce = true;
         sheet.submit();  // written, the answer lost
         sheet.amountField()->setText("100");
       },
       IdempotencyConflictFailure(),
       "An earlier try from this sheet was already saved with other amounts. Close this sheet and check the payment "
       "history before trying again."},
  };
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    const AppLocalizations& l10n = session_cycle_testing::texts(lang);
    // The two general sentences, for a failed payment and for a wrong amount. Showing either would
    // hide the reason, so each case checks that neither appears.
    const QString fixedTexts[] = {l10n.pick(u"تعذر تسجيل الدفع. راجع المبلغ وحاول مرة أخرى.",
                                            u"The payment could not be recorded. Check the amount and try again."),
                                  l10n.pick(u"أدخل مبلغاً أكبر من صفر ولا يتجاوز المتبقي.",
                                            u"Enter an amount greater than zero and no more than the remaining "
                                            u"balance.")};
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + k.name);
      resetLedger();
      k.before();
      // Started before the sheet opens, because a refused quote is logged during construction.
      testing::LogCapture log;
      auto sheet = openSheet();
      // A case without a "meanwhile" step may be refused at the quote or, if the sheet opens
      // normally, at the press. One with such a step must open first, which the assertion below
      // enforces.
      const bool atQuote = !k.meanwhile && sheet->showsFailure();
      if (!atQuote) {
        ASSERT_FALSE(sheet->showsFailure()) << sheet->errorText().toStdString();
        if (k.meanwhile) k.meanwhile(*sheet);
        // Counted after the "meanwhile" step, so payments written there, such as the one with the
        // lost answer, are not blamed on the press.
        const qint64 before = paymentCount();
        QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
        EXPECT_EQ(paymentCount(), before);
        // A refusal at the press keeps the form and the button, unlike a refused quote, which
        // replaces the form.
        EXPECT_TRUE(sheet->payButton()->isEnabled());
        EXPECT_FALSE(sheet->showsFailure());
      }
      // Dereferenced without a check, so each failure in the table must have its own sentence for
      // cycle payments.
      const QString expected = *paymentRefusalText(k.said, PaymentWrite::cycle, l10n);
      EXPECT_EQ(sheet->errorText(), expected);
      // The literal sentence is compared in English; the Arabic run relies on the lookup above.
      if (QString::fromLatin1(lang) == u"en") { EXPECT_EQ(sheet->errorText(), QString::fromUtf8(k.english)); }
      for (const QString& fixed : fixedTexts) EXPECT_NE(sheet->errorText(), fixed);
      // A failure that carries no refusal code is expected in the log as "none".
      const auto code = paymentRefusalOf(k.said);
      // The three values are filled in by one arg() call, so a percent sign inside the message
      // would not be taken for another placeholder.
      const QString logged = QStringLiteral("[PaymentWrite] refused write=cycle code=%1 kind=%2 message=\"%3\"")
                                 .arg(code ? paymentRefusalName(*code) : QStringLiteral("none"),
                                      failureKindName(k.said.kind()), k.said.message());
      EXPECT_TRUE(log.contains(logged)) << logged.toStdString() << "\n" << log.lines().join(u'\n').toStdString();
      // Clears the context left by the permission case, which would otherwise refuse the cases
      // after it.
      session.setCurrentContext(std::nullopt);
    }
  }
  // The language outlives the loop, so it is put back to English.
  useLanguage("en");
}

// A refusal, as the teacher sees it, in both languages: in place of the form
// and under the amount.
TEST_F(SessionCyclePaymentSheetTest, RendersARefusalInBothLanguages) {
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    const bool arabic = QString::fromLatin1(lang) == u"ar";
    resetLedger();
    addCycle({.id = "c1", .amount = 300});
    // Paid in full before opening, which gives the picture with the reason in place of the form.
    payCycle({.amount = 300, .operationId = "elsewhere"});
    auto paid = openSheet();
    paid->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ASSERT_TRUE(paid->showsFailure());
    ASSERT_TRUE(testing::renderToPng(
        *paid, testing::screenshotPath(QStringLiteral("session_cycle_payment_sheet_paid_%1.png").arg(lang)),
        QSize(420, 640)));

    resetLedger();
    addCycle({.id = "c1", .amount = 300});
    auto sheet = openSheet();
    sheet->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // The sheet was quoted 300 and still proposes it, but only 200 is left after this payment.
    // Submitting is therefore refused under the amount.
    payCycle({.paymentId = "other", .amount = 100, .operationId = "elsewhere"});
    sheet->submit();
    ASSERT_FALSE(sheet->errorText().isEmpty());
    ASSERT_TRUE(testing::renderToPng(
        *sheet, testing::screenshotPath(QStringLiteral("session_cycle_payment_sheet_refused_%1.png").arg(lang)),
        QSize(420, 640)));
  }
  useLanguage("en");
}

// 1500 less the 500 paid leaves 1000, large enough to show the thousands separator in both
// languages.
TEST_F(SessionCyclePaymentSheetTest, RendersInBothLanguages) {
  addCycle({.id = "c1", .amount = 1500});
  payCycle({.amount = 500, .operationId = "earlier"});
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    auto summary = session_cycle_testing::cycle();
    summary.consumedUnits = 3;
    auto sheet = openSheet(summary);
    sheet->setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    if (QString::fromLatin1(lang) == u"ar") {
      EXPECT_EQ(sheet->formLines().at(5), QString::fromUtf8("المتبقي: ١,٠٠٠ ج.م"));
      // Zero is refused by the sheet, so the Arabic picture also shows the error text while the
      // ledger stays as it was.
      sheet->amountField()->setText("0");
      sheet->submit();
    }
    ASSERT_TRUE(testing::renderToPng(*sheet, testing::screenshotPath(
                                                 QStringLiteral("session_cycle_payment_sheet_%1.png").arg(lang)),
                                     QSize(420, 640)));
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
