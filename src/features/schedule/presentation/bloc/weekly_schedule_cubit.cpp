/*
 * Keeps one teacher's weekly timetable in step with the database by emitting a state for each
 * stage of a load, an add or a remove. A load reads the active slots either through the worker's
 * channel, with the result landing later in a callback, or through the DAO before the call
 * returns. Adds and removes write first and then run that same load, so the loading state and
 * fresh slots follow an outcome message. Once closed, the three operations return before reading
 * or writing.
 */
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/database_read_worker.h"
#include "core/database/utils/unique_constraint.h"
#include "core/di/async_support.h"
#include "core/preferences/teacher_id_setting.h"

#include <QSettings>

#include <exception>

namespace quorvi {

const QString WeeklyScheduleCubit::kLoadFailedPrefix = QStringLiteral("حدث خطأ أثناء تحميل الجدول الأسبوعي: ");
const QString WeeklyScheduleCubit::kDuplicateMessage = QStringLiteral("هذا الموعد مسجل بالفعل في نفس اليوم والوقت");
const QString WeeklyScheduleCubit::kConflictMessage =
    QStringLiteral("يوجد تعارض في الوقت مع موعد آخر مسجل في نفس اليوم");
const QString WeeklyScheduleCubit::kAddFailedPrefix = QStringLiteral("حدث خطأ أثناء إضافة الموعد: ");
const QString WeeklyScheduleCubit::kAddedMessage = QStringLiteral("تم إضافة الموعد بنجاح");
const QString WeeklyScheduleCubit::kRemoveFailedPrefix = QStringLiteral("حدث خطأ أثناء إزالة الموعد: ");
const QString WeeklyScheduleCubit::kRemovedMessage = QStringLiteral("تم إزالة الموعد بنجاح");

// A caller can hand in an empty clock function, which would throw when called, so it is replaced
// by the system clock. The channel exists only with a worker, and its presence is what selects the
// read path in a load.
WeeklyScheduleCubit::WeeklyScheduleCubit(Dependencies deps)
    : SafeEmitMixin(WeeklyScheduleInitial{}), deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (deps_.worker) channel_ = std::make_unique<DatabaseReadChannel>(deps_.worker);
}

WeeklyScheduleCubit::~WeeklyScheduleCubit() = default;

void WeeklyScheduleCubit::close() {
  // The callback of a pending read holds a bare pointer to this object, so the channel is
  // cancelled before the state holder closes.
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

QString WeeklyScheduleCubit::teacherId() const {
  if (deps_.settings == nullptr) return QStringLiteral("1");
  return storedTeacherId(*deps_.settings);
}

// The loading state follows the error right away, so a listener has to take the text from the
// emission itself, not from a later look at the current state.
void WeeklyScheduleCubit::failAndReload(const QString& message) {
  emit(WeeklyScheduleError{message});
  loadSchedules();
}

void WeeklyScheduleCubit::loadSchedules() {
  // A closed state holder reads nothing: its account scope is going away.
  if (isClosed()) return;
  emit(WeeklyScheduleLoading{});
  if (channel_) {
    // A whole timetable grows with the account: read beside the UI thread.
    using Slots = std::vector<RecurringScheduleData>;
    // The teacher id is read from the settings on the calling thread and captured by value, so the
    // function run by the worker touches neither this object nor its settings.
    channel_->read<Slots>(
        [teacher = teacherId()](DatabaseConnection& db) -> Result<Slots> {
          return RecurringSchedulesDao(db).getActiveSchedulesByTeacher(teacher);
        },
        [this](Result<Slots> rows) {
          if (isClosed()) return;
          if (rows) {
            emit(WeeklyScheduleLoaded{std::move(*rows)});
          } else {
            emit(WeeklyScheduleError{kLoadFailedPrefix + rows.error().message()});
          }
        });
    return;
  }
  try {
    std::vector<RecurringScheduleData> rows = deps_.dao->getActiveSchedulesByTeacher(teacherId());
    emit(WeeklyScheduleLoaded{std::move(rows)});
  } catch (...) {
    emit(WeeklyScheduleError{kLoadFailedPrefix + errorText(std::current_exception())});
  }
}

void WeeklyScheduleCubit::addSchedule(bool force, int dayOfWeek, int durationMinutes,
                                      const std::optional<QString>& groupId, std::optional<qint64> sessionPrice,
                                      const QString& startTime, const std::optional<QString>& studentId) {
  if (isClosed()) return;
  emit(WeeklyScheduleLoading{});
  try {
    const QString teacher = teacherId();
    // Runs even when forced, and before the overlap check, so a repeated slot of the same owner
    // gets the duplicate message rather than the more general conflict one.
    if (deps_.dao->hasDuplicateForOwner(dayOfWeek, durationMinutes, groupId, startTime, studentId)) {
      failAndReload(kDuplicateMessage);
      return;
    }
    if (!force && deps_.dao->hasConflict(dayOfWeek, durationMinutes, startTime, teacher)) {
      failAndReload(kConflictMessage);
      return;
    }

    RecurringSchedulesCompanion row = RecurringSchedulesCompanion::insert(teacher, dayOfWeek, startTime, deps_.clock());
    row.durationMinutes = qint64(durationMinutes);
    row.studentId = studentId;
    row.groupId = groupId;
    row.subjectId = std::optional<QString>();
    if (sessionPrice) row.sessionPrice = *sessionPrice;

    try {
      (void)deps_.insertSchedule(row);
    } catch (const std::exception& e) {
      // A slot added in the meantime by another path hits the unique index
      // past both checks: the same refusal as the duplicate check.
      if (!isUniqueConstraintViolation(e)) throw;
      failAndReload(kDuplicateMessage);
      return;
    }

    deps_.generateSessionsForMonth();
    emit(WeeklyScheduleOperationSuccess{kAddedMessage});
    loadSchedules();
  } catch (...) {
    // Also reached when laying the lessons fails after the insert; the reload then shows what the
    // database holds by that point.
    failAndReload(kAddFailedPrefix + errorText(std::current_exception()));
  }
}

void WeeklyScheduleCubit::removeSchedule(const QString& scheduleId) {
  if (isClosed()) return;
  emit(WeeklyScheduleLoading{});
  try {
    deps_.stopRecurringSchedule(scheduleId);
    emit(WeeklyScheduleOperationSuccess{kRemovedMessage});
    loadSchedules();
  } catch (...) {
    failAndReload(kRemoveFailedPrefix + errorText(std::current_exception()));
  }
}

}  // namespace quorvi
