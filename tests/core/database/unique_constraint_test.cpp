/*
 * Checks how isUniqueConstraintViolation tells a duplicate key from other errors, first with
 * hand-made exceptions and then with failures that a real SQLite database raises and
 * guardRepository wraps.
 */
#include "core/database/database_connection.h"
#include "core/database/utils/unique_constraint.h"
#include "core/error/failures.h"
#include "core/error/repository_guard.h"

#include <SQLiteCpp/Exception.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The extended codes 2067, 1555 and 787 all have 19, the general constraint code, in their low
// byte (2067 = 8 * 256 + 19), so that byte alone cannot separate a duplicate from a foreign key.
// With a bare 19 the message has to decide.
TEST(IsUniqueConstraintViolationTest, TableOfErrors) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool expected;
  };
  const Case cases[] = {
      {"unique 2067", std::make_exception_ptr(SqliteException(2067, u"UNIQUE constraint failed: students.code"_s)), true},
      {"primary key 1555", std::make_exception_ptr(SqliteException(1555, u"UNIQUE constraint failed: teachers.id"_s)), true},
      {"foreign key 787", std::make_exception_ptr(SqliteException(787, u"FOREIGN KEY constraint failed"_s)), false},
      {"generic constraint, phrase", std::make_exception_ptr(SqliteException(19, u"UNIQUE constraint failed: t.a"_s)), true},
      {"generic constraint, old phrase", std::make_exception_ptr(SqliteException(19, u"PRIMARY KEY must be unique"_s)), true},
      {"UNIQUE without the phrase", std::make_exception_ptr(SqliteException(1, u"near \"UNIQUE\": syntax error"_s)), false},
      {"SQLiteCpp's own, 2067", std::make_exception_ptr(SQLite::Exception("UNIQUE constraint failed: a.b", 2067)), true},
      {"not a database error", std::make_exception_ptr(std::runtime_error("UNIQUE constraint failed: a.b")), false},
      {"no error", std::exception_ptr(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isUniqueConstraintViolation(c.error), c.expected) << c.name;
}

TEST(IsUniqueConstraintViolationTest, RealViolationsAndTheirFailures) {
  auto db = DatabaseConnection::inMemory();
  db->executeScript("CREATE TABLE p (id TEXT PRIMARY KEY, code TEXT UNIQUE);"
                    "CREATE TABLE c (p_id TEXT REFERENCES p (id)); PRAGMA foreign_keys = ON;"
                    "INSERT INTO p VALUES ('1', 'A');");
  const auto failureOf = [&](const char* sql) {
    return guardRepository<Unit>(FailureKind::Database, u"Could not save: "_s, [&] {
             db->execute(sql);
             return Unit{};
           })
        .error();
  };
  // Only the id repeats here and only the code in the next insert, so each hits one constraint.
  const Failure pk = failureOf("INSERT INTO p VALUES ('1', 'B')");
  const Failure unique = failureOf("INSERT INTO p VALUES ('2', 'A')");
  const Failure fk = failureOf("INSERT INTO c VALUES ('9')");
  EXPECT_EQ(unique.message(), u"Could not save: SqliteException(2067): UNIQUE constraint failed: p.code (code 2067)"_s);
  EXPECT_TRUE(isUniqueConstraintViolation(pk));
  EXPECT_TRUE(isUniqueConstraintViolation(unique));
  EXPECT_FALSE(isUniqueConstraintViolation(fk));
  // The wording alone is not enough when the failure did not come from the database.
  EXPECT_FALSE(isUniqueConstraintViolation(ValidationFailure(u"UNIQUE constraint failed"_s)));
}

}  // namespace
}  // namespace quorvi
