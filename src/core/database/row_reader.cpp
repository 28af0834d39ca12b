/*
 * Reads result columns by name or position and copies whole rows out of a statement. A RowReader
 * keeps no names of its own: name lookups go through the shared ResultColumnCache, so refresh must
 * have run for the statement's current columns first. indexesFor stores its lookups in the same
 * cache, and refresh throws them away when the columns differ. SqlRow::from walks a reader once
 * and builds a copy that no longer needs the statement.
 */
#include "core/database/row_reader.h"

#include "core/database/table.h"

#include <sqlite3.h>

#include <cstring>

namespace quorvi {

// When count and names still match, nothing is rebuilt and the mappings survive. A null name,
// which SQLite gives when it runs out of memory, counts as a change.
void ResultColumnCache::refresh(sqlite3_stmt* stmt) {
  const int count = sqlite3_column_count(stmt);
  bool same = static_cast<int>(names.size()) == count;
  for (int i = 0; same && i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    same = name != nullptr && names[static_cast<size_t>(i)] == name;
  }
  if (same) return;
  names.clear();
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    names.emplace_back(name != nullptr ? name : "");
  }
  // The mappings hold positions in the old name list. References returned by indexesFor dangle
  // from here on, so none may be kept across a refresh.
  mappings.clear();
}

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// too.
QString RowReader::columnName(int index) const {
  return QString::fromStdString(cache_->names.at(static_cast<size_t>(index)));
}

// The first match wins: when a join returns two columns named id, this gives the position of the
// left one.
int RowReader::indexOf(QStringView name) const {
  const std::string utf8 = name.toUtf8().toStdString();
  for (size_t i = 0; i < cache_->names.size(); ++i) {
    if (sqlite3_stricmp(cache_->names[i].c_str(), utf8.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

SqlValue RowReader::value(int index) const { return detail::valueAt(stmt_, index); }

SqlValue RowReader::value(QStringView name) const {
  const int i = indexOf(name);
  return i < 0 ? SqlValue() : value(i);
}

bool RowReader::isNull(QStringView name) const { return isNull(indexOf(name)); }

bool RowReader::isNull(int index) const { return index < 0 || detail::isNullAt(stmt_, index); }

// Tables are matched by address, so a TableInfo must stay alive and in place as long as the cache.
// The result follows the order of table.columns(): with prefix "s", a column id is looked up as
// "s.id".
const std::vector<int>& RowReader::indexesFor(const TableInfo& table, QStringView prefix) const {
  for (const auto& m : cache_->mappings) {
    if (m.table == &table && m.prefix == prefix) return m.indexes;
  }
  ResultColumnCache::TableMapping mapping{&table, prefix.toString(), {}};
  const std::string start = prefix.isEmpty() ? std::string() : prefix.toUtf8().toStdString() + '.';
  mapping.indexes.reserve(table.columns().size());
  for (const auto& column : table.columns()) {
    const std::string wanted = start + column.sqlNameUtf8;
    int found = -1;
    for (size_t i = 0; i < cache_->names.size(); ++i) {
      if (sqlite3_stricmp(cache_->names[i].c_str(), wanted.c_str()) == 0) {
        found = static_cast<int>(i);
        break;
      }
    }
    mapping.indexes.push_back(found);
  }
  cache_->mappings.push_back(std::move(mapping));
  return cache_->mappings.back().indexes;
}

SqlRow SqlRow::from(const RowReader& reader) {
  std::vector<QString> names;
  std::vector<SqlValue> values;
  const int n = reader.columnCount();
  names.reserve(static_cast<size_t>(n));
  values.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    names.push_back(reader.columnName(i));
    values.push_back(reader.value(i));
  }
  return SqlRow(std::move(names), std::move(values));
}

// Qt's comparison folds case beyond ASCII, unlike RowReader::indexOf.
SqlValue SqlRow::value(QStringView name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return values_[i];
  }
  return SqlValue();
}

bool SqlRow::contains(QStringView name) const {
  for (const auto& n : names_) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace quorvi
