/*
 * Runs a table of message texts through AppErrorClassifier::classify and compares each result with
 * the kind expected for it. The rows are grouped by kind, and texts that could fit several rules
 * show which one wins. Messages that belong to no kind, such as text already written for the user,
 * must come back as nullopt rather than as unknown.
 */
#include "core/error/app_error_kind.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

struct Case {
  const char* text;
  // nullopt expects no classification at all, which differs from K::unknown: "Error: bad state" is
  // unknown, while "Amount must be positive." has no kind.
  std::optional<AppErrorKind> kind;
};

using K = AppErrorKind;

// Precedence shows in the SqliteException rows: with 2067 and a constraint text the result is
// database, but with 13 and "disk is full" it is storageFull. Letter case counts for some rules
// only: "CONNECTION TIMED OUT" is still network, while lower-case "exception" gets no kind
// although "Exception: something odd" is unknown.
TEST(AppErrorClassifierTest, RulesInOrder) {
  const Case cases[] = {
      // storage beats the generic database rule
      {"SqliteException(13): database or disk is full", K::storageFull},
      {"write failed: No space left on device", K::storageFull},
      {"error ENOSPC", K::storageFull},
      {"insert failed (code 13)", K::storageFull},
      {"sqlite_full", K::storageFull},
      // corruption
      {"SqliteException(26): file is not a database (code 26)", K::databaseCorrupt},
      {"database disk image is malformed", K::databaseCorrupt},
      {"(code 26)", K::databaseCorrupt},
      {"(code 11)", K::databaseCorrupt},
      {"SQLITE_NOTADB", K::databaseCorrupt},
      // busy
      {"database is locked", K::databaseBusy},
      {"(code 517)", K::databaseBusy},
      {"SqliteException(5): SQLITE_BUSY", K::databaseBusy},
      {"database table is locked", K::databaseBusy},
      // generic database
      {"SqliteException(2067): UNIQUE constraint failed: students.id", K::database},
      {"UNIQUE constraint failed: students.id", K::database},
      {"no such column: foo", K::database},
      {"no such table: bar", K::database},
      {"SQLite::Exception: out of memory", K::database},
      {"DatabaseException: closed", K::database},
      // a row the table layer refused, with its field dump
      {"Failed to create group: Sorry, StudentGroupsCompanion(id: Value(g1), name: Value(aaaa)) cannot be used for "
       "that because: \n• name: Must at most be 100 characters long.",
       K::database},
      {"column name of students is missing or NULL in a result row, but it is NOT NULL", K::database},
      // network
      {"Failed host lookup: 'api.example.org'", K::network},
      {"CONNECTION TIMED OUT", K::network},
      {"connection refused", K::network},
      {"network-request-failed", K::network},
      {"TimeoutException after 0:00:15", K::network},
      // unknown: case respected
      {"exception", std::nullopt},
      {"Exception: something odd", K::unknown},
      {"Error: bad state", K::unknown},
      {"RangeError(index)", K::unknown},
      {"#0      main (file.cpp:12)", K::unknown},
      {"std::bad_alloc", K::unknown},
      {"vector::_M_range_check: __n (which is 3) >= this->size()", K::unknown},
      // written for the user
      {"Amount must be positive.", std::nullopt},
      {"المبلغ لازم يكون أكبر من صفر", std::nullopt},
      {"", std::nullopt},
      // "code 13" only counts with its parentheses
      {"code 13", std::nullopt},
  };
  for (const auto& c : cases) {
    // The table holds Arabic text and a bullet, so the bytes must be decoded as UTF-8. EXPECT_EQ
    // carries on after a mismatch, and the streamed text names the row that failed.
    EXPECT_EQ(AppErrorClassifier::classify(QString::fromUtf8(c.text)), c.kind) << c.text;
  }
}

}  // namespace
}  // namespace quorvi
