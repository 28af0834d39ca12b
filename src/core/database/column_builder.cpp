/*
 * Turns the column modifiers of a table declaration into SQL text. Each modifier copies the
 * builder, changes the copy and returns it, so a chain builds up one value and a discarded result
 * changes nothing. describe() then joins those settings with the field's name, kind and
 * nullability into a ColumnInfo, whose definitionSql() writes the column clause. Length bounds and
 * client defaults leave no trace in that SQL; they concern only the client side.
 */
#include "core/database/column_builder.h"

#include <QRegularExpression>
#include <QUuid>

namespace quorvi {

ColumnBuilder ColumnBuilder::named(QAnyStringView name) const {
  auto c = *this;
  c.sqlName_ = name.toString();
  return c;
}

ColumnBuilder ColumnBuilder::primaryKey() const {
  auto c = *this;
  c.primaryKey_ = true;
  return c;
}

ColumnBuilder ColumnBuilder::autoIncrement() const {
  auto c = *this;
  // A numbered column is the primary key by definition, so both flags are set and primaryKey()
  // need not be called as well.
  c.primaryKey_ = true;
  c.autoIncrement_ = true;
  return c;
}

ColumnBuilder ColumnBuilder::unique() const {
  auto c = *this;
  c.unique_ = true;
  return c;
}

ColumnBuilder ColumnBuilder::defaultSql(QAnyStringView expression) const {
  auto c = *this;
  c.sqlDefault_ = expression.toString();
  return c;
}

ColumnBuilder ColumnBuilder::defaultValue(const SqlValue& value) const {
  QString sql;
  // Each stored type gets its own literal form: O'Brien becomes 'O''Brien', and bytes 01 FF become
  // X'01ff'. Doubles use 17 significant digits, enough to read back the same value. An empty text
  // gives two quotes, not an empty string, so definitionSql() still writes its DEFAULT.
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, qint64>) sql = QString::number(x);
        else if constexpr (std::is_same_v<X, double>) sql = QString::number(x, 'g', 17);
        else if constexpr (std::is_same_v<X, QString>) sql = u'\'' + QString(x).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
        else if constexpr (std::is_same_v<X, QByteArray>) sql = "X'" + QString::fromLatin1(x.toHex()) + u'\'';
        else sql = QStringLiteral("NULL");
      },
      value.storage());
  return defaultSql(sql);
}

ColumnBuilder ColumnBuilder::defaultNow() const { return defaultSql(sqlNowSeconds()); }

ColumnBuilder ColumnBuilder::clientDefault(std::function<SqlValue()> make) const {
  auto c = *this;
  c.clientDefault_ = std::move(make);
  return c;
}

ColumnBuilder ColumnBuilder::uuidV4Default() const {
  return clientDefault([] { return SqlValue(QUuid::createUuid().toString(QUuid::WithoutBraces)); });
}

ColumnBuilder ColumnBuilder::references(QAnyStringView table, QAnyStringView column, OnDelete onDelete) const {
  auto c = *this;
  // A column holds one foreign key; a second call replaces the first.
  c.foreignKey_ = ForeignKey{table.toString(), column.toString(), onDelete};
  return c;
}

ColumnBuilder ColumnBuilder::check(QAnyStringView condition) const {
  auto c = *this;
  // Checks add up, unlike the other modifiers, where the last call wins.
  c.checks_.append(condition.toString());
  return c;
}

ColumnBuilder ColumnBuilder::length(int min, int max) const {
  auto c = *this;
  c.minLength_ = min;
  c.maxLength_ = max;
  return c;
}

ColumnInfo ColumnBuilder::describe(QString fieldName, QString tableName, ValueKind kind, bool nullable) const {
  ColumnInfo info;
  // Must run before fieldName is moved from two lines below, as the snake-cased name is derived
  // from it.
  info.sqlName = sqlName_.isEmpty() ? snakeCase(fieldName) : sqlName_;
  info.fieldName = std::move(fieldName);
  info.tableName = std::move(tableName);
  info.kind = kind;
  info.nullable = nullable;
  info.sqlDefault = sqlDefault_;
  // Only the presence of the function is recorded; the function itself stays with the builder,
  // behind clientDefaultFunction().
  info.hasClientDefault = static_cast<bool>(clientDefault_);
  info.primaryKey = primaryKey_;
  info.autoIncrement = autoIncrement_;
  info.unique = unique_;
  info.foreignKey = foreignKey_;
  info.checks = checks_;
  info.minLength = minLength_;
  info.maxLength = maxLength_;
  info.sqlNameUtf8 = info.sqlName.toStdString();
  return info;
}

