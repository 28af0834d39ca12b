/*
 * Carries rows of one finance table between the local database and the JSON rows of the sync, with
 * the table's descriptor naming the columns and their types. Outwards, a row from readLocal() goes
 * through toRemotePayload(), which converts each value with toWire(). Inwards, applyRemoteRow()
 * converts with fromWire() and inserts or updates by id. Date-times are whole seconds since 1970
 * locally and UTC text with milliseconds on the wire.
 */
#include "core/workspace_sync/finance_table_sync_adapter.h"

#include "core/database/database_connection.h"
#include "core/database/migration/finance_change_capture.h"

#include <QTimeZone>

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

namespace {

// Names come from the fixed descriptors, never from a remote row.
QString financeSyncQuoted(const QString& name) { return u'"' + name + u'"'; }

// Goes by how the value is stored, not by the column's declared type, so an integer kept in a text
// column leaves as a JSON number.
RemoteRow financeSyncPlainJson(const SqlValue& value) {
  const auto& storage = value.storage();
  if (const auto* i = std::get_if<qint64>(&storage)) return *i;
  if (const auto* d = std::get_if<double>(&storage)) return *d;
  if (value.isNull()) return nullptr;
  return value.toText().toStdString();
}

// A string is taken without its quotes; anything else becomes compact JSON text, so the number 5
// gives 5 as text. Invalid UTF-8 is replaced, where the default handler of dump() would throw.
QString financeSyncJsonText(const RemoteRow& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump(-1, ' ', false, RemoteRow::error_handler_t::replace));
}

// Numbers are taken as seconds already. Text is parsed as an ISO date and loses its fraction:
// 1970-01-01T00:01:00.750Z is 60750 ms and gives 60. Other kinds of value and unreadable text give
// nothing.
std::optional<qint64> financeSyncSecondsOf(const RemoteRow& value) {
  if (value.is_number()) return static_cast<qint64>(value.get<double>());
  if (!value.is_string()) return std::nullopt;
  const QString text = QString::fromStdString(value.get<std::string>());
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
  if (!parsed.isValid()) return std::nullopt;
  return parsed.toMSecsSinceEpoch() / 1000;
}

}  // namespace

FinanceTableSyncAdapter::FinanceTableSyncAdapter(DatabaseConnection& db, FinanceSyncTable table)
    : db_(db), table_(std::move(table)) {}

RemoteRow FinanceTableSyncAdapter::toWire(const SqlValue& value, FinanceColumnType type) {
  // Checked before the type, so that a missing value stays null and does not turn into 0, false or
  // the year 1970.
  if (value.isNull()) return nullptr;
  switch (type) {
    case FinanceColumnType::text: return financeSyncPlainJson(value);
    case FinanceColumnType::integer: return value.toInt64();
    case FinanceColumnType::real: return value.toDouble();
    case FinanceColumnType::boolean: {
      // A boolean may be stored as text, where 1 and true count as true. Among numbers just 1
      // does, so 2 is sent as false.
      if (const auto* t = std::get_if<QString>(&value.storage())) return *t == u"1" || *t == u"true";
      return value.toInt64() == 1;
    }
    case FinanceColumnType::dateTime:
      // Always with milliseconds and "Z", as the backend's clients expect.
      return (QDateTime::fromSecsSinceEpoch(value.toInt64(), QTimeZone::utc())
                  .toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s) +
              u'Z')
          .toStdString();
  }
  return nullptr;
}

SqlValue FinanceTableSyncAdapter::fromWire(const RemoteRow& value, FinanceColumnType type) {
  if (value.is_null()) return {};
  switch (type) {
    case FinanceColumnType::text: return financeSyncJsonText(value);
    case FinanceColumnType::integer:
      // Integers are read directly, since a double cannot hold every 64-bit value exactly. A
      // number with a fraction is cut towards zero, so 2.9 gives 2.
      if (value.is_number_integer()) return value.get<qint64>();
      if (value.is_number()) return static_cast<qint64>(value.get<double>());
      if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
      return SqlValue(financeSyncJsonText(value)).toInt64();
    case FinanceColumnType::real:
      if (value.is_number()) return value.get<double>();
      return SqlValue(financeSyncJsonText(value)).toDouble();
    case FinanceColumnType::boolean:
      // Just JSON true and the number 1 give 1; everything else, text included, gives 0.
      return (value.is_boolean() && value.get<bool>()) || (value.is_number() && value.get<double>() == 1) ? 1 : 0;
    case FinanceColumnType::dateTime: return SqlValue(financeSyncSecondsOf(value));
  }
  return {};
}

