#pragma once

#include "core/database/database_connection.h"
#include "core/database/table.h"

#include <QStringView>

namespace quorvi {

/// The schema operations of creation and the upgrade steps, over the
/// connection being opened.
class Migrator {
public:
  explicit Migrator(DatabaseConnection& db) : db_(db) {}

  [[nodiscard]] DatabaseConnection& database() const { return db_; }

  /// Creates every declared table, in the fixed table order.
  void createAll();
  /// "CREATE TABLE IF NOT EXISTS" from the table's declaration.
  void createTable(const TableInfo& table);
  /// "ALTER TABLE … ADD COLUMN" with the column's declared definition.
  void addColumn(const TableInfo& table, QStringView columnSqlName);
  /// "DROP TABLE IF EXISTS".
  void dropTable(QStringView tableName);
  [[nodiscard]] bool tableExists(QStringView tableName);
  [[nodiscard]] bool columnExists(QStringView tableName, QStringView columnName);

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
