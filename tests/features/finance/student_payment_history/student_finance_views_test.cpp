/*
 * Checks the credit, group transfer and payment views of a student's finance, from hand-made data
 * to the texts, order and visibility of the widgets. One ledger of five payments feeds most credit
 * tests, so a changed amount or date there moves expectations in several of them. The shared
 * fixture sets theme and reduced motion around each test, and its page helper lays a widget out
 * for a picture. The last test runs the credit screen on a real cubit whose reader is a lambda, to
 * follow loading, error, retry and silent reload.
 */
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_finance_timeline.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_payment_trace_card.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"
#include "features/finance/presentation/widgets/student_finance_history/student_finance_payment_history.h"
#include "features/finance/presentation/widgets/student_finance_history/student_group_transfer_history.h"
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"
#include "l10n/app_localizations.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

const AppLocalizations& viewsEnglish() { return **lookupAppLocalizations(QLocale(QLocale::English)); }

// The hour lets events of one day be put in order: a payment is at 10 unless told otherwise, and a
// reversal is at 12.
QDateTime historyDay(int day, int hour = 10) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)); }

CreditPaymentTrace creditTrace(const char* id, qint64 amount, int day) {
  CreditPaymentTrace t;
  t.id = QString::fromLatin1(id);
  t.amount = amount;
  t.currency = QStringLiteral("EGP");
  t.paidAt = historyDay(day);
  t.createdAt = t.paidAt;
  t.category = QStringLiteral("subscription");
  t.method = QStringLiteral("cash");
  return t;
}

// The fields are filled by position, so their order in the struct matters here.
CreditReversalTrace creditReversal(const char* id, CreditReversalKind kind, qint64 amount, int day) {
  return {QString::fromLatin1(id), kind, amount, historyDay(day, 12), std::nullopt};
}

// Partly used (300 allocated, 100 of it taken back), refunded in full,
// cancelled, refunded in part and unused, corrected in full.
StudentCreditLedger creditLedger() {
  StudentCreditLedger ledger;
  CreditPaymentTrace used = creditTrace("used", 500, 1);
  used.groupId = QStringLiteral("g1");
  // Also filled by position: 300 is the recorded amount and 100 the part taken back.
  used.allocations = {{QStringLiteral("a1"), QStringLiteral("d1"), QStringLiteral("March fee"), QStringLiteral("tuition"),
                       QStringLiteral("monthly_period"), std::nullopt, QStringLiteral("g1"), 300, 100, historyDay(2),
                       false}};
  // The net use, 300 - 100 = 200. It is set by hand and must agree with the allocation above; it
  // leaves 300 of the 500 as credit.
  used.allocatedAmount = 200;
  CreditPaymentTrace refunded = creditTrace("refunded", 200, 3);
  refunded.reversals = {creditReversal("r1", CreditReversalKind::refund, 200, 4)};
  // The reversed total is set by hand too and has to match the list of reversals: 200 of 200, so
  // nothing is left.
  refunded.reversedAmount = 200;
  CreditPaymentTrace cancelled = creditTrace("cancelled", 100, 5);
  // A cancelled payment keeps its original date and gets a second one, which is why it yields two
  // timeline events.
  cancelled.isDeleted = true;
  cancelled.deletedAt = historyDay(6);
  CreditPaymentTrace partRefund = creditTrace("part-refund", 300, 7);
  partRefund.reversals = {creditReversal("r2", CreditReversalKind::refund, 100, 8)};
  // 300 - 100 leaves 200 unused. A refund is not a use, so this payment still counts as not used.
  partRefund.reversedAmount = 100;
  CreditPaymentTrace corrected = creditTrace("corrected", 150, 9);
  // The due's description is only blanks, so the timeline has to fall back to a general wording.
  // All 150 is taken back again, so the allocation holds nothing.
  corrected.allocations = {{QStringLiteral("a2"), QStringLiteral("d2"), QStringLiteral("  "), QString(), QString(),
                            std::nullopt, std::nullopt, 150, 150, historyDay(9, 11), true}};
  corrected.reversals = {creditReversal("r3", CreditReversalKind::correction, 150, 10)};
  corrected.reversedAmount = 150;
  // Newest first. The screen test relies on `used` being the last of the payments that still hold
  // credit.
  ledger.payments = {corrected, partRefund, cancelled, refunded, used};
  ledger.legacyByCurrency[QStringLiteral("EGP")] = 250;
  // The tests work on the ledger for one currency, in which the 250 of legacy money shows up in
  // the summary's warning.
  return ledger.forCurrency(QStringLiteral("EGP"));
}

class StudentFinanceViewsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    // Reduced motion and the theme are global settings. TearDown puts them back, so a test may
    // switch the theme midway without restoring it.
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
  }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }
  // A scrolling page that holds `body`.
  static std::unique_ptr<QScrollArea> page(QWidget* body, int width = 760) {
    // The scroll area takes ownership of `body`, so the caller creates it with new and must not
    // delete it, and it lives only as long as the returned area.
    auto area = std::make_unique<QScrollArea>();
    area->setAttribute(Qt::WA_DontShowOnScreen);
    area->setWidgetResizable(true);
    area->setWidget(body);
    area->resize(width, 1200);
    area->show();
    // The first layout has to be done at the final width before the height is measured. A body
    // that needs 400 at that width gives an area of 408, and a very small one still gives 128.
    // Where the body has no height for width, its size hint is used.
    testing::processEvents();
    // As tall as the content, so nothing is stretched.
    area->resize(width, std::max(120, body->heightForWidth(width) > 0 ? body->heightForWidth(width)
                                                                       : body->sizeHint().height()) + 8);
    testing::processEvents();
    return area;
  }
};

using CreditFinanceTimelineTest = StudentFinanceViewsTest;
using CreditPaymentTraceCardTest = StudentFinanceViewsTest;
using StudentGroupTransferHistoryTest = StudentFinanceViewsTest;
using StudentFinancePaymentHistoryTest = StudentFinanceViewsTest;

TEST_F(CreditFinanceTimelineTest, AGeneratedDueIsNamedInWordsNotByItsKey) {
  StudentCreditLedger ledger;
  CreditPaymentTrace paid = creditTrace("paid", 300, 1);
  // The description is the stored key of a generated due, and the title must show its translation
  // in the language asked for.
  paid.allocations = {{QStringLiteral("a1"), QStringLiteral("d1"), QStringLiteral("finance.monthlyTuition"),
                       QStringLiteral("tuition"), QStringLiteral("monthly_period"), std::nullopt, std::nullopt, 300, 0,
                       historyDay(2), false}};
  ledger.payments = {paid};
  const auto title = [&](const AppLocalizations& l10n) {
    for (const CreditTimelineEvent& e : CreditFinanceTimeline::events(ledger, l10n))
      if (e.key == u"allocation:a1") return e.title;
    // An empty title fails both comparisons if the event is missing.
    return QString();
  };
  EXPECT_EQ(title(viewsEnglish()), QStringLiteral("Used to pay Monthly tuition"));
  EXPECT_EQ(title(**lookupAppLocalizations(QLocale(QLocale::Arabic))), QStringLiteral(u"تم استخدام المبلغ لسداد مصروف دروس شهري"));
}

