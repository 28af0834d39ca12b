#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvi {

class AppDatabase;
class ParentPortalSyncService;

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

/// Creates the missing portal links of many students, one after another.
class ParentPortalBulkLinkService {
public:
  ParentPortalBulkLinkService(AppDatabase& database, ParentPortalSyncService& sync);

  /// Fails with a database error.
  [[nodiscard]] QFuture<ParentPortalBulkPreparation> prepare(const QStringList& studentIds);
  /// A single student's failure is counted, never thrown; a failed re-read
  /// of a link fails the whole run.
  [[nodiscard]] QFuture<ParentPortalBulkCreateResult> createLinks(const QStringList& permissions,
                                                                  const ParentPortalBulkPreparation& preparation);

private:
  AppDatabase& database_;
  ParentPortalSyncService& sync_;
  /// Continuations run on its thread; a run stops with the service.
  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace quorvi
