/*
 * Writes and reads the rows of the sessions table. Inserts, full updates and status changes first
 * run the owner, group window and start checks, which throw before the table is touched; soft
 * deletes, tombstones and pulled rows skip those checks. Lists that can hold group lessons mostly
 * run their SQL first and then pass the rows through the group operational filter, which may drop
 * some. The streams do the same in two steps, so that the filter's own reads do not decide when
 * they re-run. Time checks and stamps take the present moment from the replaceable clock.
 */
#include "core/database/daos/session_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/student_lesson_view.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/utils/group_operational_boundary.h"
#include "core/utils/session_time_window.h"

#include <algorithm>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const auto kOwnerError = u"A session must have exactly one owner: studentId XOR groupId"_s;
const auto kStoredOwnerError = u"Stored session must have exactly one owner: studentId XOR groupId"_s;
const auto kWindowError = u"Session is outside the group operational window"_s;
const auto kNotStartedError = u"Attendance is available once the session starts"_s;

// An absent slot, a present null and a present empty text all fail to count as an owner. The
// overload below does the same for stored rows, which have no absent state.
bool counts(const Value<std::optional<QString>>& v) { return v.present() && v.value() && !v.value()->isEmpty(); }
bool counts(const std::optional<QString>& v) { return v && !v->isEmpty(); }

// Comparing the two flags for equality catches both bad cases at once: no owner (false, false) and
// two owners (true, true). A student "s1" with a group "" passes, because the empty text does not
// count.
void validateOwnerValues(const SessionsCompanion& c) {
  if (counts(c.studentId) == counts(c.groupId)) throw LessonArgumentError(kOwnerError);
}

// Same rule for a row already in the table, but with the state error, since here the stored data
// and not the caller's argument breaks it.
void validateStoredOwner(const SessionData& row) {
  if (counts(row.studentId) == counts(row.groupId)) throw LessonStateError(kStoredOwnerError);
}

// An owner id that does not count ("") is stored as NULL: it names no row,
// and the foreign key would refuse it.
SessionsCompanion withBlankOwnerCleared(SessionsCompanion c) {
  // Only a present blank turns into a present null. An absent owner stays absent, so an update
  // leaves that column alone.
  if (c.studentId.present() && c.studentId.value() && c.studentId.value()->isEmpty())
    c.studentId = std::optional<QString>();
  if (c.groupId.present() && c.groupId.value() && c.groupId.value()->isEmpty()) c.groupId = std::optional<QString>();
  return c;
}

// Absent and null both become "no duration"; validateStartedFor then puts the default in its
// place.
std::optional<qint64> durationOf(const SessionsCompanion& c) {
  return c.durationMinutes.present() ? c.durationMinutes.value() : std::nullopt;
}

const SessionsTable& sessions() { return SessionsTable::instance(); }

// While the filter step of a stream runs, its reads must not become watched
// tables: only the stream's own query decides when it re-runs.
class UnwatchedReads {
public:
  // The connection keeps a pointer to ignored_, which is already built when this body runs and is
  // destroyed only after the destructor has popped the scope.
  explicit UnwatchedReads(DatabaseConnection& db) : db_(db) { db_.pushReadScope(&ignored_); }
  ~UnwatchedReads() { db_.popReadScope(); }
  // A copy would pop a scope it never pushed, so copying is ruled out.
  UnwatchedReads(const UnwatchedReads&) = delete;
  UnwatchedReads& operator=(const UnwatchedReads&) = delete;

private:
  DatabaseConnection& db_;
  std::vector<std::string> ignored_;
};

// Takes the start bound first and the end bound second. The end is exclusive, so a lesson at
// exactly 00:00 appears in the day it opens and not also in the day before.
constexpr auto kDayQuery =
    "SELECT * FROM sessions WHERE is_deleted = 0 AND scheduled_at >= ? AND scheduled_at < ? ORDER BY scheduled_at ASC";

}  // namespace

// The statuses that record attendance and are therefore tied to the lesson's start. Others, such
// as "scheduled" or "cancelled", may be set at any time.
bool SessionDao::isRecordingStatus(QStringView status) {
  return status == u"attended" || status == u"absent" || status == u"excused";
}