TEST_F(CreditFinanceTimelineTest, EveryMoneyEventNewestFirstWithFullAmountsAndACancellationWithout) {
  const std::vector<CreditTimelineEvent> events = CreditFinanceTimeline::events(creditLedger(), viewsEnglish());
  QStringList keys;
  for (const CreditTimelineEvent& e : events) keys << e.key;
  // Five payments, two allocations, three reversals and one cancellation make eleven events. For
  // the corrected payment the hours decide: it was paid on March 9 at 10, used at 11 and corrected
  // on March 10, so these stand in reverse.
  EXPECT_EQ(keys, (QStringList{"reversal:r3", "allocation:a2", "payment:corrected", "reversal:r2", "payment:part-refund",
                               "cancelled:cancelled", "payment:cancelled", "reversal:r1", "payment:refunded",
                               "allocation:a1", "payment:used"}));
  const auto find = [&](const char* key) {
    return *std::find_if(events.begin(), events.end(), [&](const CreditTimelineEvent& e) { return e.key == key; });
  };
  EXPECT_EQ(find("allocation:a1").amount, 300) << "the full recorded amount, not the net";
  EXPECT_EQ(find("allocation:a1").title, QStringLiteral("Used to pay March fee"));
  EXPECT_EQ(find("allocation:a2").title, QStringLiteral("Used to pay Older due with unavailable details"));
  // The cancellation carries no amount, and its row below has no money text either, so it does not
  // look like a second movement of the 100.
  EXPECT_EQ(find("cancelled:cancelled").amount, 0);
  EXPECT_EQ(find("reversal:r3").title, QStringLiteral("Mistaken payment corrected"));
  EXPECT_EQ(find("reversal:r1").title, QStringLiteral("Refund recorded"));

  CreditFinanceTimeline timeline(creditLedger());
  EXPECT_EQ(timeline.rowCount(), 11);
  auto* cancelledRow = timeline.findChild<QWidget*>(QStringLiteral("cancelled:cancelled"));
  ASSERT_NE(cancelledRow, nullptr);
  EXPECT_EQ(cancelledRow->findChild<MoneyText*>(), nullptr);
  // The event keeps 300 without a sign; the row turns it negative because using credit lowers it.
  EXPECT_EQ(timeline.findChild<QWidget*>(QStringLiteral("allocation:a1"))->findChild<MoneyText*>()->amount(), -300);

  // An empty ledger must hide the whole section, so a page can add the timeline without checking
  // first.
  CreditFinanceTimeline empty(StudentCreditLedger{});
  EXPECT_EQ(empty.rowCount(), 0);
  EXPECT_TRUE(empty.isHidden());
  EXPECT_EQ(empty.findChild<QLabel*>(), nullptr) << "not even the heading";
}

TEST_F(CreditPaymentTraceCardTest, StatusesManageButtonAndWhatEachUseStillHolds) {
  const StudentCreditLedger ledger = creditLedger();
  const auto trace = [&](const char* id) {
    return *std::find_if(ledger.payments.begin(), ledger.payments.end(),
                         [&](const CreditPaymentTrace& t) { return t.id == id; });
  };
  // The status follows what is still used, and the button follows what is left. The corrected
  // payment reads as not used because its allocation was taken back, yet it has no button because
  // the correction removed all 150. The partly refunded one has 200 left and keeps its button.
  const struct {
    const char* id;
    const char* status;
    bool manage;
  } cases[] = {
      {"used", "Partially used", true},  {"refunded", "Refunded", false},    {"cancelled", "Cancelled", false},
      {"part-refund", "Not used", true}, {"corrected", "Not used", false},
  };
  const QHash<QString, QString> groups{{QStringLiteral("g1"), QStringLiteral("Physics 3")}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreditPaymentTraceCard::statusText(trace(c.id), viewsEnglish()), QString::fromLatin1(c.status)) << c.id;
    // No callback is passed here, so the button's presence depends on the payment alone.
    CreditPaymentTraceCard card(trace(c.id), groups, {});
    EXPECT_EQ(card.manageButton() != nullptr, c.manage) << c.id;
  }
  CreditPaymentTrace full = trace("used");
  // With all 500 allocated the status changes, though the list of allocations is the same: it is
  // read from the total.
  full.allocatedAmount = 500;
  EXPECT_EQ(CreditPaymentTraceCard::statusText(full, viewsEnglish()), QStringLiteral("Used in full"));

  QStringList managed;
  CreditPaymentTraceCard used(trace("used"), groups, [&](const CreditPaymentTrace& t) { managed << t.id; });
  // The card shows what the use still holds, 300 - 100 = 200, where the timeline shows the full
  // 300.
  EXPECT_EQ(used.findChild<MoneyText*>(QStringLiteral("credit-allocation-amount"))->amount(), 200);
  EXPECT_EQ(used.findChild<QLabel*>(QStringLiteral("credit-trace-purpose"))->text(),
            QStringLiteral("Monthly subscription • Physics 3"));
  EXPECT_EQ(used.accessibleName(), QStringLiteral("Partially used, 500 EGP"));
  used.manageButton()->click();
  EXPECT_EQ(managed, QStringList{"used"});
  // This payment has no group, so the purpose stands without a separator or name. It also has no
  // allocations, which brings up the unused note.
  CreditPaymentTraceCard noGroup(trace("refunded"), groups, {});
  EXPECT_EQ(noGroup.findChild<QLabel*>(QStringLiteral("credit-trace-purpose"))->text(),
            QStringLiteral("Monthly subscription"));
  EXPECT_NE(noGroup.findChild<QLabel*>(QStringLiteral("credit-trace-unused")), nullptr);
}

