/*
 * Holds the part of a table declaration that does not depend on the row type: it builds the SQL
 * for creating, extending and writing a table, and the text and JSON forms of its rows. Columns
 * are added in declaration order while the table object is constructed, and that position is the
 * shared key: bit i of a mask, value i of a row and column i here all mean the same column. The
 * SQL has placeholders only; the Table template binds the values in the same order.
 */
#include "core/database/table.h"

#include <nlohmann/json.hpp>

namespace quorvi {

namespace {

// Values as the text forms of rows and companions write them.
QString valueText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("null");
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::Double: {
      const double d = v.toDouble();
      QString s = QString::number(d, 'g', 17);
      // Keeps a whole number recognisable as a double: 2 becomes "2.0". The letters leave
      // exponents, "nan" and "inf" untouched.
      if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i')) s += QStringLiteral(".0");
      return s;
    }
    case QMetaType::QByteArray: {
      QStringList bytes;
      // The cast keeps bytes above 127 positive where char is signed: 0xFF prints as 255, not -1.
      for (const char c : v.toByteArray()) bytes << QString::number(static_cast<unsigned char>(c));
      return u'[' + bytes.join(QStringLiteral(", ")) + u']';
    }
    default: return v.toString();
  }
}

nlohmann::ordered_json jsonValue(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return nullptr;
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDateTime: return v.toDateTime().toMSecsSinceEpoch();
    case QMetaType::QByteArray: {
      auto array = nlohmann::ordered_json::array();
      for (const char c : v.toByteArray()) array.push_back(static_cast<unsigned char>(c));
      return array;
    }
    default: return v.toString().toStdString();
  }
}

// Walks the columns by index, so names and placeholders come out in the order in which Table::bind
// numbers its parameters. Changing the order here alone would put values in the wrong columns.
QString joinedColumns(const std::vector<ColumnInfo>& columns, const ColumnMask& mask, QStringView separator,
                      const std::function<QString(const ColumnInfo&)>& part) {
  QStringList parts;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (mask.test(i)) parts << part(columns[i]);
  }
  return parts.join(separator);
}

}  // namespace

TableInfo::TableInfo(QString sqlName, QString rowClassName, QString companionClassName, TableOptions options)
    : sqlName_(std::move(sqlName)),
      rowClassName_(std::move(rowClassName)),
      companionClassName_(std::move(companionClassName)),
      options_(std::move(options)) {}

void TableInfo::addColumnInfo(ColumnInfo info) {
  // A key of several columns is therefore ordered by declaration.
  if (info.primaryKey) primaryKey_ << info.sqlName;
  columns_.push_back(std::move(info));
}

