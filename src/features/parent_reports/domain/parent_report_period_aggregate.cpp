/*
 * Writes the period aggregate of a parent report, with its lesson entries and custom field
 * summaries, to JSON and reads it back. Each toJson has a fromJson that uses the same keys, so a
 * renamed key must change in both or stored reports stop loading. The aggregate passes its lists
 * to shared record helpers, and enums travel as names rather than numbers. Reading is strict about
 * identifying fields, dates and the main counts, and lenient about values a lesson may lack.
 */
#include "features/parent_reports/domain/parent_report_period_aggregate.h"

#include "core/utils/stored_enum_name.h"

namespace quorvi {

namespace {

// Looks the name up among the listed values by the names sessionFollowUpAttendanceName gives them,
// the function toJson writes with. A new attendance value must join the list to be readable.
std::optional<SessionFollowUpAttendance> sessionEntryAttendanceFromName(const std::optional<QString>& name) {
  using namespace report_json;
  using A = SessionFollowUpAttendance;
  return valueFromStoredName(name, {A::attended, A::absent, A::excused, A::late, A::notRecorded},
                             sessionFollowUpAttendanceName);
}

}  // namespace

// Every key is assigned, also for optional fields without a value; the helpers choose how such a
// value is represented.
ParentReportJson PeriodSessionEntry::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["sessionId"] = text(sessionId);
  json["sessionDate"] = date(sessionDate);
  json["attendance"] = text(sessionFollowUpAttendanceName(attendance));
  json["homeworkDone"] = flag(homeworkDone);
  json["recitationScore"] = integer(recitationScore);
  json["recitationMaxScore"] = integer(recitationMaxScore);
  json["performanceScore"] = integer(performanceScore);
  json["note"] = text(note);
  return json;
}

PeriodSessionEntry PeriodSessionEntry::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  // Checked before any key is read, so a value of the wrong shape is reported under this record's
  // name.
  requireObject(json, "sessionEntries");
  PeriodSessionEntry entry;
  entry.sessionId = requiredText(json, "sessionId");
  entry.sessionDate = requiredDate(json, "sessionDate");
  entry.attendance = requiredName<SessionFollowUpAttendance>(json, "attendance", sessionEntryAttendanceFromName);
  // From here on the fields are optional, and no value differs from zero or false: homework that
  // was not evaluated must not come back as homework not done.
  entry.homeworkDone = optionalFlag(json, "homeworkDone");
  entry.recitationScore = optionalInt(json, "recitationScore");
  entry.recitationMaxScore = optionalInt(json, "recitationMaxScore");
  entry.performanceScore = optionalInt(json, "performanceScore");
  entry.note = optionalText(json, "note");
  return entry;
}

ParentReportJson PeriodCustomFieldSummary::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["fieldId"] = text(fieldId);
  json["fieldLabel"] = text(fieldLabel);
  json["isSelect"] = isSelect;
  ParentReportJson counts = ParentReportJson::object();
  // The label becomes the key, so labels have to be unique within a summary; of two equal ones the
  // later count would replace the earlier. The aggregator ensures this by merging counts per
  // label.
  for (const auto& [label, count] : optionCounts) counts[label.toStdString()] = static_cast<std::int64_t>(count);
  json["optionCounts"] = std::move(counts);
  json["mostRecentValue"] = text(mostRecentValue);
  json["mostRecentDate"] = date(mostRecentDate);
  return json;
}

