#pragma once

#include "core/database/column_builder.h"
#include "core/database/column_traits.h"
#include "core/database/database_exceptions.h"
#include "core/database/row_reader.h"
#include "core/database/sql_value.h"
#include "core/database/value.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json_fwd.hpp>

#include <bitset>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace quorvi {

/// Which columns of a table a write names.
using ColumnMask = std::bitset<128>;

enum class InsertMode { insert, insertOrIgnore, insertOrReplace };

/// The description of one declared table, independent of its row type: what
/// creation, the upgrade steps and the registry need.
class TableInfo {
public:
  virtual ~TableInfo() = default;
  TableInfo(const TableInfo&) = delete;
  TableInfo& operator=(const TableInfo&) = delete;

  [[nodiscard]] const QString& sqlName() const { return sqlName_; }
  [[nodiscard]] const QString& rowClassName() const { return rowClassName_; }
  [[nodiscard]] const QString& companionClassName() const { return companionClassName_; }
  /// The columns in declaration order.
  [[nodiscard]] const std::vector<ColumnInfo>& columns() const { return columns_; }
  [[nodiscard]] const ColumnInfo* columnNamed(QStringView sqlName) const;
  /// The primary key's SQL columns; empty: keyed by SQLite's rowid.
  [[nodiscard]] const QStringList& primaryKey() const { return primaryKey_; }
  [[nodiscard]] const std::vector<QStringList>& uniqueKeys() const { return options_.uniqueKeys; }
  [[nodiscard]] const QStringList& tableConstraints() const { return options_.constraints; }
  /// Whether the companion carries the (never set) rowid slot: every table
  /// whose key is not a single integer column.
  [[nodiscard]] bool hasRowidSlot() const;

  /// "CREATE TABLE IF NOT EXISTS ..." under the SQL name, or under
  /// `nameOverride` (a rebuild's temporary copy, say).
  [[nodiscard]] QString createTableSql(const QString& nameOverride = {}) const;
  /// "ALTER TABLE ... ADD COLUMN ..." with the column's declared definition.
  [[nodiscard]] QString addColumnSql(QStringView columnSqlName) const;

  // SQL of the typed writes, cached by the connection per column mask.
  [[nodiscard]] QString insertSql(const ColumnMask& mask, InsertMode mode) const;
  [[nodiscard]] QString upsertSql(const ColumnMask& mask, const QStringList& target) const;
  [[nodiscard]] QString updateSql(const ColumnMask& mask, QStringView where) const;

protected:
  TableInfo(QString sqlName, QString rowClassName, QString companionClassName, TableOptions options);
  void addColumnInfo(ColumnInfo info);
  [[noreturn]] void throwNotNull(size_t columnIndex, QStringView prefix) const;
  [[noreturn]] void throwInvalid(const QString& companionText, const QStringList& lines) const;
  /// "TeacherData(id: 1, name: ...)" from each field's value.
  [[nodiscard]] QString textOf(const QString& className, const std::vector<QVariant>& values) const;
  /// "TeachersCompanion(id: Value(1), name: Value.absent(), ...)".
  [[nodiscard]] QString slotTextOf(const std::vector<std::optional<QVariant>>& slots) const;

public:
  /// Field name to value; date-times as milliseconds since the epoch.
  [[nodiscard]] nlohmann::ordered_json jsonOf(const std::vector<QVariant>& values) const;

private:
  QString sqlName_;
  QString rowClassName_;
  QString companionClassName_;
  TableOptions options_;
  std::vector<ColumnInfo> columns_;
  QStringList primaryKey_;
};

/// A declared table with its row class and companion. Built by
/// QUORVI_DEFINE_TABLE from the table's column list; see tables/TABLE_PATTERN.md.
template <class Row, class Companion>
class Table : public TableInfo {
public:
  using RowType = Row;
  using CompanionType = Companion;

  /// Builds a row from the current result row, reading every column by its
  /// SQL name (or "prefix.name"). A NOT NULL column that is missing or NULL
  /// fails the read.
  [[nodiscard]] Row map(const RowReader& reader, QStringView prefix = {}) const {
    const auto& indexes = reader.indexesFor(*this, prefix);
    Row row;
    for (size_t i = 0; i < access_.size(); ++i) {
      const int at = indexes[i];
      if (!access_[i]->read(row, reader.statement(), at)) throwNotNull(i, prefix);
    }
    return row;
  }

