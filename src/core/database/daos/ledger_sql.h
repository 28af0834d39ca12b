#pragma once

// Small helpers for the ledger DAOs' statements.
#include "core/database/sql_lists.h"

#include <QStringList>

#include <string>

namespace quorvi::ledger_sql {

/// "?, ?, ?" with one placeholder per element.
inline std::string placeholders(qsizetype count) { return sqlPlaceholders(count).toStdString(); }

/// The bound id list of sqlIdsTable, as the ledger's statements build it.
inline std::string idsTable(qsizetype count) { return sqlIdsTable(count).toStdString(); }

/// The ids bound as text, in order, duplicates kept.
inline SqlArgs textArgs(const QStringList& ids) {
  SqlArgs args;
  appendTextArgs(args, ids);
  return args;
}

}  // namespace quorvi::ledger_sql
