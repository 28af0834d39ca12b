// The account scope's own objects: the database's data-access objects and the
// account services of the core.

#include "app/composition/account_scope_registrations.h"

#include "app/composition/register_cloud_backup.h"
#include "core/database/app_database.h"
#include "core/database/daos/additional_dues_dao.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/daos/chat_messages_dao.h"
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/group_session_roster_dao.h"
#include "core/database/daos/monthly_summaries_dao.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/parent_daily_reports_dao.h"
#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/parent_report_logs_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/schedule_exceptions_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/daos/teacher_notes_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "core/services/device_identity_service.h"
#include "features/parent_reports/parent_report_store_wiring.h"

#include <QDebug>
#include <QSettings>

namespace quorvi {

namespace {

/// A data-access object that is the account database's own (its accessor's).
template <class Dao>
void registerAccessor(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db, Dao& (AppDatabase::*accessor)()) {
  l.registerLazySingleton<Dao>([db, accessor] { return std::shared_ptr<Dao>(db, &(db.get()->*accessor)()); });
}

}  // namespace

void registerDataAccessObjects(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  registerAccessor(l, db, &AppDatabase::teacherDao);
  registerAccessor(l, db, &AppDatabase::studentDao);
  registerAccessor(l, db, &AppDatabase::workspaceOutboxDao);
  registerAccessor(l, db, &AppDatabase::workspaceServerRevisionDao);
  registerAccessor(l, db, &AppDatabase::sessionDao);
  registerAccessor(l, db, &AppDatabase::paymentDao);
  registerAccessor(l, db, &AppDatabase::billingDao);
  registerAccessor(l, db, &AppDatabase::additionalDuesDao);
  registerAccessor(l, db, &AppDatabase::expensesDao);
  registerAccessor(l, db, &AppDatabase::financeResetMarkerDao);
  registerAccessor(l, db, &AppDatabase::monthlySummariesDao);
  registerAccessor(l, db, &AppDatabase::exchangeRatesDao);
  registerAccessor(l, db, &AppDatabase::reportsDao);
  registerAccessor(l, db, &AppDatabase::recurringSchedulesDao);
  registerAccessor(l, db, &AppDatabase::scheduleExceptionsDao);
  registerAccessor(l, db, &AppDatabase::groupSessionAttendanceDao);
  registerAccessor(l, db, &AppDatabase::groupSessionRosterDao);
  registerAccessor(l, db, &AppDatabase::examsDao);
  registerAccessor(l, db, &AppDatabase::certificatesDao);
  registerAccessor(l, db, &AppDatabase::parentReportLogsDao);
  registerAccessor(l, db, &AppDatabase::parentDailyReportsDao);
  registerAccessor(l, db, &AppDatabase::parentReportConfigurationDao);
  registerParentReportLocalData(l, db);
  registerAccessor(l, db, &AppDatabase::notificationDao);
  registerAccessor(l, db, &AppDatabase::teacherNotesDao);
  registerAccessor(l, db, &AppDatabase::chatMessagesDao);
  l.registerLazySingleton<AppPreferencesDao>([db] { return std::make_shared<AppPreferencesDao>(*db); });
}

void registerAccountServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  registerCloudBackupService(l, db);
  l.registerLazySingleton<DeviceIdentityService>(
      [] { return std::make_shared<DeviceIdentityService>(sl().get<QSettings>()); });
  // Post-sign-in maintenance asks for the device id through this name.
  l.registerAlias<MaintenanceDeviceIdentity, DeviceIdentityService>();
}

}  // namespace quorvi
