#pragma once

#include "core/database/database_connection.h"

namespace quorvi {

/// Base of the data-access objects: bound to one connection (the account
/// database's, or a worker's own), whose statements, transactions and
/// streams it uses. DAOs catch no errors.
class DatabaseAccessor {
public:
  explicit DatabaseAccessor(DatabaseConnection& db) : db_(db) {}
  virtual ~DatabaseAccessor() = default;
  DatabaseAccessor(const DatabaseAccessor&) = delete;
  DatabaseAccessor& operator=(const DatabaseAccessor&) = delete;

protected:
  [[nodiscard]] DatabaseConnection& db() const { return db_; }

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
