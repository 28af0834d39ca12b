/*
 * Turns one lesson, with its optional attendance row, into the JSON entry the guardian sees.
 * Values recorded for the student in the attendance row take precedence over those on the lesson
 * itself. The exam of the same group and day is matched to the lesson, and both feed a follow-up
 * projection from which the daily score is calculated. Lessons still ahead of the build time get
 * no daily score.
 */
#include "features/students/data/services/parent_portal_session_summary.h"

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_category.h"
#include "features/performance/domain/student_performance_calculator.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Only an unset text becomes null; a text that is set but empty stays an empty string.
BackendJson portalSessionText(const std::optional<QString>& text) {
  return text ? BackendJson(text->toStdString()) : BackendJson(nullptr);
}

template <class T>
BackendJson portalSessionValue(const std::optional<T>& value) {
  return value ? BackendJson(*value) : BackendJson(nullptr);
}

// A value of the attendance row wins only when it is set; a null one falls
// back to the lesson row.
template <class T>
std::optional<T> attendanceOrSession(const SessionWithAttendance& entry, std::optional<T> GroupAttendanceData::*fromAttendance,
                                     const std::optional<T>& fromSession) {
  // Tests whether a value is present, not its size: an attendance score of 0 wins over a lesson
  // score of 5, and a note that is set but empty hides the lesson's note.
  if (entry.attendance && ((*entry.attendance).*fromAttendance).has_value())
    return (*entry.attendance).*fromAttendance;
  return fromSession;
}

// An unset or unfamiliar text gives no answer rather than false, so homework nobody recorded is
// not shown as missed.
std::optional<bool> sessionHomeworkFlag(const std::optional<QString>& homework) {
  if (homework == u"done"_s) return true;
  if (homework == u"not_done"_s) return false;
  return std::nullopt;
}

std::optional<bool> portalHomework(const SessionWithAttendance& entry) {
  if (entry.attendance && entry.attendance->isHomeworkDone) return entry.attendance->isHomeworkDone;
  return sessionHomeworkFlag(entry.session.homework);
}

std::optional<qint64> portalPerformance(const SessionWithAttendance& entry) {
  return attendanceOrSession(entry, &GroupAttendanceData::performanceScore, entry.session.performanceScore);
}

std::optional<QString> portalNotes(const SessionWithAttendance& entry) {
  return attendanceOrSession(entry, &GroupAttendanceData::notes, entry.session.notes);
}

// Matches the stored text exactly; everything else, empty text included, counts as not recorded.
SessionFollowUpAttendance portalAttendance(const QString& status) {
  if (status == u"attended"_s) return SessionFollowUpAttendance::attended;
  if (status == u"absent"_s) return SessionFollowUpAttendance::absent;
  if (status == u"excused"_s) return SessionFollowUpAttendance::excused;
  if (status == u"late"_s) return SessionFollowUpAttendance::late;
  return SessionFollowUpAttendance::notRecorded;
}

// Only attended is renamed, to present. A status outside the four, such as scheduled, becomes null
// rather than reach the reader as an unfamiliar word.
BackendJson portalStatus(const QString& status) {
  if (status == u"attended"_s) return "present";
  if (status == u"absent"_s || status == u"late"_s || status == u"excused"_s) return status.toStdString();
  return nullptr;
}

}  // namespace

