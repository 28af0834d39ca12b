// The cross-student reads of FinanceReadRepositoryImpl: the period report
// and the indicators built on it, group finance, the workspace month and
// the overdue students.
#include "features/finance/data/repositories/finance_read_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/finance_report_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/finance/domain/services/finance_balance_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

/// Halves away from zero.
qint64 financeReportConvert(qint64 amount, double rate) {
  // 5 at a rate of 0.5 is 2.5 and gives 3; -5 gives -3. The detour through double is exact for
  // whole amounts up to 2 to the power of 53.
  return static_cast<qint64>(std::llround(static_cast<double>(amount) * rate));
}

// Lets the domain policy judge a due from four stored columns, without mapping a full row. The
// other fields of the probe keep their defaults, so the answer here can rest on these four only.
bool financeReportIsCurrentLessonKind(const QString& category, const std::optional<QString>& billingMode,
                                      const QString& sourceType, const QString& lifecycle) {
  BillingObligation probe;
  probe.category = fromStorage<FinanceCategory>(category);
  probe.billingMode = billingMode ? std::optional<BillingMode>(fromStorage<BillingMode>(*billingMode)) : std::nullopt;
  probe.sourceType = fromStorage<BillingSourceType>(sourceType);
  probe.lifecycle = fromStorage<BillingObligationLifecycle>(lifecycle);
  return CurrentLessonObligationPolicy::includes(probe);
}

/// Billing dates in milliseconds: the target month's first day at local
/// midnight, else the due date, else the creation. Month starts are kept,
/// since the local time rules are the costly part.
class FinanceReportBillingDates {
public:
  qint64 of(const FinanceReportDueCursor& due) {
    if (const auto target = due.targetMonth()) {
      // Year and month in one number. Months stay below 16, so no two months meet: December 2024
      // gives 32396 and January 2025 gives 32401.
      const qint64 key = qint64(target->first) * 16 + target->second;
      auto it = monthStarts_.find(key);
      if (it == monthStarts_.end())
        it = monthStarts_.insert(key, QDate(target->first, target->second, 1).startOfDay().toMSecsSinceEpoch());
      return *it;
    }
    // The cursor gives seconds, the caller compares milliseconds.
    return due.dueDateOrCreatedSecs() * 1000;
  }

private:
  QHash<qint64, qint64> monthStarts_;
};

/// A month's range as the finance page asks for it.
std::pair<QDateTime, QDateTime> financeMonthRange(int month, int year) {
  // Both ends belong to the range. February 2024 runs from the 1st at 00:00:00.000 to the 29th at
  // 23:59:59.999 local time; going through the next month's first day takes care of month lengths
  // and clock changes.
  const QDate first(year, month, 1);
  return {first.startOfDay(), first.addMonths(1).startOfDay().addMSecs(-1)};
}

/// The billing month of a due in group finance and the workspace: its
/// target month, else the month of its due date.
std::optional<QDate> financeDueBillingMonth(const BillingObligationRow& row) {
  // A target month counts only when both month and year are stored.
  if (row.targetMonth && row.targetYear) return QDate(int(*row.targetYear), int(*row.targetMonth), 1);
  if (row.dueDate) {
    // Converted to local time before the date is taken: 31 March 23:30 UTC belongs to April where
    // the clock is two hours ahead.
    const QDate d = row.dueDate->toLocalTime().date();
    return QDate(d.year(), d.month(), 1);
  }
  return std::nullopt;
}

/// Keeps the current lesson dues, mapped, in reading order.
std::vector<std::pair<BillingObligationRow, BillingObligation>> financeCurrentLessonDues(
    std::vector<BillingObligationRow> rows) {
  std::vector<std::pair<BillingObligationRow, BillingObligation>> out;
  out.reserve(rows.size());
  for (auto& row : rows) {
    BillingObligation due = BillingObligationRowMapper::toDomain(row);
    if (CurrentLessonObligationPolicy::includes(due)) out.emplace_back(std::move(row), std::move(due));
  }
  return out;
}

// Very long id lists go to the database in parts.
constexpr qsizetype kFinanceReadIdChunk = 5000;

