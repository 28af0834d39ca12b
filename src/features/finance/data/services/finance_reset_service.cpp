/*
 * Previews and carries out a reset of finance records within a chosen scope. A preview resolves
 * the affected rows, and execute() takes those targets back, resolves the scope again inside its
 * transaction and stops if the two differ. Rows are soft-deleted or reduced, and a marker
 * describing the reset is written in the same transaction, so the records and the marker change
 * together. The backup mark and the revision notice follow once the write has succeeded.
 */
#include "features/finance/data/services/finance_reset_service.h"

#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/database_connection.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/services/finance_reset_id_chunks.h"
#include "features/finance/data/services/finance_reset_target_resolver.h"
#include "core/access/workspace_session_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quorvi {

namespace {

/// Soft-deletes the rows of `table` whose `column` is one of `ids`. Rows
/// already deleted are left as they are, so they keep their first deletion
/// time.
void softDeleteForReset(DatabaseConnection& db, const QString& table, const QString& column, const QStringList& ids,
                        const QString& setClause, const SqlArgs& setArgs) {
  // The values for `setClause` go in as the leading arguments because SET comes before the IN list
  // in the statement. Their count must match the placeholders in `setClause`. An empty id list
  // runs no statement.
  forEachFinanceResetIdSlice(ids, setArgs, [&](const QString& marks, const SqlArgs& args) {
    // Table, column and set clause are joined into the SQL as text, so they must be constants from
    // this code; the ids are bound as values.
    db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET is_deleted = 1") + setClause +
                   QStringLiteral(" WHERE is_deleted = 0 AND ") + column + QStringLiteral(" IN (") + marks + u')',
               args);
  });
}

}  // namespace

FinanceResetService::FinanceResetService(Dependencies dependencies) : deps_(std::move(dependencies)) {
  if (!deps_.database || !deps_.resolver || !deps_.markers)
    throw std::invalid_argument("FinanceResetService needs a database, a resolver and the marker storage");
}

// The clock can be injected; without one the system time is used.
QDateTime FinanceResetService::now() const { return deps_.now ? deps_.now() : QDateTime::currentDateTime(); }

// Reads the targets and changes nothing. The caller keeps the returned targets and hands them to
// execute() with the same scope and expense choice, since a different choice can resolve to
// different rows.
Result<FinanceResetPreview> FinanceResetService::preview(const FinanceResetScope& scope, bool includeExpenses) {
  return guardRepository<FinanceResetPreview>(FailureKind::Database, QString(), [&] {
    return FinanceResetPreview{scope, deps_.resolver->resolve(scope, includeExpenses)};
  });
}

// Builds the summary stored with the marker: counts and totals, not the row ids. The ordered JSON
// type keeps the keys in the order they are added here, so equal targets give the same text.
std::string FinanceResetService::metadataJson(const FinanceResetTargets& targets) {
  nlohmann::ordered_json byCurrency = nlohmann::ordered_json::object();
  // Amounts are grouped by currency because sums across currencies would mean nothing.
  for (const auto& [currency, t] : targets.totalsByCurrency) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["obligationCount"] = t.obligationCount;
    entry["obligationAmount"] = t.obligationAmount;
    entry["affectedPaymentCount"] = t.affectedPaymentCount;
    entry["affectedPaymentAmount"] = t.affectedPaymentAmount;
    entry["allocationCount"] = t.allocationCount;
    entry["allocationAmount"] = t.allocationAmount;
    entry["expenseCount"] = t.expenseCount;
    entry["expenseAmount"] = t.expenseAmount;
    byCurrency[currency.toStdString()] = std::move(entry);
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["obligationCount"] = targets.obligationIds.size();
  json["allocationCount"] = targets.allocationIds.size();
  json["consumptionCount"] = targets.consumptionIds.size();
  json["affectedPaymentCount"] = targets.affectedPaymentIds.size();
  json["paymentsDeletedCount"] = targets.paymentIdsToDelete.size();
  json["shrunkPaymentCount"] = targets.shrunkPaymentAmounts.size();
  json["shrunkPaymentTotal"] = targets.shrunkPaymentTotal();
  json["expenseCount"] = targets.expenseIds.size();
  json["totalsByCurrency"] = std::move(byCurrency);
  return json.dump();
}

// Lowers payments that stay in the ledger by the amount the targets give for each. It must run
// inside the transaction of execute(), since it reads an amount and then writes the reduced one.
void FinanceResetService::shrinkKeptPayments(const FinanceResetTargets& targets) {
  DatabaseConnection& db = *deps_.database;
  for (const auto& [paymentId, shrink] : targets.shrunkPaymentAmounts) {
    if (shrink <= 0) continue;
    const auto rows =
        db.query("SELECT amount, exchange_rate_used FROM payments WHERE id = ? AND is_deleted = 0", {paymentId});
    // A payment that is missing or already deleted is passed over.
    if (rows.empty()) continue;
    const qint64 amount = rows.front().at(0).toInt64();
    const double rate = rows.front().at(1).toDouble();
    // The result stays between 0 and the old amount: 5000 less 2000 leaves 3000, and 5000 less
    // 7000 leaves 0. The inner max keeps the upper bound from falling below the lower one when the
    // stored amount is negative, which std::clamp requires.
    const qint64 newAmount = std::clamp<qint64>(amount - shrink, 0, std::max<qint64>(amount, 0));
    // Recomputed from the payment's own stored rate, so the base value follows the rate used at
    // the time and not today's. Halves round away from zero: 333 at 0.5 is 166.5 and becomes 167.
    const qint64 newBase = std::llround(static_cast<double>(newAmount) * rate);
    // Clearing is_synced marks the changed row as not yet synced.
    db.execute(
        "UPDATE payments SET amount = ?, amount_in_base_currency = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
        {newAmount, newBase, this->now(), paymentId});
  }
}