  /// The family's integrity check, run before every typed insert and update:
  /// NULL in a NOT NULL column, text length bounds, and (inserting) absent
  /// required columns. Throws InvalidDataException naming each failing field.
  void validateIntegrity(const Companion& c, bool inserting) const {
    QStringList lines;
    const auto& cols = columns();
    for (size_t i = 0; i < access_.size(); ++i) {
      const ColumnInfo& col = cols[i];
      const Access& a = *access_[i];
      if (a.present(c)) {
        if (!col.nullable && a.presentNull(c)) {
          lines << failLine(col, kNotNullable());
        } else if (const auto len = a.presentLength(c)) {
          if (col.minLength && *len < *col.minLength) {
            lines << failLine(col, QStringLiteral("Must at least be %1 characters long.").arg(*col.minLength));
          } else if (col.maxLength && *len > *col.maxLength) {
            lines << failLine(col, QStringLiteral("Must at most be %1 characters long.").arg(*col.maxLength));
          }
        }
      } else if (inserting && col.requiredOnInsert()) {
        lines << failLine(col, QStringLiteral("This value was required, but isn't present"));
      }
    }
    if (!lines.isEmpty()) throwInvalid(toText(c), lines);
  }

  /// Column name to value for the whole row; NULLs of nullable columns are left out.
  [[nodiscard]] ColumnMap toColumns(const Row& row) const {
    ColumnMap map;
    for (size_t i = 0; i < access_.size(); ++i) {
      SqlValue v = access_[i]->rowSql(row);
      if (v.isNull() && columns()[i].nullable) continue;
      map.emplace_back(columns()[i].sqlName, std::move(v));
    }
    return map;
  }
  /// Column name to value for the present slots only.
  [[nodiscard]] ColumnMap toColumns(const Companion& c) const {
    ColumnMap map;
    for (size_t i = 0; i < access_.size(); ++i) {
      if (access_[i]->present(c)) map.emplace_back(columns()[i].sqlName, access_[i]->slotSql(c));
    }
    return map;
  }
  [[nodiscard]] QString toText(const Row& row) const { return textOf(rowClassName(), rowValues(row)); }
  /// Each field's value, in column order (for the JSON form).
  [[nodiscard]] std::vector<QVariant> rowValues(const Row& row) const {
    std::vector<QVariant> values;
    values.reserve(access_.size());
    for (const auto& a : access_) values.push_back(a->rowValue(row));
    return values;
  }
  [[nodiscard]] QString toText(const Companion& c) const {
    std::vector<std::optional<QVariant>> slots;
    slots.reserve(access_.size() + 1);
    for (const auto& a : access_) slots.push_back(a->slotValue(c));
    if (hasRowidSlot()) {
      slots.push_back(c.rowid.present() ? std::optional<QVariant>(QVariant::fromValue(c.rowid.value()))
                                        : std::nullopt);
    }
    return slotTextOf(slots);
  }
  [[nodiscard]] size_t hash(const Row& row, size_t seed) const {
    for (const auto& a : access_) seed = a->hash(row, seed);
    return seed;
  }

  // Used by the connection's typed writes.
  [[nodiscard]] ColumnMask presentMask(const Companion& c) const {
    ColumnMask mask;
    for (size_t i = 0; i < access_.size(); ++i) mask.set(i, access_[i]->present(c));
    return mask;
  }
  /// Present slots plus the absent ones the client fills (its defaults).
  [[nodiscard]] ColumnMask insertMask(const Companion& c) const {
    ColumnMask mask;
    for (size_t i = 0; i < access_.size(); ++i) {
      mask.set(i, access_[i]->present(c) || columns()[i].hasClientDefault);
    }
    return mask;
  }
  /// Binds the masked columns from parameter `first` on; returns the next index.
  int bind(sqlite3_stmt* stmt, const Companion& c, const ColumnMask& mask, int first) const {
    int index = first;
    for (size_t i = 0; i < access_.size(); ++i) {
      if (!mask.test(i)) continue;
      if (access_[i]->present(c)) access_[i]->bindSlot(c, stmt, index);
      else detail::bindValue(stmt, index, clientDefaults_[i]());
      ++index;
    }
    return index;
  }

protected:
  Table(QString sqlName, QString rowClassName, QString companionClassName, TableOptions options = {})
      : TableInfo(std::move(sqlName), std::move(rowClassName), std::move(companionClassName),
                  std::move(options)) {}

