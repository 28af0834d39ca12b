/*
 * Looks students up and builds the attendance log from SQL rows, handing both back as domain
 * objects inside a Result. Student rows from the searches and the barcode lookup pass through one
 * helper that adds the open group memberships. The three log readers share mergeLog, which joins
 * group marks and private lessons into one list, newest first. Exceptions thrown on these read
 * paths become a DatabaseFailure with a prefix that tells which read failed. Lookups and the log
 * need only the database pointer, while scan sessions need the loader and recording needs the
 * recorder.
 */
#include "features/attendance/data/attendance_repository_impl.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/student_tables.h"
#include "core/error/current_exception_text.h"
#include "core/utils/search_text.h"
#include "features/attendance/data/attendance_scan_context_loader.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "features/students/domain/student_from_row.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>

namespace quorvi {

namespace {

// Message of the ValidationFailure getStudentByBarcode returns when the text is nobody's id but is
// the code of several students.
const QString kAttendanceLookupTwoCodes = QStringLiteral("More than one student has this code.");

/// Runs `body`; any exception becomes a DatabaseFailure with the prefix.
template <class T, class F>
Result<T> guardedAttendanceRead(const QString& prefix, F&& body) {
  try {
    // The body may return a plain T or a Result<T>; both convert to the return type.
    return body();
  } catch (...) {
    // The text is taken from the exception being handled, so this call has to stay inside the
    // catch block.
    return failed<T>(DatabaseFailure(prefix + currentExceptionText()));
  }
}

/// The text as a LIKE pattern that matches it literally anywhere
/// (with ESCAPE '\').
QString containsLikePattern(const QString& raw) {
  // Compared with search_fold(column): both sides folded the same way.
  const QString text = SearchText::normalize(raw);
  // Escaping comes after the folding, so the added backslashes reach SQL as they are. A folded
  // text of 50%_a becomes %50\%\_a%, and an empty one becomes %%, which matches any text.
  QString escaped;
  escaped.reserve(text.size() + 2);
  escaped += u'%';
  for (const QChar c : text) {
    // The backslash is escaped too, since it is the escape character of the LIKE clauses;
    // otherwise a typed one would swallow the character after it.
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  escaped += u'%';
  return escaped;
}

}  // namespace

// The pointers are copied and not owned: what they point to must outlive the repository.
AttendanceRepositoryImpl::AttendanceRepositoryImpl(Dependencies dependencies) : deps_(dependencies) {}

/// The rows as students, each with its open group memberships.
static std::vector<Student> attendanceStudentsWithGroups(DatabaseConnection& db, const std::vector<StudentData>& rows) {
  QHash<QString, QStringList> groupsByStudent;
  // With no rows there is nothing to look up, and the query would get an empty IN list.
  if (!rows.empty()) {
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(rows.size()));
    for (const StudentData& row : rows) ids << row.id;
    // Duplicates go before the arguments are bound, because the placeholders are counted from the
    // same list and the two counts must agree.
    ids.removeDuplicates();
    SqlArgs args;
    appendTextArgs(args, ids);
    // One query covers all the students instead of one for each. A membership is open while
    // left_at is null, and the rowid order gives every student's groups a fixed order.
    for (const SqlRow& member :
         db.query(QStringLiteral("SELECT student_id, group_id FROM group_members WHERE left_at IS NULL AND student_id "
                                 "IN (") +
                      sqlPlaceholders(ids.size()) + QStringLiteral(") ORDER BY rowid"),
                  args))
      groupsByStudent[member.at(0).toText()] << member.at(1).toText();
  }
  std::vector<Student> students;
  students.reserve(rows.size());
  // A student without an open membership gets an empty group list. The result has one student per
  // row, in row order, which getStudentByBarcode relies on when it takes the front.
  for (const StudentData& row : rows) students.push_back(studentFromRow(row, groupsByStudent.value(row.id)));
  return students;
}

Result<std::vector<Student>> AttendanceRepositoryImpl::searchStudentByName(const QString& text) {
  return guardedAttendanceRead<std::vector<Student>>(QStringLiteral("Failed to search students: "), [&] {
    return attendanceStudentsWithGroups(
        *deps_.db, deps_.db->select(StudentsTable::instance(),
                                    "SELECT * FROM students WHERE is_deleted = 0 AND search_fold(name) LIKE ? ESCAPE '\\'",
                                    {containsLikePattern(text)}));
  });
}

Result<std::vector<Student>> AttendanceRepositoryImpl::searchStudentByPhone(const QString& text) {
  return guardedAttendanceRead<std::vector<Student>>(QStringLiteral("Failed to search students: "), [&] {
    // One pattern serves both columns, so a match in either the student's or the parent's phone is
    // enough.
    const QString pattern = containsLikePattern(text);
    return attendanceStudentsWithGroups(
        *deps_.db,
        deps_.db->select(StudentsTable::instance(),
                         "SELECT * FROM students WHERE is_deleted = 0 AND "
                         "(search_fold(phone) LIKE ? ESCAPE '\\' OR search_fold(parent_phone) LIKE ? ESCAPE '\\')",
                         {pattern, pattern}));
  });
}

Result<std::optional<Student>> AttendanceRepositoryImpl::getStudentByBarcode(const QString& text) {
  std::vector<StudentData> rows;
  // The rows are needed after the query to choose between matches, so this read has its own try
  // with the same prefix as the guarded step below.
  try {
    rows = deps_.db->select(StudentsTable::instance(),
                            "SELECT * FROM students WHERE is_deleted = 0 AND (code = ? OR id = ?) LIMIT 3",
                            {text, text});
  } catch (...) {
    return failed<std::optional<Student>>(
        DatabaseFailure(QStringLiteral("Failed to read barcode: ") + currentExceptionText()));
  }
  // A card may carry the student's id, which is unique; a code shared by two
  // students marks nobody.
  const auto byId = std::find_if(rows.begin(), rows.end(), [&](const StudentData& row) { return row.id == text; });
  // An id match wins over code matches: if the text is the id of one returned row and the code of
  // another, only the first is kept.
  if (byId != rows.end()) rows = {*byId};
  if (rows.size() > 1) return failed<std::optional<Student>>(ValidationFailure(kAttendanceLookupTwoCodes));
  // No match is a success with an empty optional, so callers can tell an unknown card from a
  // failed read.
  if (rows.empty()) return std::optional<Student>();
  // Exactly one row is left here, so front() is valid. The guard covers the membership query,
  // which can throw as well.
  return guardedAttendanceRead<std::optional<Student>>(QStringLiteral("Failed to read barcode: "), [&] {
    return std::optional<Student>(attendanceStudentsWithGroups(*deps_.db, rows).front());
  });
}

Result<std::vector<AttendanceScanSession>> AttendanceRepositoryImpl::getStudentScanSessions(const Student& student) {
  return guardedAttendanceRead<std::vector<AttendanceScanSession>>(
      QStringLiteral("Failed to resolve student sessions: "), [&] { return deps_.loader->load(student); });
}

Result<Unit> AttendanceRepositoryImpl::recordAttendance(const Student& student, const std::optional<QString>& sessionId,
                                                        const std::optional<QString>& groupId, const QString& status) {
  // The recorder's own Result is passed on, with no prefix added.
  return deps_.recorder->record(student, sessionId, groupId, status);
}

Result<std::vector<AttendanceRecord>> AttendanceRepositoryImpl::getTodayAttendanceLog() {
  return guardedAttendanceRead<std::vector<AttendanceRecord>>(QStringLiteral("Failed to load today attendance: "),
                                                              [&] { return mergeLog(LogSpan::today); });
}

Result<std::vector<AttendanceRecord>> AttendanceRepositoryImpl::getAllAttendanceLog() {
  return guardedAttendanceRead<std::vector<AttendanceRecord>>(QStringLiteral("Failed to load attendance log: "),
                                                              [&] { return mergeLog(LogSpan::all); });
}

Result<std::vector<AttendanceRecord>> AttendanceRepositoryImpl::getLatestAttendanceLog(int limit) {
  return guardedAttendanceRead<std::vector<AttendanceRecord>>(QStringLiteral("Failed to load attendance log: "),
                                                              [&] { return mergeLog(LogSpan::latest, limit); });
}

// Lets database exceptions out; the three public log readers turn them into failures.
std::vector<AttendanceRecord> AttendanceRepositoryImpl::mergeLog(LogSpan span, int limit) {
  DatabaseConnection& db = *deps_.db;
  auto& attendance = db.dao<GroupSessionAttendanceDao>();
  auto& sessions = db.dao<SessionDao>();
  // The newest `limit` of the merge are among the newest `limit` of each side.
  std::vector<AttendanceRecordWithDetails> groupRows;
  std::vector<SessionData> privateLessons;
  switch (span) {
    case LogSpan::today:
      groupRows = attendance.getTodayAttendanceWithDetails();
      privateLessons = sessions.getTodayIndividualAttendanceSessions();
      break;
    case LogSpan::all:
      groupRows = attendance.getAllAttendanceWithDetails();
      privateLessons = sessions.getAllIndividualAttendanceSessions();
      break;
    case LogSpan::latest:
      // With a limit of 2, group marks at 10, 8 and 7 and lessons at 9 and 6 are read as 10, 8 and
      // 9, 6. The sort gives 10, 9, 8, 6 and the cut leaves 10, 9.
      groupRows = attendance.getLatestAttendanceWithDetails(limit);
      privateLessons = sessions.getLatestIndividualAttendanceSessions(limit);
      break;
  }

  std::vector<AttendanceRecord> records;
  records.reserve(groupRows.size() + privateLessons.size());
  // A group mark is dated by the creation of its attendance row. A missing group leaves groupName
  // unset, and a missing group id becomes an empty string.
  for (const AttendanceRecordWithDetails& row : groupRows) {
    records.push_back(AttendanceRecord{
        .id = row.attendance.id,
        .studentId = row.attendance.studentId,
        .groupId = row.session.groupId.value_or(QString()),
        .sessionId = row.session.id,
        .status = row.attendance.status,
        .recordedAt = row.attendance.createdAt,
        .notes = row.attendance.notes,
        .studentName = row.student.name,
        .groupName = row.group ? std::optional<QString>(row.group->name) : std::nullopt,
    });
  }
  // Private lessons bring only a student id, so the names are fetched in one query, each id asked
  // for once.
  if (!privateLessons.empty()) {
    QSet<QString> studentIds;
    for (const SessionData& lesson : privateLessons)
      if (lesson.studentId) studentIds.insert(*lesson.studentId);
    QHash<QString, QString> names;
    // Lessons may all lack a student id, which would leave the IN list empty. The query does not
    // filter on is_deleted, so deleted students keep their names in the log.
    if (!studentIds.isEmpty()) {
      const QStringList ids(studentIds.begin(), studentIds.end());
      SqlArgs args;
      appendTextArgs(args, ids);
      for (const SqlRow& row : db.query(
               QStringLiteral("SELECT id, name FROM students WHERE id IN (") + sqlPlaceholders(ids.size()) + u')', args))
        names.insert(row.at(0).toText(), row.at(1).toText());
    }
    // For a private lesson the mark is the lesson's own status. Its id therefore fills both id and
    // sessionId, and the time is the lesson's last update, not when it was scheduled.
    for (const SessionData& lesson : privateLessons) {
      const QString studentId = lesson.studentId.value_or(QString());
      // Searching instead of reading a default keeps an unknown student's name unset, not empty.
      const auto name = names.constFind(studentId);
      records.push_back(AttendanceRecord{
          .id = lesson.id,
          .studentId = studentId,
          .groupId = QString(),
          .sessionId = lesson.id,
          .status = lesson.status,
          .recordedAt = lesson.updatedAt,
          .notes = lesson.notes,
          .studentName = name != names.constEnd() ? std::optional<QString>(*name) : std::nullopt,
          .groupName = std::nullopt,
      });
    }
  }
  // Records with equal times keep the order they were added in: group marks before private
  // lessons.
  std::stable_sort(records.begin(), records.end(), [](const AttendanceRecord& a, const AttendanceRecord& b) {
    return a.recordedAt > b.recordedAt;
  });
  // The default limit of -1 means no cut, so the sign is tested before the conversion to size_t.
  // With a limit of 60, 60 group marks and 25 lessons make 85 records and the oldest 25 go; a
  // limit of 0 empties the list.
  if (limit >= 0 && records.size() > size_t(limit)) records.resize(size_t(limit));
  return records;
}

}  // namespace quorvi
