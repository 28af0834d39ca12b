#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <variant>
#include <vector>

namespace quorvi {

/// How a synchronised finance column is converted to and from its wire form.
enum class FinanceColumnType { text, integer, real, boolean, dateTime };

/// The row belongs to the workspace of the student named by `column`.
struct StudentScope {
  QString column;
  /// A row without a student passes.
  bool nullAllowed = false;
};

/// The row belongs to the workspace of its parent row in `table`, named by `column`.
struct ParentScope {
  QString table;
  QString column;
};

/// Every row of the table belongs to the context's workspace.
struct ContextScope {};

using FinanceScope = std::variant<StudentScope, ParentScope, ContextScope>;

/// One synchronised finance table: what its capture triggers watch and who
/// may change it.
struct FinanceSyncTable {
  QString localTable;
  QString remoteTable;
  /// The synchronised business columns, in order; id, workspace_id,
  /// created_at and updated_at are handled apart.
  std::vector<std::pair<QString, FinanceColumnType>> columns;
  FinanceScope scope;
  /// Permission wire names that let an assistant change the table.
  QStringList permissions;
  bool ownerOnly = false;
  /// Pushed conditionally against the server revision.
  bool conditional = false;
  bool hasIsSynced = false;
  /// Column to SQL value expression, written only when a remote row is inserted.
  std::vector<std::pair<QString, QString>> insertOnlyColumns;
};

/// The 13 synchronised finance tables, in order.
[[nodiscard]] const std::vector<FinanceSyncTable>& financeSyncTables();

}  // namespace quorvi
