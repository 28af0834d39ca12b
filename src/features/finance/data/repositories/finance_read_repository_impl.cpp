// The per-student reads of FinanceReadRepositoryImpl: balance, reversed
// amounts, credit ledger, credit list and audit, payment history. The
// cross-student reads live in finance_read_repository_impl_reports.cpp.
#include "features/finance/data/repositories/finance_read_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/database_connection.h"
#include "core/error/repository_guard.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

// Limits value to the range 0 to high. A negative high counts as 0, because std::clamp is
// undefined when the upper bound lies below the lower one. With high 500, -20 gives 0 and 700
// gives 500.
qint64 studentReadsClamp(qint64 value, qint64 high) { return std::clamp<qint64>(value, 0, std::max<qint64>(high, 0)); }

QStringList studentReadsPaymentIds(const std::vector<Payment>& payments) {
  QStringList ids;
  ids.reserve(qsizetype(payments.size()));
  for (const auto& p : payments) ids << p.id;
  return ids;
}

/// The rows the per-payment traces are built from, one statement each.
struct StudentLedgerRows {
  // Deleted allocations can be among these, so readers check isDeleted before they add an amount
  // up.
  std::vector<PaymentAllocationRow> allocations;
  LedgerAmounts allocationReversed;
  QHash<QString, BillingObligationRow> dues;
  std::vector<PaymentReversalRow> reversals;
};

StudentLedgerRows readStudentLedgerRows(BillingDao& billing, const QStringList& paymentIds) {
  StudentLedgerRows out;
  // Without ledger payments no statement runs and the four members stay empty.
  if (paymentIds.isEmpty()) return out;
  out.allocations = billing.getAllocationHistoryForPayments(paymentIds);
  QStringList allocationIds;
  QStringList dueIds;
  for (const auto& a : out.allocations) {
    allocationIds << a.id;
    dueIds << a.obligationId;
  }
  // Several allocations can pay one due, so its id may have been added more than once.
  dueIds.removeDuplicates();
  out.allocationReversed = billing.allocationReversedAmounts(allocationIds);
  // A due the DAO does not return has no entry here; readers look it up with constFind and treat a
  // miss like a deleted due.
  for (auto& due : billing.getObligationsByIds(dueIds)) out.dues.insert(due.id, std::move(due));
  out.reversals = billing.getReversalsForPayments(paymentIds);
  return out;
}

// Any allocated amount decides first, whatever the age. Otherwise the age in seconds picks the
// band, with both limits included: 7 days is 604800 and 30 days is 2592000. A payment of 10 days
// ago with nothing allocated is an incorrectPaymentEntry; one dated in the future has a negative
// age and is an advancePayment.
CreditClassification creditAuditClassification(qint64 allocated, const QDateTime& firstContribution,
                                               const QDateTime& now) {
  if (allocated >= 1) return CreditClassification::legitimateOverpayment;
  const qint64 age = firstContribution.secsTo(now);
  if (age <= 7 * 86400) return CreditClassification::advancePayment;
  if (age <= 30 * 86400) return CreditClassification::incorrectPaymentEntry;
  return CreditClassification::unallocatedHistoricalPayment;
}

}  // namespace

