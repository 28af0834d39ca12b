/*
 * Checks how lessons are written, deleted, listed and looked up. Writes are tested by their
 * refusals, where errorOf turns the thrown exception into its message, and by the row read back
 * afterwards. Many tests store rows with the fixture's helpers or raw SQL, because the write
 * methods refuse some of the states needed, such as a lesson before its group's start. Lists are
 * tested by the ids they return, with rows placed right on the bounds. The fixture's clock stands
 * for the present, so moving it changes which writes are accepted and which lessons are found.
 */
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"

#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/student_tables.h"

#include "lesson_fixture.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using SessionDaoTest = LessonFixture;

// Sets teacher and time but no owner. Callers have to add a student or a group before the row can
// be stored.
SessionsCompanion lessonAt(const QDateTime& when) {
  auto c = SessionsCompanion::insert(u"1"_s, when);
  return c;
}

template <class E, class F>
QString errorOf(F&& f) {
  // Only exceptions of type E are turned into text; one of another type leaves the function and
  // fails the test. With no exception the result is a text that matches none of the expected
  // messages.
  try {
    f();
  } catch (const E& e) {
    return QString::fromUtf8(e.what());
  }
  return u"<no error>"_s;
}

// Soft-deleted rows are counted too, so the number changes only when a row is really added or
// removed.
qint64 countSessions(DatabaseConnection& db) { return db.scalar("SELECT COUNT(*) FROM sessions")->toInt64(); }

// An owner id "" does not count, and is stored as NULL.
TEST_F(SessionDaoTest, OwnerRuleRefusesBothOrNeitherAndWritesNothing) {
  addGroup(u"g"_s, at(2024, 1, 1));
  using Owner = Value<std::optional<QString>>;
  // An owner field has more than two states: it can be absent from the companion, present but
  // null, or present with an id. The rule has to treat the first two alike.
  struct Case {
    const char* name;
    Owner student;
    Owner group;
    bool ok;
  };
  const std::vector<Case> cases{
      {"both absent", {}, {}, false},
      {"both null", std::optional<QString>(), std::optional<QString>(), false},
      {"both empty", std::optional(u""_s), std::optional(u""_s), false},
      {"both set", std::optional(u"s1"_s), std::optional(u"g"_s), false},
      {"empty student with a group", std::optional(u""_s), std::optional(u"g"_s), true},
      {"student only", std::optional(u"s1"_s), {}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto row = lessonAt(at(2024, 3, 1, 9));
    row.studentId = k.student;
    row.groupId = k.group;
    const qint64 before = countSessions(c());
    if (k.ok) {
      // The case name serves as id, so each accepted case reads back its own row.
      row.id = QString::fromLatin1(k.name);
      EXPECT_NO_THROW(sessions().insertSession(row));
      EXPECT_EQ(countSessions(c()), before + 1);
      const auto stored = *sessions().getSessionById(row.id.value());
      // The two flags differ only if exactly one owner is stored.
      EXPECT_NE(stored.studentId.has_value(), stored.groupId.has_value());
      // The edit path stores the same way.
      EXPECT_TRUE(sessions().updateSession(row));
      EXPECT_EQ(sessions().getSessionById(row.id.value())->studentId, stored.studentId);
    } else {
      EXPECT_EQ(errorOf<LessonArgumentError>([&] { sessions().insertSession(row); }),
                u"A session must have exactly one owner: studentId XOR groupId"_s);
      // No lesson has this id. updateSession still throws and does not return false, so the owner
      // rule holds whether or not the row exists.
      row.id = u"x"_s;
      EXPECT_EQ(errorOf<LessonArgumentError>([&] { (void)sessions().updateSession(row); }),
                u"A session must have exactly one owner: studentId XOR groupId"_s);
      EXPECT_EQ(countSessions(c()), before);
    }
  }
}

TEST_F(SessionDaoTest, InsertChecksStartTimeWindowAndMakeupOrigin) {
  // The group starts at 15:00, yet a lesson at 00:00 that day is accepted below and one at 23:59
  // the day before is refused. The window opens with the day, not with the hour.
  addGroup(u"g"_s, at(2024, 3, 10, 15, 0));
  // With no start date, the day of the third argument opens the window: 01:00 on 5 March passes
  // although the time given is 22:00, and 4 March is refused.
  addGroup(u"noStart"_s, std::nullopt, at(2024, 3, 5, 22, 0));
  clock.set(at(2024, 3, 10, 12, 0));
  auto priv = [&](const QDateTime& when, const QString& status) {
    auto c = lessonAt(when);
    c.studentId = std::optional(u"s1"_s);
    c.status = status;
    return c;
  };
  // One minute ahead of the clock is too early for "attended", while the exact start time is
  // accepted. A lesson still to come can be stored as "scheduled".
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().insertSession(priv(at(2024, 3, 10, 12, 1), u"attended"_s)); }),
            u"Attendance is available once the session starts"_s);
  EXPECT_NO_THROW(sessions().insertSession(priv(at(2024, 3, 10, 12, 0), u"attended"_s)));
  EXPECT_NO_THROW(sessions().insertSession(priv(at(2024, 5, 1), u"scheduled"_s)));

  auto grp = [&](const QString& g, const QDateTime& when) {
    auto c = lessonAt(when);
    c.groupId = std::optional(g);
    return c;
  };
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().insertSession(grp(u"g"_s, at(2024, 3, 9, 23, 59))); }),
            u"Session is outside the group operational window"_s);
  EXPECT_NO_THROW(sessions().insertSession(grp(u"g"_s, at(2024, 3, 10, 0, 0))));
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().insertSession(grp(u"noStart"_s, at(2024, 3, 4, 23))); }),
            u"Session is outside the group operational window"_s);
  EXPECT_NO_THROW(sessions().insertSession(grp(u"noStart"_s, at(2024, 3, 5, 1))));
  // An unknown group is reported with its own message, not as a foreign key error from the
  // database.
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().insertSession(grp(u"missing"_s, at(2024, 3, 5))); }),
            u"Group not found: missing"_s);

  auto missingTime = SessionsCompanion{};
  missingTime.teacherId = u"1"_s;
  missingTime.studentId = std::optional(u"s1"_s);
  EXPECT_EQ(errorOf<LessonArgumentError>([&] { sessions().insertSession(missingTime); }),
            u"scheduledAt is required when inserting a session"_s);

  auto makeup = priv(at(2024, 4, 1), u"scheduled"_s);
  makeup.sessionType = u"makeup"_s;
  EXPECT_EQ(errorOf<LessonArgumentError>([&] { sessions().insertSession(makeup); }),
            u"A makeup session requires an origin session id"_s);
  makeup.originSessionId = std::optional(u"nowhere"_s);
  c().execute("PRAGMA foreign_keys = OFF");  // an origin that names no lesson is not checked here
  EXPECT_NO_THROW(sessions().insertSession(makeup));
  c().execute("PRAGMA foreign_keys = ON");
}

