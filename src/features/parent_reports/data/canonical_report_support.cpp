/*
 * Turns a report request into the facts of one parent report. The student row feeds the context
 * check, and the group row that check returns feeds the fact building, so the steps run in that
 * order. A request for today then follows one lesson: the lesson is picked, its follow-up
 * projection resolved, and the request's overrides laid over it. Other periods hand the work to a
 * period reader and carry back its aggregate. Both paths share the field definitions, loaded once
 * per object. A lesson lookup that finds nothing is a normal outcome and leaves facts unset, while
 * a broken rule ends the build by exception.
 */
#include "features/parent_reports/data/canonical_report_support.h"

#include "core/database/app_database.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/student_dao.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/daily_followup/domain/session_follow_up_precedence.h"
#include "features/parent_reports/data/parent_report_period_facts.h"
#include "features/parent_reports/data/report_failure.h"
#include "features/parent_reports/domain/parent_report_field_visibility.h"
#include "features/parent_reports/domain/parent_report_period_aggregator.h"
#include "features/performance/domain/student_performance_calculator.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// An unset value stays unset and does not become 0, so a missing score remains distinct from a
// score of zero.
std::optional<int> reportFactNarrowed(const std::optional<qint64>& value) {
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// A value outside the named cases also ends up as notRecorded, through the return after the
// switch.
ReportAttendance builtReportAttendanceOf(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return ReportAttendance::attended;
    case SessionFollowUpAttendance::absent: return ReportAttendance::absent;
    case SessionFollowUpAttendance::excused: return ReportAttendance::excused;
    case SessionFollowUpAttendance::late: return ReportAttendance::late;
    case SessionFollowUpAttendance::notRecorded: break;
  }
  return ReportAttendance::notRecorded;
}

/// The lessons a report may speak of: a group report's lessons belong to
/// the group alone, a private report's to the student alone.
struct ReportLessonScope {
  // A condition to be joined with AND; its placeholders must match args in number and order.
  QString sql;
  SqlArgs args;
};

// States in SQL the same rule that reportLessonInScope checks on a loaded row. Change both
// together, or a lesson found by date and one named by id would be judged differently.
ReportLessonScope reportLessonScope(const QString& studentId, const std::optional<QString>& groupId) {
  if (groupId) return {u"group_id = ? AND student_id IS NULL"_s, {*groupId}};
  return {u"student_id = ? AND group_id IS NULL"_s, {studentId}};
}

bool reportLessonInScope(const SessionData& lesson, const QString& studentId, const std::optional<QString>& groupId) {
  if (groupId) return lesson.groupId == groupId && !lesson.studentId;
  return lesson.studentId == studentId && !lesson.groupId;
}

// Only select fields map a stored value to its option's label. A value with no matching option,
// such as one whose option was removed, is shown as stored.
QString reportSelectedValueLabel(const FollowUpFieldConfig& field, const QString& value) {
  if (field.valueType != FollowUpFieldValueType::select) return value;
  for (const FollowUpFieldOption& option : field.options) {
    if (option.value == value) return option.label;
  }
  return value;
}

}  // namespace

// A null follow-up service is accepted here and raises std::logic_error only once a projection or
// a period is needed. The database is held by reference and must outlive this object.
CanonicalReportSupport::CanonicalReportSupport(AppDatabase& database,
                                               std::shared_ptr<DailyFollowUpReportService> followUp,
                                               std::function<QDateTime()> clock)
    : database_(database), followUp_(std::move(followUp)), clock_(std::move(clock)) {}

StudentData CanonicalReportSupport::requireStudent(const QString& studentId) {
  const std::optional<StudentData> student = database_.studentDao().getStudentById(studentId);
  // The dereference below relies on this call throwing for a missing row.
  if (!student || student->isDeleted) ReportFailure::invalid(u"Student does not exist or is deleted: "_s + studentId);
  return *student;
}

std::optional<StudentGroupData> CanonicalReportSupport::validateContext(const ParentDailyReportBuildRequest& request,
                                                                        const StudentData& student) {
  if (!request.groupId) {
    // Without a group the report is private, which only a student with individual enrollment may
    // have.
    if (student.enrollmentType != u"individual") ReportFailure::invalid(u"Student has no private report context"_s);
    return std::nullopt;
  }
  DatabaseConnection& c = database_.connection();
  const std::optional<StudentGroupData> group =
      c.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {*request.groupId});
  if (!group || group->isDeleted || !group->isActive)
    ReportFailure::invalid(u"Group does not exist or is inactive: "_s + *request.groupId);

  const std::vector<GroupMemberData> memberships =
      c.select(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE group_id = ? AND student_id = ?",
               {*request.groupId, request.studentId});
  // A daily report asks for membership at one instant, a period report for any overlap with the
  // period. Leaving is exclusive in both: a member whose leftAt equals periodFrom is out, while
  // one who joined exactly at periodTo is in.
  const bool daily = request.period.type == ParentReportPeriodType::today;
  const auto covers = [&](const GroupMemberData& m) {
    if (daily) return m.joinedAt <= request.reportDate && (!m.leftAt || *m.leftAt > request.reportDate);
    return m.joinedAt <= request.period.periodTo && (!m.leftAt || *m.leftAt > request.period.periodFrom);
  };
  // One covering row is enough, so a student who left and joined again passes through either
  // membership. With no rows at all, none_of is true and the request fails.
  if (std::none_of(memberships.begin(), memberships.end(), covers))
    ReportFailure::invalid(u"Student is not a member of the requested group scope"_s);
  return group;
}

