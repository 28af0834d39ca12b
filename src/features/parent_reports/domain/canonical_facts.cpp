/*
 * Converts the frozen facts of a report to JSON and back. Nested records such as student, session
 * and finance convert themselves, while the daily and period performance results and the trend
 * inside the latter go through the static helpers here. Every writer has a reader that uses the
 * same key strings, so a key has to change on both sides at once. The readers take some fields
 * through required helpers and let the others fall back to an empty optional, zero or false.
 */
#include "features/parent_reports/domain/canonical_facts.h"

#include "core/utils/stored_enum_name.h"

namespace quorvi {

namespace {

// An absent record is written as a default-constructed JSON value instead of being left out, so
// its key is still present in the object. readFactRecord is the counterpart.
template <class Record>
ParentReportJson factRecordJson(const std::optional<Record>& record) {
  using namespace report_json;
  return record ? record->toJson() : ParentReportJson();
}

// Record needs a static fromJson. It is called only when optionalObject finds an object under the
// key; otherwise the fact stays absent, which is how an empty record from factRecordJson is meant
// to come back.
template <class Record>
std::optional<Record> readFactRecord(const ParentReportJson& json, std::string_view key) {
  using namespace report_json;
  if (const ParentReportJson* object = optionalObject(json, key)) return Record::fromJson(*object);
  return std::nullopt;
}

// Reverse lookup through the same name function that trendToJson writes with, so both directions
// share one spelling. Only the directions listed here are candidates, so a new enum value has to
// be added to the list before it can be read back.
std::optional<PerformanceTrendDirection> trendDirectionFromName(const std::optional<QString>& name) {
  using namespace report_json;
  using D = PerformanceTrendDirection;
  return valueFromStoredName(name, {D::up, D::down, D::flat}, performanceTrendDirectionName);
}

}  // namespace

// Writes the same set of keys for each report, daily or period; facts that do not apply carry an
// empty value. A new member of the struct needs a line here and one in fromJson, or it is lost
// when a report is stored and loaded, and the loaded facts may no longer compare equal.
ParentReportJson CanonicalFacts::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["student"] = student.toJson();
  json["context"] = context.toJson();
  json["session"] = factRecordJson(session);
  json["attendance"] = text(reportAttendanceName(attendance));
  json["performanceScore"] = integer(performanceScore);
  json["homeworkCompleted"] = flag(homeworkCompleted);
  json["recitationScore"] = integer(recitationScore);
  json["recitationMaxScore"] = integer(recitationMaxScore);
  json["sessionNote"] = text(sessionNote);
  json["finance"] = factRecordJson(finance);
  json["nextSession"] = factRecordJson(nextSession);
  json["periodAggregate"] = factRecordJson(periodAggregate);
  json["examEntries"] = writeParentReportRecords(examEntries);
  json["customFieldEntries"] = writeParentReportRecords(customFieldEntries);
  // The performance results are converted by helpers of this class, so the absent case is spelled
  // out here with the same empty value that factRecordJson uses.
  json["dailyPerformance"] = dailyPerformance ? dailyPerformanceToJson(*dailyPerformance) : ParentReportJson();
  json["periodPerformance"] = periodPerformance ? periodPerformanceToJson(*periodPerformance) : ParentReportJson();
  json["hiddenSections"] = sections(hiddenSections);
  return json;
}

// Starts from default facts and fills them key by key, so whatever an optional reader does not
// find keeps its empty state.
CanonicalFacts CanonicalFacts::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "facts");
  CanonicalFacts facts;
  facts.student = ParentReportStudentSnapshot::fromJson(requiredObject(json, "student"));
  facts.context = ParentReportContextSnapshot::fromJson(requiredObject(json, "context"));
  facts.session = readFactRecord<ParentReportSessionSnapshot>(json, "session");
  // Attendance goes through a required reader, so a missing name is not quietly taken for the
  // struct's default, notRecorded.
  facts.attendance = requiredName<ReportAttendance>(json, "attendance", reportAttendanceFromName);
  facts.performanceScore = optionalInt(json, "performanceScore");
  facts.homeworkCompleted = optionalFlag(json, "homeworkCompleted");
  facts.recitationScore = optionalInt(json, "recitationScore");
  facts.recitationMaxScore = optionalInt(json, "recitationMaxScore");
  facts.sessionNote = optionalText(json, "sessionNote");
  facts.finance = readFactRecord<ParentReportFinanceSnapshot>(json, "finance");
  facts.nextSession = readFactRecord<ParentReportNextSessionSnapshot>(json, "nextSession");
  facts.periodAggregate = readFactRecord<ParentReportPeriodAggregate>(json, "periodAggregate");
  // optionalArray returns a pointer that may be null, and it is passed on unchecked: dealing with
  // an absent list is left to readParentReportRecords.
  facts.examEntries = readParentReportRecords<PeriodExamEntry>(optionalArray(json, "examEntries"));
  facts.customFieldEntries =
      readParentReportRecords<ResolvedCustomFieldEntry>(optionalArray(json, "customFieldEntries"));
  // An absent result leaves the optional empty. That is a different state from a result that is
  // present but whose scores are all empty.
  if (const ParentReportJson* daily = optionalObject(json, "dailyPerformance")) {
    facts.dailyPerformance = dailyPerformanceFromJson(*daily);
  }
  if (const ParentReportJson* period = optionalObject(json, "periodPerformance")) {
    facts.periodPerformance = periodPerformanceFromJson(*period);
  }
  if (const ParentReportJson* hidden = optionalArray(json, "hiddenSections")) facts.hiddenSections = readSections(*hidden);
  return facts;
}