// Sums the parts key by key, so an id that sits in two parts is counted twice: the list must hold
// no duplicates. 12000 ids make three calls, with 5000, 5000 and 2000; an empty list makes none.
template <class Read>
LedgerAmounts financeReadAmountsInChunks(const QStringList& ids, Read&& read) {
  LedgerAmounts out;
  for (qsizetype at = 0; at < ids.size(); at += kFinanceReadIdChunk) {
    const LedgerAmounts part = read(ids.mid(at, kFinanceReadIdChunk));
    for (auto it = part.cbegin(); it != part.cend(); ++it) out[it.key()] += it.value();
  }
  return out;
}

// Rows follow the order of the parts and are not checked for repeats, so a duplicated id can bring
// its rows twice. Row has to be named by the caller, since it cannot be deduced from the
// arguments.
template <class Row, class Read>
std::vector<Row> financeReadRowsInChunks(const QStringList& ids, Read&& read) {
  std::vector<Row> out;
  for (qsizetype at = 0; at < ids.size(); at += kFinanceReadIdChunk) {
    auto part = read(ids.mid(at, kFinanceReadIdChunk));
    out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return out;
}

/// Net paid per due: live allocations on live payments less their reversals.
LedgerAmounts financeNetPaidOfDues(BillingDao& billing, const QStringList& dueIds) {
  return financeReadAmountsInChunks(dueIds, [&](const QStringList& part) {
    return billing.allocatedAmountsForObligations(part);
  });
}

// Identifies one report row. The separator stops neighbouring parts from running together, and the
// currency is part of the key so that a row never adds two currencies.
QString financeRowKey(const QString& studentId, const QString& groupId, FinanceCategory category,
                      const QString& currency) {
  return studentId + QChar(0x1f) + groupId + QChar(0x1f) + QString::number(int(category)) + QChar(0x1f) + currency;
}

}  // namespace

// ===== Period report =====

