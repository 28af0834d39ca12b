// "/data-backup" in the routed app over a real account scope: a backup made
// on the backups page shows on return, and restoring it brings the data of
// the backup back once the database is opened again.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/services/backup_restore_service.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/settings/presentation/backup_management/backup_export_sheets.h"
#include "features/settings/presentation/backup_management/backup_management_screen.h"
#include "features/settings/presentation/cloud_backup/cloud_backup_card.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"

#include "../../core/router/routed_app_window.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

QString dataBackupRouteStudentName(DatabaseConnection& c) {
  const auto value = c.scalar("SELECT name FROM students WHERE id = 's1'");
  return value ? value->toText() : QString();
}

template <class W>
W* dataBackupRouteFind(QWidget& window, const QString& name = {}) {
  W* found = nullptr;
  uikit::waitUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        found = window.findChild<W*>(name);
        return found != nullptr && found->isVisible();
      },
      8000);
  return found;
}

TEST(DataAndBackupScreenRouteTest, ABackupMadeHereRestoresTheDataItHeld) {
  const QString uid = u"backup-route-teacher"_s;
  testing::OpenedAccountScope scope(uid);
  sl().get<AppDatabase>().connection().execute(
      "INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Before')");
  testing::RoutedAppWindow app(u"/data-backup"_s, QSize(900, 1000));
  auto* page = dataBackupRouteFind<DataAndBackupScreen>(app.window);
  ASSERT_NE(page, nullptr) << app.router.location().toStdString();
  EXPECT_NE(qobject_cast<CloudBackupCard*>(page->cloudCard()), nullptr);
  EXPECT_EQ(page->statusCard()->localValue()->text(), u"لا توجد نسخة بعد"_s);

  // Create Backup on the backups page lists a new file; back here it shows.
  page->localCard()->manageAction()->click();
  auto* management = dataBackupRouteFind<BackupManagementScreen>(app.window);
  ASSERT_NE(management, nullptr);
  BackupExportTools tools{sl().getShared<BackupRestoreService>(), nullptr};
  BackupExportOptionsSheet::run(BackupExportOptionsSheet::Choice::defaultPath, management, tools,
                                [management] { management->load(); });
  ASSERT_TRUE(uikit::waitUntil([&] { return management->backups().size() == 1; }, 8000));
  ASSERT_TRUE(app.router.pop());
  testing::processEvents();
  EXPECT_NE(page->statusCard()->localValue()->text(), u"لا توجد نسخة بعد"_s);

  // Change the row, then restore the backup.
  sl().get<AppDatabase>().connection().execute("UPDATE students SET name = 'After' WHERE id = 's1'");
  ASSERT_EQ(dataBackupRouteStudentName(sl().get<AppDatabase>().connection()), u"After"_s);
  page->localCard()->restoreAction()->click();
  auto* ask = dataBackupRouteFind<ConfirmationDialog>(app.window);
  ASSERT_NE(ask, nullptr);
  ask->confirmButton()->click();
  ASSERT_NE(dataBackupRouteFind<QWidget>(app.window, u"RestoreRestartDialog"_s), nullptr);
  EXPECT_TRUE(page->localCard()->undoAction()->isVisible());

  // As after a restart: the account's database opened anew holds the backup's row.
  const std::unique_ptr<AppDatabase> reopened = AppDatabase::forUser(uid);
  EXPECT_EQ(dataBackupRouteStudentName(reopened->connection()), u"Before"_s);
}

}  // namespace
}  // namespace quorvi
