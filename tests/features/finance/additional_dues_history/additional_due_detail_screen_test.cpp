/*
 * Covers the detail screen of one student's due: its payment history, its figures and the
 * recording of further payments. A fake store holds the due and its allocations, and the fixture's
 * lambdas let the screen read it again whenever it needs to. The due is always computed by the
 * real use case, so the balances tested come from the stored allocations and not from preset
 * numbers. Most expectations build on the starting state in SetUp.
 */
#include "features/finance/presentation/pages/additional_due_detail_screen.h"

#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/presentation/widgets/common/money_text.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "additional_dues_store_fake.h"

#include <QLabel>
#include <QPushButton>

namespace quorvi {
namespace {

Payment duePayment(const QString& id, const QDateTime& paidAt) {
  Payment p;
  p.id = id;
  p.studentId = QStringLiteral("s1");
  p.paidAt = paidAt;
  return p;
}

class AdditionalDueDetailScreenTest : public uikit::UiKitTest {
protected:
  // Of the 300 due, p1 pays 100 and p2 pays 80 with 30 reversed, a net 50. Each test therefore
  // begins with 150 paid and 150 remaining.
  void SetUp() override {
    UiKitTest::SetUp();
    store.add("a1", "s1", "كتاب الترم", 300).obligation.dueDate = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    store.pay("a1", "p1", 100);
    store.pay("a1", "p2", 80, 30);
    payments = {duePayment("p1", QDateTime(QDate(2026, 3, 2), QTime(10, 0))),
                duePayment("p2", QDateTime(QDate(2026, 3, 9), QTime(10, 0)))};
  }
  // Recomputes the view from the store on every call, so it reflects payments added since the
  // screen was opened. The clock is fixed before the due date, which keeps the result independent
  // of the day the tests run.
  StudentAdditionalDueView current() {
    auto read = GetStudentAdditionalDues(store, store, [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); })
                    .call(QStringLiteral("s1"));
    return read->dues.at(0);
  }
  AdditionalDueDetailScreen::Reads reads() {
    AdditionalDueDetailScreen::Reads r;
    r.allocations = [this](const QStringList& ids) { return store.getAllocationsForObligations(ids); };
    r.payments = [this](const QString&) { return Result<std::vector<Payment>>(payments); };
    // Ignores the view it is handed and returns a freshly computed one; this is how the screen
    // sees the new balance after a payment.
    r.due = [this](const StudentAdditionalDueView&) { return std::optional<StudentAdditionalDueView>(current()); };
    // Takes the place of the payment sheet. A payNext of 0 acts as a dismissed sheet and gives
    // false; a larger value stores a payment and gives true. The inputs are kept before the
    // payment is applied, so `sheets` shows the balances the sheet was opened with.
    r.recordPayment = [this](QWidget*, RecordPaymentSheet::Inputs inputs) {
      sheets.push_back(inputs);
      if (payNext) {
        store.pay("a1", "p3", payNext);
        // The payment record is added along with the allocation, because a history entry takes its
        // time from the payment and an allocation without one is left out.
        payments.push_back(duePayment("p3", QDateTime(QDate(2026, 3, 15), QTime(10, 0))));
      }
      return QtFuture::makeReadyFuture(payNext > 0);
    };
    return r;
  }
  AdditionalDueDetailScreen* open() {
    auto* screen = place(new AdditionalDueDetailScreen(current(), QStringLiteral("Ali"), reads()));
    settle();
    return screen;
  }
  int rows(AdditionalDueDetailScreen* s) {
    return int(s->findChildren<QWidget*>("additional-due-history-row").size());
  }

