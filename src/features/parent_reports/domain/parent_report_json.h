#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quorvi {

/// Parent report documents keep their members in the order they are written.
using ParentReportJson = nlohmann::ordered_json;

/// A document in a form this build does not read (an unknown snapshot
/// version, a date that is not ISO 8601, text that is not JSON).
class ParentReportFormatError : public std::runtime_error {
public:
  explicit ParentReportFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// A stored enumeration name that matches no value, or a missing one.
class ParentReportStateError : public std::runtime_error {
public:
  explicit ParentReportStateError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// A required key that is missing, or a key holding the wrong JSON type.
class ParentReportTypeError : public std::runtime_error {
public:
  explicit ParentReportTypeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Writing and strict reading of the values of parent report documents.
/// Missing keys and JSON null are the same thing to every reader.
namespace report_json {

// Writing.
[[nodiscard]] QString dateText(const QDateTime& value);
[[nodiscard]] ParentReportJson text(const QString& value);
[[nodiscard]] ParentReportJson text(const std::optional<QString>& value);
[[nodiscard]] ParentReportJson date(const QDateTime& value);
[[nodiscard]] ParentReportJson date(const std::optional<QDateTime>& value);
[[nodiscard]] ParentReportJson integer(const std::optional<qint64>& value);
[[nodiscard]] ParentReportJson integer(const std::optional<int>& value);
/// Always a JSON real, so 1 is written 1.0.
[[nodiscard]] ParentReportJson real(double value);
[[nodiscard]] ParentReportJson real(const std::optional<double>& value);
[[nodiscard]] ParentReportJson flag(const std::optional<bool>& value);
[[nodiscard]] ParentReportJson sections(const std::vector<ParentReportSection>& values);
/// The compact encoding: no whitespace, non-ASCII written as it is.
[[nodiscard]] QString compact(const ParentReportJson& document);

// Reading. Each throws ParentReportTypeError for a wrong JSON type and for
// a missing required key.
/// Refuses anything but a JSON object; `what` names it in the message.
void requireObject(const ParentReportJson& value, std::string_view what);
/// Parses compact or pretty text; text that is not JSON is a format error
/// and a value that is not an object a type error.
[[nodiscard]] ParentReportJson parseObject(const QString& text);

/// The member, or null when missing.
[[nodiscard]] const ParentReportJson& member(const ParentReportJson& object, std::string_view key);
[[nodiscard]] bool has(const ParentReportJson& object, std::string_view key);

[[nodiscard]] QString requiredText(const ParentReportJson& object, std::string_view key);
[[nodiscard]] std::optional<QString> optionalText(const ParentReportJson& object, std::string_view key);
/// ISO 8601: no zone designator is local time, `Z` or an offset UTC.
[[nodiscard]] QDateTime parseDate(const QString& text);
[[nodiscard]] QDateTime requiredDate(const ParentReportJson& object, std::string_view key);
[[nodiscard]] std::optional<QDateTime> optionalDate(const ParentReportJson& object, std::string_view key);
[[nodiscard]] qint64 requiredInteger(const ParentReportJson& object, std::string_view key);
[[nodiscard]] std::optional<qint64> optionalInteger(const ParentReportJson& object, std::string_view key);
/// The integer readers narrowed to int, for counts and scores.
[[nodiscard]] std::optional<int> optionalInt(const ParentReportJson& object, std::string_view key);
[[nodiscard]] int requiredInt(const ParentReportJson& object, std::string_view key);
/// Any JSON number, held as a real.
[[nodiscard]] double requiredReal(const ParentReportJson& object, std::string_view key);
[[nodiscard]] std::optional<double> optionalReal(const ParentReportJson& object, std::string_view key);
[[nodiscard]] std::optional<bool> optionalFlag(const ParentReportJson& object, std::string_view key);
[[nodiscard]] bool flag(const ParentReportJson& object, std::string_view key, bool whenMissing);
[[nodiscard]] const ParentReportJson& requiredObject(const ParentReportJson& object, std::string_view key);
/// Null when missing; a present value must be an object.
[[nodiscard]] const ParentReportJson* optionalObject(const ParentReportJson& object, std::string_view key);
[[nodiscard]] const ParentReportJson& requiredArray(const ParentReportJson& object, std::string_view key);
[[nodiscard]] const ParentReportJson* optionalArray(const ParentReportJson& object, std::string_view key);

/// The value whose name is the text of the key; a missing key or a name
/// that matches no value is a state error.
template <class Enum, class FromName>
[[nodiscard]] Enum requiredName(const ParentReportJson& object, std::string_view key, FromName fromName) {
  const std::optional<QString> name = optionalText(object, key);
  if (const std::optional<Enum> value = fromName(name)) return *value;
  throw ParentReportStateError(QStringLiteral("Bad state: No element"));
}

/// As requiredName, none for a missing key; an unknown name still fails.
template <class Enum, class FromName>
[[nodiscard]] std::optional<Enum> optionalName(const ParentReportJson& object, std::string_view key,
                                               FromName fromName) {
  if (!has(object, key)) return std::nullopt;
  return requiredName<Enum>(object, key, fromName);
}

/// An array of section names; each must match.
[[nodiscard]] std::vector<ParentReportSection> readSections(const ParentReportJson& array);

}  // namespace report_json

}  // namespace quorvi
