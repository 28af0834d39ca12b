// The account scope's certificate entries.

#include "features/certificates/certificates_wiring.h"

#include "features/certificates/presentation/bloc/certificate_settings_cubit.h"
#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/daos/certificates_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/di/account_maintenance_services.h"
#include "core/di/service_locator.h"
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/data/services/certificate_export_service.h"

#include <QApplication>
#include <QDebug>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace quorvi {

namespace {

// The running app prints through the system dialog, on the certificate page
// (A4 landscape, no margins) unless the user picks another.
class DialogCertificatePrinter final : public CertificateDocumentPrinter {
public:
  bool print(const QByteArray& pdf, const QString& jobName) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(jobName);
    if (dialog.exec() != QDialog::Accepted) return false;
    paintCertificatePdfOnPrinter(pdf, printer);
    return true;
  }
};

}  // namespace

void registerCertificateServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  l.registerLazySingleton<CertificateAssetStore>([] { return std::make_shared<CertificateAssetStore>(); });
  l.registerLazySingleton<CertificateExportService>([] {
    CertificateExportService::Dependencies deps;
    deps.printer = std::make_shared<DialogCertificatePrinter>();
    return std::make_shared<CertificateExportService>(std::move(deps));
  });
  l.registerLazySingleton<CertificateAutofillService>(
      [db] { return std::make_shared<CertificateAutofillService>(*db); });
}

void registerCertificateRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db) {
  // The backup may not be registered yet: looked up when built.
  l.registerLazySingleton<CertificatesRepository>([db] {
    return std::make_shared<CertificatesRepositoryImpl>(CertificatesRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .uuid = {}, .clock = {},
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
  });
  l.registerLazySingleton<CertificateSettingsRepository>([db] {
    auto repository = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(),
        .assets = sl().getShared<CertificateAssetStore>(),
        .ownDatabaseFileName = userDatabaseFileName(db->uid()),
        .documentsFolder = {},
        .clock = {},
        .cloudBackup = registeredScopeService<MaintenanceCloudBackup>()});
    // An image imported for an issue or a setting that never committed (the
    // app closed or was killed between the file and the rows), or a write cut
    // short, leaves a file nothing names. Every import of this account goes
    // through this repository, so before its first use no image can be waiting
    // for its rows: what nothing names now is left over, and goes.
    const Result<int> pruned = repository->pruneUnusedAssets();
    if (!pruned) qWarning().noquote() << "Certificate images left over were not cleaned:" << pruned.error().message();
    else if (*pruned > 0) qInfo().noquote() << "Certificate images left over and cleaned:" << *pruned;
    return repository;
  });
}

void registerCertificateStateHolders(ServiceLocator& l) {
  l.registerFactory<CertificatesHomeCubit>([] {
    ServiceLocator& locator = sl();
    CertificatesHomeCubit::WorkerReads reads;
    // The account's whole history: read on the worker, told of writes here.
    if (locator.isRegistered<DatabaseReadWorker>() && locator.isRegistered<AppDatabase>()) {
      reads.worker = locator.getShared<DatabaseReadWorker>();
      reads.writes = [] { return sl().get<AppDatabase>().certificatesDao().watchCertificateWrites(); };
      reads.read = [](DatabaseConnection& db, const CertificateHistoryFilter& filter) {
        return CertificatesRepositoryImpl::readCertificates(db.dao<CertificatesDao>(), filter);
      };
    }
    return std::make_unique<CertificatesHomeCubit>(locator.getShared<CertificatesRepository>(), std::move(reads));
  });
  l.registerFactory<CertificateSettingsCubit>([] {
    return std::make_unique<CertificateSettingsCubit>(sl().getShared<CertificateSettingsRepository>(),
                                                      std::shared_ptr<const CertificateAssetStore>(
                                                          sl().getShared<CertificateAssetStore>()));
  });
}

}  // namespace quorvi