  /// Declares the next column: its field name, row field, companion slot and modifiers.
  template <class T>
  void addColumn(const char* fieldName, T Row::*field, Value<T> Companion::*slot, const ColumnBuilder& spec) {
    using Traits = ColumnTraits<T>;
    if (columns().size() >= ColumnMask().size()) throw DatabaseException(QStringLiteral("too many columns"));
    addColumnInfo(spec.describe(QString::fromLatin1(fieldName), sqlName(), Traits::kind, Traits::nullable));
    access_.push_back(std::make_unique<Typed<T>>(field, slot));
    clientDefaults_.push_back(spec.clientDefaultFunction());
  }

private:
  static QString kNotNullable() {
    return QStringLiteral(
        "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");
  }
  static QString failLine(const ColumnInfo& col, const QString& message) {
    return QStringLiteral("• ") + col.fieldName + QStringLiteral(": ") + message + u'\n';
  }

  struct Access {
    virtual ~Access() = default;
    /// False when a NOT NULL column is missing (index < 0) or NULL.
    virtual bool read(Row& row, sqlite3_stmt* stmt, int index) const = 0;
    virtual bool present(const Companion& c) const = 0;
    virtual bool presentNull(const Companion& c) const = 0;
    virtual std::optional<qsizetype> presentLength(const Companion& c) const = 0;
    virtual void bindSlot(const Companion& c, sqlite3_stmt* stmt, int index) const = 0;
    virtual SqlValue rowSql(const Row& row) const = 0;
    virtual SqlValue slotSql(const Companion& c) const = 0;
    virtual QVariant rowValue(const Row& row) const = 0;
    virtual std::optional<QVariant> slotValue(const Companion& c) const = 0;
    virtual size_t hash(const Row& row, size_t seed) const = 0;
  };

  template <class T>
  struct Typed final : Access {
    using Traits = ColumnTraits<T>;
    Typed(T Row::*f, Value<T> Companion::*s) : field(f), slot(s) {}
    bool read(Row& row, sqlite3_stmt* stmt, int index) const override {
      if constexpr (Traits::nullable) {
        if (index < 0) {
          row.*field = T{};
          return true;
        }
      } else {
        if (index < 0 || detail::isNullAt(stmt, index)) return false;
      }
      row.*field = Traits::read(stmt, index);
      return true;
    }
    bool present(const Companion& c) const override { return (c.*slot).present(); }
    bool presentNull(const Companion& c) const override { return Traits::isNullValue((c.*slot).value()); }
    std::optional<qsizetype> presentLength(const Companion& c) const override {
      return Traits::length((c.*slot).value());
    }
    void bindSlot(const Companion& c, sqlite3_stmt* stmt, int index) const override {
      Traits::bind(stmt, index, (c.*slot).value());
    }
    SqlValue rowSql(const Row& row) const override { return Traits::toSql(row.*field); }
    SqlValue slotSql(const Companion& c) const override { return Traits::toSql((c.*slot).value()); }
    QVariant rowValue(const Row& row) const override { return Traits::toVariant(row.*field); }
    std::optional<QVariant> slotValue(const Companion& c) const override {
      if (!(c.*slot).present()) return std::nullopt;
      return Traits::toVariant((c.*slot).value());
    }
    size_t hash(const Row& row, size_t seed) const override {
      // The boost-style combine keeps the field order significant.
      const size_t h = Traits::hash(row.*field, 0);
      return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
    T Row::*field;
    Value<T> Companion::*slot;
  };

  std::vector<std::unique_ptr<Access>> access_;
  std::vector<std::function<SqlValue()>> clientDefaults_;
};

}  // namespace quorvi

