#pragma once

#include "core/database/column_traits.h"
#include "core/database/sql_value.h"

#include <QString>
#include <QStringView>

#include <deque>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace quorvi {

class TableInfo;

/// Per prepared statement: its result column names and, per table and
/// prefix mapped from it, where each declared column sits in the result.
struct ResultColumnCache {
  struct TableMapping {
    const TableInfo* table;
    QString prefix;
    std::vector<int> indexes;  // -1: the result has no such column
  };
  std::vector<std::string> names;
  std::deque<TableMapping> mappings;  // deque: references stay valid as it grows

  /// Re-reads the names when the statement's columns changed (a re-prepare
  /// after a schema change), dropping the mappings made for the old ones.
  void refresh(sqlite3_stmt* stmt);
};

/// The current row of a running statement. Valid only inside the callback
/// that received it.
class RowReader {
public:
  RowReader(sqlite3_stmt* stmt, ResultColumnCache* cache) : stmt_(stmt), cache_(cache) {}

  [[nodiscard]] sqlite3_stmt* statement() const { return stmt_; }
  [[nodiscard]] int columnCount() const { return static_cast<int>(cache_->names.size()); }
  [[nodiscard]] QString columnName(int index) const;
  /// The index of a result column by name (ASCII case-insensitive), or -1.
  [[nodiscard]] int indexOf(QStringView name) const;

  [[nodiscard]] SqlValue value(int index) const;
  /// The value of a named column; NULL when the result has no such column.
  [[nodiscard]] SqlValue value(QStringView name) const;
  [[nodiscard]] bool isNull(QStringView name) const;
  /// True also for a missing column (index -1).
  [[nodiscard]] bool isNull(int index) const;

  /// A named column read as T (see ColumnTraits); NULL or a missing column
  /// gives T{}, or std::nullopt for an optional T.
  template <class T>
  [[nodiscard]] T get(QStringView name) const {
    const int i = indexOf(name);
    if (i < 0) return T{};
    return readColumn<T>(stmt_, i);
  }
  template <class T>
  [[nodiscard]] T get(int index) const {
    return readColumn<T>(stmt_, index);
  }

  /// Where the declared columns of `table` (as prefix.column when a prefix
  /// is given) sit in this result; computed once per statement.
  [[nodiscard]] const std::vector<int>& indexesFor(const TableInfo& table, QStringView prefix) const;

private:
  sqlite3_stmt* stmt_;
  ResultColumnCache* cache_;
};

/// One result row copied out of its statement: column names and values.
class SqlRow {
public:
  SqlRow() = default;
  SqlRow(std::vector<QString> names, std::vector<SqlValue> values)
      : names_(std::move(names)), values_(std::move(values)) {}
  static SqlRow from(const RowReader& reader);

  [[nodiscard]] int size() const { return static_cast<int>(values_.size()); }
  [[nodiscard]] const std::vector<QString>& names() const { return names_; }
  [[nodiscard]] const SqlValue& at(int index) const { return values_.at(static_cast<size_t>(index)); }
  /// NULL when there is no such column.
  [[nodiscard]] SqlValue value(QStringView name) const;
  [[nodiscard]] bool contains(QStringView name) const;

  friend bool operator==(const SqlRow&, const SqlRow&) = default;

private:
  std::vector<QString> names_;
  std::vector<SqlValue> values_;
};

}  // namespace quorvi
