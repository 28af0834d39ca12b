#pragma once

#include "core/database/table.h"

#include <QStringList>

#include <vector>

namespace quorvi {

/// The SQL names of the account database's 57 tables, in their fixed order
/// (the order of creation and of the database's table accessors).
[[nodiscard]] const QStringList& accountTableOrder();

/// The declared tables, in that order: what "create all tables" creates.
[[nodiscard]] const std::vector<const TableInfo*>& allTables();

/// Every declared schema entity: the tables only (indexes and triggers are
/// made by statements at opening).
[[nodiscard]] const std::vector<const TableInfo*>& allSchemaEntities();

}  // namespace quorvi