// Writes the total, its component scores and the has flags separately, so a reader can tell
// whether a component was part of the result without inferring it from the score. Nothing is
// recalculated here.
ParentReportJson CanonicalFacts::dailyPerformanceToJson(const DailyPerformanceResult& result) {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["score"] = real(result.score);
  json["attendanceScore"] = real(result.attendanceScore);
  json["performanceScore"] = real(result.performanceScore);
  json["homeworkScore"] = real(result.homeworkScore);
  json["recitationScore"] = real(result.recitationScore);
  json["examScore"] = real(result.examScore);
  json["examMaxScore"] = integer(result.examMaxScore);
  json["hasAttendance"] = result.hasAttendance;
  json["hasPerformance"] = result.hasPerformance;
  json["hasHomework"] = result.hasHomework;
  json["hasRecitation"] = result.hasRecitation;
  json["hasExam"] = result.hasExam;
  json["dataCompleteness"] = real(result.dataCompleteness);
  return json;
}

// Scores that are not found stay empty rather than becoming 0, since 0 is a real score. The flags
// and the completeness are not optional in the result, so they fall back to false and 0.0.
DailyPerformanceResult CanonicalFacts::dailyPerformanceFromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "dailyPerformance");
  DailyPerformanceResult result;
  result.score = optionalReal(json, "score");
  result.attendanceScore = optionalReal(json, "attendanceScore");
  result.performanceScore = optionalReal(json, "performanceScore");
  result.homeworkScore = optionalReal(json, "homeworkScore");
  result.recitationScore = optionalReal(json, "recitationScore");
  result.examScore = optionalReal(json, "examScore");
  result.examMaxScore = optionalInteger(json, "examMaxScore");
  result.hasAttendance = flag(json, "hasAttendance", false);
  result.hasPerformance = flag(json, "hasPerformance", false);
  result.hasHomework = flag(json, "hasHomework", false);
  result.hasRecitation = flag(json, "hasRecitation", false);
  result.hasExam = flag(json, "hasExam", false);
  result.dataCompleteness = optionalReal(json, "dataCompleteness").value_or(0.0);
  return result;
}

// The two counts and hasEnoughData are plain values and are assigned directly. The trend is
// optional and nested as an object of its own.
ParentReportJson CanonicalFacts::periodPerformanceToJson(const StudentPerformanceResult& result) {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["overallScore"] = real(result.overallScore);
  json["attendanceScore"] = real(result.attendanceScore);
  json["dailyPerformanceScore"] = real(result.dailyPerformanceScore);
  json["examScore"] = real(result.examScore);
  json["homeworkScore"] = real(result.homeworkScore);
  json["recitationScore"] = real(result.recitationScore);
  json["evaluatedSessionsCount"] = result.evaluatedSessionsCount;
  json["examsCount"] = result.examsCount;
  json["dataCompleteness"] = real(result.dataCompleteness);
  json["hasEnoughData"] = result.hasEnoughData;
  json["trend"] = result.trend ? trendToJson(*result.trend) : ParentReportJson();
  return json;
}

// A missing count reads as 0 and a missing hasEnoughData as false, so an incomplete object never
// claims more data than it holds.
StudentPerformanceResult CanonicalFacts::periodPerformanceFromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "periodPerformance");
  StudentPerformanceResult result;
  result.overallScore = optionalReal(json, "overallScore");
  result.attendanceScore = optionalReal(json, "attendanceScore");
  result.dailyPerformanceScore = optionalReal(json, "dailyPerformanceScore");
  result.examScore = optionalReal(json, "examScore");
  result.homeworkScore = optionalReal(json, "homeworkScore");
  result.recitationScore = optionalReal(json, "recitationScore");
  result.evaluatedSessionsCount = optionalInt(json, "evaluatedSessionsCount").value_or(0);
  result.examsCount = optionalInt(json, "examsCount").value_or(0);
  result.dataCompleteness = optionalReal(json, "dataCompleteness").value_or(0.0);
  result.hasEnoughData = flag(json, "hasEnoughData", false);
  if (const ParentReportJson* trend = optionalObject(json, "trend")) result.trend = trendFromJson(*trend);
  return result;
}

// The direction is stored by name, not by enum value, so reordering the enum does not change what
// stored reports mean.
ParentReportJson CanonicalFacts::trendToJson(const PerformanceTrend& trend) {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["currentScore"] = real(trend.currentScore);
  json["previousScore"] = real(trend.previousScore);
  json["percentageChange"] = real(trend.percentageChange);
  json["direction"] = text(performanceTrendDirectionName(trend.direction));
  return json;
}

// All four fields are read as required: a trend is either complete or absent as a whole. The
// percentage is read back and not recomputed from the two scores, so it stays the figure the
// report was built with.
PerformanceTrend CanonicalFacts::trendFromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "trend");
  PerformanceTrend trend;
  trend.currentScore = requiredReal(json, "currentScore");
  trend.previousScore = requiredReal(json, "previousScore");
  trend.percentageChange = requiredReal(json, "percentageChange");
  trend.direction = requiredName<PerformanceTrendDirection>(json, "direction", trendDirectionFromName);
  return trend;
}

}  // namespace quorvi
