#pragma once

#include "features/students/domain/parent_portal_links.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quorvi {

class AppDatabase;
class HostedBackendClient;
class IdentityService;
class ParentPortalDocumentBuilder;

/// The teacher side of the parent portal: keeps each student's link in the
/// local table and publishes the link and the student's portal document to
/// the hosted backend.
class ParentPortalSyncService final : public ParentPortalLinks {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    HostedBackendClient* backend = nullptr;
    /// The signed-in user's uid is sent as the rows' teacher id.
    const IdentityService* identity = nullptr;
    const ParentPortalDocumentBuilder* documents = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit ParentPortalSyncService(Dependencies deps);
  ~ParentPortalSyncService() override;

  /// Creates or updates the student's link, uploads it and gives its token.
  /// Fails with the local write's error or with the upload's
  /// PortalSyncException (the row then stays active and unsynced).
  [[nodiscard]] QFuture<QString> createOrUpdateLink(const QStringList& permissions, const QString& studentId) override;
  /// Uploads the link row and the portal document of one student; does
  /// nothing without an active link, a teacher row or the student row.
  [[nodiscard]] QFuture<void> syncPortalData(const QString& studentId) override;
  /// Deactivates the student's link locally and on the backend; a failed
  /// backend update is only logged.
  [[nodiscard]] QFuture<void> revokeLink(const QString& studentId) override;

private:
  Dependencies deps_;
  /// Continuations run on its thread and stop with the service.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
