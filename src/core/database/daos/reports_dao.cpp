/*
 * Answers the report queries by reading rows with SQL built here and finishing the counting,
 * merging and sorting in memory. getSessionsInPeriod is the hub: the attendance counts, the day,
 * hour and weekday groupings and the streak of one student all fold its result. A student's group
 * lessons are found through attendance rows, in groupSessionsForStudentInPeriod, and then joined
 * to the lessons stored under the student. Optional conditions are appended to the SQL text
 * together with their arguments, so the two must grow in the same order. The streak is the one
 * report that reads the clock.
 */
#include "core/database/daos/reports_dao.h"

#include "core/database/daos/student_lesson_view.h"

#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/finance_tables.h"
#include "core/policies/attendance_status_values.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const SessionsTable& reportSessionsTable() { return SessionsTable::instance(); }

// `alias."col" AS "alias.col", ...`: the columns of a joined table under
// names that do not clash with the other table's.
QString prefixedColumns(const TableInfo& table, const QString& alias) {
  // The alias given here has to match the prefix later handed to the table's map(), as
  // getAllSessionsWithAttendance does with "a" in both places.
  QStringList out;
  for (const auto& col : table.columns())
    out << alias + u".\""_s + col.sqlName + u"\" AS \""_s + alias + u'.' + col.sqlName + u'"';
  return out.join(u", "_s);
}

// The sort is stable, so lessons at the same time keep the order they were merged in: those stored
// under the student before the group lessons appended after them.
void sortByDateAscending(std::vector<SessionData>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SessionData& a, const SessionData& b) { return a.scheduledAt < b.scheduledAt; });
}

// Late counts as present. The counts and the streak both ask here, so they agree on what attending
// means.
bool didAttend(QStringView status) { return status == u"attended" || status == u"late"; }

}  // namespace

// Defined here because the header only forward-declares the filter, and returning it by value
// needs the full type.
GroupOperationalSessionFilter ReportsDao::operationalFilter() const { return GroupOperationalSessionFilter(db()); }