// The conversion to local time comes before the date is taken: 23:30 UTC in a zone two hours ahead
// is 01:30 of the next day, and that next day's start is returned.
QDateTime SessionDao::startOfDay(const QDateTime& d) { return d.toLocalTime().date().startOfDay(); }

// Steps by calendar day instead of adding 24 hours, because a day on which the clocks change lasts
// 23 or 25 hours.
QDateTime SessionDao::endOfDay(const QDateTime& d) { return d.toLocalTime().date().addDays(1).startOfDay(); }

GroupOperationalSessionFilter SessionDao::operationalFilter() const { return GroupOperationalSessionFilter(db()); }

// Does nothing for a lesson without a group. For a group lesson the group must exist, even when
// the companion carries no time to check.
void SessionDao::validateGroupBoundary(const SessionsCompanion& c) {
  if (!counts(c.groupId)) return;
  const QString& groupId = *c.groupId.value();
  const auto rows = db().query("SELECT group_start_date, created_at FROM student_groups WHERE id = ?", {groupId});
  if (rows.empty()) throw LessonStateError(u"Group not found: "_s + groupId);
  // A group without a start date is measured from its creation moment.
  const SqlValue start = rows.front().at(0).isNull() ? rows.front().at(1) : rows.front().at(0);
  if (!c.scheduledAt.present()) return;
  if (!GroupOperationalBoundary::allowsGroupDate(c.scheduledAt.value(), fromUnixSeconds(start.toInt64())))
    throw LessonStateError(kWindowError);
}

// Lets through a status that records no attendance. For the others it builds the lesson's time
// window, using the default length when none is given, and throws unless the clock falls where
// recording is allowed.
void SessionDao::validateStartedFor(const QString& status, const QDateTime& scheduledAt,
                                    const std::optional<qint64>& durationMinutes) const {
  if (!isRecordingStatus(status)) return;
  const SessionTimeWindow window(scheduledAt,
                                 int(durationMinutes.value_or(SessionTimeWindow::kDefaultDurationMinutes)));
  if (!window.canRecordAt(now())) throw LessonStateError(kNotStartedError);
}

void SessionDao::insertSession(const SessionsCompanion& c) {
  validateOwnerValues(c);
  if (!c.scheduledAt.present()) throw LessonArgumentError(u"scheduledAt is required when inserting a session"_s);
  validateGroupBoundary(c);
  // An absent status is checked as "scheduled", which is no recording status, so a new lesson may
  // lie in the future unless it arrives already marked as attended, absent or excused.
  validateStartedFor(c.status.present() ? c.status.value() : u"scheduled"_s, c.scheduledAt.value(), durationOf(c));
  const QString type = c.sessionType.present() ? c.sessionType.value() : u"regular"_s;
  // The type is compared after its default is applied, so a lesson without a type is "regular" and
  // needs no origin.
  if (type == u"makeup" && (!c.originSessionId.present() || !c.originSessionId.value()))
    throw LessonArgumentError(u"A makeup session requires an origin session id"_s);
  db().insert(sessions(), withBlankOwnerCleared(c));
}

// Validates the caller's values, fills the gaps with defaults, then writes by id. Pass the full
// row: leaving out the status puts the lesson back to "scheduled", leaving out isDeleted brings a
// deleted lesson back, and leaving out createdAt makes it look newly created.
bool SessionDao::updateSession(const SessionsCompanion& input) {
  validateOwnerValues(input);
  if (input.status.present() && input.scheduledAt.present())
    validateStartedFor(input.status.value(), input.scheduledAt.value(), durationOf(input));
  // A group lesson may not be moved before its group's start day either.
  validateGroupBoundary(input);

  SessionsCompanion c = withBlankOwnerCleared(input);
  // Read once, so that createdAt and updatedAt agree when both are filled in here.
  const QDateTime stamp = now();
  if (!c.status.present()) c.status = u"scheduled"_s;
  if (!c.currency.present()) c.currency = u"EGP"_s;
  if (!c.sessionType.present()) c.sessionType = u"regular"_s;
  if (!c.isRecurring.present()) c.isRecurring = false;
  if (!c.isMakeup.present()) c.isMakeup = false;
  if (!c.isDeleted.present()) c.isDeleted = false;
  if (!c.pausedByCycleRound.present()) c.pausedByCycleRound = false;
  if (!c.isSynced.present()) c.isSynced = false;
  if (!c.createdAt.present()) c.createdAt = stamp;
  if (!c.updatedAt.present()) c.updatedAt = stamp;
  // A replace must carry every required column.
  sessions().validateIntegrity(c, true);
  if (!c.id.present()) return false;
  const QString id = c.id.value();
  // The id has done its work in the integrity check and now serves only in the WHERE clause;
  // clearing it keeps it out of the written columns.
  c.id = Value<QString>::absent();
  // False means that no row has this id; unlike updateSessionStatus, this method does not throw
  // for it.
  return db().update(sessions(), c, "id = ?", {id}) > 0;
}

