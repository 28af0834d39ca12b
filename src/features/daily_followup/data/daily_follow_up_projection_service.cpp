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

#include "core/database/sql_lists.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/utils/group_operational_boundary.h"
#include "core/database/tables/scheduling_tables.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

// A private lesson stores its homework flag as text.
std::optional<bool> privateHomeworkDone(const std::optional<QString>& homework) {
  if (homework == QStringLiteral("done")) return true;
  if (homework == QStringLiteral("not_done")) return false;
  return std::nullopt;
}

// Group and subject rows, each read once per call.
class FollowUpLookups {
public:
  explicit FollowUpLookups(DatabaseConnection& db) : db_(db) {}

  std::optional<StudentGroupData> group(const std::optional<QString>& id) {
    if (!id) return std::nullopt;
    const auto found = groups_.constFind(*id);
    if (found != groups_.cend()) return *found;
    auto row = db_.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {*id});
    groups_.insert(*id, row);
    return row;
  }
  QString subjectName(const std::optional<QString>& id) {
    if (!id) return {};
    const auto found = subjects_.constFind(*id);
    if (found != subjects_.cend()) return *found;
    const auto row = db_.selectFirst(SubjectsTable::instance(), "SELECT * FROM subjects WHERE id = ?", {*id});
    const QString name = row ? row->name : QString();
    subjects_.insert(*id, name);
    return name;
  }

private:
  DatabaseConnection& db_;
  QHash<QString, std::optional<StudentGroupData>> groups_;
  QHash<QString, QString> subjects_;
};

// Stored times (Unix seconds) turned into local ones once per read: each
// conversion looks up the time zone, and rows written together share them.
class FollowUpLocalTimes {
public:
  QDateTime at(qint64 secs) {
    const auto found = seen_.constFind(secs);
    if (found != seen_.cend()) return *found;
    return *seen_.insert(secs, fromUnixSeconds(secs));
  }

private:
  QHash<qint64, QDateTime> seen_;
};

// What one lesson's rows hold, by student.
struct FollowUpLessonRows {
  QHash<QString, GroupAttendanceData> attendance;
  QHash<QString, DailyFollowUpData> followUps;
  std::vector<ExamData> exams;
  QHash<QString, std::vector<StudentExamResult>> results;
  QHash<QString, std::map<QString, std::optional<QString>>> custom;
};

bool customFieldsActive(FollowUpFieldDao& fields) {
  const auto definitions = fields.getActiveDefinitions();
  return std::ranges::any_of(definitions, [](const auto& d) { return d.source == u"customField"; });
}

QString followUpTeacherName(DatabaseConnection& db) {
  const auto teacher = db.dao<TeacherDao>().getTeacher();
  return teacher ? teacher->name.trimmed() : QString();
}

