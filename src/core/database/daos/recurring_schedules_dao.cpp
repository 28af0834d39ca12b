/*
 * Stores weekly slots, each owned by a student or a group, and looks for slots that overlap a
 * proposed one. insertSchedule and updateSchedule check the owner and the start time before they
 * write; applyRemoteUpsert and the updates of single flags do not. Both overlap checks turn start
 * times into minutes since midnight and compare slots of the same weekday, hasConflict among a
 * teacher's slots and hasDuplicateForOwner among those of one owner. Rows are never removed: they
 * are deactivated or marked deleted, and the active reads require both flags to be right.
 */
#include "core/database/daos/recurring_schedules_dao.h"

#include "core/database/daos/lesson_errors.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const auto kScheduleOwnerError = u"A recurring schedule must have exactly one owner: studentId XOR groupId"_s;
const auto kDuplicateOwnerError = u"hasDuplicateForOwner requires exactly one of studentId/groupId"_s;

const RecurringSchedulesTable& schedules() { return RecurringSchedulesTable::instance(); }

// An empty string counts as no owner, just like null or an absent field.
bool scheduleCounts(const Value<std::optional<QString>>& v) { return v.present() && v.value() && !v.value()->isEmpty(); }
bool scheduleCounts(const std::optional<QString>& v) { return v && !v->isEmpty(); }

void validateScheduleOwnerValues(const RecurringSchedulesCompanion& c) {
  // Equal answers mean that both owners are set or neither is. An update has to carry its owner
  // too, even when it stays the same.
  if (scheduleCounts(c.studentId) == scheduleCounts(c.groupId)) throw LessonArgumentError(kScheduleOwnerError);
}

// What a write stores: two-digit hour 00-23 and minute 00-59. The overlap
// checks read any text this accepts, so a stored slot never breaks them.
void validateStartTime(const RecurringSchedulesCompanion& c) {
  // Only the form is judged here, so an absent time passes.
  if (!c.startTime.present()) return;
  // "09:30" matches, while "9:30" and "24:00" do not. Being static, the pattern is built once.
  static const QRegularExpression kHourMinute(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
  if (!kHourMinute.match(c.startTime.value()).hasMatch())
    throw LessonArgumentError(u"Invalid start time \""_s + c.startTime.value() + u"\": expected HH:MM"_s);
}

// A whole number as the checks read it: an optional sign and ASCII digits.
std::optional<int> wholeNumber(QStringView text) {
  qsizetype i = 0;
  bool negative = false;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    i = 1;
  }
  // Rejects empty text and a lone sign. Nine digits at most keep the running value inside an int,
  // as 999999999 fits and a tenth digit could overflow it.
  if (i == text.size() || text.size() - i > 9) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return negative ? -value : value;
}

// Treats slots as half-open, so back-to-back lessons don't clash. For 600 lasting 60 and 660
// lasting 30, 600 < 690 holds but 660 < 660 does not.
bool overlaps(int startA, int durationA, int startB, int durationB) {
  return startA < startB + durationB && startB < startA + durationA;
}

constexpr auto kActive = "is_active = 1 AND is_deleted = 0";

}  // namespace

int RecurringSchedulesDao::startMinutes(const QString& startTime) {
  // More lenient than the check on writes, since rows from applyRemoteUpsert never went through
  // it. "9:5" gives 545, and parts after the second are ignored, so "09:30:00" gives 9 * 60 + 30 =
  // 570.
  const QList<QStringView> parts = QStringView(startTime).split(u':');
  const auto fail = [&] {
    throw LessonArgumentError(u"Invalid start time \""_s + startTime + u"\": expected HH:MM"_s);
  };
  // fail always throws, so the parts and values used below are known to exist.
  if (parts.size() < 2) fail();
  const auto hour = wholeNumber(parts[0]);
  const auto minute = wholeNumber(parts[1]);
  if (!hour || !minute) fail();
  return *hour * 60 + *minute;
}

void RecurringSchedulesDao::insertSchedule(const RecurringSchedulesCompanion& c) {
  validateScheduleOwnerValues(c);
  validateStartTime(c);
  db().insert(schedules(), c);
}

bool RecurringSchedulesDao::updateSchedule(const RecurringSchedulesCompanion& input) {
  validateScheduleOwnerValues(input);
  validateStartTime(input);
  RecurringSchedulesCompanion c = input;
  const QDateTime stamp = now();
  // An absent field is reset to its default instead of keeping the stored value. Callers that want
  // to keep a price, a currency or the creation time must pass it.
  if (!c.durationMinutes.present()) c.durationMinutes = 60;
  if (!c.sessionPrice.present()) c.sessionPrice = 0;
  if (!c.currency.present()) c.currency = u"EGP"_s;
  if (!c.isActive.present()) c.isActive = true;
  if (!c.createdAt.present()) c.createdAt = stamp;
  if (!c.updatedAt.present()) c.updatedAt = stamp;
  if (!c.isDeleted.present()) c.isDeleted = false;
  if (!c.isSynced.present()) c.isSynced = false;
  // A replace must carry every required column.
  schedules().validateIntegrity(c, true);
  if (!c.id.present()) return false;
  const QString id = c.id.value();
  // Dropped only after the integrity check and after the id was copied for the WHERE clause, so
  // the key itself is not rewritten.
  c.id = Value<QString>::absent();
  return db().update(schedules(), c, "id = ?", {id}) > 0;
}

// The slot leaves the active reads at once, whatever date endsOn holds. It is not marked deleted,
// so the reads by student and by group still return it.
qint64 RecurringSchedulesDao::retire(const QString& scheduleId, const QDateTime& endsOn) {
  RecurringSchedulesCompanion c;
  c.endsOn = std::optional(endsOn);
  c.isActive = false;
  c.updatedAt = now();
  c.isSynced = false;
  return db().update(schedules(), c, "id = ?", {scheduleId});
}

