// "/data-backup" in the routed app over a real account scope: clearing all
// data prunes the certificate images, taking a stray file and keeping an
// image that another account on this machine uses.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/widgets/buttons/app_button.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"
#include "features/settings/presentation/data_backup/data_and_backup_screen.h"
#include "features/settings/presentation/data_backup/data_management_card.h"

#include "../../core/router/routed_app_window.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"
#include "certificate_test_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Looks through all widgets of the application, not the children of one window, so a dialog is
// found whatever its parent is. Gives null when nothing visible has that name within 8 seconds;
// callers must test for it.
QWidget* certRouteShown(const QString& name) {
  QWidget* found = nullptr;
  uikit::waitUntil(
      [&] {
        for (QWidget* w : QApplication::allWidgets()) {
          if (w->objectName() == name && w->isVisible()) found = w;
        }
        return found != nullptr;
      },
      8000);
  return found;
}

TEST(CertificateClearDataRouteTest, ClearingAllDataPrunesStrayImagesAndKeepsAnotherAccountsImage) {
  testing::OpenedAccountScope scope(u"cert-clear-teacher"_s);
  CertificateAssetStore store;
  const QString stray = store.importBytes(testing::certPng(Qt::green));
  const QString others = store.importBytes(testing::certPng(Qt::darkBlue));
  {
    // Another account of this machine issued a certificate with that image.
    auto other = AppDatabase::forUser(u"cert-other-teacher"_s);
    // Each account has its own database, so the student the certificate goes to has to be added
    // here too.
    other->connection().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    CertificatesRepositoryImpl certs({.dao = &other->certificatesDao()});
    ASSERT_TRUE(certs.issue(u"d"_s, testing::certDraft({testing::certRecipient(u"s1"_s, u"Ali"_s)}, u"x"_s), true,
                            {.signatureAssetId = others}));
  }
  ASSERT_TRUE(QFile::exists(*store.fileFor(stray)));

  testing::RoutedAppWindow app(u"/data-backup"_s, QSize(900, 1000));
  DataAndBackupScreen* page = nullptr;
  // The screen may not exist right after the window does, so the search is repeated until it does;
  // the lambda leaves the result in page for the steps below.
  ASSERT_TRUE(uikit::waitUntil([&] { return (page = app.window.findChild<DataAndBackupScreen*>()) != nullptr; }, 8000));
  ASSERT_NE(page->dataCard(), nullptr);
  QTest::mouseClick(page->dataCard()->clearAllAction(), Qt::LeftButton);
  // Clearing asks twice. The second dialog is looked for after the first is confirmed, and its
  // different name keeps the first from being found again.
  for (const QString& dialog : {u"DataClearFirstDialog"_s, u"DataClearFinalDialog"_s}) {
    QWidget* ask = certRouteShown(dialog);
    ASSERT_NE(ask, nullptr) << dialog.toStdString();
    auto* confirm = ask->findChild<AppButton*>(u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
  }
  // The test has no handle on the prune itself, so the stray file's disappearance is the sign that
  // it ran.
  EXPECT_TRUE(uikit::waitUntil([&] { return !QFile::exists(*store.fileFor(stray)); }, 8000));
  // Lets work that is still queued run first, so a late delete of the other account's image would
  // be seen by the next check.
  testing::processEvents(10);
  EXPECT_TRUE(QFile::exists(*store.fileFor(others)));
  testing::renderToPng(app.window, testing::screenshotPath(u"certificate_clear_all_data.png"_s));
}

}  // namespace
}  // namespace quorvi