// The one builder of projections: both reads gather rows, then come here.
std::vector<StudentSessionFollowUpProjection> assembleFollowUpProjections(const SessionData& session,
                                                                          const QStringList& studentIds,
                                                                          const QHash<QString, StudentData>& students,
                                                                          FollowUpLookups& lookups,
                                                                          const QString& teacherName,
                                                                          const FollowUpLessonRows& rows) {
  const bool isGroup = session.groupId.has_value();
  const auto sessionGroup = isGroup ? lookups.group(session.groupId) : std::nullopt;
  std::vector<StudentSessionFollowUpProjection> result;
  for (const auto& id : studentIds) {
    const auto student = students.constFind(id);
    if (student == students.cend()) continue;

    StudentSessionFollowUpProjection p;
    p.sessionId = session.id;
    p.studentId = id;
    p.sessionDate = session.scheduledAt;
    p.isGroupSession = isGroup;
    p.groupId = session.groupId;
    const auto group = sessionGroup ? sessionGroup : lookups.group(student->groupId);
    p.groupName = group ? group->name : QString();
    std::optional<QString> subjectId = session.subjectId;
    if (!subjectId && group) subjectId = group->subjectId;
    if (!subjectId) subjectId = student->subjectId;
    p.subjectName = lookups.subjectName(subjectId);
    p.studentName = student->name;
    p.teacherName = teacherName;
    p.parentPhone = student->parentPhone;
    if (sessionGroup) p.whatsappGroupLink = sessionGroup->whatsappGroupLink;

    if (isGroup) {
      const auto row = rows.attendance.constFind(id);
      if (row != rows.attendance.cend()) {
        p.attendance = sessionFollowUpAttendanceFromStatus(row->status);
        p.performanceScore = row->performanceScore;
        p.sessionHomeworkDone = row->isHomeworkDone;
        p.recitationScore = row->recitationScore;
        p.recitationMaxScore = row->recitationMaxScore;
        p.sessionNotes = row->notes;
      }
    } else {
      p.attendance = sessionFollowUpAttendanceFromStatus(session.status);
      p.performanceScore = session.performanceScore;
      p.sessionHomeworkDone = privateHomeworkDone(session.homework);
      p.recitationScore = session.recitationScore;
      p.recitationMaxScore = session.recitationMaxScore;
      p.sessionNotes = session.notes;
    }

    const auto followUp = rows.followUps.constFind(id);
    if (followUp != rows.followUps.cend()) {
      p.memorization = memorizationLevelFromName(followUp->memorization);
      p.homework = homeworkStatusFromName(followUp->homework);
      p.interaction = interactionLevelFromName(followUp->interaction);
      p.followUpNote = followUp->note;
    }

    p.exams = rows.exams;
    p.examResults = rows.results.value(id);
    p.customValues = rows.custom.value(id);
    result.push_back(std::move(p));
  }
  return result;
}

// Runs `read` over the ids in parts small enough for one statement's bound values.
template <class F>
void forEachFollowUpChunk(const QStringList& ids, F&& read) {
  constexpr qsizetype chunk = 500;
  for (qsizetype at = 0; at < ids.size(); at += chunk) read(ids.mid(at, chunk));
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
  const auto session = db.dao<SessionDao>().getSessionById(sessionId);
  if (!session || session->isDeleted) throw LessonStateError(QStringLiteral("Session not found: ") + sessionId);
  const bool isGroup = session->groupId.has_value();

  // Reading a group lesson brings the group's current members into its roster.
  QStringList studentIds;
  if (isGroup) {
    studentIds = db.dao<GroupSessionRosterDao>().ensureRosterWithCurrentMembers(*session->groupId, sessionId);
  } else if (session->studentId && !session->studentId->isEmpty()) {
    studentIds = {*session->studentId};
  }
  if (onlyStudent) {
    if (!studentIds.contains(*onlyStudent)) return {};
    studentIds = {*onlyStudent};
  }
  if (studentIds.isEmpty()) return {};

  QHash<QString, StudentData> students;
  for (auto& s : db.dao<StudentDao>().getStudentsByIds(studentIds)) students.insert(s.id, std::move(s));

  FollowUpLessonRows rows;
  if (isGroup) {
    for (auto& a : db.dao<GroupSessionAttendanceDao>().getAttendanceForSession(sessionId))
      rows.attendance.insert(a.studentId, std::move(a));
  }
  for (auto& f : db.dao<DailyFollowUpDao>().getFollowUpsForSession(sessionId)) rows.followUps.insert(f.studentId, std::move(f));
  const QString teacherName = followUpTeacherName(db);

  auto& exams = db.dao<ExamsDao>();
  rows.exams = exams.getExamsBySessionId(sessionId);
  if (!rows.exams.empty()) {
    QStringList examIds;
    for (const auto& e : rows.exams) examIds << e.id;
    for (auto& r : exams.getExamResultsForStudents(examIds, QStringList(students.keyBegin(), students.keyEnd())))
      rows.results[r.score.studentId].push_back(std::move(r));
  }

  auto& fields = db.dao<FollowUpFieldDao>();
  if (customFieldsActive(fields)) {
    for (const auto& v : fields.getValuesForSession(sessionId)) rows.custom[v.studentId][v.fieldId] = v.value;
  }

  FollowUpLookups lookups(db);
  return assembleFollowUpProjections(*session, studentIds, students, lookups, teacherName, rows);
}