TEST_F(SessionDaoTest, UpdateReplacesTheRowAndChecksTheGroupWindow) {
  addGroup(u"g"_s, at(2024, 3, 10));
  addLesson({.id = u"a"_s, .when = at(2024, 3, 12, 9), .group = u"g"_s});
  // Gives the row values that differ from the defaults. The update below names none of these
  // columns, which shows which of them are reset and which are kept.
  c().execute("UPDATE sessions SET notes = 'kept', currency = 'USD', is_makeup = 1 WHERE id = 'a'");
  clock.set(at(2024, 3, 11, 8, 0));

  // Only id, teacher, time and group are set. Columns with a default go back to it (status,
  // currency, isMakeup, and createdAt to the clock's time), while notes has none and survives. A
  // caller who wants to keep such a column must pass it.
  auto c = lessonAt(at(2024, 3, 12, 10));
  c.id = u"a"_s;
  c.groupId = std::optional(u"g"_s);
  EXPECT_TRUE(sessions().updateSession(c));
  const auto row = *sessions().getSessionById(u"a"_s);
  EXPECT_EQ(row.status, u"scheduled"_s);
  EXPECT_EQ(row.currency, u"EGP"_s);  // defaulted again
  EXPECT_FALSE(row.isMakeup);
  EXPECT_EQ(row.notes, std::optional(u"kept"_s));  // no default: kept
  EXPECT_EQ(row.createdAt, at(2024, 3, 11, 8, 0));

  c.scheduledAt = at(2024, 3, 9, 10);
  EXPECT_EQ(errorOf<LessonStateError>([&] { (void)sessions().updateSession(c); }),
            u"Session is outside the group operational window"_s);
  // Puts the time back inside the window, so that the early attendance is the only rule still
  // broken.
  c.scheduledAt = at(2024, 3, 12, 10);
  c.status = u"attended"_s;
  EXPECT_EQ(errorOf<LessonStateError>([&] { (void)sessions().updateSession(c); }),
            u"Attendance is available once the session starts"_s);
  // With a valid row but an unknown id, the update returns false and does not throw.
  c.id = u"none"_s;
  c.status = u"scheduled"_s;
  EXPECT_FALSE(sessions().updateSession(c));
}

