/*
 * Creates again the dues that older resets left missing, by replaying the billing engine over what
 * each marker covered. For a marker it first reconciles the sessions in scope, then walks the
 * monthly groups month by month up to the marker's period or the current month. The marker is
 * stamped after both passes succeed, so an interrupted run is picked up again by the next one.
 * That makes it necessary for the engine calls to tolerate being repeated over the same sessions
 * and months.
 */
#include "features/finance/data/services/finance_reset_repair_service.h"

#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/database_connection.h"
#include "features/billing/domain/automatic_obligation_materializer.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

/// At most twenty years of months per target.
constexpr int kLegacyResetRepairMonthLimit = 240;

// Keeps a missing time apart from zero seconds, which is a real time (the start of 1970).
std::optional<QDateTime> optionalTimeOfRepairRow(const SqlValue& value) {
  if (value.isNull()) return std::nullopt;
  return fromUnixSeconds(value.toInt64());
}

}  // namespace

FinanceResetRepairService::FinanceResetRepairService(Dependencies dependencies) : deps_(std::move(dependencies)) {
  if (!deps_.database || !deps_.markers || !deps_.materializer)
    throw std::invalid_argument("FinanceResetRepairService needs a database, the markers and the billing engine");
}

// An injected clock takes the place of the system one, so the end month can be fixed by the
// caller.
QDateTime FinanceResetRepairService::now() const { return deps_.now ? deps_.now() : QDateTime::currentDateTime(); }

int FinanceResetRepairService::repairLegacyResets() {
  const std::vector<FinanceResetMarkerRow> markers = deps_.markers->getUnrepairedLegacyMarkers();
  for (const FinanceResetMarkerRow& marker : markers) {
    repairMarker(marker);
    // Must follow repairMarker(): stamping first would lose the marker if its repair threw.
    // Markers stamped earlier in the loop are not repeated on the next run.
    deps_.markers->markLegacyRepaired(marker.id);
  }
  return static_cast<int>(markers.size());
}

// Ids of the undeleted sessions a marker covers, oldest first. A group takes precedence over a
// student, and a marker with neither covers the sessions of the whole account. Arguments are added
// in the order of their placeholders.
QStringList FinanceResetRepairService::sessionsInScope(const FinanceResetMarkerRow& marker) {
  QString where = QStringLiteral("is_deleted = 0");
  SqlArgs args;
  if (marker.groupId) {
    where += QStringLiteral(" AND group_id = ?");
    args.emplace_back(*marker.groupId);
  } else if (marker.studentId) {
    where += QStringLiteral(
        " AND (student_id = ? OR id IN (SELECT session_id FROM group_session_attendance WHERE student_id = ?))");
    // Bound twice because the clause has two placeholders: the session's own student, and
    // attendance in a group session.
    args.emplace_back(*marker.studentId);
    args.emplace_back(*marker.studentId);
  }
  if (marker.periodMonth && marker.periodYear) {
    // A half-open range in local time. For month 12 of 2024 it runs from 1 December 2024 up to,
    // but not including, 1 January 2025.
    const QDate first(static_cast<int>(*marker.periodYear), static_cast<int>(*marker.periodMonth), 1);
    where += QStringLiteral(" AND scheduled_at >= ? AND scheduled_at < ?");
    args.emplace_back(first.startOfDay());
    args.emplace_back(first.addMonths(1).startOfDay());
  }
  QStringList ids;
  deps_.database->forEachRow(
      QStringLiteral("SELECT id FROM sessions WHERE ") + where + QStringLiteral(" ORDER BY scheduled_at, id"), args,
      [&](const RowReader& r) { ids << r.get<QString>(0); });
  return ids;
}

// Four scopes lead here: whole account, student alone, group alone, and student within a group.
// Groups that are not paid monthly yield no target in any of them.
std::vector<FinanceResetRepairService::MonthlyTarget> FinanceResetRepairService::monthlyTargets(
    const FinanceResetMarkerRow& marker) {
  DatabaseConnection& db = *deps_.database;
  std::vector<MonthlyTarget> targets;
  // An empty student in the target asks for all members of the group.
  if (!marker.groupId && !marker.studentId) {
    for (const SqlRow& g : db.query("SELECT id, COALESCE(group_start_date, created_at) FROM student_groups "
                                    "WHERE payment_type = 'monthly' ORDER BY rowid")) {
      targets.push_back({g.at(0).toText(), fromUnixSeconds(g.at(1).toInt64()), std::nullopt});
    }
    return targets;
  }
  if (!marker.groupId) {
    for (const SqlRow& m : db.query("SELECT m.group_id, m.joined_at, g.group_start_date FROM group_members m "
                                    "JOIN student_groups g ON g.id = m.group_id "
                                    "WHERE m.student_id = ? AND g.payment_type = 'monthly' ORDER BY m.rowid",
                                    {*marker.studentId})) {
      QDateTime start = fromUnixSeconds(m.at(1).toInt64());
      // The walk starts at the later of joining and group start. A group that began on 10 January
      // with a student who joined on 5 March starts in March.
      if (auto groupStart = optionalTimeOfRepairRow(m.at(2))) start = std::max(start, *groupStart);
      targets.push_back({m.at(0).toText(), start, marker.studentId});
    }
    return targets;
  }
  const auto group = db.query(
      "SELECT COALESCE(group_start_date, created_at) FROM student_groups WHERE id = ? AND payment_type = 'monthly'",
      {*marker.groupId});
  if (group.empty()) return targets;
  QDateTime start = fromUnixSeconds(group.front().at(0).toInt64());
  if (marker.studentId) {
    const auto joined = db.scalar("SELECT MIN(joined_at) FROM group_members WHERE group_id = ? AND student_id = ?",
                                  {*marker.groupId, *marker.studentId});
    // MIN over no rows still returns one row holding NULL, so the null test is what detects a
    // student who was not a member.
    if (!joined || joined->isNull()) return targets;
    start = std::max(start, fromUnixSeconds(joined->toInt64()));
  }
  targets.push_back({*marker.groupId, start, marker.studentId});
  return targets;
}

void FinanceResetRepairService::repairMarker(const FinanceResetMarkerRow& marker) {
  for (const QString& sessionId : sessionsInScope(marker)) deps_.materializer->reconcileSession(sessionId, false);
  // The period sets just the end of the walk; its beginning comes from each target's start.
  const QDate endMonth = marker.periodMonth && marker.periodYear
                             ? QDate(static_cast<int>(*marker.periodYear), static_cast<int>(*marker.periodMonth), 1)
                             : QDate(now().date().year(), now().date().month(), 1);
  for (const MonthlyTarget& target : monthlyTargets(marker)) {
    QDate month(target.start.date().year(), target.start.date().month(), 1);
    // A start of 15 January and an end month of March give three calls: January, February and
    // March. A start after the end month gives none. The counter bounds the walk when a stored
    // start lies very far back.
    for (int walked = 0; month <= endMonth && walked < kLegacyResetRepairMonthLimit; ++walked) {
      deps_.materializer->ensureMonthlyGroupObligations(month.year(), month.month(), target.groupId, target.studentId,
                                                        false, false);
      // Counting from the first of the month avoids the day clamping that addMonths applies to
      // dates such as the 31st.
      month = month.addMonths(1);
    }
  }
}

}  // namespace quorvi