QHash<QString, QStringList> DailyFollowUpProjectionService::completeRosters(const std::vector<SessionData>& sessions) const {
  using namespace Qt::StringLiterals;
  auto& db = database_;
  std::vector<SessionData> groupLessons;
  QSet<QString> seen;
  for (const auto& s : sessions)
    if (s.groupId && !seen.contains(s.id)) {
      seen.insert(s.id);
      groupLessons.push_back(s);
    }
  QHash<QString, QStringList> rosterOf;
  for (const auto& s : groupLessons) rosterOf.insert(s.id, {});  // outside its group's window: no students
  const auto eligible = GroupOperationalSessionFilter(db).groupEligible(groupLessons);

  QStringList lessonIds, groupIds;
  QSet<QString> seenGroups;
  for (const auto& s : eligible) {
    lessonIds << s.id;
    if (!seenGroups.contains(*s.groupId)) {
      seenGroups.insert(*s.groupId);
      groupIds << *s.groupId;
    }
  }
  // Each lesson's stored roster in the order it was written, sorted lesson by
  // lesson: one sort of every row of a long period costs more than the read.
  QHash<QString, std::vector<std::pair<qint64, QString>>> storedRows;
  forEachFollowUpChunk(lessonIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    std::vector<std::pair<qint64, QString>>* lesson = nullptr;
    QString lessonId;
    db.forEachRow(sqlIdsTable(part.size()) + u"SELECT r.session_id, r.rowid, r.student_id FROM ids CROSS JOIN "
                                             "group_session_roster r ON r.session_id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    const QString id = r.get<QString>(0);
                    if (lesson == nullptr || id != lessonId) {
                      lessonId = id;
                      lesson = &storedRows[lessonId];
                    }
                    lesson->emplace_back(r.get<qint64>(1), r.get<QString>(2));
                  });
  });
  QHash<QString, QStringList> stored;
  stored.reserve(storedRows.size());
  for (auto&& [id, rows] : storedRows.asKeyValueRange()) {
    std::ranges::sort(rows, {}, &std::pair<qint64, QString>::first);
    QStringList& students = stored[id];
    students.reserve(static_cast<qsizetype>(rows.size()));
    for (auto& [_, student] : rows) students << std::move(student);
  }
  // The current active members a read would add, with their group's start.
  struct CurrentMember {
    QString studentId;
    QDateTime joinedAt;
  };
  QHash<QString, std::vector<CurrentMember>> currentOf;
  QHash<QString, QDateTime> groupStartOf;
  FollowUpLocalTimes joinTimes;
  forEachFollowUpChunk(groupIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    const QString ids = sqlIdsTable(part.size());
    for (const auto& g : db.select(StudentGroupsTable::instance(),
                                   ids + u"SELECT g.* FROM ids CROSS JOIN student_groups g ON g.id = ids.id"_s, args))
      groupStartOf.insert(g.id, g.groupStartDate ? *g.groupStartDate : g.createdAt);
    db.forEachRow(ids + u"SELECT m.group_id, m.student_id, m.joined_at FROM ids CROSS JOIN group_members m "
                        "ON m.group_id = ids.id JOIN students st ON st.id = m.student_id WHERE m.left_at IS NULL "
                        "AND st.status = 'active' AND st.is_deleted = 0"_s,
                  args, [&](const RowReader& r) {
                    currentOf[r.get<QString>(0)].push_back({r.get<QString>(1), joinTimes.at(r.get<qint64>(2))});
                  });
  });

  // A lesson whose stored roster already holds every current member covering
  // its day would be left as it is; only the others go through the writing read.
  std::vector<const SessionData*> incomplete;
  for (const auto& s : eligible) {
    const QStringList roster = stored.value(s.id);
    const auto start = groupStartOf.constFind(*s.groupId);
    bool complete = !roster.isEmpty() && start != groupStartOf.cend();
    if (complete) {
      for (const auto& m : currentOf.value(*s.groupId)) {
        if (GroupOperationalBoundary::allowsStudentDate(s.scheduledAt, *start, m.joinedAt, std::nullopt) &&
            !roster.contains(m.studentId)) {
          complete = false;
          break;
        }
      }
    }
    if (complete) rosterOf.insert(s.id, roster);
    else incomplete.push_back(&s);
  }
  if (!incomplete.empty()) {
    auto& rosters = db.dao<GroupSessionRosterDao>();
    db.transaction([&] {
      for (const SessionData* s : incomplete)
        rosterOf.insert(s->id, rosters.ensureRosterWithCurrentMembers(*s->groupId, s->id));
    });
  }
  return rosterOf;
}