TEST_F(SessionDaoTest, UpdateSessionStatus) {
  addGroup(u"g"_s, at(2024, 3, 10));
  addLesson({.id = u"p"_s, .when = at(2024, 3, 10, 9), .student = u"s1"_s});
  // Lies the day before its group starts. Even cancelling it is refused, so the window is checked
  // for changes that record no attendance as well.
  addLesson({.id = u"early"_s, .when = at(2024, 3, 9, 9), .group = u"g"_s});
  // Stored by the helper with both owners, a state insertSession refuses. The status update checks
  // the stored row again and has a message of its own for it.
  addLesson({.id = u"both"_s, .when = at(2024, 3, 10, 9), .group = u"g"_s, .student = u"s1"_s});
  c().execute("UPDATE sessions SET performance_score = 4, notes = 'n', homework = 'hw' WHERE id = 'p'");
  clock.set(at(2024, 3, 10, 9, 30));

  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().updateSessionStatus(u"zz"_s, u"attended"_s); }),
            u"Session not found: zz"_s);
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().updateSessionStatus(u"early"_s, u"cancelled"_s); }),
            u"Session is outside the group operational window"_s);
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().updateSessionStatus(u"both"_s, u"cancelled"_s); }),
            u"Stored session must have exactly one owner: studentId XOR groupId"_s);

  // Only the homework field is passed. Score 4 stays as it was, and the earlier text "hw" is
  // replaced by "done".
  EXPECT_EQ(sessions().updateSessionStatus(u"p"_s, u"attended"_s, {.isHomeworkDone = true}), 1);
  auto row = *sessions().getSessionById(u"p"_s);
  EXPECT_EQ(row.performanceScore, std::optional<qint64>(4));
  EXPECT_EQ(row.homework, std::optional(u"done"_s));
  EXPECT_EQ(row.updatedAt, clock.now());

  // A field that is passed as null clears the column, while a field left out keeps it. Score and
  // notes are therefore emptied here and homework is still "done".
  sessions().updateSessionStatus(u"p"_s, u"cancelled"_s,
                                 {.performanceScore = std::optional<qint64>(), .notes = std::optional<QString>()});
  row = *sessions().getSessionById(u"p"_s);
  EXPECT_EQ(row.status, u"cancelled"_s);
  EXPECT_EQ(row.performanceScore, std::nullopt);
  EXPECT_EQ(row.notes, std::nullopt);
  EXPECT_EQ(row.homework, std::optional(u"done"_s));

  // One minute before the lesson starts. "absent" is an attendance result too, so it has to wait
  // for the start just like "attended".
  clock.set(at(2024, 3, 10, 8, 59));
  EXPECT_EQ(errorOf<LessonStateError>([&] { sessions().updateSessionStatus(u"p"_s, u"absent"_s); }),
            u"Attendance is available once the session starts"_s);
}

TEST_F(SessionDaoTest, TombstoneSoftDeletionsAndRemoteUpsert) {
  addLesson({.id = u"m"_s, .when = at(2024, 3, 12, 9), .student = u"s1"_s});
  const auto moved = *sessions().getSessionById(u"m"_s);
  // The tombstone takes its data from the moved lesson but is stored under its own id as deleted,
  // cancelled and recurring. Writing it a second time must leave the first row alone and raise no
  // error.
  sessions().insertOccurrenceTombstone(u"t"_s, moved);
  sessions().insertOccurrenceTombstone(u"t"_s, moved);  // ignored
  const auto t = *sessions().getSessionById(u"t"_s);
  EXPECT_TRUE(t.isDeleted);
  EXPECT_TRUE(t.isRecurring);
  EXPECT_EQ(t.status, u"cancelled"_s);
  EXPECT_EQ(t.deletedAt, std::optional(clock.now()));

  c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
               "VALUES ('r', '1', 's1', 1, '10:00', 0)");
  const QDateTime now = at(2024, 3, 10, 12);
  // Four lessons around the cut: one at it, one after it, one after it but already attended, and
  // one a minute before. Only "later" is both scheduled and strictly after now, so it alone is
  // deleted.
  for (auto [id, when, status] : {std::tuple{"atNow", now, "scheduled"}, {"later", now.addDays(1), "scheduled"},
                                  {"done", now.addDays(2), "attended"}, {"earlier", now.addSecs(-60), "scheduled"}})
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, recurring_schedule_id, scheduled_at, status) "
                 "VALUES (?, '1', 's1', 'r', ?, ?)",
                 {id, when, status});
  EXPECT_EQ(sessions().deleteFutureUncompletedSessionsForSchedule(u"r"_s, now), QStringList{u"later"_s});
  // A second run returns nothing, because the ids returned are those deleted by that call and not
  // those deleted earlier.
  EXPECT_TRUE(sessions().deleteFutureUncompletedSessionsForSchedule(u"r"_s, now).isEmpty());
  EXPECT_TRUE(sessions().getSessionById(u"later"_s)->isDeleted);
  EXPECT_FALSE(sessions().getSessionById(u"atNow"_s)->isDeleted);
  // Takes no time argument. "later" is already deleted and "done" is attended, which leaves the
  // lesson of 12 March.
  EXPECT_EQ(sessions().deleteFutureUncompletedSessionsForStudent(u"s1"_s), QStringList{u"m"_s});

  // Two columns the pulled row does not mention. They must outlive the upsert, so that a remote
  // row lacking them does not wipe local values.
  c().execute("UPDATE sessions SET recitation_score = 7, paused_by_cycle_round = 1 WHERE id = 'atNow'");
  auto pulled = lessonAt(now);
  pulled.id = u"atNow"_s;
  pulled.studentId = std::optional(u"s1"_s);
  pulled.status = u"absent"_s;
  pulled.isSynced = true;
  sessions().applyRemoteUpsert(pulled);
  const auto applied = *sessions().getSessionById(u"atNow"_s);
  EXPECT_EQ(applied.status, u"absent"_s);
  EXPECT_EQ(applied.recitationScore, std::optional<qint64>(7));
  EXPECT_TRUE(applied.pausedByCycleRound);
}

