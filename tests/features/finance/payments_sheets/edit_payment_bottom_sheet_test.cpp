/*
 * Drives the edit payment sheet against a ledger held in a test database and checks what the
 * teacher reads when a save does not go through. Each test records a payment, opens the sheet on
 * the row as it was stored, changes an entry and submits; the write runs from the sheet through
 * the state holder to the repository. The outcome is read back from three places: the notice over
 * the window, the rows in the payments table and the captured log. A table of cases covers the
 * coded refusals and the missing permission in English and Arabic, and a second test covers a
 * plain database failure. The sheet is handed a snapshot of the payment, so the row or the session
 * can be changed behind it before the save.
 */
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "l10n/app_localizations.h"

#include "payment_sheets_fixture.h"
#include "workspace_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

// The lines the notice's message needs at the width it is drawn in, or 0
// before it is laid out; a notice draws at most three, cutting the rest.
int noticeMessageLines(AppSnackBarNotice& notice) {
  // The widget drawing the message is recognised by an accessible name equal to the message. One
  // without a width yet is passed over, which is how a notice not yet laid out ends in the 0
  // below.
  for (QWidget* text : notice.findChildren<QWidget*>()) {
    if (text->accessibleName() != notice.message() || text->width() <= 0) continue;
    QTextLayout layout(notice.message(), text->font());
    QTextOption option;
    // A word wider than the line is broken inside itself, so it counts as further lines instead of
    // running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // createLine gives an invalid line once the text is used up. The width has to be set on each
    // line before the next is created, since it decides where the next one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(text->width());
      ++lines;
    }
    layout.endLayout();
    return lines;
  }
  return 0;
}

// The edit sheet over the real ledger, saving through the state holder the
// payment lists give it.
class EditPaymentBottomSheetLedgerTest : public testing::PaymentSheetsFixture {
protected:
  void SetUp() override {
    PaymentSheetsFixture::SetUp();
    // The holder only writes here; it never reads the student's payments.
    holder = std::make_unique<StudentPaymentsCubit>(
        nullptr, std::shared_ptr<PaymentRepository>(std::shared_ptr<void>(), repository.get()), &feed);
  }
  void TearDown() override {
    // The holder keeps unowned pointers to the repository and the feed, so it is closed and
    // dropped before the fixture takes those down.
    holder->close();
    holder.reset();
    PaymentSheetsFixture::TearDown();
  }

  // Every due, payment and rate gone, for the next case of a table.
  void resetLedger() {
    // Allocations tie payments to dues, so they are deleted first and no row is left pointing at
    // one already gone.
    for (const char* table : {"payment_allocations", "payments", "billing_obligations", "exchange_rates"})
      c().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
    // The permission case leaves an assistant's context behind. Without this the first Arabic
    // case, which follows it, would run as that assistant.
    session.setCurrentContext(std::nullopt);
  }

  // Records a payment for student s1 through the repository, not by a bare insert, so the ledger's
  // own rules apply to the set-up too. A refused set-up is reported here and gives an empty id,
  // which the callers then fail to find as a stored payment.
  QString recordPayment(qint64 amount, std::vector<AllocationRequest> allocations = {},
                        const QString& currency = QStringLiteral("EGP")) {
    RecordPaymentRequest r;
    r.studentId = QStringLiteral("s1");
    r.amount = amount;
    r.currency = currency;
    r.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    r.method = QStringLiteral("cash");
    r.category = PaymentCategory::session;  // a purpose that asks for no notes
    r.allocations = std::move(allocations);
    const auto id = repository->recordPayment(r);
    EXPECT_TRUE(id.has_value()) << id.error().message().toStdString();
    return id.value_or(QString());
  }

  std::unique_ptr<StudentPaymentsCubit> holder;
};

