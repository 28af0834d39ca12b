/*
 * Turns a report into the JSON document shown on the parents' portal. One function, render,
 * handles both kinds of report: a period aggregate, when there is one, supplies the counts,
 * lessons and exams, and otherwise the single lesson's facts do. Daily facts are first brought
 * into the same shape as period entries, so lessonObject writes both alike. Keys stay in the
 * document when a value is hidden or absent; the value becomes null, zero or an empty list
 * instead.
 */
#include "features/parent_reports/domain/portal/parent_report_portal_renderer.h"

#include "features/parent_reports/domain/parent_daily_report.h"

#include <algorithm>

namespace quorvi {

namespace portal_renderer_detail {

// An unrecorded attendance gives null, not a word, so a reader can tell it from the four real
// states. Note that attended is written as "present".
ParentReportJson statusCode(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return "present";
    case SessionFollowUpAttendance::absent: return "absent";
    case SessionFollowUpAttendance::excused: return "excused";
    case SessionFollowUpAttendance::late: return "late";
    case SessionFollowUpAttendance::notRecorded: break;
  }
  return nullptr;
}

// Daily facts and period entries use different attendance enums. This converts the daily one so
// that statusCode needs to know only one of them.
SessionFollowUpAttendance asFollowUp(ReportAttendance attendance) {
  switch (attendance) {
    case ReportAttendance::attended: return SessionFollowUpAttendance::attended;
    case ReportAttendance::absent: return SessionFollowUpAttendance::absent;
    case ReportAttendance::excused: return SessionFollowUpAttendance::excused;
    case ReportAttendance::late: return SessionFollowUpAttendance::late;
    case ReportAttendance::notRecorded: break;
  }
  return SessionFollowUpAttendance::notRecorded;
}

// The common shape of a daily lesson and a period entry. render fills it by position, so
// reordering members means changing both calls there.
struct LessonValues {
  QDateTime date;
  SessionFollowUpAttendance attendance;
  std::optional<int> performance;
  std::optional<QString> notes;
  std::optional<bool> homework;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
};

ParentReportJson lessonObject(const ParentDailyReport& report, const LessonValues& lesson) {
  using namespace report_json;
  using S = ParentReportSection;
  // One setting governs both recitation keys, so a score is not shown without its maximum or the
  // other way round.
  const bool recitationHidden = report.isHiddenByFieldSettings(S::recitation);
  ParentReportJson object = ParentReportJson::object();
  object["date"] = date(lesson.date);
  object["status"] = report.isHiddenByFieldSettings(S::attendance) ? ParentReportJson() : statusCode(lesson.attendance);
  object["performance"] =
      report.isHiddenByFieldSettings(S::performance) ? ParentReportJson() : integer(lesson.performance);
  object["notes"] = text(lesson.notes);
  object["homework"] = report.isHiddenByFieldSettings(S::homework) ? ParentReportJson() : flag(lesson.homework);
  object["recitationScore"] = recitationHidden ? ParentReportJson() : integer(lesson.recitationScore);
  object["recitationMaxScore"] = recitationHidden ? ParentReportJson() : integer(lesson.recitationMaxScore);
  return object;
}

// Leaves out the entry's sessionId; the portal gets the exam's date and name instead.
ParentReportJson examObject(const PeriodExamEntry& entry) {
  using namespace report_json;
  ParentReportJson object = ParentReportJson::object();
  object["sessionDate"] = date(entry.sessionDate);
  object["examName"] = text(entry.examName);
  object["maxScore"] = entry.maxScore;
  object["score"] = real(entry.score);
  object["notTaken"] = entry.notTaken;
  return object;
}

}  // namespace portal_renderer_detail