TEST_F(CreditFinanceTimelineTest, SummaryWarnsOfLegacyMoneyOnlyWhenThereIsSome) {
  const StudentCreditLedger ledger = creditLedger();
  CreditBalanceSummary withLegacy(ledger, QStringLiteral("EGP"));
  auto* warning = withLegacy.findChild<QLabel*>(QStringLiteral("credit-legacy-text"));
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Older financial records worth 250 EGP do not")));
  StudentCreditLedger none = ledger;
  // Clearing this one field is enough to remove the warning; the rest of the ledger stays the
  // same.
  none.legacyUnallocated = 0;
  CreditBalanceSummary withoutLegacy(none, QStringLiteral("EGP"));
  EXPECT_EQ(withoutLegacy.findChild<CreditLegacyWarning*>(), nullptr);
}

TEST_F(CreditFinanceTimelineTest, TheCreditViewsRenderInBothLanguages) {
  for (const bool english : {true, false}) {
    // The language has to be set before the widgets are built, and the layout direction is set on
    // the body separately.
    uikit::useTheme(english, false);
    const StudentCreditLedger ledger = creditLedger();
    auto* body = new QWidget();
    body->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    auto* column = new QVBoxLayout(body);
    column->addWidget(new CreditBalanceSummary(ledger, QStringLiteral("EGP"), body));
    for (const CreditPaymentTrace& t : ledger.payments) {
      auto* card = new CreditPaymentTraceCard(t, {{QStringLiteral("g1"), QStringLiteral("Physics 3")}}, {}, body);
      // Opened before the page is measured, so that the uses of this payment are in the picture
      // and counted in its height.
      if (t.id == u"used") card->findChild<CreditAllocationExpansion*>()->section()->setOpen(true);
      column->addWidget(card);
    }
    column->addWidget(new CreditFinanceTimeline(ledger, body));
    auto area = page(body);
    area->resize(760, body->sizeHint().height() + 20);
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(*area, testing::screenshotPath(QStringLiteral("credit_views_%1.png")
                                                                         .arg(english ? "en" : "ar"))));
  }
}

// The cubit's reader gets its own copy of the entries, since it may run after this function has
// returned. With `fail` it throws, as a read from a database without the table would.
std::unique_ptr<StudentGroupTransferHistoryCubit> transfers(std::vector<StudentGroupTransferHistoryEntry> entries,
                                                            bool fail = false) {
  return std::make_unique<StudentGroupTransferHistoryCubit>([entries, fail](const QString&) {
    if (fail) throw std::runtime_error("no table");
    return entries;
  });
}

