/*
 * Converts the frozen parts of a report's facts to JSON objects and back, one toJson and fromJson
 * pair per record type. The pairs share no state, and each relies on its two halves using the same
 * key names. Readers take values as stored: they do not recompute a figure or check one field
 * against another. Which reader is used for a key, required or optional, follows the member's
 * type, with notTaken as the one flag that has a fallback. Lists of these records go through the
 * templates in the header, which call the same pairs for each element.
 */
#include "features/parent_reports/domain/parent_report_snapshots.h"

namespace quorvi {

ParentReportJson ParentReportStudentSnapshot::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["id"] = text(id);
  json["name"] = text(name);
  json["code"] = text(code);
  json["parentName"] = text(parentName);
  json["grade"] = text(grade);
  json["parentPhone"] = text(parentPhone);
  return json;
}

ParentReportStudentSnapshot ParentReportStudentSnapshot::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "student");
  // The values fill the struct by position, so they must follow the member order in the header.
  // Swapping two members of the same type, such as id and name, would still compile and silently
  // exchange their values.
  return {requiredText(json, "id"),         requiredText(json, "name"),  optionalText(json, "code"),
          optionalText(json, "parentName"), optionalText(json, "grade"), optionalText(json, "parentPhone")};
}

ParentReportJson ParentReportContextSnapshot::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["type"] = text(parentReportContextTypeName(type));
  json["sourceId"] = text(sourceId);
  json["groupId"] = text(groupId);
  json["groupName"] = text(groupName);
  return json;
}

ParentReportContextSnapshot ParentReportContextSnapshot::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "context");
  ParentReportContextSnapshot context;
  // The type must be in the document; the member's privateLesson default is not used as a fallback
  // when reading.
  context.type = requiredName<ParentReportContextType>(json, "type", parentReportContextTypeFromName);
  // Read as stored and not rebuilt from groupId, so the "group:" or "private:" prefix has to be in
  // place before the snapshot is written.
  context.sourceId = requiredText(json, "sourceId");
  context.groupId = optionalText(json, "groupId");
  context.groupName = optionalText(json, "groupName");
  return context;
}

ParentReportJson ParentReportSessionSnapshot::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["id"] = text(id);
  json["scheduledAt"] = date(scheduledAt);
  json["status"] = text(status);
  json["durationMinutes"] = integer(durationMinutes);
  return json;
}

ParentReportSessionSnapshot ParentReportSessionSnapshot::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "session");
  // Filled by position, in member order. Braced values are evaluated from left to right, so the id
  // is read before the date and the status.
  return {requiredText(json, "id"), requiredDate(json, "scheduledAt"), requiredText(json, "status"),
          optionalInt(json, "durationMinutes")};
}

ParentReportJson ParentReportFinanceSnapshot::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["currency"] = text(currency);
  // The four amounts are cast to one fixed integer type, since qint64 and std::int64_t may be
  // different built-in types.
  json["dueAmount"] = static_cast<std::int64_t>(dueAmount);
  json["paidAmount"] = static_cast<std::int64_t>(paidAmount);
  json["remainingAmount"] = static_cast<std::int64_t>(remainingAmount);
  json["arrearsAmount"] = static_cast<std::int64_t>(arrearsAmount);
  json["sourceId"] = text(sourceId);
  json["cycleIndex"] = integer(cycleIndex);
  return json;
}

ParentReportFinanceSnapshot ParentReportFinanceSnapshot::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "finance");
  ParentReportFinanceSnapshot finance;
  finance.currency = requiredText(json, "currency");
  finance.dueAmount = requiredInteger(json, "dueAmount");
  finance.paidAmount = requiredInteger(json, "paidAmount");
  // Taken from the document, not worked out as due minus paid. With 500 due and 300 paid, the
  // remaining 200 is there only because it was stored.
  finance.remainingAmount = requiredInteger(json, "remainingAmount");
  finance.arrearsAmount = requiredInteger(json, "arrearsAmount");
  finance.sourceId = requiredText(json, "sourceId");
  finance.cycleIndex = optionalInt(json, "cycleIndex");
  return finance;
}

ParentReportJson ParentReportNextSessionSnapshot::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["id"] = text(id);
  json["scheduledAt"] = date(scheduledAt);
  return json;
}

ParentReportNextSessionSnapshot ParentReportNextSessionSnapshot::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "nextSession");
  // Filled by position; both members are required, so a report without a next session has to leave
  // out the whole object, not its fields.
  return {requiredText(json, "id"), requiredDate(json, "scheduledAt")};
}

ParentReportJson PeriodExamEntry::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["sessionId"] = text(sessionId);
  json["sessionDate"] = date(sessionDate);
  json["examName"] = text(examName);
  json["maxScore"] = static_cast<std::int64_t>(maxScore);
  json["score"] = real(score);
  json["notTaken"] = notTaken;
  return json;
}

PeriodExamEntry PeriodExamEntry::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  // The name passed here is that of the list the entry belongs to, though json is a single element
  // of it.
  requireObject(json, "examEntries");
  PeriodExamEntry entry;
  entry.sessionId = requiredText(json, "sessionId");
  entry.sessionDate = requiredDate(json, "sessionDate");
  entry.examName = requiredText(json, "examName");
  // toJson writes this from an int, so a value it wrote fits the narrowing cast back.
  entry.maxScore = static_cast<int>(requiredInteger(json, "maxScore"));
  // A missing score and notTaken are separate facts: an entry may have no score while notTaken is
  // false, and reading does not derive one from the other.
  entry.score = optionalReal(json, "score");
  entry.notTaken = flag(json, "notTaken", false);
  return entry;
}

ParentReportJson ResolvedCustomFieldEntry::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["fieldId"] = text(fieldId);
  json["fieldLabel"] = text(fieldLabel);
  json["value"] = text(value);
  return json;
}

ResolvedCustomFieldEntry ResolvedCustomFieldEntry::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "customFieldEntries");
  // Label and value are stored beside the id, so an old report can be shown without looking the
  // field up again.
  return {requiredText(json, "fieldId"), requiredText(json, "fieldLabel"), requiredText(json, "value")};
}

}  // namespace quorvi
