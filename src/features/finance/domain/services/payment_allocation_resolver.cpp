/*
 * Spreads a payment over the open dues it fits, earliest period first.
 * PaymentAllocationResolver::resolve filters the dues by student, currency, group, session and
 * category, turns their dates into integer keys, sorts on these and then hands out the amount
 * until it runs out. The caller's dues and held amounts are only read.
 */
#include "features/finance/domain/services/payment_allocation_resolver.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <limits>

namespace quorvi {

namespace {

bool allocationScopeMatches(const BillingObligation& o, PaymentCategory category,
                            const RecordPaymentRequest& request) {
  const auto tuitionIn = [&](std::initializer_list<BillingMode> modes) {
    return o.category == FinanceCategory::tuition && o.billingMode &&
           std::ranges::find(modes, *o.billingMode) != modes.end();
  };
  switch (category) {
    case PaymentCategory::subscription:
      return tuitionIn({BillingMode::monthly}) && o.targetMonth == request.targetMonth &&
             o.targetYear == request.targetYear;
    case PaymentCategory::session:
    case PaymentCategory::privateSession:
      // No month is compared here, so a lesson payment can reach dues of any month.
      return tuitionIn({BillingMode::perSession, BillingMode::postpaidSessionCycle});
    case PaymentCategory::package: return tuitionIn({BillingMode::prepaidSessionPackage});
    case PaymentCategory::review: return o.category == FinanceCategory::review;
    case PaymentCategory::notebook: return o.category == FinanceCategory::book;
    case PaymentCategory::exam: return o.category == FinanceCategory::exam;
    case PaymentCategory::registrationFee: return o.category == FinanceCategory::registration;
    case PaymentCategory::other: return o.category == FinanceCategory::other;
  }
  return false;
}

// The first order key: the month's first day, else the due date, else
// when the due was made.
QDateTime allocationPeriodDate(const BillingObligation& o) {
  if (o.targetYear && o.targetMonth)
    return QDate(static_cast<int>(*o.targetYear), static_cast<int>(*o.targetMonth), 1).startOfDay();
  if (o.dueDate) return *o.dueDate;
  return o.createdAt;
}

// A local date-time as a number that orders like it. Local values keep
// their wall-clock fields, so no time-zone lookup is needed for them.
qint64 allocationOrderKey(const QDateTime& at) {
  // An invalid date sorts before every real one.
  if (!at.isValid()) return std::numeric_limits<qint64>::min();
  const QDateTime local = at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
  // Time of day stays below 86,400,000 ms, so a later day always gives the larger key.
  return local.date().toJulianDay() * 86'400'000 + local.time().msecsSinceStartOfDay();
}

// The order keys as plain numbers, so sorting compares integers only.
struct AllocationCandidate {
  // Points into the caller's obligations, which must stay in place until the split is done.
  const BillingObligation* due;
  qint64 periodKey;
  qint64 cycleIndex;
  qint64 createdKey;
  qint64 held;
};

}  // namespace

std::vector<AllocationRequest> PaymentAllocationResolver::resolve(const QHash<QString, qint64>& allocatedAmounts,
                                                                  const std::vector<BillingObligation>& obligations,
                                                                  const RecordPaymentRequest& request) {
  // An explicit split is returned untouched; without a category there is nothing to match by, so
  // the empty list comes back.
  if (!request.allocations.empty() || !request.category) return request.allocations;
  std::vector<AllocationCandidate> candidates;
  candidates.reserve(obligations.size());
  for (const auto& o : obligations) {
    const qint64 held = allocatedAmounts.value(o.id, 0);
    // Dropping dues already covered keeps every part handed out below at 1 or more.
    if (o.studentId != request.studentId || o.currency != request.currency || o.groupId != request.groupId ||
        o.exemptionSnapshot || held >= o.adjustedAmount)
      continue;
    if (request.sessionId && o.sessionId != request.sessionId) continue;
    if (!allocationScopeMatches(o, *request.category, request)) continue;
    candidates.push_back({&o, allocationOrderKey(allocationPeriodDate(o)), o.billingCycleIndex.value_or(0),
                          allocationOrderKey(o.createdAt), held});
  }
  // Equal periods are ordered by cycle index, then by creation time; full ties keep the caller's
  // order.
  std::ranges::stable_sort(candidates, [](const AllocationCandidate& a, const AllocationCandidate& b) {
    if (a.periodKey != b.periodKey) return a.periodKey < b.periodKey;
    if (a.cycleIndex != b.cycleIndex) return a.cycleIndex < b.cycleIndex;
    return a.createdKey < b.createdKey;
  });
  std::vector<AllocationRequest> out;
  qint64 left = request.amount;
  for (const auto& c : candidates) {
    if (left < 1) break;
    // A payment of 200 on two dues of 100, the first with 30 held, gives 70 and 100; the last 30
    // is not allocated.
    const qint64 part = std::min(c.due->adjustedAmount - c.held, left);
    out.push_back({c.due->id, part});
    left -= part;
  }
  return out;
}

}  // namespace quorvi