ReportFactsCore CanonicalReportSupport::buildFactsCore(const ParentDailyReportBuildRequest& request,
                                                       const std::optional<StudentGroupData>& group) {
  if (request.period.type == ParentReportPeriodType::today) return buildDailyFactsCore(request);
  return buildPeriodFactsCore(request, group);
}

// The optional tells "not loaded yet" from "loaded and empty", so an empty list is not queried
// again. Definitions changed after the first call are not seen by this object.
std::vector<FollowUpFieldConfig> CanonicalReportSupport::activeFields() {
  if (!fields_) {
    std::vector<FollowUpFieldConfig> fields;
    for (const FollowUpFieldDefinitionData& row : database_.followUpFieldDao().getActiveDefinitions())
      fields.push_back(FollowUpFieldConfig::fromRow(row));
    fields_ = std::move(fields);
  }
  return *fields_;
}

std::vector<FollowUpFieldConfig> CanonicalReportSupport::visibleCustomFields() {
  return ParentReportFieldVisibility::visibleCustomFields(activeFields());
}

// A failed result becomes a thrown ReportFailure that keeps the original error. A successful but
// empty result passes through as "no projection", which the daily path accepts.
std::optional<StudentSessionFollowUpProjection> CanonicalReportSupport::projectionOf(const QString& sessionId,
                                                                                     const QString& studentId) {
  if (!followUp_) throw std::logic_error("No follow-up service for parent reports");
  Result<std::optional<StudentSessionFollowUpProjection>> projection =
      followUp_->resolveProjection(sessionId, studentId);
  if (!projection) throw ReportFailure{projection.error()};
  return std::move(*projection);
}

// A lesson named by id must fit the scope and the day, but is not asked whether it has happened;
// only the search by date applies that test.
std::optional<SessionData> CanonicalReportSupport::validateSession(const ParentDailyReportBuildRequest& request) {
  if (!request.sessionId) return resolveSessionForDate(request);
  const std::optional<SessionData> lesson = database_.connection().selectFirst(
      SessionsTable::instance(), "SELECT * FROM sessions WHERE id = ?", {*request.sessionId});
  if (!lesson || lesson->isDeleted)
    ReportFailure::invalid(u"Session does not exist or is deleted: "_s + *request.sessionId);
  // Days are compared in local time. In a UTC+3 zone a lesson at 22:30 UTC on the 4th is at 01:30
  // on the 5th, so it matches a report for the 5th.
  if (!reportLessonInScope(*lesson, request.studentId, request.groupId) ||
      lesson->scheduledAt.toLocalTime().date() != request.reportDate.toLocalTime().date())
    ReportFailure::invalid(u"Session does not match the requested report scope/date"_s);
  return lesson;
}

std::optional<SessionData> CanonicalReportSupport::resolveSessionForDate(
    const ParentDailyReportBuildRequest& request) {
  const QDate day = request.reportDate.toLocalTime().date();
  const ReportLessonScope scope = reportLessonScope(request.studentId, request.groupId);
  // The scope's arguments come first because its condition stands before the two time bounds in
  // the query.
  SqlArgs args = scope.args;
  args.emplace_back(day.startOfDay());
  args.emplace_back(ParentReportPeriodResolver::dayEnd(day));
  const std::vector<SessionData> lessons = database_.connection().select(
      SessionsTable::instance(),
      u"SELECT * FROM sessions WHERE is_deleted = 0 AND "_s + scope.sql +
          u" AND scheduled_at >= ? AND scheduled_at <= ? ORDER BY scheduled_at DESC"_s,
      args);
  const QDateTime now = clock_();
  // Rows come latest first, so the first match is the day's most recent lesson that has happened.
  // With lessons at 10:00 and 16:00, if the predicate rejects the later one, the 10:00 lesson is
  // returned.
  for (const SessionData& lesson : lessons) {
    if (SessionHappenedPredicate::hasHappened(lesson, now)) return lesson;
  }
  return std::nullopt;
}

