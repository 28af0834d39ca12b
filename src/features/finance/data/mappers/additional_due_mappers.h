#pragma once

#include "core/database/daos/additional_dues_dao.h"
#include "core/database/tables/additional_dues_tables.h"
#include "features/finance/domain/entities/additional_due_entities.h"

namespace quorvi {

/// A stored due type, field by field.
class AdditionalDueTypeRowMapper final {
public:
  [[nodiscard]] static AdditionalDueType toDomain(const AdditionalDueTypeRow& row);
};

/// A stored issue, field by field.
class AdditionalDueIssueRowMapper final {
public:
  [[nodiscard]] static AdditionalDueIssue toDomain(const AdditionalDueIssueRow& row);
};

/// An assignment row with its issue and due.
class AdditionalDueAssignmentRowMapper final {
public:
  [[nodiscard]] static AdditionalDueAssignment toDomain(const AdditionalDueAssignmentRow& row,
                                                        AdditionalDueIssue issue, BillingObligation obligation);
};

/// The (assignment, issue, due) rows the storage joins.
class AdditionalDueAssignmentDetailsMapper final {
public:
  [[nodiscard]] static AdditionalDueAssignment toDomain(const AdditionalDueAssignmentDetails& details);
};

/// A type to the write form of its row: all nine columns present, the id
/// included (a null notes as an explicit null).
class AdditionalDueTypeDomainMapper final {
public:
  [[nodiscard]] static AdditionalDueTypesCompanion toCompanion(const AdditionalDueType& type);
};

}  // namespace quorvi
