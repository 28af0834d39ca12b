#pragma once

// Small helpers for the ledger DAOs' statements.
#include "core/database/sql_value.h"

#include <QStringList>

#include <string>

namespace quorvi::ledger_sql {

/// "?, ?, ?" with one placeholder per element.
inline std::string placeholders(qsizetype count) {
  std::string out;
  for (qsizetype i = 0; i < count; ++i) out += i == 0 ? "?" : ", ?";
  return out;
}

/// The ids bound as text, in order, duplicates kept.
inline SqlArgs textArgs(const QStringList& ids) {
  SqlArgs args;
  args.reserve(static_cast<size_t>(ids.size()));
  for (const QString& id : ids) args.emplace_back(id);
  return args;
}

}  // namespace quorvi::ledger_sql
