// The rate a payment sheet asks for when the ledger knows none, on the
// record, quick and full sheets over the real payment road: a rate that
// cannot be kept says why under the field and records nothing.
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"

#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"

#include "payment_sheets_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QUuid>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace quorvi {
namespace {

// Adds to the shared fixture only what a missing rate needs: dues in a currency the ledger cannot
// convert, and a count of the rates it has stored.
class PaymentRateRequestBoxTest : public testing::PaymentSheetsFixture {
protected:
  // A JPY due of March 2026: the ledger knows no JPY to EGP rate.
  QString addYenDue() {
    // The counter is raised first, so the ids run jpy-1, jpy-2 and so on; the database lives
    // through the whole test, and every round needs an id of its own.
    const QString id = QStringLiteral("jpy-%1").arg(++dues);
    addDue(Due{.id = id, .amount = 5000, .currency = "JPY", .billingMode = "monthly", .month = 3, .year = 2026});
    return id;
  }
  // Counts rows for every currency pair, so a refused rate stored under the wrong pair would show
  // up too.
  qint64 storedRates() { return c().scalar("SELECT COUNT(*) FROM exchange_rates")->toInt64(); }
  int dues = 0;
};

using OpenSheet = std::function<QWidget*(RecordPaymentCubit&, const QString& due, QWidget* window)>;

// Preselects the one due and pays 3000 of its 5000, then submits at once, so the caller receives a
// sheet that has already run into the missing rate.
QWidget* openRecordSheet(RecordPaymentCubit& cubit, const QString& due, QWidget* window) {
  RecordPaymentSheet::Inputs in;
  in.studentId = QStringLiteral("s1");
  in.studentName = QStringLiteral("Ali");
  in.obligations = {testing::sheetDue(due, "JPY")};
  in.balances = {ObligationBalance{.obligationId = due, .amount = 5000, .paid = 0, .remaining = 5000}};
  in.preselectedObligationIds = {due};
  auto* sheet = new RecordPaymentSheet(in, cubit, QUuid::createUuid().toString(QUuid::WithoutBraces), window);
  sheet->amountField()->setText("3000");
  sheet->submit();
  return sheet;
}

// The draft carries the amount, currency and due that the record sheet takes from its inputs and
// field, so submit() can follow straight after construction.
QWidget* openQuickSheet(RecordPaymentCubit& cubit, const QString& due, QWidget* window) {
  QuickPaymentDraft draft;
  draft.student.id = "s1";
  draft.student.name = "Ali";
  draft.amount = 3000;
  draft.currency = "JPY";
  draft.obligationId = due;
  auto* sheet = new QuickRecordPaymentSheet({draft}, cubit, QUuid::createUuid().toString(QUuid::WithoutBraces), {},
                                            window);
  sheet->submit();
  return sheet;
}

// Ignores the due id: this sheet is given a category, currency and month instead, and JPY with
// March 2026 must stay in step with addYenDue(). The student's own currency is EGP, so JPY has to
// be set explicitly.
QWidget* openFullSheet(RecordPaymentCubit& cubit, const QString&, QWidget* window) {
  Student ali;
  ali.id = "s1";
  ali.name = "Ali";
  ali.currency = "EGP";
  FullPaymentSheet::Dependencies deps{.record = &cubit,
                                      .clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(9, 0)); }};
  auto* sheet = new FullPaymentSheet({.initialStudent = ali, .initialAmount = 3000}, std::move(deps),
                                     QUuid::createUuid().toString(QUuid::WithoutBraces), window);
  sheet->setPaymentType(PaymentCategory::subscription);
  sheet->setCurrency("JPY");
  sheet->setBillingYear(2026);
  sheet->setBillingMonth(3);
  sheet->amountField()->setText("3000");
  sheet->submit();
  return sheet;
}

TEST_F(PaymentRateRequestBoxTest, ARateThatCannotBeKeptSaysWhyBesideTheFieldAndRecordsNothing) {
  const struct {
    const char* name;
    OpenSheet open;
  } sheets[] = {{"record", openRecordSheet}, {"quick", openQuickSheet}, {"full", openFullSheet}};
  const struct {
    const char* lang;
    QString reason;
    // The Arabic case types the same 0.33 in Arabic digits with the Arabic decimal separator, so
    // both spellings have to be read as a rate.
    QString goodRate;
  } languages[] = {
      {"en", QStringLiteral("The rate must be a number above zero and below one billion."), QStringLiteral("0.33")},
      {"ar", QStringLiteral(u"يجب أن يكون السعر رقمًا أكبر من صفر وأقل من مليار."), QStringLiteral(u"٠٫٣٣")},
  };
  // Zero and one billion are the two excluded ends of the range named in the reason; "abc" is no
  // number at all.
  const QString refused[] = {QStringLiteral("0"), QStringLiteral("1000000000"), QStringLiteral("abc")};
  // A running total, because payments stay in the database between rounds while the rates are
  // deleted.
  qint64 recorded = 0;
  for (const auto& sheetCase : sheets) {
    for (const auto& language : languages) {
      SCOPED_TRACE(std::string(sheetCase.name) + " " + language.lang);
      useLanguage(language.lang);
      // A new due each round: the payment before took 3000 of 5000, and another 3000 would not fit
      // in the 2000 left.
      const QString due = addYenDue();
      // Declared before the window, so the window and the sheet inside it, which was handed this
      // cubit by reference, are destroyed first.
      auto cubit = newRecordCubit();
      QWidget window;
      // The window still counts as shown, which the isVisible() check on the problem label depends
      // on, but nothing appears on the screen.
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.resize(460, 1000);
      auto* layout = new QVBoxLayout(&window);
      QWidget* sheet = sheetCase.open(*cubit, due, &window);
      layout->addWidget(sheet);
      window.show();
      auto* box = sheet->findChild<PaymentRateRequestBox*>();
      ASSERT_NE(box, nullptr);
      ASSERT_FALSE(box->isHidden()) << "the sheet did not ask for the rate";
      auto* problem = box->findChild<QLabel*>(QStringLiteral("payment-rate-problem"));
      ASSERT_NE(problem, nullptr);
      // Under the field it is about.
      EXPECT_EQ(box->layout()->indexOf(problem), box->layout()->indexOf(box->rateField()) + 1);
      for (const QString& typed : refused) {
        SCOPED_TRACE(typed.toStdString());
        box->rateField()->setText(typed);
        box->applyButton()->click();
        EXPECT_EQ(box->problemText(), language.reason);
        EXPECT_TRUE(problem->isVisible());
        EXPECT_FALSE(box->isHidden());
        EXPECT_EQ(storedRates(), 0);
        EXPECT_EQ(paymentCount(), recorded);
      }
      // Taken before the good rate is typed, while the refusal of "abc" is still on display.
      ASSERT_TRUE(testing::renderToPng(
          window, testing::screenshotPath(
                      QStringLiteral("payment_rate_refused_%1_%2.png").arg(sheetCase.name, language.lang))));
      box->rateField()->setText(language.goodRate);
      // Applying a good rate finishes the pending payment by itself: submit() is not called again,
      // and the success state is there as soon as the click returns.
      box->applyButton()->click();
      ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(cubit->state()));
      EXPECT_EQ(paymentCount(), ++recorded);
      // The next sheet asks for the rate again.
      c().execute("DELETE FROM exchange_rates");
    }
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
