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
#include "core/utils/group_operational_boundary.h"
#include "core/utils/log.h"
#include "core/database/tables/scheduling_tables.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <optional>

namespace quorvi {

namespace {

// Many rosters written in turn, a bounded transaction per batch. Their ids
// are random, so each batch dirties pages all over the roster's id index:
// the pages stay in memory from one batch to the next, and the file takes
// them in a checkpoint every few batches instead of one after each commit,
// which wrote most of the same pages again. The connection's settings come
// back at the end.
class RosterRewritePass {
public:
  explicit RosterRewritePass(DatabaseConnection& db) : db_(db) {
    // Inside a caller's transaction nothing could be checkpointed.
    if (db_.inTransaction()) return;
    cacheSize_ = db_.scalar("PRAGMA cache_size")->toInt64();
    autoCheckpoint_ = db_.scalar("PRAGMA wal_autocheckpoint")->toInt64();
    active_ = true;
    db_.execute("PRAGMA cache_size = -65536");
    (void)db_.query("PRAGMA wal_autocheckpoint = 0");
  }
  RosterRewritePass(const RosterRewritePass&) = delete;
  RosterRewritePass& operator=(const RosterRewritePass&) = delete;
  ~RosterRewritePass() {
    if (!active_) return;
    // Also after a failed batch: the committed ones still reach the file.
    try {
      checkpoint();
    } catch (const std::exception& e) {
      logEvent(u"DB", {{u"event", QStringLiteral("roster_checkpoint_failed")}, {u"error", QString::fromUtf8(e.what())}});
    }
    try {
      db_.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize_));
      (void)db_.query(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(autoCheckpoint_));
    } catch (const std::exception& e) {
      logEvent(u"DB", {{u"event", QStringLiteral("roster_settings_restore_failed")},
                       {u"error", QString::fromUtf8(e.what())}});
    }
  }

  void batchWritten() {
    if (active_ && ++batches_ % kBatchesPerCheckpoint == 0) checkpoint();
  }

private:
  // About 3,500 pages a batch: the log stays near 60 MB, and another
  // connection's commit meanwhile checkpoints no more than that.
  static constexpr int kBatchesPerCheckpoint = 4;

  // Passive: readers and writers of other connections go on meanwhile.
  void checkpoint() { (void)db_.query("PRAGMA wal_checkpoint(PASSIVE)"); }

