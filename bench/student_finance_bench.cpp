// One student with five years of monthly dues and 600 payments in two
// currencies: a payment-history chip change until the list model holds the
// grouped rows, and the private-lessons scoping of the loaded finance
// followed by the statement order of its dues.
#include "median_reporter.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_state.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_card.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_content.h"
#include "features/finance/presentation/widgets/student_finance/student_finance_details_table.h"

#include <QApplication>
#include <QLocale>

#include <vector>

namespace {

using namespace quorvi;

// The two counts are tied: payment i belongs to due i / 10, so there may be at most ten payments
// per month listed here. With 600 the last index is 59, the last due.
constexpr int kStudentFinanceMonths = 60;
constexpr int kStudentFinancePayments = 600;

// Sixty monthly dues from January 2022, every other one of a group.
std::vector<BillingObligation> studentFinanceBenchDues() {
  std::vector<BillingObligation> dues;
  for (int i = 0; i < kStudentFinanceMonths; ++i) {
    BillingObligation due;
    due.id = QStringLiteral("due-%1").arg(i);
    due.studentId = QStringLiteral("s1");
    // Every seventh due, from index 3 on, is an additional one: 3, 10, 17 up to 59, nine in all.
    due.sourceType = i % 7 == 3 ? BillingSourceType::additionalDue : BillingSourceType::monthlyPeriod;
    due.billingMode = BillingMode::monthly;
    due.description = QStringLiteral("finance.monthlyTuition");
    // Dollar dues have indexes divisible by four and group dues have odd ones, so every group due
    // is in EGP and the dues without a group are in both currencies.
    due.currency = i % 4 == 0 ? QStringLiteral("USD") : QStringLiteral("EGP");
    // Index 13 gives February 2023, and index 59 gives December 2026. The due date is the 5th of
    // that month and the creation date the 1st.
    due.targetYear = 2022 + i / 12;
    due.targetMonth = 1 + i % 12;
    due.dueDate = QDateTime(QDate(2022 + i / 12, 1 + i % 12, 5), QTime(0, 0));
    due.createdAt = QDateTime(QDate(2022 + i / 12, 1 + i % 12, 1), QTime(0, 0));
    if (i % 2) due.groupId = QStringLiteral("g1");
    due.originalAmount = 600;
    due.adjustedAmount = 600;
    dues.push_back(std::move(due));
  }
  return dues;
}

// Payments lie three days apart, each a minute later in the day than the one before. Payment 0 is
// at 9:00 on 1 January 2022 and payment 599 at 18:59 on 3 December 2026, so no two share a day and
// a higher index is always later.
QDateTime studentFinanceBenchPaidAt(int i) {
  return QDateTime(QDate(2022, 1, 1), QTime(9, 0)).addDays(i * 3).addSecs(i * 60);
}

// Builds the history the way the loaded state holds it, with a copy of the due inside each
// allocation.
StudentPaymentHistorySnapshot studentFinanceBenchHistory(const std::vector<BillingObligation>& dues) {
  StudentPaymentHistorySnapshot snapshot;
  const char* methods[] = {"cash", "instapay", "vodafone_cash", "bank_transfer"};
  // Counts down so that the newest payment comes first.
  for (int i = kStudentFinancePayments - 1; i >= 0; --i) {
    StudentPaymentHistoryEntry e;
    e.id = QStringLiteral("pay-%1").arg(i);
    e.currency = i % 4 == 0 ? QStringLiteral("USD") : QStringLiteral("EGP");
    e.amount = 200 + i % 300;
    e.paidAt = studentFinanceBenchPaidAt(i);
    // Uses the same remainder as the currency, so every dollar payment is a cash payment.
    e.method = QString::fromLatin1(methods[i % 4]);
    // Marks payments 0, 29, 58 and so on up to 580 as deleted, 21 of the 600.
    e.isDeleted = i % 29 == 0;
    const BillingObligation& due = dues[std::size_t(i / 10)];
    StudentPaymentAllocationEntry a;
    a.id = QStringLiteral("alloc-%1").arg(i);
    a.obligationId = due.id;
    // Every third payment keeps 50 back, which becomes its credit. Payment 3 has amount 203, of
    // which 153 is allocated and 50 is credit; payment 4 is allocated in full.
    a.amount = e.amount - (i % 3 ? 0 : 50);
    a.allocatedOnObligation = 400;
    a.obligation = due;
    e.allocations.push_back(a);
    e.credit = e.amount - a.amount;
    snapshot.entries.push_back(std::move(e));
  }
  // Fixed figures, not a sum over the entries above.
  snapshot.totals[QStringLiteral("EGP")] = {90000, 1200, 300};
  return snapshot;
}

// The widget and the loaded history are made once. A pass covers copying the state with the other
// filter, setting it, and reading the row count of the rebuilt list.
void BM_HistoryChipChange(benchmark::State& state) {
  const std::vector<BillingObligation> dues = studentFinanceBenchDues();
  const StudentPaymentHistoryLoaded loaded(studentFinanceBenchHistory(dues), StudentPaymentHistoryFilter::all);
  PaymentHistoryContent content(QStringLiteral("Student"), QStringLiteral("EGP"), {}, loaded, {});
  content.resize(760, 900);
  bool monthly = false;
  for (auto _ : state) {
    // The first pass sets the filter the widget already has; from then on each pass switches
    // between all and monthly.
    content.setState(loaded.copyWith(monthly ? StudentPaymentHistoryFilter::monthly : StudentPaymentHistoryFilter::all));
    benchmark::DoNotOptimize(content.model()->rowCount());
    monthly = !monthly;
  }
}

// Builds the finance state for the scoping benchmark from the same dues. Balances, allocations and
// credit traces refer to the dues and payments by id, so the id patterns here must stay in step
// with each other.
StudentFinanceLoaded studentFinanceBenchLoaded() {
  StudentFinanceLoaded loaded;
  loaded.snapshot.obligations = studentFinanceBenchDues();
  for (const BillingObligation& due : loaded.snapshot.obligations) {
    // Dues of March, June, September and December count as paid in full with 600. The others have
    // 200 paid and 400 remaining, which makes them partial.
    const qint64 paid = due.targetMonth.value_or(1) % 3 == 0 ? 600 : 200;
    loaded.snapshot.balance.balances.push_back(
        {due.id, due.adjustedAmount, paid, due.adjustedAmount - paid, paid >= 600 ? PaymentStatus::paid : PaymentStatus::partial});
  }
  for (int i = 0; i < kStudentFinancePayments; ++i) {
    // Ten payments of 60 go to each due: pay-0 to pay-9 to due-0, pay-10 to pay-19 to due-1.
    const BillingObligation& due = loaded.snapshot.obligations[std::size_t(i / 10)];
    loaded.snapshot.allocations.push_back({QStringLiteral("alloc-%1").arg(i), QStringLiteral("pay-%1").arg(i), due.id,
                                           60, due.currency, studentFinanceBenchPaidAt(i), 0});
    CreditPaymentTrace trace;
    trace.id = QStringLiteral("pay-%1").arg(i);
    trace.amount = 60;
    trace.allocatedAmount = 60;
    trace.currency = due.currency;
    trace.paidAt = studentFinanceBenchPaidAt(i);
    loaded.snapshot.creditLedger.payments.push_back(std::move(trace));
  }
  loaded.selectedPeriod = std::nullopt;
  return loaded;
}

// A pass runs from the full state to the ordered rows: scoping, pairing each remaining due with
// its balance, then sorting. The input is const, so every pass scopes the same data.
void BM_ScopingAndStatementOrder(benchmark::State& state) {
  const StudentFinanceLoaded loaded = studentFinanceBenchLoaded();
  for (auto _ : state) {
    const StudentFinanceLoaded scoped =
        StudentFinanceScoping::apply(loaded, StudentFinanceScope::privateLessons, QStringLiteral("s1"));
    std::vector<FinanceDetailItem> items;
    items.reserve(scoped.snapshot.obligations.size());
    for (std::size_t i = 0; i < scoped.snapshot.obligations.size(); ++i) {
      const BillingObligation& due = scoped.snapshot.obligations[i];
      // Stands in for a due without a stored balance: nothing paid, the full amount remaining. The
      // scan below compares every due with every balance, so the pairing grows with the product of
      // the two.
      ObligationBalance balance{due.id, due.adjustedAmount, 0, due.adjustedAmount, PaymentStatus::pending};
      for (const ObligationBalance& b : scoped.snapshot.balance.balances)
        if (b.obligationId == due.id) balance = b;
      items.push_back({due, balance});
    }
    benchmark::DoNotOptimize(StudentFinanceDetailsTable::statementOrder(items).size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set unconditionally, and before QApplication, which reads it on construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The bundled fonts are registered first so that the theme applied next can find them.
  AppFonts::registerBundledFonts();
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  return quorvi::bench::runAgainstTarget(
      argc, argv, "Student finance, five years of monthly dues and 600 payments in two currencies",
      {{"BM_HistoryChipChange", BM_HistoryChipChange, 16.0},
       {"BM_ScopingAndStatementOrder", BM_ScopingAndStatementOrder, 2.0}},
      16.0);
}