FinancePeriodReport FinanceReadRepositoryImpl::buildPeriodReport(const QDateTime& from, const QDateTime& to,
                                                                 const std::optional<QDateTime>& asOf,
                                                                 const std::optional<QStringList>& studentIds,
                                                                 std::map<QString, std::optional<double>>* ratesOut) {
  // Works in a fixed order. The dues are streamed once and split into rows of the period and
  // arrears from before it; then the base currency is chosen, which may need the first row; then
  // both are converted; the payments of the period come last. The caller supplies the guard
  // against storage errors.
  DatabaseConnection& db = *deps_.database;
  FinanceReportDao& reports = db.dao<FinanceReportDao>();
  // One moment for each status in the report, whether given by the caller or taken from the clock.
  const QDateTime statusTime = asOf.value_or(now());

  FinancePeriodReport out;
  out.from = from;
  out.to = to;

  const qint64 fromMs = from.toMSecsSinceEpoch();
  const qint64 toMs = to.toMSecsSinceEpoch();
  FinanceReportBillingDates billingDates;
  // Maps a row key to its position in out.rows and in rowStatuses, which grow together. Positions
  // are stored rather than pointers, because a growing vector moves its elements.
  QHash<QString, qsizetype> rowIndex;
  std::vector<std::vector<PaymentStatus>> rowStatuses;
  // What earlier dues still owe, each converted by itself once the base is known.
  struct EarlierDue {
    QString studentId;
    QString currency;
    qint64 remaining = 0;
  };
  std::vector<EarlierDue> earlier;
  reports.forEachPayableDue(financeReportIsCurrentLessonKind, studentIds, [&](const FinanceReportDueCursor& due) {
    const qint64 billingMs = billingDates.of(due);
    // The end of the period is included; a due billed after it plays no part in the report.
    if (billingMs > toMs) return;
    const qint64 adjusted = due.adjustedAmount();
    const qint64 paid = due.netPaid();
    // A due from before the period leaves only what it still owes, with its own currency, since no
    // rate is known yet. A settled one leaves nothing.
    if (billingMs < fromMs) {
      const qint64 remaining = BillingEngine::remainingFor(adjusted, paid);
      if (remaining != 0) earlier.push_back({due.studentId(), due.currency(), remaining});
      return;
    }
    const FinanceCategory category = fromStorage<FinanceCategory>(due.category());
    const QString studentId = due.studentId();
    const QString groupId = due.groupId().value_or(QString());
    const QString currency = due.currency();
    const QString key = financeRowKey(studentId, groupId, category, currency);
    auto it = rowIndex.find(key);
    if (it == rowIndex.end()) {
      it = rowIndex.insert(key, qsizetype(out.rows.size()));
      out.rows.push_back(
          FinancePeriodRow{.studentId = studentId, .groupId = groupId, .category = category, .currency = currency});
      // Keeps the status lists in step with out.rows.
      rowStatuses.emplace_back();
    }
    FinancePeriodRow& row = out.rows[size_t(*it)];
    row.originalAmount += due.originalAmount();
    row.amount += adjusted;
    row.paid += paid;
    // The status goes by the real due date, not by the billing date used above: a due with a
    // target month and no due date is resolved without one.
    const auto dueDateSecs = due.dueDateSecs();
    const std::optional<QDateTime> dueDate =
        dueDateSecs ? std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(*dueDateSecs, Qt::UTC)) : std::nullopt;
    rowStatuses[size_t(*it)].push_back(
        PaymentStatusPolicy::resolve(dueDate, adjusted, due.exemptionSnapshot(), paid, statusTime));
  });
  for (size_t i = 0; i < out.rows.size(); ++i) {
    // Taken from the row's summed amounts, whereas the status is aggregated from the statuses of
    // the single dues.
    out.rows[i].remaining = BillingEngine::remainingFor(out.rows[i].amount, out.rows[i].paid);
    out.rows[i].status = PaymentStatusPolicy::aggregate(rowStatuses[i]);
  }

  const auto teacher = db.dao<TeacherDao>().getTeacher();
  // Without a teacher currency the first row's currency is the base; with no rows either, the base
  // stays at its default.
  if (teacher && !teacher->currency.isEmpty()) out.baseCurrency = teacher->currency;
  else if (!out.rows.empty()) out.baseCurrency = out.rows.front().currency;

  // A currency with neither a stored nor a built-in rate has no base value:
  // counting it at 1.0 would add, say, dollars to pounds.
  std::map<QString, std::optional<double>> rates{{out.baseCurrency, 1.0}};
  // Looks up the rate from a currency to the base and remembers the answer, including a missing
  // rate, so each currency is asked for once. The base itself is in the map from the start and
  // needs no service.
  const auto rateOf = [&](const QString& currency) -> std::optional<double> {
    auto it = rates.find(currency);
    if (it != rates.end()) return it->second;
    std::optional<double> rate;
    if (deps_.rates) {
      if (const auto details = deps_.rates->getLocalRateDetails(currency, out.baseCurrency)) rate = details->rate;
    }
    rates.emplace(currency, rate);
    return rate;
  };

  // Each figure is converted and rounded by itself, so the totals may differ by a unit from their
  // own arithmetic: 4 expected, 3 collected and 1 outstanding at 0.5 become 2, 2 and 1.
  for (const auto& row : out.rows) {
    if (const auto rate = rateOf(row.currency)) {
      out.expectedTotal += financeReportConvert(row.amount, *rate);
      out.collectedTotal += financeReportConvert(row.paid, *rate);
      out.outstandingTotal += financeReportConvert(row.remaining, *rate);
    } else {
      FinanceUnconvertedTotals& apart = out.unconvertedByCurrency[row.currency];
      apart.expected += row.amount;
      apart.collected += row.paid;
      apart.outstanding += row.remaining;
    }
  }
  for (const EarlierDue& due : earlier) {
    if (const auto rate = rateOf(due.currency)) {
      const qint64 converted = financeReportConvert(due.remaining, *rate);
      out.previousArrears += converted;
      // A small debt can round to nothing, as 1 at 0.2 does, and then makes no entry for the
      // student.
      if (converted > 0) out.previousArrearsByStudent[due.studentId] += converted;
    } else {
      // Kept in its own currency, apart from previousArrears, which is in the base currency.
      out.unconvertedByCurrency[due.currency].previousArrears += due.remaining;
    }
  }

  QStringList reversedPaymentIds;
  QHash<QString, double> paymentRates;
  for (const auto& p : reports.ledgerPaymentsPaidBetween(from, to, studentIds)) {
    // The same bounds as for the dues, both included, with the stored seconds raised to
    // milliseconds.
    if (p.paidAtSecs * 1000 < fromMs || p.paidAtSecs * 1000 > toMs) continue;
    // Cash uses the base amount stored with the payment and no rate from the map above. Reversals
    // are not taken off here; they are reported as refunds and corrections below.
    out.cash.total += p.amountInBaseCurrency;
    out.cash.byStudent[p.studentId] += p.amountInBaseCurrency;
    if (p.groupId) out.cash.byGroup[*p.groupId] += p.amountInBaseCurrency;
    out.cash.byCategory[fromStorage<FinanceCategory>(p.category)] += p.amountInBaseCurrency;
    // At the payment's own rate, so a later rate change leaves it alone.
    const qint64 credit =
        financeReportConvert(BillingEngine::creditFor(p.allocated, p.amount, p.reversed), p.exchangeRateUsed);
    // Credit that is zero after rounding makes no entry for the student.
    if (credit > 0) {
      out.creditTotal += credit;
      out.creditByStudent[p.studentId] += credit;
    }
    // Only payments with something reversed need their reversal rows; the rate is kept so that the
    // reversal can be converted like its payment.
    if (p.reversed != 0) {
      reversedPaymentIds << p.id;
      paymentRates.insert(p.id, p.exchangeRateUsed);
    }
  }
  if (!reversedPaymentIds.isEmpty()) {
    BillingDao& billing = db.dao<BillingDao>();
    const auto reversals = financeReadRowsInChunks<PaymentReversalRow>(
        reversedPaymentIds, [&](const QStringList& part) { return billing.getReversalsForPayments(part); });
    for (const auto& r : reversals) {
      // A refund of 40 on a payment made at 1.5 counts as 60. Reversals are chosen by their
      // payment's date, so one made after the period still counts in it.
      const qint64 converted = financeReportConvert(r.amount, paymentRates.value(r.paymentId, 1.0));
      // A kind that is neither of the two enters no total.
      if (r.kind == u"refund") out.refundTotal += converted;
      else if (r.kind == u"correction") out.correctionTotal += converted;
    }
  }
  // Handed over last, because rateOf works on this map until the rows and arrears are converted.
  if (ratesOut) *ratesOut = std::move(rates);
  return out;
}

