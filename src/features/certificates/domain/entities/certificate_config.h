#pragma once

#include "features/certificates/domain/entities/certificate_enums.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// The show/hide flags set explicitly, in the order they were set.
class CertificateVisibility {
public:
  using Flag = std::pair<CertificateFieldKey, bool>;

  CertificateVisibility() = default;
  explicit CertificateVisibility(std::vector<Flag> flags) : flags_(std::move(flags)) {}

  [[nodiscard]] const std::vector<Flag>& flags() const { return flags_; }
  /// The stored flag; without one every key shows but the second signature.
  [[nodiscard]] bool isVisible(CertificateFieldKey key) const;
  [[nodiscard]] CertificateVisibility withField(CertificateFieldKey key, bool visible) const;

  /// {"secondarySignature": true, "rank": false}: the stored flags in order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// Members that name a key and hold a boolean; everything else is skipped.
  [[nodiscard]] static CertificateVisibility fromJson(const nlohmann::ordered_json& json);
  /// Lenient read of stored text: blank, broken or non-object text is empty.
  [[nodiscard]] static CertificateVisibility decode(const std::optional<QString>& text);
  [[nodiscard]] QString encode() const;

  friend bool operator==(const CertificateVisibility&, const CertificateVisibility&) = default;

private:
  std::vector<Flag> flags_;
};

/// A certificate's design.
struct CertificateTemplateConfig {
  QString templateId;
  std::optional<QString> accentVariant;
  CertificateVisibility visibility;
  CertificateLogoPosition logoPosition = CertificateLogoPosition::topCenter;
  CertificateLogoSize logoSize = CertificateLogoSize::medium;

  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// Compact JSON text of toJson().
  [[nodiscard]] QString encode() const;
  /// Lenient: blank or damaged text gives the fallback configuration.
  [[nodiscard]] static CertificateTemplateConfig decode(const QString& text, const QString& fallbackTemplateId);

  [[nodiscard]] CertificateTemplateConfig copyWith(std::optional<QString> newTemplateId = std::nullopt,
                                                   bool clearAccentVariant = false,
                                                   std::optional<CertificateVisibility> newVisibility = std::nullopt,
                                                   std::optional<CertificateLogoPosition> newPosition = std::nullopt,
                                                   std::optional<CertificateLogoSize> newSize = std::nullopt) const;

  friend bool operator==(const CertificateTemplateConfig&, const CertificateTemplateConfig&) = default;
};

}  // namespace quorvi