TEST_F(StudentGroupTransferHistoryTest, NewestFirstWithTheRecordedNamesAndNothingWithoutATransfer) {
  // Given oldest first, so the expected order of the titles shows that the widget or its cubit
  // sorts them.
  StudentGroupTransferHistoryEntry moved{QStringLiteral("t1"), QStringLiteral("Physics A"), QStringLiteral("Physics B"),
                                         historyDay(3), historyDay(3), StudentGroupTransferFinancialMode::moveCurrentPeriod,
                                         0, QStringLiteral("EGP")};
  StudentGroupTransferHistoryEntry later{QStringLiteral("t2"), QStringLiteral("Physics B"), QStringLiteral("Chemistry"),
                                         historyDay(20), QDateTime(QDate(2026, 4, 1), QTime(0, 0)),
                                         StudentGroupTransferFinancialMode::startNextPeriod, 300, QStringLiteral("EGP")};
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  auto* history = new StudentGroupTransferHistory(QStringLiteral("s1"), transfers({moved, later}), body);
  column->addWidget(history);
  auto area = page(body, 640);
  EXPECT_FALSE(history->isHidden());
  EXPECT_EQ(history->tileCount(), 2);
  QStringList titles;
  for (QLabel* l : history->findChildren<QLabel*>(QStringLiteral("transfer-history-title"))) titles << l->text();
  EXPECT_EQ(titles, (QStringList{"Transferred from Physics B to Chemistry", "Transferred from Physics A to Physics B"}));
  EXPECT_EQ(StudentGroupTransferHistory::tileSubtitle(moved, viewsEnglish()),
            QStringLiteral("Reallocated 0 EGP on March 3, 2026"));
  // The transfer was made on March 20 but billing starts on April 1, and the subtitle must name
  // the second date. The 300 is not mentioned in this mode.
  EXPECT_EQ(StudentGroupTransferHistory::tileSubtitle(later, viewsEnglish()),
            QStringLiteral("New group billing starts on April 1, 2026"));
  EXPECT_TRUE(testing::renderToPng(*area, testing::screenshotPath(QStringLiteral("transfer_history_en.png"))));
  uikit::useTheme(false, false);
  auto* arBody = new QWidget();
  arBody->setLayoutDirection(Qt::RightToLeft);
  (new QVBoxLayout(arBody))->addWidget(new StudentGroupTransferHistory(QStringLiteral("s1"), transfers({moved, later}), arBody));
  auto arArea = page(arBody, 640);
  EXPECT_TRUE(testing::renderToPng(*arArea, testing::screenshotPath(QStringLiteral("transfer_history_ar.png"))));

  // No transfers and a failed read must look the same: the section disappears and shows no error.
  for (const bool fail : {false, true}) {
    QWidget host;
    auto* none = new StudentGroupTransferHistory(QStringLiteral("s1"), transfers({}, fail), &host);
    // The host is never shown, so visibility would say nothing here; isHidden tells whether the
    // section hid itself.
    EXPECT_TRUE(none->isHidden()) << fail;
    EXPECT_EQ(none->findChild<QLabel*>(), nullptr) << "not even the heading";
  }
  EXPECT_EQ(StudentGroupTransferHistoryCubit::modeFromStorage(QStringLiteral("move_current_period")),
            StudentGroupTransferFinancialMode::moveCurrentPeriod);
  EXPECT_EQ(StudentGroupTransferHistoryCubit::modeFromStorage(QStringLiteral("start_next_period")),
            StudentGroupTransferFinancialMode::startNextPeriod);
}

Payment tabPayment(const char* id, int day, const char* method = "cash", int month = 3) {
  Payment p;
  p.id = QString::fromLatin1(id);
  p.studentId = QStringLiteral("s1");
  // The amount follows the day, so the payment of March 9 is 900 and each amount in a month is
  // different.
  p.amount = 100 * day;
  p.currency = QStringLiteral("EGP");
  p.paidAt = QDateTime(QDate(2026, month, day), QTime(9, 0));
  if (method) p.method = QString::fromLatin1(method);
  return p;
}

TEST_F(StudentFinancePaymentHistoryTest, MethodRules) {
  // A method without a rule keeps its own text and takes the colour of cash, as does a missing
  // one. The colours are compared with their alpha, so they must be fully opaque.
  const struct {
    std::optional<QString> method;
    const char* label;
    QRgb colour;
  } cases[] = {
      {QStringLiteral("cash"), "Cash", 0xFF1C9A66},
      {QStringLiteral("vodafone_cash"), "Vodafone Cash", 0xFFE60000},
      {QStringLiteral("e-wallet"), "Vodafone Cash", 0xFFE60000},
      {QStringLiteral("instapay"), "InstaPay", 0xFF6366F1},
      {QStringLiteral("bank_transfer"), "Bank transfer", 0xFF6366F1},
      {QStringLiteral("Cheque"), "Cheque", 0xFF1C9A66},
      {std::nullopt, "Recorded payment", 0xFF1C9A66},
  };
  for (const auto& c : cases) {
    const StudentFinanceMethodStyle style = StudentFinancePaymentHistory::methodStyle(c.method, viewsEnglish());
    EXPECT_EQ(style.label, QString::fromLatin1(c.label));
    EXPECT_EQ(style.colour.rgba(), c.colour) << c.label;
  }
}

