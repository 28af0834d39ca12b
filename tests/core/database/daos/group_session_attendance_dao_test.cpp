/*
 * Checks how attendance of group lessons is written, read and listed in the log.
 * upsertAttendance() first decides whether the lesson may take an entry and files the row under an
 * id derived from lesson and student, while applyRemoteUpsert() goes by the id it is given. An
 * undone scan stays in the table as a deleted row, which a new scan revives. The list reads and
 * status counts skip such rows, but getById() returns them. Further tests look at the query plan
 * behind the log and at a watched lesson query that must follow attendance writes.
 */
#include "core/database/daos/group_session_attendance_dao.h"

#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/database_exceptions.h"
#include "core/database/identity/session_child_identity.h"

#include "lesson_fixture.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Gives each test a group g that starts on 5 March 2024 and a student s4 who belongs to no group,
// beside the fixture's own students.
class GroupSessionAttendanceDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    dao().setClock(clock.fn());
    addGroup(u"g"_s, at(2024, 3, 5));
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dalia')");
  }
  GroupSessionAttendanceDao& dao() { return c().dao<GroupSessionAttendanceDao>(); }
  // Sets only lesson, student and status. The tests for kept and revived rows depend on the other
  // fields being unset, since an update treats an unset field differently from one given a value.
  static GroupSessionAttendanceCompanion entry(const QString& session, const QString& student,
                                               const QString& status = u"attended"_s) {
    auto a = GroupSessionAttendanceCompanion::insert(session, student);
    a.status = status;
    return a;
  }
  qint64 rows() { return c().scalar("SELECT COUNT(*) FROM group_session_attendance")->toInt64(); }
  // Turns the outcome of a write into text, so that a table of cases can check success and refusal
  // with one expectation. Only LessonStateError is caught; another exception type fails the test.
  QString errorOf(const GroupSessionAttendanceCompanion& a) {
    try {
      dao().upsertAttendance(a);
    } catch (const LessonStateError& e) {
      return QString::fromUtf8(e.what());
    }
    return u"<written>"_s;
  }
  // The log selects and orders rows by created_at, so the tests place a row in time by setting
  // that column directly.
  void setCreatedAt(const QString& session, const QString& student, const QDateTime& when) {
    c().execute("UPDATE group_session_attendance SET created_at = ? WHERE session_id = ? AND student_id = ?",
                {when, session, student});
  }
};

TEST_F(GroupSessionAttendanceDaoTest, UpsertIsRefusedWhereNoEntryMayBeWritten) {
  // Leaving counts by the day, not the hour: s1 leaves at 08:00 on 10 March, and even lesson l10
  // at 07:00 that morning is refused. s2 leaves on the 11th and so may still be recorded on the
  // 10th.
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 5), at(2024, 3, 10, 8));  // left on the lesson day
  addMember(u"g"_s, u"s2"_s, at(2024, 3, 5), at(2024, 3, 11, 8));  // left the day after
  addMember(u"g"_s, u"s3"_s, at(2024, 3, 11));                     // joined after: may still get an entry
  // The refusals share one text, including the one for an unknown lesson id, so the message does
  // not tell them apart.
  const QString refused = u"Attendance is not writable for this session"_s;
  struct Case {
    const char* name;
    Lesson lesson;
    QString student;
    bool writable;
  };
  const std::vector<Case> cases{
      {"scheduled", {u"l1"_s, at(2024, 3, 10, 9), u"g"_s}, u"s2"_s, true},
      {"attended", {u"l2"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"attended"_s}, u"s2"_s, true},
      {"absent", {u"l3"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"absent"_s}, u"s2"_s, true},
      {"excused", {u"l4"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"excused"_s}, u"s2"_s, true},
      {"cancelled", {u"l5"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"cancelled"_s}, u"s2"_s, false},
      {"postponed", {u"l6"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"postponed"_s}, u"s2"_s, false},
      {"late is no lesson status", {u"l7"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"late"_s}, u"s2"_s, false},
      {"soft-deleted lesson", {u"l8"_s, at(2024, 3, 10, 9), u"g"_s, {}, u"scheduled"_s, true}, u"s2"_s, false},
      {"before the group's start", {u"l9"_s, at(2024, 3, 4, 23, 59), u"g"_s}, u"s2"_s, false},
      {"left on the lesson day", {u"l10"_s, at(2024, 3, 10, 7), u"g"_s}, u"s1"_s, false},
      {"joined after the lesson", {u"l11"_s, at(2024, 3, 10, 9), u"g"_s}, u"s3"_s, true},
      {"no membership row", {u"l12"_s, at(2024, 3, 10, 9), u"g"_s}, u"s4"_s, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    addLesson(k.lesson);
    // Counted anew for each case, because the rows of earlier writable cases stay in the table.
    const qint64 before = rows();
    EXPECT_EQ(errorOf(entry(k.lesson.id, k.student)), k.writable ? u"<written>"_s : refused);
    EXPECT_EQ(rows(), before + (k.writable ? 1 : 0));
  }
  // An unknown lesson is turned away by the same check as an unwritable one, before a foreign key
  // could fail.
  EXPECT_EQ(errorOf(entry(u"nowhere"_s, u"s2"_s)), refused);
  // Lesson l1 does take entries, so the error can only come from the missing student id. It has a
  // type of its own, apart from the refusals above.
  EXPECT_THROW(dao().upsertAttendance(GroupSessionAttendanceCompanion{.sessionId = u"l1"_s}), LessonArgumentError);
  // A student with no students row fails on the foreign key and writes nothing.
  const qint64 before = rows();
  // Lesson l12 accepted an entry above, so this write gets past the lesson check and fails only in
  // the database.
  EXPECT_THROW(dao().upsertAttendance(entry(u"l12"_s, u"ghost"_s)), SqliteException);
  EXPECT_EQ(rows(), before);
}