// Every refusal the ledger can give this sheet, provoked on the real ledger:
// the teacher reads why and what to do in the sheet's language, the sheet
// stays open with its entries, nothing changes, and the log keeps the detail.
TEST_F(EditPaymentBottomSheetLedgerTest, EachLedgerRefusalSaysWhyInTheSheetsLanguage) {
  using R = PaymentRefusal;
  // The steps run in a fixed order: payment fills the ledger, the sheet is opened on the stored
  // row, then edit changes the sheet and, in some cases, the database or the session behind it.
  struct Case {
    const char* name;
    std::function<QString()> payment;  // the payment opened, as the list showed it
    std::function<void(EditPaymentBottomSheet&)> edit;  // what the teacher changes, and what happens meanwhile
    Failure said;  // the refusal whose sentence is shown
    const char* english;
  };
  const auto refusal = [](R code, const char* message) { return paymentValidationRefusal(code, message); };
  // A payment of 80 recorded with no allocation asked for, beside a due of 300. The cases built on
  // it expect refusals other than the one for ledger activity.
  const auto loose = [this] {
    addDue(Due{.id = "d1", .amount = 300, .billingMode = QStringLiteral("monthly")});
    return recordPayment(80);
  };
  // Writes the value straight into the row with SQL, past the checks of the repository, so the
  // payment opens with something the ledger would refuse. The column name is put into the text
  // because a placeholder can bind a value but not a name. The inner lambda copies what it needs,
  // as it runs long after this one has returned.
  const auto withStored = [this, loose](const char* column, const char* value) {
    return [this, loose, column, value] {
      const QString id = loose();
      c().execute(QStringLiteral("UPDATE payments SET %1 = ? WHERE id = ?").arg(QLatin1StringView(column)),
                  {QString::fromLatin1(value), id});
      return id;
    };
  };
  // Changes the notes alone. A refusal after it therefore comes from the stored row or the
  // session, not from the value typed.
  const auto notes = [](EditPaymentBottomSheet& sheet) { sheet.notesField()->setPlainText(QStringLiteral("door")); };
  const Case cases[] = {
      {"the amount of an allocated payment",
       [this] {
         // The whole 100 is allocated to d1, so lowering the amount to 90 would leave less money
         // than the ledger has already placed.
         addDue(Due{.id = "d1", .amount = 300, .billingMode = QStringLiteral("monthly")});
         return recordPayment(100, {{"d1", 100}});
       },
       [](EditPaymentBottomSheet& sheet) { sheet.amountField()->setText(QStringLiteral("90")); },
       refusal(R::lockedByLedgerActivity, "A payment with ledger activity can only change its date, method, or notes."),
       "This payment already has financial activity: only its date, method and notes can change. To change its "
       "amount, use “Correct a mistaken payment”."},
      {"a purpose no payment is recorded for", loose,
       [](EditPaymentBottomSheet& sheet) { sheet.setCategory(PaymentCategory::exam); },
       refusal(R::unsupportedCategory, "Only monthly or per-session lesson payments are supported."),
       "A payment's purpose can only be changed to a monthly subscription, a session or a private session. Choose "
       "one of these, or keep the purpose it had."},
      {"an old method kept", withStored("method", "vodafone"), notes,
       refusal(R::unsupportedMethod, "Payment method is not supported."),
       "This payment method is not supported. Choose Cash, InstaPay, Vodafone Cash or Bank transfer."},
      {"deleted meanwhile", loose,
       [this, notes](EditPaymentBottomSheet& sheet) {
         notes(sheet);
         c().execute("UPDATE payments SET is_deleted = 1");
       },
       paymentRefusalFailure(FailureKind::Database, R::paymentGone, "Payment no longer exists."),
       "This payment no longer exists: it was deleted meanwhile. Close this sheet to see the payments as they are "
       "now."},
      {"a new amount without a rate",
       [this] {
         addDue(Due{.id = "d1", .amount = 300, .billingMode = QStringLiteral("monthly")});
         // At 0.3 the 1000 JPY come to 300 EGP, as much as the due. The rate is deleted once the
         // payment is recorded, so the later change to 1200 finds none to convert with.
         rates->setManualRate(QStringLiteral("JPY"), QStringLiteral("EGP"), 0.3);
         const QString id = recordPayment(1000, {}, QStringLiteral("JPY"));
         c().execute("DELETE FROM exchange_rates");
         return id;
       },
       [](EditPaymentBottomSheet& sheet) { sheet.amountField()->setText(QStringLiteral("1200")); },
       refusal(R::noExchangeRate, "No exchange rate is known for JPY to EGP."),
       "No exchange rate is known for this payment's currency, so its amount cannot change. Keep the amount as it "
       "was to save the other changes."},
      {"an amount beyond the ledger", loose,
       [](EditPaymentBottomSheet& sheet) { sheet.amountField()->setText(QStringLiteral("2000000000000000")); },
       paymentRefusalFailure(FailureKind::Database, R::amountBeyondLimit,
                             "Amount exceeds the largest amount the ledger holds."),
       "This amount is too large to be kept. Check it for extra digits."},
      {"a malformed stored currency", withStored("currency", "egp"), notes,
       refusal(R::invalidCurrency, "Currency must be a valid ISO code."),
       "This payment's stored currency is not a known code, so it cannot be saved. Delete or correct it, then record "
       "it again in a currency from the list."},
      {"no permission", loose,
       [this, notes](EditPaymentBottomSheet& sheet) {
         // The permission is taken away after the sheet is open: the member may add payments but
         // no longer edit them, so the refusal has to come at the save.
         notes(sheet);
         session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                            {WorkspacePermission::addPayments}));
       },
       WorkspacePermissionFailure::instance(),
       "Changing recorded payments needs the “Edit payments” permission. Ask the workspace owner for it."},
  };
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    // The expected sentences are looked up for the same language the sheet is switched to, so the
    // two cannot drift apart within a pass.
    const AppLocalizations& l10n = **lookupAppLocalizations(QLocale(QString::fromLatin1(lang)));
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + k.name);
      resetLedger();
      const QString id = k.payment();
      // This copy is what the sheet edits. It is read before the edit step runs, so a deletion
      // made there is unknown to the sheet.
      const auto stored = payments().getPaymentById(id);
      ASSERT_TRUE(stored);
      QWidget window;
      // The window is laid out and painted as if shown, without appearing on the screen, so the
      // test can measure and picture it.
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.resize(480, 900);
      window.show();
      // The student's payment list opens the sheet unlocked whatever the payment holds.
      EditPaymentBottomSheet::show(&window, *stored, false, *holder);
      auto* sheet = window.findChild<EditPaymentBottomSheet*>();
      ASSERT_NE(sheet, nullptr);
      k.edit(*sheet);
      // Taken after the edit step, because that step may change rows itself, as the deletion does.
      // The comparison below then covers the save alone.
      const QStringList rowBefore = testing::rowsOf(c(), QStringLiteral("SELECT * FROM payments"));
      // Capturing starts just before the click, so a matching line can come from this save but not
      // from an earlier case.
      testing::LogCapture log;
      ASSERT_TRUE(sheet->submitButton()->isEnabled());
      QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);

      ASSERT_EQ(window.findChild<EditPaymentBottomSheet*>(), sheet);  // still open
      EXPECT_TRUE(sheet->submitButton()->isEnabled());
      EXPECT_EQ(testing::rowsOf(c(), QStringLiteral("SELECT * FROM payments")), rowBefore);
      AppSnackBarNotice* notice = AppSnackBarHost::of(&window).current();
      ASSERT_NE(notice, nullptr);
      // Both languages are held to the label lookup; English is also held to the literal sentence,
      // which catches a changed wording the lookup would simply repeat.
      EXPECT_EQ(notice->message(), *paymentRefusalText(k.said, PaymentWrite::edit, l10n));
      if (QString::fromLatin1(lang) == u"en") { EXPECT_EQ(notice->message(), QString::fromUtf8(k.english)); }
      // Said whole, not cut at the notice's last line.
      ASSERT_TRUE(QTest::qWaitFor([&] { return noticeMessageLines(*notice) > 0; }));
      EXPECT_LE(noticeMessageLines(*notice), 3) << notice->message().toStdString();
      EXPECT_NE(notice->message(), l10n.pick(u"حدث خطأ", u"An error occurred"));
      // A failure that carries no refusal code is logged as "none", so the expected line is built
      // from what the failure itself holds.
      const auto code = paymentRefusalOf(k.said);
      const QString logged = QStringLiteral("[PaymentWrite] refused write=edit code=%1 kind=%2 message=\"%3\"")
                                 .arg(code ? paymentRefusalName(*code) : QStringLiteral("none"),
                                      failureKindName(k.said.kind()), k.said.message());
      EXPECT_TRUE(log.contains(logged)) << logged.toStdString() << "\n" << log.lines().join(u'\n').toStdString();
      // One case stands for the look of the notice, giving one picture for each language. The wait
      // lets the fade end, since a picture taken earlier would show the notice half transparent.
      if (QStringLiteral("the amount of an allocated payment") == QLatin1StringView(k.name)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice->graphicsEffect() == nullptr; }));  // faded in
        ASSERT_TRUE(testing::renderToPng(
            window, testing::screenshotPath(QStringLiteral("edit_payment_sheet_refused_%1.png").arg(lang))));
      }
    }
  }
  useLanguage("en");
}

