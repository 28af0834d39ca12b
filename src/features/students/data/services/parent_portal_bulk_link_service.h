#pragma once

#include "features/students/domain/parent_portal_links.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvi {

class AppDatabase;
class ParentPortalSyncService;

/// Creates the missing portal links of many students, one after another.
class ParentPortalBulkLinkService final : public ParentPortalBulkLinks {
public:
  ParentPortalBulkLinkService(AppDatabase& database, ParentPortalSyncService& sync);

  /// Fails with a database error.
  [[nodiscard]] QFuture<ParentPortalBulkPreparation> prepare(const QStringList& studentIds) override;
  /// A single student's failure is counted, never thrown; a failed re-read
  /// of a link fails the whole run.
  [[nodiscard]] QFuture<ParentPortalBulkCreateResult> createLinks(const QStringList& permissions,
                                                                  const ParentPortalBulkPreparation& preparation) override;

private:
  AppDatabase& database_;
  ParentPortalSyncService& sync_;
  /// Continuations run on its thread; a run stops with the service.
  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace quorvi
