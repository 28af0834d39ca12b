/*
 * Shows a group's lessons one month at a time and steps between months. Both public calls first
 * have the month's schedule materialised through a future; when it finishes, the lessons are read,
 * or the ones already held are reused, and a loaded or error state is emitted. loadSessions must
 * have named the group and reached a loaded state before changeMonth does anything.
 */
#include "features/groups/presentation/bloc/group_sessions_cubit.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/platform/future_support.h"
#include "features/schedule/domain/services/materialization_policy.h"

#include <QObject>

namespace quorvi {

namespace {

const QString kGroupSessionsLoadFailed = QStringLiteral("فشل تحميل الحصص: ");

QString groupSessionsErrorText(const std::exception_ptr& error) {
  return kGroupSessionsLoadFailed + describeException(error);
}

}  // namespace

GroupSessionsCubit::GroupSessionsCubit(Dependencies dependencies)
    : SafeEmitMixin(GroupSessionsLoading{}), deps_(std::move(dependencies)), context_(std::make_unique<QObject>()) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

GroupSessionsCubit::~GroupSessionsCubit() = default;

QDateTime GroupSessionsCubit::currentMonth() const {
  const QDate today = deps_.clock().date();
  return QDate(today.year(), today.month(), 1).startOfDay();
}

// A throw from the call itself becomes a failed future, so both callers handle errors in one
// place, the finished callback.
QFuture<int> GroupSessionsCubit::ensureMonth(const QString& groupId, const QDateTime& month) {
  const auto [from, to] = MaterializationPolicy::monthRange(month);
  try {
    return deps_.ensureMaterialized(groupId, from, to);
  } catch (...) {
    return exceptionalFuture<int>(std::current_exception());
  }
}

// Gathers the group's lessons whatever their month; the month is merely recorded beside them. That
// is what lets a later month change reuse the result.
GroupSessionsLoaded GroupSessionsCubit::read(const QString& groupId, const QDateTime& month) {
  GroupSessionsLoaded loaded;
  loaded.sessions = deps_.sessions->getSessionsByGroup(groupId);
  QStringList ids;
  QStringList postponed;
  for (const SessionData& session : loaded.sessions) {
    ids << session.id;
    if (session.status == u"postponed") postponed << session.id;
  }
  loaded.attendanceSummaries = deps_.attendance->getAttendanceSummaryForSessions(ids);
  loaded.makeupsByOrigin = deps_.sessions->getMakeupsForOrigins(postponed);
  loaded.month = month;
  return loaded;
}

void GroupSessionsCubit::loadSessions(const QString& groupId) {
  groupId_ = groupId;
  // The month is taken before the loading state is emitted, because that replaces the state
  // `loaded` points into.
  const auto* loaded = std::get_if<GroupSessionsLoaded>(&state());
  const QDateTime month = loaded ? loaded->month : currentMonth();
  emit(GroupSessionsLoading{});
  onFinished(ensureMonth(groupId, month), context_.get(), [this, groupId, month](const QFuture<int>& done) {
    try {
      if (const std::exception_ptr error = futureException(done)) std::rethrow_exception(error);
      emit(read(groupId, month));
    } catch (...) {
      emit(GroupSessionsError{groupSessionsErrorText(std::current_exception())});
    }
  });
}

void GroupSessionsCubit::changeMonth(int delta) {
  const auto* loaded = std::get_if<GroupSessionsLoaded>(&state());
  if (!loaded || !groupId_) return;
  // The state may be replaced while the future runs, so its lessons are copied here.
  GroupSessionsLoaded base = *loaded;
  const QDate first = base.month.date();
  // Counting from the first of the month keeps addMonths clear of short months: 1 January with
  // delta -1 gives 1 December of the year before.
  const QDateTime month = QDate(first.year(), first.month(), 1).addMonths(delta).startOfDay();
  const int change = ++monthChange_;
  const QString groupId = *groupId_;
  onFinished(ensureMonth(groupId, month), context_.get(),
             [this, change, groupId, month, base = std::move(base)](const QFuture<int>& done) {
               // A later changeMonth has raised the counter: after two quick calls numbered 1 and
               // 2, the callback holding 1 stops here whichever finishes first.
               if (change != monthChange_) return;
               try {
                 if (const std::exception_ptr error = futureException(done)) std::rethrow_exception(error);
                 GroupSessionsLoaded next = done.result() < 1 ? base.copyWith(month) : read(groupId, month);
                 if (change != monthChange_) return;
                 emit(std::move(next));
               } catch (...) {
                 if (change != monthChange_) return;
                 emit(GroupSessionsError{groupSessionsErrorText(std::current_exception())});
               }
             });
}

}  // namespace quorvi
