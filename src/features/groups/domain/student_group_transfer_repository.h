#pragma once

#include "features/groups/domain/entities/student_group_transfer.h"

#include <QString>

#include <vector>

namespace quorvi {

/// Moves students between groups. Unlike the other repositories it throws:
/// StudentGroupTransferArgumentError and StudentGroupTransferStateError for
/// a request the data does not allow (their texts are fixed English
/// sentences), a Failure (WorkspacePermissionFailure,
/// IdempotencyConflictFailure) for a refusal, and any database error as it
/// comes.
class StudentGroupTransferRepository {
public:
  virtual ~StudentGroupTransferRepository() = default;

  /// Moves the student in one transaction; a repeat of a stored operation id
  /// answers the stored result and writes nothing.
  virtual StudentGroupTransferResult transfer(const StudentGroupTransferRequest& request) = 0;
  /// What `transfer` would do to the money; writes nothing.
  virtual TransferFinancialPreview previewTransfer(const StudentGroupTransferRequest& request) = 0;
  /// Newest transfer date first.
  virtual std::vector<StudentGroupTransferHistoryEntry> getTransfersForStudent(const QString& studentId) = 0;
};

}  // namespace quorvi