  DatabaseConnection& db_;
  bool active_ = false;
  qint64 cacheSize_ = 0;
  qint64 autoCheckpoint_ = 0;
  int batches_ = 0;
};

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

  /// Null when there is no such group; valid while this object lives.
  const StudentGroupData* group(const std::optional<QString>& id) {
    if (!id) return nullptr;
    auto found = groups_.constFind(*id);
    if (found == groups_.cend())
      found = groups_.insert(
          *id, db_.selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?", {*id}));
    return found->has_value() ? &**found : nullptr;
  }
  /// A group row read elsewhere, with at least what a projection shows of it.
  void keep(StudentGroupData group) {
    const QString id = group.id;  // the value is moved into an optional first
    groups_.insert(id, std::move(group));
  }
  /// Reads the given groups not yet kept at once, with only what a projection shows of them.
  void prefetchGroups(const QStringList& wanted) {
    using namespace Qt::StringLiterals;
    QStringList ids;
    for (const auto& id : wanted)
      if (!groups_.contains(id)) ids << id;
    for (qsizetype at = 0; at < ids.size(); at += 500) {
      const QStringList part = ids.mid(at, 500);
      SqlArgs args;
      appendTextArgs(args, part);
      for (const auto& id : part) groups_.insert(id, std::nullopt);
      db_.forEachRow(sqlIdsTable(part.size()) + u"SELECT g.id, g.name, g.subject_id, g.whatsapp_group_link FROM ids "
                                                "CROSS JOIN student_groups g ON g.id = ids.id"_s,
                     args, [&](const RowReader& r) {
                       StudentGroupData g;
                       g.id = r.get<QString>(0);
                       g.name = r.get<QString>(1);
                       g.subjectId = r.get<std::optional<QString>>(2);
                       g.whatsappGroupLink = r.get<std::optional<QString>>(3);
                       const QString id = g.id;  // the value is moved into an optional first
                       groups_.insert(id, std::move(g));
                     });
    }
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

// The attendance columns a projection shows, read by followUpAttendanceRow.
const QString kFollowUpAttendanceColumns = QStringLiteral(
    "a.status, a.performance_score, a.is_homework_done, a.recitation_score, a.recitation_max_score, a.notes");

GroupAttendanceData followUpAttendanceRow(const RowReader& r, int first, const QString& sessionId,
                                          const QString& studentId) {
  GroupAttendanceData a;
  a.sessionId = sessionId;
  a.studentId = studentId;
  a.status = r.get<QString>(first);
  a.performanceScore = r.get<std::optional<qint64>>(first + 1);
  a.isHomeworkDone = r.get<std::optional<bool>>(first + 2);
  a.recitationScore = r.get<std::optional<qint64>>(first + 3);
  a.recitationMaxScore = r.get<std::optional<qint64>>(first + 4);
  a.notes = r.get<std::optional<QString>>(first + 5);
  return a;
}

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
  const StudentGroupData* sessionGroup = isGroup ? lookups.group(session.groupId) : nullptr;
  std::vector<StudentSessionFollowUpProjection> result;
  result.reserve(static_cast<size_t>(studentIds.size()));
  for (const auto& id : studentIds) {
    const auto student = students.constFind(id);
    if (student == students.cend()) continue;

    StudentSessionFollowUpProjection p;
    p.sessionId = session.id;
    p.studentId = id;
    p.sessionDate = session.scheduledAt;
    p.isGroupSession = isGroup;
    p.groupId = session.groupId;
    const StudentGroupData* group = sessionGroup ? sessionGroup : lookups.group(student->groupId);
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

// The student columns a projection shows, read by followUpStudentRow.
const QString kFollowUpStudentColumns = QStringLiteral("st.id, st.name, st.parent_phone, st.group_id, st.subject_id");

StudentData followUpStudentRow(const RowReader& r, int first) {
  StudentData s;
  s.id = r.get<QString>(first);
  s.name = r.get<QString>(first + 1);
  s.parentPhone = r.get<std::optional<QString>>(first + 2);
  s.groupId = r.get<std::optional<QString>>(first + 3);
  s.subjectId = r.get<std::optional<QString>>(first + 4);
  return s;
}

// Runs `read` over the ids in parts small enough for one statement's bound values.
template <class F>
void forEachFollowUpChunk(const QStringList& ids, F&& read) {
  constexpr qsizetype chunk = 500;
  for (qsizetype at = 0; at < ids.size(); at += chunk) read(ids.mid(at, chunk));
}

}  // namespace

// Each probe of a large account's student or group lands on a page of its
// own, so the rows met while completing the rosters are kept, not read again.
struct DailyFollowUpProjectionService::RowsReadAhead {
  QHash<QString, StudentData> students;
  std::vector<StudentGroupData> groups;
};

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

QHash<QString, QStringList> DailyFollowUpProjectionService::completeRosters(
    const std::vector<SessionData>& sessions, QHash<QString, QHash<QString, GroupAttendanceData>>& attendanceOf,
    RowsReadAhead& readAhead) const {
  using namespace Qt::StringLiterals;
  auto& db = database_;
  std::vector<const SessionData*> groupLessons;
  QSet<QString> seen;
  QStringList groupIds;
  QSet<QString> seenGroups;
  for (const auto& s : sessions) {
    if (!s.groupId || seen.contains(s.id)) continue;
    seen.insert(s.id);
    groupLessons.push_back(&s);
    if (!seenGroups.contains(*s.groupId)) {
      seenGroups.insert(*s.groupId);
      groupIds << *s.groupId;
    }
  }
  QHash<QString, QStringList> rosterOf;
  for (const auto* s : groupLessons) rosterOf.insert(s->id, {});  // outside its group's window: no students

  // Each group's start (group_start_date, else created_at; deleted groups
  // too), read once for the window and for the members a read would add.
  FollowUpLocalTimes times;
  QHash<QString, QDateTime> groupStartOf;
  forEachFollowUpChunk(groupIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) + u"SELECT g.id, g.group_start_date, g.created_at, g.name, g.subject_id, "
                                             "g.whatsapp_group_link FROM ids "
                                             "CROSS JOIN student_groups g ON g.id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    StudentGroupData g;
                    g.id = r.get<QString>(0);
                    g.name = r.get<QString>(3);
                    g.subjectId = r.get<std::optional<QString>>(4);
                    g.whatsappGroupLink = r.get<std::optional<QString>>(5);
                    groupStartOf.insert(g.id, times.at(r.get<qint64>(r.isNull(1) ? 2 : 1)));
                    readAhead.groups.push_back(std::move(g));
                  });
  });
  // The lessons on or after their group's start, as GroupOperationalSessionFilter::groupEligible keeps them.
  std::vector<const SessionData*> eligible;
  QStringList lessonIds, eligibleGroupIds;
  QSet<QString> seenEligibleGroups;
  for (const auto* s : groupLessons) {
    const auto start = groupStartOf.constFind(*s->groupId);
    if (start == groupStartOf.cend() || !GroupOperationalBoundary::allowsGroupDate(s->scheduledAt, *start)) continue;
    eligible.push_back(s);
    lessonIds << s->id;
    if (!seenEligibleGroups.contains(*s->groupId)) {
      seenEligibleGroups.insert(*s->groupId);
      eligibleGroupIds << *s->groupId;
    }
  }

  // Each lesson's stored roster, then the lessons' live attendance, each
  // row naming its lesson by its place in the list. Two reads: the roster's
  // own index covers the first, and the attendance rows of a lesson lie
  // together, where looking each roster row's up costs a table probe a row.
  // The rosters are put in the order they were written, lesson by lesson:
  // one sort of every row of a long period costs more than the read.
  struct StoredRosterRow {
    qint64 rowid = 0;
    QString studentId;
  };
  std::vector<std::vector<StoredRosterRow>> storedRows(eligible.size());
  std::vector<QHash<QString, GroupAttendanceData>> storedAttendance(eligible.size());
  qsizetype partAt = 0;
  forEachFollowUpChunk(lessonIds, [&](const QStringList& part) {
    SqlArgs args;
    args.reserve(static_cast<size_t>(part.size()) * 2);
    QString values = QStringLiteral("WITH ids(n, id) AS (VALUES ");
    for (qsizetype n = 0; n < part.size(); ++n) {
      values += n == 0 ? u"(?, ?)"_s : u", (?, ?)"_s;
      args.emplace_back(static_cast<qint64>(partAt + n));
      args.emplace_back(part[n]);
    }
    values += u") "_s;
    db.forEachRow(values + u"SELECT ids.n, r.rowid, r.student_id FROM ids "
                           "CROSS JOIN group_session_roster r ON r.session_id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    storedRows[static_cast<size_t>(r.get<qint64>(0))].push_back(
                        {.rowid = r.get<qint64>(1), .studentId = r.get<QString>(2)});
                  });
    db.forEachRow(values + u"SELECT ids.n, a.student_id, a.is_deleted, "_s + kFollowUpAttendanceColumns +
                      u" FROM ids CROSS JOIN group_session_attendance a ON a.session_id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    if (r.get<bool>(2)) return;
                    const auto at = static_cast<size_t>(r.get<qint64>(0));
                    const QString student = r.get<QString>(1);
                    storedAttendance[at].emplace(student, followUpAttendanceRow(r, 3, eligible[at]->id, student));
                  });
    partAt += part.size();
  });
  // The current active members a read would add, with what a projection
  // shows of them: most of the lessons' students are among them.
  struct CurrentMember {
    QString studentId;
    QDateTime joinedAt;
  };
  QHash<QString, std::vector<CurrentMember>> currentOf;
  forEachFollowUpChunk(eligibleGroupIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) + u"SELECT m.group_id, m.joined_at, "_s + kFollowUpStudentColumns +
                      u" FROM ids CROSS JOIN group_members m "
                      "ON m.group_id = ids.id JOIN students st ON st.id = m.student_id WHERE m.left_at IS NULL "
                      "AND st.status = 'active' AND st.is_deleted = 0"_s,
                  args, [&](const RowReader& r) {
                    StudentData student = followUpStudentRow(r, 2);
                    currentOf[r.get<QString>(0)].push_back({student.id, times.at(r.get<qint64>(1))});
                    const QString id = student.id;
                    readAhead.students.insert(id, std::move(student));
                  });
  });

  // A lesson whose stored roster already holds every current member covering
  // its day would be left as it is; only the others go through the writing read.
  // Each group's current members by id, to find a roster's students among them.
  QHash<QString, QHash<QString, qsizetype>> memberIndexOf;
  for (auto&& [group, members] : currentOf.asKeyValueRange()) {
    auto& index = memberIndexOf[group];
    for (size_t i = 0; i < members.size(); ++i) index.insert(members[i].studentId, static_cast<qsizetype>(i));
  }
  std::vector<const SessionData*> incomplete;
  std::vector<bool> onRoster;
  for (size_t at = 0; at < eligible.size(); ++at) {
    const SessionData* s = eligible[at];
    auto* rows = &storedRows[at];
    bool complete = !rows->empty();
    const auto members = currentOf.constFind(*s->groupId);
    if (complete && members != currentOf.cend()) {
      const auto& index = memberIndexOf[*s->groupId];
      onRoster.assign(members->size(), false);
      for (const auto& row : *rows)
        if (const auto at = index.constFind(row.studentId); at != index.cend()) onRoster[static_cast<size_t>(*at)] = true;
      const QDateTime start = groupStartOf.value(*s->groupId);
      for (size_t i = 0; i < members->size() && complete; ++i)
        complete = onRoster[i] ||
                   !GroupOperationalBoundary::allowsStudentDate(s->scheduledAt, start, (*members)[i].joinedAt, std::nullopt);
    }
    if (complete) std::ranges::sort(*rows, {}, &StoredRosterRow::rowid);
    if (!complete) {
      incomplete.push_back(s);
      continue;
    }
    QStringList roster;
    roster.reserve(static_cast<qsizetype>(rows->size()));
    for (auto& row : *rows) roster << row.studentId;
    rosterOf.insert(s->id, std::move(roster));
    // Whole: the rows of students off the roster are never looked up.
    attendanceOf.emplace(s->id, std::move(storedAttendance[at]));
  }
  if (!incomplete.empty()) {
    auto& rosters = db.dao<GroupSessionRosterDao>();
    // Planned a few hundred at a time: a lesson at a time reads the members
    // and the stored rows again for each, and one transaction for a long
    // period holds the write lock longer than other writers wait for it.
    constexpr size_t kRostersPerWrite = 200;
    std::optional<RosterRewritePass> pass;
    if (incomplete.size() > kRostersPerWrite) pass.emplace(db);
    for (size_t at = 0; at < incomplete.size(); at += kRostersPerWrite) {
      const size_t end = std::min(incomplete.size(), at + kRostersPerWrite);
      std::vector<std::pair<QString, QString>> lacking;
      lacking.reserve(end - at);
      for (size_t i = at; i < end; ++i) lacking.emplace_back(*incomplete[i]->groupId, incomplete[i]->id);
      const QHash<QString, QStringList> written = rosters.ensureRostersWithCurrentMembers(lacking);
      for (size_t i = at; i < end; ++i) rosterOf.insert(incomplete[i]->id, written.value(incomplete[i]->id));
      if (pass) pass->batchWritten();
    }
    pass.reset();
    QStringList writtenIds;
    for (const SessionData* s : incomplete) writtenIds << s->id;
    forEachFollowUpChunk(writtenIds, [&](const QStringList& part) {
      SqlArgs args;
      appendTextArgs(args, part);
      db.forEachRow(sqlIdsTable(part.size()) + u"SELECT a.session_id, a.student_id, a.is_deleted, "_s +
                        kFollowUpAttendanceColumns +
                        u" FROM ids CROSS JOIN group_session_attendance a ON a.session_id = ids.id"_s,
                    args, [&](const RowReader& r) {
                      if (r.get<bool>(2)) return;
                      const QString lesson = r.get<QString>(0);
                      const QString student = r.get<QString>(1);
                      attendanceOf[lesson].emplace(student, followUpAttendanceRow(r, 3, lesson, student));
                    });
    });
  }
  return rosterOf;
}

