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

/// Appends the texts to `args`, in order, duplicates kept.
inline void appendTextArgs(SqlArgs& args, const QStringList& values) {
  args.reserve(args.size() + static_cast<size_t>(values.size()));
  for (const QString& v : values) args.emplace_back(v);
}

}  // namespace quorvi
