/*
 * Turns a reset scope into the ids a finance reset touches and the totals per currency that go
 * with them. resolve() drives the rest: it selects the scope's dues, follows them to their
 * allocations and consumptions, and joins the payments behind those allocations with the payments
 * the scope matches itself. From that combined list it works out which payments go entirely and
 * which only lose part of their amount. The steps feed each other, so their order matters: the
 * deletion list needs all the due ids, and the shrink amounts need the deletion list. Everything
 * here is a SELECT.
 */
#include "features/finance/data/services/finance_reset_target_resolver.h"

#include "core/database/database_connection.h"
#include "features/finance/data/services/finance_reset_id_chunks.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

/// The id once, at its first place.
void appendOnceForReset(QStringList& list, QSet<QString>& seen, const QString& id) {
  if (seen.contains(id)) return;
  seen.insert(id);
  list << id;
}

/// WHERE text and its arguments for one scope; `period` gives the month test.
struct FinanceResetFilter {
  // The values in args stand in the same order as the question marks in where, so text and values
  // must be appended together.
  QString where;
  SqlArgs args;
};

/// The student or group test of a scope; "1" for the others.
FinanceResetFilter resetOwnerFilterOf(const FinanceResetScope& scope) {
  // The condition "1" holds for every row, so a scope without an owner still gives a valid WHERE
  // clause and a month test can be appended with AND.
  FinanceResetFilter f{QStringLiteral("1"), {}};
  if (auto student = financeResetScopeStudent(scope)) {
    f.where = QStringLiteral("student_id = ?");
    f.args.emplace_back(*student);
  } else if (auto group = financeResetScopeGroup(scope)) {
    f.where = QStringLiteral("group_id = ?");
    f.args.emplace_back(*group);
  }
  return f;
}

// Joins the owner test and, when the scope has a period, the month test. For March 2025 a due
// matches with target month 3 and year 2025, or with no target month and a due date from 1 March
// up to but not including 1 April.
FinanceResetFilter resetObligationFilterOf(const FinanceResetScope& scope) {
  FinanceResetFilter f = resetOwnerFilterOf(scope);
  if (auto period = financeResetScopePeriod(scope)) {
    // A due without a target month counts by its due date, read in local time.
    const auto [month, year] = *period;
    const QDate first(year, month, 1);
    // The outer brackets keep the OR inside the owner test; without them, dues of other students
    // or groups would match through the due date.
    f.where += QStringLiteral(
        " AND ((target_month = ? AND target_year = ?) OR (target_month IS NULL AND due_date >= ? AND due_date < ?))");
    f.args.emplace_back(month);
    f.args.emplace_back(year);
    f.args.emplace_back(first.startOfDay());
    f.args.emplace_back(first.addMonths(1).startOfDay());
  }
  return f;
}

// Unlike dues, payments have no date fallback here: under a period, a payment without a target
// month is not matched directly and can be reached only through an allocation to a due in scope.
FinanceResetFilter resetPaymentFilterOf(const FinanceResetScope& scope) {
  FinanceResetFilter f = resetOwnerFilterOf(scope);
  if (auto period = financeResetScopePeriod(scope)) {
    f.where += QStringLiteral(" AND target_month = ? AND target_year = ?");
    f.args.emplace_back(period->first);
    f.args.emplace_back(period->second);
  }
  return f;
}

// Finds the entry of a currency or appends a zeroed one, so currencies stay in the order they are
// first met. The returned reference points into the vector and a later append may invalidate it,
// so fetch it again for each row instead of keeping it.
FinanceResetCurrencyTotals& financeResetTotalsEntry(std::vector<std::pair<QString, FinanceResetCurrencyTotals>>& totals,
                                                    const QString& currency) {
  for (auto& [code, entry] : totals) {
    if (code == currency) return entry;
  }
  totals.emplace_back(currency, FinanceResetCurrencyTotals{});
  return totals.back().second;
}

}  // namespace

// There is no is_deleted test, so dues that were removed earlier are listed too. The rowid order
// makes repeated runs over unchanged rows give the same sequence.
std::vector<FinanceResetTargetResolver::DueRow> FinanceResetTargetResolver::resolveObligations(
    const FinanceResetScope& scope) {
  const FinanceResetFilter f = resetObligationFilterOf(scope);
  std::vector<DueRow> rows;
  db_.forEachRow(QStringLiteral("SELECT id, currency, adjusted_amount FROM billing_obligations WHERE ") + f.where +
                     QStringLiteral(" ORDER BY rowid"),
                 f.args, [&](const RowReader& r) {
                   rows.push_back({r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2)});
                 });
  return rows;
}

// Payments the scope matches by their own columns, whether or not they have allocations; deleted
// ones are included.
std::vector<FinanceResetTargetResolver::MoneyRow> FinanceResetTargetResolver::resolveDirectPayments(
    const FinanceResetScope& scope) {
  const FinanceResetFilter f = resetPaymentFilterOf(scope);
  std::vector<MoneyRow> rows;
  db_.forEachRow(
      QStringLiteral("SELECT id, currency, amount FROM payments WHERE ") + f.where + QStringLiteral(" ORDER BY rowid"),
      f.args, [&](const RowReader& r) {
        rows.push_back({r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2)});
      });
  return rows;
}