TEST_F(StudentFinancePaymentHistoryTest, ThreeAtATimeNewestFirstWithTheOneDueItPaid) {
  BillingObligation fee;
  fee.id = QStringLiteral("d1");
  fee.description = QStringLiteral("March fee");
  fee.currency = QStringLiteral("EGP");
  BillingObligation book = fee;
  book.id = QStringLiteral("d2");
  book.description = QStringLiteral("Notebook");
  const auto allocation = [](const char* id, const char* payment, const char* due, bool reversed = false) {
    PaymentAllocation a;
    a.id = QString::fromLatin1(id);
    a.paymentId = QString::fromLatin1(payment);
    a.obligationId = QString::fromLatin1(due);
    a.amount = 100;
    // Taking back the full amount leaves an allocation that exists but holds nothing.
    if (reversed) a.reversedAmount = a.amount;
    return a;
  };
  StudentFinancePaymentHistory::Data data;
  // Unsorted, with four payments in March and one in February, so the month filter, the order and
  // the limit of three each have something to do.
  data.payments = {tabPayment("p2", 2), tabPayment("p9", 9, "vodafone_cash"), tabPayment("p5", 5, "instapay"),
                   tabPayment("p7", 7, nullptr), tabPayment("feb", 20, "cash", 2)};
  data.selectedMonth = FinancePeriod{2026, 3};
  // p9 pays one due and may name it. p5 pays two, p7 has only a reversed allocation and p2 has
  // none, so these show no name.
  data.allocations = {allocation("a1", "p9", "d1"), allocation("a2", "p5", "d1"), allocation("a3", "p5", "d2"),
                      allocation("a4", "p7", "d2", true)};
  data.obligations = {{fee.id, fee}, {book.id, book}};
  auto* body = new QWidget();
  auto* history = new StudentFinancePaymentHistory(data, body);
  (new QVBoxLayout(body))->addWidget(history);
  auto area = page(body, 640);
  EXPECT_EQ(history->shownPaymentIds(), (QStringList{"p9", "p7", "p5"}));
  auto* toggle = history->findChild<QPushButton*>(QStringLiteral("payment-history-toggle"));
  ASSERT_NE(toggle, nullptr);
  // Four payments match the month and three are shown, so the toggle is needed.
  EXPECT_TRUE(toggle->text().startsWith(QStringLiteral("View all")));
  QStringList attributions;
  for (QLabel* l : history->findChildren<QLabel*>(QStringLiteral("payment-history-attribution"))) attributions << l->text();
  EXPECT_EQ(attributions, QStringList{"March fee"}) << "two dues, or only a reversed allocation, name none";
  EXPECT_TRUE(testing::renderToPng(*area, testing::screenshotPath(QStringLiteral("student_finance_payments_en.png"))));

  history->setExpanded(true);
  // Expanding lifts the limit of three but not the month filter: the February payment stays out.
  EXPECT_EQ(history->shownPaymentIds(), (QStringList{"p9", "p7", "p5", "p2"}));
  // Removes the February payment, which was last in the list. The March rows stay the same, so
  // this acts as a plain reload.
  data.payments.pop_back();
  history->setData(data);
  EXPECT_TRUE(history->isExpanded()) << "a reload keeps the flag";

  data.selectedMonth = std::nullopt;
  data.payments.push_back(tabPayment("feb", 20, "cash", 2));
  history->setData(data);
  // The order goes by the full date and not the day of the month, so February 20 comes after March
  // 2.
  EXPECT_EQ(history->shownPaymentIds(), (QStringList{"p9", "p7", "p5", "p2", "feb"})) << "all months";

  data.selectedMonth = FinancePeriod{2026, 3};
  // With exactly three there is nothing more to show, so the toggle must go even though the
  // history is still expanded.
  data.payments = {tabPayment("p2", 2), tabPayment("p9", 9), tabPayment("p5", 5)};
  history->setData(data);
  EXPECT_EQ(history->findChild<QPushButton*>(QStringLiteral("payment-history-toggle")), nullptr) << "exactly three";
  // No payment falls in January, so the whole section hides.
  data.selectedMonth = FinancePeriod{2026, 1};
  history->setData(data);
  EXPECT_TRUE(history->isHidden());

  uikit::useTheme(false, false);
  auto* arBody = new QWidget();
  arBody->setLayoutDirection(Qt::RightToLeft);
  // The month has to be set back to March first, or the Arabic picture would show a hidden
  // section.
  data.selectedMonth = FinancePeriod{2026, 3};
  data.payments = {tabPayment("p2", 2), tabPayment("p9", 9, "vodafone_cash"), tabPayment("p5", 5, "instapay"),
                   tabPayment("p7", 7, nullptr)};
  (new QVBoxLayout(arBody))->addWidget(new StudentFinancePaymentHistory(data, arBody));
  auto arArea = page(arBody, 640);
  EXPECT_TRUE(testing::renderToPng(*arArea, testing::screenshotPath(QStringLiteral("student_finance_payments_ar.png"))));
}

