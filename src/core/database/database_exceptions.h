#pragma once

#include <QString>

#include <stdexcept>
#include <string>

struct sqlite3;

namespace quorvi {

/// Base of the errors the database layer throws. Its text starts with the
/// exception's name so the error classifier files it under database errors.
class DatabaseException : public std::runtime_error {
public:
  explicit DatabaseException(const QString& message)
      : std::runtime_error(("DatabaseException: " + message).toStdString()) {}

protected:
  struct Raw {};
  DatabaseException(Raw, const std::string& what) : std::runtime_error(what) {}
};

/// An error that SQLite reported, with its extended result code. The text is
/// "SqliteException(<code>): <SQLite's message> (code <code>)"; the statement
/// is kept for the log only, never in the text shown to a user.
class SqliteException : public DatabaseException {
public:
  SqliteException(int extendedCode, const QString& message, QString sql = {});
  /// Takes code and message of the connection's last error.
  static SqliteException fromConnection(sqlite3* db, int resultCode, QString sql = {});

  [[nodiscard]] int extendedCode() const { return extendedCode_; }
  [[nodiscard]] int primaryCode() const { return extendedCode_ & 0xff; }
  [[nodiscard]] const QString& sqliteMessage() const { return message_; }
  [[nodiscard]] const QString& sql() const { return sql_; }

private:
  int extendedCode_;
  QString message_;
  QString sql_;
};

/// A companion refused before any SQL ran (a missing required column, a NULL
/// for a NOT NULL column, a text outside its length bounds). The text is the
/// message alone.
class InvalidDataException : public std::runtime_error {
public:
  explicit InvalidDataException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  [[nodiscard]] const QString& message() const { return message_; }

private:
  QString message_;
};

/// A refused argument: its name, the reason and the value given. The text is
/// `Invalid argument (<name>): <message>: "<value>"`.
class InvalidArgumentException : public std::invalid_argument {
public:
  InvalidArgumentException(QString name, QString message, QString value);
  [[nodiscard]] const QString& name() const { return name_; }
  [[nodiscard]] const QString& message() const { return message_; }
  [[nodiscard]] const QString& invalidValue() const { return value_; }

private:
  QString name_;
  QString message_;
  QString value_;
};

}  // namespace quorvi
