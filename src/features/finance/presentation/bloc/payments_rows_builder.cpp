#include "features/finance/presentation/bloc/payments_rows_builder.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"

#include <QHash>

#include <algorithm>

namespace quorvi {

namespace {

const QString kPaymentRowsDeletedStudent = QStringLiteral("طالب محذوف");
const QString kPaymentRowsIndividual = QStringLiteral("individual");

// n / d for d > 0, halves away from zero.
qint64 paymentRowsRoundedDivision(qint64 n, qint64 d) {
  const qint64 magnitude = ((n < 0 ? -n : n) * 2 + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

}  // namespace

qint64 PaymentsRowsBuilder::netBaseAmount(qint64 amount, qint64 base, qint64 reversed) {
  if (reversed == 0 || amount == 0) return base;
  return base - paymentRowsRoundedDivision(reversed * base, amount);
}

std::vector<PaymentRow> PaymentsRowsBuilder::build(const QString& /*baseCurrency*/,
                                                   const std::vector<WorkspaceCredit>& credits,
                                                   const std::vector<StudentGroup>& groups,
                                                   const std::vector<Payment>& payments,
                                                   const std::vector<FinanceStudentRow>& studentRows,
                                                   const QHash<QString, qint64>& reversedByPayment,
                                                   const std::vector<Student>& students) {
  QHash<QString, const Student*> studentsById;
  studentsById.reserve(qsizetype(studentRows.size() + students.size()));
  for (const auto& row : studentRows) studentsById.insert(row.student.id, &row.student);
  for (const auto& student : students) studentsById.insert(student.id, &student);
  QHash<QString, QString> groupNames;
  groupNames.reserve(qsizetype(groups.size()));
  for (const auto& group : groups) groupNames.insert(group.id, group.name);
  QHash<QString, const WorkspaceCredit*> creditsByPayment;
  creditsByPayment.reserve(qsizetype(credits.size()));
  for (const auto& credit : credits) creditsByPayment.insert(credit.paymentId, &credit);

  std::vector<PaymentRow> rows;
  rows.reserve(payments.size());
  for (const auto& payment : payments) {
    if (payment.amount < 1) continue;
    const Student* student = studentsById.value(payment.studentId, nullptr);
    PaymentRow row;
    row.id = payment.id;
    row.studentId = payment.studentId;
    row.studentName = student ? student->name : kPaymentRowsDeletedStudent;
    if (payment.groupId && !payment.groupId->isEmpty()) {
      row.groupId = payment.groupId;
    } else if (student && !student->groupIds.isEmpty()) {
      row.groupId = student->groupIds.first();
    }
    if (row.groupId) {
      const auto it = groupNames.constFind(*row.groupId);
      if (it != groupNames.cend()) row.groupName = *it;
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
    row.payment = payment;
    const WorkspaceCredit* credit = creditsByPayment.value(payment.id, nullptr);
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
    row.reversedAmount = std::clamp<qint64>(reversedByPayment.value(payment.id, 0), 0, payment.amount);
    row.netAmountInBaseCurrency = netBaseAmount(row.amount, row.amountInBaseCurrency, row.reversedAmount);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PaymentRow& a, const PaymentRow& b) { return a.paidAt > b.paidAt; });
  return rows;
}

}  // namespace quorvi
