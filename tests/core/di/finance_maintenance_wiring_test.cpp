// The account scope's finance repairs at start-up, and the finance sync
// switch that stays off.
#include "core/database/app_database.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/injection_container.h"
#include "features/finance/data/services/finance_reset_service.h"
#include "features/finance/data/services/workspace_finance_sync_service.h"
#include "features/finance/domain/entities/record_payment_request.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "core/access/workspace_session_service.h"

#include "di_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::settle;

struct QuietCloud final : MaintenanceCloudBackup {
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { ++marks; }
  int marks = 0;
};
struct QuietNotifications final : MaintenanceNotificationEngine {
  QFuture<void> init() override { return readyFuture(); }
};
struct QuietPortal final : MaintenanceParentPortalSync {
  QFuture<void> retryUnsyncedLinks() override { return readyFuture(); }
};

class FinanceMaintenanceRegistrationTest : public testing::DiFixture {
 protected:
  // Looks the database up at each call, so it follows the account scope open at that moment. An
  // account must have been opened first.
  DatabaseConnection& db() { return sl().get<AppDatabase>().connection(); }
};

TEST_F(FinanceMaintenanceRegistrationTest, StartUpRunsTheFinanceRepairsOnceInTheirOrder) {
  open(u"uidA"_s);
  auto cloud = std::make_shared<QuietCloud>();
  sl().replaceWithSingleton<MaintenanceCloudBackup>(cloud);
  sl().replaceWithSingleton<MaintenanceNotificationEngine>(std::make_shared<QuietNotifications>());
  sl().replaceWithSingleton<MaintenanceParentPortalSync>(std::make_shared<QuietPortal>());
  // Opening a new account already leaves a teacher row. The student has to refer to it, so its id
  // is read and not made up.
  const QString teacher = db().scalar("SELECT id FROM teachers LIMIT 1")->toText();
  db().execute("INSERT INTO students (id, teacher_id, name, enrollment_type) VALUES ('s1', ?, 'Ali', 'group')",
               {teacher});
  // A monthly fee of 100 for a student enrolled through a group, with no group named in the row
  // and no payment entered. The leak repair has to count it as scanned=1 and cancelled=1 and mark
  // it deleted.
  db().execute(
      "INSERT INTO billing_obligations (id, student_id, category, source_type, description,"
      " original_amount, adjusted_amount, billing_mode) VALUES ('leak', 's1', 'monthly_fee',"
      " 'monthly_period', 'Fee', 100, 100, 'monthly')");
  // A legacy marker inserted without legacy_repaired_at; the reset repair has to fill that column
  // in.
  db().execute("INSERT INTO finance_reset_markers (id, scope_type, cutoff_at, is_legacy) VALUES ('m', 'all', 0, 1)");

  // The capture has to exist before start-up, because the order of the repairs is read from the
  // lines they log.
  testing::LogCapture log;
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  // The maintenance run has a future of its own, which may outlast the start-up call. It has to
  // finish before the rows and flags below are read.
  if (auto run = accountMaintenanceRun(u"uidA"_s)) {
    ASSERT_FALSE(settle(*run));
  }
  EXPECT_EQ(db().scalar("SELECT legacy_repaired_at IS NOT NULL FROM finance_reset_markers")->toInt64(), 1);
  EXPECT_EQ(db().scalar("SELECT is_deleted FROM billing_obligations WHERE id = 'leak'")->toInt64(), 1);
  AppPreferencesDao& preferences = sl().get<AppPreferencesDao>();
  for (const char* key :
       {"finance_session_cycle_group_recount_v1_completed", "finance_group_transfer_dues_repair_v1_completed",
        "finance_private_enrollment_dues_leak_repair_v1_completed"}) {
    EXPECT_TRUE(preferences.getBool(QString::fromLatin1(key))) << key;
  }
  const QStringList lines = testing::LogCapture::lines();
  // Gives the index of the first captured line that contains the text, or -1. Comparing two
  // indexes shows which repair logged first.
  const auto at = [&](const QString& start) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].contains(start)) return i;
    }
    return qsizetype(-1);
  };
  const qsizetype transfer =
      at(u"Group transfer dues repair: scanned=0 preserved=0 cancelled=0 flagged=0 ambiguous=0"_s);
  const qsizetype leak = at(u"Private enrollment dues leak repair: scanned=1 cancelled=1 flagged=0"_s);
  ASSERT_GE(transfer, 0) << lines.join(u'\n').toStdString();
  // As transfer is at least 0 here, a missing leak line (-1) fails this check just as one logged
  // too early does.
  EXPECT_GT(leak, transfer);
  EXPECT_FALSE(log.contains(u"failed at startup"_s)) << lines.join(u'\n').toStdString();
  // A skipped step is looked for as step= and its name. The space after the name keeps it from
  // matching a longer name with the same beginning.
  for (const char* step :
       {"session_cycle_start_date_repair", "session_cycle_zero_price_repair", "session_cycle_group_recount",
        "finance_reset_repair", "group_transfer_dues_repair", "private_enrollment_dues_leak_repair"}) {
    EXPECT_FALSE(log.contains(u"step="_s + QLatin1StringView(step) + u' ')) << step << " was skipped";
  }
}

TEST_F(FinanceMaintenanceRegistrationTest, WithTheSwitchOffAPaymentInAWorkspaceQueuesNothing) {
  open(u"uidA"_s);
  EXPECT_FALSE(sl().isRegistered<WorkspaceFinanceSyncService>());
  EXPECT_TRUE(sl().isRegistered<FinanceResetService>());
  const QString teacher = db().scalar("SELECT id FROM teachers LIMIT 1")->toText();
  db().execute("INSERT INTO students (id, teacher_id, name, workspace_id) VALUES ('s1', ?, 'Ali', 'ws-1')", {teacher});
  db().execute(
      "INSERT INTO billing_obligations (id, student_id, category, source_type, description,"
      " original_amount, adjusted_amount, billing_mode, workspace_id) VALUES ('d1', 's1', 'monthly_fee',"
      " 'monthly_period', 'Fee', 100, 100, 'monthly', 'ws-1')");
  // The member holds the right to add payments, so the payment can go through. An empty queue
  // after a refused payment would prove nothing about the switch.
  sl().get<WorkspaceSessionService>().setCurrentContext(testing::workspaceMember(
      WorkspaceRole::assistant, WorkspaceMemberStatus::active,
      WorkspacePermissionSet{WorkspacePermission::addPayments, WorkspacePermission::viewPayments}));

  RecordPaymentRequest request;
  request.studentId = u"s1"_s;
  request.amount = 100;
  request.currency = u"EGP"_s;
  request.paidAt = QDateTime::currentDateTime();
  request.method = u"cash"_s;
  // The single allocation puts the whole 100 on the debt of 100, so the parts add up to the
  // payment with nothing left over.
  request.allocations = {{u"d1"_s, 100}};
  const auto paid = sl().get<PaymentRepository>().recordPayment(request);
  ASSERT_TRUE(paid.has_value()) << paid.error().message().toStdString();
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM payments")->toInt64(), 1);
  // One payment row beside zero queue rows shows that the payment was stored locally and nothing
  // was queued for the backend.
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM sync_queue")->toInt64(), 0);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM workspace_finance_sync_context")->toInt64(), 0);
}

}  // namespace
}  // namespace quorvi
