// The account scope's cloud backup: one object under its three names, built
// without opening the account database, and reached by the payment road.

#include "core/services/cloud_backup_service.h"

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include "../di/di_fixture.h"
#include "future_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::settle;

using CloudBackupServiceRegistrationTest = testing::DiFixture;

TEST_F(CloudBackupServiceRegistrationTest, OneServiceUnderItsNamesThatNeverOpensTheDatabase) {
  open(QStringLiteral("u1"));
  CloudBackupService& cloud = sl().get<CloudBackupService>();
  EXPECT_EQ(&sl().get<MaintenanceCloudBackup>(), static_cast<MaintenanceCloudBackup*>(&cloud));
  EXPECT_EQ(&sl().get<CloudBackupRecovery>(), static_cast<CloudBackupRecovery*>(&cloud));
  // Offline there is no cloud copy: nothing to recover, and no file was made.
  EXPECT_EQ(testing::awaitValue(cloud.lookupCloudBackup(QStringLiteral("u1"))), CloudBackupLookupResult::notFound);
  EXPECT_EQ(testing::awaitValue(cloud.recoverFreshInstall(QStringLiteral("u1"))), FreshInstallRecoveryResult::notNeeded);
  EXPECT_FALSE(userDatabaseExists(QStringLiteral("u1")));
}

// The scope's backend is the local stand-in (none is set up): a payment
// still marks the data as changed, but no upload is planned.
TEST_F(CloudBackupServiceRegistrationTest, ARecordedPaymentMarksTheDataChangedWithoutPlanningAnOfflineUpload) {
  open(QStringLiteral("u1"));
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  auto due = BillingObligationsCompanion::insert(QStringLiteral("s1"), QStringLiteral("monthly_fee"),
                                                 QStringLiteral("monthly_period"), QStringLiteral("Fee"), 100, 100);
  due.id = QStringLiteral("d1");
  due.currency = QStringLiteral("EGP");
  due.lifecycle = QStringLiteral("due");
  due.billingMode = QStringLiteral("monthly");
  c.insert(BillingObligationsTable::instance(), due);

  CloudBackupService& cloud = sl().get<CloudBackupService>();
  ASSERT_FALSE(cloud.isDirty());
  RecordPaymentRequest request;
  request.studentId = QStringLiteral("s1");
  request.amount = 100;
  request.currency = QStringLiteral("EGP");
  request.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
  request.method = QStringLiteral("cash");
  request.allocations = {AllocationRequest{QStringLiteral("d1"), 100}};
  ASSERT_TRUE(sl().get<PaymentRepository>().recordPayment(request).has_value());

  EXPECT_TRUE(cloud.isDirty());
  EXPECT_TRUE(settings->value(cloud.dirtyKey()).toBool());
  EXPECT_FALSE(cloud.isConfigured());
  EXPECT_EQ(cloud.syncInterval(), 0);
  EXPECT_FALSE(cloud.pendingUploadDelay().has_value());
}

}  // namespace
}  // namespace quorvi
