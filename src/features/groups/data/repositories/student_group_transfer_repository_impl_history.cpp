// Reading stored transfers back: the history, and the result a repeated
// request answers.
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"

#include "core/error/failures.h"
#include "features/groups/data/repositories/student_group_transfer_reads.h"

namespace quorvi {

// Answers from the stored record alone, with no query and no write, so repeating a request moves
// no money a second time. The student and both groups must match before anything is returned.
StudentGroupTransferResult StudentGroupTransferRepositoryImpl::existingResult(
    const StudentGroupTransferRow& record, const StudentGroupTransferRequest& request) const {
  // The operation id names one move only; reused for another it is refused.
  if (record.studentId != request.studentId || record.fromGroupId != request.fromGroupId ||
      record.toGroupId != request.toGroupId)
    throw IdempotencyConflictFailure(QStringLiteral("The transfer operation id was used for another transfer."));
  // All three payment amounts repeat the one stored figure. A record with 300 moved and 50 left as
  // credit gives 300, 300, 300 and 50.
  TransferFinancialPreview preview;
  preview.allocatedPayment = record.reallocatedAmount;
  preview.newGroupDue = record.reallocatedAmount;
  preview.reallocatedAmount = record.reallocatedAmount;
  preview.creditAfterTransfer = record.resultingCredit;
  preview.billingStartDate = record.financialEffectiveDate;
  // Either amount alone is enough; only a record with nothing moved and no credit gives false.
  preview.requiresFinancialChoice = record.reallocatedAmount >= 1 || record.resultingCredit > 0;
  return StudentGroupTransferResult{record.id, preview};
}

std::vector<StudentGroupTransferHistoryEntry> StudentGroupTransferRepositoryImpl::getTransfersForStudent(
    const QString& studentId) {
  std::vector<StudentGroupTransferHistoryEntry> entries;
  // Group names are the snapshots kept on the row, not a lookup of the groups. Without transfers
  // the list is empty.
  for (const StudentGroupTransferRow& row : readStudentGroupTransfers(*deps_.database, studentId))
    entries.push_back({row.id, row.fromGroupNameSnapshot, row.toGroupNameSnapshot, row.membershipTransferDate,
                       row.financialEffectiveDate, studentGroupTransferModeFromStorage(row.financialMode),
                       row.reallocatedAmount, row.currency});
  return entries;
}

}  // namespace quorvi