// is_active stays as it was, which is why kActive tests is_deleted as well.
qint64 RecurringSchedulesDao::deleteSchedule(const QString& scheduleId) {
  const QDateTime stamp = now();
  RecurringSchedulesCompanion c;
  c.isDeleted = true;
  c.deletedAt = std::optional(stamp);
  c.updatedAt = stamp;
  c.isSynced = false;
  return db().update(schedules(), c, "id = ?", {scheduleId});
}

// Matches every row with this student id, deleted ones included, and writes only the flag.
qint64 RecurringSchedulesDao::deactivateForStudent(const QString& studentId) {
  RecurringSchedulesCompanion c;
  c.isActive = false;
  return db().update(schedules(), c, "student_id = ?", {studentId});
}

qint64 RecurringSchedulesDao::deactivate(const QString& scheduleId) {
  RecurringSchedulesCompanion c;
  c.isActive = false;
  return db().update(schedules(), c, "id = ?", {scheduleId});
}

qint64 RecurringSchedulesDao::applyRemoteUpsert(const RecurringSchedulesCompanion& c) {
  db().insertOnConflictUpdate(schedules(), c);
  return db().lastInsertRowId();
}

std::optional<RecurringScheduleData> RecurringSchedulesDao::getById(const QString& id) {
  return db().selectFirst(schedules(), "SELECT * FROM recurring_schedules WHERE id = ?", {id});
}

std::vector<RecurringScheduleData> RecurringSchedulesDao::getActiveSchedules() {
  return db().select(schedules(), u"SELECT * FROM recurring_schedules WHERE "_s + QLatin1StringView(kActive));
}

std::vector<RecurringScheduleData> RecurringSchedulesDao::getActiveSchedulesByTeacher(const QString& teacherId) {
  return db().select(schedules(),
                     u"SELECT * FROM recurring_schedules WHERE teacher_id = ? AND "_s + QLatin1StringView(kActive),
                     {teacherId});
}

std::vector<RecurringScheduleData> RecurringSchedulesDao::getSchedulesByStudent(const QString& studentId) {
  return db().select(schedules(), "SELECT * FROM recurring_schedules WHERE student_id = ? AND is_deleted = 0",
                     {studentId});
}

std::vector<RecurringScheduleData> RecurringSchedulesDao::getSchedulesByGroup(const QString& groupId) {
  return db().select(schedules(), "SELECT * FROM recurring_schedules WHERE group_id = ? AND is_deleted = 0",
                     {groupId});
}

std::vector<RecurringScheduleData> RecurringSchedulesDao::getActiveSchedulesOverlapping(
    const QDateTime& rangeStart, const QDateTime& rangeEnd, const std::optional<QString>& groupId,
    const std::optional<QString>& studentId) {
  // Compares ends_on with the start of the range's first local day. A slot ending at 00:00 on that
  // day still counts for a range that begins at 15:00; compared with rangeStart itself, it would
  // be lost.
  const QDateTime firstDay = rangeStart.toLocalTime().date().startOfDay();
  QString sql = u"SELECT * FROM recurring_schedules WHERE "_s + QLatin1StringView(kActive) +
                u" AND starts_on <= ? AND (ends_on IS NULL OR ends_on >= ?)"_s;
  // The order follows the placeholders: the range's end for starts_on, then the first day for
  // ends_on. Each filter below adds its condition and its argument together to keep them in step.
  SqlArgs args{rangeEnd, firstDay};
  if (groupId) {
    sql += u" AND group_id = ?"_s;
    args.emplace_back(*groupId);
  }
  if (studentId) {
    // Leaves just the slots the student owns directly. Pass at most one of the two filters:
    // together they ask for a group id that is both set and null, and nothing matches.
    sql += u" AND student_id = ? AND group_id IS NULL"_s;
    args.emplace_back(*studentId);
  }
  return db().select(schedules(), sql, args);
}

bool RecurringSchedulesDao::hasConflict(int dayOfWeek, int durationMinutes, const QString& startTime,
                                        const QString& teacherId) {
  // Parsed before the loop, so malformed input throws even when the teacher has no slots.
  const int start = startMinutes(startTime);
  for (const auto& slot : getActiveSchedulesByTeacher(teacherId)) {
    // Skipping other weekdays first also means that their stored start times are never parsed and
    // cannot throw.
    if (slot.dayOfWeek != dayOfWeek) continue;
    if (overlaps(start, durationMinutes, startMinutes(slot.startTime), int(slot.durationMinutes))) return true;
  }
  return false;
}

bool RecurringSchedulesDao::hasDuplicateForOwner(int dayOfWeek, int durationMinutes,
                                                 const std::optional<QString>& groupId, const QString& startTime,
                                                 const std::optional<QString>& studentId) {
  const bool byStudent = scheduleCounts(studentId);
  if (byStudent == scheduleCounts(groupId)) throw LessonArgumentError(kDuplicateOwnerError);
  const int start = startMinutes(startTime);
  // The check above guarantees that the chosen owner has a value, so the dereference holds in
  // either branch.
  const auto owned = byStudent ? getSchedulesByStudent(*studentId) : getSchedulesByGroup(*groupId);
  for (const auto& slot : owned) {
    // The reads by owner also return inactive slots, so the flag has to be tested here;
    // hasConflict gets its slots already filtered.
    if (!slot.isActive || slot.dayOfWeek != dayOfWeek) continue;
    if (overlaps(start, durationMinutes, startMinutes(slot.startTime), int(slot.durationMinutes))) return true;
  }
  return false;
}

}  // namespace quorvi
