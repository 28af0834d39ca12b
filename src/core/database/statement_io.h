#pragma once

#include "core/database/sql_value.h"

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;

// Binding and reading single values, so that headers of the table family
// need not include the SQLite C header. Bind errors throw SqliteException.
namespace quorvi::detail {

void bindNull(sqlite3_stmt* stmt, int index);
void bindInt64(sqlite3_stmt* stmt, int index, qint64 value);
void bindDouble(sqlite3_stmt* stmt, int index, double value);
void bindText(sqlite3_stmt* stmt, int index, const QString& value);
void bindBlob(sqlite3_stmt* stmt, int index, const QByteArray& value);
void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& value);

[[nodiscard]] bool isNullAt(sqlite3_stmt* stmt, int index);
[[nodiscard]] qint64 int64At(sqlite3_stmt* stmt, int index);
[[nodiscard]] double doubleAt(sqlite3_stmt* stmt, int index);
[[nodiscard]] QString textAt(sqlite3_stmt* stmt, int index);
[[nodiscard]] QByteArray blobAt(sqlite3_stmt* stmt, int index);
[[nodiscard]] SqlValue valueAt(sqlite3_stmt* stmt, int index);

}  // namespace quorvi::detail
