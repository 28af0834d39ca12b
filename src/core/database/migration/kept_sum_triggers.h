#pragma once

#include "core/database/database_connection.h"

#include <QString>

namespace quorvi {

/// A trigger that keeps a summed table current: after `event` on `table`,
/// it runs what `keyOf` gives for the old and/or new row.
struct KeptSumTrigger {
  const char* name;
  const char* event;  // "INSERT", "DELETE" or "UPDATE OF ..."
  const char* table;
  // The row versions the trigger recomputes for.
  bool old;
  bool fresh;
  QString (*keyOf)(const QString& row);

  [[nodiscard]] QString createSql() const {
    QString body;
    if (old) body += keyOf(QStringLiteral("OLD"));
    if (fresh) body += keyOf(QStringLiteral("NEW"));
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4 END")
        .arg(QLatin1StringView(name), QLatin1StringView(event), QLatin1StringView(table), body);
  }
};

/// Whether the schema holds an object of `type` ("table", "trigger") named `name`.
inline bool schemaHasObject(DatabaseConnection& db, const char* type, const char* name) {
  return db.scalar("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?",
                   {QString::fromLatin1(type), QString::fromLatin1(name)})
      .has_value();
}

}  // namespace quorvi
