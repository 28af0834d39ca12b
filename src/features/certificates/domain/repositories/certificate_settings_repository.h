#pragma once

#include "core/error/result.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/entities/certificate_record.h"

#include <QByteArray>

#include <optional>

namespace quorvi {

/// The certificate settings row, the logo and signature images, and the
/// branding a draft or record is drawn with.
class CertificateSettingsRepository {
public:
  virtual ~CertificateSettingsRepository() = default;
  /// The default settings when none are stored.
  [[nodiscard]] virtual Result<CertificateSettings> getSettings() = 0;
  [[nodiscard]] virtual Result<CertificateSettings> saveSettings(const CertificateSettings& settings) = 0;
  /// The image id; a rejected image is a validation failure.
  [[nodiscard]] virtual Result<QString> importLogoFile(const QString& path) = 0;
  [[nodiscard]] virtual Result<QString> importSignatureBytes(const QByteArray& bytes) = 0;
  [[nodiscard]] virtual Result<CertificateBranding> loadBrandingForDraft(
      const std::optional<QString>& drawnSignatureId, bool includeLogo, bool includeSecondSignature,
      const CertificateSettings& settings, bool useSavedSignature) = 0;
  [[nodiscard]] virtual Result<CertificateBranding> loadBrandingForRecord(const CertificateRecord& record) = 0;
  /// Deletes the images that nothing refers to; how many went.
  [[nodiscard]] virtual Result<int> pruneUnusedAssets() = 0;
};

}  // namespace quorvi