// ---------------------------------------------------------------------------
// Declaring a table: one column list, two macros (see tables/TABLE_PATTERN.md).
// In the header, a column list X(type, field, modifiers) per column and
//   QUORVI_DECLARE_TABLE(CurrenciesTable, Currency, CurrenciesCompanion, QUORVI_CURRENCIES_COLUMNS,
//                        static CurrenciesCompanion insert(...);)
// declares the row class, the companion (extra members after the list) and
// the table class; in the source (which includes table_definition.h)
//   QUORVI_DEFINE_TABLE(CurrenciesTable, "currencies", QUORVI_CURRENCIES_COLUMNS)
// builds the table object, its column descriptions and the row members.
// ---------------------------------------------------------------------------

#define QUORVI_DB_ROW_FIELD_(type, name, spec) type name{};
#define QUORVI_DB_SLOT_(type, name, spec) ::quorvi::Value<type> name{};
#define QUORVI_DB_ADD_COLUMN_(type, name, spec) \
  addColumn<type>(#name, &RowType::name, &CompanionType::name, spec);

#define QUORVI_DECLARE_TABLE(TableClass, RowClass, CompanionClass, COLUMNS, ...)        \
  struct RowClass {                                                                     \
    COLUMNS(QUORVI_DB_ROW_FIELD_)                                                       \
    friend bool operator==(const RowClass&, const RowClass&) = default;                 \
    /** SQL column name to value; NULLs of nullable columns left out. */               \
    [[nodiscard]] ::quorvi::ColumnMap toColumns() const;                                \
    /** Field name to value; date-times as milliseconds since the epoch. */            \
    [[nodiscard]] ::nlohmann::ordered_json toJson() const;                              \
    [[nodiscard]] QString toString() const;                                             \
  };                                                                                    \
  [[nodiscard]] size_t qHash(const RowClass& row, size_t seed = 0);                     \
  struct CompanionClass {                                                               \
    COLUMNS(QUORVI_DB_SLOT_)                                                            \
    /** Carried as the family does; never set. */                                      \
    ::quorvi::Value<qint64> rowid{};                                                    \
    friend bool operator==(const CompanionClass&, const CompanionClass&) = default;     \
    /** SQL column name to value for the present slots. */                             \
    [[nodiscard]] ::quorvi::ColumnMap toColumns() const;                                \
    [[nodiscard]] QString toString() const;                                             \
    __VA_ARGS__                                                                         \
  };                                                                                    \
  class TableClass final : public ::quorvi::Table<RowClass, CompanionClass> {           \
  public:                                                                               \
    /** The one table object, built on first use. */                                   \
    [[nodiscard]] static const TableClass& instance();                                  \
    static constexpr const char* kRowClassName = #RowClass;                             \
    static constexpr const char* kCompanionClassName = #CompanionClass;                 \
                                                                                        \
  private:                                                                              \
    TableClass();                                                                       \
  };

#define QUORVI_DEFINE_TABLE(TableClass, sqlTableName, COLUMNS, ...)                                   \
  TableClass::TableClass()                                                                            \
      : ::quorvi::Table<RowType, CompanionType>(QStringLiteral(sqlTableName),                          \
                                                 QString::fromLatin1(kRowClassName),        \
                                                 QString::fromLatin1(kCompanionClassName)   \
                                                     __VA_OPT__(, ) __VA_ARGS__) {                    \
    COLUMNS(QUORVI_DB_ADD_COLUMN_)                                                                    \
  }                                                                                                   \
  const TableClass& TableClass::instance() {                                                          \
    static const TableClass table;                                                                    \
    return table;                                                                                     \
  }                                                                                                   \
  ::quorvi::ColumnMap TableClass::RowType::toColumns() const {                                        \
    return TableClass::instance().toColumns(*this);                                                   \
  }                                                                                                   \
  ::nlohmann::ordered_json TableClass::RowType::toJson() const {                                      \
    return TableClass::instance().jsonOf(TableClass::instance().rowValues(*this));                    \
  }                                                                                                   \
  QString TableClass::RowType::toString() const { return TableClass::instance().toText(*this); }      \
  size_t qHash(const TableClass::RowType& row, size_t seed) { return TableClass::instance().hash(row, seed); } \
  ::quorvi::ColumnMap TableClass::CompanionType::toColumns() const {                                  \
    return TableClass::instance().toColumns(*this);                                                   \
  }                                                                                                   \
  QString TableClass::CompanionType::toString() const { return TableClass::instance().toText(*this); }