namespace parent_portal_session {

// An attendance row with an empty status counts as unrecorded, so the lesson's status applies.
QString effectiveStatus(const SessionWithAttendance& entry) {
  if (entry.attendance && !entry.attendance->status.isEmpty()) return entry.attendance->status;
  return entry.session.status;
}

// Returns a pointer into exams, so the vector must outlive its use. With several exams on one day
// the first in the vector wins, which makes its order matter.
const ExamData* matchExam(const SessionData& session, const std::vector<ExamData>& exams) {
  if (!session.groupId) return nullptr;
  // Both times are reduced to the local day: an exam stored at 00:00 matches a lesson at 18:00 on
  // that day, but not one at 00:30 the day after.
  const QDate day = session.scheduledAt.toLocalTime().date();
  for (const auto& exam : exams) {
    if (exam.groupId == session.groupId && exam.date.toLocalTime().date() == day) return &exam;
  }
  return nullptr;
}

// Uses the same fallback helpers as the JSON entry, so the daily score rests on the values the
// guardian sees.
StudentSessionFollowUpProjection projectionForPortalSession(const SessionWithAttendance& entry,
                                                            const QString& studentId, const ExamData* exam,
                                                            const ExamScoreData* score) {
  StudentSessionFollowUpProjection projection;
  projection.sessionId = entry.session.id;
  projection.studentId = studentId;
  projection.sessionDate = entry.session.scheduledAt;
  projection.isGroupSession = entry.session.groupId.has_value();
  projection.groupId = entry.session.groupId;
  projection.attendance = portalAttendance(effectiveStatus(entry));
  projection.performanceScore = portalPerformance(entry);
  projection.sessionHomeworkDone = portalHomework(entry);
  // Recitation has no counterpart taken from the lesson, so without an attendance row both values
  // stay unset.
  if (entry.attendance) {
    projection.recitationScore = entry.attendance->recitationScore;
    projection.recitationMaxScore = entry.attendance->recitationMaxScore;
  }
  projection.sessionNotes = portalNotes(entry);
  if (exam) {
    projection.exams.push_back(*exam);
    // An exam without a score row is still listed, but without a result; a score is used only
    // together with its exam.
    if (score) projection.examResults.push_back(StudentExamResult{.score = *score, .exam = *exam});
  }
  return projection;
}

// Local time with milliseconds and no zone offset, so the text alone does not say which zone it is
// in.
std::string dateText(const QDateTime& at) {
  return at.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s).toStdString();
}

BackendJson categoryName(const std::optional<double>& score) {
  const auto category = performanceCategoryOf(score);
  return category ? BackendJson(performanceCategoryName(*category).toStdString()) : BackendJson(nullptr);
}

BackendJson examScore(const ExamScoreData* score) {
  // Absence wins over a stored number, so a missed exam never shows a score.
  if (!score || score->isAbsent) return nullptr;
  return portalSessionValue(score->score);
}

}  // namespace parent_portal_session

BackendJson mapSessionForParentPortal(const SessionWithAttendance& entry, const PortalSessionInputs& inputs) {
  namespace ps = parent_portal_session;
  const SessionData& session = entry.session;
  // Strictly later: a lesson starting exactly at the build time is no longer upcoming.
  const bool upcoming = session.scheduledAt > inputs.buildTime;
  const ExamData* exam = ps::matchExam(session, inputs.currentGroupExams);
  // Without a matched exam the end iterator stands in, so score stays null and nothing is looked
  // up through a null exam.
  const auto scoreIt = exam ? inputs.scoresByExamId.constFind(exam->id) : inputs.scoresByExamId.constEnd();
  const ExamScoreData* score = scoreIt != inputs.scoresByExamId.constEnd() ? &*scoreIt : nullptr;

  // Left unset for upcoming lessons, which makes both the daily score and its category null below.
  std::optional<double> daily;
  if (!upcoming) {
    daily = StudentPerformanceCalculator::dailyScore(ps::projectionForPortalSession(entry, inputs.studentId, exam, score))
                .score;
  }

  BackendJson out = BackendJson::object();
  out["sessionId"] = session.id.toStdString();
  out["date"] = ps::dateText(session.scheduledAt);
  // Upcoming overrides a status already stored on a future lesson.
  out["status"] = upcoming ? BackendJson("upcoming") : portalStatus(ps::effectiveStatus(entry));
  out["isGroupSession"] = session.groupId.has_value();
  out["performance"] = portalSessionValue(portalPerformance(entry));
  out["notes"] = portalSessionText(portalNotes(entry));
  out["homework"] = portalSessionValue(portalHomework(entry));
  out["recitationScore"] = entry.attendance ? portalSessionValue(entry.attendance->recitationScore) : BackendJson(nullptr);
  out["recitationMaxScore"] = entry.attendance ? portalSessionValue(entry.attendance->recitationMaxScore) : BackendJson(nullptr);
  out["examName"] = exam ? BackendJson(exam->name.toStdString()) : BackendJson(nullptr);
  out["examScore"] = ps::examScore(score);
  out["examMaxScore"] = exam ? BackendJson(exam->maxScore) : BackendJson(nullptr);
  out["dailyPerformanceScore"] = portalSessionValue(daily);
  out["dailyPerformanceCategory"] = ps::categoryName(daily);
  return out;
}

}  // namespace quorvi
