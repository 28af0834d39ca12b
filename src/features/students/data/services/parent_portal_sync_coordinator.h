#pragma once

#include "core/di/account_maintenance_services.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

namespace quorvi {

class AppDatabase;
class ParentPortalDataSync;

/// The debounced queue of portal uploads: writers name the students whose
/// portal data changed; once no request has come for the debounce time the
/// students are uploaded one after another. Nothing here throws to a caller.
class ParentPortalSyncCoordinatorImpl final : public ParentPortalSyncCoordinator,
                                              public MaintenanceParentPortalSync {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    ParentPortalDataSync* sync = nullptr;
    std::chrono::milliseconds debounce{300};
    /// How long dispose waits for an upload that is under way.
    std::chrono::milliseconds disposeLimit{2000};
  };

  explicit ParentPortalSyncCoordinatorImpl(Dependencies deps);
  ~ParentPortalSyncCoordinatorImpl() override;

  void notifyStudent(const QString& studentId) override;
  /// Blank ids are ignored; an id already waiting keeps its place.
  void notifyStudents(const QStringList& studentIds);
  /// Queues the live students whose own group column is the group.
  void notifyGroup(const QString& groupId) override;
  /// Queues the students of the active links not uploaded yet.
  [[nodiscard]] QFuture<void> retryUnsyncedLinks() override;
  /// Stops the queue; waits at most the dispose limit for an upload under way.
  [[nodiscard]] QFuture<void> dispose();

  /// The ids waiting for the next pass, first request first.
  [[nodiscard]] QStringList pendingIds() const { return pending_; }

private:
  struct Flush;

  void startFlush();
  void uploadNext(const std::shared_ptr<Flush>& flush);

  Dependencies deps_;
  std::unique_ptr<QObject> context_;
  QTimer timer_;
  QStringList pending_;
  std::shared_ptr<Flush> inFlight_;
  bool disposed_ = false;
};

}  // namespace quorvi