// Keeps the order of affectedPaymentIds and drops each payment with an allocation to a due not in
// obligationIds. A payment with no allocations at all has nothing outside the scope, so it is
// deleted.
QStringList FinanceResetTargetResolver::resolvePaymentsToDelete(const QStringList& affectedPaymentIds,
                                                                const QStringList& obligationIds) {
  if (affectedPaymentIds.isEmpty()) return {};
  // Every allocation row counts here, deleted ones included: a payment that
  // ever paid a due outside the scope is kept.
  const QSet<QString> inScope(obligationIds.begin(), obligationIds.end());
  // Filled across all slices before the decision below, because one payment may have many
  // allocations and a single outside one is enough to keep it.
  QSet<QString> paysOutside;
  forEachFinanceResetIdSlice(affectedPaymentIds, {}, [&](const QString& marks, const SqlArgs& args) {
    db_.forEachRow(QStringLiteral("SELECT payment_id, obligation_id FROM payment_allocations WHERE payment_id IN (") +
                       marks + u')',
                   args, [&](const RowReader& r) {
                     if (!inScope.contains(r.get<QString>(1))) paysOutside.insert(r.get<QString>(0));
                   });
  });
  QStringList toDelete;
  for (const QString& id : affectedPaymentIds) {
    if (!paysOutside.contains(id)) toDelete << id;
  }
  return toDelete;
}

// Gives, for each payment that is kept, the sum its amount must fall by. With live allocations of
// 500 and 100 in scope and 200 of the first reversed, the entry is (500 - 200) + 100 = 400.
std::vector<std::pair<QString, qint64>> FinanceResetTargetResolver::resolveShrunkPaymentAmounts(
    const std::vector<AllocationRow>& allocations, const QStringList& paymentIdsToDelete) {
  // Only live allocations of live payments hold money: an allocation an
  // earlier reset already removed must not lower its payment again.
  QStringList liveIds;
  for (const AllocationRow& a : allocations) {
    if (a.live) liveIds << a.id;
  }
  // Live reversals summed per allocation. An allocation without reversals gets no entry and reads
  // as 0 further down.
  QHash<QString, qint64> reversed;
  forEachFinanceResetIdSlice(liveIds, {}, [&](const QString& marks, const SqlArgs& args) {
    db_.forEachRow(QStringLiteral("SELECT payment_allocation_id, SUM(amount) FROM payment_allocation_reversals "
                                  "WHERE is_deleted = 0 AND payment_allocation_id IN (") +
                       marks + QStringLiteral(") GROUP BY payment_allocation_id"),
                   args, [&](const RowReader& r) { reversed.insert(r.get<QString>(0), r.get<qint64>(1)); });
  });
  const QSet<QString> deleted(paymentIdsToDelete.begin(), paymentIdsToDelete.end());
  std::vector<std::pair<QString, qint64>> shrink;
  for (const AllocationRow& a : allocations) {
    // A payment that is deleted whole needs no reduction, so its allocations are passed over.
    if (!a.live || deleted.contains(a.paymentId)) continue;
    const qint64 remainder = a.amount - reversed.value(a.id, 0);
    // A fully reversed allocation has nothing left to take back, and a payment whose allocations
    // are all like that gets no entry.
    if (remainder <= 0) continue;
    // Several allocations of one payment add up in a single entry, placed where the payment was
    // first met.
    auto it = std::find_if(shrink.begin(), shrink.end(), [&](const auto& entry) { return entry.first == a.paymentId; });
    if (it == shrink.end())
      shrink.emplace_back(a.paymentId, remainder);
    else
      it->second += remainder;
  }
  return shrink;
}

// Expenses are matched only for the whole books or for one month. For other scopes the result is
// empty even when includeExpenses is set.
std::vector<FinanceResetTargetResolver::MoneyRow> FinanceResetTargetResolver::resolveExpenses(
    const FinanceResetScope& scope, bool includeExpenses) {
  std::vector<MoneyRow> rows;
  if (!includeExpenses) return rows;
  QString where;
  SqlArgs args;
  if (std::holds_alternative<ResetAllFinance>(scope)) {
    where = QStringLiteral("1");
  } else if (const auto* month = std::get_if<ResetMonthFinance>(&scope)) {
    where = QStringLiteral("month = ? AND year = ?");
    args = {month->month, month->year};
  } else {
    return rows;
  }
  db_.forEachRow(
      QStringLiteral("SELECT id, currency, amount FROM expenses WHERE ") + where + QStringLiteral(" ORDER BY rowid"),
      args, [&](const RowReader& r) {
        rows.push_back({r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2)});
      });
  return rows;
}