Result<FinancePeriodReport> FinanceReadRepositoryImpl::getPeriodReport(const QDateTime& from, const QDateTime& to,
                                                                       std::optional<QDateTime> asOf) {
  // No student list means that the report covers all students.
  return guardRepository<FinancePeriodReport>(FailureKind::Database, QString(),
                                              [&] { return buildPeriodReport(from, to, asOf, std::nullopt); });
}

Result<StudentFinanceIndicators> FinanceReadRepositoryImpl::getStudentIndicators(int month,
                                                                                 const QStringList& studentIds,
                                                                                 int year,
                                                                                 std::optional<QDateTime> asOf) {
  return guardRepository<StudentFinanceIndicators>(FailureKind::Database, QString(), [&] {
    // Takes the month's report and folds its rows into one indicator per student. The report also
    // returns the rates it used, so the indicators convert with the very same ones.
    QStringList ids = studentIds;
    ids.removeDuplicates();
    StudentFinanceIndicators out;
    if (ids.isEmpty()) return out;
    const auto [from, to] = financeMonthRange(month, year);
    // A few students: their own rows only, the same figures as the month's
    // report gives them.
    std::map<QString, std::optional<double>> rates;
    // With 40 ids the report is limited to those students; with 41 it covers everyone and the rows
    // are filtered below.
    const FinancePeriodReport report =
        buildPeriodReport(from, to, asOf,
                          ids.size() <= kPerStudentIndicatorLimit ? std::optional<QStringList>(ids) : std::nullopt,
                          &rates);
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    std::map<QString, std::vector<PaymentStatus>> statuses;
    // Each requested student gets an entry, even with no dues in the month.
    for (const QString& id : ids) {
      StudentFinanceIndicator& figures = out[id];
      figures.studentId = id;
      figures.baseCurrency = report.baseCurrency;
      const auto credit = report.creditByStudent.find(id);
      figures.credit = credit == report.creditByStudent.end() ? 0 : credit->second;
      // Creates an empty list, so the status of a student without rows is also set by the
      // aggregate at the end.
      statuses[id];
    }
    for (const auto& row : report.rows) {
      // Needed when the report was built over all students.
      if (!wanted.contains(row.studentId)) continue;
      StudentFinanceIndicator& figures = out[row.studentId];
      CurrencyTotals& own = figures.totalsByCurrency[row.currency];
      own.due += row.amount;
      own.paid += row.paid;
      own.remaining += row.remaining;
      statuses[row.studentId].push_back(row.status);
      const auto rate = rates.find(row.currency);
      // A currency without a rate still shows in totalsByCurrency; it is named once in
      // unconvertedCurrencies and left out of the converted figures.
      if (rate != rates.end() && rate->second) {
        figures.amount += financeReportConvert(row.amount, *rate->second);
        figures.paid += financeReportConvert(row.paid, *rate->second);
        figures.remaining += financeReportConvert(row.remaining, *rate->second);
      } else if (!figures.unconvertedCurrencies.contains(row.currency)) {
        figures.unconvertedCurrencies << row.currency;
      }
    }
    // The rows already carry an aggregated status each, so this is an aggregate over rows, not
    // over single dues.
    for (auto& [id, list] : statuses) out[id].status = PaymentStatusPolicy::aggregate(list);
    return out;
  });
}

