/*
 * Writes and strictly reads the values of parent report documents. Writers turn an absent value
 * into JSON null. Keyed readers go through member, which makes a missing key look like null; the
 * optional form then returns none or checks the type, and the required form calls the optional one
 * and throws on none. Wrong types, unreadable text and unknown names raise three different
 * exceptions, so callers can tell them apart.
 */
#include "features/parent_reports/domain/parent_report_json.h"

#include <QRegularExpression>

namespace quorvi::report_json {

namespace {

QString reportJsonKeyText(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// Being noreturn lets the required readers dereference their optional or pointer right after the
// check that calls this.
[[noreturn]] void throwReportTypeError(std::string_view key, const char* expected, const ParentReportJson& found) {
  throw ParentReportTypeError(QStringLiteral("Key \"%1\": expected %2, found %3")
                                  .arg(reportJsonKeyText(key), QString::fromLatin1(expected),
                                       QString::fromLatin1(found.type_name())));
}

const ParentReportJson& reportJsonNull() {
  // Static, because member returns a reference to it that must outlive the call.
  static const ParentReportJson kNull;
  return kNull;
}

}  // namespace

QString dateText(const QDateTime& value) {
  // UTC values carry the final Z; local ones (and zone-less stored ones) carry no designator.
  const Qt::TimeSpec spec = value.timeSpec();
  // An offset time is shifted to UTC before writing: 12:00 at +02:00 becomes 10:00 with a Z. The
  // offset itself is not kept.
  if (spec == Qt::UTC || spec == Qt::OffsetFromUTC) return value.toUTC().toString(Qt::ISODateWithMs);
  return value.toLocalTime().toString(Qt::ISODateWithMs);
}

ParentReportJson text(const QString& value) { return value.toStdString(); }

ParentReportJson text(const std::optional<QString>& value) { return value ? text(*value) : ParentReportJson(); }

ParentReportJson date(const QDateTime& value) { return dateText(value).toStdString(); }

ParentReportJson date(const std::optional<QDateTime>& value) { return value ? date(*value) : ParentReportJson(); }

ParentReportJson integer(const std::optional<qint64>& value) {
  // The cast names the library's integer type exactly, since qint64 and std::int64_t can be
  // distinct types of the same width.
  return value ? ParentReportJson(static_cast<std::int64_t>(*value)) : ParentReportJson();
}

ParentReportJson integer(const std::optional<int>& value) {
  return value ? ParentReportJson(static_cast<std::int64_t>(*value)) : ParentReportJson();
}

ParentReportJson real(double value) { return ParentReportJson(value); }

ParentReportJson real(const std::optional<double>& value) { return value ? real(*value) : ParentReportJson(); }

ParentReportJson flag(const std::optional<bool>& value) { return value ? ParentReportJson(*value) : ParentReportJson(); }

ParentReportJson sections(const std::vector<ParentReportSection>& values) {
  // Starting from an explicit array makes an empty list come out as [] and not as null, which
  // optionalArray would read as missing.
  ParentReportJson array = ParentReportJson::array();
  for (const ParentReportSection section : values) array.push_back(parentReportSectionName(section).toStdString());
  return array;
}

QString compact(const ParentReportJson& document) {
  // Lone surrogates cannot become UTF-8; they are replaced rather than failing the write.
  return QString::fromStdString(document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void requireObject(const ParentReportJson& value, std::string_view what) {
  if (!value.is_object()) throwReportTypeError(what, "object", value);
}

ParentReportJson parseObject(const QString& text) {
  ParentReportJson document;
  try {
    // The parser reports bad text with its own exception; it is translated below so callers need
    // to catch only this module's types.
    document = ParentReportJson::parse(text.toStdString());
  } catch (const nlohmann::json::parse_error& e) {
    throw ParentReportFormatError(QString::fromUtf8(e.what()));
  }
  requireObject(document, "document");
  return document;
}

// Returns a reference into the object, or to the shared null when the key is missing, so the
// object must outlive its use. Calling it on something that is not an object throws instead of
// giving null.
const ParentReportJson& member(const ParentReportJson& object, std::string_view key) {
  requireObject(object, "object");
  const auto it = object.find(key);
  return it == object.end() ? reportJsonNull() : *it;
}

bool has(const ParentReportJson& object, std::string_view key) { return !member(object, key).is_null(); }

std::optional<QString> optionalText(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throwReportTypeError(key, "string", value);
  return QString::fromStdString(value.get_ref<const std::string&>());
}

QString requiredText(const ParentReportJson& object, std::string_view key) {
  std::optional<QString> value = optionalText(object, key);
  // The value is null or missing here, so the message says "found null" in both cases.
  if (!value) throwReportTypeError(key, "string", member(object, key));
  return *value;
}

// Cuts extra fraction digits, parses, then brings zoned times to UTC. For example,
// 23:59:59.999999Z becomes 23:59:59.999Z; with exactly three digits the pattern does not match and
// the text stays as it is.
QDateTime parseDate(const QString& text) {
  // Other writers may add microseconds; a stored value is read to the
  // millisecond, cut rather than rounded so 23:59:59.999999 stays in its day.
  static const QRegularExpression kExtraFraction(QStringLiteral("(T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3})[0-9]+"));
  QString iso = text;
  iso.replace(kExtraFraction, QStringLiteral("\\1"));
  QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!parsed.isValid()) throw ParentReportFormatError(QStringLiteral("Invalid date format: ") + text);
  // Text without a designator parses as local time and is left so, which lets dateText write it
  // back without one.
  if (parsed.timeSpec() == Qt::OffsetFromUTC || parsed.timeSpec() == Qt::TimeZone) parsed = parsed.toUTC();
  return parsed;
}

std::optional<QDateTime> optionalDate(const ParentReportJson& object, std::string_view key) {
  const std::optional<QString> value = optionalText(object, key);
  if (!value) return std::nullopt;
  return parseDate(*value);
}

// A missing key fails as a type error, and text that is no date as a format error.
QDateTime requiredDate(const ParentReportJson& object, std::string_view key) { return parseDate(requiredText(object, key)); }

std::optional<qint64> optionalInteger(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  // Tests how the number was written: 5 passes, while 5.0 is a real to the parser and is refused.
  if (!value.is_number_integer()) throwReportTypeError(key, "integer", value);
  return static_cast<qint64>(value.get<std::int64_t>());
}

std::optional<int> optionalInt(const ParentReportJson& object, std::string_view key) {
  const std::optional<qint64> value = optionalInteger(object, key);
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

int requiredInt(const ParentReportJson& object, std::string_view key) {
  return static_cast<int>(requiredInteger(object, key));
}

qint64 requiredInteger(const ParentReportJson& object, std::string_view key) {
  const std::optional<qint64> value = optionalInteger(object, key);
  // Tests for presence, not for the number, so a stored 0 is a valid result.
  if (!value) throwReportTypeError(key, "integer", member(object, key));
  return *value;
}

std::optional<double> optionalReal(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  // Accepts integers as well, so 5 is read as 5.0.
  if (!value.is_number()) throwReportTypeError(key, "number", value);
  return value.get<double>();
}

double requiredReal(const ParentReportJson& object, std::string_view key) {
  const std::optional<double> value = optionalReal(object, key);
  if (!value) throwReportTypeError(key, "number", member(object, key));
  return *value;
}

std::optional<bool> optionalFlag(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_boolean()) throwReportTypeError(key, "boolean", value);
  return value.get<bool>();
}

bool flag(const ParentReportJson& object, std::string_view key, bool whenMissing) {
  // The default covers a missing key or null only; a text such as "true" still throws.
  return optionalFlag(object, key).value_or(whenMissing);
}

// The pointer refers into the given object, so it is valid only while that object lives unchanged.
const ParentReportJson* optionalObject(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return nullptr;
  if (!value.is_object()) throwReportTypeError(key, "object", value);
  return &value;
}

const ParentReportJson& requiredObject(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson* value = optionalObject(object, key);
  if (!value) throwReportTypeError(key, "object", member(object, key));
  return *value;
}

const ParentReportJson* optionalArray(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson& value = member(object, key);
  if (value.is_null()) return nullptr;
  if (!value.is_array()) throwReportTypeError(key, "array", value);
  return &value;
}

const ParentReportJson& requiredArray(const ParentReportJson& object, std::string_view key) {
  const ParentReportJson* value = optionalArray(object, key);
  if (!value) throwReportTypeError(key, "array", member(object, key));
  return *value;
}

// Keeps the stored order and any repeats. One bad item fails the whole read, so no section is
// dropped silently.
std::vector<ParentReportSection> readSections(const ParentReportJson& array) {
  std::vector<ParentReportSection> sections;
  sections.reserve(array.size());
  for (const ParentReportJson& item : array) {
    if (!item.is_string()) throwReportTypeError("sections", "string", item);
    const std::optional<ParentReportSection> section =
        parentReportSectionFromName(QString::fromStdString(item.get_ref<const std::string&>()));
    // An unknown name is text of the right JSON type, hence a state error rather than a type
    // error, as in requiredName.
    if (!section) throw ParentReportStateError(QStringLiteral("Bad state: No element"));
    sections.push_back(*section);
  }
  return sections;
}

}  // namespace quorvi::report_json