TEST_F(GroupSessionAttendanceDaoTest, UpsertKeepsOneRowPerPairAndBringsAnUndoneRowBack) {
  addLesson({.id = u"l"_s, .when = at(2024, 3, 10, 9), .group = u"g"_s});
  auto first = entry(u"l"_s, u"s1"_s, u"late"_s);
  // Given in order to be ignored: the row must be filed under the id derived from the pair.
  first.id = u"caller-id"_s;
  first.performanceScore = std::optional<qint64>(4);
  EXPECT_GT(dao().upsertAttendance(first), 0);
  const QString pairId = SessionChildIdentity::attendanceId(u"l"_s, u"s1"_s);
  ASSERT_TRUE(dao().getById(pairId));
  EXPECT_FALSE(dao().getById(u"caller-id"_s));
  // The caller set no payment status, so this is the default of a new row.
  EXPECT_EQ(dao().getById(pairId)->paymentStatus, u"pending"_s);

  // A second write of the pair updates its columns only.
  EXPECT_EQ(dao().upsertAttendance(entry(u"l"_s, u"s1"_s, u"absent"_s)), 1);
  auto row = *dao().getById(pairId);
  EXPECT_EQ(row.status, u"absent"_s);
  // The second companion left the score unset, so the 4 from the first write must survive.
  EXPECT_EQ(row.performanceScore, std::optional<qint64>(4));

  // Undo of a scan, then a new scan: the row is live again and listed.
  c().execute("UPDATE group_session_attendance SET is_deleted = 1, deleted_at = ? WHERE id = ?",
              {at(2024, 3, 10, 9, 5), pairId});
  ASSERT_TRUE(dao().getAttendanceForSession(u"l"_s).empty());
  // The companion says nothing about deletion, yet the write has to clear both isDeleted and
  // deletedAt. Otherwise the new scan would report success and still be missing from
  // getAttendanceForSession().
  EXPECT_EQ(dao().upsertAttendance(entry(u"l"_s, u"s1"_s)), 1);
  row = *dao().getById(pairId);
  EXPECT_FALSE(row.isDeleted);
  EXPECT_EQ(row.deletedAt, std::nullopt);
  ASSERT_EQ(dao().getAttendanceForSession(u"l"_s).size(), 1u);
  // The first write, the update, the undo and the new scan all used the same row.
  EXPECT_EQ(rows(), 1);

  // A write that itself deletes the row is taken as it says.
  auto undo = entry(u"l"_s, u"s1"_s);
  // An explicit deletion flag wins over the revival that a companion without one brings about.
  undo.isDeleted = true;
  undo.deletedAt = std::optional(at(2024, 3, 10, 9, 6));
  EXPECT_EQ(dao().upsertAttendance(undo), 1);
  EXPECT_TRUE(dao().getById(pairId)->isDeleted);
}