// ===== Group finance =====

Result<std::vector<GroupFinanceSnapshot>> FinanceReadRepositoryImpl::getGroupFinance(const QString& groupId, int month,
                                                                                     int year) {
  return guardRepository<std::vector<GroupFinanceSnapshot>>(FailureKind::Database, QString(), [&] {
    // Reads the group's dues, their allocations and the month's payments first, then builds one
    // snapshot per currency from these lists in memory. Within a currency the students are found,
    // each gets a line, and the snapshot's totals are the sums of those lines.
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const QDate periodStart(year, month, 1);
    const auto dues = financeCurrentLessonDues(billing.getObligationsByGroup(groupId));
    // Both lists point into dues, which is const and outlives them.
    std::vector<const std::pair<BillingObligationRow, BillingObligation>*> monthDues;
    std::vector<const std::pair<BillingObligationRow, BillingObligation>*> earlierDues;
    QStringList dueIds;
    for (const auto& entry : dues) {
      dueIds << entry.first.id;
      const auto billingMonth = financeDueBillingMonth(entry.first);
      // A due with no billing month, or with a later one, goes into neither list and appears in no
      // snapshot.
      if (!billingMonth) continue;
      if (*billingMonth == periodStart) monthDues.push_back(&entry);
      else if (*billingMonth < periodStart) earlierDues.push_back(&entry);
    }

    // Allocations are read for the dues of the whole group, whatever their month, as dueIds is
    // filled before the split.
    const auto allocations = financeReadRowsInChunks<PaymentAllocationRow>(
        dueIds, [&](const QStringList& part) { return billing.getAllocationsForObligations(part); });
    QStringList allocatedPaymentIds;
    QStringList allocationIds;
    for (const auto& a : allocations) {
      allocatedPaymentIds << a.paymentId;
      allocationIds << a.id;
    }
    // One payment may cover several dues; a repeated id could return the payment from more than
    // one part.
    allocatedPaymentIds.removeDuplicates();
    const auto livePayments = financeReadRowsInChunks<Payment>(
        allocatedPaymentIds, [&](const QStringList& part) { return billing.getPaymentsByIds(part); });
    QSet<QString> liveIds;
    for (const auto& p : livePayments) liveIds.insert(p.id);

    std::vector<Payment> monthPayments;
    for (auto& p : billing.getCanonicalPaymentsByGroup(groupId)) {
      // The month is decided in local time, as for the due dates.
      const QDate paid = p.paidAt.toLocalTime().date();
      if (paid.year() == year && paid.month() == month) monthPayments.push_back(std::move(p));
    }

    const LedgerAmounts allocationReversed = financeReadAmountsInChunks(
        allocationIds, [&](const QStringList& part) { return billing.allocationReversedAmounts(part); });
    // Net amount per due from the payments that were returned as live. The payment's own date does
    // not matter here: a March due paid in April is paid in the March view too.
    QHash<QString, qint64> netPaid;
    for (const auto& a : allocations)
      if (liveIds.contains(a.paymentId)) netPaid[a.obligationId] += a.amount - allocationReversed.value(a.id, 0);

    QStringList monthPaymentIds;
    for (const auto& p : monthPayments) monthPaymentIds << p.id;
    const LedgerAmounts paymentAllocated = billing.allocatedAmountsForPayments(monthPaymentIds);
    const LedgerAmounts paymentReversed = billing.reversedAmountsForPayments(monthPaymentIds);

    // Collected in a list, not a set, because this order is the order of the snapshots: currencies
    // of the month's dues, then of earlier dues, then of payments.
    QStringList currencies;
    for (const auto* d : monthDues)
      if (!currencies.contains(d->first.currency)) currencies << d->first.currency;
    for (const auto* d : earlierDues)
      if (!currencies.contains(d->first.currency)) currencies << d->first.currency;
    for (const auto& p : monthPayments)
      if (!currencies.contains(p.currency)) currencies << p.currency;

    const auto remainingOf = [&](const BillingObligationRow& row) {
      return BillingEngine::remainingFor(row.adjustedAmount, netPaid.value(row.id, 0));
    };

    std::vector<GroupFinanceSnapshot> out;
    for (const QString& currency : currencies) {
      GroupFinanceSnapshot snapshot{.groupId = groupId, .currency = currency};
      QStringList students;
      QHash<QString, std::vector<const BillingObligationRow*>> studentMonthDues;
      for (const auto* d : monthDues) {
        if (d->first.currency != currency) continue;
        if (!students.contains(d->first.studentId)) students << d->first.studentId;
        studentMonthDues[d->first.studentId].push_back(&d->first);
      }
      for (const auto& p : monthPayments)
        if (p.currency == currency && !students.contains(p.studentId)) students << p.studentId;
      // An earlier due brings its student in only while something is owed on it; students of the
      // month's dues and payments stand before these.
      for (const auto* d : earlierDues)
        if (d->first.currency == currency && remainingOf(d->first) > 0 && !students.contains(d->first.studentId))
          students << d->first.studentId;

      for (const QString& studentId : students) {
        GroupStudentFinance line{.studentId = studentId, .currency = currency};
        // The lookup adds an empty list for a student who has no due this month, so own can be
        // empty. The reference holds because nothing else is added to the hash during this pass.
        const auto& own = studentMonthDues[studentId];
        std::vector<PaymentStatus> statuses;
        bool anyOpen = false;
        for (const BillingObligationRow* row : own) {
          const qint64 paid = netPaid.value(row->id, 0);
          line.totalDue += row->adjustedAmount;
          line.paid += paid;
          line.obligationIds << row->id;
          // Checked for each due, while outstanding below comes from the student's sums.
          if (remainingOf(*row) > 0) anyOpen = true;
          statuses.push_back(
              PaymentStatusPolicy::resolve(row->dueDate, row->adjustedAmount, row->exemptionSnapshot, paid, now()));
        }
        line.outstanding = BillingEngine::remainingFor(line.totalDue, line.paid);
        for (const auto* d : earlierDues) {
          if (d->first.studentId != studentId || d->first.currency != currency) continue;
          const qint64 remaining = remainingOf(d->first);
          // Settled earlier dues are left out of both the arrears and their id list.
          if (remaining <= 0) continue;
          line.previousArrears += remaining;
          line.previousObligationIds << d->first.id;
        }
        // Credit counts the payments made in this month alone, so credit left from an earlier
        // month does not show on the line.
        qint64 gross = 0;
        qint64 allocated = 0;
        qint64 reversed = 0;
        for (const auto& p : monthPayments) {
          if (p.studentId != studentId || p.currency != currency) continue;
          gross += p.amount;
          allocated += paymentAllocated.value(p.id, 0);
          reversed += paymentReversed.value(p.id, 0);
        }
        line.credit = BillingEngine::creditFor(allocated, gross, reversed);
        // The first match wins. Someone who settled this month but owes 50 from before is overdue.
        // Without dues this month the line shows credit or pending; with an open due it is pending
        // whatever that due's own status; the aggregate decides only when all the month's dues are
        // settled.
        if (line.previousArrears > 0) line.status = PaymentStatus::overdue;
        else if (own.empty()) line.status = line.credit > 0 ? PaymentStatus::credit : PaymentStatus::pending;
        else if (anyOpen) line.status = PaymentStatus::pending;
        else line.status = PaymentStatusPolicy::aggregate(statuses);

        // The totals must be taken before the line is moved into the snapshot.
        snapshot.totalDue += line.totalDue;
        snapshot.totalPaid += line.paid;
        snapshot.totalOutstanding += line.outstanding;
        snapshot.totalCredit += line.credit;
        snapshot.previousArrears += line.previousArrears;
        snapshot.students.push_back(std::move(line));
      }

      bool anyMonthDue = false;
      for (const auto* d : monthDues)
        if (d->first.currency == currency) {
          snapshot.obligations.push_back(d->second);
          anyMonthDue = true;
        }
      // Unlike the arrears, this list also holds earlier dues that are already settled; they
      // follow the month's own dues.
      for (const auto* d : earlierDues)
        if (d->first.currency == currency) snapshot.obligations.push_back(d->second);

      QSet<QString> listed;
      bool anyMonthPayment = false;
      // Adds a payment once per snapshot and checks currency and month itself. The payments found
      // through allocations can be from other months, and many of them can be in monthPayments
      // too.
      const auto addTransaction = [&](const Payment& p) {
        if (listed.contains(p.id) || p.currency != currency) return;
        const QDate paid = p.paidAt.toLocalTime().date();
        if (paid.year() != year || paid.month() != month) return;
        listed.insert(p.id);
        snapshot.transactions.push_back(FinanceTransaction{.paymentId = p.id,
                                                           .studentId = p.studentId,
                                                           .groupId = p.groupId.value_or(QString()),
                                                           .sessionId = p.sessionId.value_or(QString()),
                                                           .amount = p.amount,
                                                           .currency = p.currency,
                                                           .paidAt = p.paidAt,
                                                           .category = p.category,
                                                           .method = p.method.value_or(QString())});
      };
      // The order of the transactions follows from these two loops: payments allocated to the
      // group's dues first, then the group's remaining payments of the month.
      for (const auto& p : livePayments) addTransaction(p);
      for (const auto& p : monthPayments) {
        if (p.currency == currency) anyMonthPayment = true;
        addTransaction(p);
      }
      // A currency that came in only through settled earlier dues has no students, no month due
      // and no payment, and gets no snapshot.
      if (!snapshot.students.empty() || anyMonthDue || anyMonthPayment) out.push_back(std::move(snapshot));
    }
    return out;
  });
}

