#pragma once

#include "features/certificates/domain/repositories/certificate_settings_repository.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace quorvi {

class CertificatesDao;
class CertificateAssetStore;
class MaintenanceCloudBackup;

class CertificateSettingsRepositoryImpl final : public CertificateSettingsRepository {
public:
  struct Dependencies {
    CertificatesDao* dao = nullptr;
    std::shared_ptr<const CertificateAssetStore> assets;
    /// This account's database file name ("tavrin_<uid>.sqlite"): the other
    /// account files beside it in the documents folder are read too before
    /// an image is pruned, since they share the image folder.
    QString ownDatabaseFileName;
    /// The documents folder holding the account files.
    std::function<QString()> documentsFolder;
    std::function<QDateTime()> clock;
    MaintenanceCloudBackup* cloudBackup = nullptr;
  };
  explicit CertificateSettingsRepositoryImpl(Dependencies deps);

  Result<CertificateSettings> getSettings() override;
  Result<CertificateSettings> saveSettings(const CertificateSettings& settings) override;
  Result<QString> importLogoFile(const QString& path) override;
  Result<QString> importSignatureBytes(const QByteArray& bytes) override;
  Result<CertificateBranding> loadBrandingForDraft(const std::optional<QString>& drawnSignatureId, bool includeLogo,
                                                   bool includeSecondSignature, const CertificateSettings& settings,
                                                   bool useSavedSignature) override;
  Result<CertificateBranding> loadBrandingForRecord(const CertificateRecord& record) override;
  Result<int> pruneUnusedAssets() override;

  /// The image ids that the certificate tables of another account's
  /// database file name, read on a read-only connection of its own. Throws
  /// when the file cannot be read.
  [[nodiscard]] static QSet<QString> referencedAssetIdsIn(const QString& databaseFile);

private:
  void markDirty() const;
  Dependencies deps_;
};

}  // namespace quorvi