ParentReportJson ParentReportPortalRenderer::render(const ParentDailyReport& report) {
  using namespace report_json;
  using namespace portal_renderer_detail;
  using S = ParentReportSection;
  const CanonicalFacts& facts = report.facts;
  // Points into the report, without a copy, and doubles as the test for a period report through
  // the rest of the method.
  const ParentReportPeriodAggregate* aggregate = facts.periodAggregate ? &*facts.periodAggregate : nullptr;
  const std::optional<ResolvedParentReportConfig>& config = report.resolvedConfig;

  ParentReportJson document = ParentReportJson::object();
  document["reportId"] = text(report.id);
  document["reportRevision"] = report.revision;
  document["reportLifecycle"] = text(parentDailyReportLifecycleName(report.lifecycle));
  document["reportCreatedAt"] = date(report.createdAt);
  document["studentName"] = text(facts.student.name);
  document["grade"] = text(facts.student.grade);
  document["groupName"] = text(facts.context.groupName);
  // Holds one name or none: a group report gives a list of one, and a report without a group name
  // gives an empty list, not a list with a null in it.
  ParentReportJson groupNames = ParentReportJson::array();
  if (facts.context.groupName) groupNames.push_back(text(facts.context.groupName));
  document["groupNames"] = groupNames;
  document["teacherName"] = config ? text(config->identity.name) : ParentReportJson();
  // Needs both a resolved configuration and its phone switch; the config test comes first because
  // the switch is read through it.
  document["teacherPhone"] = config && config->includeTeacherPhone ? text(config->identity.phone) : ParentReportJson();
  // Hidden attendance leaves this at 0, not null. A period with 3 absences gives 3 when attendance
  // is shown and 0 when it is hidden; a daily report gives at most 1.
  int absences = 0;
  if (!report.isHiddenByFieldSettings(S::attendance)) {
    absences = aggregate ? aggregate->absentCount : (facts.attendance == ReportAttendance::absent ? 1 : 0);
  }
  document["totalAbsences"] = absences;
  document["totalSessions"] = aggregate ? aggregate->sessionsCount : (facts.session ? 1 : 0);
  const std::vector<S> visible = report.visibleSections();
  // Finance must exist and its section must be visible. The first test also guards the reads of
  // facts.finance below, which happen only when money is true.
  const bool money = facts.finance && std::ranges::find(visible, S::finance) != visible.end();
  document["totalDue"] = money ? ParentReportJson(facts.finance->dueAmount) : ParentReportJson();
  document["totalPaid"] = money ? ParentReportJson(facts.finance->paidAmount) : ParentReportJson();
  // The balance is the stored remaining amount; arrears are not written to the document.
  document["balance"] = money ? ParentReportJson(facts.finance->remainingAmount) : ParentReportJson();
  document["currency"] = money ? text(facts.finance->currency) : ParentReportJson();
  document["notes"] = text(report.presentation.parentNote);

  ParentReportJson lessons = ParentReportJson::array();
  // An aggregate with no session entries gives an empty list; the single session is used only when
  // there is no aggregate at all.
  if (aggregate) {
    for (const PeriodSessionEntry& entry : aggregate->sessionEntries) {
      lessons.push_back(lessonObject(report, {entry.sessionDate, entry.attendance, entry.performanceScore, entry.note,
                                              entry.homeworkDone, entry.recitationScore, entry.recitationMaxScore}));
    }
  } else if (facts.session) {
    // A daily lesson carries the parent note as its own note, so the same text appears here and in
    // the document's top-level notes.
    lessons.push_back(lessonObject(report, {facts.session->scheduledAt, asFollowUp(facts.attendance),
                                            facts.performanceScore, report.presentation.parentNote,
                                            facts.homeworkCompleted, facts.recitationScore,
                                            facts.recitationMaxScore}));
  }
  document["recentSessions"] = lessons;
  ParentReportJson exams = ParentReportJson::array();
  // Hidden exams give an empty list, the same as a report that has none.
  if (!report.isHiddenByFieldSettings(S::exams)) {
    for (const PeriodExamEntry& entry : aggregate ? aggregate->examEntries : facts.examEntries) {
      exams.push_back(examObject(entry));
    }
  }
  document["exams"] = exams;
  return document;
}

}  // namespace quorvi