TEST_F(GroupSessionAttendanceDaoTest, ReadsAndStatusCountsSkipDeletedRows) {
  for (const char* id : {"a", "b", "c"})
    addLesson({.id = QString::fromLatin1(id), .when = at(2024, 3, 10, 9), .group = u"g"_s});
  addAttendance(u"a"_s, u"s1"_s, false, u"attended"_s);
  addAttendance(u"a"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"a"_s, u"s3"_s, false, u"postponed"_s);
  addAttendance(u"b"_s, u"s1"_s, false, u"excused"_s);
  addAttendance(u"b"_s, u"s2"_s, true, u"absent"_s);

  EXPECT_TRUE(dao().getAttendanceForSessions({}).empty());
  EXPECT_TRUE(dao().getAttendanceSummaryForSessions({}).isEmpty());
  // Lesson a has three live rows, b has one beside its deleted one, and c has none: 4 in all.
  EXPECT_EQ(dao().getAttendanceForSessions({u"a"_s, u"b"_s, u"c"_s}).size(), 4u);
  EXPECT_EQ(dao().getAttendanceForStudent(u"s2"_s).size(), 1u);
  EXPECT_EQ(dao().getAttendanceForSession(u"b"_s).size(), 1u);
  EXPECT_TRUE(dao().getById(u"b:s2"_s)->isDeleted);  // by id, deleted rows too

  const auto summary = dao().getAttendanceSummaryForSessions({u"a"_s, u"b"_s, u"c"_s});
  // Only a and b have an entry. A lesson without attendance is left out of the summary instead of
  // being listed with zeros, so a reader has to expect missing keys.
  ASSERT_EQ(summary.size(), 2);
  // The status "postponed" has no counter of its own here and falls under other, so nothing is
  // lost from the total: 1 + 1 + 1 = 3.
  EXPECT_EQ(summary.value(u"a"_s), (AttendanceSessionSummary{.attended = 1, .late = 1, .other = 1}));
  EXPECT_EQ(summary.value(u"b"_s), (AttendanceSessionSummary{.excused = 1}));
  EXPECT_EQ(summary.value(u"a"_s).total(), 3);
  EXPECT_FALSE(summary.contains(u"c"_s));
}

TEST_F(GroupSessionAttendanceDaoTest, TodaysLogIsHalfOpenAndLeavesOutWhatMustNotShow) {
  // Cairo had no local midnight on 2024-04-26: the day starts at 01:00.
  ScopedTimeZone zone("Africa/Cairo");
  // Both bounds come from the calendar. This day runs from 01:00 to the next midnight, only 23
  // hours, so adding 24 hours to its start would reach into the 27th.
  const QDateTime start = QDate(2024, 4, 26).startOfDay();
  const QDateTime tomorrow = QDate(2024, 4, 27).startOfDay();
  // Twelve hours after 01:00 is 13:00 local time, well inside the day.
  clock.set(start.addSecs(12 * 3600));
  // Its start is the day's first instant: a plain 00:00 does not exist that
  // day and would be stored as no start at all.
  addGroup(u"late"_s, start);
  c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('gone', '1', 'Dana', 1)");
  addLesson({.id = u"old"_s, .when = at(2024, 3, 20, 9), .group = u"g"_s});  // its own date does not matter
  // At 09:00 on the 25th, the day before group "late" starts.
  addLesson({.id = u"early"_s, .when = at(2024, 4, 25, 9), .group = u"late"_s});
  addLesson({.id = u"deleted"_s, .when = at(2024, 3, 20, 9), .group = u"g"_s, .deleted = true});
  addLesson({.id = u"private"_s, .when = at(2024, 3, 20, 9), .student = u"s1"_s});
  struct Row {
    const char* session;
    const char* student;
    QDateTime created;
  };
  const std::vector<Row> written{
      {"old", "s1", start},                   // first second of today: in
      {"old", "s2", start.addSecs(-1)},       // yesterday's last second: out
      {"old", "s3", tomorrow},                // tomorrow's first second: out
      {"old", "gone", start.addSecs(60)},     // deleted student: out
      {"deleted", "s1", start.addSecs(60)},   // deleted lesson: out
      {"early", "s1", start.addSecs(120)},    // before its group's start: out
      {"private", "s1", start.addSecs(180)},  // no group: out
  };
  for (const auto& w : written) {
    addAttendance(QString::fromLatin1(w.session), QString::fromLatin1(w.student));
    setCreatedAt(QString::fromLatin1(w.session), QString::fromLatin1(w.student), w.created);
  }
  const auto today = dao().getTodayAttendanceWithDetails();
  // Each of the six other rows breaks exactly one condition, so a condition lost from the query
  // shows up as an extra row.
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today[0].attendance.studentId, u"s1"_s);
  EXPECT_EQ(today[0].student.name, u"Ali"_s);
  EXPECT_EQ(today[0].session.id, u"old"_s);
  ASSERT_TRUE(today[0].group);
  EXPECT_EQ(today[0].group->name, u"Group g"_s);

  // All days: newest first, the same rows left out.
  QStringList all;
  for (const auto& r : dao().getAllAttendanceWithDetails()) {
    all << r.attendance.studentId;
    // Rows of one lesson each carry the whole lesson and group.
    EXPECT_EQ(r.session.id, u"old"_s);
    EXPECT_EQ(r.session.scheduledAt, at(2024, 3, 20, 9));
    ASSERT_TRUE(r.group);
    EXPECT_EQ(r.group->name, u"Group g"_s);
  }
  // Newest record first: s3 at the start of the 27th, s1 at 01:00 on the 26th, s2 one second
  // before that. Without the day's bounds these two join s1, while the deleted student, the
  // deleted lesson, the early lesson and the private one stay out.
  EXPECT_EQ(all, (QStringList{u"s3"_s, u"s1"_s, u"s2"_s}));
}