TEST_F(SessionDaoTest, DayListsAreHalfOpenAndFiltered) {
  addGroup(u"g"_s, at(2024, 3, 11));
  addLesson({.id = u"midnight"_s, .when = at(2024, 3, 10, 0, 0), .student = u"s1"_s});
  addLesson({.id = u"late"_s, .when = at(2024, 3, 10, 23, 59, 59), .student = u"s1"_s});
  addLesson({.id = u"next"_s, .when = at(2024, 3, 11, 0, 0), .student = u"s1"_s});
  addLesson({.id = u"gone"_s, .when = at(2024, 3, 10, 10), .student = u"s1"_s, .deleted = true});
  // On the day asked for, but a day before the group starts, so the lists must leave it out.
  addLesson({.id = u"beforeStart"_s, .when = at(2024, 3, 10, 12), .group = u"g"_s});
  addLesson({.id = u"groupDay"_s, .when = at(2024, 3, 11, 8), .group = u"g"_s});

  EXPECT_EQ(idsOf(sessions().getSessionsByDate(at(2024, 3, 10, 15))), (QStringList{"midnight", "late"}));
  // The end is earlier than the start by the clock, but both fall on 10 March. Bounds are widened
  // to whole days, so the result is that day's list.
  EXPECT_EQ(idsOf(sessions().getSessionsByDateRange(at(2024, 3, 10, 5), at(2024, 3, 10, 1))),
            idsOf(sessions().getSessionsByDate(at(2024, 3, 10))));
  // Here the end falls on an earlier day than the start, which gives an empty list and no error.
  EXPECT_TRUE(sessions().getSessionsByDateRange(at(2024, 3, 11), at(2024, 3, 10)).empty());
  // The end day is included in full, so the lesson at 08:00 on 11 March is found although the
  // bound is that day's midnight.
  EXPECT_EQ(idsOf(sessions().getSessionsByDateRange(at(2024, 3, 10), at(2024, 3, 11))),
            (QStringList{"midnight", "late", "next", "groupDay"}));
  EXPECT_EQ(idsOf(sessions().getSessionsByGroup(u"g"_s)), QStringList{u"groupDay"_s});
  // Lookup by id ignores the deleted flag, so callers have to check it themselves.
  EXPECT_TRUE(sessions().getSessionById(u"gone"_s)->isDeleted);
}

TEST_F(SessionDaoTest, DayBoundsFollowTheLocalZoneAcrossDaylightSaving) {
  // Cairo moved its clocks from 00:00 to 01:00 on 2024-04-26: that day has
  // no local midnight and 23 hours; 2024-10-31 has 25.
  ScopedTimeZone zone("Africa/Cairo");
  // Noon exists on both days, so the day can be named without touching the missing hour.
  const QDateTime springDay = at(2024, 4, 26, 12);
  EXPECT_EQ(SessionDao::startOfDay(springDay).time(), QTime(1, 0));
  // endOfDay is the first moment of the next day, not the last second of this one. Adding a fixed
  // 24 hours would be an hour off on both days.
  EXPECT_EQ(SessionDao::startOfDay(springDay).secsTo(SessionDao::endOfDay(springDay)), 23 * 3600);
  const QDateTime autumnDay = at(2024, 10, 31, 12);
  EXPECT_EQ(SessionDao::startOfDay(autumnDay).secsTo(SessionDao::endOfDay(autumnDay)), 25 * 3600);

  addLesson({.id = u"first"_s, .when = SessionDao::startOfDay(springDay), .student = u"s1"_s});
  // One second before 01:00 on 26 April is 23:59:59 on the 25th, so this lesson must show up in
  // the list of the day before.
  addLesson({.id = u"before"_s, .when = SessionDao::startOfDay(springDay).addSecs(-1), .student = u"s1"_s});
  addLesson({.id = u"next"_s, .when = SessionDao::endOfDay(springDay), .student = u"s1"_s});
  EXPECT_EQ(idsOf(sessions().getSessionsByDate(springDay)), QStringList{u"first"_s});
  EXPECT_EQ(idsOf(sessions().getSessionsByDate(at(2024, 4, 25, 9))), QStringList{u"before"_s});
}

