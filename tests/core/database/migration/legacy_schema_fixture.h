#pragma once

// Account files as older versions of the app wrote them, for the upgrade
// tests. The schema of version N is derived from today's table declarations
// minus what the upgrade steps above N add: tables created later are
// missing, columns added later are missing, columns added by an earlier
// step's ALTER TABLE come last with that step's definition, and the two
// rebuilt tables (group_members before 39, exams before 64) have their old
// shape.
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quorvi::testing {

/// The tables a file of `version` holds, in the fixed table order. Above 67:
/// every declared table.
[[nodiscard]] QStringList legacyTableNames(int version);

/// The columns of `table` in a file of `version`, in the file's column
/// order; empty when the file has no such table.
[[nodiscard]] QStringList legacyColumnNames(const QString& table, int version);

/// The versions whose upgrade step ALTERs `table`.`column` into an existing
/// table with a definition text of its own (not the declaration), paired
/// with that text; used to tell which differences from a new file a
/// historic ALTER TABLE leaves behind.
struct LegacyAlteredColumn {
  int version = 0;
  QString table;
  QString column;
  QString definition;
};
[[nodiscard]] const std::vector<LegacyAlteredColumn>& legacyAlteredColumns();

/// The table's creation version in the history of a file of `version` (6
/// for the tables the rebuild of 5 and 6 made, the rebuild's version for the
/// rebuilt tables, else the step that created it); 0 for the first tables
/// of a file below 5. -1 when the file has no such table.
[[nodiscard]] int legacyTableBornAt(const QString& table, int version);

/// A plain connection to a file (no app pragmas, no opening steps).
[[nodiscard]] std::unique_ptr<DatabaseConnection> openRawFile(const QString& path);

/// Inserts one row into `table` of a file of `version`, leaving out the
/// values of columns the file does not have yet. Does nothing when the file
/// has no such table. A column that no declaration knows fails (a typo).
void insertLegacyRow(DatabaseConnection& db, int version, const QString& table, const ColumnMap& values);

/// The seed rows' fixed values, checked after an upgrade.
namespace legacy_seed {
/// The teacher row keeps the default name (the opening checks it) and has
/// another currency.
inline const QString teacherCurrency = QStringLiteral("SAR");
inline const QString studentId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e01");
inline const QString groupId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e02");
/// A private lesson of the student (from 6) and a group lesson (from 7).
inline const QString privateSessionId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e03");
inline const QString groupSessionId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e04");
inline const QString paymentId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e05");
inline const QString attendanceId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e06");
inline const QString rosterId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e07");
inline const QString followUpId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e08");
inline const QString examId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e09");
inline const QString examScoreId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e10");
inline const QString resetMarkerId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e11");
/// The membership id given in files that already have the column (60 on).
inline const QString membershipId = QStringLiteral("0b7d6c4e-1f2a-4b3c-8d9e-0a1b2c3d4e12");
/// 2025-01-31 22:30 UTC: still January in UTC, already February east of it.
inline constexpr qint64 paidAt = 1738362600;
/// 2024-09-01 22:00 UTC, the group's creation.
inline constexpr qint64 groupCreatedAt = 1725228000;
inline constexpr qint64 joinedAt = 1725500000;
inline constexpr qint64 lessonAt = 1736524800;
}  // namespace legacy_seed

/// Writes a new file at `path` whose schema is that of `version` (above 67:
/// today's declarations), with user_version `version` and, when asked, the
/// seed rows of legacy_seed that its tables can hold.
void createDatabaseAtVersion(const QString& path, int version, bool withSeedRows = true);

}  // namespace quorvi::testing
