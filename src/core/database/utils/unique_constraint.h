#pragma once

#include <exception>

namespace quorvi {

class Failure;

/// Whether an error is SQLite's unique or primary-key violation: an error of
/// the SQLite binding (SqliteException, or SQLiteCpp's own) with extended
/// code 2067 or 1555, or whose message says "UNIQUE constraint failed" or
/// "PRIMARY KEY must be unique". Any other error gives false.
[[nodiscard]] bool isUniqueConstraintViolation(const std::exception& error);
[[nodiscard]] bool isUniqueConstraintViolation(const std::exception_ptr& error);
/// The same test on a failure that carries a wrapped SqliteException's text
/// ("SqliteException(<code>): <message> (code <code>)").
[[nodiscard]] bool isUniqueConstraintViolation(const Failure& failure);

}  // namespace quorvi
