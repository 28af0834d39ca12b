#include "core/database/daos/group_session_attendance_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/policies/attendance_write_policy.h"

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Stays well below SQLite's bound-parameter limit.
constexpr qsizetype kAttendanceInChunk = 500;

const GroupSessionAttendanceTable& attendance() { return GroupSessionAttendanceTable::instance(); }

// `alias."column" AS "alias.column"` for every column, so that a joined row
// maps through the table with that prefix.
QString aliasedColumns(const TableInfo& table, const QString& alias) {
  QStringList parts;
  for (const ColumnInfo& col : table.columns())
    parts << alias + u".\""_s + col.sqlName + u"\" AS \""_s + alias + u'.' + col.sqlName + u'"';
  return parts.join(u", "_s);
}

const QString& detailsSelect() {
  static const QString sql = u"SELECT "_s + aliasedColumns(GroupSessionAttendanceTable::instance(), u"a"_s) +
                             u", "_s + aliasedColumns(StudentsTable::instance(), u"st"_s) + u", "_s +
                             aliasedColumns(SessionsTable::instance(), u"s"_s) + u", "_s +
                             aliasedColumns(StudentGroupsTable::instance(), u"g"_s) +
                             // CROSS JOIN keeps the records the outer loop, read in
                             // their time order from idx_attendance_created_at: led by
                             // the lessons' indexes, the planner sorted every record of
                             // the account to give the newest few.
                             u" FROM group_session_attendance a "
                             u"CROSS JOIN students st ON st.id = a.student_id "
                             u"CROSS JOIN sessions s ON s.id = a.session_id "
                             u"LEFT JOIN student_groups g ON g.id = s.group_id "
                             u"WHERE a.is_deleted = 0 AND st.is_deleted = 0 AND s.is_deleted = 0"_s;
  return sql;
}

template <class F>
void forEachChunk(const QStringList& ids, F&& body) {
  for (qsizetype from = 0; from < ids.size(); from += kAttendanceInChunk) body(ids.mid(from, kAttendanceInChunk));
}

}  // namespace

qint64 GroupSessionAttendanceDao::upsertAttendance(const GroupSessionAttendanceCompanion& input) {
  if (!input.sessionId.present() || !input.studentId.present())
    throw LessonArgumentError(u"An attendance write requires sessionId and studentId"_s);
  const QString sessionId = input.sessionId.value();
  const QString studentId = input.studentId.value();

  const auto session = db().dao<SessionDao>().getSessionById(sessionId);
  const bool writable = session && !session->isDeleted &&
                        AttendanceWritePolicy::canWriteForSessionStatus(session->status) &&
                        GroupOperationalSessionFilter(db()).allowsStudentAttendanceEntry(*session, studentId);
  if (!writable) throw LessonStateError(u"Attendance is not writable for this session"_s);

  return db().transaction([&]() -> qint64 {
    const auto existing = db().scalar(
        "SELECT id FROM group_session_attendance WHERE session_id = ? AND student_id = ?", {sessionId, studentId});
    GroupSessionAttendanceCompanion c = input;
    // A scan after an undo must bring the row back: a write that says
    // nothing about deletion makes the row live again.
    if (!c.isDeleted.present()) c.isDeleted = false;
    if (!c.isDeleted.value() && !c.deletedAt.present()) c.deletedAt = std::optional<QDateTime>();
    if (!existing) {
      c.id = SessionChildIdentity::attendanceId(sessionId, studentId);
      return db().insert(attendance(), c);
    }
    c.id = Value<QString>::absent();
    return db().update(attendance(), c, "id = ?", {existing->toText()});
  });
}

std::optional<GroupAttendanceData> GroupSessionAttendanceDao::getById(const QString& id) {
  return db().selectFirst(attendance(), "SELECT * FROM group_session_attendance WHERE id = ?", {id});
}

std::vector<GroupAttendanceData> GroupSessionAttendanceDao::getAttendanceForSession(const QString& sessionId) {
  return db().select(attendance(), "SELECT * FROM group_session_attendance WHERE session_id = ? AND is_deleted = 0",
                     {sessionId});
}

std::vector<GroupAttendanceData> GroupSessionAttendanceDao::getAttendanceForSessions(const QStringList& sessionIds) {
  std::vector<GroupAttendanceData> rows;
  forEachChunk(sessionIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    auto chunk = db().select(attendance(),
                             u"SELECT * FROM group_session_attendance WHERE is_deleted = 0 AND session_id IN ("_s +
                                 sqlPlaceholders(part.size()) + u')',
                             args);
    rows.insert(rows.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
  });
  return rows;
}