std::vector<std::vector<StudentSessionFollowUpProjection>> DailyFollowUpProjectionService::projectionsForSessions(
    const std::vector<SessionData>& sessions) const {
  using namespace Qt::StringLiterals;
  auto& db = database_;
  QHash<QString, QStringList> studentsOf = completeRosters(sessions);

  QStringList sessionIds, groupSessionIds, studentIds;
  QSet<QString> seenSessions, seenStudents;
  for (const auto& s : sessions) {
    if (seenSessions.contains(s.id)) continue;
    seenSessions.insert(s.id);
    sessionIds << s.id;
    if (s.groupId) groupSessionIds << s.id;
    else if (s.studentId && !s.studentId->isEmpty()) studentsOf.insert(s.id, {*s.studentId});
    for (const auto& id : studentsOf.value(s.id)) {
      if (seenStudents.contains(id)) continue;
      seenStudents.insert(id);
      studentIds << id;
    }
  }

  // A long read takes only the columns a projection shows: a whole row would
  // turn each of its stored times into a local one, which costs more than
  // everything else the read does. Deletion flags are read rather than
  // filtered on: a condition on the joined table alone makes SQLite scan all
  // of it into a bloom filter on every run.
  QHash<QString, StudentData> students;
  forEachFollowUpChunk(studentIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) +
                      u"SELECT st.id, st.name, st.parent_phone, st.group_id, st.subject_id "
                      "FROM ids CROSS JOIN students st ON st.id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    StudentData s;
                    s.id = r.get<QString>(0);
                    s.name = r.get<QString>(1);
                    s.parentPhone = r.get<std::optional<QString>>(2);
                    s.groupId = r.get<std::optional<QString>>(3);
                    s.subjectId = r.get<std::optional<QString>>(4);
                    students.insert(s.id, std::move(s));
                  });
  });

  QHash<QString, FollowUpLessonRows> rowsOf;
  forEachFollowUpChunk(groupSessionIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    FollowUpLessonRows* lesson = nullptr;
    QString lessonId;
    db.forEachRow(sqlIdsTable(part.size()) +
                      u"SELECT a.session_id, a.student_id, a.status, a.performance_score, a.is_homework_done, "
                      "a.recitation_score, a.recitation_max_score, a.notes, a.is_deleted FROM ids CROSS JOIN "
                      "group_session_attendance a ON a.session_id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    if (r.get<bool>(8)) return;
                    GroupAttendanceData a;
                    a.sessionId = r.get<QString>(0);
                    // The rows come lesson by lesson: one lookup per lesson.
                    if (lesson == nullptr || a.sessionId != lessonId) {
                      lessonId = a.sessionId;
                      lesson = &rowsOf[lessonId];
                    }
                    a.studentId = r.get<QString>(1);
                    a.status = r.get<QString>(2);
                    a.performanceScore = r.get<std::optional<qint64>>(3);
                    a.isHomeworkDone = r.get<std::optional<bool>>(4);
                    a.recitationScore = r.get<std::optional<qint64>>(5);
                    a.recitationMaxScore = r.get<std::optional<qint64>>(6);
                    a.notes = r.get<std::optional<QString>>(7);
                    const QString student = a.studentId;
                    lesson->attendance.insert(student, std::move(a));
                  });
  });
  QHash<QString, const ExamData*> examById;
  QStringList examIds;
  const bool custom = customFieldsActive(db.dao<FollowUpFieldDao>());
  forEachFollowUpChunk(sessionIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    const QString ids = sqlIdsTable(part.size());
    for (auto& f : db.select(DailyFollowUpsTable::instance(),
                             ids + u"SELECT f.* FROM ids CROSS JOIN daily_follow_ups f ON f.session_id = ids.id "
                                   "WHERE f.is_deleted = 0"_s,
                             args))
      rowsOf[f.sessionId].followUps.insert(f.studentId, std::move(f));
    for (auto& e : db.select(ExamsTable::instance(),
                             ids + u"SELECT e.* FROM ids CROSS JOIN exams e ON e.session_id = ids.id"_s, args)) {
      if (!e.sessionId || e.isDeleted) continue;
      examIds << e.id;
      rowsOf[*e.sessionId].exams.push_back(std::move(e));
    }
    if (custom) {
      for (const auto& v : db.select(FollowUpFieldValuesTable::instance(),
                                     ids + u"SELECT v.* FROM ids CROSS JOIN follow_up_field_values v "
                                           "ON v.session_id = ids.id WHERE v.is_deleted = 0"_s,
                                     args))
        rowsOf[v.sessionId].custom[v.studentId][v.fieldId] = v.value;
    }
  });
  // The scores of those exams, each paired with its exam as read above, of
  // the lessons' students only. A whole exam's scores are mostly saved at
  // once, so their times are turned into local ones once.
  FollowUpLocalTimes times;
  for (const auto& [_, rows] : rowsOf.asKeyValueRange())
    for (const auto& e : rows.exams) examById.insert(e.id, &e);
  forEachFollowUpChunk(examIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) +
                      u"SELECT es.id, es.exam_id, es.student_id, es.score, es.is_absent, es.notes, es.created_at, "
                      "es.updated_at, es.is_deleted, es.deleted_at, es.is_synced, es.workspace_id, "
                      "es.last_modified_by_user_id FROM ids CROSS JOIN exam_scores es ON es.exam_id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    if (r.get<bool>(8)) return;
                    ExamScoreData score;
                    score.studentId = r.get<QString>(2);
                    if (!seenStudents.contains(score.studentId)) return;
                    score.id = r.get<QString>(0);
                    score.examId = r.get<QString>(1);
                    score.score = r.get<std::optional<double>>(3);
                    score.isAbsent = r.get<bool>(4);
                    score.notes = r.get<std::optional<QString>>(5);
                    score.createdAt = times.at(r.get<qint64>(6));
                    score.updatedAt = times.at(r.get<qint64>(7));
                    if (!r.isNull(9)) score.deletedAt = times.at(r.get<qint64>(9));
                    score.isSynced = r.get<bool>(10);
                    score.workspaceId = r.get<std::optional<QString>>(11);
                    score.lastModifiedByUserId = r.get<std::optional<QString>>(12);
                    const ExamData& exam = *examById.value(score.examId);
                    const QString student = score.studentId;
                    rowsOf[*exam.sessionId].results[student].push_back({std::move(score), exam});
                  });
  });

  const QString teacherName = followUpTeacherName(db);
  FollowUpLookups lookups(db);
  static const FollowUpLessonRows noRows;
  std::vector<std::vector<StudentSessionFollowUpProjection>> result;
  result.reserve(sessions.size());
  for (const auto& s : sessions) {
    const auto rows = rowsOf.constFind(s.id);
    result.push_back(assembleFollowUpProjections(s, studentsOf.value(s.id), students, lookups, teacherName,
                                                 rows == rowsOf.cend() ? noRows : *rows));
  }
  return result;
}

}  // namespace quorvi
