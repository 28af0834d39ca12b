#pragma once

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;

/// One index of the account database. Indexes are made only by the opening
/// steps; this list is the whole set, in creation order.
struct DatabaseIndex {
  const char* name;
  bool unique;
  const char* table;
  /// The indexed columns or expressions, as written inside the parentheses.
  const char* columns;
  /// The condition of a partial index; null for a full one.
  const char* where;

  /// "CREATE [UNIQUE] INDEX IF NOT EXISTS <name> ON <table>(<columns>)[ WHERE <where>]".
  [[nodiscard]] QString createSql() const;
};

/// The 58 indexes, in creation order.
[[nodiscard]] const std::vector<DatabaseIndex>& databaseIndexes();

/// Runs the index statements in order; the first error propagates (a
/// unique index cannot be built while its table holds duplicates).
void createDatabaseIndexes(DatabaseConnection& db);

}  // namespace quorvi