TEST_F(SessionDaoTest, UnrecordedCandidates) {
  addGroup(u"g"_s, at(2024, 3, 5));
  // Both bounds are inclusive: "atStart" and "atEnd" are found, "outside" is one second too late.
  // The calls below take the end first and the start second.
  const QDateTime from = at(2024, 3, 6, 9), to = at(2024, 3, 10, 9);
  addLesson({.id = u"atStart"_s, .when = from, .student = u"s1"_s});
  addLesson({.id = u"atEnd"_s, .when = to, .student = u"s1"_s});
  addLesson({.id = u"privWithRows"_s, .when = at(2024, 3, 7), .student = u"s1"_s});
  addLesson({.id = u"grpRecorded"_s, .when = at(2024, 3, 7), .group = u"g"_s});
  addLesson({.id = u"grpUndone"_s, .when = at(2024, 3, 7), .group = u"g"_s});
  addLesson({.id = u"grpOpen"_s, .when = at(2024, 3, 8), .group = u"g"_s});
  addLesson({.id = u"attended"_s, .when = at(2024, 3, 8), .student = u"s1"_s, .status = u"attended"_s});
  addLesson({.id = u"outside"_s, .when = to.addSecs(1), .student = u"s1"_s});
  // Attendance rows settle group lessons only. A private lesson goes by its own status, so this
  // one is still listed despite the row.
  addAttendance(u"privWithRows"_s, u"s1"_s);
  addAttendance(u"grpRecorded"_s, u"s1"_s);
  addAttendance(u"grpRecorded"_s, u"s2"_s);
  addAttendance(u"grpUndone"_s, u"s1"_s, /*deleted=*/true);  // an undone scan is not a record

  QStringList ids = idsOf(sessions().getUnrecordedSessionCandidates(to, from));
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"atEnd", "atStart", "grpOpen", "grpUndone", "privWithRows"}));

  // Moves the group's start past 7 March, which drops "grpUndone". "grpOpen" lies on the new first
  // day and stays.
  c().execute("UPDATE student_groups SET group_start_date = ? WHERE id = 'g'", {at(2024, 3, 8)});
  ids = idsOf(sessions().getUnrecordedSessionCandidates(to, from));
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"atEnd", "atStart", "grpOpen", "privWithRows"}));
}

TEST_F(SessionDaoTest, StreamsFollowTheirTablesOnly) {
  addGroup(u"g"_s, at(2024, 3, 1));
  addLesson({.id = u"open"_s, .when = at(2024, 3, 10, 9), .group = u"g"_s});
  // Both lists are declared before the subscriptions and so are destroyed after them; the
  // callbacks write into them by reference.
  std::vector<QStringList> unrecorded;
  std::vector<QStringList> day;
  auto s1 = sessions()
                .watchUnrecordedSessionCandidates(at(2024, 3, 10, 23), at(2024, 3, 10, 0))
                .listen([&](const std::vector<SessionData>& rows) { unrecorded.push_back(idsOf(rows)); });
  auto s2 = sessions().watchSessionsByDate(at(2024, 3, 10)).listen([&](const std::vector<SessionData>& rows) {
    day.push_back(idsOf(rows));
  });
  processEvents();
  ASSERT_EQ(unrecorded.size(), 1u);
  EXPECT_EQ(unrecorded.back(), QStringList{u"open"_s});
  ASSERT_EQ(day.size(), 1u);

  // A group's start date alone is not watched; neither is an unrelated table.
  c().update(StudentGroupsTable::instance(), StudentGroupsCompanion{.groupStartDate = std::optional(at(2024, 3, 11))},
              "id = ?", {u"g"_s});
  c().update(StudentsTable::instance(), StudentsCompanion{.name = u"Ali B"_s}, "id = ?", {u"s1"_s});
  processEvents();
  EXPECT_EQ(unrecorded.size(), 1u);
  EXPECT_EQ(day.size(), 1u);

  // Back to the old start date before the attendance is added. With 11 March still in place the
  // lesson would be missing for that reason, and the empty list below would prove nothing about
  // attendance.
  c().update(StudentGroupsTable::instance(), StudentGroupsCompanion{.groupStartDate = std::optional(at(2024, 3, 1))},
              "id = ?", {u"g"_s});
  c().insert(GroupSessionAttendanceTable::instance(), GroupSessionAttendanceCompanion::insert(u"open"_s, u"s1"_s));
  processEvents();
  ASSERT_EQ(unrecorded.size(), 2u);
  EXPECT_TRUE(unrecorded.back().isEmpty());
  EXPECT_EQ(day.size(), 1u);  // the day list watches sessions only

  // A change to the sessions table makes the day list run again. A cancelled lesson stays on its
  // day, so the same id comes a second time.
  sessions().updateSessionStatus(u"open"_s, u"cancelled"_s);
  processEvents();
  ASSERT_EQ(day.size(), 2u);
  EXPECT_EQ(day.back(), QStringList{u"open"_s});
}

