/*
 * Writes a finalized report to the student's row in the hosted backend. The lifecycle, the portal
 * link and the signed-in user are checked in that order, and the report is rendered and sent only
 * when all three pass. A failed check or any other exception thrown on the way comes back as a
 * failed future, so callers handle errors in one place.
 */
#include "features/parent_reports/data/portal/parent_report_portal_publisher_impl.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/di/async_support.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/identity_service.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/portal/parent_report_portal_renderer.h"

namespace quorvi {

ParentReportPortalPublisherImpl::ParentReportPortalPublisherImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

QFuture<void> ParentReportPortalPublisherImpl::publishSnapshot(const ParentDailyReport& report) {
  try {
    if (report.lifecycle != ParentDailyReportLifecycle::published) {
      throw ParentReportPortalException("Only finalized report snapshots can be published");
    }
    const QString studentId = report.facts.student.id;
    const std::optional<ParentPortalLinkData> link =
        deps_.database->parentPortalLinksDao().getLinkForStudent(studentId);
    if (!link || !link->isActive) throw ParentReportPortalException("The student has no active parent portal link");
    // Only the account's own user publishes: after a switch of the signed-in
    // user the old scope's publisher must not write under the new one.
    const std::optional<IdentityUser> user = deps_.identity ? deps_.identity->currentUser() : std::nullopt;
    // The empty test matters on its own: an unset account id would otherwise equal a user id that
    // is also empty.
    if (!user || deps_.accountUid.isEmpty() || user->uid != deps_.accountUid) {
      throw ParentReportPortalException("No authenticated portal publisher");
    }
    BackendJson row = BackendJson::object();
    row["student_id"] = studentId.toStdString();
    row["teacher_id"] = deps_.accountUid.toStdString();
    row["published_report"] = ParentReportPortalRenderer::render(report);
    // Stored in UTC, so times from devices in different zones compare correctly.
    row["updated_at"] = deps_.clock().toUTC().toString(Qt::ISODateWithMs).toStdString();
    // The conflict key is the student, so publishing again updates the existing row instead of
    // adding a second.
    const QFuture<BackendJson> written = deps_.backend->upsert(
        QStringLiteral("student_portal_data"), BackendJson::array({row}),
        BackendUpsertOptions{.onConflict = QStringLiteral("student_id")});
    // Drops the returned JSON but still carries completion and any backend error.
    return QFuture<void>(written);
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

}  // namespace quorvi
