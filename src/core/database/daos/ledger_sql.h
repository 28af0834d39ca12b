#pragma once

// Small helpers for the ledger DAOs' statements.
#include "core/database/sql_lists.h"

#include <QStringList>

#include <string>

namespace quorvi::ledger_sql {

/// "?, ?, ?" with one placeholder per element.
inline std::string placeholders(qsizetype count) { return sqlPlaceholders(count).toStdString(); }

/// `WITH ids(id) AS (VALUES (?), (?), ...) `: a set of ids for a statement
/// to join its table to (`FROM ids CROSS JOIN t ON t.key = ids.id`). Unlike
/// `key IN (?, ...)`, which builds a temporary index with its own page cache
/// on every run, the list is read in place. Bind distinct ids only: a join,
/// unlike IN, would count a repeated id twice.
inline std::string idsTable(qsizetype count) {
  std::string out = "WITH ids(id) AS (VALUES ";
  out.reserve(out.size() + static_cast<size_t>(count) * 5 + 2);
  for (qsizetype i = 0; i < count; ++i) out += i == 0 ? "(?)" : ", (?)";
  out += ") ";
  return out;
}

/// The ids bound as text, in order, duplicates kept.
inline SqlArgs textArgs(const QStringList& ids) {
  SqlArgs args;
  appendTextArgs(args, ids);
  return args;
}

}  // namespace quorvi::ledger_sql
