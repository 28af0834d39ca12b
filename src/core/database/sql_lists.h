#pragma once

// Building IN (...) lists with bound values, so no value is pasted into SQL.
#include "core/database/sql_value.h"

#include <QString>
#include <QStringList>

namespace quorvi {

/// "?, ?, ?": one placeholder per element.
[[nodiscard]] inline QString sqlPlaceholders(qsizetype count) {
  QString out;
  out.reserve(count * 3);
  for (qsizetype i = 0; i < count; ++i) out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  return out;
}

/// `WITH ids(id) AS (VALUES (?), (?), ...) `: a set of ids for a statement
/// to join its table to (`FROM ids CROSS JOIN t ON t.key = ids.id`). Unlike
/// `key IN (?, ...)`, which builds a temporary index with its own page cache
/// on every run, the list is read in place. Bind distinct ids only: a join,
/// unlike IN, would count a repeated id twice.
[[nodiscard]] inline QString sqlIdsTable(qsizetype count) {
  QString out = QStringLiteral("WITH ids(id) AS (VALUES ");
  out.reserve(out.size() + count * 5 + 2);
  for (qsizetype i = 0; i < count; ++i) out += i == 0 ? QStringLiteral("(?)") : QStringLiteral(", (?)");
  out += QStringLiteral(") ");
  return out;
}

/// Appends the texts to `args`, in order, duplicates kept.
inline void appendTextArgs(SqlArgs& args, const QStringList& values) {
  args.reserve(args.size() + static_cast<size_t>(values.size()));
  for (const QString& v : values) args.emplace_back(v);
}

}  // namespace quorvi
