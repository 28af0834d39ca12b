/*
 * Converts between local values and the JSON members of remote rows. Each member read goes through
 * one lookup that treats an absent member and an explicit null alike; the reader then returns its
 * fallback, an empty optional or a refusal. The required readers build on the optional ones, and a
 * time is read as text before it is parsed, so it can be refused for its type or for its format.
 */
#include "core/workspace_sync/workspace_row_wire.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quorvi {

namespace {

/// The member, or null when absent.
const RemoteRow& workspaceRowWireMember(const RemoteRow& row, const char* key) {
  // Static because a reference is returned: a plain local would dangle. Otherwise the result
  // points into `row` and must not outlive it.
  static const RemoteRow absent;
  if (!row.is_object()) throw std::invalid_argument("a pulled row is not an object");
  const auto it = row.find(key);
  return it == row.end() ? absent : *it;
}

// Never returns, so callers may use the value straight after their check.
[[noreturn]] void workspaceRowWireRefuse(const char* key, const char* what) {
  throw std::invalid_argument(std::string("pulled row: \"") + key + "\" " + what);
}

}  // namespace

RemoteRow WorkspaceRowWire::time(const QDateTime& at) {
  return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

RemoteRow WorkspaceRowWire::time(const std::optional<QDateTime>& at) {
  return at ? time(*at) : RemoteRow(nullptr);
}

RemoteRow WorkspaceRowWire::text(const std::optional<QString>& value) {
  return value ? RemoteRow(value->toStdString()) : RemoteRow(nullptr);
}

QString WorkspaceRowWire::requiredText(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  // Only absent or null is refused here; an empty text passes.
  if (!text) workspaceRowWireRefuse(key, "is missing");
  return *text;
}

std::optional<QString> WorkspaceRowWire::optionalText(const RemoteRow& row, const char* key) {
  const RemoteRow& value = workspaceRowWireMember(row, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) workspaceRowWireRefuse(key, "is not a text");
  return QString::fromStdString(value.get<std::string>());
}

bool WorkspaceRowWire::boolOr(const RemoteRow& row, const char* key, bool fallback) {
  const RemoteRow& value = workspaceRowWireMember(row, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) workspaceRowWireRefuse(key, "is not a bool");
  return value.get<bool>();
}

qint64 WorkspaceRowWire::integerOr(const RemoteRow& row, const char* key, qint64 fallback) {
  const RemoteRow& value = workspaceRowWireMember(row, key);
  if (value.is_null()) return fallback;
  if (value.is_number_integer()) {
    // Above the signed maximum the conversion would wrap: 9223372036854775808 would come out
    // negative.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
      workspaceRowWireRefuse(key, "is out of range");
    }
    return value.get<qint64>();
  }
  if (!value.is_number()) workspaceRowWireRefuse(key, "is not a number");
  const double number = std::trunc(value.get<double>());
  // Beyond qint64 (2^63) the conversion would be undefined.
  constexpr double kQint64Bound = 9223372036854775808.0;
  // Negated so that NaN, which fails both comparisons, is refused too. The upper bound is
  // exclusive because -2^63 fits a qint64 and 2^63 does not.
  if (!(number >= -kQint64Bound && number < kQint64Bound)) {
    workspaceRowWireRefuse(key, "is out of range");
  }
  return static_cast<qint64>(number);
}

QDateTime WorkspaceRowWire::requiredTime(const RemoteRow& row, const char* key) {
  const std::optional<QDateTime> at = optionalTime(row, key);
  if (!at) workspaceRowWireRefuse(key, "is missing");
  return *at;
}

std::optional<QDateTime> WorkspaceRowWire::optionalTime(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  if (!text) return std::nullopt;
  const std::optional<QDateTime> at = parseTime(*text);
  if (!at) workspaceRowWireRefuse(key, "is not an ISO 8601 time");
  return at;
}

std::optional<QDateTime> WorkspaceRowWire::parseTime(const QString& text) {
  // The backend writes microseconds; milliseconds are all a local time keeps.
  static const QRegularExpression longFraction(QStringLiteral("(\\.[0-9]{3})[0-9]+"));
  QString normalised = text.trimmed();
  // Cuts rather than rounds: "12:00:00.999999Z" becomes "12:00:00.999Z" and stays in its second.
  // Fractions of up to three digits do not match and are left alone.
  normalised.replace(longFraction, QStringLiteral("\\1"));
  QDateTime at = QDateTime::fromString(normalised, Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(normalised, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace quorvi
