// One rebuild of the payments workspace: the student items, the filtered
// items, the per-currency summary and the visible payment rows, over a
// month of 3,000 students, 6,000 payments and 9,000 open dues in two
// currencies. Prints the median against the 16 ms target (one frame).
#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/finance/presentation/bloc/payments_management_state.h"
#include "features/finance/presentation/bloc/payments_rows_builder.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/groups/domain/student_group.h"
#include "median_reporter.h"

#include <array>
#include <map>

namespace {

using namespace quorvi;

// The inputs of one rebuild. The workspace carries the open dues and the credits, and reversed
// maps a payment's id to the amount taken back.
struct RebuildMonth {
  std::vector<StudentGroup> groups;
  std::vector<Student> students;
  std::vector<FinanceStudentRow> lines;
  std::vector<Payment> payments;
  FinanceWorkspaceSnapshot workspace;
  QHash<QString, qint64> reversed;
};

// Filled on the first call and shared by all the benchmarks as const, so none of them can change
// what the next one measures.
const RebuildMonth& rebuildMonth() {
  static const RebuildMonth month = [] {
    RebuildMonth m;
    const QString currencies[] = {QStringLiteral("EGP"), QStringLiteral("USD")};
    for (int g = 0; g < 60; ++g) {
      StudentGroup group;
      group.id = QStringLiteral("g%1").arg(g);
      group.name = QStringLiteral("Group %1").arg(g);
      // Every third group is online, which leaves 40 of the 60 for the center filter.
      group.groupType = g % 3 == 0 ? QStringLiteral("online") : QStringLiteral("center");
      group.paymentType = g % 2 == 0 ? QStringLiteral("monthly") : QStringLiteral("per_session");
      m.groups.push_back(group);
    }
    for (int s = 0; s < 3000; ++s) {
      Student student;
      student.id = QStringLiteral("s%1").arg(s);
      // Names count down while ids count up: s0 is Student 3000 and s2999 is Student 1. The list
      // therefore doesn't arrive in the order of its names.
      student.name = QStringLiteral("Student %1").arg(3000 - s);
      student.phone = QStringLiteral("0100%1").arg(s, 6, 10, QLatin1Char('0'));
      student.enrollmentType = QStringLiteral("group");
      // The second group lies seven further on, wrapping at 60, so the two always differ: s55 is
      // in g55 and g2.
      student.groupIds = {QStringLiteral("g%1").arg(s % 60), QStringLiteral("g%1").arg((s + 7) % 60)};
      student.currency = currencies[s % 5 == 0 ? 1 : 0];
      m.students.push_back(student);
      // Every fifth student owes in both currencies.
      for (int c = 0; c < (s % 5 == 0 ? 2 : 1); ++c) {
        // One line per student and currency, 3,600 in all. The paid part cycles through 0, 200 and
        // 400, leaving 600, 400 or 200 to pay.
        FinanceStudentRow line;
        line.student = student;
        line.studentId = student.id;
        line.currency = currencies[c];
        line.amount = 600;
        line.paid = (s % 3) * 200;
        line.remaining = line.amount - line.paid;
        line.status = line.remaining == 0 ? PaymentStatus::paid : PaymentStatus::partial;
        m.lines.push_back(line);
      }
    }
    // Each student gets three dues: s5 has d5, d3005 and d6005. As 3000 is a multiple of 60, the
    // due's group is always the student's first one. The currency follows the due's number, so s4
    // owes a due in USD though his own currency is EGP.
    for (int d = 0; d < 9000; ++d) {
      WorkspaceObligation due;
      due.obligation.id = QStringLiteral("d%1").arg(d);
      due.obligation.studentId = QStringLiteral("s%1").arg(d % 3000);
      due.obligation.currency = currencies[d % 4 == 0 ? 1 : 0];
      due.obligation.category = d % 6 == 0 ? FinanceCategory::book : FinanceCategory::tuition;
      due.obligation.groupId = QStringLiteral("g%1").arg(d % 60);
      due.balance.remaining = 100 + d % 50;
      due.balance.status = d % 7 == 0 ? PaymentStatus::overdue : PaymentStatus::pending;
      m.workspace.outstanding.push_back(due);
    }
    // Two payments per student, p and p + 3000, with amounts from 100 to 499.
    for (int p = 0; p < 6000; ++p) {
      Payment payment;
      payment.id = QStringLiteral("p%1").arg(p);
      payment.studentId = QStringLiteral("s%1").arg(p % 3000);
      payment.amount = 100 + p % 400;
      payment.currency = currencies[p % 4 == 0 ? 1 : 0];
      // Dollar amounts are converted at 50: payment 4 is 104 USD and counts as 5200 in the base
      // currency.
      payment.amountInBaseCurrency = payment.currency == u"USD" ? payment.amount * 50 : payment.amount;
      payment.financeLedgerVersion = 2;
      payment.method = p % 2 ? QStringLiteral("cash") : QStringLiteral("vodafone");
      // Days stay within 1 to 28. Adding p seconds gives payments of the same day different times,
      // and at most 5999 seconds never reach the next day.
      payment.paidAt = QDate(2025, 3, 1 + p % 28).startOfDay().addSecs(p);
      payment.category = QStringLiteral("subscription");
      m.payments.push_back(payment);
      // Every tenth payment is split into a credit of 20 and an allocated rest, and the two add up
      // to the payment: p10 of 110 has 20 and 90.
      if (p % 10 == 0) {
        WorkspaceCredit credit;
        credit.paymentId = payment.id;
        credit.studentId = payment.studentId;
        credit.currency = payment.currency;
        credit.credit = 20;
        credit.allocated = payment.amount - 20;
        m.workspace.credits.push_back(credit);
      }
      // Every 25th payment has 30 reversed, less than the smallest amount of 100, so something
      // always remains. Payment 50 has both a credit and a reversal.
      if (p % 25 == 0) m.reversed.insert(payment.id, 30);
    }
    return m;
  }();
  return month;
}

void BM_PaymentsWorkspaceRebuild(benchmark::State& state) {
  const RebuildMonth& m = rebuildMonth();
  PaymentsManagementState filters;
  filters.groupTypeFilter = QStringLiteral("center");
  filters.methodFilter = QStringLiteral("vodafone_cash");
  for (auto _ : state) {
    const auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), m.groups, m.lines, m.students, &m.workspace);
    // Holds pointers into items and copies nothing, so items must neither change nor go out of
    // scope while this list is in use.
    std::vector<const TeacherPaymentStudent*> filtered;
    filtered.reserve(items.size());
    for (const auto& item : items) {
      if (item.matchesFilters(QStringLiteral("student 1"), std::nullopt, std::nullopt, filters.groupTypeFilter)) {
        filtered.push_back(&item);
      }
    }
    // The group-type summary: one figure per currency.
    std::map<QString, std::array<qint64, 3>> summary;
    // A currency's first use creates its three sums at zero. They are kept apart by currency,
    // because EGP and USD amounts can't be added together.
    for (const auto* item : filtered) {
      auto& s = summary[item->currency];
      s[0] += item->totalDue;
      s[1] += item->paid;
      s[2] += item->remaining;
    }
    // As the screen calls it: filtered while built.
    const auto visible = PaymentsRowsBuilder::build(
        QStringLiteral("EGP"), m.workspace.credits, m.groups, m.payments, m.lines, m.reversed, m.students,
        [&filters](const PaymentRow& row) { return filters.keepsRow(row); });
    benchmark::DoNotOptimize(summary);
    benchmark::DoNotOptimize(visible.data());
  }
}

