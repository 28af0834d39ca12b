#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"

#include <stdexcept>

namespace quorvi {

StudentGroupTransferRepositoryImpl::StudentGroupTransferRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

StudentGroupTransferResult StudentGroupTransferRepositoryImpl::transfer(const StudentGroupTransferRequest&) {
  throw std::runtime_error("Group transfers are not available yet.");
}

TransferFinancialPreview StudentGroupTransferRepositoryImpl::previewTransfer(const StudentGroupTransferRequest&) {
  throw std::runtime_error("Group transfers are not available yet.");
}

std::vector<StudentGroupTransferHistoryEntry> StudentGroupTransferRepositoryImpl::getTransfersForStudent(
    const QString&) {
  return {};
}

}  // namespace quorvi