std::vector<SessionData> ReportsDao::getSessionsInPeriod(const QDateTime& start, const QDateTime& end,
                                                         const std::optional<QString>& studentId,
                                                         bool includeGroupSessions,
                                                         const std::optional<QString>& groupId) {
  // BETWEEN takes both ends. There is no ORDER BY: the paths that merge group lessons sort
  // afterwards, and the streak sorts its student rows itself.
  QString sql = u"SELECT * FROM sessions WHERE scheduled_at BETWEEN ? AND ? AND is_deleted = 0"_s;
  SqlArgs args{start, end};
  // This matches only lessons stored under the student. A lesson whose student_id is NULL fails
  // the comparison and can reach the student only through an attendance row, below.
  if (studentId) {
    sql += u" AND student_id = ?"_s;
    args.emplace_back(*studentId);
  }
  if (groupId) {
    sql += u" AND group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  const auto read = db().select(reportSessionsTable(), sql, args);
  // Without a student `includeGroupSessions` plays no part: group lessons are already among the
  // rows read and stay if the filter keeps them.
  if (!studentId) return operationalFilter().groupEligible(read);

  auto kept = operationalFilter().studentEligible(read, *studentId);
  if (!includeGroupSessions) return kept;
  auto group = groupSessionsForStudentInPeriod(start, end, groupId, *studentId);
  kept.insert(kept.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
  sortByDateAscending(kept);
  return kept;
}

std::vector<SessionData> ReportsDao::getRecordedSessionsOfStudentInPeriod(const QDateTime& start,
                                                                          const QDateTime& end,
                                                                          const QString& studentId) {
  // Passing false keeps the group lessons out of this first read. With true they would come in
  // here and again from the wider read below, and so be counted twice.
  auto kept = getSessionsInPeriod(start, end, studentId, false);
  auto group = groupSessionsForStudentInPeriod(start, end, std::nullopt, studentId, false);
  kept.insert(kept.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
  sortByDateAscending(kept);
  return kept;
}

std::vector<SessionData> ReportsDao::groupSessionsForStudentInPeriod(const QDateTime& start, const QDateTime& end,
                                                                     const std::optional<QString>& groupId,
                                                                     const QString& studentId,
                                                                     bool insideMembership) {
  // The shared select text holds the student's placeholder ahead of the WHERE clause, which is why
  // the student id leads the arguments, before the two bounds.
  QString sql = student_lesson_view::selectFromLessonsJoinedToAttendance() +
                u"WHERE s.scheduled_at BETWEEN ? AND ? AND s.is_deleted = 0"_s;
  SqlArgs args{studentId, start, end};
  if (groupId) {
    sql += u" AND s.group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  sql += u" ORDER BY s.scheduled_at ASC"_s;
  std::vector<SessionData> views;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    views.push_back(student_lesson_view::fromRow(reportSessionsTable(), r, studentId));
  });
  // This is the one difference between the two callers: the performance list takes all recorded
  // lessons as read, while the period reports still drop those outside the membership window.
  if (!insideMembership) return views;
  return operationalFilter().studentEligible(views, studentId);
}

AttendanceCounts ReportsDao::getAttendanceCountByStudent(const QString& studentId, const QDateTime& start,
                                                         const QDateTime& end) {
  AttendanceCounts counts;
  for (const auto& s : getSessionsInPeriod(start, end, studentId, true)) {
    if (didAttend(s.status)) ++counts.attended;
    // A separate chain from the test above, so that a late lesson raises both `attended` and
    // `late`.
    if (s.status == u"late") ++counts.late;
    else if (s.status == u"absent") ++counts.absent;
    else if (s.status == u"excused") ++counts.excused;
    else if (s.status == u"postponed") ++counts.postponed;
  }
  // `late` is left out because `attended` already holds it, and postponed lessons do not count
  // towards the total. One lesson of each of the five statuses gives attended 2, late 1, absent 1,
  // excused 1, postponed 1 and total 4.
  counts.total = counts.attended + counts.absent + counts.excused;
  return counts;
}

int ReportsDao::getLongestAttendanceStreak(const std::optional<QString>& groupId, bool includeGroupSessions,
                                           const std::optional<QString>& studentId) {
  // Local midnight. The upper bound is the clock's now, so lessons scheduled later cannot lengthen
  // the run.
  const QDateTime from = QDate(2020, 1, 1).startOfDay();
  std::vector<SessionData> rows;
  if (studentId) {
    rows = getSessionsInPeriod(from, clock_(), studentId, includeGroupSessions, groupId);
  } else {
    // Every lesson since 2020: only what the run and the group filter read,
    // as whole rows cost several times more to map.
    QString sql = u"SELECT id, group_id, student_id, scheduled_at, status FROM sessions "
                  u"WHERE scheduled_at BETWEEN ? AND ? AND is_deleted = 0"_s;
    SqlArgs args{from, clock_()};
    if (groupId) {
      sql += u" AND group_id = ?"_s;
      args.emplace_back(*groupId);
    }
    // The rowid settles lessons at the same time, so the run comes out the same on each call.
    sql += u" ORDER BY scheduled_at ASC, rowid ASC"_s;
    std::vector<SessionData> read;
    db().forEachRow(sql, args, [&](const RowReader& r) {
      // Only five fields are filled, by their position in the select; the rest stay at their
      // defaults. These rows must not leave this method, and if the group filter comes to read
      // another field, the select and this mapping must both supply it.
      SessionData s{};
      s.id = r.get<QString>(0);
      s.groupId = r.get<std::optional<QString>>(1);
      s.studentId = r.get<std::optional<QString>>(2);
      s.scheduledAt = fromUnixSeconds(r.get<qint64>(3));
      s.status = r.get<QString>(4);
      read.push_back(std::move(s));
    });
    // These rows are not sorted again, so the run relies on the filter keeping the query's order.
    rows = operationalFilter().groupEligible(read);
  }
  // SQLite orders by the stored seconds; comparing local date-times costs
  // a conversion each.
  if (studentId) sortByDateAscending(rows);
  int current = 0;
  int best = 0;
  for (const auto& s : rows) {
    // Excused, postponed and other statuses neither extend nor break the run. Attended, late,
    // excused, attended, absent, attended moves `current` through 1, 2, 2, 3, 0, 1 and returns 3.
    if (didAttend(s.status)) best = std::max(best, ++current);
    else if (s.status == u"absent") current = 0;
  }
  return best;
}

// Works in three steps: read the rows into entries while noting each lesson once, ask the filter
// once per lesson, then drop the entries of refused lessons. Indexes tie the steps together: entry
// i belongs to lessons[lessonOf[i]], so `entries` and `lessonOf` must grow together.
std::vector<AttendanceLogEntry> ReportsDao::getDetailedAttendanceLogs(const QDateTime& start, const QDateTime& end,
                                                                      const std::optional<QString>& groupId,
                                                                      const std::optional<QString>& studentId) {
  // The log can run to thousands of rows over a few hundred lessons, so
  // only the columns the entries need are read, by position, and a
  // lesson's own columns (and its local date-time) only at its first row.
  // The four usual statuses come as a number and share one text each. The
  // student's deletion flag is read rather than filtered on: a condition on
  // the students table alone makes SQLite scan all of it into a bloom
  // filter on every run, though nearly every row finds its student.
  QString sql =
      u"SELECT s.rowid, s.id, s.group_id, s.scheduled_at, g.name, st.is_deleted, a.id, "
      u"CASE a.status WHEN 'attended' THEN 1 WHEN 'late' THEN 2 WHEN 'absent' THEN 3 WHEN 'excused' THEN 4 "
      u"ELSE 0 END, a.status, a.notes, st.name, a.student_id "
      u"FROM sessions s JOIN group_session_attendance a ON a.session_id = s.id "
      u"JOIN students st ON st.id = a.student_id LEFT JOIN student_groups g ON g.id = s.group_id "
      u"WHERE s.scheduled_at BETWEEN ? AND ? AND a.is_deleted = 0 AND s.is_deleted = 0"_s;
  SqlArgs args{start, end};
  if (studentId) {
    sql += u" AND a.student_id = ?"_s;
    args.emplace_back(*studentId);
  }
  if (groupId) {
    sql += u" AND s.group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  sql += u" ORDER BY s.scheduled_at DESC"_s;

  struct Lesson {
    qint64 rowId = 0;
    SessionData session;
    QString groupName;
  };
  std::vector<Lesson> lessons;
  // Needed because the query orders by time alone: rows of two lessons at the same time may
  // alternate, and the look-up then finds the lesson already noted instead of adding it twice.
  QHash<qint64, quint32> lessonAt;  // by rowid
  std::vector<AttendanceLogEntry> entries;
  std::vector<quint32> lessonOf;  // per entry
  // The order must follow the numbers of the CASE in the query, less one: 'absent' gives 3 and is
  // read from index 2. A status that gives 0 takes its text from the row instead.
  static const QString kUsualStatuses[]{AttendanceStatusValues::attended.toString(),
                                        AttendanceStatusValues::late.toString(),
                                        AttendanceStatusValues::absent.toString(),
                                        AttendanceStatusValues::excused.toString()};
  db().forEachRow(sql, args, [&](const RowReader& r) {
    // Leaving before the lesson is noted means that a lesson with only deleted students' rows
    // never reaches the filter. Columns are read by position, so a change to the select list must
    // be carried through here.
    if (r.get<qint64>(5) != 0) return;  // a soft-deleted student
    const qint64 rowId = r.get<qint64>(0);
    // A lesson's rows come together: only a new lesson needs the look-up.
    quint32 at = lessons.empty() || lessons.back().rowId != rowId ? lessonAt.value(rowId, quint32(lessons.size()))
                                                                   : quint32(lessons.size() - 1);
    // An index equal to the size marks a new lesson: with two lessons noted, an unknown rowid
    // gives 2, the slot about to be filled.
    if (at == lessons.size()) {
      Lesson& lesson = lessons.emplace_back();
      lesson.rowId = rowId;
      lesson.session.id = r.get<QString>(1);
      lesson.session.groupId = r.get<std::optional<QString>>(2);
      lesson.session.scheduledAt = fromUnixSeconds(r.get<qint64>(3));
      lesson.groupName = r.get<QString>(4);
      lessonAt.insert(rowId, at);
    }
    // Taken after the possible emplace_back, since growing the vector would leave an earlier
    // reference dangling.
    const Lesson& lesson = lessons[at];
    const qint64 usual = r.get<qint64>(7);
    entries.push_back({r.get<QString>(6), lesson.session.scheduledAt, r.get<QString>(10), r.get<QString>(11),
                       lesson.groupName,
                       usual > 0 ? kUsualStatuses[usual - 1] : r.get<QString>(8),
                       r.get<std::optional<QString>>(9)});
    lessonOf.push_back(at);
  });
  if (entries.empty()) return entries;

  // The window depends on the lesson alone, never on the student: one pair
  // per lesson answers for all of its rows.
  std::vector<AttendancePairIn> pairs;
  pairs.reserve(lessons.size());
  // The sessions are moved out, so `lessons` must not be read for them afterwards. pairs[i] keeps
  // the index of lessons[i], which lets `keep` be indexed through `lessonOf`. The empty student id
  // has to be the same here and in the look-up below.
  for (Lesson& lesson : lessons) pairs.push_back({std::move(lesson.session), QString()});
  const auto eligible = operationalFilter().eligibleAttendancePairs(pairs);
  std::vector<char> keep(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) keep[i] = eligible.contains({pairs[i].session.id, QString()});

  // Compacts in place and keeps the order. If only entries 0 and 2 of three stay, entry 2 moves to
  // slot 1, `kept` ends at 2 and the tail is erased. The index test avoids moving an entry onto
  // itself.
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!keep[lessonOf[i]]) continue;
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.erase(entries.begin() + qsizetype(kept), entries.end());
  return entries;
}

QMap<QDate, int> ReportsDao::getSessionsGroupedByDay(const QDateTime& start, const QDateTime& end,
                                                     bool includeGroupSessions,
                                                     const std::optional<QString>& studentId) {
  // A missing day starts at 0 when first incremented, so only days with lessons get a key, and
  // QMap iterates them in date order.
  QMap<QDate, int> byDay;
  for (const auto& s : getSessionsInPeriod(start, end, studentId, includeGroupSessions))
    ++byDay[s.scheduledAt.toLocalTime().date()];
  return byDay;
}

QMap<int, int> ReportsDao::getSessionsByHour(const QDateTime& start, const QDateTime& end,
                                             const std::optional<QString>& groupId, bool includeGroupSessions,
                                             const std::optional<QString>& studentId) {
  QMap<int, int> byHour;
  for (const auto& s : getSessionsInPeriod(start, end, studentId, includeGroupSessions, groupId))
    ++byHour[s.scheduledAt.toLocalTime().time().hour()];
  return byHour;
}

std::vector<std::pair<QString, int>> ReportsDao::getSessionsByDayOfWeek(const QDateTime& start, const QDateTime& end,
                                                                        bool includeGroupSessions,
                                                                        const std::optional<QString>& studentId) {
  // Sunday first, whatever the interface language.
  std::vector<std::pair<QString, int>> byWeekday{
      {u"الأحد"_s, 0},    {u"الاثنين"_s, 0}, {u"الثلاثاء"_s, 0}, {u"الأربعاء"_s, 0},
      {u"الخميس"_s, 0}, {u"الجمعة"_s, 0},  {u"السبت"_s, 0},
  };
  // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 puts Sunday at 0 and Saturday at 6,
  // matching the list above.
  for (const auto& s : getSessionsInPeriod(start, end, studentId, includeGroupSessions))
    ++byWeekday[size_t(s.scheduledAt.toLocalTime().date().dayOfWeek() % 7)].second;
  return byWeekday;
}

LatestExamWithScores ReportsDao::getLatestExamWithScores(const QDateTime& start, const QDateTime& end,
                                                         const std::optional<QString>& groupId) {
  QString sql = u"SELECT * FROM exams WHERE is_deleted = 0 AND date BETWEEN ? AND ?"_s;
  SqlArgs args{start, end};
  if (groupId) {
    sql += u" AND group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  sql += u" ORDER BY date DESC LIMIT 1"_s;
  LatestExamWithScores latest;
  latest.exam = db().selectFirst(ExamsTable::instance(), sql, args);
  // With no exam the scores stay empty, and the id below is not read from an empty optional.
  if (!latest.exam) return latest;
  db().forEachRow("SELECT es.is_absent, es.score, st.name FROM exam_scores es JOIN students st ON st.id = es.student_id "
                  "WHERE es.exam_id = ? AND es.is_deleted = 0 AND st.is_deleted = 0",
                  {latest.exam->id}, [&](const RowReader& r) {
                    // A NULL score stays empty rather than turning into 0, so a missing mark can
                    // be told from a zero.
                    const SqlValue score = r.value(1);
                    latest.scores.push_back({r.value(0).toInt64() != 0,
                                             score.isNull() ? std::nullopt : std::optional(score.toDouble()),
                                             r.value(2).toText()});
                  });
  return latest;
}

std::vector<ExpenseCategoryTotal> ReportsDao::getExpensesByCategory(const QDateTime& start, const QDateTime& end) {
  // Whole units are summed as integers; only the result is a real number.
  QStringList order;
  // QHash has no dependable order, so `order` remembers the categories as first seen, and the
  // stable sort keeps that order between equal sums.
  QHash<QString, qint64> sums;
  db().forEachRow("SELECT category, amount_in_base_currency FROM expenses WHERE paid_at BETWEEN ? AND ? "
                  "AND is_deleted = 0",
                  {start, end}, [&](const RowReader& r) {
                    const QString category = r.value(0).toText();
                    // Must come before the addition, which creates the key. Rows A 100, B 40, A 50
                    // leave the order A, B with sums 150 and 40.
                    if (!sums.contains(category)) order << category;
                    sums[category] += r.value(1).toInt64();
                  });
  std::vector<ExpenseCategoryTotal> totals;
  for (const auto& category : order) totals.push_back({category, double(sums.value(category))});
  std::stable_sort(totals.begin(), totals.end(),
                   [](const auto& a, const auto& b) { return a.totalExpenses > b.totalExpenses; });
  return totals;
}

std::vector<StudentGroupData> ReportsDao::getAllGroups() {
  return db().select(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE is_deleted = 0");
}

std::vector<StudentData> ReportsDao::getAllStudents() {
  return db().select(StudentsTable::instance(), "SELECT * FROM students");
}

std::vector<Subject> ReportsDao::getAllSubjects() { return db().select(SubjectsTable::instance(), "SELECT * FROM subjects"); }

std::vector<SessionWithAttendance> ReportsDao::getAllSessionsWithAttendance(const QString& studentId) {
  const auto& attendanceTable = GroupSessionAttendanceTable::instance();
  // The bare private lessons are the first of three sources; lessons of current groups and
  // recorded lessons follow, and `put` merges them by lesson id.
  const auto privateLessons = db().select(
      reportSessionsTable(), "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0", {studentId});

  // Parallel lists: index i holds a lesson and the attendance row read with it. Both tables have
  // an id column, hence the prefixed names for the attendance side.
  std::vector<SessionData> recordedSessions;
  std::vector<GroupAttendanceData> recordedRows;
  db().forEachRow(u"SELECT s.*, "_s + prefixedColumns(attendanceTable, u"a"_s) +
                      u" FROM group_session_attendance a JOIN sessions s ON s.id = a.session_id "
                      u"WHERE a.student_id = ? AND a.is_deleted = 0 AND s.is_deleted = 0"_s,
                  {studentId}, [&](const RowReader& r) {
                    recordedSessions.push_back(reportSessionsTable().map(r));
                    recordedRows.push_back(attendanceTable.map(r, u"a"));
                  });

  // Only memberships still open count here. Lessons of a group the student has left can come in
  // only through an attendance row.
  QStringList currentGroups;
  db().forEachRow("SELECT group_id FROM group_members WHERE student_id = ? AND left_at IS NULL", {studentId},
                  [&](const RowReader& r) { currentGroups << r.value(0).toText(); });
  std::vector<SessionData> groupLessons;
  // Without a current group there is nothing to look up, so both the query and the filter are
  // skipped.
  if (!currentGroups.isEmpty()) {
    SqlArgs args;
    appendTextArgs(args, currentGroups);
    groupLessons = operationalFilter().studentEligible(
        db().select(reportSessionsTable(),
                    u"SELECT * FROM sessions WHERE group_id IN ("_s + sqlPlaceholders(currentGroups.size()) +
                        u") AND is_deleted = 0"_s,
                    args),
        studentId);
  }

  // Keyed by lesson, in insertion order; a recorded lesson replaces the bare one.
  std::vector<SessionWithAttendance> out;
  QHash<QString, size_t> at;
  // The last entry put for a lesson wins but keeps the first one's place. The id is copied before
  // the entry is moved from, and the size stored before push_back is the index the new entry will
  // get.
  const auto put = [&](SessionWithAttendance entry) {
    const QString id = entry.session.id;
    if (const auto it = at.constFind(id); it != at.cend()) {
      out[*it] = std::move(entry);
    } else {
      at.insert(id, out.size());
      out.push_back(std::move(entry));
    }
  };
  for (const auto& s : privateLessons) put({std::nullopt, s});
  for (const auto& s : groupLessons) put({std::nullopt, s});

  // The ids tell the filter which lessons have a recorded row. `rowOf` leads from a lesson that
  // passed back to its attendance row, as the filter returns lessons only; should a lesson have
  // two rows, the later one read is used.
  QSet<QString> recordedIds;
  QHash<QString, size_t> rowOf;
  for (size_t i = 0; i < recordedSessions.size(); ++i) {
    recordedIds.insert(recordedSessions[i].id);
    rowOf.insert(recordedSessions[i].id, i);
  }
  // Has to run after the bare lessons are put: the other way round, a bare entry would replace the
  // recorded one and lose its attendance row.
  for (const auto& s : operationalFilter().studentEligibleOrHistorical(recordedSessions, studentId, recordedIds))
    put({recordedRows[rowOf.value(s.id)], s});

  // Newest first; lessons at the same time stay in the order they were first put.
  std::stable_sort(out.begin(), out.end(), [](const SessionWithAttendance& a, const SessionWithAttendance& b) {
    return a.session.scheduledAt > b.session.scheduledAt;
  });
  return out;
}

}  // namespace quorvi
