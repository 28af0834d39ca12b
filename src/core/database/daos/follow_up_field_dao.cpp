/*
 * Manages the definitions of follow-up fields and the values entered for them. Changes to a
 * definition go through updateById, which stamps the time from clock_, while values are written by
 * upsertValue, reached through upsertValuesBulk. Choice options live in the definition row as JSON
 * text, written by encodeOptions and read back by parseOptions. Removal is done with flags, so
 * archived definitions and deleted values keep their rows.
 */
#include "core/database/daos/follow_up_field_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/identity/deterministic_uuid.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const FollowUpFieldDefinitionsTable& definitions() { return FollowUpFieldDefinitionsTable::instance(); }
const FollowUpFieldValuesTable& values() { return FollowUpFieldValuesTable::instance(); }

}  // namespace

void FollowUpFieldDao::ensureBuiltInFieldsSeeded() { ensureBuiltInFollowUpFieldsSeeded(db()); }

std::vector<FollowUpFieldDefinitionData> FollowUpFieldDao::getActiveDefinitions() {
  return db().select(definitions(),
                     "SELECT * FROM follow_up_field_definitions WHERE is_archived = 0 ORDER BY sort_order ASC");
}

QString FollowUpFieldDao::addCustomField(const QString& key, const QString& name,
                                         const std::vector<FollowUpFieldOption>& options, const QString& valueType) {
  // Checked before any query, so a rejected type leaves the table untouched.
  if (valueType != u"select" && valueType != u"text")
    throw LessonArgumentError(u"Unknown follow-up field value type: "_s + valueType);
  const auto highest = db().scalar("SELECT MAX(sort_order) FROM follow_up_field_definitions");
  // MAX over an empty table is null, which gives 0; with a highest order of 6 the new field gets
  // 7.
  const qint64 sortOrder = highest && !highest->isNull() ? highest->toInt64() + 1 : 0;
  const QString id = newUuidV4();
  auto row = FollowUpFieldDefinitionsCompanion::insert(key, u"customField"_s, valueType, name, false, sortOrder);
  row.id = id;
  row.optionsJson = options.empty() ? std::nullopt : std::optional(encodeOptions(options));
  db().insert(definitions(), row);
  return id;
}

// Takes the changes by value so that it can add updatedAt to its own copy. Callers fill in just
// the fields they mean to change.
qint64 FollowUpFieldDao::updateById(const QString& fieldId, FollowUpFieldDefinitionsCompanion changes) {
  changes.updatedAt = clock_();
  return db().update(definitions(), changes, "id = ?", {fieldId});
}

qint64 FollowUpFieldDao::updateCustomField(const QString& fieldId, const QString& name,
                                           const std::vector<FollowUpFieldOption>& options) {
  FollowUpFieldDefinitionsCompanion c;
  c.name = name;
  c.optionsJson = options.empty() ? std::nullopt : std::optional(encodeOptions(options));
  return updateById(fieldId, c);
}

qint64 FollowUpFieldDao::setEnabled(const QString& fieldId, bool enabled) {
  return updateById(fieldId, FollowUpFieldDefinitionsCompanion{.enabled = enabled});
}

qint64 FollowUpFieldDao::setIncludeInReport(const QString& fieldId, bool include) {
  return updateById(fieldId, FollowUpFieldDefinitionsCompanion{.includeInReport = include});
}

// Sets flags only; the field's stored values are not touched and getValuesForSession still returns
// them.
qint64 FollowUpFieldDao::archive(const QString& fieldId) {
  return updateById(fieldId,
                    FollowUpFieldDefinitionsCompanion{.enabled = false, .includeInReport = false, .isArchived = true});
}

void FollowUpFieldDao::reorder(const QStringList& fieldIds) {
  db().transaction([&] {
    // An id listed twice ends with its last position, and a row left out may share a number with a
    // listed one.
    for (qsizetype i = 0; i < fieldIds.size(); ++i)
      updateById(fieldIds[i], FollowUpFieldDefinitionsCompanion{.sortOrder = qint64(i)});
  });
}

