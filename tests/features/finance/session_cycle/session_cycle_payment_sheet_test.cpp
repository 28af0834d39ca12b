#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/forms/whole_amount_field.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"

#include "../payments_sheets/payment_sheets_fixture.h"
#include "session_cycle_test_support.h"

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
  explicit LossyCycleRoad(SessionCyclePaymentRepository& inner) : inner_(inner) {}
  bool answerFailureOnce = false;
  QStringList operationIds;
  Result<SessionCyclePaymentQuote> getPaymentQuote(qint64 index, const std::optional<QString>& group,
                                                   const QString& obligation, const QString& source,
                                                   const QString& student) override {
    return inner_.getPaymentQuote(index, group, obligation, source, student);
  }
  Result<QString> recordCyclePayment(const SessionCyclePaymentRequest& r) override {
    operationIds << r.operationId;
    auto done = inner_.recordCyclePayment(r);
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
    PaymentSheetsFixture::SetUp();
    road = std::make_unique<LossyCycleRoad>(*repository);
  }

  std::unique_ptr<SessionCyclePaymentSheet> openSheet(SessionCycleSummary summary = session_cycle_testing::cycle()) {
    auto sheet = std::make_unique<SessionCyclePaymentSheet>(
        std::move(summary), QStringLiteral("Ali"), std::make_shared<GetSessionCyclePaymentQuote>(*road),
        std::make_shared<RecordSessionCyclePayment>(*road),
        SessionCyclePaymentSheet::Options{.clock = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }});
    sheet->resize(420, 640);
    return sheet;
  }

  std::unique_ptr<LossyCycleRoad> road;
};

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
  EXPECT_EQ(c().scalar("SELECT amount FROM payments WHERE payment_operation_id = ?", {sheet->operationId()})->toInt64(),
            200);
}

TEST_F(SessionCyclePaymentSheetTest, AmountsOutsideTheBoundsSendNothing) {
  addCycle({.id = "c1", .amount = 300});
  auto sheet = openSheet();
  for (const char* typed : {"", "0", "301"}) {
    sheet->amountField()->setText(QString::fromLatin1(typed));
    sheet->submit();
    EXPECT_EQ(sheet->errorText(), "Enter an amount greater than zero and no more than the remaining balance.") << typed;
    EXPECT_TRUE(sheet->payButton()->isEnabled()) << typed;
  }
  EXPECT_TRUE(road->operationIds.isEmpty());
  EXPECT_EQ(paymentCount(), 0);

  // Arabic-Indic digits type as digits; letters and signs stay visible with
  // the field's refusal, and nothing is sent until they are gone.
  const auto typeInto = [&](const char* text) {
    sheet->amountField()->clear();
    for (const QChar ch : QString::fromUtf8(text)) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(sheet->amountField(), &press);
    }
  };
  typeInto("٢٥٠x-.");
  EXPECT_EQ(sheet->amountField()->text(), "250x-.");
  ASSERT_NE(WholeAmountField::of(sheet->amountField()), nullptr);
  EXPECT_FALSE(WholeAmountField::of(sheet->amountField())->message().isEmpty());
  sheet->submit();
  EXPECT_EQ(paymentCount(), 0);
  typeInto("٢٥٠");
  EXPECT_EQ(sheet->amountField()->text(), "250");
  EXPECT_TRUE(WholeAmountField::of(sheet->amountField())->message().isEmpty());
  sheet->submit();
  EXPECT_EQ(allocatedTo("c1"), 250);
}

TEST_F(SessionCyclePaymentSheetTest, DoublePressAndRetryGiveOnePayment) {
  addCycle({.id = "c1", .amount = 300});
  auto sheet = openSheet();
  road->answerFailureOnce = true;
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  // Written, but the answer was lost: the sheet stays open and lets the
  // teacher press again.
  EXPECT_EQ(sheet->errorText(), "Enter an amount greater than zero and no more than the remaining balance.");
  EXPECT_TRUE(sheet->payButton()->isEnabled());
  QSignalSpy recorded(sheet.get(), &SessionCyclePaymentSheet::paymentRecorded);
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  QTest::mouseClick(sheet->payButton(), Qt::LeftButton);
  sheet->submit();
  EXPECT_EQ(recorded.size(), 1);
  EXPECT_EQ(road->operationIds, (QStringList{sheet->operationId(), sheet->operationId()}));
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocatedTo("c1"), 300);
  EXPECT_FALSE(sheet->payButton()->isEnabled());
}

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
  addCycle({.id = "c1", .amount = 300, .lifecycle = "upcoming"});
  auto early = openSheet(session_cycle_testing::upcoming());
  EXPECT_EQ(early->formLines().back(), "This is an early payment before the cycle becomes due.");
  addCycle({.id = "pkg", .index = 2, .amount = 200, .mode = "prepaid_session_package", .sourceType = "package"});
  auto package = session_cycle_testing::cycle("pkg");
  package.cycleIndex = 2;
  EXPECT_EQ(openSheet(package)->formLines().back(), "This amount is currently due.");
}

TEST_F(SessionCyclePaymentSheetTest, ACyclePaidMeanwhileShowsOnlyTheFailure) {
  addCycle({.id = "c1", .amount = 300});
  payCycle({.amount = 300, .operationId = "elsewhere"});
  auto sheet = openSheet();
  EXPECT_TRUE(sheet->showsFailure());
  EXPECT_EQ(sheet->errorText(), "The payment could not be recorded. Check the amount and try again.");
  EXPECT_TRUE(sheet->formLines().isEmpty());
}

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
