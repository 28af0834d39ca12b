/*
 * Reads a student's lesson dues, the allocations on given dues and a payment state per lesson, all
 * through BillingDao. The two repository reads run inside guardRepository with the Database
 * failure kind, while LessonPaymentStateReader has no such guard. Amounts stay gross in the
 * allocations, with the reversed part beside them; the lesson state is resolved from the summed
 * paid amount instead.
 */
#include "features/finance/data/repositories/billing_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"
#include "core/error/repository_guard.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QSet>

namespace quorvi {

Result<std::vector<BillingObligation>> BillingRepositoryImpl::getStudentObligations(const QString& studentId) {
  return guardRepository<std::vector<BillingObligation>>(FailureKind::Database, QString(), [&] {
    std::vector<BillingObligation> out;
    for (const auto& row : database_.dao<BillingDao>().getObligationsByStudent(studentId)) {
      BillingObligation due = BillingObligationRowMapper::toDomain(row);
      if (CurrentLessonObligationPolicy::includes(due)) out.push_back(std::move(due));
    }
    return out;
  });
}

Result<std::vector<PaymentAllocation>> BillingRepositoryImpl::getAllocationsForObligations(
    const QStringList& obligationIds) {
  return guardRepository<std::vector<PaymentAllocation>>(FailureKind::Database, QString(), [&] {
    BillingDao& billing = database_.dao<BillingDao>();
    const auto rows = billing.getAllocationsForObligations(obligationIds);
    QStringList paymentIds;
    QStringList allocationIds;
    for (const auto& a : rows) {
      paymentIds << a.paymentId;
      allocationIds << a.id;
    }
    paymentIds.removeDuplicates();
    // An allocation is kept only if getPaymentsByIds returns its payment, so a payment left out
    // there takes its allocations with it.
    QSet<QString> livePayments;
    for (const auto& p : billing.getPaymentsByIds(paymentIds)) livePayments.insert(p.id);
    const LedgerAmounts reversed = billing.allocationReversedAmounts(allocationIds);
    std::vector<PaymentAllocation> out;
    for (const auto& a : rows) {
      if (!livePayments.contains(a.paymentId)) continue;
      // An allocation without an entry in the map has nothing reversed, hence the 0.
      out.push_back({a.id, a.paymentId, a.obligationId, a.amount, a.currency, a.createdAt, reversed.value(a.id, 0)});
    }
    return out;
  });
}

QHash<QString, LessonPaymentState> LessonPaymentStateReader::read(const QStringList& sessionIds,
                                                                  const QString& studentId) {
  QStringList unique = sessionIds;
  unique.removeDuplicates();
  if (unique.isEmpty()) return {};
  BillingDao& billing = database_.dao<BillingDao>();
  const auto rows = billing.getStudentObligationsForSessions(studentId, unique);
  if (rows.empty()) return {};
  QStringList dueIds;
  for (const auto& row : rows) dueIds << row.id;
  const LedgerAmounts paid = billing.allocatedAmountsForObligations(dueIds);
  // One clock reading serves the whole batch, so two lessons with the same due date are judged at
  // the same moment.
  const QDateTime now = QDateTime::currentDateTime();
  QHash<QString, LessonPaymentState> out;
  for (const auto& row : rows) {
    if (!row.sessionId) continue;
    // insert replaces: if two rows share a session, the later one in reading order wins. A session
    // without a due gets no key.
    out.insert(*row.sessionId,
               LessonPaymentState{row.adjustedAmount,
                                  PaymentStatusPolicy::resolve(row.dueDate, row.adjustedAmount, row.exemptionSnapshot,
                                                               paid.value(row.id, 0), now),
                                  row.currency});
  }
  return out;
}

}  // namespace quorvi
