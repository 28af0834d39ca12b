#pragma once

#include "features/students/domain/parent_portal_data_sync.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvi {

/// The teacher's actions on one student's parent-portal link, for the
/// screens; the parent-portal area registers its service under it.
class ParentPortalLinks : public ParentPortalDataSync {
public:
  /// Creates or updates the link, uploads it and gives its token.
  [[nodiscard]] virtual QFuture<QString> createOrUpdateLink(const QStringList& permissions,
                                                            const QString& studentId) = 0;
  /// Deactivates the link here and on the backend.
  [[nodiscard]] virtual QFuture<void> revokeLink(const QString& studentId) = 0;
};

struct ParentPortalBulkPreparation {
  /// The given ids without repeats, first occurrence first.
  QStringList studentIds;
  /// Those without an active local link, in the same order.
  QStringList candidateIds;
  int alreadyActiveCount = 0;

  friend bool operator==(const ParentPortalBulkPreparation&, const ParentPortalBulkPreparation&) = default;
};

struct ParentPortalBulkFailure {
  QString studentId;
  QString error;

  friend bool operator==(const ParentPortalBulkFailure&, const ParentPortalBulkFailure&) = default;
};

struct ParentPortalBulkCreateResult {
  int createdCount = 0;
  int alreadyActiveCount = 0;
  QList<ParentPortalBulkFailure> failures;

  friend bool operator==(const ParentPortalBulkCreateResult&, const ParentPortalBulkCreateResult&) = default;
};

/// Creates the missing links of many students at once.
class ParentPortalBulkLinks {
public:
  virtual ~ParentPortalBulkLinks() = default;
  [[nodiscard]] virtual QFuture<ParentPortalBulkPreparation> prepare(const QStringList& studentIds) = 0;
  [[nodiscard]] virtual QFuture<ParentPortalBulkCreateResult> createLinks(
      const QStringList& permissions, const ParentPortalBulkPreparation& preparation) = 0;
};

}  // namespace quorvi
