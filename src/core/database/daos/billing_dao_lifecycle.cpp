// Creating dues, reading them by id, and moving a due between live and
// soft-deleted. A due is never deleted outright here, and money leaves an
// invalidated due only through reversal rows.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/daos/ledger_sql.h"

#include <QDateTime>

namespace quorvi {

namespace {

// Rows changed by the connection's last INSERT, UPDATE or DELETE.
bool lastStatementChangedRows(DatabaseConnection& db) {
  // SQLite reports 0 here after an INSERT OR IGNORE that skipped its row. Read it straight after
  // the insert, since another write on the connection would replace the count.
  const auto changed = db.scalar("SELECT changes()");
  return changed && changed->toInt64() > 0;
}

// This text is stored as the kind of the recorded request and compared on a repeat, so changing it
// would turn repeats of operations already recorded into idempotency conflicts.
const QString kObligationInvalidationKind = QStringLiteral("obligation-invalidation");

QString invalidationReversalId(const QString& operationId, const QString& allocationId) {
  return ledgerOperationRowId(kObligationInvalidationKind, operationId,
                              QStringLiteral("allocation-reversal"), allocationId);
}

// The money columns of a new due.
void checkDueRowMoney(const BillingObligationsCompanion& due) {
  // Only columns the companion sets are checked; an absent one passes through untouched.
  if (due.originalAmount.present()) checkLedgerMoney(due.originalAmount.value());
  if (due.adjustedAmount.present()) checkLedgerMoney(due.adjustedAmount.value());
  if (due.billingRateSnapshot.present()) checkLedgerMoney(due.billingRateSnapshot.value());
  if (due.discountValueSnapshot.present()) checkLedgerMoney(due.discountValueSnapshot.value());
}

}  // namespace

bool BillingDao::insertObligation(const BillingObligationsCompanion& obligation) {
  checkDueRowMoney(obligation);
  // A row that clashes with an existing one is skipped without an error, so false means nothing
  // was written, not that the insert failed.
  db().insert(BillingObligationsTable::instance(), obligation, InsertMode::insertOrIgnore);
  return lastStatementChangedRows(db());
}

void BillingDao::insertObligationsBulk(const std::vector<BillingObligationsCompanion>& obligations) {
  if (obligations.empty()) return;
  // The whole list is checked before the first insert, so one refused amount stops the batch with
  // nothing written.
  for (const auto& obligation : obligations) checkDueRowMoney(obligation);
  db().transaction([&] {
    // Skipped rows are not reported: of ten dues with three already present, seven are written and
    // the caller is not told.
    for (const auto& obligation : obligations)
      db().insert(BillingObligationsTable::instance(), obligation, InsertMode::insertOrIgnore);
  });
}

std::optional<BillingObligationRow> BillingDao::getObligationById(const QString& obligationId) {
  // Soft-deleted dues are returned too. Callers that need a live one test isDeleted themselves, as
  // repricedAmount does.
  return db().selectFirst(BillingObligationsTable::instance(), "SELECT * FROM billing_obligations WHERE id = ?",
                          {obligationId});
}

std::vector<BillingObligationRow> BillingDao::getObligationsByIds(const QStringList& obligationIds) {
  const QStringList ids = obligationIds;
  if (ids.isEmpty()) return {};
  // Rows come back in no promised order, an unknown id yields no row, and an id given twice yields
  // one row.
  const std::string sql =
      "SELECT * FROM billing_obligations WHERE id IN (" + ledger_sql::placeholders(ids.size()) + ")";
  return db().select(BillingObligationsTable::instance(), sql, ledger_sql::textArgs(ids));
}

std::vector<BillingObligationRow> BillingDao::getStudentObligationsForSessions(const QString& studentId,
                                                                              const QStringList& sessionIds) {
  if (sessionIds.isEmpty()) return {};
  const std::string sql = "SELECT * FROM billing_obligations WHERE student_id = ? AND is_deleted = 0 AND session_id IN (" +
                          ledger_sql::placeholders(sessionIds.size()) + ")";
  // The student id must be bound first, because its placeholder stands before the session list.
  SqlArgs args{studentId};
  appendTextArgs(args, sessionIds);
  return db().select(BillingObligationsTable::instance(), sql, args);
}

bool BillingDao::hasFinancialHistory(const QString& obligationId) {
  // Any allocation row counts, even a deleted or fully reversed one. Re-pricing relies on this to
  // leave alone a due that ever held money.
  return db().scalar("SELECT id FROM payment_allocations WHERE obligation_id = ? LIMIT 1", {obligationId})
      .has_value();
}

bool BillingDao::invalidateObligation(const QString& obligationId, const std::optional<QString>& operationId) {
  // An empty operation id is treated like none: the call runs unprotected and records nothing.
  const bool isProtected = operationId && !operationId->isEmpty();
  return db().transaction([&] {
    const AdjustingRequest request{kObligationInvalidationKind, obligationId, std::nullopt};
    // The lookup, the change and the record share one transaction, so an answer is kept only
    // together with its change. An id already used for another due or kind throws instead of
    // answering.
    if (isProtected) {
      // A repeat answers what the first call answered, also after a
      // restore: it must not undo that later change.
      if (const auto answer = recordedAnswer(*operationId, request)) return *answer;
    }
    const bool invalidated = invalidateLiveObligation(obligationId, isProtected ? operationId : std::nullopt);
    // A false answer is recorded as well. If the due was already deleted on the first call, a
    // repeat still answers false, even when the due has been restored in between.
    if (isProtected) recordRequest(*operationId, request, invalidated);
    return invalidated;
  });
}

// Opens no transaction of its own; the caller must hold one, so that the due is not left deleted
// with only part of its money released.
bool BillingDao::invalidateLiveObligation(const QString& obligationId, const std::optional<QString>& operationId) {
  const qint64 changed =
      db().execute("UPDATE billing_obligations SET is_deleted = 1, updated_at = ? WHERE id = ? AND is_deleted = 0",
                   {QDateTime::currentDateTime(), obligationId});
  // An unknown or already deleted due ends here, before any reversal is written, so the same money
  // is not released twice.
  if (changed == 0) return false;

  // Every live allocation, whatever its payment's state: a deleted
  // payment's money is released too and returns to it as credit.
  const auto allocations =
      db().select(PaymentAllocationsTable::instance(),
                  "SELECT * FROM payment_allocations WHERE obligation_id = ? AND is_deleted = 0", {obligationId});
  QStringList allocationIds;
  for (const auto& a : allocations) allocationIds << a.id;
  const LedgerAmounts reversed = allocationReversedAmounts(allocationIds);
  for (const auto& a : allocations) {
    // Only what is still held is released: an allocation of 500 with 200 already reversed gives
    // 300, and a fully reversed one gives 0 and is skipped.
    const qint64 remainder = a.amount - reversed.value(a.id, 0);
    if (remainder <= 0) continue;
    auto release = PaymentAllocationReversalsCompanion::insert(a.id, remainder);
    release.currency = a.currency;
    // pendingReleases selects on this reason when the due is restored; under another reason the
    // money would stay credit.
    release.reason = std::optional<QString>(allocation_reversal_reason::obligationInvalidated);
    if (operationId) release.id = invalidationReversalId(*operationId, a.id);
    db().insert(PaymentAllocationReversalsTable::instance(), release);
  }
  return true;
}

bool BillingDao::restoreObligation(const QString& obligationId) {
  return db().transaction([&] {
    // The due must be live before its money is re-applied, because reapplyReleasedAllocations
    // reads only live dues and otherwise returns 0.
    const qint64 changed =
        db().execute("UPDATE billing_obligations SET is_deleted = 0, updated_at = ? WHERE id = ? AND is_deleted = 1",
                     {QDateTime::currentDateTime(), obligationId});
    if (changed == 0) return false;
    // Restored either way; the money stays credit when it cannot go back.
    reapplyReleasedAllocations(obligationId);
    return true;
  });
}

void BillingDao::restoreObligationsBulk(const QSet<QString>& obligationIds) {
  if (obligationIds.isEmpty()) return;
  const QStringList ids(obligationIds.cbegin(), obligationIds.cend());
  db().transaction([&] {
    // Only dues that are deleted now are collected, so live ones in the set keep their updated_at
    // and are not re-applied.
    QStringList deleted;
    for (const auto& row : db().query("SELECT id FROM billing_obligations WHERE id IN (" +
                                          ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 1",
                                      ledger_sql::textArgs(ids)))
      deleted << row.at(0).toText();
    if (deleted.isEmpty()) return;
    SqlArgs args{QDateTime::currentDateTime()};
    appendTextArgs(args, deleted);
    db().execute("UPDATE billing_obligations SET is_deleted = 0, updated_at = ? WHERE id IN (" +
                     ledger_sql::placeholders(deleted.size()) + ")",
                 args);
    // Runs after all dues are live, which matters for shared payments: releases on dues still
    // deleted count against a payment's credit. With 60 released on each of two dues restored
    // here, the first needs 60 of credit, not 120.
    for (const QString& id : std::as_const(deleted)) reapplyReleasedAllocations(id);
  });
}

bool BillingDao::softDeleteUnallocatedObligation(const QString& obligationId) {
  // Refuses rather than releases: no reversal rows are written on this path. False also covers an
  // unknown or already deleted due.
  if (allocatedAmount(obligationId) > 0) return false;
  return db().execute("UPDATE billing_obligations SET is_deleted = 1, updated_at = ? WHERE id = ? AND is_deleted = 0",
                      {QDateTime::currentDateTime(), obligationId}) > 0;
}

}  // namespace quorvi