// What is no refusal keeps the sheet's fixed error.
TEST_F(EditPaymentBottomSheetLedgerTest, AFailedWriteKeepsTheFixedError) {
  addDue(Due{.id = "d1", .amount = 300, .billingMode = QStringLiteral("monthly")});
  const auto stored = payments().getPaymentById(recordPayment(80));
  ASSERT_TRUE(stored);
  // The trigger aborts an update of the payments table, so reading and opening the sheet still
  // work and the write itself is what fails.
  c().execute("CREATE TRIGGER no_edits BEFORE UPDATE ON payments BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(480, 900);
  window.show();
  EditPaymentBottomSheet::show(&window, *stored, false, *holder);
  auto* sheet = window.findChild<EditPaymentBottomSheet*>();
  ASSERT_NE(sheet, nullptr);
  // An edit is needed for the save to have something to write; the value is one the ledger would
  // take.
  sheet->notesField()->setPlainText(QStringLiteral("door"));
  testing::LogCapture log;
  EXPECT_FALSE(sheet->submit());
  AppSnackBarNotice* notice = AppSnackBarHost::of(&window).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), QStringLiteral("An error occurred"));
  // The log still tells this apart from a refusal: it says failed instead of refused, with no code
  // and the kind of the failure.
  EXPECT_TRUE(log.contains(QStringLiteral("[PaymentWrite] failed write=edit code=none kind=DatabaseFailure")))
      << log.lines().join(u'\n').toStdString();
}

}  // namespace
}  // namespace quorvi
