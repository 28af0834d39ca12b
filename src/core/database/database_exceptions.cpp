/*
 * Builds the texts of the database errors up front, since the standard base classes take theirs at
 * construction. fromConnection starts from the bare result code and its generic text, then refines
 * them from the connection if given.
 */
#include "core/database/database_exceptions.h"

#include <sqlite3.h>

namespace quorvi {

namespace {

std::string sqliteText(int code, const QString& message) {
  return QStringLiteral("SqliteException(%1): %2 (code %1)").arg(code).arg(message).toStdString();
}

std::string argumentText(const QString& name, const QString& message, const QString& value) {
  // One arg() call fills all three places, so a "%2" inside a value stays as it is.
  return QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name, message, value).toStdString();
}

}  // namespace

SqliteException::SqliteException(int extendedCode, const QString& message, QString sql)
    : DatabaseException(Raw{}, sqliteText(extendedCode, message)),
      extendedCode_(extendedCode),
      message_(message),
      sql_(std::move(sql)) {}

SqliteException SqliteException::fromConnection(sqlite3* db, int resultCode, QString sql) {
  int code = resultCode;
  QString message = QString::fromUtf8(sqlite3_errstr(resultCode));
  if (db != nullptr) {
    // The low byte is the primary code: 2067 & 0xff is 19, so a result of 19 becomes 2067.
    const int extended = sqlite3_extended_errcode(db);
    // The connection's code can be stale when the failing call did not set it.
    if ((extended & 0xff) == (resultCode & 0xff)) code = extended;
    message = QString::fromUtf8(sqlite3_errmsg(db));
  }
  return SqliteException(code, message, std::move(sql));
}

InvalidArgumentException::InvalidArgumentException(QString name, QString message, QString value)
    : std::invalid_argument(argumentText(name, message, value)),
      name_(std::move(name)),
      message_(std::move(message)),
      value_(std::move(value)) {}

}  // namespace quorvi
