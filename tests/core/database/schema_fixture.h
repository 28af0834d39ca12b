#pragma once

// An account database in a temporary documents folder, opened through the
// real migration strategy, and the checks of a healthy file.
#include "core/database/app_database.h"
#include "core/database/migration/migration_trace.h"
#include "core/platform/app_directories.h"

#include "test_support.h"
#include "text_printers.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


namespace quorvi::testing {

class SchemaFixture : public ::testing::Test {
protected:
  void SetUp() override { MigrationTrace::reset(); }
  void TearDown() override { MigrationTrace::setOnStep({}); }

  /// A new database object for the account (nothing opened yet).
  [[nodiscard]] std::unique_ptr<AppDatabase> account() const {
    return std::make_unique<AppDatabase>(QStringLiteral("schemaUid"), AppDatabaseOptions{});
  }
  /// Opens the account's file; a failing opening fails the test.
  [[nodiscard]] std::unique_ptr<AppDatabase> open() const {
    auto db = account();
    db->connection().ensureOpen();
    return db;
  }
  /// Opens and returns the error text, or "" when the opening succeeded.
  [[nodiscard]] QString openingError() const {
    auto db = account();
    try {
      db->connection().ensureOpen();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }
  [[nodiscard]] QString accountFile() const { return dir.filePath(QStringLiteral("tavrin_schemaUid.sqlite")); }

  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
};

/// The stored text of the 43 indexes, in creation order.
[[nodiscard]] QStringList expectedIndexSql();
/// The stored text of the kept credit's index, made after them at every opening.
[[nodiscard]] QString keptCreditIndexSql();

/// Every object of the main schema (type, name, sql) and every row of every
/// table, as text: equal dumps mean the file did not change.
[[nodiscard]] QStringList dumpDatabase(DatabaseConnection& db);

/// The rows of one query, each as "a|b|c" (NULL as "∅").
[[nodiscard]] QStringList rowsOf(DatabaseConnection& db, const QString& sql);

/// A fully opened account file: version 66, exactly the declared tables and
/// the context table, the 43 indexes, the seven currencies, the teacher row,
/// the seven built-in follow-up fields once each, the connection's capture
/// triggers and guard, an empty context, foreign keys on and a sound file.
void expectHealthy(DatabaseConnection& db);

}  // namespace quorvi::testing
