/*
 * Builds JSON members from local values and reads the members of pulled rows back under strict
 * type checks. The row readers share one lookup that treats an absent member like a JSON null, so
 * optional readers answer none to both and required ones refuse both. Refusals are thrown as
 * std::invalid_argument, while parseTime takes a bare text and answers none instead.
 */
#include "core/workspace_sync/workspace_sync_wire.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quorvi {

namespace {

/// The member, or null when absent.
const RemoteRow& workspaceSyncWireMember(const RemoteRow& row, const char* key) {
  // Static, so the reference handed back stays valid after the return; a default-built JSON value
  // is null. Otherwise the reference points into the row and must not outlive it.
  static const RemoteRow absent;
  if (!row.is_object()) throw std::invalid_argument("a pulled row is not an object");
  const auto it = row.find(key);
  return it == row.end() ? absent : *it;
}

// Being noreturn lets callers use the value straight after their check without an else branch.
[[noreturn]] void workspaceSyncWireRefuse(const char* key, const char* what) {
  throw std::invalid_argument(std::string("pulled row: \"") + key + "\" " + what);
}

}  // namespace

// A time of 14:30:05.120 at +02:00 goes out as 12:30:05.120Z on the same day.
RemoteRow WorkspaceSyncWire::time(const QDateTime& at) {
  return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

RemoteRow WorkspaceSyncWire::time(const std::optional<QDateTime>& at) {
  return at ? time(*at) : RemoteRow(nullptr);
}

RemoteRow WorkspaceSyncWire::text(const std::optional<QString>& value) {
  return value ? RemoteRow(value->toStdString()) : RemoteRow(nullptr);
}

RemoteRow WorkspaceSyncWire::number(const std::optional<qint64>& value) {
  return value ? RemoteRow(*value) : RemoteRow(nullptr);
}

std::optional<QString> WorkspaceSyncWire::workspaceOf(const std::optional<QString>& workspaceId) {
  if (!workspaceId || workspaceId->isEmpty()) return std::nullopt;
  return workspaceId;
}

QString WorkspaceSyncWire::requiredText(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  if (!text) workspaceSyncWireRefuse(key, "is missing");
  return *text;
}

std::optional<QString> WorkspaceSyncWire::optionalText(const RemoteRow& row, const char* key) {
  const RemoteRow& value = workspaceSyncWireMember(row, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) workspaceSyncWireRefuse(key, "is not a text");
  return QString::fromStdString(value.get<std::string>());
}

bool WorkspaceSyncWire::boolOr(const RemoteRow& row, const char* key, bool fallback) {
  const RemoteRow& value = workspaceSyncWireMember(row, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) workspaceSyncWireRefuse(key, "is not a bool");
  return value.get<bool>();
}

QDateTime WorkspaceSyncWire::requiredTime(const RemoteRow& row, const char* key) {
  const std::optional<QDateTime> at = optionalTime(row, key);
  if (!at) workspaceSyncWireRefuse(key, "is missing");
  return *at;
}

std::optional<QDateTime> WorkspaceSyncWire::optionalTime(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  if (!text) return std::nullopt;
  const std::optional<QDateTime> at = parseTime(*text);
  if (!at) workspaceSyncWireRefuse(key, "is not an ISO 8601 time");
  return at;
}

std::optional<QDateTime> WorkspaceSyncWire::parseTime(const QString& text) {
  // The backend writes microseconds; milliseconds are all a local time keeps.
  static const QRegularExpression longFraction(QStringLiteral("(\\.[0-9]{3})[0-9]+"));
  QString normalised = text.trimmed();
  // Cuts without rounding: 10:00:05.123987Z becomes 10:00:05.123Z. Fractions of three digits or
  // fewer do not match and stay as they are.
  normalised.replace(longFraction, QStringLiteral("\\1"));
  QDateTime at = QDateTime::fromString(normalised, Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(normalised, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

qint64 WorkspaceSyncWire::requiredWhole(const RemoteRow& row, const char* key) {
  const RemoteRow& value = workspaceSyncWireMember(row, key);
  if (value.is_null()) workspaceSyncWireRefuse(key, "is missing");
  // Tested first because is_number_integer is true for unsigned values too, and a value above the
  // qint64 maximum would wrap to a negative number if read directly as qint64.
  if (value.is_number_unsigned()) {
    const auto whole = value.get<std::uint64_t>();
    if (whole > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      workspaceSyncWireRefuse(key, "is out of range");
    }
    return static_cast<qint64>(whole);
  }
  // The JSON library keeps 3.0 as a float, so it is refused here just like 3.5.
  if (!value.is_number_integer()) workspaceSyncWireRefuse(key, "is not a whole number");
  return value.get<qint64>();
}

std::optional<qint64> WorkspaceSyncWire::optionalTruncated(const RemoteRow& row, const char* key) {
  const RemoteRow& value = workspaceSyncWireMember(row, key);
  if (value.is_null()) return std::nullopt;
  // Integers take the exact path, since going through a double would lose digits beyond 2^53.
  if (value.is_number_integer() || value.is_number_unsigned()) return requiredWhole(row, key);
  if (!value.is_number_float()) workspaceSyncWireRefuse(key, "is not a number");
  // 2.9 gives 2 and -2.9 gives -2. The bound below lies just inside the qint64 range, about
  // 9.22e18, which keeps the cast defined.
  const double number = std::trunc(value.get<double>());
  // Also refuses NaN and the infinities.
  if (!(number >= -9.0e18 && number <= 9.0e18)) workspaceSyncWireRefuse(key, "is out of range");
  return static_cast<qint64>(number);
}

std::optional<double> WorkspaceSyncWire::optionalDecimal(const RemoteRow& row, const char* key) {
  const RemoteRow& value = workspaceSyncWireMember(row, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number()) workspaceSyncWireRefuse(key, "is not a number");
  // Integers are accepted here as well; beyond 2^53 they may be rounded to the nearest double.
  const double number = value.get<double>();
  if (!std::isfinite(number)) workspaceSyncWireRefuse(key, "is out of range");
  return number;
}

// Equal has_value results mean both owners or neither, and both cases are refused. An empty text
// still counts as given, since only absent and null read as none.
std::pair<std::optional<QString>, std::optional<QString>> WorkspaceSyncWire::singleOwner(const RemoteRow& row) {
  std::optional<QString> studentId = optionalText(row, "student_id");
  std::optional<QString> groupId = optionalText(row, "group_id");
  // The DAOs' own rule, which an upsert would pass by.
  if (studentId.has_value() == groupId.has_value()) {
    throw std::invalid_argument("pulled row: needs exactly one of \"student_id\" and \"group_id\"");
  }
  return {std::move(studentId), std::move(groupId)};
}

}  // namespace quorvi