TEST_F(SessionDaoTest, ConflictAndMakeupLookups) {
  addGroup(u"g"_s, at(2024, 3, 5));
  addLesson({.id = u"a"_s, .when = at(2024, 3, 10, 9), .student = u"s1"_s});
  addLesson({.id = u"post"_s, .when = at(2024, 3, 10, 10), .student = u"s1"_s, .status = u"postponed"_s});
  addLesson({.id = u"canc"_s, .when = at(2024, 3, 10, 11), .student = u"s1"_s, .status = u"cancelled"_s});
  addLesson({.id = u"b"_s, .when = at(2024, 3, 10, 12), .group = u"g"_s});
  // Postponed and cancelled lessons take up no time, so only "a" and "b" remain. The end of the
  // window is passed before its start, and the next call names "a" to leave it out.
  EXPECT_EQ(idsOf(sessions().getConflictCandidates(u""_s, std::nullopt, at(2024, 3, 11), at(2024, 3, 10))),
            (QStringList{"a", "b"}));
  EXPECT_EQ(idsOf(sessions().getConflictCandidates(u"a"_s, u"1"_s, at(2024, 3, 11), at(2024, 3, 10))),
            QStringList{u"b"_s});

  // Written with raw SQL, so that one origin can be given several makeups in any state.
  auto makeup = [&](const char* id, const char* origin, const char* status, bool deleted = false) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, session_type, "
                 "origin_session_id, is_deleted) VALUES (?, '1', 's1', ?, ?, 'makeup', ?, ?)",
                 {id, at(2024, 3, 12), status, origin, deleted});
  };
  makeup("m1", "post", "scheduled");
  makeup("m2", "canc", "cancelled");
  makeup("m3", "canc", "attended", true);
  EXPECT_TRUE(sessions().getMakeupsForOrigins({}).isEmpty());
  // The cancelled m2 and the deleted m3 do not count, so "canc" gets no entry in the map.
  const auto map = sessions().getMakeupsForOrigins({u"post"_s, u"canc"_s});
  ASSERT_EQ(map.size(), 1);
  EXPECT_EQ(map.value(u"post"_s).id, u"m1"_s);
  EXPECT_EQ(sessions().getActiveMakeupForOrigin(u"post"_s)->id, u"m1"_s);
  EXPECT_FALSE(sessions().getActiveMakeupForOrigin(u"canc"_s));
  makeup("m4", "post", "attended");
  // With m1 and m4 both live there is no single answer, and the lookup throws where it could have
  // picked one.
  EXPECT_THROW((void)sessions().getActiveMakeupForOrigin(u"post"_s), LessonStateError);

  // pp00 falls on 1 March and pp24 on 25 March. The zero padding keeps the ids two digits wide, so
  // their text order is also their date order.
  for (int i = 0; i < 25; ++i)
    addLesson({.id = u"pp%1"_s.arg(i, 2, 10, QChar(u'0')), .when = at(2024, 3, 1).addDays(i), .group = u"g"_s,
               .status = u"postponed"_s});
  c().execute("UPDATE student_groups SET group_start_date = ? WHERE id = 'g'", {at(2024, 3, 8)});
  const auto originals = sessions().getEligibleMakeupOriginals();
  // The 20 latest postponed rows (pp24 .. pp10, "post", pp09 .. pp06), less
  // pp06, dated before the group's start.
  ASSERT_EQ(originals.size(), 19u);
  EXPECT_EQ(originals.front().id, u"pp24"_s);
  EXPECT_EQ(originals[15].id, u"post"_s);
  EXPECT_EQ(originals.back().id, u"pp07"_s);
}

