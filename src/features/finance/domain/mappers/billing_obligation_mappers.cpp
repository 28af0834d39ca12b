/*
 * Copies a due field by field between its stored row and its domain form, one function for each
 * direction. Enum values pass through fromStorage on the way in and toStorage on the way out,
 * while the other fields are assigned as they stand. Both functions list the fields by hand, so a
 * new field crosses only once it has a line in each.
 */
#include "features/finance/domain/mappers/billing_obligation_mappers.h"

namespace quorvi {

BillingObligation BillingObligationRowMapper::toDomain(const BillingObligationRow& row) {
  BillingObligation o;
  o.id = row.id;
  o.studentId = row.studentId;
  o.groupId = row.groupId;
  o.sessionId = row.sessionId;
  o.billingCycleIndex = row.billingCycleIndex;
  o.category = fromStorage<FinanceCategory>(row.category);
  // Dereferencing an empty optional is undefined, so only a mode that is present gets converted.
  if (row.billingMode) o.billingMode = fromStorage<BillingMode>(*row.billingMode);
  o.sourceType = fromStorage<BillingSourceType>(row.sourceType);
  o.sourceId = row.sourceId;
  o.unitCountSnapshot = row.unitCountSnapshot;
  o.billingRateSnapshot = row.billingRateSnapshot;
  o.totalEligibleSessionsSnapshot = row.totalEligibleSessionsSnapshot;
  o.studentEligibleSessionsSnapshot = row.studentEligibleSessionsSnapshot;
  o.enrollmentDateSnapshot = row.enrollmentDateSnapshot;
  o.prorationModeSnapshot = row.prorationModeSnapshot;
  o.description = row.description;
  o.originalAmount = row.originalAmount;
  o.adjustedAmount = row.adjustedAmount;
  o.currency = row.currency;
  o.targetMonth = row.targetMonth;
  o.targetYear = row.targetYear;
  o.dueDate = row.dueDate;
  o.discountTypeSnapshot = row.discountTypeSnapshot;
  o.discountValueSnapshot = row.discountValueSnapshot;
  o.exemptionSnapshot = row.exemptionSnapshot;
  o.lifecycle = fromStorage<BillingObligationLifecycle>(row.lifecycle);
  o.startedAt = row.startedAt;
  o.becameDueAt = row.becameDueAt;
  o.completedAt = row.completedAt;
  o.createdAt = row.createdAt;
  o.updatedAt = row.updatedAt;
  return o;
}

BillingObligationsCompanion BillingObligationDomainMapper::toCompanion(const BillingObligation& o) {
  // insert matches its arguments by position: the two amounts stand side by side, original before
  // adjusted, so keep that order.
  auto c = BillingObligationsCompanion::insert(o.studentId, toStorage(o.category), toStorage(o.sourceType),
                                               o.description, o.originalAmount, o.adjustedAmount);
  // From here on come the fields that insert does not take; the due's own id and timestamps are
  // carried into the row.
  c.id = o.id;
  c.groupId = o.groupId;
  c.sessionId = o.sessionId;
  c.billingCycleIndex = o.billingCycleIndex;
  // Naming std::optional<QString> gives both branches of the conditional one type, which text and
  // nullopt alone would not have.
  c.billingMode = o.billingMode ? std::optional<QString>(toStorage(*o.billingMode)) : std::nullopt;
  c.sourceId = o.sourceId;
  c.unitCountSnapshot = o.unitCountSnapshot;
  c.billingRateSnapshot = o.billingRateSnapshot;
  c.totalEligibleSessionsSnapshot = o.totalEligibleSessionsSnapshot;
  c.studentEligibleSessionsSnapshot = o.studentEligibleSessionsSnapshot;
  c.enrollmentDateSnapshot = o.enrollmentDateSnapshot;
  c.prorationModeSnapshot = o.prorationModeSnapshot;
  c.currency = o.currency;
  c.targetMonth = o.targetMonth;
  c.targetYear = o.targetYear;
  c.dueDate = o.dueDate;
  c.discountTypeSnapshot = o.discountTypeSnapshot;
  c.discountValueSnapshot = o.discountValueSnapshot;
  c.exemptionSnapshot = o.exemptionSnapshot;
  c.lifecycle = toStorage(o.lifecycle);
  c.startedAt = o.startedAt;
  c.becameDueAt = o.becameDueAt;
  c.completedAt = o.completedAt;
  c.createdAt = o.createdAt;
  c.updatedAt = o.updatedAt;
  return c;
}

}  // namespace quorvi