Result<StudentFinanceBalance> FinanceReadRepositoryImpl::getStudentBalance(const QString& studentId) {
  // Combines two views of the same payments: what reached the student's current lesson dues, and
  // what each ledger payment took in, allocated and gave back. BillingEngine::calculate turns both
  // into the balance, and the sums per currency are added afterwards.
  return guardRepository<StudentFinanceBalance>(FailureKind::Database, QString(), [&] {
    BillingDao& billing = deps_.database->dao<BillingDao>();
    std::vector<BillingObligation> dues;
    QStringList dueIds;
    for (const auto& row : billing.getObligationsByStudent(studentId)) {
      BillingObligation due = BillingObligationRowMapper::toDomain(row);
      // Filtered before the id is collected, so allocations are requested for the counted dues
      // alone.
      if (!CurrentLessonObligationPolicy::includes(due)) continue;
      dueIds << due.id;
      dues.push_back(std::move(due));
    }
    const auto allocationRows = billing.getAllocationsForObligations(dueIds);
    const auto payments = deps_.database->dao<PaymentDao>().getPaymentsByStudent(studentId);
    QSet<QString> studentPaymentIds;
    QStringList ledgerIds;
    qint64 legacy = 0;
    std::map<QString, qint64> legacyByCurrency;
    for (const auto& p : payments) {
      studentPaymentIds.insert(p.id);
      // A payment without a ledger version is legacy: its whole amount goes to the legacy sums,
      // and it takes no part in the credit below.
      if (p.financeLedgerVersion) {
        ledgerIds << p.id;
      } else {
        legacy += p.amount;
        legacyByCurrency[p.currency] += p.amount;
      }
    }
    QStringList allocationIds;
    for (const auto& a : allocationRows) allocationIds << a.id;
    const LedgerAmounts allocationReversed = billing.allocationReversedAmounts(allocationIds);
    std::vector<PaymentAllocation> allocations;
    for (const auto& a : allocationRows) {
      // A due may carry an allocation from a payment that is not in this student's list; it does
      // not count here.
      if (!studentPaymentIds.contains(a.paymentId)) continue;
      allocations.push_back(
          {a.id, a.paymentId, a.obligationId, a.amount, a.currency, a.createdAt, allocationReversed.value(a.id, 0)});
    }
    // Requested by payment rather than by due, so these sums are not narrowed to the dues kept
    // above, as the allocation list is.
    const LedgerAmounts reversed = billing.reversedAmountsForPayments(ledgerIds);
    const LedgerAmounts allocated = billing.allocatedAmountsForPayments(ledgerIds);
    qint64 paidSum = 0;
    qint64 allocatedSum = 0;
    qint64 reversedSum = 0;
    struct CurrencyCredit {
      qint64 paid = 0;
      qint64 allocated = 0;
      qint64 reversed = 0;
    };
    // Kept beside the plain sums, because credit has to be worked out from the paid, allocated and
    // reversed amounts of one currency together.
    std::map<QString, CurrencyCredit> perCurrency;
    for (const auto& p : payments) {
      if (!p.financeLedgerVersion) continue;
      paidSum += p.amount;
      allocatedSum += allocated.value(p.id, 0);
      reversedSum += reversed.value(p.id, 0);
      CurrencyCredit& c = perCurrency[p.currency];
      c.paid += p.amount;
      c.allocated += allocated.value(p.id, 0);
      c.reversed += reversed.value(p.id, 0);
    }
    StudentFinanceBalance out = BillingEngine::calculate(allocations, legacy, dues, allocatedSum, paidSum,
                                                         reversedSum, now());
    // The single credit adds currencies as they stand; these are the sums
    // that mean money.
    for (const auto& [currency, c] : perCurrency)
      out.creditByCurrency[currency] = BillingEngine::creditFor(c.allocated, c.paid, c.reversed);
    out.legacyByCurrency = std::move(legacyByCurrency);
    return out;
  });
}

Result<QHash<QString, qint64>> FinanceReadRepositoryImpl::getReversedAmountsForPayments(const QStringList& paymentIds) {
  return guardRepository<QHash<QString, qint64>>(FailureKind::Database, QString(), [&] {
    // An empty list is answered before the DAO is asked.
    if (paymentIds.isEmpty()) return QHash<QString, qint64>();
    return QHash<QString, qint64>(deps_.database->dao<BillingDao>().reversedAmountsForPayments(paymentIds));
  });
}

// ===== Credit ledger, credit list and credit audit =====