// Checks the stored row rather than anything the caller says about it, then writes just the
// status, the given extras and the stamps. A missing lesson skips the checks and is reported by
// the row count at the end. Deleted lessons are found and changed too, since neither the read nor
// the update looks at is_deleted.
qint64 SessionDao::updateSessionStatus(const QString& id, const QString& status, const SessionStatusExtras& extras) {
  if (const auto row = getSessionById(id)) {
    validateStoredOwner(*row);
    if (counts(row->groupId) && !operationalFilter().allowsGroupSession(*row)) throw LessonStateError(kWindowError);
    // The stored start and length decide here, so a lesson at 18:00 tomorrow cannot become
    // "attended" today, while "cancelled" goes through.
    validateStartedFor(status, row->scheduledAt, row->durationMinutes);
  }
  SessionsCompanion c;
  c.status = status;
  if (extras.performanceScore.present()) c.performanceScore = extras.performanceScore.value();
  if (extras.notes.present()) c.notes = extras.notes.value();
  // Three outcomes: no value leaves the homework column as stored, true and false each write their
  // text.
  if (extras.isHomeworkDone)
    c.homework = std::optional<QString>(*extras.isHomeworkDone ? u"done"_s : u"not_done"_s);
  c.updatedAt = now();
  c.isSynced = false;
  const qint64 changed = db().update(sessions(), c, "id = ?", {id});
  if (changed == 0) throw LessonStateError(u"Session not found: "_s + id);
  return changed;
}

// Adds a cancelled, deleted row that keeps the slot of an occurrence. The slot is
// moved.scheduledAt exactly as passed in, so the caller decides by that field which moment is
// marked. Lists that ask for is_deleted = 0 do not show the row.
void SessionDao::insertOccurrenceTombstone(const QString& tombstoneId, const SessionData& moved) {
  const QDateTime stamp = now();
  SessionsCompanion c;
  c.id = tombstoneId;
  c.teacherId = moved.teacherId;
  c.studentId = moved.studentId;
  c.groupId = moved.groupId;
  c.recurringScheduleId = moved.recurringScheduleId;
  c.subjectId = moved.subjectId;
  c.scheduledAt = moved.scheduledAt;
  c.durationMinutes = moved.durationMinutes;
  c.isRecurring = true;
  c.status = u"cancelled"_s;
  c.isDeleted = true;
  c.deletedAt = std::optional(stamp);
  c.createdAt = stamp;
  c.updatedAt = stamp;
  // Calling again with the same tombstone id leaves the first row as it is instead of failing.
  db().insert(sessions(), c, InsertMode::insertOrIgnore);
}

namespace {

// Marks the owner's coming lessons as deleted and returns their ids. The comparison is strict, so
// a lesson starting exactly at `now` stays, as does one that is no longer "scheduled". The
// condition is pasted into the SQL and must be fixed text with one placeholder; the owner id
// itself is bound.
QStringList softDeleteFuture(DatabaseConnection& db, const char* ownerColumnCondition, const QString& ownerId,
                             const QDateTime& now) {
  const QString where = QString::fromLatin1(ownerColumnCondition) +
                        u" AND scheduled_at > ? AND status = 'scheduled' AND is_deleted = 0"_s;
  QStringList ids;
  // The ids are read before the update, because afterwards the rows have is_deleted = 1 and the
  // same condition would find none of them.
  db.forEachRow(u"SELECT id FROM sessions WHERE "_s + where, {ownerId, now},
                [&](const RowReader& r) { ids.push_back(r.value(0).toText()); });
  if (ids.isEmpty()) return ids;
  SessionsCompanion c;
  c.isDeleted = true;
  c.deletedAt = std::optional(now);
  c.updatedAt = now;
  c.isSynced = false;
  // Uses the same condition and arguments as the read above, so that the returned ids describe the
  // rows changed here; keep the two in step.
  db.update(SessionsTable::instance(), c, where, {ownerId, now});
  return ids;
}

}  // namespace