PeriodCustomFieldSummary PeriodCustomFieldSummary::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "customFieldSummaries");
  PeriodCustomFieldSummary summary;
  summary.fieldId = requiredText(json, "fieldId");
  summary.fieldLabel = requiredText(json, "fieldLabel");
  summary.isSelect = flag(json, "isSelect", false);
  // A null pointer means there are no counts to read, and optionCounts stays empty, as it does for
  // a free-text field.
  if (const ParentReportJson* counts = optionalObject(json, "optionCounts")) {
    for (const auto& [label, count] : counts->items()) {
      // The JSON type is tested, not the value: 3 passes, while 3.0, "3" and null throw and
      // abandon the whole read.
      if (!count.is_number_integer()) {
        throw ParentReportTypeError(QStringLiteral("Key \"optionCounts\": expected integer counts"));
      }
      summary.optionCounts.emplace_back(QString::fromStdString(label), static_cast<int>(count.get<std::int64_t>()));
    }
  }
  summary.mostRecentValue = optionalText(json, "mostRecentValue");
  summary.mostRecentDate = optionalDate(json, "mostRecentDate");
  return summary;
}

// The enum is written by its stored name and each list as an array of records. Counts are plain
// numbers, while the two averages go through helpers because they may have no value.
ParentReportJson ParentReportPeriodAggregate::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["type"] = text(parentReportPeriodTypeName(type));
  json["from"] = date(from);
  json["to"] = date(to);
  json["sessionsCount"] = sessionsCount;
  json["presentCount"] = presentCount;
  json["lateCount"] = lateCount;
  json["absentCount"] = absentCount;
  json["excusedCount"] = excusedCount;
  json["homeworkDoneCount"] = homeworkDoneCount;
  json["homeworkEvaluatedCount"] = homeworkEvaluatedCount;
  json["averagePerformanceScore"] = integer(averagePerformanceScore);
  json["recitationAverageRatio"] = real(recitationAverageRatio);
  json["examEntries"] = writeParentReportRecords(examEntries);
  json["customFieldSummaries"] = writeParentReportRecords(customFieldSummaries);
  json["notesCount"] = notesCount;
  json["mostRecentNote"] = text(mostRecentNote);
  json["mostRecentNoteDate"] = date(mostRecentNoteDate);
  json["sessionEntries"] = writeParentReportRecords(sessionEntries);
  return json;
}

// Restores the figures as they were stored. Nothing is recomputed or cross-checked, so
// sessionsCount is not compared with the number of sessionEntries, and a saved report keeps its
// numbers even if the counting rules change later.
ParentReportPeriodAggregate ParentReportPeriodAggregate::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "periodAggregate");
  ParentReportPeriodAggregate aggregate;
  aggregate.type = requiredName<ParentReportPeriodType>(json, "type", parentReportPeriodTypeFromName);
  aggregate.from = requiredDate(json, "from");
  aggregate.to = requiredDate(json, "to");
  aggregate.sessionsCount = requiredInt(json, "sessionsCount");
  aggregate.presentCount = requiredInt(json, "presentCount");
  aggregate.lateCount = requiredInt(json, "lateCount");
  aggregate.absentCount = requiredInt(json, "absentCount");
  aggregate.excusedCount = requiredInt(json, "excusedCount");
  aggregate.homeworkDoneCount = requiredInt(json, "homeworkDoneCount");
  aggregate.homeworkEvaluatedCount = requiredInt(json, "homeworkEvaluatedCount");
  aggregate.averagePerformanceScore = optionalInt(json, "averagePerformanceScore");
  aggregate.recitationAverageRatio = optionalReal(json, "recitationAverageRatio");
  // The three lists are read as optional keys, unlike the counts above.
  aggregate.examEntries = readParentReportRecords<PeriodExamEntry>(optionalArray(json, "examEntries"));
  aggregate.customFieldSummaries =
      readParentReportRecords<PeriodCustomFieldSummary>(optionalArray(json, "customFieldSummaries"));
  // The only count that may be missing; it then reads as 0.
  aggregate.notesCount = optionalInt(json, "notesCount").value_or(0);
  aggregate.mostRecentNote = optionalText(json, "mostRecentNote");
  aggregate.mostRecentNoteDate = optionalDate(json, "mostRecentNoteDate");
  aggregate.sessionEntries = readParentReportRecords<PeriodSessionEntry>(optionalArray(json, "sessionEntries"));
  return aggregate;
}

}  // namespace quorvi