Result<StudentCreditLedger> FinanceReadRepositoryImpl::getStudentCreditLedger(const QString& studentId) {
  return guardRepository<StudentCreditLedger>(FailureKind::Database, QString(), [&] {
    // Builds one trace per ledger payment. The allocations and reversals are first grouped by
    // payment id, then each payment picks up its own and sums them, and the totals grow from those
    // sums.
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const auto history = deps_.database->dao<PaymentDao>().getPaymentHistoryByStudent(studentId);
    StudentCreditLedger out;
    // These point into history, which must stay alive and unchanged until the last loop has run.
    std::vector<const Payment*> ledger;
    for (const auto& p : history) {
      // A deleted ledger payment stays in the list and gets a trace; a deleted legacy payment is
      // dropped altogether.
      if (p.financeLedgerVersion) ledger.push_back(&p);
      else if (!p.isDeleted) out.legacyByCurrency[p.currency] += p.amount;
    }
    for (const auto& [currency, amount] : out.legacyByCurrency) out.legacyUnallocated += amount;
    QStringList ledgerIds;
    for (const Payment* p : ledger) ledgerIds << p->id;
    const StudentLedgerRows rows = readStudentLedgerRows(billing, ledgerIds);

    QHash<QString, std::vector<CreditAllocationTrace>> allocationsByPayment;
    for (const auto& a : rows.allocations) {
      CreditAllocationTrace t;
      t.id = a.id;
      t.obligationId = a.obligationId;
      const auto due = rows.dues.constFind(a.obligationId);
      // A due that was not found counts as not live, the same as a deleted one.
      const bool dueLive = due != rows.dues.constEnd() && !due->isDeleted;
      if (due != rows.dues.constEnd()) {
        t.obligationDescription = due->description;
        t.obligationCategory = due->category;
        t.obligationSourceType = due->sourceType;
        t.obligationSourceId = due->sourceId;
        t.obligationGroupId = due->groupId;
      }
      t.amount = a.amount;
      t.reversedAmount = rows.allocationReversed.value(a.id, 0);
      t.createdAt = a.createdAt;
      // The allocation is shown as deleted when its due is gone, even if its own row is not. This
      // keeps it out of allocatedAmount below while its trace remains visible.
      t.isDeleted = a.isDeleted || !dueLive;
      allocationsByPayment[a.paymentId].push_back(std::move(t));
    }
    QHash<QString, std::vector<CreditReversalTrace>> reversalsByPayment;
    // Any stored kind other than refund is shown as a correction.
    for (const auto& r : rows.reversals) {
      reversalsByPayment[r.paymentId].push_back(
          {r.id, r.kind == u"refund" ? CreditReversalKind::refund : CreditReversalKind::correction, r.amount,
           r.createdAt, r.reason});
    }
    for (const Payment* p : ledger) {
      CreditPaymentTrace t;
      t.id = p->id;
      t.amount = p->amount;
      t.currency = p->currency;
      t.paidAt = p->paidAt;
      t.createdAt = p->createdAt;
      t.category = p->category;
      t.isDeleted = p->isDeleted;
      t.groupId = p->groupId;
      t.sessionId = p->sessionId;
      t.method = p->method;
      t.notes = p->notes;
      t.deletedAt = p->deletedAt;
      t.allocations = allocationsByPayment.value(p->id);
      t.reversals = reversalsByPayment.value(p->id);
      // Each allocation counts net and never below zero: 300 with 50 reversed adds 250, while 300
      // with 350 reversed adds 0 and takes nothing from the other allocations.
      for (const auto& a : t.allocations)
        if (!a.isDeleted) t.allocatedAmount += studentReadsClamp(a.amount - a.reversedAmount, a.amount);
      for (const auto& r : t.reversals) t.reversedAmount += r.amount;
      // A deleted payment keeps the sums on its own trace but adds nothing to the student's
      // totals.
      if (!t.isDeleted) {
        out.totalPaid += t.amount;
        out.totalAllocated += t.allocatedAmount;
        out.totalReversed += t.reversedAmount;
      }
      // The trace is moved away here, so the totals above must have read it already.
      out.payments.push_back(std::move(t));
    }
    out.remainingCredit = BillingEngine::creditFor(out.totalAllocated, out.totalPaid, out.totalReversed);
    // Runs after the payments and the legacy sums are complete; remainingCredit above mixes
    // currencies as they stand.
    out.summarizeByCurrency();
    return out;
  });
}

Result<std::vector<StudentCreditSummary>> FinanceReadRepositoryImpl::getStudentsWithAvailableCredit() {
  return guardRepository<std::vector<StudentCreditSummary>>(FailureKind::Database, QString(), [&] {
    std::vector<StudentCreditSummary> out;
    for (auto& row : deps_.database->dao<BillingDao>().getStudentCreditSummaries()) {
      out.push_back({std::move(row.studentId), std::move(row.studentName), std::move(row.currency),
                     row.availableCredit, row.contributingPaymentCount, row.latestPaymentAt,
                     std::move(row.groupIds)});
    }
    return out;
  });
}

