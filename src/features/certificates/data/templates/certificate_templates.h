#pragma once

#include "features/certificates/data/templates/certificate_template_renderer.h"

namespace quorvi {

// The eight page designs, in gallery order. Each is a stateless constant.

#define QUORVI_DECLARE_CERTIFICATE_TEMPLATE(Name)                                                   \
  class Name final : public CertificateTemplateRenderer {                                           \
  public:                                                                                           \
    [[nodiscard]] const CertificateTemplateDescriptor& descriptor() const override;                 \
    [[nodiscard]] const CertificatePalette& palette() const override;                               \
    [[nodiscard]] certlayout::NodePtr build(const CertificateRenderContext& context) const override; \
  };

QUORVI_DECLARE_CERTIFICATE_TEMPLATE(QuorviModernTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(RoyalGoldTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(ArabicClassicTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(MinimalAcademicTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(KidsStarsTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(PremiumDarkTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(AcademicMedalTemplate)
QUORVI_DECLARE_CERTIFICATE_TEMPLATE(PrintFriendlyTemplate)

#undef QUORVI_DECLARE_CERTIFICATE_TEMPLATE

/// The medal's scale on the academic medal page: 1 when the name fits one
/// line at the name's smallest size, else 0.62.
[[nodiscard]] double certificateMedalScale(const CertificateRenderPayload& payload);
/// What the medal carries: rank, else percentage, else score; none for a star.
[[nodiscard]] std::optional<QString> certificateMedalValue(const CertificateRenderPayload& payload);

/// The templates by id, in gallery order; unknown ids fall back to the default.
class CertificateTemplateRegistry final {
public:
  CertificateTemplateRegistry() = delete;

  [[nodiscard]] static const CertificateTemplateRenderer* find(const std::optional<QString>& id);
  [[nodiscard]] static const CertificateTemplateRenderer& resolve(const std::optional<QString>& id);
  [[nodiscard]] static bool isRegistered(const std::optional<QString>& id) { return find(id) != nullptr; }
  [[nodiscard]] static const CertificateTemplateDescriptor& descriptorFor(const std::optional<QString>& id) {
    return resolve(id).descriptor();
  }
  [[nodiscard]] static const std::array<CertificateTemplateDescriptor, kCertificateTemplateCount>& descriptors() {
    return certificateTemplateDescriptors();
  }
};

}  // namespace quorvi