std::optional<SqlRow> FinanceTableSyncAdapter::readLocal(const QString& recordId) {
  // A table name cannot be bound as a parameter, so it is quoted into the statement, while the id
  // is bound.
  const auto rows = db_.query(u"SELECT * FROM "_s + financeSyncQuoted(table_.localTable) + u" WHERE id = ?"_s, {recordId});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::optional<QString> FinanceTableSyncAdapter::workspaceIdOf(const SqlRow& row) const {
  const SqlValue value = row.value(u"workspace_id");
  if (value.isNull()) return std::nullopt;
  return value.toText();
}

RemoteRow FinanceTableSyncAdapter::toRemotePayload(const SqlRow& row) const {
  RemoteRow payload = RemoteRow::object();
  payload["id"] = toWire(row.value(u"id"), FinanceColumnType::text);
  payload["workspace_id"] = toWire(row.value(u"workspace_id"), FinanceColumnType::text);
  // The columns come from the descriptor, so other local columns, such as is_synced, are sent only
  // if it lists them.
  for (const auto& [column, type] : table_.columns) payload[column.toStdString()] = toWire(row.value(column), type);
  payload["created_at"] = toWire(row.value(u"created_at"), FinanceColumnType::dateTime);
  return payload;
}

// Asks the database once and keeps the answer for the life of the adapter, so a column added later
// is not noticed.
bool FinanceTableSyncAdapter::localTableHasUpdatedAt() {
  if (!hasUpdatedAt_) {
    const auto found = db_.scalar(
        u"SELECT EXISTS (SELECT 1 FROM pragma_table_info(?) WHERE name = 'updated_at')"_s, {table_.localTable});
    hasUpdatedAt_ = found && found->toInt64() != 0;
  }
  return *hasUpdatedAt_;
}

void FinanceTableSyncAdapter::applyRemoteRow(const RemoteRow& row) {
  // A missing key reads as JSON null, so absent and null are alike for the fields fetched this
  // way.
  const auto member = [&](const char* key) -> RemoteRow {
    const auto it = row.find(key);
    return it == row.end() ? RemoteRow() : *it;
  };
  std::vector<std::pair<QString, SqlValue>> values;
  values.emplace_back(u"id"_s, fromWire(member("id"), FinanceColumnType::text));
  values.emplace_back(u"workspace_id"_s, fromWire(member("workspace_id"), FinanceColumnType::text));
  values.emplace_back(u"last_modified_by_user_id"_s, fromWire(member("updated_by"), FinanceColumnType::text));
  const SqlValue createdAt = fromWire(member("created_at"), FinanceColumnType::dateTime);
  // Without a readable creation time the column is left out, so an update keeps the local value
  // and does not overwrite it with null.
  if (!createdAt.isNull()) values.emplace_back(u"created_at"_s, createdAt);
  // The values come from the remote side, so the row has nothing left to send.
  if (table_.hasIsSynced) values.emplace_back(u"is_synced"_s, 1);
  if (localTableHasUpdatedAt()) {
    const SqlValue updatedAt = fromWire(member("updated_at"), FinanceColumnType::dateTime);
    if (!updatedAt.isNull()) values.emplace_back(u"updated_at"_s, updatedAt);
  }
  for (const auto& [column, type] : table_.columns) {
    const std::string key = column.toStdString();
    // Here absent and null differ: a column missing from the remote row keeps its local value on
    // update, while an explicit null is written.
    if (row.contains(key)) values.emplace_back(column, fromWire(row[key], type));
  }

  QStringList names;
  QStringList placeholders;
  QStringList updates;
  SqlArgs args;
  for (const auto& [column, value] : values) {
    names << financeSyncQuoted(column);
    placeholders << u"?"_s;
    // The id is the conflict key and stays as it is. The list cannot end up empty, as workspace_id
    // and last_modified_by_user_id are in every statement.
    if (column != u"id") updates << financeSyncQuoted(column) + u" = excluded."_s + financeSyncQuoted(column);
    args.push_back(value);
  }
  // These expressions go into the SQL as they stand and add no argument, so the bound values still
  // match the question marks in order. Being absent from the updates, they leave existing rows
  // alone.
  for (const auto& [column, expression] : table_.insertOnlyColumns) {
    names << financeSyncQuoted(column);
    placeholders << expression;
  }
  const QString sql = u"INSERT INTO "_s + financeSyncQuoted(table_.localTable) + u" ("_s + names.join(u", ") +
                      u") VALUES ("_s + placeholders.join(u", ") + u") ON CONFLICT(id) DO UPDATE SET "_s +
                      updates.join(u", ");
  // The write goes through the change capture and not straight to the database, as it applies a
  // remote row and is no local edit.
  FinanceChangeCapture::runApplyingRemote(db_, [&] { db_.execute(sql, args); });
}

void FinanceTableSyncAdapter::markLocalSynced(const QString& recordId) {
  // Tables without the flag have nothing to mark, and the statement would fail on the unknown
  // column.
  if (!table_.hasIsSynced) return;
  db_.execute(u"UPDATE "_s + financeSyncQuoted(table_.localTable) + u" SET is_synced = 1 WHERE id = ?"_s, {recordId});
}

}  // namespace quorvi
