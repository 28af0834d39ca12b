/*
 * Copies due types, issues and assignments between their stored rows and the domain entities,
 * without checks or derived values. Reading goes from row to entity; a joined assignment is put
 * together from its three rows by the mappers for each part. Writing exists only for types,
 * through a companion that sets every column.
 */
#include "features/finance/data/mappers/additional_due_mappers.h"

#include "features/finance/domain/mappers/billing_obligation_mappers.h"

namespace quorvi {

AdditionalDueType AdditionalDueTypeRowMapper::toDomain(const AdditionalDueTypeRow& row) {
  // The initializers are named, so they must keep the order in which the entity declares its
  // fields. A field added to the entity but not here would silently keep its default.
  return AdditionalDueType{.id = row.id,
                           .name = row.name,
                           .defaultAmount = row.defaultAmount,
                           .currency = row.currency,
                           .notes = row.notes,
                           .isActive = row.isActive,
                           .createdAt = row.createdAt,
                           .updatedAt = row.updatedAt,
                           .isDeleted = row.isDeleted};
}

// The name, amount and currency come from the issue's own snapshot columns, not from the due type
// it points to.
AdditionalDueIssue AdditionalDueIssueRowMapper::toDomain(const AdditionalDueIssueRow& row) {
  return AdditionalDueIssue{.id = row.id,
                            .dueTypeId = row.dueTypeId,
                            .nameSnapshot = row.nameSnapshot,
                            .amountSnapshot = row.amountSnapshot,
                            .currencySnapshot = row.currencySnapshot,
                            .notes = row.notes,
                            .targetMode = row.targetMode,
                            .groupId = row.groupId,
                            .issuedAt = row.issuedAt,
                            .dueDate = row.dueDate,
                            .createdAt = row.createdAt};
}

// The issue and the obligation are taken by value and moved in. The ids come from the row alone
// and are not compared with the two parts, so the caller must pass the ones that belong to this
// row.
AdditionalDueAssignment AdditionalDueAssignmentRowMapper::toDomain(const AdditionalDueAssignmentRow& row,
                                                                   AdditionalDueIssue issue,
                                                                   BillingObligation obligation) {
  return AdditionalDueAssignment{.id = row.id,
                                 .issueId = row.issueId,
                                 .studentId = row.studentId,
                                 .obligationId = row.obligationId,
                                 .createdAt = row.createdAt,
                                 .issue = std::move(issue),
                                 .obligation = std::move(obligation)};
}

AdditionalDueAssignment AdditionalDueAssignmentDetailsMapper::toDomain(const AdditionalDueAssignmentDetails& details) {
  return AdditionalDueAssignmentRowMapper::toDomain(details.assignment,
                                                    AdditionalDueIssueRowMapper::toDomain(details.issue),
                                                    BillingObligationRowMapper::toDomain(details.obligation));
}

// An empty id is set like any other value. A caller that wants the table to supply one has to mark
// the column absent afterwards, as createType in the repository does.
AdditionalDueTypesCompanion AdditionalDueTypeDomainMapper::toCompanion(const AdditionalDueType& type) {
  AdditionalDueTypesCompanion c;
  c.id = type.id;
  c.name = type.name;
  c.defaultAmount = type.defaultAmount;
  c.currency = type.currency;
  c.notes = type.notes;
  c.isActive = type.isActive;
  c.createdAt = type.createdAt;
  c.updatedAt = type.updatedAt;
  c.isDeleted = type.isDeleted;
  return c;
}

}  // namespace quorvi
