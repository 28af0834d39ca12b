/*
 * Assembles the callbacks that the quick attendance sheet works through. One function wraps a
 * given writer; the other makes that writer from the account scope, passes it to the first and
 * adds the scanner. The callbacks share ownership of the writer, so it lives as long as one of
 * them does, and with it the database it was made on.
 */
#include "features/groups/group_quick_attendance_services.h"

#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "features/groups/data/services/group_quick_attendance_writer.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "core/access/workspace_session_service.h"

namespace quorvi {

namespace {

// The pointer is borrowed from the locator, and null stands for a service that is not registered.
// The writer's optional collaborators are passed this way.
template <class T>
T* quickAttendanceScopeService() {
  ServiceLocator& locator = sl();
  return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

}  // namespace

GroupQuickAttendanceSheetServices groupQuickAttendanceServicesOver(std::shared_ptr<GroupQuickAttendanceWriter> writer) {
  GroupQuickAttendanceSheetServices services;
  // Without a writer these four callbacks stay unset and only the confirmation is filled in.
  if (writer) {
    services.permissionRefusal = [writer] { return writer->permissionRefusal(); };
    services.targetLesson = [writer](const QString& groupId) { return writer->targetLesson(groupId); };
    services.earlierStatus = [writer](const QString& groupId, const QString& studentId) {
      // The target lesson is looked up on each call, so the status belongs to the lesson that is
      // current then. No lesson gives a ready future with an empty status. An exception is turned
      // into a failed future, so the caller meets errors in one place.
      try {
        const std::optional<SessionData> lesson = writer->targetLesson(groupId);
        return QtFuture::makeReadyFuture(lesson ? writer->earlierStatus(lesson->id, studentId)
                                                : std::optional<QString>());
      } catch (...) {
        return QtFuture::makeExceptionalFuture<std::optional<QString>>(std::current_exception());
      }
    };
    services.mark = [writer](const GroupQuickAttendanceMark& mark) { return writer->mark(mark); };
  }
  services.confirm = [](QWidget* context, const QString& status, const QString& sessionId, const QString& studentId) {
    return LessonBillingImpactConfirmation::confirm(context, status, sessionId, studentId);
  };
  return services;
}

GroupQuickAttendanceSheetServices groupQuickAttendanceServicesFromContainer(
    std::function<void(std::function<void(std::optional<QString>)>)> scan) {
  std::shared_ptr<GroupQuickAttendanceWriter> writer;
  ServiceLocator& locator = sl();
  if (locator.isRegistered<AppDatabase>()) {
    // This copy is captured by the writer's deleter below. The deleter runs before its captures
    // are released, so the writer is destroyed first and the connection it points to is still
    // there.
    std::shared_ptr<AppDatabase> database = locator.getShared<AppDatabase>();
    auto* made = new GroupQuickAttendanceWriter(GroupQuickAttendanceWriter::Dependencies{
        .db = &database->connection(),
        .dues = quickAttendanceScopeService<AutomaticObligationMaterializer>(),
        .cloudBackup = quickAttendanceScopeService<MaintenanceCloudBackup>(),
        .parentPortal = quickAttendanceScopeService<ParentPortalSyncCoordinator>(),
        .notifications = quickAttendanceScopeService<SessionNotificationScheduler>(),
        .sessionsSync = quickAttendanceScopeService<WorkspaceSessionsSyncService>(),
        .outbox = quickAttendanceScopeService<WorkspaceOutboxDao>(),
        .session = quickAttendanceScopeService<WorkspaceSessionService>()});
    // The writer keeps the account's database open while the sheet lives.
    writer = std::shared_ptr<GroupQuickAttendanceWriter>(made, [database](GroupQuickAttendanceWriter* w) { delete w; });
  }
  GroupQuickAttendanceSheetServices services = groupQuickAttendanceServicesOver(std::move(writer));
  // Added last because the function above returns a fresh object that has no scanner.
  services.scan = std::move(scan);
  return services;
}

}  // namespace quorvi
