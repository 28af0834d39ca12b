#include "features/daily_followup/data/daily_follow_up_projection_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/daily_followup_tables.h"
#include "core/database/tables/follow_up_field_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/subject_tables.h"

#include <QHash>

#include <algorithm>

namespace quorvi {

namespace {

// A private lesson stores its homework flag as text.
std::optional<bool> privateHomeworkDone(const std::optional<QString>& homework) {
  if (homework == QStringLiteral("done")) return true;
  if (homework == QStringLiteral("not_done")) return false;
  return std::nullopt;
}

std::optional<StudentGroupData> groupById(DatabaseConnection& db, const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  return db.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {*id});
}

QString subjectName(DatabaseConnection& db, const std::optional<QString>& id) {
  if (!id) return {};
  const auto row = db.selectFirst(SubjectsTable::instance(), "SELECT * FROM subjects WHERE id = ?", {*id});
  return row ? row->name : QString();
}

}  // namespace

DailyFollowUpProjectionService::DailyFollowUpProjectionService(AppDatabase& database)
    : database_(database.connection()) {}

std::optional<StudentSessionFollowUpProjection> DailyFollowUpProjectionService::resolveProjection(
    const QString& sessionId, const QString& studentId) const {
  auto projections = build(sessionId, studentId);
  if (projections.empty()) return std::nullopt;
  return std::move(projections.front());
}

std::vector<StudentSessionFollowUpProjection> DailyFollowUpProjectionService::projectionsForSession(
    const QString& sessionId) const {
  return build(sessionId, std::nullopt);
}

std::vector<StudentSessionFollowUpProjection> DailyFollowUpProjectionService::build(
    const QString& sessionId, const std::optional<QString>& onlyStudent) const {
  auto& db = database_;
  const auto session = database_.dao<SessionDao>().getSessionById(sessionId);
  if (!session || session->isDeleted) throw LessonStateError(QStringLiteral("Session not found: ") + sessionId);
  const bool isGroup = session->groupId.has_value();

  // Reading a group lesson brings the group's current members into its roster.
  QStringList studentIds;
  if (isGroup) {
    studentIds = database_.dao<GroupSessionRosterDao>().ensureRosterWithCurrentMembers(*session->groupId, sessionId);
  } else if (session->studentId && !session->studentId->isEmpty()) {
    studentIds = {*session->studentId};
  }
  if (onlyStudent) {
    if (!studentIds.contains(*onlyStudent)) return {};
    studentIds = {*onlyStudent};
  }
  if (studentIds.isEmpty()) return {};

  QHash<QString, StudentData> students;
  for (auto& s : database_.dao<StudentDao>().getStudentsByIds(studentIds)) students.insert(s.id, std::move(s));
  const auto sessionGroup = isGroup ? groupById(db, session->groupId) : std::nullopt;

  QHash<QString, GroupAttendanceData> attendance;
  if (isGroup) {
    for (auto& a : database_.dao<GroupSessionAttendanceDao>().getAttendanceForSession(sessionId)) {
      attendance.insert(a.studentId, std::move(a));
    }
  }
  QHash<QString, DailyFollowUpData> followUps;
  for (auto& f : database_.dao<DailyFollowUpDao>().getFollowUpsForSession(sessionId)) {
    followUps.insert(f.studentId, std::move(f));
  }
  const auto teacher = database_.dao<TeacherDao>().getTeacher();
  const QString teacherName = teacher ? teacher->name.trimmed() : QString();

  auto& exams = database_.dao<ExamsDao>();
  const auto sessionExams = exams.getExamsBySessionId(sessionId);
  QHash<QString, std::vector<StudentExamResult>> resultsByStudent;
  if (!sessionExams.empty()) {
    QStringList examIds;
    for (const auto& e : sessionExams) examIds << e.id;
    for (auto& r : exams.getExamResultsForStudents(examIds, QStringList(students.keyBegin(), students.keyEnd()))) {
      resultsByStudent[r.score.studentId].push_back(std::move(r));
    }
  }

  auto& fields = database_.dao<FollowUpFieldDao>();
  const auto definitions = fields.getActiveDefinitions();
  QHash<QString, std::map<QString, std::optional<QString>>> customByStudent;
  if (std::ranges::any_of(definitions, [](const auto& d) { return d.source == u"customField"; })) {
    for (const auto& v : fields.getValuesForSession(sessionId)) customByStudent[v.studentId][v.fieldId] = v.value;
  }

  std::vector<StudentSessionFollowUpProjection> result;
  for (const auto& id : studentIds) {
    const auto student = students.constFind(id);
    if (student == students.cend()) continue;

    StudentSessionFollowUpProjection p;
    p.sessionId = sessionId;
    p.studentId = id;
    p.sessionDate = session->scheduledAt;
    p.isGroupSession = isGroup;
    p.groupId = session->groupId;
    const auto group = sessionGroup ? sessionGroup : groupById(db, student->groupId);
    p.groupName = group ? group->name : QString();
    std::optional<QString> subjectId = session->subjectId;
    if (!subjectId && group) subjectId = group->subjectId;
    if (!subjectId) subjectId = student->subjectId;
    p.subjectName = subjectName(db, subjectId);
    p.studentName = student->name;
    p.teacherName = teacherName;
    p.parentPhone = student->parentPhone;
    if (sessionGroup) p.whatsappGroupLink = sessionGroup->whatsappGroupLink;

    if (isGroup) {
      const auto row = attendance.constFind(id);
      if (row != attendance.cend()) {
        p.attendance = sessionFollowUpAttendanceFromStatus(row->status);
        p.performanceScore = row->performanceScore;
        p.sessionHomeworkDone = row->isHomeworkDone;
        p.recitationScore = row->recitationScore;
        p.recitationMaxScore = row->recitationMaxScore;
        p.sessionNotes = row->notes;
      }
    } else {
      p.attendance = sessionFollowUpAttendanceFromStatus(session->status);
      p.performanceScore = session->performanceScore;
      p.sessionHomeworkDone = privateHomeworkDone(session->homework);
      p.recitationScore = session->recitationScore;
      p.recitationMaxScore = session->recitationMaxScore;
      p.sessionNotes = session->notes;
    }

    const auto followUp = followUps.constFind(id);
    if (followUp != followUps.cend()) {
      p.memorization = memorizationLevelFromName(followUp->memorization);
      p.homework = homeworkStatusFromName(followUp->homework);
      p.interaction = interactionLevelFromName(followUp->interaction);
      p.followUpNote = followUp->note;
    }

    p.exams = sessionExams;
    p.examResults = resultsByStudent.value(id);
    p.customValues = customByStudent.value(id);
    result.push_back(std::move(p));
  }
  return result;
}

}  // namespace quorvi
