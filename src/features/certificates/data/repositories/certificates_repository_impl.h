#pragma once

#include "features/certificates/domain/repositories/certificates_repository.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class CertificatesDao;
class MaintenanceCloudBackup;

class CertificatesRepositoryImpl final : public CertificatesRepository {
public:
  struct Dependencies {
    CertificatesDao* dao = nullptr;
    /// A new random UUID per call; QUuid v4 by default.
    std::function<QString()> uuid;
    std::function<QDateTime()> clock;
    /// Told after every successful write; may be null.
    MaintenanceCloudBackup* cloudBackup = nullptr;
  };
  explicit CertificatesRepositoryImpl(Dependencies deps);

  Result<std::vector<CertificateRecord>> issue(const QString& dateText, const CertificateDraft& draft, bool isArabic,
                                               const CertificateSettings& settings) override;
  QueryStream<std::vector<CertificateRecord>> watchCertificates(const CertificateHistoryFilter& filter) override;
  Result<CertificateRecord> getCertificateById(const QString& id) override;
  Result<Unit> deleteCertificate(const QString& id) override;
  Result<std::vector<CertificateSavedReason>> getReasonPresets() override;
  Result<Unit> recordReasonUse(const QString& label, const QString& templateText) override;
  Result<Unit> deleteReasonPreset(const QString& id) override;

  /// The history's rows of the records watchCertificates() gives, read once
  /// through `dao` (a read worker's connection).
  [[nodiscard]] static Result<std::vector<CertificateHistoryRow>> readCertificates(
      CertificatesDao& dao, const CertificateHistoryFilter& filter);

  /// The live record getCertificateById() gives, read through `dao` (a read
  /// worker's connection).
  [[nodiscard]] static Result<CertificateRecord> readCertificateById(CertificatesDao& dao, const QString& id);

  /// The label a reason is remembered by.
  [[nodiscard]] static QString reasonLabel(const CertificateReasonSpec& reason, bool isArabic);

private:
  void markDirty() const;
  Dependencies deps_;
};

}  // namespace quorvi