// Matches on student_id, so lessons owned by a group stay, even when the student is a member of
// it.
QStringList SessionDao::deleteFutureUncompletedSessionsForStudent(const QString& studentId) {
  return softDeleteFuture(db(), "student_id = ?", studentId, now());
}

QStringList SessionDao::deleteFutureUncompletedSessionsForSchedule(const QString& scheduleId,
                                                                   const std::optional<QDateTime>& at) {
  // The given moment is more than the cut-off: it is also written as deleted_at and updated_at of
  // the deleted rows.
  return softDeleteFuture(db(), "recurring_schedule_id = ?", scheduleId, at.value_or(now()));
}

// Stores the row as it came: none of the checks of insertSession run, and blank owners are not
// cleared.
void SessionDao::applyRemoteUpsert(const SessionsCompanion& c) { db().insertOnConflictUpdate(sessions(), c); }

// Reads.

std::optional<SessionData> SessionDao::getSessionById(const QString& id) {
  // Returns deleted lessons as well; a caller that must not see them has to look at isDeleted
  // itself.
  return db().selectFirst(sessions(), "SELECT * FROM sessions WHERE id = ?", {id});
}

std::optional<QString> SessionDao::workspaceIdOf(const QString& id) {
  const std::optional<SqlValue> workspace = db().scalar("SELECT workspace_id FROM sessions WHERE id = ?", {id});
  // Two kinds of nothing meet here: no such row, and a row whose workspace is null.
  if (!workspace || workspace->isNull()) return std::nullopt;
  return workspace->toText();
}

std::vector<SessionData> SessionDao::getSessionsByDate(const QDateTime& date) {
  return operationalFilter().groupEligible(db().select(sessions(), kDayQuery, {startOfDay(date), endOfDay(date)}));
}

std::vector<SessionData> SessionDao::getSessionsByDateRange(const QDateTime& firstDay, const QDateTime& lastDay) {
  // Both days count in full: 3 March to 5 March reads from 3 March 00:00 up to, but not including,
  // 6 March 00:00.
  return operationalFilter().groupEligible(
      db().select(sessions(), kDayQuery, {startOfDay(firstDay), endOfDay(lastDay)}));
}

QueryStream<std::vector<SessionData>> SessionDao::watchSessionsByDate(const QDateTime& date) {
  // The bounds are fixed when the stream is created, so it stays on that day even after midnight
  // passes. Both steps capture `this`, so the DAO has to live as long as the stream.
  const QDateTime from = startOfDay(date);
  const QDateTime to = endOfDay(date);
  return db()
      .watch([this, from, to] { return db().select(sessions(), kDayQuery, {from, to}); })
      .map([this](const std::vector<SessionData>& rows) {
        // Without this scope the filter's tables would be watched too, and a write to them would
        // re-run the day query.
        UnwatchedReads scope(db());
        return operationalFilter().groupEligible(rows);
      });
}

std::vector<SessionData> SessionDao::getSessionsByGroup(const QString& groupId) {
  return operationalFilter().groupEligible(db().select(
      sessions(), "SELECT * FROM sessions WHERE group_id = ? AND is_deleted = 0 ORDER BY scheduled_at ASC", {groupId}));
}

std::vector<SessionData> SessionDao::getSessionsByStudentId(const QString& studentId,
                                                            const std::optional<QDateTime>& from,
                                                            const std::optional<QDateTime>& to) {
  // Each given bound adds its condition and its argument together, which keeps placeholders and
  // arguments in the same order. The rows come back in no promised order and do not pass the group
  // filter.
  QString sql = u"SELECT * FROM sessions WHERE is_deleted = 0 AND student_id = ?"_s;
  SqlArgs args{studentId};
  if (from) {
    sql += u" AND scheduled_at >= ?"_s;
    args.emplace_back(*from);
  }
  if (to) {
    sql += u" AND scheduled_at < ?"_s;
    args.emplace_back(*to);
  }
  return db().select(sessions(), sql, args);
}