using CreditBalanceDetailsScreenTest = StudentFinanceViewsTest;

TEST_F(CreditBalanceDetailsScreenTest, DrawsTheStudentFinanceLedgerAndReloadsItSilentlyAfterASavedSettlement) {
  int reads = 0;
  // The reader looks at this flag on each call, so the test can let the first read fail and the
  // next ones succeed.
  bool fail = true;
  StudentFinanceCubit::Dependencies deps;
  deps.readFinance = [&](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
    ++reads;
    if (fail) return std::unexpected(DatabaseFailure(QStringLiteral("locked")));
    StudentFinanceSnapshot snapshot;
    snapshot.creditLedger = creditLedger();
    return snapshot;
  };
  deps.readCycleHistory = [](const QString&) { return Result<std::vector<SessionCycleSummary>>{}; };
  // A fixed day after the last event of the ledger, which is on March 10.
  deps.clock = [] { return historyDay(15); };
  // The cubit and the lists are declared before the host, so they outlive the screen that refers
  // to them.
  StudentFinanceCubit finance(std::move(deps));
  std::vector<bool> answers;
  QStringList managed;
  QWidget host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.resize(900, 900);
  auto* screen = new CreditBalanceDetailsScreen(QStringLiteral("s1"), QStringLiteral("EGP"), {}, finance, nullptr,
                                                [&](const CreditPaymentTrace& t) {
                                                  managed << t.id;
                                                  // The first call takes the first answer, the second
                                                  // call the second. The answers are filled in further
                                                  // down, before manage is first called.
                                                  const bool saved = answers.at(std::size_t(managed.size() - 1));
                                                  return QtFuture::makeReadyFuture(saved);
                                                },
                                                &host);
  (new QVBoxLayout(&host))->addWidget(screen);
  host.show();
  EXPECT_EQ(screen->mode(), QStringLiteral("loading"));
  finance.load(QStringLiteral("s1"));
  ASSERT_EQ(screen->mode(), QStringLiteral("error"));
  fail = false;
  // The button of the error view is the retry, and it causes the second read.
  screen->findChild<FinanceStateView*>()->findChild<QPushButton*>()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->mode() == u"ledger"; }));
  EXPECT_EQ(reads, 2);
  const auto cards = screen->findChildren<CreditPaymentTraceCard*>();
  // Of the five payments only `used` (500 - 200 = 300) and the partly refunded one (300 - 100 =
  // 200) still hold credit.
  EXPECT_EQ(cards.size(), 2) << "the payments still holding credit";

  answers = {false, true};
  const CreditPaymentTrace used = screen->ledger().contributingPayments().back();
  screen->manage(used);
  // The answer arrives through a future, so pending events are run first; a wrongly started reload
  // would then show in the count.
  testing::processEvents();
  EXPECT_EQ(reads, 2) << "a sheet that saved nothing reloads nothing";
  int loadingStates = 0;
  // Listening starts only now, after the first load and the retry, so just the reload after the
  // saved settlement can add to the count.
  auto sub = finance.listen([&](const StudentFinanceState& s) {
    if (std::holds_alternative<StudentFinanceLoading>(s)) ++loadingStates;
  });
  screen->manage(used);
  // The second answer is true, so this time the ledger is read again. The screen must stay on the
  // ledger meanwhile and not fall back to the loading view.
  ASSERT_TRUE(uikit::waitUntil([&] { return reads == 3; }));
  EXPECT_EQ(loadingStates, 0) << "silent";
  EXPECT_EQ(screen->mode(), QStringLiteral("ledger"));
  EXPECT_EQ(managed, (QStringList{"used", "used"}));
}

}  // namespace
}  // namespace quorvi
