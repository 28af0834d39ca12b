/*
 * Compares a planned lesson's time span with stored lessons and with active weekly slots, and
 * reports overlaps together with their owner. checkForConflict looks at stored lessons first and
 * turns to the weekly slots only when none collides. Both searches collect the student ids of
 * their candidates and resolve them together through liveStudentIds, so rows of deleted or missing
 * students are skipped without a query per row. The code only reads from the database.
 */
#include "features/schedule/domain/services/conflict_detector.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/utils/session_time_window.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"

#include <QStringList>

namespace quorvi {

namespace {

// Caps the ids bound in one IN list.
constexpr qsizetype kConflictIdChunk = 500;

}  // namespace

ConflictDetector::ConflictDetector(Dependencies deps) : deps_(std::move(deps)) {}

// Turns a slot's clock text into a moment on the given day, carrying minutes outside 0..1439 into
// neighbouring days: a total of 1530 becomes 01:30 on the next day.
std::optional<QDateTime> ConflictDetector::slotStartOn(const QDate& day, const QString& startTime) {
  const auto parts = ScheduleOccurrenceCalculator::clockParts(startTime);
  if (!parts) return std::nullopt;
  const qint64 total = qint64(parts->first) * 60 + parts->second;
  qint64 dayShift = total / 1440;
  qint64 inDay = total % 1440;
  // C++ division rounds toward zero, so a total of -30 leaves shift 0 and remainder -30; the
  // correction makes it 23:30 on the day before and keeps QTime's arguments in range.
  if (inDay < 0) {
    inDay += 1440;
    --dayShift;
  }
  return localWallClockAt(day.addDays(dayShift), QTime(int(inDay / 60), int(inDay % 60)));
}

// Falls back to "1" when no provider is set or it returns an empty id.
QString ConflictDetector::accountTeacherId() const {
  const QString id = deps_.teacherId ? deps_.teacherId() : QString();
  return id.isEmpty() ? QStringLiteral("1") : id;
}

std::vector<SessionConflict> ConflictDetector::findSessionConflicts(std::chrono::seconds plannedDuration,
                                                                    const QDateTime& plannedStart,
                                                                    const SessionQuery& query) const {
  // Leftover seconds are cut off, so 90 seconds count as one minute.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(plannedDuration).count();
  const SessionTimeWindow planned(plannedStart, int(minutes));
  const QDateTime plannedEnd = planned.end();
  // A lesson that started before the previous day is never looked at.
  const QDateTime lowerBound = SessionDao::startOfDay(plannedStart).addSecs(-86400);

  // Rows that end before the planned start are dropped by the query itself.
  const std::vector<SessionData> candidates = deps_.db->dao<SessionDao>().getConflictCandidates(
      query.excludingSessionId, query.teacherId, plannedEnd, lowerBound, plannedStart);

  QSet<QString> studentIds;
  for (const SessionData& s : candidates)
    if (s.studentId) studentIds.insert(*s.studentId);
  const QSet<QString> live = liveStudentIds(studentIds);

  std::vector<SessionConflict> out;
  for (const SessionData& s : candidates) {
    // Lets a caller ignore lessons generated by the weekly slots it names.
    if (s.recurringScheduleId && query.excludingRecurringScheduleIds.contains(*s.recurringScheduleId)) continue;
    // Lessons without a student, such as group lessons, pass this test.
    if (s.studentId && !live.contains(*s.studentId)) continue;
    const SessionTimeWindow window = SessionTimeWindow::fromSession(s);
    const QDateTime end = window.end();
    // Both comparisons are strict, so back-to-back lessons do not collide: one ending at 10:00
    // leaves 10:00 free.
    if (!(plannedStart < end && plannedEnd > s.scheduledAt)) continue;
    SessionConflict conflict{s.id, s.scheduledAt, end, {}, SessionConflictSource::unknown,
                             QString::fromLatin1(SessionConflict::kSessionOverlap)};
    nameOwner(conflict, s.studentId, s.groupId);
    out.push_back(std::move(conflict));
  }
  return out;
}

// Returns the first overlapping slot in the order the DAO delivers them, not a full list.
std::optional<SessionConflict> ConflictDetector::findRecurringScheduleConflict(
    std::chrono::seconds plannedDuration, const QSet<QString>& ignoredScheduleIds, const QDateTime& plannedStart,
    const QString& teacherId) const {
  const std::vector<RecurringScheduleData> schedules =
      deps_.db->dao<RecurringSchedulesDao>().getActiveSchedulesByTeacher(teacherId);
  QSet<QString> studentIds;
  for (const RecurringScheduleData& s : schedules)
    if (s.studentId) studentIds.insert(*s.studentId);
  const QSet<QString> live = liveStudentIds(studentIds);

  const QDate day = plannedStart.date();
  const QDateTime plannedEnd = plannedStart.addSecs(plannedDuration.count());
  // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the other days
  // as they are, matching the stored dayOfWeek.
  const int weekday = day.dayOfWeek() % 7;  // Sunday 0

  for (const RecurringScheduleData& s : schedules) {
    if (ignoredScheduleIds.contains(s.id)) continue;
    if (s.dayOfWeek != weekday) continue;
    if (s.studentId && !live.contains(*s.studentId)) continue;
    // Both limits are inclusive and compared by date, so a slot still applies on the day it ends.
    if (day < s.startsOn.date() || (s.endsOn && s.endsOn->date() < day)) continue;
    const std::optional<QDateTime> start = slotStartOn(day, s.startTime);
    // A slot whose start time cannot be read is passed over rather than failing the check.
    if (!start) continue;
    const QDateTime end = start->addSecs(s.durationMinutes * 60);
    if (!(plannedStart < end && plannedEnd > *start)) continue;

    // The recurring source remains only if nameOwner finds neither a student nor a group on the
    // slot.
    SessionConflict conflict{s.id, *start, end, {}, SessionConflictSource::recurring,
                             QString::fromLatin1(SessionConflict::kRecurringScheduleOverlap)};
    nameOwner(conflict, s.studentId, s.groupId);
    return conflict;
  }
  return std::nullopt;
}

std::optional<SessionConflict> ConflictDetector::checkForConflict(int durationMinutes,
                                                                  const QDateTime& plannedStart) const {
  const std::chrono::minutes duration(durationMinutes);
  const QString teacher = accountTeacherId();
  SessionQuery query;
  query.teacherId = teacher;
  const std::vector<SessionConflict> stored = findSessionConflicts(duration, plannedStart, query);
  // A stored lesson wins over a weekly slot, and only the first one is reported.
  if (!stored.empty()) return stored.front();
  return findRecurringScheduleConflict(duration, {}, plannedStart, teacher);
}

// Returns the subset of ids whose student row exists and is not deleted; an empty set costs no
// query.
QSet<QString> ConflictDetector::liveStudentIds(const QSet<QString>& studentIds) const {
  QSet<QString> live;
  if (studentIds.isEmpty()) return live;
  const QStringList ids(studentIds.begin(), studentIds.end());
  // 501 ids take two queries, whose results gather in the same set.
  for (qsizetype from = 0; from < ids.size(); from += kConflictIdChunk) {
    const QStringList part = ids.mid(from, kConflictIdChunk);
    SqlArgs args;
    appendTextArgs(args, part);
    deps_.db->forEachRow(
        QStringLiteral("SELECT id FROM students WHERE is_deleted = 0 AND id IN (%1)").arg(sqlPlaceholders(part.size())),
        args, [&](const RowReader& r) { live.insert(r.get<QString>(0)); });
  }
  return live;
}

// The student is tested first and wins if both ids are set; with neither, source and name keep the
// values the caller gave.
void ConflictDetector::nameOwner(SessionConflict& conflict, const std::optional<QString>& studentId,
                                 const std::optional<QString>& groupId) const {
  if (studentId) {
    conflict.source = SessionConflictSource::privateSession;
    conflict.counterpartName = studentName(*studentId);
  } else if (groupId) {
    conflict.source = SessionConflictSource::groupSession;
    conflict.counterpartName = groupName(*groupId);
  }
}

QString ConflictDetector::studentName(const QString& id) const {
  const std::optional<SqlValue> name = deps_.db->scalar("SELECT name FROM students WHERE id = ?", {id});
  // No matching row yields an empty name, so the conflict is still reported.
  return name ? name->toText() : QString();
}

QString ConflictDetector::groupName(const QString& id) const {
  const std::optional<SqlValue> name = deps_.db->scalar("SELECT name FROM student_groups WHERE id = ?", {id});
  return name ? name->toText() : QString();
}

}  // namespace quorvi