std::vector<GroupAttendanceData> GroupSessionAttendanceDao::getAttendanceForStudent(const QString& studentId) {
  return db().select(attendance(), "SELECT * FROM group_session_attendance WHERE student_id = ? AND is_deleted = 0",
                     {studentId});
}

QHash<QString, AttendanceSessionSummary> GroupSessionAttendanceDao::getAttendanceSummaryForSessions(
    const QStringList& sessionIds) {
  QHash<QString, AttendanceSessionSummary> out;
  forEachChunk(sessionIds, [&](const QStringList& part) {
    SqlArgs args;
    appendTextArgs(args, part);
    db().forEachRow(u"SELECT session_id, status FROM group_session_attendance WHERE is_deleted = 0 "
                    u"AND session_id IN ("_s +
                        sqlPlaceholders(part.size()) + u')',
                    args, [&](const RowReader& r) {
                      AttendanceSessionSummary& s = out[r.value(0).toText()];
                      const QString status = r.value(1).toText();
                      if (status == u"attended") ++s.attended;
                      else if (status == u"absent") ++s.absent;
                      else if (status == u"excused") ++s.excused;
                      else if (status == u"late") ++s.late;
                      else ++s.other;
                    });
  });
  return out;
}

std::vector<AttendanceRecordWithDetails> GroupSessionAttendanceDao::detailsWhere(const QString& condition,
                                                                                 const SqlArgs& args, int limit) {
  // A lesson and its group repeat on every row of the lesson: each is read
  // from the result once and then shared.
  struct Lesson {
    SessionData session;
    std::optional<StudentGroupData> group;
    bool eligible = false;
  };
  QHash<QString, Lesson> lessons;
  // So does a student on every row of theirs.
  QHash<QString, StudentData> students;
  // A record holds four whole rows: a deque gathers them without moving
  // them as it grows, and each moves once into the result.
  std::deque<AttendanceRecordWithDetails> joined;
  // Rows of one scan share their second: the later insert comes first.
  QString sql = detailsSelect() + condition + u" ORDER BY a.created_at DESC, a.rowid DESC"_s;
  if (limit >= 0) sql += u" LIMIT "_s + QString::number(limit);
  int groupIdAt = -1;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    if (groupIdAt < 0) groupIdAt = r.indexOf(u"g.id");
    GroupAttendanceData row = attendance().map(r, u"a");
    // The join makes the row's session id the lesson's.
    auto lesson = lessons.find(row.sessionId);
    if (lesson == lessons.end()) {
      Lesson fresh{SessionsTable::instance().map(r, u"s"), std::nullopt};
      if (!r.isNull(groupIdAt)) fresh.group = StudentGroupsTable::instance().map(r, u"g");
      lesson = lessons.insert(row.sessionId, std::move(fresh));
    }
    auto student = students.find(row.studentId);
    if (student == students.end()) student = students.insert(row.studentId, StudentsTable::instance().map(r, u"st"));
    joined.emplace_back(std::move(row), *student, lesson->session, lesson->group);
  });
  std::vector<AttendanceRecordWithDetails> kept;
  if (joined.empty()) return kept;

  // The window depends on the lesson alone, never on the student: one pair
  // per lesson answers for all of its rows.
  std::vector<AttendancePairIn> pairs;
  pairs.reserve(lessons.size());
  for (const Lesson& lesson : std::as_const(lessons)) pairs.push_back({lesson.session, QString()});
  for (const AttendancePair& pair : GroupOperationalSessionFilter(db()).eligibleAttendancePairs(pairs))
    lessons[pair.sessionId].eligible = true;
  kept.reserve(joined.size());
  for (auto& rec : joined)
    if (lessons.constFind(rec.session.id)->eligible) kept.push_back(std::move(rec));
  return kept;
}

std::vector<AttendanceRecordWithDetails> GroupSessionAttendanceDao::getTodayAttendanceWithDetails() {
  const QDateTime now = clock_();
  return detailsWhere(u" AND a.created_at >= ? AND a.created_at < ?"_s,
                      {SessionDao::startOfDay(now), SessionDao::endOfDay(now)});
}

std::vector<AttendanceRecordWithDetails> GroupSessionAttendanceDao::getAllAttendanceWithDetails() {
  return detailsWhere({}, {});
}

std::vector<AttendanceRecordWithDetails> GroupSessionAttendanceDao::getLatestAttendanceWithDetails(int limit) {
  return detailsWhere({}, {}, std::max(limit, 0));
}

qint64 GroupSessionAttendanceDao::applyRemoteUpsert(const GroupSessionAttendanceCompanion& c) {
  db().insertOnConflictUpdate(attendance(), c);
  return db().lastInsertRowId();
}

}  // namespace quorvi
