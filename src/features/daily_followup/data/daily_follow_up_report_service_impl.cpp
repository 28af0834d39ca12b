/*
 * Turns the follow-up projections of a lesson into report data, with the configured fields
 * resolved to display text. The student, session and group reports share buildReports, which loads
 * projections, picks the report fields, reads dues when a field shows them, and passes each field
 * through resolveFieldText. The Result-returning methods run inside followUpCall, so exceptions
 * come back as failures, while buildReports called directly throws. Nothing read from the database
 * is kept between calls.
 */
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"

#include "core/database/app_database.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/tables/student_tables.h"
#include "core/error/current_exception_text.h"
#include "features/daily_followup/data/follow_up_call.h"
#include "features/daily_followup/domain/daily_follow_up_report_text_renderer.h"
#include "features/daily_followup/domain/session_follow_up_precedence.h"
#include "features/finance/domain/usecases/get_student_finance.h"

#include <algorithm>

namespace quorvi {

namespace {

// Converted on first use and shared afterwards, so the returned reference stays valid for the life
// of the program.
const QString& followUpNotRecorded() {
  static const QString text = kFollowUpNotRecordedLabel.toString();
  return text;
}

// Lists each exam of the projection by name, whether or not the student has a result for it. With
// exams B and A and a result of 7 for A only, the entries are A with 7, then B marked absent.
std::vector<DailyFollowUpExamEntry> reportExamEntries(const StudentSessionFollowUpProjection& p) {
  std::vector<DailyFollowUpExamEntry> entries;
  if (p.exams.empty()) return entries;
  QHash<QString, const ExamScoreData*> byExam;
  // The map holds pointers into p.examResults, which stays untouched while they are used. If two
  // results name the same exam, the later one replaces the earlier.
  for (const auto& r : p.examResults) byExam.insert(r.exam.id, &r.score);
  std::vector<const ExamData*> sorted;
  for (const auto& e : p.exams) sorted.push_back(&e);
  // The comparison goes by character code, so "Exam 10" comes before "Exam 2". Exams with equal
  // names keep the projection's order because the sort is stable.
  std::ranges::stable_sort(sorted, [](const ExamData* a, const ExamData* b) { return a->name < b->name; });
  for (const ExamData* e : sorted) {
    DailyFollowUpExamEntry entry{.name = e->name, .maxScore = e->maxScore};
    const ExamScoreData* score = byExam.value(e->id, nullptr);
    // A missing result, a result marked absent and a result without a score all leave the entry's
    // score empty, and the next line then reports each of them as absent.
    if (score && !score->isAbsent && score->score) entry.score = score->score;
    entry.absent = !entry.score.has_value();
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

// Reads the attendance, exam and follow-up texts from the report instead of computing them, so the
// caller must have filled those members first.
QString DailyFollowUpReportServiceImpl::resolveFieldText(const FollowUpFieldConfig& field,
                                                         const DailyStudentReportData& report,
                                                         const std::map<QString, std::optional<QString>>& customValues,
                                                         const std::optional<QString>& monthlyDuesText) {
  switch (field.source) {
    case FollowUpFieldSource::canonicalAttendance: return report.attendanceLabel;
    case FollowUpFieldSource::canonicalExams: return report.examsText;
    case FollowUpFieldSource::canonicalMonthlyDues: return monthlyDuesText.value_or(followUpNotRecorded());
    // Built-in columns are told apart by key. An unknown key, or a note that is empty or only
    // blanks, falls through to the not-recorded label; any other note is returned untrimmed.
    case FollowUpFieldSource::followUpColumn:
      if (field.key == u"memorization") return report.recitationText;
      if (field.key == u"homework") return report.homeworkText;
      if (field.key == u"interaction") return report.performanceText;
      if (field.key == u"teacher_note" && report.note && !report.note->trimmed().isEmpty()) return *report.note;
      return followUpNotRecorded();
    case FollowUpFieldSource::customField: {
      const auto it = customValues.find(field.id);
      // No stored entry, a null value and a blank value all read as not recorded.
      if (it == customValues.end() || !it->second || it->second->trimmed().isEmpty()) return followUpNotRecorded();
      const QString& stored = *it->second;
      if (field.valueType == FollowUpFieldValueType::text) return stored;
      // Fields that aren't plain text store an option's value, while the report shows its label: a
      // stored "good" with the option good/Very good prints "Very good". A value that matches no
      // option, such as one since removed, is shown as stored.
      for (const auto& option : field.options) {
        if (option.value == stored) return option.label.isEmpty() ? stored : option.label;
      }
      return stored;
    }
  }
  // Reached only when the source matches none of the cases, since each of them returns.
  return followUpNotRecorded();
}

// Active definitions may still be disabled, so both callers test enabled themselves. The DAO's
// order is kept and becomes the order of the fields in a report.
std::vector<FollowUpFieldConfig> DailyFollowUpReportServiceImpl::activeConfigs() {
  std::vector<FollowUpFieldConfig> configs;
  for (const auto& row : database_.dao<FollowUpFieldDao>().getActiveDefinitions()) {
    configs.push_back(FollowUpFieldConfig::fromRow(row));
  }
  return configs;
}

// Gives every student in ps an entry, whether or not a balance could be read.
QHash<QString, QString> DailyFollowUpReportServiceImpl::monthlyDuesTexts(
    const std::vector<StudentSessionFollowUpProjection>& ps) {
  QHash<QString, QString> texts;
  if (!finance_) {
    for (const auto& p : ps) texts.insert(p.studentId, followUpNotRecorded());
    return texts;
  }
  const auto teacher = database_.dao<TeacherDao>().getTeacher();
  // A missing teacher row and an empty currency both fall back to EGP.
  const QString currency = teacher && !teacher->currency.isEmpty() ? teacher->currency : QStringLiteral("EGP");
  for (const auto& p : ps) {
    // Exceptions are caught per student inside the loop. Let through, one unreadable balance would
    // reach followUpCall and fail the whole report; here it only gives that student the
    // not-recorded label.
    Result<StudentFinanceSnapshot> snapshot = [&]() -> Result<StudentFinanceSnapshot> {
      try {
        return finance_->call(p.studentId);
      } catch (...) {
        return failed<StudentFinanceSnapshot>(DatabaseFailure(currentExceptionText()));
      }
    }();
    texts.insert(p.studentId, snapshot ? DailyFollowUpReportTextRenderer::monthlyDues(
                                             double(snapshot->balance.totalRemaining), currency)
                                       : followUpNotRecorded());
  }
  return texts;
}

// A student outside the lesson gives an empty list, not an error; buildStudentReport turns that
// into one.
std::vector<DailyStudentReportData> DailyFollowUpReportServiceImpl::buildReports(
    const QString& sessionId, const std::optional<QString>& onlyStudent) {
  std::vector<StudentSessionFollowUpProjection> ps;
  if (onlyStudent) {
    if (auto p = projections_.resolveProjection(sessionId, *onlyStudent)) ps.push_back(std::move(*p));
  } else {
    ps = projections_.projectionsForSession(sessionId);
  }
  std::vector<FollowUpFieldConfig> fields;
  for (auto& c : activeConfigs()) {
    if (c.enabled && c.includeInReport) fields.push_back(std::move(c));
  }
  // The finance use case is called once per student, so the balances are skipped when no chosen
  // field would print them.
  const bool showsDues = std::ranges::any_of(
      fields, [](const FollowUpFieldConfig& c) { return c.source == FollowUpFieldSource::canonicalMonthlyDues; });
  const QHash<QString, QString> dues = showsDues ? monthlyDuesTexts(ps) : QHash<QString, QString>();

  std::vector<DailyStudentReportData> reports;
  reports.reserve(ps.size());
  for (const auto& p : ps) {
    DailyStudentReportData r;
    r.studentId = p.studentId;
    r.studentName = p.studentName;
    r.groupId = p.groupId;
    r.groupName = p.groupName;
    r.subjectName = p.subjectName;
    r.sessionId = p.sessionId;
    r.sessionDate = p.sessionDate;
    r.attendance = p.attendance;
    r.attendanceLabel = followUpReportLabel(p.attendance);
    r.memorization = p.memorization;
    r.recitationText = SessionFollowUpPrecedence::recitationText(p);
    r.homework = p.homework;
    r.homeworkText = SessionFollowUpPrecedence::homeworkText(p);
    r.interaction = p.interaction;
    r.performanceText = SessionFollowUpPrecedence::performanceText(p);
    r.note = SessionFollowUpPrecedence::resolvedNote(p);
    r.examEntries = reportExamEntries(p);
    r.examsText = DailyFollowUpReportTextRenderer::exams(p.exams, p.examResults);
    r.teacherName = p.teacherName;
    r.isGroupSession = p.isGroupSession;
    r.parentPhone = p.parentPhone;
    r.whatsappGroupLink = p.whatsappGroupLink;
    const std::optional<QString> duesText =
        dues.contains(p.studentId) ? std::optional<QString>(dues.value(p.studentId)) : std::nullopt;
    // Must come after the label and text members above are set, because resolveFieldText reads
    // them from r. Moved earlier, the fields would come out empty.
    for (const auto& field : fields) {
      // Custom fields are identified by id, the same key that finds their values in customValues;
      // the others keep their configured key.
      r.fields.push_back(ResolvedFollowUpField{
          .name = field.name,
          .text = resolveFieldText(field, r, p.customValues, duesText),
          .source = field.source,
          .key = field.source == FollowUpFieldSource::customField ? field.id : field.key});
    }
    reports.push_back(std::move(r));
  }
  return reports;
}

Result<std::vector<StudentSessionFollowUpProjection>> DailyFollowUpReportServiceImpl::projectionsForSession(
    const QString& sessionId) {
  return followUpCall<std::vector<StudentSessionFollowUpProjection>>(
      [&] { return projections_.projectionsForSession(sessionId); });
}

// A student outside the lesson is a success holding no projection here, unlike buildStudentReport,
// which fails.
Result<std::optional<StudentSessionFollowUpProjection>> DailyFollowUpReportServiceImpl::resolveProjection(
    const QString& sessionId, const QString& studentId) {
  return followUpCall<std::optional<StudentSessionFollowUpProjection>>(
      [&] { return projections_.resolveProjection(sessionId, studentId); });
}

Result<DailyStudentReportData> DailyFollowUpReportServiceImpl::buildStudentReport(const QString& sessionId,
                                                                                const QString& studentId) {
  return followUpCall<DailyStudentReportData>([&] {
    auto reports = buildReports(sessionId, studentId);
    // A missing lesson has already thrown inside buildReports, so this covers an existing lesson
    // without that student. followUpCall turns it into a validation failure with this text.
    if (reports.empty()) throw LessonStateError(QStringLiteral("Student is not part of session ") + sessionId);
    return std::move(reports.front());
  });
}

Result<std::vector<DailyStudentReportData>> DailyFollowUpReportServiceImpl::buildSessionReports(
    const QString& sessionId) {
  return followUpCall<std::vector<DailyStudentReportData>>([&] { return buildReports(sessionId, std::nullopt); });
}

// Checks the lesson before any report is built: a deleted one counts as not found, and one without
// a group is refused.
Result<DailyGroupReportData> DailyFollowUpReportServiceImpl::buildGroupReport(const QString& sessionId) {
  return followUpCall<DailyGroupReportData>([&] {
    const auto session = database_.dao<SessionDao>().getSessionById(sessionId);
    if (!session || session->isDeleted) throw LessonStateError(QStringLiteral("Session not found: ") + sessionId);
    if (!session->groupId) throw LessonStateError(QStringLiteral("A group report requires a group session"));
    // The lookup filters on id alone. If no row is found, the report is still built, with an empty
    // group name and no link.
    const auto group = database_.connection().selectFirst(StudentGroupsTable::instance(),
                                                          "SELECT * FROM student_groups WHERE id = ?",
                                                          {*session->groupId});
    DailyGroupReportData data;
    data.groupName = group ? group->name : QString();
    data.sessionDate = session->scheduledAt;
    data.sessionId = sessionId;
    data.students = buildReports(sessionId, std::nullopt);
    if (group) data.whatsappGroupLink = group->whatsappGroupLink;
    return data;
  });
}

// Keeps only fields whose values are entered as follow-up; attendance, exams and dues are left
// out. includeInReport isn't consulted, so a field hidden from reports can still be edited.
Result<std::vector<FollowUpFieldConfig>> DailyFollowUpReportServiceImpl::getEditableFieldDefinitions() {
  return followUpCall<std::vector<FollowUpFieldConfig>>([&] {
    std::vector<FollowUpFieldConfig> editable;
    for (auto& c : activeConfigs()) {
      if (c.enabled &&
          (c.source == FollowUpFieldSource::followUpColumn || c.source == FollowUpFieldSource::customField)) {
        editable.push_back(std::move(c));
      }
    }
    return editable;
  });
}

}  // namespace quorvi