  testing::AdditionalDuesStoreFake store;
  std::vector<Payment> payments;
  std::vector<RecordPaymentSheet::Inputs> sheets;
  // Keeps its value after a payment, so every further recordPayment() pays the same amount again
  // until a test changes it.
  qint64 payNext = 0;
};

TEST_F(AdditionalDueDetailScreenTest, HistoryHoldsNetAmountsNewestFirst) {
  const QDateTime d1(QDate(2026, 3, 2), QTime(10, 0)), d2(QDate(2026, 3, 9), QTime(10, 0));
  std::vector<PaymentAllocation> allocations(4);
  allocations[0] = {.id = "x1", .paymentId = "p1", .obligationId = "d", .amount = 100};
  // Shows as 80 - 30 = 50, the amount left after the reversal.
  allocations[1] = {.id = "x2", .paymentId = "p2", .obligationId = "d", .amount = 80, .reversedAmount = 30};
  allocations[2] = {.id = "x3", .paymentId = "gone", .obligationId = "d", .amount = 50};            // deleted payment
  allocations[3] = {.id = "x4", .paymentId = "p1", .obligationId = "d", .amount = 20, .reversedAmount = 20};  // refunded
  const auto entries = AdditionalDueDetailScreen::historyOf(allocations, {duePayment("p1", d1), duePayment("p2", d2)});
  // Two of the four allocations survive: x3 has no payment to take a time from, and x4 comes to 20
  // - 20 = 0. p2 was paid later than p1, so its 50 comes first.
  EXPECT_EQ(entries, (std::vector<AdditionalDuePaymentEntry>{{50, d2}, {100, d1}}));
  // Payments on their own make no history; an entry needs an allocation to this due.
  EXPECT_TRUE(AdditionalDueDetailScreen::historyOf({}, {duePayment("p1", d1)}).empty());

  auto* screen = open();
  EXPECT_EQ(screen->history().size(), 2u);
  EXPECT_EQ(rows(screen), 2);
  EXPECT_EQ(screen->findChild<QWidget*>("additional-due-no-payments"), nullptr);
}

TEST_F(AdditionalDueDetailScreenTest, BannerOrButtonAndTheOptionalFigures) {
  const struct {
    qint64 extraPaid;
    bool banner;
    bool paidFigure;
  } cases[] = {{0, false, true}, {150, true, true}};
  for (const auto& c : cases) {
    // The extra payment stays in the store for the rest of the test, so the unpaid case has to run
    // first.
    if (c.extraPaid) store.pay("a1", "p9", c.extraPaid);
    auto* screen = open();
    EXPECT_EQ(screen->findChild<QWidget*>("additional-due-fully-paid-banner") != nullptr, c.banner);
    EXPECT_EQ(screen->findChild<QPushButton*>("additional-due-record-payment-button") != nullptr, !c.banner);
    EXPECT_EQ(screen->findChild<QWidget*>("additional-due-paid") != nullptr, c.paidFigure);
    EXPECT_NE(screen->findChild<QWidget*>("additional-due-due-date"), nullptr);
    delete screen;
  }
  // Nothing paid and no due date: no "Paid" figure and only the issue date.
  store.allocations.clear();
  // Changes the stored obligation itself, so the screen opened next is built without a due date.
  store.assignments[0].obligation.dueDate.reset();
  payments.clear();
  auto* fresh = open();
  EXPECT_EQ(fresh->findChild<QWidget*>("additional-due-paid"), nullptr);
  EXPECT_EQ(fresh->findChild<QWidget*>("additional-due-due-date"), nullptr);
  EXPECT_NE(fresh->findChild<QWidget*>("additional-due-no-payments"), nullptr);
}

TEST_F(AdditionalDueDetailScreenTest, ARecordedPaymentRefreshesSummaryAndTheNextSheetFromStorage) {
  auto* screen = open();
  EXPECT_EQ(screen->recordInputs().balances.at(0).remaining, 150);
  // The store derives the obligation's id from the "a1" given in SetUp, and the sheet must open
  // with that obligation already chosen.
  EXPECT_EQ(screen->recordInputs().preselectedObligationIds, QStringList{"a1-due"});

  screen->recordPayment();  // dismissed
  settle();
  EXPECT_FALSE(screen->changed());

  payNext = 100;
  screen->recordPayment();
  settle();
  EXPECT_TRUE(screen->changed());
  EXPECT_EQ(rows(screen), 3);
  EXPECT_EQ(screen->history().front().amount, 100);
  // 150 - 100 leaves 50, and paid rises from 150 to 250. The label and the inputs for the next
  // sheet are checked separately, since refreshing one does not prove the other was refreshed.
  EXPECT_EQ(screen->findChild<MoneyText*>("additional-due-remaining")->amount(), 50);
  EXPECT_EQ(screen->recordInputs().balances.at(0).remaining, 50);
  EXPECT_EQ(screen->recordInputs().balances.at(0).paid, 250);

  payNext = 50;
  screen->recordPayment();
  settle();
  ASSERT_EQ(sheets.size(), 3u);
  // The third sheet was opened before the last 50 was paid, so it must show 50 remaining and not
  // the 150 from when the screen was built. That payment then clears the due and brings up the
  // banner.
  EXPECT_EQ(sheets[2].balances.at(0).remaining, 50);
  EXPECT_NE(screen->findChild<QWidget*>("additional-due-fully-paid-banner"), nullptr);
}

TEST_F(AdditionalDueDetailScreenTest, LooksInBothLanguages) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* screen = open();
    const QString name = QStringLiteral("additional_due_detail_%1.png").arg(english ? "en" : "ar");
    ASSERT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(name), QSize(460, 640)));
    delete screen;
  }
}

}  // namespace
}  // namespace quorvi
