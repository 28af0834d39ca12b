#pragma once

#include "core/database/column_traits.h"
#include "core/database/sql_value.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace quorvi {

enum class OnDelete { noAction, cascade, setNull, restrict };

struct ForeignKey {
  QString table;
  QString column;
  OnDelete onDelete = OnDelete::noAction;
};

struct ColumnInfo;

/// The modifiers of one column in a table declaration. Type and nullability
/// come from the row field's C++ type; everything else is said here:
///
///   column().primaryKey().uuidV4Default()
///   column().defaultValue("EGP")
///   column().references("teachers", "id", OnDelete::cascade)
class ColumnBuilder {
public:
  /// Stores the column under another SQL name than the snake-cased field.
  [[nodiscard]] ColumnBuilder named(QAnyStringView name) const;
  /// Part of the table's primary key (several columns make a composite key).
  [[nodiscard]] ColumnBuilder primaryKey() const;
  /// INTEGER PRIMARY KEY AUTOINCREMENT: the database numbers the rows.
  [[nodiscard]] ColumnBuilder autoIncrement() const;
  [[nodiscard]] ColumnBuilder unique() const;
  /// A DEFAULT clause from an SQL expression, as written.
  [[nodiscard]] ColumnBuilder defaultSql(QAnyStringView expression) const;
  /// A constant DEFAULT: numbers as they are, booleans as 0 or 1, texts quoted.
  [[nodiscard]] ColumnBuilder defaultValue(const SqlValue& value) const;
  /// DEFAULT the insert time in whole Unix seconds.
  [[nodiscard]] ColumnBuilder defaultNow() const;
  /// A value the client computes when an insert leaves the column absent.
  [[nodiscard]] ColumnBuilder clientDefault(std::function<SqlValue()> make) const;
  /// Client default: a new random UUID version 4, canonical lower case.
  [[nodiscard]] ColumnBuilder uuidV4Default() const;
  [[nodiscard]] ColumnBuilder references(QAnyStringView table, QAnyStringView column,
                                      OnDelete onDelete = OnDelete::noAction) const;
  /// A CHECK constraint on the column, given as its SQL condition.
  [[nodiscard]] ColumnBuilder check(QAnyStringView condition) const;
  /// Text length bounds in UTF-16 code units, checked by the client before a write.
  [[nodiscard]] ColumnBuilder length(int min, int max) const;

  /// The column's description, given what the field's type says.
  [[nodiscard]] ColumnInfo describe(QString fieldName, QString tableName, ValueKind kind,
                                    bool nullable) const;
  [[nodiscard]] const std::function<SqlValue()>& clientDefaultFunction() const { return clientDefault_; }

private:
  QString sqlName_;
  QString sqlDefault_;
  std::function<SqlValue()> clientDefault_;
  bool primaryKey_ = false;
  bool autoIncrement_ = false;
  bool unique_ = false;
  std::optional<ForeignKey> foreignKey_;
  QStringList checks_;
  std::optional<int> minLength_;
  std::optional<int> maxLength_;
};

/// Starts a column's modifiers.
[[nodiscard]] inline ColumnBuilder column() { return {}; }

/// The SQL of the insert-time default: whole Unix seconds.
[[nodiscard]] QString sqlNowSeconds();

/// The description of one declared column, built once per table.
struct ColumnInfo {
  QString fieldName;  // lower camel case, as in the row class
  QString sqlName;
  QString tableName;
  ValueKind kind = ValueKind::text;
  bool nullable = false;
  QString sqlDefault;
  bool hasClientDefault = false;
  bool primaryKey = false;
  bool autoIncrement = false;
  bool unique = false;
  std::optional<ForeignKey> foreignKey;
  QStringList checks;
  std::optional<int> minLength;
  std::optional<int> maxLength;
  std::string sqlNameUtf8;

  /// TEXT, INTEGER, REAL or BLOB.
  [[nodiscard]] QString storageType() const;
  /// NOT NULL with neither a client nor an SQL default (nor a database-numbered key).
  [[nodiscard]] bool requiredOnInsert() const;
  /// The column as CREATE TABLE and ADD COLUMN write it.
  [[nodiscard]] QString definitionSql() const;
};

/// Table-level parts of a declaration.
struct TableOptions {
  std::vector<QStringList> uniqueKeys;
  QStringList constraints;

  /// A table-level UNIQUE over these SQL columns.
  [[nodiscard]] TableOptions uniqueKey(QStringList columns) const;
  /// A table-level constraint, as written (a CHECK over two columns, say).
  [[nodiscard]] TableOptions constraint(QAnyStringView sql) const;
};

/// "defaultSessionPrice" -> "default_session_price".
[[nodiscard]] QString snakeCase(QStringView camelCase);

/// A name as an SQL identifier: "name" in double quotes.
[[nodiscard]] QString quoteIdentifier(QStringView name);

}  // namespace quorvi