// ===== Workspace month and overdue students =====

Result<FinanceWorkspaceSnapshot> FinanceReadRepositoryImpl::getWorkspace(int month, int year) {
  return guardRepository<FinanceWorkspaceSnapshot>(FailureKind::Database, QString(), [&] {
    // The due lists belong to the chosen month, but the credits do not: they are read without a
    // month, so credit from any time is included.
    BillingDao& billing = deps_.database->dao<BillingDao>();
    const QDate monthStart(year, month, 1);
    std::vector<std::pair<BillingObligationRow, BillingObligation>> monthDues;
    // Only the month's dues are read: the whole account's would be held at once.
    for (auto& entry : financeCurrentLessonDues(billing.getActiveObligationsOfMonth(monthStart))) {
      // The month is checked again with the rule that group finance uses, so a due falls in the
      // same month in both.
      const auto billingMonth = financeDueBillingMonth(entry.first);
      if (billingMonth && *billingMonth == monthStart) monthDues.push_back(std::move(entry));
    }
    QStringList dueIds;
    for (const auto& entry : monthDues) dueIds << entry.first.id;
    // Read for all the month's dues together, rather than once per due in the loop.
    const LedgerAmounts paid = financeNetPaidOfDues(billing, dueIds);
    const QDateTime at = now();

    FinanceWorkspaceSnapshot out;
    // due is moved into the entry, while row stays intact and supplies the values for the balance.
    for (auto& [row, due] : monthDues) {
      const qint64 dueAmount = row.adjustedAmount;
      const qint64 p = paid.value(row.id, 0);
      WorkspaceObligation entry{
          .obligation = std::move(due),
          .balance = ObligationBalance{.obligationId = row.id,
                                       .amount = dueAmount,
                                       .paid = p,
                                       .remaining = BillingEngine::remainingFor(dueAmount, p),
                                       .status = PaymentStatusPolicy::resolve(row.dueDate, dueAmount,
                                                                              row.exemptionSnapshot, p, at)}};
      // Copied first and moved second: an overdue due with something remaining belongs in both
      // lists, and the other order would copy an entry already moved from.
      if (entry.balance.status == PaymentStatus::overdue) out.overdue.push_back(entry);
      if (entry.balance.remaining > 0) out.outstanding.push_back(std::move(entry));
    }

    // Only the payments that still hold credit are read: the sums are the
    // database's, not a walk over every payment of the account.
    for (const LedgerPaymentCredit& held : billing.getLedgerPaymentsWithCredit()) {
      const Payment& p = held.payment;
      const qint64 a = held.allocated;
      const qint64 r = held.reversed;
      const qint64 credit = BillingEngine::creditFor(a, p.amount, r);
      // The credit is worked out again by the engine, and a payment for which it finds none is
      // skipped.
      if (credit <= 0) continue;
      out.credits.push_back(WorkspaceCredit{.paymentId = p.id,
                                            .studentId = p.studentId,
                                            .groupId = p.groupId.value_or(QString()),
                                            .credit = credit,
                                            .amount = p.amount,
                                            .allocated = a,
                                            .reversed = r,
                                            .currency = p.currency,
                                            .paidAt = p.paidAt,
                                            .method = p.method.value_or(QString()),
                                            .notes = p.notes.value_or(QString())});
    }
    return out;
  });
}