// strftime returns text, so the CAST is what makes the stored value an integer. CURRENT_TIMESTAMP
// is in UTC.
QString sqlNowSeconds() { return QStringLiteral("CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)"); }

QString ColumnInfo::storageType() const {
  switch (kind) {
    case ValueKind::text: return QStringLiteral("TEXT");
    case ValueKind::real: return QStringLiteral("REAL");
    case ValueKind::blob: return QStringLiteral("BLOB");
    case ValueKind::integer:
    case ValueKind::boolean:
    case ValueKind::dateTime: break;
  }
  return QStringLiteral("INTEGER");
}

bool ColumnInfo::requiredOnInsert() const {
  return !nullable && !hasClientDefault && sqlDefault.isEmpty() && !autoIncrement;
}

namespace {

// A DEFAULT that is not a plain literal must be written in parentheses.
bool isPlainLiteral(const QString& sql) {
  static const QRegularExpression number(QStringLiteral(R"(^[-+]?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$)"));
  if (number.match(sql).hasMatch()) return true;
  if (sql.size() >= 2 && sql.startsWith(u'\'') && sql.endsWith(u'\'')) return true;
  return sql.compare(u"NULL", Qt::CaseInsensitive) == 0 || sql.compare(u"TRUE", Qt::CaseInsensitive) == 0 ||
         sql.compare(u"FALSE", Qt::CaseInsensitive) == 0;
}

QString onDeleteSql(OnDelete action) {
  switch (action) {
    case OnDelete::cascade: return QStringLiteral(" ON DELETE CASCADE");
    case OnDelete::setNull: return QStringLiteral(" ON DELETE SET NULL");
    case OnDelete::restrict: return QStringLiteral(" ON DELETE RESTRICT");
    case OnDelete::noAction: break;
  }
  // No clause is needed for noAction, as it is SQLite's default.
  return {};
}

}  // namespace

QString ColumnInfo::definitionSql() const {
  const QString quoted = quoteIdentifier(sqlName);
  QString sql = quoted + u' ' + storageType();
  if (!nullable) sql += QStringLiteral(" NOT NULL");
  // SQLite accepts AUTOINCREMENT only on a column typed exactly INTEGER. A key declared with
  // primaryKey() alone adds nothing to this clause.
  if (autoIncrement) sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
  if (unique) sql += QStringLiteral(" UNIQUE");
  if (!sqlDefault.isEmpty()) {
    // The literal 5 gives DEFAULT 5, while the sqlNowSeconds() expression is wrapped in
    // parentheses, without which SQLite rejects it.
    sql += QStringLiteral(" DEFAULT ") + (isPlainLiteral(sqlDefault) ? sqlDefault : u'(' + sqlDefault + u')');
  }
  // A nullable boolean may still hold NULL, since a CHECK that evaluates to NULL passes.
  if (kind == ValueKind::boolean) sql += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoted);
  for (const auto& c : checks) sql += QStringLiteral(" CHECK (") + c + u')';
  if (foreignKey) {
    sql += QStringLiteral(" REFERENCES %1 (%2)").arg(foreignKey->table, foreignKey->column) +
           onDeleteSql(foreignKey->onDelete);
  }
  return sql;
}

TableOptions TableOptions::uniqueKey(QStringList columns) const {
  auto o = *this;
  o.uniqueKeys.push_back(std::move(columns));
  return o;
}

TableOptions TableOptions::constraint(QAnyStringView sql) const {
  auto o = *this;
  o.constraints.append(sql.toString());
  return o;
}

QString snakeCase(QStringView camelCase) {
  QString out;
  out.reserve(camelCase.size() + 8);
  for (qsizetype i = 0; i < camelCase.size(); ++i) {
    const QChar ch = camelCase[i];
    if (ch.isUpper()) {
      // Every capital after the first character starts a new part, so "userID" becomes "user_i_d";
      // such a field needs named() for another spelling.
      if (i > 0) out += u'_';
      out += ch.toLower();
    } else {
      out += ch;
    }
  }
  return out;
}

QString quoteIdentifier(QStringView name) {
  return u'"' + name.toString().replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace quorvi