TEST_F(GroupSessionAttendanceDaoTest, EachLogRowCarriesItsOwnStudentAcrossLessons) {
  addLesson({.id = u"first"_s, .when = at(2024, 3, 20, 9), .group = u"g"_s});
  addLesson({.id = u"second"_s, .when = at(2024, 3, 21, 9), .group = u"g"_s});
  for (const QString& lesson : {u"first"_s, u"second"_s})
    for (const QString& student : {u"s1"_s, u"s2"_s, u"s4"_s}) addAttendance(lesson, student);
  // The names are read straight from the students table, so a log row that carries another row's
  // student is caught.
  QHash<QString, QString> names;
  for (const SqlRow& row : c().query("SELECT id, name FROM students")) names.insert(row.at(0).toText(), row.at(1).toText());
  const auto all = dao().getAllAttendanceWithDetails();
  // Two lessons with the same three students each give 2 x 3 = 6 rows. The repeated students
  // matter: each must come back complete in both lessons.
  ASSERT_EQ(all.size(), 6u);
  QMap<QString, int> rowsPerStudent;
  for (const auto& r : all) {
    EXPECT_EQ(r.student.id, r.attendance.studentId);
    EXPECT_EQ(r.student.name, names.value(r.attendance.studentId));
    EXPECT_EQ(r.session.id, r.attendance.sessionId);
    ++rowsPerStudent[r.student.id];
  }
  EXPECT_EQ(rowsPerStudent, (QMap<QString, int>{{u"s1"_s, 2}, {u"s2"_s, 2}, {u"s4"_s, 2}}));
}

// The log's first view asks for the newest records of an account that may
// hold millions: they must come from the records' time index as they are
// read, not from a sort of every record joined to its lesson.
TEST_F(GroupSessionAttendanceDaoTest, TheNewestRecordsAreReadInTheirTimeOrderNotSortedWhole) {
  // The planner sees the sizes of a large account: 3 million records over
  // 200,000 lessons of 30,000 students, the lessons' indexes left unmeasured.
  c().execute("ANALYZE");
  // ANALYZE has to run first because it creates sqlite_stat1, which cannot be created by hand. Its
  // figures for the tiny test tables then make way for large ones.
  c().execute("DELETE FROM sqlite_stat1");
  // In each stat the first number is the index's row count and the second the average number of
  // rows per key: '3123755 16' means about 16 records for each lesson.
  c().execute(
      "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES "
      "('group_session_attendance', 'idx_attendance_created_at', '3123755 1072'), "
      "('group_session_attendance', 'idx_attendance_student', '3123755 105'), "
      "('group_session_attendance', 'idx_attendance_session', '3123755 16'), "
      "('sessions', 'idx_sessions_scheduled_at', '214333 44'), "
      "('sessions', 'idx_sessions_group_id', '208710 105'), "
      "('sessions', 'sqlite_autoindex_sessions_1', '214333 1'), "
      "('students', 'sqlite_autoindex_students_1', '30137 1')");
  // Makes the open connection load the edited figures; without it the planner would go on with
  // those it already holds.
  c().execute("ANALYZE sqlite_schema");
  QStringList statements;
  // Goes to SQLite as a plain function pointer and so cannot capture anything; the list arrives
  // through the context pointer. sqlite3_sql() gives the text with its placeholders, which can be
  // put behind EXPLAIN QUERY PLAN as it stands.
  const auto onStatement = [](unsigned kind, void* context, void* statement, void*) {
    if (kind == SQLITE_TRACE_STMT)
      static_cast<QStringList*>(context)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
    return 0;
  };
  sqlite3_trace_v2(c().handle(), SQLITE_TRACE_STMT, onStatement, &statements);
  (void)dao().getLatestAttendanceWithDetails(50);
  // Tracing ends before the plan is asked for, or the EXPLAIN statement would be appended to the
  // list as well. It also must not outlast the local list it points to.
  sqlite3_trace_v2(c().handle(), 0, nullptr, nullptr);
  ASSERT_FALSE(statements.isEmpty());
  QStringList plan;
  // Explains only the first traced statement, so the log query has to be the first one the call
  // runs. Column 3 holds the text of a plan step.
  for (const SqlRow& row : c().query(u"EXPLAIN QUERY PLAN "_s + statements.front())) plan << row.at(3).toText();
  const QString text = plan.join(u"; "_s);
  EXPECT_TRUE(text.contains(u"SCAN a USING INDEX idx_attendance_created_at"_s)) << text.toStdString();
  // A temporary b-tree for the order would mean that the whole join is read and sorted before the
  // first of the 50 rows comes out.
  EXPECT_FALSE(text.contains(u"TEMP B-TREE FOR ORDER BY"_s)) << text.toStdString();
}

