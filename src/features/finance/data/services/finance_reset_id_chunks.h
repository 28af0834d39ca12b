#pragma once

// Statements over long id lists run in slices, so a whole-account reset
// stays under SQLite's limit of bound values per statement.
#include "core/database/sql_lists.h"

#include <QStringList>

namespace quorvi {

inline constexpr qsizetype kFinanceResetIdsPerStatement = 500;

/// Calls `run(placeholders, args)` for each slice of `ids`, in order; the
/// placeholders stand for the slice's ids, which `args` holds after `leading`.
template <class Run>
void forEachFinanceResetIdSlice(const QStringList& ids, const SqlArgs& leading, Run&& run) {
  for (qsizetype start = 0; start < ids.size(); start += kFinanceResetIdsPerStatement) {
    const QStringList slice = ids.mid(start, kFinanceResetIdsPerStatement);
    SqlArgs args = leading;
    appendTextArgs(args, slice);
    run(sqlPlaceholders(slice.size()), args);
  }
}

}  // namespace quorvi