std::vector<std::vector<StudentSessionFollowUpProjection>> DailyFollowUpProjectionService::projectionsForSessions(
    const std::vector<SessionData>& sessions) const {
  using namespace Qt::StringLiterals;
  auto& db = database_;
  QHash<QString, QHash<QString, GroupAttendanceData>> attendanceOf;
  RowsReadAhead readAhead;
  QHash<QString, QStringList> studentsOf = completeRosters(sessions, attendanceOf, readAhead);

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
  QHash<QString, StudentData> students = std::move(readAhead.students);
  QStringList unreadStudentIds;
  for (const auto& id : studentIds)
    if (!students.contains(id)) unreadStudentIds << id;
  forEachFollowUpChunk(unreadStudentIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db.forEachRow(sqlIdsTable(part.size()) + u"SELECT "_s + kFollowUpStudentColumns +
                      u" FROM ids CROSS JOIN students st ON st.id = ids.id"_s,
                  args, [&](const RowReader& r) {
                    StudentData s = followUpStudentRow(r, 0);
                    const QString id = s.id;
                    students.insert(id, std::move(s));
                  });
  });

  QHash<QString, FollowUpLessonRows> rowsOf;
  for (auto&& [id, attendance] : attendanceOf.asKeyValueRange()) rowsOf[id].attendance = std::move(attendance);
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
  for (auto& group : readAhead.groups) lookups.keep(std::move(group));
  QStringList groupIds;
  QSet<QString> seenGroups;
  const auto addGroup = [&](const std::optional<QString>& id) {
    if (id && !seenGroups.contains(*id)) {
      seenGroups.insert(*id);
      groupIds << *id;
    }
  };
  for (const auto& s : sessions) addGroup(s.groupId);
  for (const auto& student : students) addGroup(student.groupId);
  lookups.prefetchGroups(groupIds);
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