std::function<Result<std::vector<OverdueStudentBalance>>(DatabaseConnection&)>
FinanceReadRepositoryImpl::overdueStudentsReadElsewhere(const QDateTime& asOf) {
  // Captures the date and a copy of the clock, not this, so the function does not depend on the
  // repository that made it. The connection comes from whoever calls it.
  return [asOf, clock = deps_.clock](DatabaseConnection& db) {
    // The overdue balances read the dues and their payments only: no rates.
    FinanceReadRepositoryImpl reads(Dependencies{.database = &db, .rates = nullptr, .clock = clock});
    return reads.getOverdueStudents(asOf);
  };
}

Result<std::vector<OverdueStudentBalance>> FinanceReadRepositoryImpl::getOverdueStudents(const QDateTime& asOf) {
  return guardRepository<std::vector<OverdueStudentBalance>>(FailureKind::Database, QString(), [&] {
    // Which stored kinds count is the domain's rule; the sums are the
    // database's, so the ledger is never loaded here.
    QHash<QString, bool> counts;
    // Answers once per kind and remembers it, so the policy runs for each distinct kind rather
    // than for each row.
    const auto counted = [&](const ObligationKindRow& kind) {
      // The separators keep the three parts apart, and the marker for a missing billing mode sets
      // it apart from a mode that is stored but blank.
      const QString key = kind.category + QChar(0) + kind.billingMode.value_or(QStringLiteral("\x01")) + QChar(0) +
                          kind.sourceType;
      auto it = counts.constFind(key);
      if (it != counts.cend()) return *it;
      BillingObligationRow probe;
      probe.category = kind.category;
      probe.billingMode = kind.billingMode;
      probe.sourceType = kind.sourceType;
      // A kind carries no lifecycle, so each one is judged as a due in this state.
      probe.lifecycle = QStringLiteral("due");
      return *counts.insert(key, CurrentLessonObligationPolicy::includes(BillingObligationRowMapper::toDomain(probe)));
    };
    struct Owed {
      OverdueStudentBalance balance;
      // Used for sorting alone and not part of the result.
      qint64 firstDueRow = 0;
    };
    std::vector<OverdueStudentBalance> out;
    // One student's currencies, each once, until the next student's rows.
    std::vector<Owed> student;
    // Closes one student: the currencies are put in the order of their first due row, those with
    // nothing owed are dropped, and the list is emptied for the next student.
    const auto flush = [&] {
      std::ranges::sort(student, {}, &Owed::firstDueRow);
      for (Owed& o : student)
        if (o.balance.amount > 0) out.push_back(std::move(o.balance));
      student.clear();
    };
    // Relies on the rows of one student coming one after another. If they were scattered, the
    // student would be flushed more than once and appear with split amounts.
    for (OverdueOwedRow& row : deps_.database->dao<BillingDao>().getOverdueOwed(asOf)) {
      if (!counted(row.kind)) continue;
      // The previous student must be closed before this row is added to the list.
      if (!student.empty() && student.front().balance.studentId != row.studentId) flush();
      const QDateTime oldest = row.oldestDueDate.value_or(QDateTime());
      auto it = std::ranges::find_if(student, [&](const Owed& o) { return o.balance.currency == row.currency; });
      // The first row of a currency opens an entry, and further kinds are added to it: 200 for one
      // kind and 150 for another make a single balance of 350.
      if (it == student.end()) {
        student.push_back({{std::move(row.studentId), row.owed, std::move(row.currency), oldest}, row.firstDueRow});
        continue;
      }
      it->balance.amount += row.owed;
      it->balance.oldestDueDate = std::min(it->balance.oldestDueDate, oldest);
      // Keeps the earliest row over the kinds added together, so the currency sorts by its first
      // due.
      it->firstDueRow = std::min(it->firstDueRow, row.firstDueRow);
    }
    // The last student has no following row to trigger this; with no rows at all it does nothing.
    flush();
    return out;
  });
}

}  // namespace quorvi
