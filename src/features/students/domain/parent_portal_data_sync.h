#pragma once

#include <QFuture>
#include <QString>

namespace quorvi {

/// Uploads one student's parent-portal data at once, for writers that want
/// the portal to show a change now rather than after the debounced queue.
/// The parent-portal area registers its service under this interface in
/// the account scope; callers treat a missing registration as "no portal".
class ParentPortalDataSync {
public:
  virtual ~ParentPortalDataSync() = default;
  /// Finishes when the upload has; does nothing for a student without an
  /// active portal link. The future may hold the upload's error.
  [[nodiscard]] virtual QFuture<void> syncPortalData(const QString& studentId) = 0;
};

}  // namespace quorvi
