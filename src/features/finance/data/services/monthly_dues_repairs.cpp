/*
 * Two repairs that withdraw monthly dues which should not be charged, plus the runners that let
 * each one complete once. Both services work alike: read the undeleted monthly dues, load the
 * related student or membership rows in one query, judge each due in memory, then sort the
 * doubtful ones by whether money is applied. Unpaid dues go to a shared withdrawal step that runs
 * in one transaction and signals the change after the commit. A runner stores its key in the
 * preferences only after its service has returned.
 */
#include "features/finance/data/services/monthly_dues_repairs.h"

#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <stdexcept>
#include <vector>

namespace quorvi {

namespace {

// Called while a service is being constructed, so apply() can use the database pointer without a
// check of its own. The backup and revision pointers may be null and are tested where they are
// used.
void requireMonthlyDuesRepairDatabase(const MonthlyDuesRepairDependencies& deps) {
  if (!deps.database) throw std::invalid_argument("the monthly dues repairs need a database");
}

/// Withdraws the candidates in one transaction: each one the ledger still
/// finds unpaid is cancelled, any other is flagged. After the commit, a
/// withdrawal marks the backup and publishes one change.
void withdrawMonthlyDueCandidates(const MonthlyDuesRepairDependencies& deps, const QStringList& candidates,
                                  QStringList& cancelled, QStringList& flagged) {
  if (candidates.isEmpty()) return;
  // Results are gathered apart from the report and copied after the transaction returns, so a
  // transaction that throws leaves the report lists as they were and sends no signals.
  QStringList withdrawn;
  QStringList refused;
  deps.database->transaction([&] {
    BillingDao& billing = deps.database->dao<BillingDao>();
    for (const QString& id : candidates) {
      // The candidates were sorted before this transaction began, so the answer given here
      // decides; a due that is refused ends up flagged instead of cancelled.
      if (billing.softDeleteUnallocatedObligation(id))
        withdrawn << id;
      else
        refused << id;
    }
  });
  cancelled << withdrawn;
  flagged << refused;
  // When every candidate was refused no due was withdrawn, so neither the backup nor the listeners
  // are told of a change.
  if (withdrawn.isEmpty()) return;
  if (deps.cloudBackup) deps.cloudBackup->markDirty();
  if (deps.revisions) deps.revisions->publish();
}

/// An unpaid due is a candidate for withdrawal; one with money is flagged.
void sortMonthlyDueCandidate(BillingDao& billing, const QString& id, QStringList& candidates, QStringList& flagged) {
  // An applied amount of 0 makes the due a candidate; 1 or more flags it.
  if (billing.allocatedAmount(id) < 1)
    candidates << id;
  else
    flagged << id;
}

// A set key returns nullopt without calling the service. The key is written after apply(), so an
// exception leaves it unset and the next call tries again. A run that finds nothing, or only flags
// dues, still sets it.
template <class Report, class Service>
std::optional<Report> runMonthlyDuesRepairOnce(Service& service, AppPreferencesDao& preferences, const char* key) {
  const QString name = QString::fromLatin1(key);
  if (preferences.getBool(name)) return std::nullopt;
  Report report = service.apply();
  preferences.setBool(name);
  return report;
}

}  // namespace

// The comma expression runs the null check before deps_ is copied, so a missing database throws
// from the constructor.
PrivateEnrollmentDuesLeakRepairService::PrivateEnrollmentDuesLeakRepairService(
    MonthlyDuesRepairDependencies dependencies)
    : deps_((requireMonthlyDuesRepairDatabase(dependencies), dependencies)) {}

// The scanned count also covers dues that are then left alone, so it can exceed cancelled and
// flagged together.
PrivateEnrollmentDuesLeakRepairReport PrivateEnrollmentDuesLeakRepairService::apply() {
  DatabaseConnection& db = *deps_.database;
  PrivateEnrollmentDuesLeakRepairReport report;
  struct Due {
    QString id;
    QString studentId;
  };
  std::vector<Due> dues;
  db.forEachRow(
      "SELECT id, student_id FROM billing_obligations WHERE is_deleted = 0"
      " AND source_type = 'monthly_period' AND group_id IS NULL ORDER BY rowid",
      {}, [&](const RowReader& r) {
        dues.push_back({r.get<QString>(0), r.get<QString>(1)});
      });
  report.scanned = static_cast<int>(dues.size());
  // Besides saving work, this return guarantees at least one student id for the IN list below.
  if (dues.empty()) return report;
  QStringList studentIds;
  for (const Due& due : dues) {
    if (!studentIds.contains(due.studentId)) studentIds << due.studentId;
  }
  QHash<QString, QString> enrollment;
  SqlArgs args;
  appendTextArgs(args, studentIds);
  db.forEachRow(QStringLiteral("SELECT id, enrollment_type FROM students WHERE id IN (") +
                    sqlPlaceholders(studentIds.size()) + u')',
                args, [&](const RowReader& r) { enrollment.insert(r.get<QString>(0), r.get<QString>(1)); });
  BillingDao& billing = db.dao<BillingDao>();
  QStringList candidates;
  for (const Due& due : dues) {
    const auto type = enrollment.constFind(due.studentId);
    // A due whose student row is not found is skipped like one of an individually enrolled
    // student, and appears in neither list.
    if (type == enrollment.constEnd() || *type == u"individual") continue;
    sortMonthlyDueCandidate(billing, due.id, candidates, report.flagged);
  }
  withdrawMonthlyDueCandidates(deps_, candidates, report.cancelled, report.flagged);
  return report;
}

GroupTransferDuesRepairService::GroupTransferDuesRepairService(MonthlyDuesRepairDependencies dependencies)
    : deps_((requireMonthlyDuesRepairDatabase(dependencies), dependencies)) {}

// Every scanned due ends in exactly one place: preserved, ambiguous, cancelled or flagged, so
// these four add up to scanned.
GroupTransferDuesRepairReport GroupTransferDuesRepairService::apply() {
  DatabaseConnection& db = *deps_.database;
  GroupTransferDuesRepairReport report;
  struct Due {
    QString id;
    QString studentId;
    QString groupId;
    int month = 1;
    int year = 0;
  };
  std::vector<Due> dues;
  db.forEachRow(
      "SELECT id, student_id, group_id, target_month, target_year FROM billing_obligations"
      " WHERE is_deleted = 0 AND source_type = 'monthly_period' AND group_id IS NOT NULL"
      " AND target_month IS NOT NULL AND target_year IS NOT NULL ORDER BY rowid",
      {}, [&](const RowReader& r) {
        dues.push_back({r.get<QString>(0), r.get<QString>(1), r.get<QString>(2), static_cast<int>(r.get<qint64>(3)),
                        static_cast<int>(r.get<qint64>(4))});
      });
  report.scanned = static_cast<int>(dues.size());
  if (dues.empty()) return report;

  struct Membership {
    QDateTime joinedAt;
    // Empty while the student is still a member.
    std::optional<QDateTime> leftAt;
  };
  // One student can have several memberships in the same group, after leaving and rejoining, so
  // each pair keeps a list.
  QHash<QString, std::vector<Membership>> memberships;  // "student\x1fgroup"
  const auto pairKey = [](const QString& student, const QString& group) { return student + u'\x1f' + group; };
  QStringList studentIds;
  QStringList groupIds;
  for (const Due& due : dues) {
    if (!studentIds.contains(due.studentId)) studentIds << due.studentId;
    if (!groupIds.contains(due.groupId)) groupIds << due.groupId;
  }
  // Student ids must be added before group ids, to match the order of the two IN lists.
  SqlArgs args;
  appendTextArgs(args, studentIds);
  appendTextArgs(args, groupIds);
  // May also return pairs that have no due, when a student and a group come from different dues.
  // They do no harm, as the lookup below uses the exact pair.
  db.forEachRow(
      QStringLiteral("SELECT student_id, group_id, joined_at, left_at FROM group_members WHERE student_id IN (") +
          sqlPlaceholders(studentIds.size()) + QStringLiteral(") AND group_id IN (") +
          sqlPlaceholders(groupIds.size()) + u')',
      args, [&](const RowReader& r) {
        memberships[pairKey(r.get<QString>(0), r.get<QString>(1))].push_back(
            {r.get<QDateTime>(2), r.get<std::optional<QDateTime>>(3)});
      });

  BillingDao& billing = db.dao<BillingDao>();
  QStringList candidates;
  for (const Due& due : dues) {
    const QDate first(due.year, due.month, 1);
    // Local midnights through startOfDay(): in some zones midnight is skipped.
    const QDateTime monthStart = first.startOfDay();
    const QDateTime monthEnd = first.addMonths(1).startOfDay();
    bool overlaps = false;
    bool memberAtMonthEnd = false;
    std::optional<QDateTime> leaveTime;
    for (const Membership& m : memberships.value(pairKey(due.studentId, due.groupId))) {
      // Both spans include their start but not their end. For a March due, joining exactly at the
      // start of 1 April or leaving exactly at the start of 1 March is no overlap.
      if (!(m.joinedAt < monthEnd) || (m.leftAt && !(*m.leftAt > monthStart))) continue;
      overlaps = true;
      // Leaving exactly at monthEnd still counts as a member for the whole month.
      if (!m.leftAt || *m.leftAt >= monthEnd) memberAtMonthEnd = true;
      // Keeps the latest leave time. Someone who left on 5 March, came back on 10 March and left
      // again on 20 March gets 20 March, so lessons from both stays are looked at.
      if (m.leftAt && (!leaveTime || *m.leftAt > *leaveTime)) leaveTime = m.leftAt;
    }
    if (!overlaps) {
      report.ambiguous << due.id;
      continue;
    }
    // A student who was a member up to the end of the month owes the due whatever the attendance,
    // so no sessions are queried.
    if (memberAtMonthEnd) {
      ++report.preserved;
      continue;
    }
    // Each overlapping membership ended inside the month by this point, so leaveTime is set and
    // the dereference below is valid.
    if (leaveTime && *leaveTime > monthStart) {
      // One matching lesson is enough, from the start of the month up to but not including the
      // leave time. An 'absent' or 'excused' mark counts as taking part just like 'attended'.
      const bool tookPart =
          db.scalar(
                "SELECT 1 FROM sessions s JOIN group_session_attendance a ON a.session_id = s.id"
                " WHERE s.group_id = ? AND s.is_deleted = 0 AND s.scheduled_at >= ? AND s.scheduled_at < ?"
                " AND a.student_id = ? AND a.is_deleted = 0 AND a.status IN ('attended', 'absent', 'excused')"
                " LIMIT 1",
                {due.groupId, monthStart, *leaveTime, due.studentId})
              .has_value();
      if (tookPart) {
        ++report.preserved;
        continue;
      }
    }
    // Reached only by dues of students who left during the month with no such attendance mark
    // before leaving.
    sortMonthlyDueCandidate(billing, due.id, candidates, report.flagged);
  }
  withdrawMonthlyDueCandidates(deps_, candidates, report.cancelled, report.flagged);
  return report;
}

// Each runner passes its own key, so completing one repair does not stop the other from running.
std::optional<PrivateEnrollmentDuesLeakRepairReport> PrivateEnrollmentDuesLeakRepairRunner::runOnce() {
  return runMonthlyDuesRepairOnce<PrivateEnrollmentDuesLeakRepairReport>(service_, preferences_, kCompletedKey);
}

std::optional<GroupTransferDuesRepairReport> GroupTransferDuesRepairRunner::runOnce() {
  return runMonthlyDuesRepairOnce<GroupTransferDuesRepairReport>(service_, preferences_, kCompletedKey);
}

}  // namespace quorvi