Result<std::vector<StudentCreditAuditRow>> FinanceReadRepositoryImpl::getCreditAudit() {
  // Groups the ledger payments by student and currency and gives a row to each group that still
  // holds credit, with a classification taken from what was allocated and from the age of the
  // oldest payment that contributes.
  return guardRepository<std::vector<StudentCreditAuditRow>>(FailureKind::Database, QString(), [&] {
    std::vector<StudentCreditAuditRow> out;
    std::vector<Payment> ledger;
    for (auto& p : deps_.database->dao<PaymentDao>().getAllPayments())
      if (p.financeLedgerVersion) ledger.push_back(std::move(p));
    if (ledger.empty()) return out;
    // A stable order over the unordered read: oldest payment first.
    std::stable_sort(ledger.begin(), ledger.end(), [](const Payment& a, const Payment& b) {
      // Equal payment times fall back to the id, which leaves no tie to depend on the reading
      // order.
      return a.paidAt != b.paidAt ? a.paidAt < b.paidAt : a.id < b.id;
    });
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const QStringList ids = studentReadsPaymentIds(ledger);
    const LedgerAmounts allocated = billing.allocatedAmountsForPayments(ids);
    const LedgerAmounts reversed = billing.reversedAmountsForPayments(ids);

    QHash<QString, size_t> index;
    // The pointers lead into ledger, which must not be sorted or resized from here on. Groups
    // stand in the order of their oldest payment.
    std::vector<std::vector<const Payment*>> groups;
    for (const auto& p : ledger) {
      // The separator keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
      // make the same key.
      const QString key = p.studentId + QChar(0x1f) + p.currency;
      auto it = index.find(key);
      if (it == index.end()) {
        it = index.insert(key, groups.size());
        groups.emplace_back();
      }
      groups[*it].push_back(&p);
    }
    // One time for the whole audit, so the age bands are the same for each group.
    const QDateTime at = now();
    for (const auto& group : groups) {
      StudentCreditAuditRow row;
      row.studentId = group.front()->studentId;
      row.currency = group.front()->currency;
      std::optional<QDateTime> firstContribution;
      for (const Payment* p : group) {
        const qint64 a = allocated.value(p->id, 0);
        const qint64 r = reversed.value(p->id, 0);
        row.paid += p->amount;
        row.allocated += a;
        row.reversed += r;
        // A payment contributes when something of it is left: 1000 with 700 allocated and 100
        // reversed leaves 200. One with 1100 allocated is clamped to 0 and is not listed.
        if (studentReadsClamp(p->amount - a - r, p->amount) > 0) {
          row.contributingPaymentIds << p->id;
          if (!firstContribution || p->paidAt < *firstContribution) firstContribution = p->paidAt;
        }
      }
      row.credit = BillingEngine::creditFor(row.allocated, row.paid, row.reversed);
      // The credit comes from the group's summed amounts, not from the contributing payments, and
      // a group below 1 gets no row.
      if (row.credit < 1) continue;
      // If no single payment contributed, the age is counted from now and is zero, which means
      // advancePayment unless something was allocated.
      row.classification = creditAuditClassification(row.allocated, firstContribution.value_or(at), at);
      out.push_back(std::move(row));
    }
    return out;
  });
}

// ===== Payment history =====