// Ignores case, as SQLite does for column names. The pointer leads into the column vector, so
// adding another column may invalidate it.
const ColumnInfo* TableInfo::columnNamed(QStringView sqlName) const {
  for (const auto& c : columns_) {
    if (c.sqlName.compare(sqlName, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

bool TableInfo::hasRowidSlot() const {
  // No key, or a key of several columns, leaves SQLite's rowid separate from the declared columns.
  // A single INTEGER key is itself the rowid, so no extra slot is needed.
  if (primaryKey_.size() != 1) return true;
  const ColumnInfo* key = columnNamed(primaryKey_.front());
  return key == nullptr || key->storageType() != u"INTEGER" || key->kind != ValueKind::integer;
}

QString TableInfo::createTableSql(const QString& nameOverride) const {
  QStringList parts;
  bool autoIncrementKey = false;
  for (const auto& c : columns_) {
    parts << c.definitionSql();
    autoIncrementKey = autoIncrementKey || c.autoIncrement;
  }
  auto quotedList = [](const QStringList& names) {
    QStringList q;
    for (const auto& n : names) q << quoteIdentifier(n);
    return q.join(QStringLiteral(", "));
  };
  // SQLite accepts AUTOINCREMENT only within the column's own definition and rejects a second
  // primary key, so the table-level clause is left out for such a key.
  if (!primaryKey_.isEmpty() && !autoIncrementKey) {
    parts << QStringLiteral("PRIMARY KEY (") + quotedList(primaryKey_) + u')';
  }
  for (const auto& key : options_.uniqueKeys) parts << QStringLiteral("UNIQUE (") + quotedList(key) + u')';
  for (const auto& c : options_.constraints) parts << c;
  const QString name = nameOverride.isEmpty() ? sqlName_ : nameOverride;
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(name) + QStringLiteral(" (") +
         parts.join(QStringLiteral(", ")) + u')';
}

QString TableInfo::addColumnSql(QStringView columnSqlName) const {
  const ColumnInfo* c = columnNamed(columnSqlName);
  if (c == nullptr) {
    throw DatabaseException(QStringLiteral("table %1 declares no column %2").arg(sqlName_, columnSqlName.toString()));
  }
  return QStringLiteral("ALTER TABLE ") + quoteIdentifier(sqlName_) + QStringLiteral(" ADD COLUMN ") +
         c->definitionSql();
}

QString TableInfo::insertSql(const ColumnMask& mask, InsertMode mode) const {
  QString verb = QStringLiteral("INSERT INTO ");
  if (mode == InsertMode::insertOrIgnore) verb = QStringLiteral("INSERT OR IGNORE INTO ");
  if (mode == InsertMode::insertOrReplace) verb = QStringLiteral("INSERT OR REPLACE INTO ");
  // SQLite has no form with an empty column list, so a row made only of defaults needs its own
  // syntax.
  if (mask.none()) return verb + quoteIdentifier(sqlName_) + QStringLiteral(" DEFAULT VALUES");
  const QString names = joinedColumns(columns_, mask, u", ", [](const ColumnInfo& c) { return quoteIdentifier(c.sqlName); });
  const QString marks = joinedColumns(columns_, mask, u", ", [](const ColumnInfo&) { return QStringLiteral("?"); });
  return verb + quoteIdentifier(sqlName_) + QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
}

// Inserts the masked columns and, on a conflict, overwrites those outside the target. With id and
// name masked and id as target, the tail is ON CONFLICT (id) DO UPDATE SET name = excluded.name.
// The update part reads the rejected row through "excluded" and adds no placeholders, so the
// values are bound once, as for a plain insert.
QString TableInfo::upsertSql(const ColumnMask& mask, const QStringList& target) const {
  ColumnMask updated;
  for (size_t i = 0; i < columns_.size(); ++i) {
    updated.set(i, mask.test(i) && !target.contains(columns_[i].sqlName, Qt::CaseInsensitive));
  }
  QStringList quotedTarget;
  for (const auto& t : target) quotedTarget << quoteIdentifier(t);
  QString sql = insertSql(mask, InsertMode::insert) + QStringLiteral(" ON CONFLICT (") +
                quotedTarget.join(QStringLiteral(", ")) + QStringLiteral(") DO ");
  // With only target columns masked there is nothing to set, and an empty SET list would be a
  // syntax error.
  if (updated.none()) return sql + QStringLiteral("NOTHING");
  return sql + QStringLiteral("UPDATE SET ") + joinedColumns(columns_, updated, u", ", [](const ColumnInfo& c) {
           const QString q = quoteIdentifier(c.sqlName);
           return q + QStringLiteral(" = excluded.") + q;
         });
}

// The mask must name at least one column, or the SET list is empty. Placeholders in the condition
// come after those of SET, so bind their values from the index that Table::bind returns. An empty
// condition updates every row.
QString TableInfo::updateSql(const ColumnMask& mask, QStringView where) const {
  QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(sqlName_) + QStringLiteral(" SET ") +
                joinedColumns(columns_, mask, u", ", [](const ColumnInfo& c) { return quoteIdentifier(c.sqlName) + QStringLiteral(" = ?"); });
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.toString();
  return sql;
}

void TableInfo::throwNotNull(size_t columnIndex, QStringView prefix) const {
  const ColumnInfo& c = columns_.at(columnIndex);
  const QString name = prefix.isEmpty() ? c.sqlName : prefix.toString() + u'.' + c.sqlName;
  throw DatabaseException(
      QStringLiteral("column %1 of %2 is missing or NULL in a result row, but it is NOT NULL").arg(name, sqlName_));
}

void TableInfo::throwInvalid(const QString& companionText, const QStringList& lines) const {
  // Each line already ends in a line break, hence the join without a separator.
  throw InvalidDataException(QStringLiteral("Sorry, ") + companionText +
                             QStringLiteral(" cannot be used for that because: \n") + lines.join(QString()));
}

QString TableInfo::textOf(const QString& className, const std::vector<QVariant>& values) const {
  QStringList parts;
  for (size_t i = 0; i < values.size() && i < columns_.size(); ++i) {
    parts << columns_[i].fieldName + QStringLiteral(": ") + valueText(values[i]);
  }
  return className + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QString TableInfo::slotTextOf(const std::vector<std::optional<QVariant>>& slots) const {
  QStringList parts;
  for (size_t i = 0; i < slots.size(); ++i) {
    // Table::toText appends one slot after the columns when hasRowidSlot() is true; that extra
    // slot has no column and is named here.
    const QString name = i < columns_.size() ? columns_[i].fieldName : QStringLiteral("rowid");
    const QString slot = slots[i] ? QStringLiteral("Value(") + valueText(*slots[i]) + u')' : QStringLiteral("Value.absent()");
    parts << name + QStringLiteral(": ") + slot;
  }
  return companionClassName_ + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

nlohmann::ordered_json TableInfo::jsonOf(const std::vector<QVariant>& values) const {
  // Starting from an explicit object makes an empty list of values give {} rather than null, and
  // the ordered type keeps the fields in declaration order.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (size_t i = 0; i < values.size() && i < columns_.size(); ++i) {
    json[columns_[i].fieldName.toStdString()] = jsonValue(values[i]);
  }
  return json;
}

}  // namespace quorvi
