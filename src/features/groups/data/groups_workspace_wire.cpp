/*
 * Writes times as JSON text and reads typed values back out of pulled JSON rows. The readers share
 * one rule: an absent member and a JSON null both count as missing, while a value of the wrong
 * type throws std::invalid_argument naming the key. The required readers build on the optional
 * ones and only add the refusal of a missing value.
 */
#include "features/groups/data/groups_workspace_wire.h"

#include <QRegularExpression>

#include <stdexcept>

namespace quorvi {

namespace {

/// The member, or null when absent.
const RemoteRow& groupsWireMember(const RemoteRow& row, const char* key) {
  // Static because a reference is returned: a local null would dangle. It is JSON null, so one
  // is_null() test in the readers covers both cases.
  static const RemoteRow absent;
  if (!row.is_object()) throw std::invalid_argument("a pulled row is not an object");
  const auto it = row.find(key);
  return it == row.end() ? absent : *it;
}

[[noreturn]] void groupsWireRefuse(const char* key, const char* what) {
  throw std::invalid_argument(std::string("pulled row: \"") + key + "\" " + what);
}

}  // namespace

// Converted to UTC first, so the text ends in "Z" and reads the same in every time zone.
RemoteRow GroupsWorkspaceWire::time(const QDateTime& at) {
  return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

RemoteRow GroupsWorkspaceWire::time(const std::optional<QDateTime>& at) {
  return at ? time(*at) : RemoteRow(nullptr);
}

QString GroupsWorkspaceWire::requiredText(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  if (!text) groupsWireRefuse(key, "is missing");
  return *text;
}

std::optional<QString> GroupsWorkspaceWire::optionalText(const RemoteRow& row, const char* key) {
  const RemoteRow& value = groupsWireMember(row, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) groupsWireRefuse(key, "is not a text");
  return QString::fromStdString(value.get<std::string>());
}

bool GroupsWorkspaceWire::boolOr(const RemoteRow& row, const char* key, bool fallback) {
  const RemoteRow& value = groupsWireMember(row, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) groupsWireRefuse(key, "is not a bool");
  return value.get<bool>();
}

QDateTime GroupsWorkspaceWire::requiredTime(const RemoteRow& row, const char* key) {
  const std::optional<QDateTime> at = optionalTime(row, key);
  if (!at) groupsWireRefuse(key, "is missing");
  return *at;
}

std::optional<QDateTime> GroupsWorkspaceWire::optionalTime(const RemoteRow& row, const char* key) {
  const std::optional<QString> text = optionalText(row, key);
  if (!text) return std::nullopt;
  const std::optional<QDateTime> at = parseTime(*text);
  if (!at) groupsWireRefuse(key, "is not an ISO 8601 time");
  return at;
}

std::optional<QDateTime> GroupsWorkspaceWire::parseTime(const QString& text) {
  // The backend writes microseconds; milliseconds are all a local time keeps.
  static const QRegularExpression longFraction(QStringLiteral("(\\.[0-9]{3})[0-9]+"));
  // Qt's millisecond format wants at most three fraction digits: ".123456Z" is cut to ".123Z",
  // while ".12Z" is left alone.
  QString normalised = text.trimmed();
  normalised.replace(longFraction, QStringLiteral("\\1"));
  QDateTime at = QDateTime::fromString(normalised, Qt::ISODateWithMs);
  // Second try for text that the millisecond format did not accept.
  if (!at.isValid()) at = QDateTime::fromString(normalised, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace quorvi