Result<StudentPaymentHistorySnapshot> FinanceReadRepositoryImpl::getStudentPaymentHistory(const QString& studentId) {
  return guardRepository<StudentPaymentHistorySnapshot>(FailureKind::Database, QString(), [&] {
    // Works in two passes over the allocations: the first sums what each due received, the second
    // builds the entries that quote this sum. The same sums then give the remaining amount of the
    // open dues.
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const auto history = deps_.database->dao<PaymentDao>().getPaymentHistoryByStudent(studentId);
    QStringList ledgerIds;
    QSet<QString> livePayments;
    for (const auto& p : history) {
      if (p.financeLedgerVersion) ledgerIds << p.id;
      // Legacy payments are in this set as well, but the allocations read below belong to ledger
      // payments.
      if (!p.isDeleted) livePayments.insert(p.id);
    }
    StudentLedgerRows rows = readStudentLedgerRows(billing, ledgerIds);
    QHash<QString, qint64> paymentReversed;
    for (const auto& r : rows.reversals) paymentReversed[r.paymentId] += r.amount;
    // The open dues read last, so their rows win.
    const auto openDues = billing.getObligationsByStudent(studentId);
    // insert replaces a row of the same id and adds the dues that no payment has touched yet.
    for (const auto& due : openDues) rows.dues.insert(due.id, due);

    QHash<QString, qint64> allocatedOnDue;
    for (const auto& a : rows.allocations) {
      if (a.isDeleted || !livePayments.contains(a.paymentId)) continue;
      const auto due = rows.dues.constFind(a.obligationId);
      if (due == rows.dues.constEnd() || due->isDeleted) continue;
      // For a due with allocations of 300 and of 200 with 50 reversed, the sum is 450, and both
      // entries later show 450 as allocatedOnObligation.
      allocatedOnDue[a.obligationId] += studentReadsClamp(a.amount - rows.allocationReversed.value(a.id, 0), a.amount);
    }

    QHash<QString, std::vector<StudentPaymentAllocationEntry>> allocationsByPayment;
    for (const auto& a : rows.allocations) {
      StudentPaymentAllocationEntry e;
      e.id = a.id;
      e.obligationId = a.obligationId;
      e.amount = a.amount;
      e.reversedAmount = rows.allocationReversed.value(a.id, 0);
      e.allocatedOnObligation = allocatedOnDue.value(a.obligationId, 0);
      const auto due = rows.dues.constFind(a.obligationId);
      // The entry is still listed when its due is missing, marked as deleted and without an
      // obligation.
      e.isDeleted = a.isDeleted || due == rows.dues.constEnd() || due->isDeleted;
      if (due != rows.dues.constEnd()) e.obligation = BillingObligationRowMapper::toDomain(*due);
      allocationsByPayment[a.paymentId].push_back(std::move(e));
    }

    StudentPaymentHistorySnapshot out;
    for (const auto& p : history) {
      StudentPaymentHistoryEntry e;
      e.id = p.id;
      e.amount = p.amount;
      e.currency = p.currency;
      e.paidAt = p.paidAt;
      e.isDeleted = p.isDeleted;
      e.isLegacy = !p.financeLedgerVersion;
      e.reversedAmount = paymentReversed.value(p.id, 0);
      e.method = p.method;
      e.notes = p.notes;
      if (!e.isLegacy) e.allocations = allocationsByPayment.value(p.id);
      // Deleted and legacy payments skip this step and keep the entry's default credit.
      if (!e.isDeleted && !e.isLegacy) {
        qint64 allocated = 0;
        for (const auto& a : e.allocations) allocated += a.effectiveAmount();
        // What is neither allocated nor reversed: 1000 with 600 allocated and 100 reversed leaves
        // 300. The clamp keeps the result between 0 and the amount paid.
        e.credit = studentReadsClamp(e.amount - allocated - e.reversedAmount, e.amount);
      }
      out.entries.push_back(std::move(e));
    }
    // Newest first; payments with the same time keep the order of the history.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const StudentPaymentHistoryEntry& a, const StudentPaymentHistoryEntry& b) {
                       return a.paidAt > b.paidAt;
                     });
    for (const auto& e : out.entries) {
      // The currency is entered before the deleted check, so one that has only deleted payments
      // still appears in the totals.
      StudentPaymentHistoryTotals& t = out.totals[e.currency];
      if (e.isDeleted) continue;
      t.paid += e.amount;
      t.credit += e.credit;
    }
    for (const auto& row : openDues) {
      const BillingObligation due = BillingObligationRowMapper::toDomain(row);
      if (!CurrentLessonObligationPolicy::includes(due)) continue;
      // This can add a currency in which the student owes but has never paid.
      out.totals[due.currency].remaining +=
          BillingEngine::remainingFor(due.adjustedAmount, allocatedOnDue.value(due.id, 0));
    }
    return out;
  });
}

}  // namespace quorvi
