/*
 * Defines the nine tables of the payment ledger. Each gets its table definition, a toCompanion
 * that copies a read row into a companion, and an insert form that starts a new one. The first two
 * expand from the table's column list and follow changes to it, while the insert forms are written
 * by hand, so a new required column also needs a parameter here.
 */
#include "core/database/tables/ledger_tables.h"

#include "core/database/table_definition.h"
#include "core/database/tables/companion_from_row.h"

namespace quorvi {

// The same column list goes to both macros, since toCompanion reads a row field and fills a
// companion slot of the same name for each entry. A NULL field becomes a present NULL, which
// clears the column on update; with nullToAbsent true it is skipped and the stored value survives.
QUORVI_DEFINE_TABLE(PaymentsTable, "payments", QUORVI_PAYMENTS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(Payment, PaymentsCompanion, QUORVI_PAYMENTS_COLUMNS)

PaymentsCompanion PaymentsCompanion::insert(QString studentId, qint64 amount, QDateTime paidAt) {
  // Slots not assigned here stay absent rather than NULL, so the caller can still add them before
  // writing.
  PaymentsCompanion c;
  c.studentId = std::move(studentId);
  c.amount = amount;
  c.paidAt = std::move(paidAt);
  return c;
}

QUORVI_DEFINE_TABLE(BillingObligationsTable, "billing_obligations", QUORVI_BILLING_OBLIGATIONS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(BillingObligationRow, BillingObligationsCompanion, QUORVI_BILLING_OBLIGATIONS_COLUMNS)

BillingObligationsCompanion BillingObligationsCompanion::insert(QString studentId, QString category,
                                                                QString sourceType, QString description,
                                                                qint64 originalAmount, qint64 adjustedAmount) {
  // The first four parameters are all QString, so swapped arguments compile without complaint;
  // keep call sites in the order student, category, source type, description.
  BillingObligationsCompanion c;
  c.studentId = std::move(studentId);
  c.category = std::move(category);
  c.sourceType = std::move(sourceType);
  c.description = std::move(description);
  // Neither amount is derived from the other. A charge of 300 lowered to 250 is passed as 300 and
  // 250, and an unchanged one as 300 twice.
  c.originalAmount = originalAmount;
  c.adjustedAmount = adjustedAmount;
  return c;
}

QUORVI_DEFINE_TABLE(PaymentAllocationsTable, "payment_allocations", QUORVI_PAYMENT_ALLOCATIONS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(PaymentAllocationRow, PaymentAllocationsCompanion, QUORVI_PAYMENT_ALLOCATIONS_COLUMNS)

PaymentAllocationsCompanion PaymentAllocationsCompanion::insert(QString paymentId, QString obligationId,
                                                                qint64 amount) {
  // Links one payment to one obligation for part or all of an amount. A payment of 500 split over
  // two obligations takes two companions, for example 300 and 200.
  PaymentAllocationsCompanion c;
  c.paymentId = std::move(paymentId);
  c.obligationId = std::move(obligationId);
  c.amount = amount;
  return c;
}

QUORVI_DEFINE_TABLE(PaymentReversalsTable, "payment_reversals", QUORVI_PAYMENT_REVERSALS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(PaymentReversalRow, PaymentReversalsCompanion, QUORVI_PAYMENT_REVERSALS_COLUMNS)

PaymentReversalsCompanion PaymentReversalsCompanion::insert(QString paymentId, QString kind, qint64 amount) {
  // amount is copied as given and not compared with the payment, so the caller settles how much is
  // reversed before building this.
  PaymentReversalsCompanion c;
  c.paymentId = std::move(paymentId);
  c.kind = std::move(kind);
  c.amount = amount;
  return c;
}

QUORVI_DEFINE_TABLE(PaymentAllocationReversalsTable, "payment_allocation_reversals",
                    QUORVI_PAYMENT_ALLOCATION_REVERSALS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(PaymentAllocationReversalRow, PaymentAllocationReversalsCompanion,
                           QUORVI_PAYMENT_ALLOCATION_REVERSALS_COLUMNS)

PaymentAllocationReversalsCompanion PaymentAllocationReversalsCompanion::insert(QString paymentAllocationId,
                                                                                qint64 amount) {
  // Refers to the allocation, not to the payment or the obligation; those are reached through the
  // allocation row.
  PaymentAllocationReversalsCompanion c;
  c.paymentAllocationId = std::move(paymentAllocationId);
  c.amount = amount;
  return c;
}

QUORVI_DEFINE_TABLE(ObligationConsumptionsTable, "obligation_consumptions", QUORVI_OBLIGATION_CONSUMPTIONS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(ObligationConsumptionRow, ObligationConsumptionsCompanion,
                           QUORVI_OBLIGATION_CONSUMPTIONS_COLUMNS)

ObligationConsumptionsCompanion ObligationConsumptionsCompanion::insert(QString obligationId, QString sessionId,
                                                                        QDateTime consumedAt) {
  // consumedAt comes from the caller instead of the clock, so a consumption can carry a time other
  // than the moment it is written.
  ObligationConsumptionsCompanion c;
  c.obligationId = std::move(obligationId);
  c.sessionId = std::move(sessionId);
  c.consumedAt = std::move(consumedAt);
  return c;
}

QUORVI_DEFINE_TABLE(SessionCycleAnomaliesTable, "session_cycle_anomalies", QUORVI_SESSION_CYCLE_ANOMALIES_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(SessionCycleAnomalyRow, SessionCycleAnomaliesCompanion,
                           QUORVI_SESSION_CYCLE_ANOMALIES_COLUMNS)

SessionCycleAnomaliesCompanion SessionCycleAnomaliesCompanion::insert(QString id, QString cycleId, QString studentId,
                                                                      QString sourceId, QString reason) {
  // Five QString parameters in a row: the compiler cannot catch a swapped cycle, student or source
  // id.
  SessionCycleAnomaliesCompanion c;
  // Unlike the other insert forms here, this one takes the row id from the caller, who therefore
  // decides when two reports count as the same row.
  c.id = std::move(id);
  c.cycleId = std::move(cycleId);
  c.studentId = std::move(studentId);
  c.sourceId = std::move(sourceId);
  c.reason = std::move(reason);
  return c;
}

QUORVI_DEFINE_TABLE(FinanceResetMarkersTable, "finance_reset_markers", QUORVI_FINANCE_RESET_MARKERS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(FinanceResetMarkerRow, FinanceResetMarkersCompanion, QUORVI_FINANCE_RESET_MARKERS_COLUMNS)

FinanceResetMarkersCompanion FinanceResetMarkersCompanion::insert(QString scopeType, QDateTime cutoffAt) {
  // scopeType is stored as passed, with no check here against a set of known scopes.
  FinanceResetMarkersCompanion c;
  c.scopeType = std::move(scopeType);
  c.cutoffAt = std::move(cutoffAt);
  return c;
}

QUORVI_DEFINE_TABLE(FinanceReleaseReviewsTable, "finance_release_reviews", QUORVI_FINANCE_RELEASE_REVIEWS_COLUMNS)
QUORVI_DEFINE_TO_COMPANION(FinanceReleaseReviewRow, FinanceReleaseReviewsCompanion,
                           QUORVI_FINANCE_RELEASE_REVIEWS_COLUMNS)

FinanceReleaseReviewsCompanion FinanceReleaseReviewsCompanion::insert(QString obligationId, QString studentId,
                                                                      qint64 heldAmount) {
  // The student is passed alongside the obligation and not looked up from it, so the caller must
  // supply a matching pair.
  FinanceReleaseReviewsCompanion c;
  c.obligationId = std::move(obligationId);
  c.studentId = std::move(studentId);
  c.heldAmount = heldAmount;
  return c;
}

}  // namespace quorvi