// Fills the id lists first and the totals last. With no dues in scope the allocation list stays
// empty, but payments matched directly and expenses are still collected.
FinanceResetTargets FinanceResetTargetResolver::resolve(const FinanceResetScope& scope, bool includeExpenses) {
  FinanceResetTargets targets;
  const std::vector<DueRow> dues = resolveObligations(scope);
  for (const DueRow& due : dues) targets.obligationIds << due.id;

  std::vector<AllocationRow> allocations;
  forEachFinanceResetIdSlice(targets.obligationIds, {}, [&](const QString& marks, const SqlArgs& args) {
    // The fifth column is 1 only when both the allocation and its payment are undeleted. The LEFT
    // JOIN keeps allocations whose payment row does not exist, and COALESCE treats such a payment
    // as deleted, so they are listed but never count as live.
    db_.forEachRow(QStringLiteral("SELECT a.id, a.payment_id, a.currency, a.amount, "
                                  "a.is_deleted = 0 AND COALESCE(p.is_deleted, 1) = 0 "
                                  "FROM payment_allocations a LEFT JOIN payments p ON p.id = a.payment_id "
                                  "WHERE a.obligation_id IN (") +
                       marks + QStringLiteral(") ORDER BY a.rowid"),
                   args, [&](const RowReader& r) {
                     allocations.push_back({r.get<QString>(0), r.get<QString>(1), r.get<QString>(2), r.get<qint64>(3),
                                            r.get<qint64>(4) != 0});
                   });
    db_.forEachRow(QStringLiteral("SELECT id FROM obligation_consumptions WHERE obligation_id IN (") + marks +
                       QStringLiteral(") ORDER BY rowid"),
                   args, [&](const RowReader& r) { targets.consumptionIds << r.get<QString>(0); });
  });
  for (const AllocationRow& a : allocations) targets.allocationIds << a.id;

  const std::vector<MoneyRow> direct = resolveDirectPayments(scope);
  QSet<QString> seen;
  // Payments found through allocations come first, then the direct ones. The shared set keeps a
  // payment found both ways, or through several allocations, from being listed and counted twice.
  for (const AllocationRow& a : allocations) appendOnceForReset(targets.affectedPaymentIds, seen, a.paymentId);
  for (const MoneyRow& p : direct) appendOnceForReset(targets.affectedPaymentIds, seen, p.id);

  targets.paymentIdsToDelete = resolvePaymentsToDelete(targets.affectedPaymentIds, targets.obligationIds);
  targets.shrunkPaymentAmounts = resolveShrunkPaymentAmounts(allocations, targets.paymentIdsToDelete);
  const std::vector<MoneyRow> expenses = resolveExpenses(scope, includeExpenses);
  for (const MoneyRow& e : expenses) targets.expenseIds << e.id;

  // The payment rows behind the totals: the live affected ones, then the
  // scope's own rows not met yet.
  QHash<QString, MoneyRow> paymentRows;
  forEachFinanceResetIdSlice(targets.affectedPaymentIds, {}, [&](const QString& marks, const SqlArgs& args) {
    db_.forEachRow(
        QStringLiteral("SELECT id, currency, amount FROM payments WHERE is_deleted = 0 AND id IN (") + marks + u')',
        args, [&](const RowReader& r) {
          paymentRows.insert(r.get<QString>(0), {r.get<QString>(0), r.get<QString>(1), r.get<qint64>(2)});
        });
  });
  // Direct ids are already among the affected ones, so those added here are the rows the undeleted
  // query above left out.
  for (const MoneyRow& p : direct) {
    if (!paymentRows.contains(p.id)) paymentRows.insert(p.id, p);
  }

  auto& totals = targets.totalsByCurrency;
  // Each row counts in its own currency and amounts are never converted. Deleted dues and
  // allocations count as well, since their lists include them.
  for (const DueRow& due : dues) {
    auto& entry = financeResetTotalsEntry(totals, due.currency);
    entry.obligationCount += 1;
    entry.obligationAmount += due.adjustedAmount;
  }
  for (const QString& id : targets.affectedPaymentIds) {
    const auto it = paymentRows.constFind(id);
    // A payment reached only through allocations, with its row deleted or absent, stays in the id
    // list but adds nothing to the totals.
    if (it == paymentRows.constEnd()) continue;
    auto& entry = financeResetTotalsEntry(totals, it->currency);
    // The full payment amount is added, even for a payment that will only shrink.
    entry.affectedPaymentCount += 1;
    entry.affectedPaymentAmount += it->amount;
  }
  for (const AllocationRow& a : allocations) {
    auto& entry = financeResetTotalsEntry(totals, a.currency);
    entry.allocationCount += 1;
    entry.allocationAmount += a.amount;
  }
  for (const MoneyRow& e : expenses) {
    auto& entry = financeResetTotalsEntry(totals, e.currency);
    entry.expenseCount += 1;
    entry.expenseAmount += e.amount;
  }
  return targets;
}

}  // namespace quorvi