// Checks the permission before touching the database, then does all writes in one transaction. A
// failure may be a refusal, changed targets or a database error, and in each case neither the
// backup nor the revision service is told.
Result<FinanceResetResult> FinanceResetService::execute(const FinanceResetScope& scope, bool includeExpenses,
                                                        FinanceResetMode mode, const FinanceResetTargets& previewed,
                                                        const std::optional<QString>& reason) {
  if (!deps_.session) return failed<FinanceResetResult>(WorkspacePermissionFailure::instance());
  if (auto refusal = deps_.session->writeRefusal(WorkspacePermission::manageFinance))
    return failed<FinanceResetResult>(*refusal);
  // Taken once, so the deleted rows and the marker carry the same time.
  const QDateTime at = now();
  auto written = guardRepository<FinanceResetResult>(FailureKind::Database, QString(), [&] {
    DatabaseConnection& db = *deps_.database;
    return db.transaction([&]() -> Result<FinanceResetResult> {
      // Resolved inside the transaction, so the targets compared are those the following
      // statements act on.
      FinanceResetResult result{scope, deps_.resolver->resolve(scope, includeExpenses), QString(), at, mode};
      // A row added or changed since the preview was never shown to the
      // teacher: reset nothing rather than more (or less) than confirmed.
      if (result.targets != previewed) return failed<FinanceResetResult>(financeResetTargetsChangedFailure());
      const FinanceResetTargets& t = result.targets;
      const SqlArgs deletedAt{at};
      const QString withDeletedAt = QStringLiteral(", deleted_at = ?");
      // Matched by the allocation they belong to, not by their own id, because the targets list
      // allocations and not their reversals.
      softDeleteForReset(db, QStringLiteral("payment_allocation_reversals"), QStringLiteral("payment_allocation_id"),
                         t.allocationIds, withDeletedAt, deletedAt);
      softDeleteForReset(db, QStringLiteral("payment_allocations"), QStringLiteral("id"), t.allocationIds, QString(),
                         {});
      softDeleteForReset(db, QStringLiteral("payment_reversals"), QStringLiteral("payment_id"), t.paymentIdsToDelete,
                         withDeletedAt, deletedAt);
      // Deals with payments that are kept; those to be removed in full are soft-deleted further
      // down.
      shrinkKeptPayments(t);
      // Other modes leave the obligations and their consumptions in place and clear just the
      // payment side, plus the expenses in the targets.
      if (mode == FinanceResetMode::fullLedger) {
        softDeleteForReset(db, QStringLiteral("obligation_consumptions"), QStringLiteral("id"), t.consumptionIds,
                           QString(), {});
        softDeleteForReset(db, QStringLiteral("billing_obligations"), QStringLiteral("id"), t.obligationIds,
                           QStringLiteral(", updated_at = ?"), deletedAt);
      }
      // Three placeholders would be wrong here: the clause has two, for deletion and update time,
      // which is why `at` is passed twice below.
      const QString removed = QStringLiteral(", deleted_at = ?, updated_at = ?, is_synced = 0");
      softDeleteForReset(db, QStringLiteral("payments"), QStringLiteral("id"), t.paymentIdsToDelete, removed, {at, at});
      softDeleteForReset(db, QStringLiteral("expenses"), QStringLiteral("id"), t.expenseIds, removed, {at, at});

      // The marker records which scope was reset and when. Student, group and period are filled in
      // as far as the scope has them.
      auto marker = FinanceResetMarkersCompanion::insert(financeResetScopeKey(scope), at);
      marker.studentId = financeResetScopeStudent(scope);
      marker.groupId = financeResetScopeGroup(scope);
      if (auto period = financeResetScopePeriod(scope)) {
        // The pair holds the month first and the year second.
        marker.periodMonth = std::optional<qint64>(period->first);
        marker.periodYear = std::optional<qint64>(period->second);
      }
      marker.reason = reason;
      marker.metadata = std::optional<QString>(QString::fromStdString(metadataJson(t)));
      marker.resetMode = toStorage(mode);
      // Passed back in the result, so the caller can refer to this reset.
      result.markerId = deps_.markers->insertMarker(marker);
      return result;
    });
  });
  // Leaves before the notices below, which would otherwise announce a reset that did not happen.
  if (!written) return written;
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    qDebug() << "finance reset: no cloud backup registered; not marking it";
  // A scope without a student or a group passes an empty value for it.
  if (deps_.revisions) deps_.revisions->publish(financeResetScopeStudent(scope), financeResetScopeGroup(scope));
  return written;
}

}  // namespace quorvi
