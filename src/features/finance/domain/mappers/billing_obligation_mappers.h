#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/billing_obligation.h"

namespace quorvi {

/// A stored due row to the domain due; the row's deletion, workspace and
/// last-writer columns are dropped.
class BillingObligationRowMapper final {
public:
  [[nodiscard]] static BillingObligation toDomain(const BillingObligationRow& row);
};

/// A domain due to the insert form of its row: all 31 columns given, a
/// null one as an explicit null, so no column default applies.
class BillingObligationDomainMapper final {
public:
  [[nodiscard]] static BillingObligationsCompanion toCompanion(const BillingObligation& obligation);
};

}  // namespace quorvi
