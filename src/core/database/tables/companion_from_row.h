#pragma once

#include "core/database/value.h"

#include <optional>

// Row-to-companion conversion for declared tables, built from the same column
// list as the table itself so that a new column is never forgotten.
//
// In a header:  [[nodiscard]] PaymentsCompanion toCompanion(const Payment& row, bool nullToAbsent = false);
// In a source:  QUORVI_DEFINE_TO_COMPANION(Payment, PaymentsCompanion, QUORVI_PAYMENTS_COLUMNS)

namespace quorvi::detail {

template <class T>
void slotFromRow(Value<T>& slot, const T& value, bool /*nullToAbsent*/) {
  slot = value;
}

// A NULL field is written as a present NULL (so an update clears the column),
// unless the caller asks for NULLs to stay absent.
template <class T>
void slotFromRow(Value<std::optional<T>>& slot, const std::optional<T>& value, bool nullToAbsent) {
  if (value || !nullToAbsent) slot = value;
}

}  // namespace quorvi::detail

#define QUORVI_DB_ROW_TO_SLOT_(type, name, spec) ::quorvi::detail::slotFromRow(c.name, row.name, nullToAbsent);

/// Every column present with the row's value; the rowid slot stays absent.
#define QUORVI_DEFINE_TO_COMPANION(RowClass, CompanionClass, COLUMNS)   \
  CompanionClass toCompanion(const RowClass& row, bool nullToAbsent) { \
    CompanionClass c;                                                  \
    COLUMNS(QUORVI_DB_ROW_TO_SLOT_)                                    \
    return c;                                                          \
  }
