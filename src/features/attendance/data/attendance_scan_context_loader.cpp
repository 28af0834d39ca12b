/*
 * Collects the lessons one student can be marked on at a scan, each with its group name,
 * attendance mark and homework status. The marks and homework are read first into hashes keyed by
 * lesson id. Private lessons and group lessons then go into one list, the group ones only after an
 * eligibility filter chosen by whether the student already has a mark there. The last steps attach
 * the names and marks, keep one entry per lesson and sort by scheduled time. Nothing is caught
 * here, so a database exception goes to the caller.
 */
#include "features/attendance/data/attendance_scan_context_loader.h"

#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/sessions/domain/session.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace quorvi {

namespace {

// A private lesson in one of these statuses counts as marked. With any other status its entry has
// no attendance status and no recorded time.
const QStringList kScanPrivateRecordedStatuses = {SessionStatus::kAttended, SessionStatus::kAbsent,
                                                  SessionStatus::kExcused};

// Only the columns a scan lesson shows or is classified by, read straight
// into the lesson: a student's whole history is read on every scan.
const QString kScanLessonColumns = QStringLiteral(
    "id, student_id, group_id, subject_id, scheduled_at, started_at, ended_at, duration_minutes, status, "
    "session_price, currency, billing_type, billing_cycle_target_sessions, performance_score, homework, notes, "
    "is_recurring, recurring_schedule_id, created_at, session_type, origin_session_id, updated_at");

// A lesson with its last update time, which load shows as the time of the mark on a private
// lesson.
struct ScanLessonRow {
  Session session;
  QDateTime updatedAt;
};

// The database gives 64-bit integers and the lesson holds int, so values must fit an int. Null
// stays unset and does not turn into 0.
std::optional<int> scanLessonNarrow(const std::optional<qint64>& v) {
  return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// Same fields and conversions as the lesson model, in kScanLessonColumns order.
ScanLessonRow scanLessonFromReader(const RowReader& r) {
  // Columns are read by position, 0 to 21. Adding or moving a name in kScanLessonColumns means
  // renumbering here, or a value lands in the wrong field. The decltype arguments keep the read
  // types in step with SessionData.
  ScanLessonRow row;
  Session& s = row.session;
  s.id = r.get<decltype(SessionData::id)>(0);
  s.studentId = r.get<decltype(SessionData::studentId)>(1);
  s.groupId = r.get<decltype(SessionData::groupId)>(2);
  s.subjectId = r.get<decltype(SessionData::subjectId)>(3);
  s.scheduledAt = r.get<decltype(SessionData::scheduledAt)>(4);
  s.startedAt = r.get<decltype(SessionData::startedAt)>(5);
  s.endedAt = r.get<decltype(SessionData::endedAt)>(6);
  s.durationMinutes = scanLessonNarrow(r.get<decltype(SessionData::durationMinutes)>(7));
  s.status = r.get<decltype(SessionData::status)>(8);
  s.sessionPrice = r.get<decltype(SessionData::sessionPrice)>(9);
  s.currency = r.get<decltype(SessionData::currency)>(10);
  s.billingType = r.get<decltype(SessionData::billingType)>(11);
  s.billingCycleTargetSessions = scanLessonNarrow(r.get<decltype(SessionData::billingCycleTargetSessions)>(12));
  s.performanceScore = scanLessonNarrow(r.get<decltype(SessionData::performanceScore)>(13));
  s.homework = r.get<decltype(SessionData::homework)>(14);
  s.notes = r.get<decltype(SessionData::notes)>(15);
  s.isRecurring = r.get<decltype(SessionData::isRecurring)>(16);
  s.recurringScheduleId = r.get<decltype(SessionData::recurringScheduleId)>(17);
  s.createdAt = r.get<decltype(SessionData::createdAt)>(18);
  s.sessionType = SessionType::parse(r.get<decltype(SessionData::sessionType)>(19));
  s.originSessionId = r.get<decltype(SessionData::originSessionId)>(20);
  row.updatedAt = r.get<decltype(SessionData::updatedAt)>(21);
  return row;
}

std::vector<ScanLessonRow> readScanLessons(DatabaseConnection& db, const QString& where, const SqlArgs& args) {
  std::vector<ScanLessonRow> rows;
  // The condition is joined into the SQL as text, so it should hold only fixed SQL and
  // placeholders, with the values in args.
  db.forEachRow(QStringLiteral("SELECT ") + kScanLessonColumns + QStringLiteral(" FROM sessions WHERE ") + where, args,
                [&](const RowReader& r) { rows.push_back(scanLessonFromReader(r)); });
  return rows;
}

// The eligibility filters read only the id, owner, group and time of a lesson.
std::vector<ScanLessonRow> keepScanLessons(std::vector<ScanLessonRow> rows,
                                           const std::function<std::vector<SessionData>(const std::vector<SessionData>&)>& filter) {
  std::vector<SessionData> probes;
  probes.reserve(rows.size());
  for (const ScanLessonRow& row : rows) {
    // Only these four fields are filled. A filter that starts to read another one would see its
    // default value until it is copied here too.
    SessionData probe;
    probe.id = row.session.id;
    probe.studentId = row.session.studentId;
    probe.groupId = row.session.groupId;
    probe.scheduledAt = row.session.scheduledAt;
    probes.push_back(std::move(probe));
  }
  // Only the ids of the filter's answer are used, so the order comes from the input: for rows a,
  // b, c and an answer of c, a, the result is a, c.
  QSet<QString> kept;
  for (const SessionData& probe : filter(probes)) kept.insert(probe.id);
  std::vector<ScanLessonRow> out;
  out.reserve(kept.size());
  for (ScanLessonRow& row : rows)
    if (kept.contains(row.session.id)) out.push_back(std::move(row));
  return out;
}

}  // namespace

std::vector<AttendanceScanSession> AttendanceScanContextLoader::load(const Student& student) {
  // 1-2. The student's groups: every membership row, left ones included,
  // and the groups the student lists.
  QSet<QString> groupIds;
  for (const SqlRow& row : db_.query("SELECT DISTINCT group_id FROM group_members WHERE student_id = ?", {student.id}))
    groupIds.insert(row.at(0).toText());
  // The set drops repeats, so a group found both in the memberships and in the student's own list
  // is queried once.
  for (const QString& groupId : student.groupIds) groupIds.insert(groupId);

  // 3. Live attendance rows, by lesson (at most one per lesson and student):
  // only the mark and its time are shown.
  struct ScanMark {
    decltype(GroupAttendanceData::status) status;
    decltype(GroupAttendanceData::createdAt) createdAt;
  };
  QHash<QString, ScanMark> attendanceBySession;
  db_.forEachRow("SELECT session_id, status, created_at FROM group_session_attendance "
                 "WHERE student_id = ? AND is_deleted = 0",
                 {student.id}, [&](const RowReader& r) {
                   // Keyed by lesson id. The presence of a key also decides below which filter a
                   // group lesson goes through.
                   attendanceBySession.insert(r.get<decltype(GroupAttendanceData::sessionId)>(0),
                                              ScanMark{r.get<decltype(GroupAttendanceData::status)>(1),
                                                       r.get<decltype(GroupAttendanceData::createdAt)>(2)});
                 });

  // 4. Homework of the live follow-up rows.
  QHash<QString, std::optional<HomeworkStatus>> homeworkBySession;
  // Read for private and group lessons alike, since both get their homework status from this hash.
  db_.forEachRow("SELECT session_id, homework FROM daily_follow_ups WHERE student_id = ? AND is_deleted = 0",
                 {student.id}, [&](const RowReader& r) {
                   homeworkBySession.insert(r.get<decltype(DailyFollowUpData::sessionId)>(0),
                                            homeworkStatusFromName(r.get<decltype(DailyFollowUpData::homework)>(1)));
                 });

  // 5. Private lessons.
  std::vector<ScanLessonRow> lessons = readScanLessons(
      db_, QStringLiteral("student_id = ? AND group_id IS NULL AND is_deleted = 0"), {student.id});

  // 6. Group lessons of those groups and of the lessons the student has a
  // row on. Two queries, each on its own index: the groups' lessons, then
  // the recorded lessons of other groups (usually none).
  if (!groupIds.isEmpty() || !attendanceBySession.isEmpty()) {
    // Kept apart because the filters differ: a lesson with a live mark only has to pass the group
    // check, the others are checked for this student.
    std::vector<ScanLessonRow> recorded;
    std::vector<ScanLessonRow> others;
    QSet<QString> seen;
    // Sorts the rows of either query into the two lists. It takes them by value so that they can
    // be moved, not copied.
    const auto take = [&](std::vector<ScanLessonRow> rows) {
      for (ScanLessonRow& row : rows) {
        // Rows without a group are skipped, as the private lessons are already in the list. The
        // seen set keeps a lesson from being added twice.
        if (!row.session.groupId || seen.contains(row.session.id)) continue;
        seen.insert(row.session.id);
        (attendanceBySession.contains(row.session.id) ? recorded : others).push_back(std::move(row));
      }
    };
    // A student can have marks and no groups, so this query needs its own check against an empty
    // IN list.
    if (!groupIds.isEmpty()) {
      const QStringList groups(groupIds.begin(), groupIds.end());
      SqlArgs args;
      appendTextArgs(args, groups);
      take(readScanLessons(db_, QStringLiteral("is_deleted = 0 AND group_id IN (") + sqlPlaceholders(groups.size()) + u')',
                           args));
    }
    // Must run after the first take, which fills seen. With group G1 and marks on s1 in G1 and s9
    // in G2, s1 has been seen and only s9 is asked for.
    QStringList elsewhere;
    for (auto it = attendanceBySession.constBegin(); it != attendanceBySession.constEnd(); ++it)
      if (!seen.contains(it.key())) elsewhere << it.key();
    if (!elsewhere.isEmpty()) {
      SqlArgs args;
      appendTextArgs(args, elsewhere);
      // Marked lessons that are private or deleted also end up in elsewhere, and these conditions
      // drop them. What comes back has a mark by construction, so take puts it in recorded.
      take(readScanLessons(db_,
                           QStringLiteral("is_deleted = 0 AND group_id IS NOT NULL AND id IN (") +
                               sqlPlaceholders(elsewhere.size()) + u')',
                           args));
    }
    const GroupOperationalSessionFilter filter(db_);
    // The returned vector lives until the loop ends, so its rows can be moved out.
    for (ScanLessonRow& row : keepScanLessons(std::move(recorded), [&](const std::vector<SessionData>& probes) {
           return filter.groupEligible(probes);
         }))
      lessons.push_back(std::move(row));
    // These lessons have no mark yet, so the filter also gets the student's id, to decide whether
    // this student may be entered on them.
    for (ScanLessonRow& row : keepScanLessons(std::move(others), [&](const std::vector<SessionData>& probes) {
           return filter.studentEligibleForEntry(probes, student.id);
         }))
      lessons.push_back(std::move(row));
  }

  // 7. Group names, deleted groups included.
  QSet<QString> lessonGroups;
  for (const ScanLessonRow& row : lessons)
    if (row.session.groupId) lessonGroups.insert(*row.session.groupId);
  QHash<QString, QString> groupNames;
  // When the list has only private lessons there is no name to fetch and the query is skipped.
  if (!lessonGroups.isEmpty()) {
    const QStringList ids(lessonGroups.begin(), lessonGroups.end());
    SqlArgs args;
    appendTextArgs(args, ids);
    for (const SqlRow& row :
         db_.query(QStringLiteral("SELECT id, name FROM student_groups WHERE id IN (") + sqlPlaceholders(ids.size()) +
                       u')',
                   args))
      groupNames.insert(row.at(0).toText(), row.at(1).toText());
  }

  // 8. One entry per lesson id, a later one replacing an earlier one.
  QHash<QString, std::size_t> position;
  // Maps a lesson id to its index in out. Entries are only appended or overwritten during the
  // loop, so the indexes stay valid; sorting has to wait until after it.
  position.reserve(static_cast<qsizetype>(lessons.size()));
  std::vector<AttendanceScanSession> out;
  out.reserve(lessons.size());
  for (ScanLessonRow& row : lessons) {
    AttendanceScanSession entry;
    // A copy, because the session is moved into the entry before the id is used for the last time.
    const QString id = row.session.id;
    if (row.session.groupId) {
      // A group id with no row in student_groups leaves the name unset.
      if (const auto name = groupNames.constFind(*row.session.groupId); name != groupNames.constEnd())
        entry.groupName = *name;
      // Group lessons take their mark from the attendance row and never from the lesson's own
      // status.
      if (const auto mark = attendanceBySession.constFind(id); mark != attendanceBySession.constEnd()) {
        entry.attendanceStatus = mark->status;
        entry.recordedAt = mark->createdAt;
      }
    } else if (kScanPrivateRecordedStatuses.contains(row.session.status)) {
      // A private lesson has no use for an attendance row here: its own status is the mark.
      entry.attendanceStatus = row.session.status;
      entry.recordedAt = row.updatedAt;
    }
    // A lesson without a live follow-up row gets an unset homework status.
    entry.homeworkStatus = homeworkBySession.value(id);
    entry.session = std::move(row.session);
    // The later entry takes over the earlier one's place, so the list neither grows nor changes
    // its order.
    if (const auto seen = position.constFind(id); seen != position.constEnd()) {
      out[*seen] = std::move(entry);
    } else {
      position.insert(id, out.size());
      out.push_back(std::move(entry));
    }
  }
  // Earliest lesson first. The stable sort keeps the order of collection for equal times: private
  // lessons, then marked group lessons, then the other group lessons. A private and a group lesson
  // both at 16:00 therefore show the private one first.
  std::stable_sort(out.begin(), out.end(), [](const AttendanceScanSession& a, const AttendanceScanSession& b) {
    return a.session.scheduledAt < b.session.scheduledAt;
  });
  return out;
}

}  // namespace quorvi
