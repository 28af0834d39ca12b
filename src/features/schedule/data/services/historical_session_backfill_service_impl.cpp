/*
 * Fills in the lessons a group should have had between its start and now. It expands the group's
 * schedules into distinct instants, then, in one transaction, skips the instants that are occupied
 * and inserts the others with their roster and, for workspace schedules, an outbox entry. Reads of
 * the group, schedules, exceptions and members come before that transaction, and the sync request
 * comes after it. The same group anchor limits both the range of lessons and the members admitted
 * to them.
 */
#include "features/schedule/data/services/historical_session_backfill_service_impl.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/schedule_exceptions_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_exceptions.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/utils/group_operational_boundary.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

/// One expected lesson: the schedule that owns its instant and the instant.
struct BackfillOccurrence {
  // Borrowed from the schedule list in backfillGroup, which must stay alive and unchanged while
  // occurrences are in use.
  const RecurringScheduleData* schedule = nullptr;
  QDateTime at;
};

/// A refusal of the primary key or of the occurrence-identity index: the
/// lesson is already there.
bool isBackfillDuplicate(const SqliteException& e) {
  constexpr int kConstraintUnique = 2067;
  constexpr int kConstraintPrimaryKey = 1555;
  if (e.extendedCode() == kConstraintUnique || e.extendedCode() == kConstraintPrimaryKey) return true;
  // Fallback for an exception whose extended code is neither of the two: the message text decides
  // then.
  const QString text = e.sqliteMessage() + QLatin1Char(' ') + QString::fromUtf8(e.what());
  return text.contains(QLatin1String("UNIQUE constraint failed")) ||
         text.contains(QLatin1String("PRIMARY KEY must be unique"));
}

bool backfillHasText(const std::optional<QString>& v) { return v && !v->isEmpty(); }

}  // namespace

HistoricalSessionBackfillServiceImpl::HistoricalSessionBackfillServiceImpl(Dependencies deps)
    : deps_(std::move(deps)) {}

SessionBackfillResult HistoricalSessionBackfillServiceImpl::backfillGroup(const QDate& startDate,
                                                                          const QString& groupId) {
  DatabaseConnection& db = *deps_.db;
  const QDateTime now = deps_.clock();
  // A future start gives all-zero counts, while a start of today is accepted and can still yield
  // lessons from earlier today.
  if (!startDate.isValid() || startDate > now.date()) return {};

  const std::optional<StudentGroupData> group = db.selectFirst(
      StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ? AND is_deleted = 0", {groupId});
  if (!group) return {};
  // The group's own start day, or its creation day when none is set, at local midnight. Hours are
  // dropped so that a lesson earlier on that day is not cut off.
  const QDateTime anchor = localWallClockAt(group->groupStartDate.value_or(group->createdAt).date(), QTime(0, 0));
  const QDateTime start = GroupOperationalBoundary::effectiveGroupStart(anchor, localWallClockAt(startDate, QTime(0, 0)));

  // Retired slots count too: they produced lessons up to their end.
  const std::vector<RecurringScheduleData> schedules = db.dao<RecurringSchedulesDao>().getSchedulesByGroup(groupId);
  if (schedules.empty()) return {};
  QStringList scheduleIds;
  for (const RecurringScheduleData& s : schedules) scheduleIds << s.id;
  // Only live exception dates suppress a lesson; a deleted one was lifted.
  const QHash<QString, QSet<QString>> exceptions =
      db.dao<ScheduleExceptionsDao>().getExceptionDatesForSchedules(scheduleIds);

  std::vector<BackfillOccurrence> expected;
  QSet<qint64> expectedInstants;
  for (const RecurringScheduleData& s : schedules) {
    for (const QDateTime& at : ScheduleOccurrenceCalculator::between(exceptions.value(s.id), start, s, now)) {
      const qint64 instant = at.toMSecsSinceEpoch();
      // Two slots that meet at the same instant give one expected lesson. The schedule listed
      // first owns it and supplies its id, duration and workspace.
      if (expectedInstants.contains(instant)) continue;
      expectedInstants.insert(instant);
      expected.push_back({&s, at});
    }
  }
  if (expected.empty()) return {};

  // Former members are read as well; whether each belongs on a roster is decided per lesson from
  // the joining and leaving dates.
  const std::vector<GroupMemberData> members =
      db.select(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE group_id = ?", {groupId});
  // Past lessons take the group's present price, currency and payment type, since one snapshot
  // serves the whole run.
  const SessionBillingSnapshot billing{group->sessionPrice, group->currency, group->paymentType,
                                       group->sessionsPerBillingCycle};

  SessionBackfillResult result;
  result.expected = int(expected.size());
  // Lesson, roster and outbox rows commit together, so an error other than a duplicate undoes the
  // whole run and not just the current lesson.
  const bool queued = db.transaction([&] {
    bool anyQueued = false;
    QSet<qint64> taken;
    // Any lesson of the group at an instant blocks it: deleted, paused,
    // hand-made or of another slot. Rows hold whole seconds.
    db.forEachRow("SELECT scheduled_at FROM sessions WHERE group_id = ? AND scheduled_at BETWEEN ? AND ?",
                  {groupId, start, now}, [&](const RowReader& r) { taken.insert(r.get<qint64>(0) * 1000); });
    for (const BackfillOccurrence& o : expected) {
      // Compared in milliseconds, which is why stored seconds are multiplied by 1000: 1700000000
      // in a row matches an occurrence at 1700000000000.
      const qint64 instant = o.at.toMSecsSinceEpoch();
      if (taken.contains(instant)) {
        ++result.skipped;
        continue;
      }
      // Built from the schedule id and the instant, so a row that already holds this id shows up
      // as a refused insert below.
      const QString id = ScheduledSessionFactory::occurrenceId(o.schedule->id, o.at);
      try {
        db.dao<SessionDao>().insertSession(ScheduledSessionFactory::build(billing, id, *o.schedule, o.at));
      } catch (const SqliteException& e) {
        // A duplicate costs this one occurrence: it gets no outbox or roster row and the loop goes
        // on. Other database errors leave the transaction.
        if (!isBackfillDuplicate(e)) throw;
        ++result.skipped;
        taken.insert(instant);
        continue;
      }
      // Lessons of a schedule without a workspace stay on the device and do not cause a sync
      // request.
      if (backfillHasText(o.schedule->workspaceId)) {
        db.dao<WorkspaceOutboxDao>().enqueue(id, QStringLiteral("sessions"), o.schedule->workspaceId);
        anyQueued = true;
      }
      for (const GroupMemberData& m : members) {
        // Admission is judged at the lesson's time and not by today's membership, so a member who
        // has since left can still be on an old roster.
        if (!GroupOperationalBoundary::allowsStudentDate(o.at, anchor, m.joinedAt, m.leftAt)) continue;
        // The table's own random id: a back-filled roster row is new data.
        db.insert(GroupSessionRosterTable::instance(), GroupSessionRosterCompanion::insert(id, m.studentId),
                  InsertMode::insertOrIgnore);
      }
      taken.insert(instant);
      // Each expected instant ends as either skipped or created, so the two counts add up to
      // expected.
      ++result.created;
    }
    return anyQueued;
  });
  // After the commit, so the sync finds the new rows.
  if (queued && deps_.sync != nullptr) deps_.sync->syncNow();
  return result;
}

}  // namespace quorvi