std::vector<SessionData> SessionDao::getGroupSessionsForStudent(const QString& studentId,
                                                                const std::optional<QDateTime>& start,
                                                                const std::optional<QDateTime>& end) {
  QString sql = student_lesson_view::selectFromLessonsJoinedToAttendance() +
                u"WHERE s.group_id IS NOT NULL AND s.is_deleted = 0"_s;
  // The student id fills the placeholder inside the shared select text, which stands before the
  // WHERE conditions, so it has to be the first argument.
  SqlArgs args{studentId};
  if (start) {
    sql += u" AND s.scheduled_at >= ?"_s;
    args.emplace_back(*start);
  }
  if (end) {
    sql += u" AND s.scheduled_at < ?"_s;
    args.emplace_back(*end);
  }
  sql += u" ORDER BY s.scheduled_at ASC"_s;
  std::vector<SessionData> views;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    views.push_back(student_lesson_view::fromRow(sessions(), r, studentId));
  });
  // Filtered for this one student, not just for the group as in the group lists.
  return operationalFilter().studentEligible(views, studentId);
}

// DISTINCT matters for a student who left a group and joined again: two membership rows would
// otherwise give each lesson twice. The subquery also takes memberships that have ended, and the
// filter at the end sorts out which lessons fall inside a period.
std::vector<SessionData> SessionDao::getScheduledGroupSessionsWithoutAttendance(const QString& studentId,
                                                                               const QDateTime& start,
                                                                               const QDateTime& end) {
  // The student's groups first (CROSS JOIN keeps that order), so only their
  // lessons are looked at, through the group, status and start index.
  std::vector<SessionData> rows = db().select(
      sessions(),
      "SELECT s.* FROM (SELECT DISTINCT group_id FROM group_members WHERE student_id = ?) m "
      "CROSS JOIN sessions s ON s.group_id = m.group_id "
      "WHERE s.status = 'scheduled' AND s.is_deleted = 0 AND s.scheduled_at >= ? AND s.scheduled_at < ? "
      "AND NOT EXISTS (SELECT 1 FROM group_session_attendance a WHERE a.session_id = s.id AND a.student_id = ? "
      "AND a.is_deleted = 0) ORDER BY s.scheduled_at ASC",
      {studentId, start, end, studentId});
  // Set only on the returned copies; the stored lesson still belongs to its group.
  for (SessionData& s : rows) s.studentId = studentId;
  return operationalFilter().studentEligible(rows, studentId);
}

// The end comes before the start in the parameter list, but the SQL binds the start first. Both
// ends are inclusive, unlike the day queries, so a lesson starting exactly at `end` is returned.
std::vector<SessionData> SessionDao::unrecordedRaw(const QDateTime& end, const QDateTime& start) {
  // A group lesson with a live attendance row counts as recorded; a private
  // lesson still "scheduled" is unrecorded whatever rows exist.
  return db().select(sessions(),
                     "SELECT s.* FROM sessions s WHERE s.status = 'scheduled' AND s.is_deleted = 0 "
                     "AND s.scheduled_at >= ? AND s.scheduled_at <= ? AND (s.group_id IS NULL OR NOT EXISTS "
                     "(SELECT 1 FROM group_session_attendance a WHERE a.session_id = s.id AND a.is_deleted = 0))",
                     {start, end});
}

std::vector<SessionData> SessionDao::getUnrecordedSessionCandidates(const QDateTime& end, const QDateTime& start) {
  return operationalFilter().groupEligible(unrecordedRaw(end, start));
}

QueryStream<std::vector<SessionData>> SessionDao::watchUnrecordedSessionCandidates(const QDateTime& end,
                                                                                    const QDateTime& start) {
  // The attendance table is named because a new attendance row can take a group lesson off this
  // list without any change to the sessions table. The range is fixed when the stream is created.
  return db()
      .watch([this, end, start] { return unrecordedRaw(end, start); }, {u"group_session_attendance"_s})
      .map([this](const std::vector<SessionData>& rows) {
        UnwatchedReads scope(db());
        return operationalFilter().groupEligible(rows);
      });
}

