/*
 * Stamps days of lessons with values from one rising counter, so that a reader can tell whether
 * anything behind a range of days was written since it last looked. Triggers raise the counter and
 * give its value to the day of the written row, or to one shared day for writes that can affect
 * any lesson; touchLesson() does the same from code. fingerprint() reads the stamps back together
 * with the counter's token. ensure() has to run on a file first: without the counter table,
 * touchLesson() does nothing and fingerprint() gives none.
 */
#include "core/database/migration/lesson_day_versions.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"

#include <QUuid>

#include <vector>

namespace quorvi {

namespace {

// The day every day shares: far before any lesson.
constexpr qint64 kEveryDay = -1000000000;

constexpr const char* kDayVersionsTable =
    "CREATE TABLE IF NOT EXISTS lesson_day_versions (day INTEGER PRIMARY KEY, version INTEGER NOT NULL)";
// The CHECK allows a single row, so joining the counter into a query never multiplies the days it
// selects.
constexpr const char* kDayCounterTable =
    "CREATE TABLE IF NOT EXISTS lesson_day_counter (id INTEGER PRIMARY KEY CHECK (id = 1),"
    " value INTEGER NOT NULL, token TEXT NOT NULL)";

// Raises the counter, then gives its value to the days `daysFrom` selects
// (a FROM clause and a WHERE condition naming the day as `d`).
QString bumpDays(const QString& dayExpression, const QString& from, const QString& where) {
  // The counter is raised before the insert reads it, so the day gets a value no day had before:
  // with the counter at 41, the day is stamped 42. The counter rises even when the condition
  // selects no day, which only leaves a gap. The WHERE must stay even if always true, because
  // SQLite could otherwise read ON CONFLICT after a SELECT as a join's ON.
  return QStringLiteral(
             "UPDATE lesson_day_counter SET value = value + 1;"
             " INSERT INTO lesson_day_versions (day, version) SELECT %1, c.value FROM lesson_day_counter c%2"
             " WHERE %3 ON CONFLICT(day) DO UPDATE SET version = excluded.version;")
      .arg(dayExpression, from.isEmpty() ? QString() : QStringLiteral(", ") + from, where);
}

// Must give the same day number as the division in fingerprint(), or writes would stamp days that
// readers don't look at. Both cut the fraction off: 1700000000 / 86400 is 19675.9, so day 19675.
QString dayOfLesson(const QString& scheduledAt) {
  return QStringLiteral("CAST(%1 / 86400 AS INTEGER)").arg(scheduledAt);
}

// Run for the old and the new row of an update, this stamps both days of a moved lesson. A lesson
// without a time has no day and stamps nothing.
QString ownLessonDay(const QString& row) {
  return bumpDays(dayOfLesson(row + QStringLiteral(".scheduled_at")), {},
              row + QStringLiteral(".scheduled_at IS NOT NULL"));
}

// The day comes from the lesson as it is after the write. If the lesson itself is already deleted,
// no day is selected here; the delete trigger on sessions stamps it from the old row.
QString childLessonDay(const QString& row) {
  return bumpDays(dayOfLesson(QStringLiteral("s.scheduled_at")), QStringLiteral("sessions s"),
              QStringLiteral("s.id = %1.session_id AND s.scheduled_at IS NOT NULL").arg(row));
}

QString examScoreDay(const QString& row) {
  return bumpDays(dayOfLesson(QStringLiteral("s.scheduled_at")), QStringLiteral("exams e, sessions s"),
              QStringLiteral("e.id = %1.exam_id AND s.id = e.session_id AND s.scheduled_at IS NOT NULL").arg(row));
}

// The row is ignored, so the body names neither OLD nor NEW and is valid for any event.
QString allLessonDays(const QString&) { return bumpDays(QString::number(kEveryDay), {}, QStringLiteral("1")); }

struct DayTrigger {
  const char* name;
  const char* event;
  const char* table;
  bool old;
  bool fresh;
  QString (*body)(const QString& row);
};

// SQLite has no OLD row on insert and no NEW row on delete, so the flags of bodies that use the
// row must follow the event. The allLessonDays entries set only the second flag, even for DELETE,
// to run their body once. Updates of students and student_groups are limited to named columns,
// since each one that fires changes the fingerprint of every range.
const std::vector<DayTrigger>& dayTriggers() {
  static const std::vector<DayTrigger> all{
      {"trg_lesson_days_sessions_insert", "INSERT", "sessions", false, true, ownLessonDay},
      {"trg_lesson_days_sessions_update", "UPDATE", "sessions", true, true, ownLessonDay},
      {"trg_lesson_days_sessions_delete", "DELETE", "sessions", true, false, ownLessonDay},
      {"trg_lesson_days_attendance_insert", "INSERT", "group_session_attendance", false, true, childLessonDay},
      {"trg_lesson_days_attendance_update", "UPDATE", "group_session_attendance", true, true, childLessonDay},
      {"trg_lesson_days_attendance_delete", "DELETE", "group_session_attendance", true, false, childLessonDay},
      {"trg_lesson_days_follow_ups_insert", "INSERT", "daily_follow_ups", false, true, childLessonDay},
      {"trg_lesson_days_follow_ups_update", "UPDATE", "daily_follow_ups", true, true, childLessonDay},
      {"trg_lesson_days_follow_ups_delete", "DELETE", "daily_follow_ups", true, false, childLessonDay},
      {"trg_lesson_days_field_values_insert", "INSERT", "follow_up_field_values", false, true, childLessonDay},
      {"trg_lesson_days_field_values_update", "UPDATE", "follow_up_field_values", true, true, childLessonDay},
      {"trg_lesson_days_field_values_delete", "DELETE", "follow_up_field_values", true, false, childLessonDay},
      {"trg_lesson_days_exams_insert", "INSERT", "exams", false, true, childLessonDay},
      {"trg_lesson_days_exams_update", "UPDATE", "exams", true, true, childLessonDay},
      {"trg_lesson_days_exams_delete", "DELETE", "exams", true, false, childLessonDay},
      {"trg_lesson_days_exam_scores_insert", "INSERT", "exam_scores", false, true, examScoreDay},
      {"trg_lesson_days_exam_scores_update", "UPDATE", "exam_scores", true, true, examScoreDay},
      {"trg_lesson_days_exam_scores_delete", "DELETE", "exam_scores", true, false, examScoreDay},
      {"trg_lesson_days_students_insert", "INSERT", "students", false, true, allLessonDays},
      {"trg_lesson_days_students_update", "UPDATE OF id, status, is_deleted", "students", false, true, allLessonDays},
      {"trg_lesson_days_students_delete", "DELETE", "students", false, true, allLessonDays},
      {"trg_lesson_days_members_insert", "INSERT", "group_members", false, true, allLessonDays},
      {"trg_lesson_days_members_update", "UPDATE", "group_members", false, true, allLessonDays},
      {"trg_lesson_days_members_delete", "DELETE", "group_members", false, true, allLessonDays},
      {"trg_lesson_days_groups_insert", "INSERT", "student_groups", false, true, allLessonDays},
      {"trg_lesson_days_groups_update", "UPDATE OF id, group_start_date, created_at", "student_groups", false, true,
       allLessonDays},
      {"trg_lesson_days_groups_delete", "DELETE", "student_groups", false, true, allLessonDays},
      {"trg_lesson_days_fields_insert", "INSERT", "follow_up_field_definitions", false, true, allLessonDays},
      {"trg_lesson_days_fields_update", "UPDATE", "follow_up_field_definitions", false, true, allLessonDays},
      {"trg_lesson_days_fields_delete", "DELETE", "follow_up_field_definitions", false, true, allLessonDays},
  };
  return all;
}

// Each body ends its statements with a semicolon, so the old and new versions can simply be
// joined.
QString dayTriggerSql(const DayTrigger& t) {
  QString body;
  if (t.old) body += t.body(QStringLiteral("OLD"));
  if (t.fresh) body += t.body(QStringLiteral("NEW"));
  return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4 END")
      .arg(QLatin1StringView(t.name), QLatin1StringView(t.event), QLatin1StringView(t.table), body);
}

}  // namespace

void LessonDayVersions::ensure(DatabaseConnection& db) {
  db.transaction([&] {
    db.execute(kDayVersionsTable);
    db.execute(kDayCounterTable);
    // A counter made anew (a new file, or one whose counter went missing)
    // starts a new series: nothing kept from another series matches it.
    db.execute("INSERT OR IGNORE INTO lesson_day_counter (id, value, token) VALUES (1, 0, ?)",
               {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    // IF NOT EXISTS leaves a trigger already in the file with its stored body, so a body changed
    // under the same name does not reach that file.
    for (const DayTrigger& t : dayTriggers()) db.execute(dayTriggerSql(t));
  });
}

void LessonDayVersions::touchLesson(DatabaseConnection& db, const QString& sessionId) {
  // A file without versions has nothing to keep current.
  if (!db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'lesson_day_counter'")) return;
  db.transaction([&] {
    // The same two steps as bumpDays(), with the lesson's id bound as a parameter, which a trigger
    // body cannot have.
    db.execute("UPDATE lesson_day_counter SET value = value + 1");
    db.execute(QStringLiteral("INSERT INTO lesson_day_versions (day, version) SELECT %1, c.value"
                              " FROM lesson_day_counter c, sessions s WHERE s.id = ? AND s.scheduled_at IS NOT NULL"
                              " ON CONFLICT(day) DO UPDATE SET version = excluded.version")
                   .arg(dayOfLesson(QStringLiteral("s.scheduled_at"))),
               {sessionId});
  });
}

std::optional<LessonDayVersions::Fingerprint> LessonDayVersions::fingerprint(DatabaseConnection& db,
                                                                             const QDateTime& from,
                                                                             const QDateTime& to) {
  if (!db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'lesson_day_counter'")) return std::nullopt;
  std::optional<Fingerprint> out;
  // Lessons are stored in whole seconds; a day is its seconds over 86400.
  const qint64 first = from.toSecsSinceEpoch() / 86400;
  // Whole days are compared, so a write outside from..to but on its first or last day also changes
  // the result.
  const qint64 last = to.toSecsSinceEpoch() / 86400;
  // The highest version is enough: a new stamp exceeds all earlier ones, so with days at 5 and 9,
  // a write to the first makes it 12, say, and the maximum moves from 9 to 12. Days never stamped
  // count as 0. The range is not part of the result, so only fingerprints of the same range can be
  // compared.
  db.forEachRow(
      "SELECT c.token, (SELECT MAX(version) FROM lesson_day_versions WHERE day BETWEEN ?1 AND ?2),"
      " (SELECT version FROM lesson_day_versions WHERE day = ?3) FROM lesson_day_counter c WHERE c.id = 1",
      {first, last, kEveryDay}, [&](const RowReader& r) {
        out = Fingerprint{r.get<QString>(0), r.isNull(1) ? 0 : r.get<qint64>(1), r.isNull(2) ? 0 : r.get<qint64>(2)};
      });
  return out;
}

}  // namespace quorvi
