/*
 * Compares failures, names their kinds for logs and holds the shared permission failure.
 */
#include "core/error/failures.h"

namespace quorvi {

bool operator==(const Failure& a, const Failure& b) {
  if (a.kind_ != b.kind_) return false;
  // A detail on one side only makes the failures unequal. With details on both, differing messages
  // do not matter.
  if (a.detail_ || b.detail_) {
    return a.detail_ && b.detail_ && a.detail_->equals(*b.detail_);
  }
  return a.message_ == b.message_;
}

const Failure& WorkspacePermissionFailure::instance() {
  // Created on the first call and kept until the program ends, so callers may hold the reference.
  static const WorkspacePermissionFailure failure;
  return failure;
}

QString failureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::Database: return QStringLiteral("DatabaseFailure");
    case FailureKind::Server: return QStringLiteral("ServerFailure");
    case FailureKind::Validation: return QStringLiteral("ValidationFailure");
    case FailureKind::IdempotencyConflict: return QStringLiteral("IdempotencyConflictFailure");
    case FailureKind::WorkspacePermission: return QStringLiteral("WorkspacePermissionFailure");
    case FailureKind::StudentScheduleSetup: return QStringLiteral("StudentScheduleSetupFailure");
  }
  // Reached only by a value outside the enum.
  return QStringLiteral("Failure");
}

QString toLogString(const Failure& failure) {
  return failureKindName(failure.kind()) + u'(' + failure.message() + u')';
}

}  // namespace quorvi