// Finds lessons that start in [start, end). One that began earlier and is still running at `start`
// is not found, so a caller looking for overlaps must set `start` far enough back and can use
// `endsAfter` to drop what is already over.
std::vector<SessionData> SessionDao::getConflictCandidates(const std::optional<QString>& excludeId,
                                                           const std::optional<QString>& teacherId,
                                                           const QDateTime& end, const QDateTime& start,
                                                           const std::optional<QDateTime>& endsAfter) {
  QString sql =
      u"SELECT * FROM sessions WHERE is_deleted = 0 AND status NOT IN ('cancelled', 'postponed') "
      u"AND scheduled_at >= ? AND scheduled_at < ?"_s;
  SqlArgs args{start, end};
  if (endsAfter) {
    // Start times are in seconds, hence 60 per minute. A lesson at 10:00 lasting 90 minutes ends
    // at 11:30: it is dropped for endsAfter 11:30 and kept for 11:29. A null duration fails the >
    // 0 test and so lands in the ELSE branch.
    sql += u" AND scheduled_at + 60 * (CASE WHEN duration_minutes > 0 THEN duration_minutes ELSE 60 END) > ?"_s;
    args.emplace_back(*endsAfter);
  }
  // Without a teacher the lessons of every teacher are candidates.
  if (teacherId) {
    sql += u" AND teacher_id = ?"_s;
    args.emplace_back(*teacherId);
  }
  // An empty id excludes nothing, just like a missing one.
  if (excludeId && !excludeId->isEmpty()) {
    sql += u" AND id <> ?"_s;
    args.emplace_back(*excludeId);
  }
  sql += u" ORDER BY scheduled_at ASC"_s;
  return db().select(sessions(), sql, args);
}

namespace {
// A make-up in another status, such as cancelled or absent, no longer occupies its origin. Both
// make-up lookups share this text so that they agree on what is active.
constexpr auto kActiveMakeup =
    "session_type = 'makeup' AND is_deleted = 0 AND status IN ('scheduled', 'attended')";
}

// Maps each origin to its active make-up; an origin without one has no entry. If an origin has
// several, the row read last stays, whereas getActiveMakeupForOrigin throws.
QHash<QString, SessionData> SessionDao::getMakeupsForOrigins(const QStringList& originIds) {
  QHash<QString, SessionData> out;
  // Keeps the number of bound values per statement limited: 1200 ids run as blocks of 500, 500 and
  // 200.
  constexpr qsizetype chunk = 500;
  for (qsizetype from = 0; from < originIds.size(); from += chunk) {
    const QStringList part = originIds.mid(from, chunk);
    QString marks;
    // Builds one mark per id, so three ids give "?,?,?".
    for (qsizetype i = 0; i < part.size(); ++i) marks += i == 0 ? u"?"_s : u",?"_s;
    const SqlArgs args(part.begin(), part.end());
    // The origin id can be dereferenced below because a row with a null origin never matches IN.
    for (auto& row : db().select(sessions(),
                                 u"SELECT * FROM sessions WHERE origin_session_id IN ("_s + marks + u") AND "_s +
                                     QString::fromLatin1(kActiveMakeup),
                                 args))
      out.insert(*row.originSessionId, std::move(row));
  }
  return out;
}

