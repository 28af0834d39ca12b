#pragma once

#include "features/parent_reports/domain/portal/parent_report_portal_publisher.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace quorvi {

class AppDatabase;
class HostedBackendClient;
class IdentityService;

/// Writes a published report's portal document into the student's row of
/// `student_portal_data` (upsert on `student_id`; the live portal data is
/// left as it is). Bound to its account: the row carries the account's uid
/// as `teacher_id`, and a publish while another user (or nobody) is signed
/// in is refused before any request.
class ParentReportPortalPublisherImpl final : public ParentReportPortalPublisher {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    HostedBackendClient* backend = nullptr;
    IdentityService* identity = nullptr;
    /// The uid of the account scope this publisher belongs to.
    QString accountUid;
    std::function<QDateTime()> clock;
  };

  explicit ParentReportPortalPublisherImpl(Dependencies dependencies);

  [[nodiscard]] QFuture<void> publishSnapshot(const ParentDailyReport& report) override;

private:
  Dependencies deps_;
};

}  // namespace quorvi
