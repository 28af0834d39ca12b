/*
 * Turns table declarations into schema statements on one borrowed connection and answers what the
 * database holds by asking SQLite's own catalogue, so nothing is cached between calls.
 */
#include "core/database/migration/migrator.h"

#include "core/database/tables/table_registry.h"

namespace quorvi {

void Migrator::createAll() {
  for (const TableInfo* table : allSchemaEntities()) createTable(*table);
}

void Migrator::createTable(const TableInfo& table) { db_.execute(table.createTableSql()); }

void Migrator::addColumn(const TableInfo& table, QStringView columnSqlName) {
  db_.execute(table.addColumnSql(columnSqlName));
}

// The name is quoted because an SQL identifier cannot be bound as a parameter the way a value can.
void Migrator::dropTable(QStringView tableName) {
  db_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoteIdentifier(tableName));
}

bool Migrator::tableExists(QStringView tableName) {
  return db_.scalar("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {tableName.toString()})
      .has_value();
}

bool Migrator::columnExists(QStringView tableName, QStringView columnName) {
  // An unknown table yields no rows here rather than an error, so the answer is then false.
  const auto rows = db_.query(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(tableName) + u')');
  for (const auto& row : rows) {
    if (row.value(u"name").toText().compare(columnName, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace quorvi