TEST_F(GroupSessionAttendanceDaoTest, PulledRowsReplaceByIdAndAPairUnderAnotherIdFails) {
  addLesson({.id = u"l"_s, .when = at(2024, 3, 10, 9), .group = u"g"_s});
  dao().upsertAttendance(entry(u"l"_s, u"s1"_s, u"absent"_s));
  const QString pairId = SessionChildIdentity::attendanceId(u"l"_s, u"s1"_s);
  auto pulled = entry(u"l"_s, u"s1"_s, u"late"_s);
  pulled.id = pairId;
  pulled.paymentStatus = u"paid"_s;
  pulled.isDeleted = false;
  pulled.createdAt = at(2024, 3, 10, 9, 1);
  // The local row already has this id, so the pulled values take its place: "absent" becomes
  // "late" and the payment becomes "paid".
  dao().applyRemoteUpsert(pulled);
  EXPECT_EQ(dao().getById(pairId)->status, u"late"_s);
  EXPECT_EQ(dao().getById(pairId)->paymentStatus, u"paid"_s);

  pulled.id = u"remote-other"_s;
  // The same lesson and student under a new id neither makes a second row nor replaces the first:
  // the write fails and the stored row stays.
  EXPECT_THROW(dao().applyRemoteUpsert(pulled), SqliteException);
  EXPECT_EQ(rows(), 1);
}

// The unrecorded-lessons stream re-runs after an attendance write, and not
// after a write to a table it does not read.
TEST_F(GroupSessionAttendanceDaoTest, StreamsFollowAttendanceWritesOnly) {
  addLesson({.id = u"l"_s, .when = at(2024, 3, 10, 9), .group = u"g"_s});
  // Keeps the lesson ids of each delivery, so the size counts the runs of the query and back() is
  // its latest answer.
  std::vector<QStringList> seen;
  auto sub = sessions()
                 .watchUnrecordedSessionCandidates(at(2024, 3, 10, 23), at(2024, 3, 10, 0))
                 .listen([&](const std::vector<SessionData>& rows) { seen.push_back(idsOf(rows)); });
  // Results arrive through the event loop, so each write below is followed by processEvents()
  // before seen is looked at.
  processEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.back(), QStringList{u"l"_s});

  auto& followUps = c().dao<DailyFollowUpDao>();
  followUps.upsertFollowUp(u"l"_s, u"s1"_s, std::optional(u"done"_s));
  processEvents();
  EXPECT_EQ(seen.size(), 1u);

  dao().upsertAttendance(entry(u"l"_s, u"s1"_s));
  processEvents();
  ASSERT_EQ(seen.size(), 2u);
  // One live record, of one student, is enough to take the lesson off the unrecorded list.
  EXPECT_TRUE(seen.back().isEmpty());

  // Undo, then a new scan: unrecorded again, then recorded again.
  c().execute("UPDATE group_session_attendance SET is_deleted = 1 WHERE session_id = 'l'");
  // The undo was plain SQL, so the stream does not depend on the change going through the DAO's
  // own methods.
  processEvents();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), QStringList{u"l"_s});
  dao().upsertAttendance(entry(u"l"_s, u"s1"_s));
  processEvents();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen.back().isEmpty());
}

}  // namespace
}  // namespace quorvi::testing