TEST_F(SessionDaoTest, PriceRecordableAndAttendanceLog) {
  addGroup(u"g"_s, at(2024, 3, 1));
  // The lesson belongs to the student or, with group set, to the group; the other owner is stored
  // as NULL.
  auto priced = [&](const char* id, const QDateTime& when, std::optional<qint64> price, const char* type,
                    bool group = false) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, scheduled_at, session_price, "
                 "billing_type) VALUES (?, '1', ?, ?, ?, ?, ?)",
                 {id, group ? SqlValue() : SqlValue("s1"), group ? SqlValue("g") : SqlValue(), when, price, type});
  };
  priced("old", at(2024, 2, 1), 100, "per_session");
  priced("newer", at(2024, 2, 10), 120, "per_session");
  priced("noPrice", at(2024, 2, 12), std::nullopt, "per_session");
  priced("other", at(2024, 2, 13), 300, "monthly");
  priced("grp", at(2024, 2, 14), 500, "per_session", true);
  priced("atCut", at(2024, 2, 15), 900, "per_session");
  // The latest price that counts is 120. Later rows fall out one by one: no price, another billing
  // type, a group lesson, and one exactly at the cut, which is exclusive.
  EXPECT_EQ(sessions().lastPrivateLessonPrice(u"s1"_s, at(2024, 2, 15), u"per_session"_s), std::optional<qint64>(120));
  EXPECT_EQ(sessions().lastPrivateLessonPrice(u"s2"_s, at(2024, 2, 15), u"per_session"_s), std::nullopt);

  addLesson({.id = u"r9"_s, .when = at(2024, 3, 20, 9), .student = u"s2"_s});
  addLesson({.id = u"r10"_s, .when = at(2024, 3, 20, 10), .student = u"s2"_s});
  addLesson({.id = u"gone"_s, .when = at(2024, 3, 20, 9, 30), .student = u"s2"_s, .status = u"absent"_s});
  clock.set(at(2024, 3, 20, 10));
  // The latest lesson that has started and has no result yet. At 10:00 that is r10; at 09:59 r10
  // has not started and "gone" at 09:30 is already recorded, which leaves r9.
  EXPECT_EQ(sessions().getRecordableIndividualSession(u"s2"_s)->id, u"r10"_s);
  clock.set(at(2024, 3, 20, 9, 59));
  EXPECT_EQ(sessions().getRecordableIndividualSession(u"s2"_s)->id, u"r9"_s);
  addLesson({.id = u"g1"_s, .when = at(2024, 3, 20, 9), .group = u"g"_s});
  EXPECT_EQ(sessions().getRecordableGroupSession(u"g"_s)->id, u"g1"_s);
  EXPECT_FALSE(sessions().getRecordableGroupSession(u"none"_s));

  // Recorded today though scheduled yesterday: in; scheduled today, changed yesterday: out.
  clock.set(at(2024, 3, 21, 15));
  // Midnight today belongs to today, while midnight tomorrow, used for r10 below, does not. The
  // day is tested on updated_at.
  c().execute("UPDATE sessions SET status = 'attended', updated_at = ? WHERE id = 'r9'", {at(2024, 3, 21, 0, 0)});
  c().execute("UPDATE sessions SET status = 'absent', updated_at = ? WHERE id = 'r10'", {at(2024, 3, 22, 0, 0)});
  // Recorded in the same second as r10: the later lesson comes first.
  c().execute("UPDATE sessions SET updated_at = ? WHERE id = 'gone'", {at(2024, 3, 22, 0, 0)});
  addLesson({.id = u"today"_s, .when = at(2024, 3, 21, 9), .student = u"s1"_s, .status = u"excused"_s});
  c().execute("UPDATE sessions SET updated_at = ? WHERE id = 'today'", {at(2024, 3, 20, 23, 59)});
  EXPECT_EQ(idsOf(sessions().getTodayIndividualAttendanceSessions()), QStringList{u"r9"_s});
  // Latest change first: r10 and "gone" on 22 March, r9 on 21 March, "today" on 20 March. Excused
  // lessons belong to the log as well.
  EXPECT_EQ(idsOf(sessions().getAllIndividualAttendanceSessions()), (QStringList{"r10", "gone", "r9", "today"}));
}

TEST_F(SessionDaoTest, GroupSessionsForStudentShowTheirAttendance) {
  addGroup(u"g"_s, at(2024, 3, 1));
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  addLesson({.id = u"x"_s, .when = at(2024, 3, 5), .group = u"g"_s});
  addLesson({.id = u"y"_s, .when = at(2024, 3, 6), .group = u"g"_s});
  addLesson({.id = u"z"_s, .when = at(2024, 3, 7), .group = u"g"_s});
  // Only x has a live attendance row for the student; y has none and z has a deleted one. The view
  // is built from the records, so just x comes back.
  addAttendance(u"x"_s, u"s1"_s, false, u"late"_s);
  addAttendance(u"z"_s, u"s1"_s, true);
  c().execute("UPDATE group_session_attendance SET is_homework_done = 0, performance_score = 3 WHERE session_id = 'x'");
  const auto views = sessions().getGroupSessionsForStudent(u"s1"_s, std::nullopt, std::nullopt);
  ASSERT_EQ(idsOf(views), QStringList{u"x"_s});
  EXPECT_EQ(views[0].status, u"late"_s);
  EXPECT_EQ(views[0].studentId, std::optional(u"s1"_s));
  EXPECT_EQ(views[0].groupId, std::optional(u"g"_s));
  // A stored 0 means the homework was checked and not done. It must not read as empty.
  EXPECT_EQ(views[0].homework, std::optional(u"not_done"_s));
  EXPECT_EQ(views[0].performanceScore, std::optional<qint64>(3));
}