std::vector<FollowUpFieldValueData> FollowUpFieldDao::getValuesForSession(const QString& sessionId) {
  return db().select(values(), "SELECT * FROM follow_up_field_values WHERE session_id = ? AND is_deleted = 0",
                     {sessionId});
}

void FollowUpFieldDao::upsertValue(const FollowUpFieldValueUpsert& u) {
  // Deleted rows are not filtered out, so writing to a deleted value revives its row instead of
  // adding a second one for the same field, lesson and student.
  const auto stored = db().query(
      "SELECT id, updated_at FROM follow_up_field_values WHERE field_id = ? AND session_id = ? AND student_id = ?",
      {u.fieldId, u.sessionId, u.studentId});
  const QDateTime now = clock_();
  FollowUpFieldValuesCompanion c;
  c.value = u.value;
  c.isDeleted = false;
  // An empty optional is assigned on purpose: it clears the deletion time of a revived row.
  c.deletedAt = std::optional<QDateTime>();
  if (stored.empty()) {
    c.fieldId = u.fieldId;
    c.sessionId = u.sessionId;
    c.studentId = u.studentId;
    c.createdAt = now;
    c.updatedAt = now;
    db().insert(values(), c);  // the id is the random client default
    return;
  }
  // updated_at moves forward by a whole second at least on every write.
  const qint64 previous = stored.front().at(1).toInt64();
  const qint64 nowSecs = toUnixSeconds(now);
  // With 100 stored, a clock at 100, or one set back to 90, gives 101, and a clock at 105 gives
  // 105.
  c.updatedAt = fromUnixSeconds(nowSecs > previous + 1 ? nowSecs : previous + 1);
  db().update(values(), c, "id = ?", {stored.front().at(0)});
}

void FollowUpFieldDao::upsertValuesBulk(const std::vector<FollowUpFieldValueUpsert>& upserts) {
  if (upserts.empty()) return;
  db().transaction([&] {
    // Order matters when the same field, lesson and student appear twice: the second write finds
    // the row of the first and updates it, so the last value wins.
    for (const auto& u : upserts) upsertValue(u);
  });
}

std::vector<FollowUpFieldOption> FollowUpFieldDao::parseOptions(const std::optional<QString>& json) {
  if (!json || json->isEmpty()) return {};
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json->toStdString());
  } catch (const nlohmann::json::parse_error& e) {
    throw FollowUpOptionsFormatError(u"Follow-up field options are not valid JSON: "_s + QString::fromUtf8(e.what()));
  }
  if (!doc.is_array()) throw FollowUpOptionsTypeError(u"Follow-up field options must be a JSON array"_s);
  std::vector<FollowUpFieldOption> options;
  options.reserve(doc.size());
  // One bad element throws and discards the options read so far; keys other than "value" and
  // "label" are ignored.
  for (const auto& element : doc) {
    if (!element.is_object()) throw FollowUpOptionsTypeError(u"A follow-up field option must be a JSON object"_s);
    const auto value = element.find("value");
    const auto label = element.find("label");
    // Each end() test has to come before the type test, because an end iterator must not be
    // dereferenced.
    if (value == element.end() || !value->is_string() || label == element.end() || !label->is_string())
      throw FollowUpOptionsTypeError(u"A follow-up field option needs text \"value\" and \"label\""_s);
    options.push_back({QString::fromStdString(value->get<std::string>()),
                       QString::fromStdString(label->get<std::string>())});
  }
  return options;
}

QString FollowUpFieldDao::encodeOptions(const std::vector<FollowUpFieldOption>& options) {
  // ordered_json keeps "value" ahead of "label", where the plain json type would sort the keys.
  // Starting from array() makes an empty list encode as [] and not as null.
  auto array = nlohmann::ordered_json::array();
  for (const auto& o : options)
    array.push_back(nlohmann::ordered_json{{"value", o.value.toStdString()}, {"label", o.label.toStdString()}});
  return QString::fromStdString(array.dump());
}

}  // namespace quorvi
