/*
 * Turns stored due rows into sorted cycle summaries for a student, a group or one series. Each
 * history read fetches its rows and passes them to one shared step, which drops unusable rows,
 * adds consumed units and paid amounts, and projects the result. The current cycle is picked from
 * the student's history, not from a query of its own.
 */
#include "features/finance/data/repositories/session_cycle_read_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"
#include "core/error/repository_guard.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"
#include "features/finance/domain/services/session_cycle_summary_projector.h"

#include <algorithm>
#include <tuple>

namespace quorvi {

namespace {

// Rows another writer left without a series, size or cycle mode are not
// cycles the screens can show.
bool isCanonicalSessionCycleRow(const BillingObligationRow& row) {
  // A missing mode becomes an empty string, which matches neither accepted mode, so the row is
  // dropped.
  const QString mode = row.billingMode.value_or(QString());
  return row.sourceId && row.billingCycleIndex && row.unitCountSnapshot &&
         (mode == u"prepaid_session_package" || mode == u"postpaid_session_cycle");
}

}  // namespace

std::vector<SessionCycleSummary> SessionCycleReadRepositoryImpl::summariesOf(
    const std::vector<BillingObligationRow>& rows) {
  // These pointers refer into `rows`, which must stay unchanged until the projection inputs are
  // built.
  std::vector<const BillingObligationRow*> kept;
  QStringList ids;
  for (const auto& row : rows)
    if (isCanonicalSessionCycleRow(row)) {
      kept.push_back(&row);
      ids << row.id;
    }

  BillingDao& billing = database_.dao<BillingDao>();
  QHash<QString, qint64> consumed;
  LedgerAmounts paid;
  // With no cycles left both lookups are skipped and the maps stay empty.
  if (!ids.isEmpty()) {
    // Several consumption rows may name the same due, so their units are added up: 2 and 1 give 3.
    for (const auto& c : billing.getSessionCycleConsumptions(ids)) consumed[c.obligationId] += c.units;
    // The ledger's own net figure: live allocations of live payments, each
    // less its live reversals, in one query for all the cycles.
    paid = billing.allocatedAmountsForObligations(ids);
  }

  std::vector<SessionCycleProjectionInput> inputs;
  inputs.reserve(kept.size());
  // A cycle without consumptions or payments is in neither map and counts as zero.
  for (const BillingObligationRow* row : kept)
    inputs.push_back({BillingObligationRowMapper::toDomain(*row), consumed.value(row->id, 0), paid.value(row->id, 0)});
  std::vector<SessionCycleSummary> summaries = SessionCycleSummaryProjector::projectAll(inputs);
  // Groups each student's series together in cycle order; equal keys keep the order the projector
  // gave them.
  std::stable_sort(summaries.begin(), summaries.end(), [](const SessionCycleSummary& a, const SessionCycleSummary& b) {
    return std::tie(a.studentId, a.sourceId, a.cycleIndex) < std::tie(b.studentId, b.sourceId, b.cycleIndex);
  });
  return summaries;
}

Result<std::vector<SessionCycleSummary>> SessionCycleReadRepositoryImpl::getStudentCycleHistory(
    const QString& studentId) {
  return guardRepository<std::vector<SessionCycleSummary>>(FailureKind::Database, QString(), [&] {
    return summariesOf(database_.dao<BillingDao>().getStudentSessionCycles(studentId));
  });
}

Result<std::vector<SessionCycleSummary>> SessionCycleReadRepositoryImpl::getGroupCycleHistory(const QString& groupId) {
  return guardRepository<std::vector<SessionCycleSummary>>(FailureKind::Database, QString(), [&] {
    return summariesOf(database_.dao<BillingDao>().getGroupSessionCycles(groupId));
  });
}

Result<std::optional<SessionCycleSummary>> SessionCycleReadRepositoryImpl::getCurrentCycle(const QString& studentId,
                                                                                           const QString& sourceId) {
  auto history = getStudentCycleHistory(studentId);
  // A failed read is passed on as it is, so it cannot be mistaken for a series without a current
  // cycle.
  if (!history) return std::unexpected(history.error());
  std::vector<SessionCycleSummary> series;
  for (auto& summary : *history)
    if (summary.sourceId == sourceId) series.push_back(std::move(summary));
  return SessionCycleArrearsCalculator().forSeries(studentId, sourceId, series).current;
}

}  // namespace quorvi