void BM_StudentItems(benchmark::State& state) {
  const RebuildMonth& m = rebuildMonth();
  for (auto _ : state) {
    auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), m.groups, m.lines, m.students, &m.workspace);
    benchmark::DoNotOptimize(items.data());
  }
}
void BM_FilteredItems(benchmark::State& state) {
  const RebuildMonth& m = rebuildMonth();
  // Built once outside the loop, so only the matching is timed. Each match adds 1 to n, which
  // gives the loop a result to keep.
  const auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), m.groups, m.lines, m.students, &m.workspace);
  for (auto _ : state) {
    int n = 0;
    for (const auto& item : items) {
      n += item.matchesFilters(QStringLiteral("student 1"), std::nullopt, std::nullopt, QStringLiteral("center"));
    }
    benchmark::DoNotOptimize(n);
  }
}
void BM_PaymentRows(benchmark::State& state) {
  const RebuildMonth& m = rebuildMonth();
  for (auto _ : state) {
    // Passes no filter, so all the rows are built. The full rebuild passes one, so the times of
    // the parts don't simply add up to its time.
    auto rows = PaymentsRowsBuilder::build(QStringLiteral("EGP"), m.workspace.credits, m.groups, m.payments, m.lines,
                                           m.reversed, m.students);
    benchmark::DoNotOptimize(rows.data());
  }
}
void BM_VisibleRows(benchmark::State& state) {
  const RebuildMonth& m = rebuildMonth();
  // The rows are prepared before the loop, so this times the filtering of a finished list, where
  // the full rebuild filters while it builds.
  const auto rows = PaymentsRowsBuilder::build(QStringLiteral("EGP"), m.workspace.credits, m.groups, m.payments,
                                               m.lines, m.reversed, m.students);
  PaymentsManagementState filters;
  filters.methodFilter = QStringLiteral("vodafone_cash");
  for (auto _ : state) {
    auto v = filters.visibleRows(rows);
    benchmark::DoNotOptimize(v.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  (void)rebuildMonth();
  // The month is filled before this call, so its cost stays out of the first benchmark's time.
  return quorvi::bench::runAgainstTarget(argc, argv, "Payments workspace rebuild (3,000 students, 6,000 payments, "
                                                     "9,000 open dues, two currencies)",
                                         {{"BM_PaymentsWorkspaceRebuild", BM_PaymentsWorkspaceRebuild},
                                          // Its parts, to see where the time goes.
                                          {"BM_StudentItems", BM_StudentItems},
                                          {"BM_FilteredItems", BM_FilteredItems},
                                          {"BM_PaymentRows", BM_PaymentRows},
                                          {"BM_VisibleRows", BM_VisibleRows}},
                                         16.0);
}
