// Putting the money that an invalidation released back on its restored due:
// one new allocation per release, under an id derived from the release, so
// a release is re-applied at most once on any device.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/daos/ledger_sql.h"
#include "core/database/identity/deterministic_uuid.h"

#include <QHash>
#include <QSet>

namespace quorvi {

QString BillingDao::reapplyAllocationId(const QString& reversalId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.finance:reapply:") + reversalId);
}

std::vector<BillingDao::PendingRelease> BillingDao::pendingReleases(const std::optional<QString>& obligationId,
                                                                    const QStringList& paymentIds,
                                                                    bool onInvalidObligationsOnly) {
  if (!obligationId && paymentIds.isEmpty()) return {};
  // Only invalidation releases: corrections and re-pricings carry reason
  // codes of their own and never come back this way.
  std::string sql =
      "SELECT r.id AS reversal_id, r.amount AS amount, a.payment_id AS payment_id,"
      " a.obligation_id AS obligation_id, a.currency AS currency"
      " FROM payment_allocation_reversals r"
      " INNER JOIN payment_allocations a ON a.id = r.payment_allocation_id"
      " INNER JOIN payments p ON p.id = a.payment_id"
      " INNER JOIN billing_obligations o ON o.id = a.obligation_id"
      " WHERE r.is_deleted = 0 AND r.reason = ? AND a.is_deleted = 0 AND p.is_deleted = 0";
  SqlArgs args{allocation_reversal_reason::obligationInvalidated};
  if (onInvalidObligationsOnly) sql += " AND o.is_deleted = 1";
  if (obligationId) {
    sql += " AND a.obligation_id = ?";
    args.emplace_back(*obligationId);
  } else {
    sql += " AND a.payment_id IN (" + ledger_sql::placeholders(paymentIds.size()) + ")";
    appendTextArgs(args, paymentIds);
  }
  sql += " ORDER BY r.id ASC";

  std::vector<PendingRelease> releases;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    releases.push_back(PendingRelease{.amount = r.get<qint64>(1),
                                      .currency = r.get<QString>(4),
                                      .obligationId = r.get<QString>(3),
                                      .paymentId = r.get<QString>(2),
                                      .reversalId = r.get<QString>(0)});
  });
  if (releases.empty()) return {};

  // A release counts as re-applied once its allocation exists, whatever
  // became of that allocation later.
  QStringList reapplyIds;
  for (const auto& release : releases) reapplyIds << reapplyAllocationId(release.reversalId);
  QSet<QString> existing;
  for (const auto& row : db().query("SELECT id FROM payment_allocations WHERE id IN (" +
                                        ledger_sql::placeholders(reapplyIds.size()) + ")",
                                    ledger_sql::textArgs(reapplyIds)))
    existing.insert(row.at(0).toText());
  std::vector<PendingRelease> pending;
  for (qsizetype i = 0; i < reapplyIds.size(); ++i)
    if (!existing.contains(reapplyIds.at(i))) pending.push_back(releases[static_cast<size_t>(i)]);
  return pending;
}

qint64 BillingDao::reapplyReleasedAllocations(const QString& obligationId) {
  // All or nothing: a failed gate writes nothing and leaves the money as
  // credit on its payments.
  const auto due = db().selectFirst(BillingObligationsTable::instance(),
                                    "SELECT * FROM billing_obligations WHERE id = ? AND is_deleted = 0",
                                    {obligationId});
  if (!due) return 0;
  const auto releases = pendingReleases(obligationId);
  if (releases.empty()) return 0;

  qint64 total = 0;
  for (const auto& release : releases) total += release.amount;
  if (due->adjustedAmount - allocatedAmount(obligationId) < total) return 0;
  for (const auto& release : releases)
    if (release.currency != due->currency) return 0;

  QStringList paymentIds;
  for (const auto& release : releases)
    if (!paymentIds.contains(release.paymentId)) paymentIds << release.paymentId;
  // A refund or correction took money from the payment: what it holds is
  // no longer the money that was released.
  const LedgerAmounts refunded = reversedAmountsForPayments(paymentIds);
  for (const QString& id : std::as_const(paymentIds))
    if (refunded.value(id, 0) > 0) return 0;

  // Each payment's credit must cover its releases on this due and those
  // still waiting on other deleted dues.
  QHash<QString, qint64> needed;
  for (const auto& release : releases) needed[release.paymentId] += release.amount;
  for (const auto& release : pendingReleases(std::nullopt, paymentIds, true))
    needed[release.paymentId] += release.amount;
  for (const QString& id : std::as_const(paymentIds))
    if (availableCreditForPayment(id) < needed.value(id)) return 0;

  for (const auto& release : releases) {
    auto row = PaymentAllocationsCompanion::insert(release.paymentId, obligationId, release.amount);
    row.id = reapplyAllocationId(release.reversalId);
    row.currency = release.currency;
    db().insert(PaymentAllocationsTable::instance(), row, InsertMode::insertOrIgnore);
  }
  return total;
}

}  // namespace quorvi