// What the student's lesson view leaves out: their groups' lessons still to
// come that nobody has taken their attendance on.
TEST_F(SessionDaoTest, ScheduledGroupSessionsWithoutAttendanceAreTheStudentsOwnStillUnrecordedOnes) {
  addGroup(u"g"_s, at(2024, 3, 1));
  addGroup(u"left"_s, at(2024, 3, 1));
  addGroup(u"other"_s, at(2024, 3, 1));
  addMember(u"g"_s, u"s1"_s, at(2024, 3, 1));
  // Membership ends on 15 March, between the two lessons of this group: the one on 12 March is
  // listed, the one on 20 March is not.
  addMember(u"left"_s, u"s1"_s, at(2024, 3, 1), at(2024, 3, 15));
  addMember(u"other"_s, u"s2"_s, at(2024, 3, 1));
  // Keeps each lesson beside its expected outcome, so a new rule can be tried by adding one line
  // here and, if it is listed, its id to the expected order below.
  struct Case {
    Lesson lesson;
    bool listed;
  } cases[] = {
      {{.id = u"before"_s, .when = at(2024, 3, 10, 11, 59), .group = u"g"_s}, false},
      {{.id = u"four"_s, .when = at(2024, 3, 10, 16), .group = u"g"_s}, true},
      {{.id = u"later"_s, .when = at(2024, 3, 28, 16), .group = u"g"_s}, true},
      {{.id = u"recorded"_s, .when = at(2024, 3, 12, 16), .group = u"g"_s}, false},
      {{.id = u"unmarked"_s, .when = at(2024, 3, 13, 16), .group = u"g"_s}, true},
      {{.id = u"cancelled"_s, .when = at(2024, 3, 14, 16), .group = u"g"_s, .status = u"cancelled"_s}, false},
      {{.id = u"deleted"_s, .when = at(2024, 3, 15, 16), .group = u"g"_s, .deleted = true}, false},
      {{.id = u"whileMember"_s, .when = at(2024, 3, 12, 10), .group = u"left"_s}, true},
      {{.id = u"afterLeaving"_s, .when = at(2024, 3, 20, 10), .group = u"left"_s}, false},
      {{.id = u"notTheirs"_s, .when = at(2024, 3, 12, 10), .group = u"other"_s}, false},
      {{.id = u"private"_s, .when = at(2024, 3, 12, 10), .student = u"s1"_s}, false},
      {{.id = u"nextMonth"_s, .when = at(2024, 4, 1), .group = u"g"_s}, false},
  };
  for (const Case& k : cases) addLesson(k.lesson);
  // Excused is a result as well, so the lesson no longer counts as unrecorded.
  addAttendance(u"recorded"_s, u"s1"_s, false, u"excused"_s);
  // A row taken away, or someone else's, leaves the lesson unrecorded for them.
  addAttendance(u"unmarked"_s, u"s1"_s, true);
  addAttendance(u"unmarked"_s, u"s2"_s);

  // The window opens at noon, which leaves out the lesson at 11:59, and its end is exclusive,
  // which leaves out the one at midnight on 1 April.
  const auto rows = sessions().getScheduledGroupSessionsWithoutAttendance(u"s1"_s, at(2024, 3, 10, 12), at(2024, 4, 1));

  QStringList listed;
  for (const Case& k : cases)
    if (k.listed) listed << k.lesson.id;
  // In start order.
  ASSERT_EQ(listed.size(), 4);
  const QStringList expected{u"four"_s, u"whileMember"_s, u"unmarked"_s, u"later"_s};
  // Holds the flags in the table and the ordered list together, so that changing only one of them
  // fails here.
  EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(expected.begin(), expected.end()));
  EXPECT_EQ(idsOf(rows), expected);
  for (const auto& row : rows) {
    EXPECT_EQ(row.status, u"scheduled"_s);
    // A group lesson has no student of its own; the rows carry the one who was asked for.
    EXPECT_EQ(row.studentId, std::optional(u"s1"_s));
  }
}

}  // namespace
}  // namespace quorvi::testing
