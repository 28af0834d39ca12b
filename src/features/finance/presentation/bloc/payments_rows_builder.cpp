/*
 * Joins payments with their students, groups, credits and reversals to make the rows of the
 * payments list. It first indexes the inputs by id, then sorts pointers to the payments, so that
 * rows are built directly in their final order. With a filter there are two passes: the first
 * fills the key fields of one reused row and records the filter's answer, the second builds the
 * accepted rows in full. The maps and the order list hold pointers into the arguments, which must
 * therefore stay unchanged while the build runs.
 */
#include "features/finance/presentation/bloc/payments_rows_builder.h"

#include "features/finance/presentation/bloc/payments_id_hash.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"

#include <QHash>

#include <algorithm>

namespace quorvi {

namespace {

// Shown as the name when a payment's student is in neither student list.
const QString kPaymentRowsDeletedStudent = QStringLiteral("طالب محذوف");
const QString kPaymentRowsIndividual = QStringLiteral("individual");

// n / d for d > 0, halves away from zero.
qint64 paymentRowsRoundedDivision(qint64 n, qint64 d) {
  // Adding d to twice the magnitude before dividing by 2d rounds to nearest without floating
  // point: 7 / 2 gives (14 + 2) / 4 = 4, and 4 / 3 gives (8 + 3) / 6 = 1. The sign is put back
  // afterwards, so -7 / 2 gives -4.
  const qint64 magnitude = ((n < 0 ? -n : n) * 2 + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

}  // namespace

qint64 PaymentsRowsBuilder::paidAtSortKey(const QDateTime& paidAt) {
  // The wall-clock time of the stored zone: reading the instant of a local
  // time asks the time-zone database every time, which was most of a
  // rebuild. Only payments inside the hour a clock change repeats could
  // order differently.
  const QDate day = paidAt.date();
  // The time of day stays below the 86,400,000 milliseconds of a day, so a later date outranks any
  // time on an earlier one. The key serves for comparing, not as a Unix timestamp.
  return day.toJulianDay() * 86'400'000 + paidAt.time().msecsSinceStartOfDay();
}

qint64 PaymentsRowsBuilder::netBaseAmount(qint64 amount, qint64 base, qint64 reversed) {
  if (reversed == 0 || amount == 0) return base;
  // With amount 300, base 1000 and 100 reversed, the reversed share is 333.33, rounded to 333, and
  // 667 remains.
  return base - paymentRowsRoundedDivision(reversed * base, amount);
}

std::vector<PaymentRow> PaymentsRowsBuilder::build(const QString& /*baseCurrency*/,
                                                   const std::vector<WorkspaceCredit>& credits,
                                                   const std::vector<StudentGroup>& groups,
                                                   const std::vector<Payment>& payments,
                                                   const std::vector<FinanceStudentRow>& studentRows,
                                                   const QHash<QString, qint64>& reversedByPayment,
                                                   const std::vector<Student>& students,
                                                   const std::function<bool(const PaymentRow&)>& keep) {
  PaymentsIdMap<const Student*> studentsById;
  studentsById.reserve(studentRows.size() + students.size());
  for (const auto& row : studentRows) studentsById[row.student.id] = &row.student;
  // Runs after the loop above, so when an id is in both lists the entry from students wins.
  for (const auto& student : students) studentsById[student.id] = &student;
  PaymentsIdMap<const QString*> groupNames;
  groupNames.reserve(groups.size());
  for (const auto& group : groups) groupNames[group.id] = &group.name;
  PaymentsIdMap<const WorkspaceCredit*> creditsByPayment;
  creditsByPayment.reserve(credits.size());
  for (const auto& credit : credits) creditsByPayment[credit.paymentId] = &credit;
  PaymentsIdMap<qint64> reversedById;
  reversedById.reserve(size_t(reversedByPayment.size()));
  for (auto it = reversedByPayment.cbegin(); it != reversedByPayment.cend(); ++it) reversedById[it.key()] = it.value();
  // An id that is not in the map yields a null pointer, or 0 for the reversed amounts.
  const auto find = [](const auto& map, const QString& id) {
    const auto it = map.find(id);
    return it == map.end() ? decltype(it->second){} : it->second;
  };

  // The order first, so the rows are built once, in place.
  std::vector<std::pair<qint64, const Payment*>> order;
  order.reserve(payments.size());
  for (const auto& payment : payments) {
    // The lower limit also serves the code below: it keeps the divisor in netBaseAmount above 0
    // and the upper bound of the reversal clamp above its lower one.
    if (payment.amount >= 1) order.emplace_back(PaymentsRowsBuilder::paidAtSortKey(payment.paidAt), &payment);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  // What `keep` may read, then the rest.
  const auto fillKeys = [&](PaymentRow& row, const Payment& payment, const Student* student, qint64 sortKey) {
    row.id = payment.id;
    row.studentId = payment.studentId;
    row.studentName = student ? student->name : kPaymentRowsDeletedStudent;
    // The probe row is reused from payment to payment, so without the reset a payment with no
    // group would keep the group of the one before it.
    row.groupId.reset();
    if (payment.groupId && !payment.groupId->isEmpty()) {
      row.groupId = payment.groupId;
    } else if (student && !student->groupIds.isEmpty()) {
      // The payment's own group comes first; the student's first group is only a fallback.
      row.groupId = student->groupIds.first();
    }
    row.studentType = student ? student->enrollmentType : kPaymentRowsIndividual;
    row.category = payment.category;
    row.targetMonth = payment.targetMonth;
    row.targetYear = payment.targetYear;
    row.amount = payment.amount;
    row.currency = payment.currency;
    row.amountInBaseCurrency = payment.amountInBaseCurrency;
    row.method = payment.method;
    row.paidAt = payment.paidAt;
    row.paidAtSortKey = sortKey;
  };

  // With a filter, the kept rows are counted first so the list is sized
  // once to them.
  std::vector<char> kept;
  size_t keptCount = order.size();
  if (keep) {
    kept.resize(order.size());
    keptCount = 0;
    PaymentRow probe;
    for (size_t i = 0; i < order.size(); ++i) {
      const Payment& payment = *order[i].second;
      fillKeys(probe, payment, find(studentsById, payment.studentId), order[i].first);
      // The answer is stored by position in the sorted order, so the second pass need not call the
      // filter again.
      kept[i] = keep(probe) ? 1 : 0;
      keptCount += size_t(kept[i]);
    }
  }

  std::vector<PaymentRow> rows;
  rows.reserve(keptCount);
  for (size_t i = 0; i < order.size(); ++i) {
    if (keep && !kept[i]) continue;
    const auto& [sortKey, paymentPtr] = order[i];
    const Payment& payment = *paymentPtr;
    const Student* student = find(studentsById, payment.studentId);
    PaymentRow row;
    fillKeys(row, payment, student, sortKey);
    if (row.groupId) {
      if (const QString* name = find(groupNames, *row.groupId)) row.groupName = *name;
    }
    row.payment = payment;
    const WorkspaceCredit* credit = find(creditsByPayment, payment.id);
    // The missing ledger version is tested first, so such a payment is legacy even when a credit
    // exists for it. After that, no credit means fully allocated, and a credit with nothing
    // allocated means unallocated.
    if (!payment.financeLedgerVersion) {
      row.allocationState = PaymentAllocationState::legacy;
    } else if (!credit) {
      row.allocationState = PaymentAllocationState::allocated;
    } else if (credit->allocated < 1) {
      row.allocationState = PaymentAllocationState::unallocated;
    } else {
      row.allocationState = PaymentAllocationState::partiallyAllocated;
    }
    row.unallocatedAmount = credit ? credit->credit : 0;
    // Capped at the payment's amount: 700 reversed on a payment of 500 counts as 500, which brings
    // the net base amount below to 0.
    row.reversedAmount = std::clamp<qint64>(find(reversedById, payment.id), 0, payment.amount);
    row.netAmountInBaseCurrency = netBaseAmount(row.amount, row.amountInBaseCurrency, row.reversedAmount);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quorvi
