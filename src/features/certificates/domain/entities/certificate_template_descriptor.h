#pragma once

#include "features/certificates/domain/entities/certificate_enums.h"

#include <QString>

#include <array>
#include <vector>

namespace quorvi {

/// What the gallery and the stored records know of a template.
struct CertificateTemplateDescriptor {
  QString id;
  QString familyKey;
  QString nameAr;
  QString nameEn;
  QString descriptionAr;
  QString descriptionEn;
  std::vector<CertificateFieldKey> supportedFields;
  std::vector<CertificateLogoPosition> logoPositions;
  CertificateLogoPosition defaultLogoPosition = CertificateLogoPosition::topCenter;
  bool bestForDigital = false;
  bool economicalToPrint = false;

  [[nodiscard]] QString name(bool isArabic) const { return isArabic ? nameAr : nameEn; }
  [[nodiscard]] QString description(bool isArabic) const { return isArabic ? descriptionAr : descriptionEn; }
  [[nodiscard]] bool supports(CertificateFieldKey key) const;

  friend bool operator==(const CertificateTemplateDescriptor& a, const CertificateTemplateDescriptor& b) {
    return a.id == b.id;
  }
};

inline constexpr int kCertificateTemplateCount = 8;
/// The id of the default template, which also stands in for unknown ids.
[[nodiscard]] QString certificateDefaultTemplateId();
/// The eight descriptors in gallery order (built once).
[[nodiscard]] const std::array<CertificateTemplateDescriptor, kCertificateTemplateCount>& certificateTemplateDescriptors();
/// The descriptor with that exact id, else none.
[[nodiscard]] const CertificateTemplateDescriptor* findCertificateTemplateDescriptor(const QString& id);
/// The descriptor of that id, or the default template's.
[[nodiscard]] const CertificateTemplateDescriptor& certificateDescriptorFor(const QString& id);

}  // namespace quorvi
