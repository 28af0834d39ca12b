#pragma once

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 4: CertificateAssetStore, CertificateExportService, CertificateAutofillService.
void registerCertificateServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);
/// Run 6: CertificatesRepository, CertificateSettingsRepository.
void registerCertificateRepositories(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 8: CertificatesHomeCubit and CertificateSettingsCubit (factories).
void registerCertificateStateHolders(ServiceLocator& l);

}  // namespace quorvi
