/*
 * Moves single values between Qt types and a prepared statement. The bind functions pass SQLite's
 * result code through one check that turns a failure into an exception, while the column readers
 * report no errors and use SQLite's own conversions. bindValue and valueAt pick the typed function
 * from the kind of value held. Parameter indexes start at 1, column indexes at 0.
 */
#include "core/database/statement_io.h"

#include "core/database/database_exceptions.h"

#include <sqlite3.h>

namespace quorvi::detail {

namespace {

// The statement gives both the connection, for its error message, and the SQL text, so callers
// need pass neither.
void check(sqlite3_stmt* stmt, int rc) {
  if (rc == SQLITE_OK) return;
  sqlite3* db = sqlite3_db_handle(stmt);
  throw SqliteException::fromConnection(db, rc, QString::fromUtf8(sqlite3_sql(stmt)));
}

}  // namespace

void bindNull(sqlite3_stmt* stmt, int index) { check(stmt, sqlite3_bind_null(stmt, index)); }

void bindInt64(sqlite3_stmt* stmt, int index, qint64 value) {
  check(stmt, sqlite3_bind_int64(stmt, index, value));
}

void bindDouble(sqlite3_stmt* stmt, int index, double value) {
  check(stmt, sqlite3_bind_double(stmt, index, value));
}

void bindText(sqlite3_stmt* stmt, int index, const QString& value) {
  // UTF-16 straight from the QString; SQLite copies it. A null QString is
  // bound as empty text: NULL is only ever written through std::nullopt.
  static const char16_t kEmpty = 0;
  // SQLite binds NULL when the data pointer is null, so a null string must point at something.
  const void* data = value.isNull() ? &kEmpty : static_cast<const void*>(value.utf16());
  // The length is in bytes, two per UTF-16 unit: "abc" passes 6.
  check(stmt, sqlite3_bind_text16(stmt, index, data, static_cast<int>(value.size() * 2), SQLITE_TRANSIENT));
}

void bindBlob(sqlite3_stmt* stmt, int index, const QByteArray& value) {
  check(stmt, sqlite3_bind_blob64(stmt, index, value.constData(), static_cast<sqlite3_uint64>(value.size()),
                                  SQLITE_TRANSIENT));
}

void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& value) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, qint64>) bindInt64(stmt, index, x);
        else if constexpr (std::is_same_v<X, double>) bindDouble(stmt, index, x);
        else if constexpr (std::is_same_v<X, QString>) bindText(stmt, index, x);
        else if constexpr (std::is_same_v<X, QByteArray>) bindBlob(stmt, index, x);
        else bindNull(stmt, index);
      },
      value.storage());
}

// Ask this before a typed read where NULL matters, because the other readers turn it into 0, empty
// text or empty bytes.
bool isNullAt(sqlite3_stmt* stmt, int index) { return sqlite3_column_type(stmt, index) == SQLITE_NULL; }

qint64 int64At(sqlite3_stmt* stmt, int index) { return sqlite3_column_int64(stmt, index); }

double doubleAt(sqlite3_stmt* stmt, int index) { return sqlite3_column_double(stmt, index); }

QString textAt(sqlite3_stmt* stmt, int index) {
  // The file stores UTF-8: one conversion here, none inside SQLite.
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  // Must follow sqlite3_column_text, which may convert the value; only then is this the UTF-8
  // length.
  const int bytes = sqlite3_column_bytes(stmt, index);
  if (data == nullptr) return QStringLiteral("");
  return QString::fromUtf8(data, bytes);
}

QByteArray blobAt(sqlite3_stmt* stmt, int index) {
  const void* data = sqlite3_column_blob(stmt, index);
  const int bytes = sqlite3_column_bytes(stmt, index);
  return QByteArray(static_cast<const char*>(data), bytes);
}

SqlValue valueAt(sqlite3_stmt* stmt, int index) {
  // The type is read before any value, since SQLite leaves it undefined once a read has converted
  // the column.
  switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER: return SqlValue(int64At(stmt, index));
    case SQLITE_FLOAT: return SqlValue(doubleAt(stmt, index));
    case SQLITE_TEXT: return SqlValue(textAt(stmt, index));
    case SQLITE_BLOB: return SqlValue(blobAt(stmt, index));
    default: return SqlValue();
  }
}

}  // namespace quorvi::detail