std::vector<ResolvedCustomFieldEntry> CanonicalReportSupport::resolveDailyCustomFieldEntries(
    const ParentDailyReportBuildRequest& request, const StudentSessionFollowUpProjection& projection) {
  // Entries follow the order of the visible fields. A field with neither an override nor a stored
  // value is left out.
  std::vector<ResolvedCustomFieldEntry> entries;
  for (const FollowUpFieldConfig& field : visibleCustomFields()) {
    std::optional<QString> value;
    if (request.customFieldOverrides && request.customFieldOverrides->contains(field.id)) {
      // A typed value wins even when blank: blank takes the field out.
      value = request.customFieldOverrides->at(field.id);
    } else if (const auto stored = projection.customValues.find(field.id); stored != projection.customValues.end()) {
      value = stored->second;
    }
    if (!value) continue;
    // Trimming comes before the label lookup, so " a " finds the option whose value is "a".
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty()) continue;
    entries.push_back({field.id, field.name, reportSelectedValueLabel(field, trimmed)});
  }
  return entries;
}

ReportFactsCore CanonicalReportSupport::buildDailyFactsCore(const ParentDailyReportBuildRequest& request) {
  ReportFactsCore core;
  const std::optional<SessionData> lesson = validateSession(request);
  std::optional<StudentSessionFollowUpProjection> projection;
  if (lesson) projection = projectionOf(lesson->id, request.studentId);
  // Custom field overrides take effect only when a projection exists; without a lesson no entries
  // are built, even if the request carries values.
  if (projection) core.customFieldEntries = resolveDailyCustomFieldEntries(request, *projection);
  if (lesson) {
    core.session = ParentReportSessionSnapshot{lesson->id, lesson->scheduledAt, lesson->status,
                                               reportFactNarrowed(lesson->durationMinutes)};
  }

  const std::optional<ParentDailyReportFactOverrides>& overrides = request.factOverrides;
  // Attendance is the one overridable fact that falls back: if the overrides leave it unset, the
  // projection's value is used, and without a projection it stays notRecorded.
  if (overrides && overrides->attendance) core.attendance = *overrides->attendance;
  else if (projection) core.attendance = builtReportAttendanceOf(projection->attendance);

  // The presence of the overrides object decides, not its single fields. Overrides with only a
  // teacher note therefore leave the scores and homework unset, even when the projection has them.
  if (overrides) {
    // The editor's facts as given: an unset one stays unset.
    core.performanceScore = overrides->performanceRating;
    core.homeworkCompleted = overrides->homeworkDone;
    core.recitationScore = overrides->recitationScore;
    core.recitationMaxScore = overrides->recitationMaxScore;
    core.sessionNote = overrides->teacherNote;
  } else if (projection) {
    core.performanceScore = reportFactNarrowed(projection->performanceScore);
    core.homeworkCompleted = SessionFollowUpPrecedence::homeworkDone(*projection);
    core.recitationScore = reportFactNarrowed(projection->recitationScore);
    core.recitationMaxScore = reportFactNarrowed(projection->recitationMaxScore);
    core.sessionNote = SessionFollowUpPrecedence::resolvedNote(*projection);
  }
  // Exam entries and the daily result are taken from the projection whether or not overrides were
  // given.
  if (projection) {
    core.examEntries = ParentReportPeriodAggregator::examEntriesFor(*projection);
    core.dailyPerformance = StudentPerformanceCalculator::dailyScore(*projection);
  }
  return core;
}

ReportFactsCore CanonicalReportSupport::buildPeriodFactsCore(const ParentDailyReportBuildRequest& request,
                                                             const std::optional<StudentGroupData>& group) {
  if (!followUp_) throw std::logic_error("No follow-up service for parent reports");
  // The reader borrows the service as a raw pointer; followUp_ keeps it alive for the reader's
  // short life.
  const ParentReportPeriodFactsReader reader({.database = &database_.connection(), .followUp = followUp_.get(),
                                              .clock = clock_});
  ParentReportPeriodFacts period = reader.read(request.period, request.studentId, group, visibleCustomFields());
  // Only the aggregate and the period result are filled. The session, attendance and other lesson
  // facts keep their defaults, and the request's overrides are not consulted.
  ReportFactsCore core;
  core.periodAggregate = std::move(period.aggregate);
  core.periodPerformance = std::move(period.periodPerformance);
  return core;
}

// No upcoming lesson gives an empty result, not a failure. The scope condition keeps a group's
// lessons out of a private report and the reverse.
std::optional<ParentReportNextSessionSnapshot> CanonicalReportSupport::nextSession(
    const QString& studentId, const std::optional<QString>& groupId, const QDateTime& after) {
  const ReportLessonScope scope = reportLessonScope(studentId, groupId);
  SqlArgs args = scope.args;
  args.emplace_back(after);
  const std::optional<SessionData> lesson = database_.connection().selectFirst(
      SessionsTable::instance(),
      u"SELECT * FROM sessions WHERE is_deleted = 0 AND status = 'scheduled' AND "_s + scope.sql +
          u" AND scheduled_at > ? ORDER BY scheduled_at ASC LIMIT 1"_s,
      args);
  if (!lesson) return std::nullopt;
  return ParentReportNextSessionSnapshot{lesson->id, lesson->scheduledAt};
}

}  // namespace quorvi