std::optional<SessionData> SessionDao::getActiveMakeupForOrigin(const QString& originId) {
  // Read without a LIMIT, so that a second active make-up is noticed and not silently cut off.
  const auto rows = db().select(
      sessions(), u"SELECT * FROM sessions WHERE origin_session_id = ? AND "_s + QString::fromLatin1(kActiveMakeup),
      {originId});
  if (rows.size() > 1) throw LessonStateError(u"More than one active makeup for origin session: "_s + originId);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// The limit applies before the filter: the 20 latest postponed lessons are read and then filtered,
// so fewer can come back.
std::vector<SessionData> SessionDao::getEligibleMakeupOriginals() {
  return operationalFilter().groupEligible(db().select(
      sessions(),
      "SELECT * FROM sessions WHERE status = 'postponed' AND is_deleted = 0 ORDER BY scheduled_at DESC LIMIT 20"));
}

// Lessons without a price are passed over in the SQL, so the search goes further back: with 200 on
// 1 May and no price on 8 May, asking before 15 May gives 200. A lesson exactly at `before` does
// not count.
std::optional<qint64> SessionDao::lastPrivateLessonPrice(const QString& studentId, const QDateTime& before,
                                                         const QString& billingType) {
  const auto v = db().scalar(
      "SELECT session_price FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0 "
      "AND billing_type = ? AND session_price IS NOT NULL AND scheduled_at < ? ORDER BY scheduled_at DESC LIMIT 1",
      {studentId, billingType, before});
  if (!v || v->isNull()) return std::nullopt;
  return v->toInt64();
}

std::optional<SessionData> SessionDao::getRecordableIndividualSession(const QString& studentId) {
  // One reading serves both the query and the window test, so they cannot disagree about the
  // present.
  const QDateTime at = now();
  // Goes from the latest started lesson backwards and takes the first whose window still allows
  // recording. Attended lessons are included, so one already recorded can be found again; of two
  // with the same start, the one created first wins.
  for (const auto& s : db().select(sessions(),
                                   "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL "
                                   "AND scheduled_at <= ? AND is_deleted = 0 AND status IN ('scheduled', 'attended') "
                                   "ORDER BY scheduled_at DESC, created_at ASC",
                                   {studentId, at}))
    if (SessionTimeWindow::fromSession(s).canRecordAt(at)) return s;
  return std::nullopt;
}

std::optional<SessionData> SessionDao::getRecordableGroupSession(const QString& groupId) {
  const QDateTime at = now();
  // The group filter runs before the search, so a lesson outside the group's window cannot hide an
  // allowed earlier one.
  const auto rows = operationalFilter().groupEligible(
      db().select(sessions(),
                  "SELECT * FROM sessions WHERE group_id = ? AND scheduled_at <= ? AND is_deleted = 0 "
                  "AND status IN ('scheduled', 'attended') ORDER BY scheduled_at DESC",
                  {groupId, at}));
  for (const auto& s : rows)
    if (SessionTimeWindow::fromSession(s).canRecordAt(at)) return s;
  return std::nullopt;
}

namespace {
// The log goes by updated_at, not by the lesson's time, so any write that renews this stamp moves
// the lesson up.
constexpr auto kIndividualLog =
    "SELECT * FROM sessions WHERE group_id IS NULL AND student_id IS NOT NULL AND is_deleted = 0 "
    "AND status IN ('attended', 'absent', 'excused')";
// Lessons recorded in the same second: the later lesson first, so the log
// does not reshuffle between reads.
constexpr auto kIndividualLogOrder = " ORDER BY updated_at DESC, scheduled_at DESC, id ASC";
}

// A lesson held yesterday but recorded today is listed here, since the day bounds apply to
// updated_at.
std::vector<SessionData> SessionDao::getTodayIndividualAttendanceSessions() {
  const QDateTime today = now();
  // Half-open: a change at 00:00:00 of tomorrow is tomorrow's.
  return db().select(sessions(),
                     QString::fromLatin1(kIndividualLog) +
                         u" AND updated_at >= ? AND updated_at < ?"_s + QString::fromLatin1(kIndividualLogOrder),
                     {startOfDay(today), endOfDay(today)});
}

std::vector<SessionData> SessionDao::getAllIndividualAttendanceSessions() {
  return db().select(sessions(), QString::fromLatin1(kIndividualLog) + QString::fromLatin1(kIndividualLogOrder));
}

std::vector<SessionData> SessionDao::getLatestIndividualAttendanceSessions(int limit) {
  // SQLite reads a negative LIMIT as no limit; with the clamp, -1 returns nothing instead of the
  // whole log.
  return db().select(sessions(), QString::fromLatin1(kIndividualLog) + QString::fromLatin1(kIndividualLogOrder) +
                                     u" LIMIT ?"_s,
                     {qint64(std::max(limit, 0))});
}

}  // namespace quorvi
